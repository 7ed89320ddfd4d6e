// House plots and land end to end: the headless stage against the local
// test gateway on the scenario "house_land". The plot list of village map
// 21000 fills the plot records and the scene elements; a press on a free plot
// asks for the own plots and opens the buy dialog, whose OK buys it; the
// purchase result sets the money, the plot's record adds the own land, whose
// press opens the land menu, and another owner's land gives a notice; the
// land-tax reminder names the place. Frames of the plot labels and the buy
// dialog are written under the build folder.
#include <gtest/gtest.h>

#include <string>

#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "platform/display.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"

namespace {

class PlotsLoopback : public WindowLoopback {
protected:
  void TearDown() override {
    PelkOkCancelForm.reset();
    PelkPickUpForm.reset();
    WindowLoopback::TearDown();
  }
  // A press on the scene at a map point.
  void PressMap(int32_t X, int32_t Y) {
    Later(300);
    Press(X - MapCtrl->FViewLeft, Y - MapCtrl->FViewTop);
  }
  // The windows with the plot labels over them.
  void WriteLabels(const std::string& Name) {
    Frame();
    SceneCtrl->DrawOverlay(FFrame);
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
};

TEST_F(PlotsLoopback, BuyAPlotAndPressOwnAndOtherLand) {
  GatewayProcess gateway(GatewayScenario("house_land"));
  ASSERT_TRUE(EnteredWorld(gateway, 21000));
  ASSERT_TRUE(RunUntil([] { return HomeHandle && HomeHandle->FPlots.size() == 2; })) << gateway.Output();
  UseSampleLooks();
  const std::vector<int32_t>& elements = StageCtrl->FPlotElements;
  ASSERT_EQ(elements.size(), 100u);
  EXPECT_EQ(elements[20], 2100003);
  EXPECT_EQ(elements[21], 2100603);
  EXPECT_EQ(elements[27], 21032);
  EXPECT_EQ(HomeHandle->FPlots[0].SignX, 2305);
  EXPECT_EQ(HomeHandle->FPlots[0].SignY, 513);

  // The free plot 1: the own plots asked for, the buy dialog, its OK.
  PressMap(2950, 150);
  ASSERT_TRUE(PelkOkCancelForm) << gateway.Output();
  EXPECT_EQ(MenuHandler->FModalForm, PelkOkCancelForm.get());
  WriteFrame("house_buy_dialog.png");
  PelkOkCancelForm->OnOk();
  EXPECT_FALSE(PelkOkCancelForm);
  ASSERT_TRUE(RunUntil([] { return Noticed("此空地已经被你买起来了") && OwnRole->FMoney == 500000; }))
      << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return HomeHandle->FPlots.size() == 3; })) << gateway.Output();
  EXPECT_EQ(HomeHandle->FPlots[2].NameX, 2900);
  WriteLabels("house_labels.png");

  // The own land opens the land menu; another owner's land gives a notice.
  PressMap(2950, 150);
  ASSERT_TRUE(PelkPickUpForm);
  EXPECT_EQ(HomeHandle->FMenuKind, 5);
  // Plot 2 lies out of the view: its map point as the window manager hands
  // it over.
  HomeHandle->HitTestPlot(900, 150);
  EXPECT_TRUE(Noticed("此空地不属于你的"));

  std::string name;
  GetVillageTownName(21000, name);
  const std::string reminder = name + "5" + GB(" 腹  此地请赶快缴交地税, 还剩3 天到期");
  ASSERT_TRUE(RunUntil([&] {
    for (const TTickerNotice& notice : QueuedNotices())
      if (notice.Text == reminder) return true;
    return false;
  })) << gateway.Output();
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
