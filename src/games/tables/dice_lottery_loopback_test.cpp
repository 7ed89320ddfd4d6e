// The dice table against the house and the three-number lottery end to
// end: the headless stage against the local test gateway on the scenario
// "dice_lottery". The player bets on two spots, confirms, sees the result
// and leaves at the question; then asks the lottery keeper of the sample
// scene, pressed where the map draws him, for the stall and buys a ticket,
// and asks him again to claim its winnings. Every press goes where the
// table, the map or the window shows its spot, name or button. Frames of the table and the lottery window are
// written under the build folder.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/wb_graph.h"
#include "frame/wb_sysbutton.h"
#include "games/luck/TVW_Lottery_Unit.h"
#include "games/tables/TVW_Dice_Unit.h"
#include "platform/display.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "testkit/dice_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"

namespace {

// The lottery keeper of the sample scene and his rows of the three-number
// lottery.
constexpr int32_t LotteryStallRow = 5, LotteryClaimRow = 6;

class DiceLotteryLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
  }
  void TearDown() override {
    DiceHandle.reset();
    if (VW_LotteryHandle) MenuHandler->RemoveForm(VW_LotteryHandle.get());
    VW_LotteryHandle.reset();
    NpcSceneLoopback::TearDown();
  }
  // A frame of the scene in dice mode with the windows over it.
  void TableFrame() {
    if (!BackSurface) BackSurface = &FFrame;
    MenuHandler->BeginFrame();
    SceneCtrl->DiceDraw();
    CopyPicture(*BackBuffer, FFrame);
    MenuHandler->Paint();
  }
  void WriteTable(const std::string& Name) {
    TableFrame();
    WriteSurfacePng(FFrame, false, FramePath(Name));
  }
  // Frames 20 ms apart until Done.
  bool PlayUntil(const std::function<bool()>& Done) {
    for (int frame = 0; frame < 1000 && !Done(); ++frame) {
      Later(20);
      TableFrame();
    }
    return Done();
  }
  // A press on the table where nothing of the window manager lies.
  void PressTable(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    TableFrame();
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
  }
  // A bet typed into the amount input that a press on spot Index opens.
  void Bet(int32_t Index, const char* Amount) {
    const TRect& r = DiceHandle->FSpots[size_t(Index)].Rect;
    PressTable((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
    ASSERT_TRUE(RunUntil([] { return TextInputForm->FVisible; }));
    TextInputForm->FEditor->SetText(Amount);
    PressMiddle(*TextInputForm->FOKButton);
    // The OK button hides its dialog once its pressed look is over.
    MenuHandler->HideForm(TextInputForm.get());
    MenuHandler->FlushQueues();
  }
  void Play();
};

class DiceLotteryLoopbackOnSampleData : public DiceLotteryLoopback {
protected:
  void SetUp() override {
    DiceLotteryLoopback::SetUp();
    UseSamplePictures("dice_lottery", SampleTablePictures());
  }
};

void DiceLotteryLoopback::Play() {
  ScopedItemKinds kinds({{LotteryTicketItem, 20}});
  GatewayProcess gateway(GatewayScenario("dice_lottery"));
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  Login(gateway);
  ASSERT_TRUE(RunUntil([] { return Arrived(1201); })) << gateway.Output();
  WriteDiceArchives(DataFolder);
  TakeSamplePictures();

  // The table opens in dice mode; bets go on once the cup has shaken.
  ASSERT_TRUE(RunUntil([] { return DiceHandle != nullptr; })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::DiceTable);
  EXPECT_FALSE(SysButtons[0]->FVisible);
  WriteTable("dice_table_shaking.png");
  ASSERT_TRUE(PlayUntil([] { return DiceHandle->FState == TVW_DiceHandle::Betting; }));
  Bet(5, "100");
  Bet(22, "50");
  ASSERT_EQ(OwnRole->FMoney, 850u);
  MenuHandler->MouseMove(0, 300, 180);  // over spot 1: its hint
  WriteTable("dice_table_bets.png");
  PressTable(150, 410);  // confirm

  // The result: the cup lifts, then the line and the question.
  ASSERT_TRUE(RunUntil([] { return DiceHandle->FState == TVW_DiceHandle::Result; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 1350u);
  EXPECT_EQ(DiceHandle->FWin, 350);
  ASSERT_TRUE(PlayUntil([] { return DiceHandle->FState == TVW_DiceHandle::Asking; }));
  ASSERT_TRUE(RunUntil([] { return OKCancelForm->FVisible; }));
  WriteTable("dice_table_result.png");
  PressMiddle(*OKCancelForm->FCancelButton);
  MenuHandler->HideForm(OKCancelForm.get());
  EXPECT_FALSE(DiceHandle);
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::DiceTable);
  EXPECT_TRUE(SysButtons[0]->FVisible);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The lottery stall: three numbers, OK.
  ASSERT_TRUE(AskNpc(LotteryKeeper, LotteryStallRow));
  ASSERT_TRUE(RunUntil([] { return VW_LotteryHandle && VW_LotteryHandle->FVisible; }));
  EXPECT_EQ(MenuHandler->FFocused, VW_LotteryHandle->FEdit1);
  VW_LotteryHandle->FEdit1->SetText("3");
  VW_LotteryHandle->FEdit2->SetText("7");
  VW_LotteryHandle->FEdit3->SetText("31");
  Frame();
  WriteFrame("lottery_window.png");
  PressMiddle(*VW_LotteryHandle->FOkButton);
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(LotteryTicketItem) == 1; })) << gateway.Output();
  EXPECT_FALSE(VW_LotteryHandle);
  EXPECT_EQ(OwnRole->FMoney, 1050u);
  EXPECT_EQ(OwnRole->FLotteryValue, 12);

  // The claim: the winnings are told and the ticket goes.
  ASSERT_TRUE(AskNpc(LotteryKeeper, LotteryClaimRow));
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(LotteryTicketItem) == 0; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 1300u);
  EXPECT_TRUE(Noticed("本期字花开奖您共赢得250元"));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

TEST_F(DiceLotteryLoopback, BetLeaveAndBuyAndClaimATicket) { Play(); }

// The same table and lottery drawn from the sample data's own pictures.
TEST_F(DiceLotteryLoopbackOnSampleData, BetLeaveAndBuyAndClaimATicket) { Play(); }

}  // namespace
