// NPC talk and the shared list window end to end: the headless stage
// against the local test gateway on the scenario "lists_and_talk". The
// mentor list the server sends opens in the list window; its first row
// chosen makes him the whisper target, and the line typed next goes to his
// id. Then the steward on the sample scene 1201, clicked, talks over several
// pages turned by the arrows and asks a question whose second answer runs
// its event. The refining stone used from the inventory offers the sword
// to refine; then the list window shows a fixed list, a tab strip and a
// scrolled list; last the worn attribute sword's points open the attribute
// list with its zones coloured from the character window. The gateway checks the requests byte for byte; frames of
// the windows are written as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "chat/notice.h"
#include "scene/Mirt_EventClass.h"
#include "frame/dorv_form.h"
#include "scene/talk_form.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "platform/app.h"
#include "role/wb_infoform.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_newrole.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

constexpr int32_t Steward = 46004;
constexpr int32_t Mentor = 2001;

class ListsAndTalkLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    for (const char* name : {"pic/EvtMrg3.mrg", "pic/TextMrg.mrg", "pic/TextMrg2.mrg", "pic/items.mrg"})
      CopySample(name);
    UseSampleItems();
  }
  void TearDown() override {
    FreeItemPicDB();
    NpcSceneLoopback::TearDown();
  }
  static bool ListShows(const char* Title) {
    return Dorv_Form && Dorv_Form->FVisible && Dorv_Form->Title == GB(Title);
  }
  static bool Talking() { return TalkForm && TalkForm->FVisible; }
  // A press on the arrow showing whose turn it is, once the press before
  // has let its button go.
  void TurnPage() {
    Later(300);
    PressMiddle(TalkForm->UpperArrow->FVisible ? *TalkForm->UpperArrow : *TalkForm->LowerArrow);
  }
};

