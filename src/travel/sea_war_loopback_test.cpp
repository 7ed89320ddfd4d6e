// The sea war end to end: the headless stage on the test clock against the
// local test gateway playing "sea_war". On the sea headquarters' map the own
// man goes aboard his ship and sails out; the facility list shows a sluice
// gate and a fort; the gate's value drops to 0 and it opens with a jumping
// 0; a press on the fort asks to enter it; the headquarters fires a shell;
// the feeding notice comes. The gateway checks every request byte for byte;
// frames of the map are written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/chat_window.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "travel/seazone.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/wb_menu_type.h"

namespace {

class SeaWarLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    GameSet->SetDefaults();
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    Files::ForceDirectories(DataFolder + "role");
    LinkSampleFigures(DataFolder);
    // The headquarters' map, the ship tables, the sea's effects and the
    // jumping digits.
    for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "dat/9857.sbk", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg",
                             "Dat/ShipItem.dat", "pic/DorvShip.mrg", "pic/FlashPic02.mrg"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    if (CtrlBoat && MenuHandler) MenuHandler->RemoveForm(CtrlBoat.get());
    CtrlBoat.reset();
    BoatManager.reset();
    AmmuManager.reset();
    WindowLoopback::TearDown();
    GameSet.reset();
    BackBuffer = std::move(FPreviousBackBuffer);
    MainRole.reset();
  }
  // The scene and the windows with the mouse at (X, Y), as the client draws
  // a frame: the map's objects under the mouse are hit-tested.
  void Scene(int32_t X = 0, int32_t Y = 0) {
    MenuHandler->MouseMove(0, X, Y);
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    MenuHandler->Paint();
  }
  void WriteScreen(const std::string& Name) {
    Scene();
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // Pixels of the last frame inside R (screen points) other than the sea
  // colour of an empty frame at the same place.
  int32_t Drawn(const TRect& R, const Surface& Empty) const {
    int32_t n = 0;
    for (int32_t y = std::max(R.Top, 0); y < std::min(R.Bottom, 600); ++y)
      for (int32_t x = std::max(R.Left, 0); x < std::min(R.Right, 800); ++x) n += FFrame.Pixel(x, y) != Empty.Pixel(x, y);
    return n;
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

TEST_F(SeaWarLoopback, FacilitiesAGateOpensAFortIsAskedAndTheHeadquartersFires) {
  GatewayProcess gateway(GatewayScenario("sea_war"));
  ASSERT_TRUE(EnteredWorld(gateway, 9857)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return BoatManager && BoatManager->AtSea && BoatManager->OwnShip && Flushed(); }))
      << gateway.Output();

  // The facilities and the headquarters' mark.
  ASSERT_TRUE(RunUntil([] { return BoatManager->FacilityCount == 2 && BoatManager->ZoneMark; })) << gateway.Output();
  Tpelk_SeaZoneEqu& gate = *BoatManager->FacilityOfNumber(1);
  Tpelk_SeaZoneEqu& fort = *BoatManager->FacilityOfNumber(2);
  EXPECT_EQ(fort.FPicture, 41202);
  ASSERT_TRUE(RunUntil([&gate] { return gate.FValue == 0; })) << gateway.Output();
  EXPECT_EQ(gate.FPicture, 41199);
  ASSERT_TRUE(gate.FJump);
  EXPECT_EQ(gate.FJump->FDigitCount, 1);
  EXPECT_EQ(gate.FJump->FDigits[0].FDigit, 0);
  // The gate's channel is water now.
  EXPECT_FALSE(MirtDraw->IsLandTile(105 * 48, 109 * 48));

  // Both drawn where the view shows them; the 0 jumps over the gate.
  const int32_t left = MapCtrl->FViewLeft, top = MapCtrl->FViewTop;
  SceneCtrl->FSceneMode = TSceneMode::Town;
  Scene();
  const Surface empty = [this] {
    Surface s(800, 600);
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) s.SetPixel(x, y, FFrame.Pixel(x, y));
    return s;
  }();
  SceneCtrl->FSceneMode = TSceneMode::OpenMap;
  WriteScreen("sea_war_facilities.png");
  const int32_t fx = fort.FX - left, fy = fort.FY - top;
  const int32_t gx = gate.FX - left, gy = gate.FY - top;
  EXPECT_GT(Drawn({fx - 100, fy - 150, fx + 100, fy + 50}, empty), 1000);
  EXPECT_GT(Drawn({gx - 100, gy - 250, gx + 100, gy - 120}, empty), 1000);
  // The 0 over the gate, 60 to the right of its point.
  EXPECT_GT(Drawn({gx + 60, gy - 55, gx + 75, gy + 15}, empty), 5);
  EXPECT_EQ(gate.FJump->FFinished, 0);

  // A press on the fort asks to enter it (the gateway checks 9E 43).
  Scene(fx, fy - 60);
  MenuHandler->MouseDown(0, 0, fx, fy - 60);
  MenuHandler->MouseUp(0, 0, fx, fy - 60);
  EXPECT_EQ(BoatManager->OwnShip->FortNumber, 2);

  // The headquarters fires: a shell falls from its point, a burst there.
  ASSERT_TRUE(RunUntil([] { return AmmuManager && AmmuManager->ShotCount == 1; })) << gateway.Output();
  const TDorv_Ammunition& shell = *AmmuManager->Shots[0];
  EXPECT_EQ(shell.StartX, SeaHeadquartersX);
  EXPECT_EQ(shell.StartY, SeaHeadquartersY);
  EXPECT_EQ(shell.Mode, 4);
  EXPECT_EQ(AmmuManager->Bursts[0]->Kind, 1);
  ASSERT_TRUE(RunUntil([] { return Noticed("此次贡献喂养值:120"); })) << gateway.Output();
  EXPECT_EQ(QueuedNotices().back().Colour, 2);
  // Four seconds on, the view over the shell in flight: it adds its
  // pixels to the frame.
  Later(4000);
  ASSERT_EQ(AmmuManager->ShotCount, 1);
  EXPECT_LT(shell.X, SeaHeadquartersX - 500);
  MapCtrl->FViewLeft = shell.X - 400;
  MapCtrl->FViewTop = shell.Y + shell.Height - 300;
  std::unique_ptr<TDorv_AmmuManager> shots = std::move(AmmuManager);
  Scene();
  Surface without(800, 600);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) without.SetPixel(x, y, FFrame.Pixel(x, y));
  AmmuManager = std::move(shots);
  WriteScreen("sea_war_shot.png");
  EXPECT_GT(Drawn({395, 295, 425, 325}, without), 10);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
