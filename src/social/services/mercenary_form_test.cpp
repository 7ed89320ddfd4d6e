// The mercenary window: browsing, the requests of its pages, the action-mode
// list and the server's lists that fill it; the house purchase page's
// cases are the housing's (housing/mercenary_house_page_test.cpp).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "testkit/mercenary_fixture.h"
#include "shell/tables/home_styles.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "social/services/mercenary_form.h"
#include "testkit/chat_window.h"
#include "testkit/service_bodies.h"
#include "testkit/menu_pictures.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/social_service_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

namespace {

TEST_F(MercenaryWindow, BrowsingTheHireList) {
  Entries(1);
  W().Open(0);
  EXPECT_FALSE(PrevEnabled());
  EXPECT_FALSE(NextEnabled());
  Entries(10);
  W().Open(1);
  EXPECT_EQ(W().PositionText(), "1/10");
  EXPECT_FALSE(PrevEnabled());
  EXPECT_TRUE(NextEnabled());
  for (int i = 0; i < 12; ++i) W().NextEntry();
  EXPECT_EQ(W().PositionText(), "10/10");
  EXPECT_FALSE(NextEnabled());
  EXPECT_TRUE(PrevEnabled());
  // Pages 0-2 never open on an empty list.
  W().SetVisible(false);
  W().FEntries.clear();
  W().Open(2);
  EXPECT_FALSE(W().FVisible);
  EXPECT_EQ(W().FPage, 1);
}

TEST_F(MercenaryWindow, LinesBreakAfterTheCharacterThatCrossesTheLimit) {
  using Lines = std::vector<std::string>;
  const std::string forty(40, 'a');
  EXPECT_EQ(Ttul_MercenaryForm::BreakLines(forty, 20), (Lines{std::string(21, 'a'), std::string(19, 'a')}));
  EXPECT_EQ(Ttul_MercenaryForm::BreakLines(std::string(19, 'b'), 20), Lines{std::string(19, 'b')});
  // A double-byte character across the limit goes whole into the line.
  const std::string mixed = std::string(19, 'c') + GB("佣兵") + "d";
  EXPECT_EQ(Ttul_MercenaryForm::CutLength(mixed, 20), 21u);
  EXPECT_EQ(Ttul_MercenaryForm::CutLength(std::string(20, 'e') + GB("佣"), 20), 22u);
  EXPECT_EQ(Ttul_MercenaryForm::CutLength(GB("佣兵佣兵佣兵佣兵佣兵佣兵"), 20), 22u);
}

TEST_F(MercenaryWindow, KindsOutsideTheTableHaveNoFigure) {
  EXPECT_EQ(Ttul_MercenaryForm::FigureOfKind(43002), 10020);
  EXPECT_EQ(Ttul_MercenaryForm::FigureOfKind(43010), 10058);
  EXPECT_EQ(Ttul_MercenaryForm::FigureOfKind(43011), 0);
  EXPECT_EQ(Ttul_MercenaryForm::FigureOfKind(0), 0);
  EXPECT_EQ(Ttul_MercenaryForm::KindIndex(0), 0);
  EXPECT_EQ(Ttul_MercenaryForm::KindIndex(43011), 10);
}

TEST_F(MercenaryWindow, PickingAnActionModeSendsItAndHidesTheListLater) {
  Ttul_ListForm& list = *W().FModeList;
  OwnRole->FCurMercenary = 1;
  OwnRole->FMercenaries[1].InUse = 1;
  OwnRole->FMercenaries[1].Mode = 2;
  list.Open(0);
  EXPECT_TRUE(list.FVisible);
  EXPECT_EQ(list.FCurrentMode, 2);
  EXPECT_EQ(list.FNames.size(), 8u);
  // Entry 5: the second column, second row.
  list.MouseDown(0, list.FLeft + 135, list.FTop + 43 + 21 + 5);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("97 06 05")});
  list.FCloseButton->Paint();
  MenuHandler->FlushQueues();
  EXPECT_TRUE(list.FVisible);
  TickClock += 251;
  list.FCloseButton->Paint();
  MenuHandler->FlushQueues();
  EXPECT_FALSE(list.FVisible);
  // A press between the entries does nothing.
  Requests.Clear();
  list.MouseDown(0, list.FLeft + 120, list.FTop + 50);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MercenaryWindow, TheRequestsOfThePages) {
  // Hire: the row of the shown kind and the typed name.
  Entries(10);
  W().Open(1);
  W().NextEntry();
  W().NextEntry();
  W().Confirm();
  OKCancelForm->OKClick();
  ASSERT_TRUE(TextInputForm->FVisible);
  TextInputForm->FEditor->SetText("Ah");
  TextInputForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("97 01 03 41 68")});
  // Collect: the shown entry's 1-based position.
  Requests.Clear();
  W().Open(2);
  W().NextEntry();
  W().Confirm();
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("97 04 02")});
  // Dismiss on page 0: the current mercenary's slot, whatever is browsed.
  Requests.Clear();
  OwnRole->FCurMercenary = 3;
  OwnRole->FMercenaries[3].InUse = 1;
  W().Open(0);
  W().MouseDown(0, W().FLeft + 150, W().FTop + 355);
  OKCancelForm->CancelClick();
  EXPECT_TRUE(Sent().empty());
  W().MouseDown(0, W().FLeft + 150, W().FTop + 355);
  OKCancelForm->OKClick();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("97 05 03")});
}

