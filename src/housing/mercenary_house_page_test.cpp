// The house purchase page of the mercenary window, which a press on a
// town-map plot opens: the styles of the plot's class, the purchase's class
// and money checks, the style described.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "housing/home_handle.h"
#include "shell/tables/home_styles.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "social/services/mercenary_form.h"
#include "testkit/chat_window.h"
#include "testkit/mercenary_fixture.h"
#include "testkit/wire_frames.h"

TEST_F(MercenaryWindow, HouseStylesKeepToThePlotClassAndMercenariesDoNot) {
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  HomeHandle->FClickedIndex = 190;  // class C: styles 12-16
  HomeHandle->OpenBuildHouseWindow();
  ASSERT_TRUE(W().FVisible);
  EXPECT_EQ(W().FPage, 6);
  EXPECT_EQ(W().PositionText(), "12/20");
  EXPECT_EQ(W().FHouseCell.Left, 4 * 170);
  EXPECT_EQ(W().FHouseCell.Top, 113);
  for (int i = 0; i < 3; ++i) W().PrevEntry();
  EXPECT_EQ(W().FCurrent, 12);
  for (int i = 0; i < 9; ++i) W().NextEntry();
  EXPECT_EQ(W().FCurrent, 16);
  EXPECT_EQ(W().FHouseCell.Left, 1 * 170);
  EXPECT_EQ(W().FHouseCell.Top, 226);
  Entries(10);
  W().Open(1);
  for (int i = 0; i < 9; ++i) W().NextEntry();
  EXPECT_EQ(W().FCurrent, 9);
}

TEST_F(MercenaryWindow, TheHousePurchaseChecksClassAndMoney) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FMapNo = 0x1234;
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  HomeHandle->FClickedIndex = 190;
  HomeHandle->FClickedPlot = 0x105;
  HomeHandle->OpenBuildHouseWindow();
  for (int i = 0; i < 4; ++i) W().NextEntry();  // style 16
  const int32_t price = Rpelk_HomeStyle[16].DownPayment;
  OwnRole->FMoney = uint32_t(price - 1);
  W().Confirm();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你的金钱不足, 购买失败")});
  EXPECT_TRUE(Sent().empty());
  OwnRole->FMoney = uint32_t(price);
  W().Confirm();
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9E 02 34 12 05 10")});
  // A style of another class is refused.
  Requests.Clear();
  QueuedNotices().clear();
  HomeHandle->FClickedIndex = 1;
  W().Confirm();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此房屋款式不能在此空地建造 请注意家的种类及家的方向")});
  EXPECT_TRUE(Sent().empty());
  SceneCtrl.reset();
}

// The purchase page, opened by a press on a village plot, explains the
// house style under "说明".
TEST_F(MercenaryFrames, ThePurchasePageDescribesTheStyle) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  HomeHandle->FClickedIndex = 1;
  HomeHandle->FClickedPlot = 1;
  HomeHandle->OpenBuildHouseWindow();
  ASSERT_EQ(MercenaryForm->FPage, 6);
  H.Frame();
  // White text from (260, 120) down, two lines at least (the synthetic
  // fonts ink the ASCII punctuation between the Chinese words).
  EXPECT_GT(Count(260, 120, 560, 140, 0xFFFF), 50);
  EXPECT_GT(Count(260, 140, 560, 160, 0xFFFF), 50);
}
