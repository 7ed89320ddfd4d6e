// Chat lists, colours, the speaker menu, spar by name, the top-ten boards,
// flowers and sky lanterns end to end: the headless stage plays the gateway
// scenario "chat_gifts" after the world entry as 1001 "甲一". The server's
// refuse-receive list opens the editor, whose additions and removals wait
// for the server's answers; the speaker menu invites to a spar whose wait
// runs out; a top-ten list arrives and the boards menu asks for another; a
// flower and a sky lantern go to a typed name. The gateway checks every
// request byte for byte; frames of the windows are written as pictures.
#include <gtest/gtest.h>

#include <string>

#include "chat/chat_colours.h"
#include "chat/chat_lists.h"
#include "chat/gift_windows.h"
#include "chat/top_ten_boards.h"
#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "engine/wb_db.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "testkit/gateway_process.h"
#include "testkit/window_loopback.h"
#include "ui/tul_textinput.h"
#include "ui/wb_dialogs.h"

namespace {

class ChatGiftsLoopback : public WindowLoopback {
protected:
  void TypeText(const std::string& Text) {
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
  }
  // Map-script effect 19 with service Number.
  void Service(int32_t Number) {
    SceneCtrl->ClearEffects();
    TMirt_Effect* effect = SceneCtrl->AddEffect({});
    effect->FType = 19;
    effect->NumB = Number;
    SceneCtrl->RunEffect();
  }
  // The speaker menu of the last row spoken by Id, shown.
  void SpeakerMenu(int32_t Id) {
    for (int32_t row = NoteForm->RowCount() - 1; row >= 0; --row)
      if (NoteForm->Row(row).Info.SpeakerId == Id) {
        NoteForm->FSpeakerRow = row;
        break;
      }
    NoteForm->FSpeakerId = Id;
    if (!MenuHandler->IsRegistered(NoteForm->FSpeakerMenu)) MenuHandler->AddForm(NoteForm->FSpeakerMenu);
    NoteForm->FSpeakerMenu->Popup(60, 200);
    Later(20);
  }
  // A dialog's button pressed (the shared dialogs were made before the
  // sample pictures, so their buttons have no picture to hit); the dialog
  // goes once the button's pressed time is over.
  void PressButton(Twb_Button& Button) {
    Button.MouseDown(0, 0, 0);
    Later(300);
    Frame();
    Later(20);
  }
  void PressEntry(int32_t Entry) {
    const TDorv_NotePop& menu = *NoteForm->FSpeakerMenu;
    Press(menu.FLeft + 10, menu.FTop + 12 + 18 * (Entry - 1) + 5);
  }
};

TEST_F(ChatGiftsLoopback, ListsColoursSparBoardsFlowersAndLanterns) {
  const std::string scenario = GatewayScenario("chat_gifts");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));

  // The refuse-receive list: page 3 with two names.
  ASSERT_TRUE(RunUntil([] { return Dorv_StopListen && Dorv_StopListen->FCount == 2; })) << gateway.Output();
  TDorv_StopListen* editor = Dorv_StopListen.get();
  EXPECT_EQ(editor->FPage, 3);
  EXPECT_EQ(editor->FNames, (std::vector<std::string>{"abc", "de"}));
  Later(20);
  WriteFrame("chat_editor_refuse.png");
  Press(editor->FLeft + 50, editor->FTop + 55);  // "设定拒收者"
  Later(20);
  ASSERT_TRUE(TextInputForm->FVisible);
  TypeText("xyz");
  ASSERT_EQ(TextInputForm->FEditor->FText, "xyz");
  PressButton(*TextInputForm->FOKButton);
  EXPECT_EQ(CommandForm->FRefusePendingName, "xyz");
  ASSERT_TRUE(RunUntil([&] { return editor->FCount == 3; })) << gateway.Output();
  EXPECT_EQ(editor->FNames.back(), "xyz");
  ASSERT_FALSE(TextInputForm->FVisible);
  Press(editor->FLeft + 100, editor->FTop + 80 + 21 * 2 + 5);
  Later(20);
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要移除「") + "xyz" + GB("」"));
  PressButton(*OKCancelForm->FOKButton);
  Later(20);
  EXPECT_EQ(editor->FCount, 3) << "the row stays until the server answers";
  ASSERT_TRUE(RunUntil([&] { return editor->FCount == 2; })) << gateway.Output();
  editor->Close();
  Later(20);
  ASSERT_FALSE(Dorv_StopListen);
  for (uint8_t page : {1, 2}) {
    Dorv_StopListen = std::make_unique<TDorv_StopListen>();
    MenuHandler->AddForm(Dorv_StopListen.get());
    Dorv_StopListen->OpenPage(page, std::string());
    Later(20);
    WriteFrame(page == 1 ? "chat_editor_block.png" : "chat_editor_friends.png");
    Dorv_StopListen->Close();
    Later(20);
  }

  // The speaker menu of 1001's row: a spar invitation whose 60 seconds run
  // out.
  SpeakerMenu(1001);
  ASSERT_TRUE(NoteForm->FSpeakerMenu->FVisible);
  WriteFrame("chat_speaker_menu.png");
  PressEntry(4);
  Later(20);
  ASSERT_TRUE(Dorv_OKCancelForm->FVisible);
  EXPECT_FALSE(Dorv_OKCancelForm->FOKButton->FVisible);
  WriteFrame("chat_spar_wait.png");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  // The dialog's 60 seconds run out (its start moved back, so that no other
  // time-out of the client comes due meanwhile).
  Dorv_OKCancelForm->FStartTime -= 61000;
  Frame();
  EXPECT_EQ(Dorv_OKCancelForm->FRemaining, 0);
  Later(20);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The colour list and the chooser, whose palette gives its pixel.
  SpeakerMenu(1001);
  PressEntry(3);
  Later(20);
  ASSERT_TRUE(Dorv_SetNoteColor && Dorv_SetNoteColor->FVisible);
  WriteFrame("chat_colours.png");
  Press(Dorv_SetNoteColor->FLeft + 115, Dorv_SetNoteColor->FTop + 72 + 3);
  Later(20);
  ASSERT_TRUE(Dorv_SelectColor && Dorv_SelectColor->FVisible);
  TDorv_SelectColor& chooser = *Dorv_SelectColor;
  Press(chooser.FLeft + 75 + 201, chooser.FTop + 71 + 158);
  EXPECT_EQ(chooser.FColor, TColor565((31 << 11) | (63 << 5) | 0)) << "the palette's corner";
  EXPECT_EQ(chooser.FRedEditor->FText, "31");
  WriteFrame("chat_colour_chooser.png");
  chooser.Close();
  Later(20);
  Dorv_SetNoteColor->Close();
  Later(20);

  // The top-ten list of kind 1, then the boards of effect 13 and menu kind 1.
  ASSERT_TRUE(RunUntil([] { return Dorv_TenBoard != nullptr; })) << gateway.Output();
  Later(20);
  EXPECT_EQ(Dorv_TenBoard->FTitle, GB("十大恶人"));
  MenuHandler->MouseMove(0, Dorv_TenBoard->FLabels[0]->ScreenRect().Left + 5,
                         Dorv_TenBoard->FLabels[0]->ScreenRect().Top + 5);
  Frame();
  EXPECT_EQ(Dorv_TenBoard->FLabels[0]->FHint, "10000");
  EXPECT_EQ(Dorv_TenBoard->FLabels[9]->FHint, "") << "value 0";
  Later(500);
  WriteFrame("chat_topten_list.png");
  Dorv_TenBoard->Close();
  Later(20);
  Service(13);
  EXPECT_FALSE(Dorv_billboard);
  Service(14);
  ASSERT_TRUE(Dorv_billboard);
  Later(20);
  WriteFrame("chat_topten_menu.png");
  const TRect trials = Dorv_billboard->RowArea(7);  // "十大历练"
  EXPECT_EQ(Dorv_billboard->FNames[7], GB("十大历练"));
  Press(trials.Left + 3, trials.Top + 3);
  Later(20);
  EXPECT_FALSE(Dorv_billboard);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // A flower to the typed name.
  UseFlowerItem(40304);
  Later(20);
  ASSERT_TRUE(GiveFlowerForm && GiveFlowerForm->FVisible);
  TypeText("hello");
  Ttul_GiveFlowerForm& flower = *GiveFlowerForm;
  Press(flower.FLeft + 569 + 8, flower.FTop + 60 + 10);  // the phrase list's arrow, twice
  Later(300);
  ASSERT_TRUE(flower.FPhraseList && flower.FPhraseList->FVisible);
  WriteFrame("chat_flower_phrases.png");
  Press(flower.FLeft + 569 + 8, flower.FTop + 60 + 10);
  Later(300);
  EXPECT_FALSE(flower.FPhraseList->FVisible);
  WriteFrame("chat_flower.png");
  PressMiddle(*flower.FTypeButton);
  Later(20);
  ASSERT_TRUE(Tul_TextInputForm->FVisible);
  Tul_TextInputForm->FEditor->SetText(GB("甲一"));
  PressButton(*Tul_TextInputForm->FOKButton);
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("<情>甲一: 甲一,hello "));
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // A sky lantern with a theme from its list and a typed wish.
  UseSkyLanternItem(40497);
  Later(20);
  ASSERT_TRUE(AirLightForm && AirLightForm->FVisible);
  Ttul_AirLightForm& lantern = *AirLightForm;
  Press(lantern.FLeft + 210 + 8, lantern.FTop + 70 + 9);  // the theme list's arrow
  Later(300);
  ASSERT_TRUE(lantern.FThemeList && lantern.FThemeList->FVisible);
  WriteFrame("chat_lantern_themes.png");
  Press(lantern.FThemeList->RowArea(5, false));
  Later(20);
  EXPECT_EQ(lantern.FThemeEditor->FText, GB("新年快乐"));
  Press(lantern.FLeft + 599 + 8, lantern.FTop + 94 + 9);  // the wish list's arrow, twice
  Later(300);
  ASSERT_TRUE(lantern.FWishList && lantern.FWishList->FVisible);
  WriteFrame("chat_lantern_wishes.png");
  Press(lantern.FLeft + 599 + 8, lantern.FTop + 94 + 9);
  Later(300);
  EXPECT_FALSE(lantern.FWishList->FVisible);
  MenuHandler->FocusControl(lantern.FWishMemo);
  TypeText("peace");
  WriteFrame("chat_lantern.png");
  PressMiddle(*lantern.FTypeButton);
  Later(20);
  ASSERT_TRUE(Tul_TextInputForm->FVisible);
  Tul_TextInputForm->FEditor->SetText(GB("甲一"));
  PressButton(*Tul_TextInputForm->FOKButton);
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("<愿>甲一: 甲一,peace"));
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