TEST_F(ListsAndTalkLoopback, MentorListWhisperTargetAndTheStewardsTalk) {
  const std::string scenario = GatewayScenario("lists_and_talk");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(TalkForm) << "made with the world stage";
  // Names are shown: the press on the steward finds him by his name.
  if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
  GameSet->FOptions[64] = 1;

  // The mentor list: its first row, online, becomes the whisper target.
  ASSERT_TRUE(RunUntil([] { return Dorv_Form && Dorv_Form->FVisible; })) << gateway.Output();
  EXPECT_EQ(Dorv_Form->Title, GB("观看新手导师名单"));
  ASSERT_EQ(Dorv_Form->Rows.size(), 2u);
  WriteFrame("lists_and_talk_list.png");
  PressListRow(1);
  EXPECT_FALSE(Dorv_Form->FVisible);
  ASSERT_NE(ControlForm, nullptr);
  EXPECT_EQ(ControlForm->FTalkTargetId, Mentor);
  Later(2000);
  Twb_Editor& input = *ControlForm->FChatInput;
  MenuHandler->FocusControl(&input);
  for (const char c : std::string("hi")) MenuHandler->CharInput(uint8_t(c));
  uint16_t enter = VK_RETURN;
  MenuHandler->KeyDown(enter, 0);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The steward's talk opens on its first page that is not empty, his.
  ASSERT_TRUE(PressName(Npc(Steward)));
  ASSERT_TRUE(RunUntil(Talking)) << gateway.Output();
  Frame();
  EXPECT_EQ(TalkForm->CurrentPage, 1);
  EXPECT_EQ(TalkForm->SpeakerName, GB("佣兵管家"));
  EXPECT_GE(TalkForm->Portrait, 0) << "his portrait s46";
  EXPECT_TRUE(TalkForm->UpperArrow->FVisible);
  WriteFrame("lists_and_talk_page.png");
  TurnPage();
  EXPECT_EQ(TalkForm->CurrentPage, 2);
  EXPECT_TRUE(TalkForm->LowerArrow->FVisible) << "the own character's page";
  TurnPage();
  EXPECT_EQ(TalkForm->CurrentPage, 3);
  TurnPage();
  EXPECT_FALSE(TalkForm->FVisible) << "the last page's arrow closes";

  // The question follows; answer 2 runs its event.
  ASSERT_TRUE(RunUntil([] { return Talking() && TalkForm->ChoiceMode; })) << gateway.Output();
  Frame();
  EXPECT_EQ(TalkForm->FirstPage(), GB("少侠可愿入营效力?"));
  EXPECT_EQ(TalkForm->AnswerCount, 2);
  WriteFrame("lists_and_talk_question.png");
  Press(TalkForm->AnswerRects[1]);
  EXPECT_FALSE(TalkForm->FVisible);
  ASSERT_TRUE(RunUntil([] { return TickerHolds(GB("欢迎加入佣兵营")); })) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return SceneCtrl->FEffects.empty(); })) << gateway.Output();
  EXPECT_EQ(EventPack->CloseFight, 0);

  // The refining stone, right-pressed in the inventory, offers the sword
  // of its refine kind; the sword's row sends it to be refined.
  ASSERT_TRUE(RunUntil([] { return OwnRole->CountItem(37512) == 1 && OwnRole->CountItem(25086) == 1; }))
      << gateway.Output();
  CreateItemPicDB(2, &FFrame, &FFrame);
  Later(300);
  PressMiddle(*SysButtons[2]);
  ASSERT_TRUE(ItemForm && ItemForm->FVisible);
  PressMiddle(*ItemForm->FTabs[3]);
  Twb_ItemImage* stone = nullptr;
  for (Twb_ItemImage* cell : ItemForm->FCells)
    if (uint16_t(GetCellItem(*cell).Code) == 37512) stone = cell;
  ASSERT_NE(stone, nullptr);
  const TRect at = stone->ScreenRect();
  MenuHandler->MouseMove(0, at.Left + 8, at.Top + 8);
  Frame();
  MenuHandler->MouseDown(mbRight, 0, at.Left + 8, at.Top + 8);
  MenuHandler->MouseUp(mbRight, 0, at.Left + 8, at.Top + 8);
  MenuHandler->FlushQueues();
  ASSERT_TRUE(ListShows("请选择武器装备"));
  EXPECT_FALSE(ItemForm->FVisible);
  EXPECT_EQ(Dorv_Form->Rows, std::vector<std::string>{GB("精钢剑")});
  EXPECT_EQ(Dorv_Form->TextTop, 90) << "a scrolled list takes no text top of its own";
  WriteFrame("lists_and_talk_equipment.png");
  PressListRow(1);
  EXPECT_FALSE(Dorv_Form->FVisible);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The guardian choice: a fixed list whose rows share its height.
  ASSERT_TRUE(RunUntil([] { return ListShows("设定监护人"); })) << gateway.Output();
  EXPECT_EQ(Dorv_Form->Mode, 1);
  EXPECT_EQ(Dorv_Form->LineHeight, (184 - 110) / 3);
  WriteFrame("lists_and_talk_fixed.png");
  PressListRow(3);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The exchange list's tab strip: the second tab shows the armour alone;
  // its row asks, and OK buys it.
  ASSERT_TRUE(RunUntil([] { return ListShows("虚拟物品兑换"); })) << gateway.Output();
  EXPECT_EQ(Dorv_Form->ExtraMode, 2);
  ASSERT_EQ(Dorv_Form->Rows.size(), 1u) << "the weapons' tab first";
  Press(418 + 60 + 4, 147 + 4);
  EXPECT_EQ(Dorv_Form->SelectedTab, 2);
  ASSERT_EQ(Dorv_Form->Rows.size(), 1u);
  EXPECT_EQ(Dorv_Form->RowValues, std::vector<int32_t>{12003});
  WriteFrame("lists_and_talk_tabs.png");
  PressListRow(1);
  Frame();
  ASSERT_TRUE(OKCancelForm && OKCancelForm->FVisible) << (TickerHolds(GB("空间或负重不足")) ? "too heavy" : "");
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定购买「破旧布衣」？"));
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The sect roll, 14 members in a scrolled list: five presses on the down
  // arrow show rows 6 on; the close button closes it.
  ASSERT_TRUE(RunUntil([] { return ListShows("门派人员清单"); })) << gateway.Output();
  EXPECT_EQ(Dorv_Form->Mode, 2);
  ASSERT_EQ(Dorv_Form->Rows.size(), 14u);
  const int32_t shown = Dorv_Form->ShownSlots();
  EXPECT_LT(shown, 14);
  for (int i = 0; i < 5; ++i) {
    Later(300);
    PressMiddle(*Dorv_Form->ScrollBar->FDownButton);
  }
  EXPECT_EQ(Dorv_Form->TopRow(), std::min(5, 14 - shown));
  WriteFrame("lists_and_talk_scrolled.png");
  Later(300);
  PressMiddle(*Dorv_Form->CloseButton);
  EXPECT_FALSE(Dorv_Form->FVisible);

  // The worn attribute sword's record comes; the character window's
  // attribute page offers its points, and the add button opens the
  // attribute list with its zones coloured.
  ASSERT_TRUE(RunUntil([] { return TickerHolds(GB("获得属性武器")); })) << gateway.Output();
  ASSERT_EQ(OwnRole->FEquipment[6].ItemId, 15901);
  Later(300);
  PressMiddle(*SysButtons[1]);
  ASSERT_TRUE(InfoForm && InfoForm->FVisible);
  for (int i = 0; i < 3; ++i) {
    Later(300);
    PressMiddle(*InfoForm->FNextButton);
  }
  ASSERT_EQ(InfoForm->FPage, 3);
  Frame();
  ASSERT_TRUE(InfoForm->FAttrPointButton->FVisible) << "five points to spend";
  Later(300);
  PressMiddle(*InfoForm->FAttrPointButton);
  ASSERT_TRUE(ListShows("请设定武器属性"));
  EXPECT_EQ(Dorv_Form->ExtraMode, 1);
  EXPECT_EQ(Dorv_Form->Mode, 1);
  EXPECT_NE(Dorv_Form->RowLeft, 0);
  ASSERT_EQ(Dorv_Form->Rows.size(), 11u);
  Frame();
  WriteFrame("lists_and_talk_zones.png");
  Later(300);
  PressListRow(1);
  Frame();
  ASSERT_TRUE(OKCancelForm && OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定选择「视」？"));
  Later(300);
  PressMiddle(*OKCancelForm->FOKButton);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