// The purchase page without the house plots (ClickedHousePlot unset): the
// browsing keeps to the whole style range and no style fits, whatever the
// money.
TEST_F(MercenaryWindow, WithoutAClickedPlotNoStyleFitsThePurchasePage) {
  const auto installed = ClickedHousePlot;
  ClickedHousePlot = nullptr;
  W().FCurrent = 12;
  W().Open(6);
  ASSERT_TRUE(W().FVisible);
  for (int i = 0; i < 15; ++i) W().PrevEntry();
  EXPECT_EQ(W().FCurrent, 1);
  for (int i = 0; i < 25; ++i) W().NextEntry();
  EXPECT_EQ(W().FCurrent, 20);
  for (int i = 0; i < 4; ++i) W().PrevEntry();  // style 16
  OwnRole->FMoney = uint32_t(Rpelk_HomeStyle[16].DownPayment) + 1;
  W().Confirm();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此房屋款式不能在此空地建造 请注意家的种类及家的方向")});
  EXPECT_TRUE(Sent().empty());
  ClickedHousePlot = installed;
}

TEST_F(MercenaryWindow, TheServersListsFillTheWindow) {
  // One mercenary of row 3, "Ah", level 9, 100 experience, 50/60 qi, mode 4.
  const ServiceBodies::TMercenaryRecord ah{3, "Ah", 9, 100, 50, 60, 4};
  const std::string one = ServiceBodies::MercenaryListBody(3, {ah});
  W().FRequestedPage = 0;
  Receive(183, one);
  ASSERT_TRUE(W().FVisible);
  EXPECT_EQ(W().FPage, 0);
  ASSERT_EQ(W().FEntries.size(), 1u);
  EXPECT_EQ(W().FEntries[0].Kind, 43003);
  EXPECT_EQ(W().FEntries[0].Name, "Ah");
  EXPECT_EQ(W().FEntries[0].MaxQi, 60);
  EXPECT_EQ(OwnRole->FMercenaries[1].Mode, 4);
  EXPECT_EQ(OwnRole->FMercenaries[1].InUse, 1);
  EXPECT_FALSE(PrevEnabled());
  EXPECT_FALSE(NextEnabled());
  // 183/8 updates entry 0 and the current mercenary.
  OwnRole->FCurMercenary = 1;
  Receive(183, Hex("08 0A C8 00 00 00 37 00 00 00 46 00 00 00"));
  EXPECT_EQ(W().FEntries[0].Level, 10);
  EXPECT_EQ(OwnRole->GetMercenaryExp(), 200);
  EXPECT_EQ(OwnRole->GetMercenaryMaxQi(), 70);
  // An empty list for the collect page opens nothing and says so.
  W().SetVisible(false);
  W().FRequestedPage = 2;
  Receive(183, Hex("03 00"));
  EXPECT_FALSE(W().FVisible);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("目前无多余佣兵可供领取...")});
  // An empty list while a page browses closes it: nothing is left to show.
  W().FRequestedPage = 1;
  Receive(183, one);
  ASSERT_TRUE(W().FVisible);
  Receive(183, Hex("03 00"));
  MenuHandler->FlushQueues();
  EXPECT_FALSE(W().FVisible);
  // 183/7 closes the window.
  W().Open(0);
  Receive(183, ServiceBodies::MercenaryListBody(7, {ah}));
  MenuHandler->FlushQueues();
  EXPECT_FALSE(W().FVisible);
}

}  // namespace

// "解雇佣兵" on the own mercenary's page lies over the window's picture, and
// under the mouse on a black ground, where its red text shows; not on red,
// where red or green text would be hard to read.
TEST_F(MercenaryFrames, AHoveredTextActionStandsOnBlack) {
  const ScopedMenuPictures pictures(
      {}, {{"alf001", BuildCachePicEntry(599, 422, std::vector<uint16_t>(599 * 422, WindowColour))}});
  MercenaryForm->FPicture = MenuPictureNumber("alf001");
  MercenaryForm->FEntries.assign(1, Ttul_Mercenary{});
  MercenaryForm->Open(0);
  ASSERT_TRUE(MercenaryForm->FVisible);
  const TRect text{140, 350, 172, 365};  // the first two characters' cells
  H.Move(MercenaryForm->FLeft + 400, MercenaryForm->FTop + 200);
  H.Frame();
  EXPECT_EQ(Count(text.Left, text.Top, text.Right, text.Bottom, WindowColour), text.Width() * text.Height());
  H.Move(MercenaryForm->FLeft + text.Left + 5, MercenaryForm->FTop + text.Top + 5);
  H.Frame();
  EXPECT_EQ(Count(text.Left, text.Top, text.Right, text.Bottom, 0xF800), 0);
  EXPECT_GT(Count(text.Left, text.Top, text.Right, text.Bottom, 0), text.Width() * text.Height() / 2);
}
