// House plots and land end to end: the headless stage against the local
// test gateway on the scenario "house_land", on the sample scene of village
// map 21000. The plot list fills the plot records and the scene elements; a
// press on a free plot asks for the own plots and opens the buy dialog, whose
// OK buys it; the purchase result sets the money, the plot's record adds the
// own land, whose press opens the land menu, and another owner's land, in
// view once the own man has walked near it, gives a notice; the land-tax
// reminder names the place. Frames of the plot labels and the buy dialog are
// written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "platform/client_socket.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "scene/TVW_Scene.h"
#include "scene/Scene_Elm_Unit.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

class PlotsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    // The village's scene: its record, ground and the house, door and
    // signboard pictures.
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    for (const auto& [from, to] : {std::pair{"Dat/WSG.dat", "dat\\WSG.dat"}, {"pic/SceneBG.mrg", "pic\\SceneBG.mrg"},
                                   {"pic/Scene2.mrg", "pic\\Scene2.mrg"}})
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + from), DataFolder + to)) << from;
    LinkSampleFigures(DataFolder);  // the village frames show the own man
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    PelkOkCancelForm.reset();
    PelkPickUpForm.reset();
    MainRole.reset();
    WindowLoopback::TearDown();
    BackBuffer = std::move(FPreviousBackBuffer);
  }
  // A press on the scene at a map point in view.
  void PressMap(int32_t X, int32_t Y) {
    Later(300);
    Press(X - MapCtrl->FViewLeft, Y - MapCtrl->FViewTop);
  }
  // The map with its plot elements, the windows and the plot labels.
  void SceneFrame(const std::string& Name) {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    MenuHandler->Paint();
    SceneCtrl->DrawOverlay(FFrame);
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // A click on the ground at the map point (X, Y) in view: the own man
  // walks there, tick by tick, and the view follows him.
  bool WalkTo(int32_t X, int32_t Y) {
    PressMap(X, Y);
    for (int i = 0; i < 3000; ++i) {
      PollClientSockets();
      Later(20);
      const Twb_Man* own = OwnMan();
      if (own && own->FActionState == Twb_Man::Idle && own->GetX() == X && own->GetY() == Y &&
          !StageCtrl->FMovePending && Flushed())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

TEST_F(PlotsLoopback, BuyAPlotAndPressOwnAndOtherLand) {
  GatewayProcess gateway(GatewayScenario("house_land"));
  ASSERT_TRUE(EnteredWorld(gateway, 21000));
  ASSERT_TRUE(RunUntil([] { return HomeHandle && HomeHandle->FPlots.size() == 2; })) << gateway.Output();
  const std::vector<int32_t>& elements = StageCtrl->FPlotElements;
  ASSERT_EQ(elements.size(), 100u);
  EXPECT_EQ(elements[20], 2100003);
  EXPECT_EQ(elements[21], 2100603);
  EXPECT_EQ(elements[27], 21032);
  EXPECT_EQ(HomeHandle->FPlots[0].SignX, 2305);
  EXPECT_EQ(HomeHandle->FPlots[0].SignY, 513);
  EXPECT_EQ(SceneHandle->Element(3, 20).FName, "2100003") << "the house of plot 5 in the scene";

  // The free plot 1: the own plots asked for, the buy dialog, its OK.
  PressMap(2950, 150);
  ASSERT_TRUE(PelkOkCancelForm) << gateway.Output();
  EXPECT_EQ(MenuHandler->FModalForm, PelkOkCancelForm.get());
  SceneFrame("house_buy_dialog.png");
  PressMiddle(*PelkOkCancelForm->FOkButton);
  EXPECT_FALSE(PelkOkCancelForm);
  ASSERT_TRUE(RunUntil([] { return Noticed("此空地已经被你买起来了") && OwnRole->FMoney == 500000; }))
      << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return HomeHandle->FPlots.size() == 3; })) << gateway.Output();
  EXPECT_EQ(HomeHandle->FPlots[2].NameX, 2900);

  // The own land opens the land menu.
  PressMap(2950, 150);
  ASSERT_TRUE(PelkPickUpForm);
  EXPECT_EQ(HomeHandle->FMenuKind, 5);
  PressMiddle(*PelkPickUpForm->FCancelButton);
  EXPECT_FALSE(PelkPickUpForm);
  // Plot 5's house and signboard and plot 1's sold label in one view.
  ASSERT_TRUE(WalkTo(2620, 420)) << gateway.Output();
  SceneFrame("house_labels.png");
  // Another owner's land, in view once the own man has walked west to it.
  for (const int32_t x : {2250, 1880, 1510, 1140, 1000}) ASSERT_TRUE(WalkTo(x, 330)) << x << gateway.Output();
  ASSERT_LT(MapCtrl->FViewLeft, 870);
  PressMap(900, 150);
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
