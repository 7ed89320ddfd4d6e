// The whisper history and the whisper-target entry.
#include <gtest/gtest.h>

#include "chat/wb_noteform.h"
#include "contests/WCGForm.h"
#include "testkit/own_man.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "travel/ship_windows.h"
#include "travel/shipyard.h"
#include "world/wb_player.h"

namespace {

class WhisperTarget : public ::testing::Test {
protected:
  WhisperTarget() {
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerRecord(1001).FName = GB("甲一");
    NoteForm = std::make_unique<Twb_NoteForm>();
    TalkerPop = std::make_unique<Twb_TalkerPop>();
    SelectTalkerForm = std::make_unique<Twb_SelectTalkerForm>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    for (Twb_GrBasic* window : {static_cast<Twb_GrBasic*>(TalkerPop.get()),
                                static_cast<Twb_GrBasic*>(SelectTalkerForm.get()),
                                static_cast<Twb_GrBasic*>(ControlForm.get())})
      MenuHandler->AddForm(window);
    ControlForm->SetVisible(true);
  }
  ~WhisperTarget() override {
    for (Twb_GrBasic* window : {static_cast<Twb_GrBasic*>(TalkerPop.get()),
                                static_cast<Twb_GrBasic*>(SelectTalkerForm.get()),
                                static_cast<Twb_GrBasic*>(ControlForm.get())})
      MenuHandler->RemoveForm(window);
    ControlForm.reset();
    SelectTalkerForm.reset();
    TalkerPop.reset();
    NoteForm.reset();
    PlayerManager.reset();
    MenuHandler.reset();
  }
};

}  // namespace

TEST_F(WhisperTarget, TheHistoryKeepsTheLastTenPartners) {
  for (int32_t id = 1; id <= 10; ++id) TalkerPop->AddTalker(id, "p" + std::to_string(id));
  TalkerPop->AddTalker(3, "renamed");  // known: keeps his place and first name
  EXPECT_EQ(TalkerPop->FNames[2], "p3");
  TalkerPop->AddTalker(11, "p11");  // the 11th drops the oldest
  EXPECT_EQ(TalkerPop->FCount, 10);
  EXPECT_EQ(TalkerPop->FIds[0], 2);
  EXPECT_EQ(TalkerPop->FIds[9], 11);
}

TEST_F(WhisperTarget, LongNamesAreShownShortAndPickedWhole) {
  const std::string fourteen = "abcdefghij" + GB("中文");  // 11th byte a lead byte
  EXPECT_EQ(Twb_TalkerPop::ShownName(fourteen), "abcdefghij");
  EXPECT_EQ(Twb_TalkerPop::ShownName("abcdefghijkl"), "abcdefghijk");
  EXPECT_EQ(Twb_TalkerPop::ShownName("abcdefghijk"), "abcdefghijk");
  TalkerPop->AddTalker(1001, fourteen);
  SelectTalkerForm->BeginInput();
  SelectTalkerForm->FNameEditor->SetText("typed");
  // A press on the first entry replaces what was typed.
  TalkerPop->MouseDown(0, TalkerPop->FLeft + 10, TalkerPop->FTop + 14);
  EXPECT_EQ(SelectTalkerForm->FNameEditor->FText, fourteen);
  TalkerPop->MouseDown(0, TalkerPop->FLeft + 10, TalkerPop->FTop + 40);  // no entry there
  EXPECT_EQ(SelectTalkerForm->FNameEditor->FText, fourteen);
}

TEST_F(WhisperTarget, EnterAcceptsTheNameForTheControlPanel) {
  SelectTalkerForm->BeginInput();
  EXPECT_TRUE(SelectTalkerForm->FVisible);
  SelectTalkerForm->FNameEditor->SetText(GB("甲一"));
  uint16_t enter = 13;
  SelectTalkerForm->FNameEditor->KeyDown(enter, 0);
  EXPECT_EQ(ControlForm->FTalkTargetId, 1001);
  EXPECT_EQ(ControlForm->FChannelButton->FChannel, 1);
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("交谈对象设为 ") + GB("甲一"));
  // A name nobody has: the notice says so.
  SelectTalkerForm->FNameEditor->SetText("nobody");
  SelectTalkerForm->Accept();
  EXPECT_EQ(NoteForm->FNotices.back().Text, "nobody" + GB(" 不在游戏中"));
}

TEST_F(WhisperTarget, AcceptGoesToTheFirstChatInputInUse) {
  // Which inputs exist and are shown, and who takes the name: s the ship
  // parts store, b the ship panel, w the war HUD, p the control panel.
  const struct {
    bool Stock, Boat, War, Panel;
    char Taker;
  } cases[] = {
      {true, true, true, true, 's'},   {false, true, true, true, 'b'},
      {false, false, true, false, 'w'}, {false, false, true, true, 'p'},
      {false, false, false, false, '-'},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(1, c.Taker));
    if (c.Stock) BuildStock = std::make_unique<TDorv_BuildStock>();
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    CtrlBoat->SetVisible(c.Boat);
    Warkind19Form = std::make_unique<Tzov_Warkind_19_Form>();
    Warkind19Form->SetVisible(c.War);
    ControlForm->SetVisible(c.Panel);
    ControlForm->FTalkTargetId = 0;
    SelectTalkerForm->FNameEditor->SetText(GB("甲一"));
    SelectTalkerForm->Accept();
    EXPECT_EQ(BuildStock && BuildStock->FChannelButton->FChannel == 1, c.Taker == 's');
    EXPECT_EQ(CtrlBoat->FWhisperTarget == 1001, c.Taker == 'b');
    EXPECT_EQ(Warkind19Form->FTalkTargetId == 1001, c.Taker == 'w');
    // The ship windows set the control panel's target too.
    EXPECT_EQ(ControlForm->FTalkTargetId == 1001, c.Taker == 'p' || c.Taker == 's' || c.Taker == 'b');
    BuildStock.reset();
    CtrlBoat.reset();
    Warkind19Form.reset();
  }
}
