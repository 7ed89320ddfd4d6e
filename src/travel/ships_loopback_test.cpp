// Ships at sea end to end: the headless stage on the test clock against the
// local test gateway playing "ships_at_sea". The own man (1000) enters the
// sea map 9804 and boards his ship; a computer ship comes, notices him and
// fires; a click on the sea steers the own ship; a movement message takes
// it out of the computer ship's reach, which lets it go. The gateway checks
// every request byte for byte; frames of the sea are written under the
// build folder.
#include <gtest/gtest.h>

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
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "travel/ships.h"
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
    // The sea of 9804: 12800 x 9600 pixels of water.
    MrgWriter grounds;
    grounds.Add("9804", PackGroundEntry(BuildGroundFile(GroundFileFields(267, 200))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    LinkSampleFigures(DataFolder);
    UseSampleLooks();
    MainRole = std::make_unique<Tmainrole>();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    BoatManager.reset();
    WindowLoopback::TearDown();
    GameSet.reset();
    BackBuffer = std::move(FPreviousBackBuffer);
    MainRole.reset();
  }
  // The sea as the client shows it, names over it; build/<preset>/Name.
  void WriteSea(const std::string& Name) {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) FFrame.SetPixel(x, y, BackBuffer->ScanLine(y)[x]);
    BackSurface = &FFrame;
    SceneCtrl->DrawOverlay(FFrame);
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // The own man boards his own ship where he stands and it is at sea, as
  // the going-aboard message will do it.
  static void BoardOwnShip() {
    if (!BoatManager) BoatManager = std::make_unique<TDorv_BoatManager>();
    BoatManager->OwnShipId = OwnId;
    BoatManager->AddBoat(OwnId, 3, GB("Hero"), 5000, 5000, 0, 0);
    OwnRole->FBoatId = OwnId;
    BoatManager->AtSea = 1;
  }
  static TDorv_NpcBoat* Npc() {
    return BoatManager ? BoatManager->GetNpcBoat(BoatManager->IndexOfNpcBoat(NpcId)) : nullptr;
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

TEST_F(ShipsLoopback, AComputerShipNoticesFiresAndLetsGoOfTheSteeredOwnShip) {
  GatewayProcess gateway(GatewayScenario("ships_at_sea"));
  ASSERT_TRUE(EnteredWorld(gateway, 9804)) << gateway.Output();
  BoardOwnShip();
  ASSERT_TRUE(RunUntil([] { return Npc() && Npc()->Target == OwnId && Flushed(); })) << gateway.Output();
  const TDorv_Boat& own = *BoatManager->OwnShip;
  // It fires at the own ship: the guns in turn, at its position.
  ASSERT_TRUE(RunUntil([] { return Npc()->Volley > 1 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(Npc()->State, 0);
  WriteSea("ships_at_sea.png");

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
