// Ships at sea end to end: the headless stage on the test clock against the
// local test gateway playing "ships_at_sea". The own man (1000) enters the
// sea map 9804, goes aboard his ship and sails out on its gun deck; a
// computer ship comes, notices him and fires; he loads, aims and fires
// back and the hit explodes on it; a click on the sea steers the own ship;
// a movement message takes it out of the computer ship's reach, which lets
// it go. The gateway checks
// every request byte for byte; frames of the sea are written under the
// build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"

namespace {

constexpr int32_t OwnId = 1000, NpcId = 100000013;

class ShipsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    LinkSampleFigures(DataFolder);
    // The sample sea of 9804 with its island and its textures, the wakes
    // and the ship effects.
    for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg",
                             "pic/BWFire.mrg", "pic/DorvShip.mrg", "pic/DorvShip01.mrg"}) {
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
    WindowLoopback::TearDown();
    GameSet.reset();
    BackBuffer = std::move(FPreviousBackBuffer);
    MainRole.reset();
  }
  // The sea as the client shows it, names over it; build/<preset>/Name.
  void WriteSea(const std::string& Name) {
    FillRows800(BackBuffer->Bits, FWater, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    FWaterShown = BackBuffer->ScanLine(5)[5];
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    SceneCtrl->DrawOverlay(FFrame);
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // Pixels of the last sea frame not of the water inside R (map points).
  int32_t Drawn(const TRect& R) const {
    int32_t n = 0;
    for (int32_t y = std::max(R.Top - MapCtrl->FViewTop, 0); y < std::min(R.Bottom - MapCtrl->FViewTop, 600); ++y)
      for (int32_t x = std::max(R.Left - MapCtrl->FViewLeft, 0); x < std::min(R.Right - MapCtrl->FViewLeft, 800); ++x)
        n += BackBuffer->ScanLine(y)[x] != FWaterShown;
    return n;
  }
  // Fires of kind K on the map (the gun's flash 1, a hit on a ship 3).
  static int32_t FiresOfKind(uint8_t K) {
    int32_t n = 0;
    for (int32_t i = 0; i < BoatManager->FireHigh; ++i)
      if (const TDorv_AmmuFire* f = BoatManager->Fires[size_t(i)].get()) n += f->Kind == K;
    return n;
  }
  static TDorv_NpcBoat* Npc() {
    return BoatManager ? BoatManager->GetNpcBoat(BoatManager->IndexOfNpcBoat(NpcId)) : nullptr;
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
  static constexpr uint16_t FWater = 0x2945;
  uint16_t FWaterShown = 0;  // the sea's colour in the last frame, at its corner
};

TEST_F(ShipsLoopback, AComputerShipNoticesFiresAndLetsGoOfTheSteeredOwnShip) {
  GatewayProcess gateway(GatewayScenario("ships_at_sea"));
  ASSERT_TRUE(EnteredWorld(gateway, 9804)) << gateway.Output();
  GameSet->FOptions[64] = 1;  // every name shown
  // Aboard where he stands, sailing out; the job list puts the captain on
  // the gun deck.
  ASSERT_TRUE(RunUntil([] { return CtrlBoat && CtrlBoat->FOnGunDeck && Flushed(); })) << gateway.Output();
  ASSERT_TRUE(BoatManager && BoatManager->OwnShip);
  EXPECT_EQ(BoatManager->AtSea, 1);
  EXPECT_TRUE(CtrlBoat->FVisible);
  EXPECT_EQ(CtrlBoat->FShells, 5);
  const TDorv_Boat& own = *BoatManager->OwnShip;
  EXPECT_EQ(own.X, 5000);
  EXPECT_EQ(own.Y, 5000);
  // A computer ship comes; the next detection pass, at most 4 s on, notices
  // the own ship.
  ASSERT_TRUE(RunUntil([] { return Npc() != nullptr; })) << gateway.Output();
  for (int i = 0; i < 50 && Npc()->Target == 0; ++i) Later(100);
  ASSERT_TRUE(RunUntil([] { return Npc()->Target == OwnId && Flushed(); })) << gateway.Output();
  // It fires at the own ship: the guns in turn, at its position.
  ASSERT_TRUE(RunUntil([] { return Npc()->Volley > 1 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(Npc()->State, 0);
  WriteSea("ships_at_sea.png");
  // The wakes behind both ships.
  EXPECT_GT(Drawn({own.X - 110, own.Y - 40, own.X + 110, own.Y + 100}), 500);
  EXPECT_GT(Drawn({Npc()->X - 110, Npc()->Y - 40, Npc()->X + 110, Npc()->Y + 100}), 500);
  // The computer ship's flag above it, over the scene.
  int32_t flag = 0;
  const int32_t fx = Npc()->X - MapCtrl->FViewLeft - 14, fy = Npc()->Y - MapCtrl->FViewTop - 120;
  for (int32_t y = fy; y < fy + 40; ++y)
    for (int32_t x = fx; x < fx + 28; ++x) flag += FFrame.Pixel(x, y) != FWaterShown;
  EXPECT_GT(flag, 100);

  // The captain loads the gun; once the reload bar is full he aims and
  // clicks the computer ship: the server's shot brings the flash and the
  // shell, its landing is reported, and the server's hit explodes on the
  // computer ship.
  PressMiddle(*CtrlBoat->FLoadButton);
  ASSERT_TRUE(RunUntil([] { return CtrlBoat->FReloadBar && Flushed(); })) << gateway.Output();
  // The bar grows as the panel is drawn.
  for (int i = 0; i < 100 && !CtrlBoat->FReloadBar->Full; ++i) {
    Later(100);
    Frame();
  }
  ASSERT_TRUE(CtrlBoat->FReloadBar->Full);
  PressMiddle(*CtrlBoat->FFireButton);
  ASSERT_EQ(MouseCursor->FShape, 46);
  Press(Npc()->X - MapCtrl->FViewLeft, Npc()->Y - MapCtrl->FViewTop);
  ASSERT_TRUE(RunUntil([] { return BoatManager->ProjectileCount == 1 && FiresOfKind(1) > 0; })) << gateway.Output();
  EXPECT_EQ(CtrlBoat->FShells, 4);
  Later(150);
  const TDorv_Ammunition& shell = *BoatManager->Projectiles[0];
  WriteSea("ships_at_sea_shot.png");
  EXPECT_GT(Drawn({shell.X, shell.Y, shell.X + 21, shell.Y + 17}), 10);
  EXPECT_GT(Drawn({own.X - 32, own.Y - 40, own.X + 38, own.Y + 10}), 50);
  for (int i = 0; i < 100 && BoatManager->ProjectileCount > 0; ++i) Later(50);
  ASSERT_TRUE(RunUntil([] { return FiresOfKind(3) > 0; })) << gateway.Output();
  Later(450);
  WriteSea("ships_at_sea_hit.png");
  // The explosion where the shell landed, beside the computer ship's bow.
  EXPECT_GT(Drawn({5418 - 105, 4992 - 185, 5418 + 125, 4992 + 25}), 2000);

  // A click on the sea at (5500, 5500) steers there.
  MapCtrl->FViewLeft = 5100;
  MapCtrl->FViewTop = 5100;
  Press(400, 400);
  EXPECT_EQ(own.Heading, 135);
  EXPECT_EQ(own.State, 1);

  // Out of the computer ship's reach, sailing east; the next detection
  // pass, at most 4 s on, lets it go.
  ASSERT_TRUE(RunUntil([&] { return own.VelocityX == 100; })) << gateway.Output();
  EXPECT_EQ(own.Direction, 6);
  for (int i = 0; i < 50 && Npc()->Target != 0; ++i) Later(100);
  EXPECT_EQ(Npc()->Target, 0);
  EXPECT_GT(own.X, 6200);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  WriteSea("ships_at_sea_sailing.png");
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
