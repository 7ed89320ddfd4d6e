// The consignment auction, the escort agency and the post office end to end:
// the headless stage against the local test gateway on the scenario
// "auction_escort". The command menu's auction cell opens the auction; a
// channel shows its item, a bid goes out, a sabre is put up in channel 2 and
// sold, the window closes. The agency's master of the sample scene, pressed
// where the map draws him, offers his services as rows: the agency consigns
// the parcel to "Wu" (its yes answer and the name box's OK pressed), lists
// two goods that are both taken; the post office lists 14 jobs, one is taken
// and its letter delivered. The gateway checks every request byte for byte;
// frames of the windows are written under the build folder.
#include <gtest/gtest.h>

#include <string>

#include "engine/wb_db.h"
#include "scene/talk_form.h"
#include "frame/wb_commandform.h"
#include "items/wb_iteminfo.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/world_state.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/npc_scene_loopback.h"
#include "trade/auction.h"
#include "trade/jobs.h"
#include "ui/dorv_textinput.h"
#include "ui/wb_dialogs.h"

namespace {

constexpr uint16_t LoopSabre = 2001, LoopParcel = 47001, LoopLetter = 47080;

class AuctionEscortLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    UseSampleItems();
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/items.mrg"),
                                DataFolder + "pic\\items.mrg"));
  }
  void TearDown() override {
    FreeItemPicDB();
    VW_SellsHandle.reset();
    VW_BodyGaurdHandle.reset();
    VW_PostOfficeHandle.reset();
    NpcSceneLoopback::TearDown();
  }
  // The escort agency's master of the sample scene and his rows.
  static constexpr int32_t AgencyMaster = 103, Consign = 1, Goods = 2, PostJobs = 3, Deliver = 4;
  void PressButton(const Twb_GrBasic& Button) {
    Later(300);
    PressMiddle(Button);
  }
  void AnswerNumber(int32_t N) {
    TextInputForm->FEditor->SetText(std::to_string(N));
    PressMiddle(*TextInputForm->FOKButton);
  }
  // A press on the text of a list line.
  void PressLine(const TVW_BodyGaurdListBox& Box, int32_t Row, uint8_t Shift = 0) {
    const TRect r = Box.ScreenRect();
    const int32_t x = r.Left + 22, y = r.Top + 12 + Box.RowHeight * Row;
    MenuHandler->MouseMove(Shift, x, y);
    Frame();
    MenuHandler->MouseDown(0, Shift, x, y);
    MenuHandler->MouseUp(0, Shift, x, y);
  }
  // The mouse as a player moves it: it glides there over a few ticks and
  // rests a few more.
  void PlayerHover(int32_t X, int32_t Y, uint8_t Shift = 0) {
    const int32_t fromX = MenuHandler->FMouseX, fromY = MenuHandler->FMouseY;
    for (int32_t step = 1; step <= 8; ++step) {
      MenuHandler->MouseMove(Shift, fromX + (X - fromX) * step / 8, fromY + (Y - fromY) * step / 8);
      Later(20);
      Frame();
    }
    for (int32_t tick = 0; tick < 3; ++tick) {
      Later(20);
      Frame();
    }
  }
  // A press as a player gives it: the mouse moved there, the button held
  // down for a few ticks and let go where it was.
  void PlayerPress(int32_t X, int32_t Y, uint8_t Shift = 0) {
    PlayerHover(X, Y, Shift);
    MenuHandler->MouseDown(0, Shift, X, Y);
    for (int32_t tick = 0; tick < 6; ++tick) {
      Later(20);
      Frame();
    }
    MenuHandler->MouseUp(0, Shift, X, Y);
    Later(20);
    Frame();
  }
  // The middle of the line's text.
  static TPoint LineMiddle(const TVW_BodyGaurdListBox& Box, int32_t Row) {
    const TRect r = Box.ScreenRect();
    const int32_t width = Box.CharWidth * int32_t(Box.Lines[size_t(Row)].size());
    return TPoint{r.Left + 20 + width / 2, r.Top + 12 + Box.RowHeight * Row};
  }
  void PlayerPressMiddle(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    PlayerPress((r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2);
  }
};

TEST_F(AuctionEscortLoopback, AuctionBidPutUpConsignCollectAndALetterJob) {
  GatewayProcess gateway(GatewayScenario("auction_escort"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(LoopParcel) == 1; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 100000u);
  FreeWorldState();
  CreateWorldState();
  CreateItemPicDB(2, &FFrame, &FFrame);

  // The command menu's "拍卖" (tab 6, cell 2) opens the auction, which asks
  // for the channels.
  RunMenuCell(6, 2);
  ASSERT_TRUE(VW_SellsHandle && VW_SellsMainForm);
  ASSERT_TRUE(RunUntil([] { return VW_SellsHandle->Channels[1].Price == 1000 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(VW_SellsHandle->Channels[1].Current.ItemCode, LoopSabre);

  // A bid of 1200 on channel 1; the server's bid and counter are shown.
  PressButton(*VW_SellsMainForm->BidButtons[0]);
  ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
  AnswerNumber(1200);
  ASSERT_TRUE(RunUntil([] { return VW_SellsHandle->Channels[1].Counter == 9 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(VW_SellsHandle->Channels[1].Price, 1200);
  EXPECT_EQ(VW_SellsHandle->Channels[1].BidderName, "Hero");
  Frame();
  WriteFrame("auction_channels.png");

  // A sabre put up in channel 2 at 500.
  PressButton(*VW_SellsMainForm->PutUpButtons[1]);
  ASSERT_TRUE(RunUntil(Flushed));
  ASSERT_TRUE(VW_SellsSelectObjForm);
  ASSERT_EQ(MenuHandler->FModalForm, VW_SellsSelectObjForm.get());
  Later(300);
  Press(VW_SellsSelectObjForm->BagCells[0]->ScreenRect());
  ASSERT_EQ(VW_SellsHandle->SelectedCount, 1);
  Frame();
  WriteFrame("auction_selection.png");
  PressButton(*VW_SellsSelectObjForm->OkButton);
  ASSERT_EQ(MenuHandler->FModalForm, TextInputForm.get());
  AnswerNumber(500);
  ASSERT_TRUE(RunUntil([] { return OwnRole->FMoney == 100500 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(OwnRoleItemCount(LoopSabre), 1);
  EXPECT_TRUE(Noticed("您的旧刀已经拍卖成功"));
  Later(300);
  PressButton(*VW_SellsMainForm->CloseButton);
  EXPECT_FALSE(VW_SellsHandle);
  EXPECT_FALSE(VW_SellsMainForm);

  // The agency's consignment: the parcel of bag 3 to "Wu".
  ASSERT_TRUE(RunUntil(Flushed));
  ASSERT_TRUE(AskNpc(AgencyMaster, Consign));
  ASSERT_TRUE(RunUntil([] { return VW_BodyGaurdItemForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(CommandForm->FItemWindowAllowed, 0) << "the inventory key blocked";
  ASSERT_TRUE(RunUntil(Flushed));
  PressButton(*VW_BodyGaurdItemForm->Tabs[2]);
  Frame();
  WriteFrame("escort_consign.png");
  // The window stands on its background in the display setting in force:
  // below the hint, where no control lies, the panel and not the ground.
  const TRect consign = VW_BodyGaurdItemForm->ScreenRect();
  EXPECT_NE(FFrame.Pixel(consign.Left + 300, consign.Top + 400), FGround) << "the window drawn without its background";
  Later(300);
  Press(VW_BodyGaurdItemForm->Cells[0]->ScreenRect());
  ASSERT_TRUE(TalkForm->FVisible);
  Frame();
  Press(TalkForm->AnswerRects[0]);
  ASSERT_TRUE(Dorv_TextInputForm);
  Dorv_TextInputForm->FEditor->SetText("Wu");
  PressMiddle(*Dorv_TextInputForm->FOKButton);
  ASSERT_TRUE(RunUntil([] { return OwnRole->FMoney == 100400 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(CommandForm->FItemWindowAllowed, 1);
  EXPECT_FALSE(VW_BodyGaurdHandle);

  // The goods: both lines checked and taken.
  ASSERT_TRUE(AskNpc(AgencyMaster, Goods));
  ASSERT_TRUE(RunUntil([] { return VW_BodyGaurdReciveObjForm && Flushed(); })) << gateway.Output();
  TVW_BodyGaurdReciveObjForm& goods = *VW_BodyGaurdReciveObjForm;
  ASSERT_EQ(goods.ListBox->Count(), 2);
  // A hovered line shows its piece in the item panel, which covers the
  // lines' first pixels: a press there goes to the panel, which it hides,
  // and the next press on the line selects it, the panel staying away.
  const TPoint lineStart{goods.ListBox->ScreenRect().Left + 23, goods.ListBox->ScreenRect().Top + 12};
  PlayerHover(lineStart.X, lineStart.Y);
  ASSERT_TRUE(ItemInfoForm->FVisible) << "the hovered line's piece";
  ASSERT_TRUE(ItemInfoForm->ScreenRect().Contains(lineStart.X, lineStart.Y));
  PlayerPress(lineStart.X, lineStart.Y);
  EXPECT_FALSE(ItemInfoForm->FVisible);
  EXPECT_FALSE(goods.ListBox->IsSelected(0)) << "the press on the panel selected the line under it";
  PlayerPress(lineStart.X, lineStart.Y);
  EXPECT_TRUE(goods.ListBox->IsSelected(0));
  // Pressed where the panel leaves it free, a line is selected at once.
  const TPoint second = LineMiddle(*goods.ListBox, 1);
  PlayerHover(second.X, second.Y, ssCtrl);
  ASSERT_TRUE(ItemInfoForm->FVisible) << "the second line's piece";
  PlayerPress(second.X, second.Y, ssCtrl);
  EXPECT_TRUE(goods.ListBox->IsSelected(0) && goods.ListBox->IsSelected(1));
  Frame();
  WriteFrame("escort_goods.png");
  PlayerPressMiddle(*goods.TakeButton);
  // The consigned parcel stays in the bags until the server says otherwise;
  // the taken one joins it.
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(LoopParcel) == 2 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(OwnRoleItemCount(LoopSabre), 2);

  // The post office: 14 jobs, no paging; the second taken, its letter
  // delivered and rewarded.
  ASSERT_TRUE(AskNpc(AgencyMaster, PostJobs));
  ASSERT_TRUE(RunUntil([] { return VW_PostOfficeWorkForm && VW_PostOfficeWorkForm->ListBox->Count() == 14 &&
                                   Flushed(); }))
      << gateway.Output();
  Frame();
  WriteFrame("post_office_jobs.png");
  // Beside the list the window's brown panel shows, not the blue well its
  // picture keeps for the composition's recipe text (more red than blue).
  const TRect jobs = VW_PostOfficeWorkForm->ListBox->ScreenRect();
  for (int32_t y = jobs.Top + 20; y < jobs.Bottom - 20; y += 40) {
    const uint16_t pixel = FFrame.Pixel(jobs.Right + 16, y);
    EXPECT_GT(pixel >> 11, pixel & 31) << "at y " << y;
  }
  PressLine(*VW_PostOfficeWorkForm->ListBox, 1);
  EXPECT_FALSE(VW_PostOfficeHandle);
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(LoopLetter) == 1 && Flushed(); })) << gateway.Output();
  ASSERT_TRUE(AskNpc(AgencyMaster, Deliver));
  ASSERT_TRUE(RunUntil([] { return OwnRoleItemCount(LoopLetter) == 0 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(OwnRole->FMoney, 100900u);
  EXPECT_FALSE(VW_PostOfficeHandle);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
