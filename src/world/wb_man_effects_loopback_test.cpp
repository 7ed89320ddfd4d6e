// The travel animation end to end: the headless stage against the local test
// gateway with the sample travel pictures. 185/33 starts the own man's
// animation (b = 1, the large arrival): he rises and the window manager goes
// modal; once the arrival's 16 frames have played, 2000 + 16 x 100 ms after
// the start, the teleport request 99 1E goes out with the remembered place;
// 10 s after the start the animation ends and the modal mode with it.
// Frames of the map are written for a person to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "testkit/gateway_process.h"
#include "testkit/picture_fill.h"
#include "testkit/world_loopback.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "testkit/test_paths.h"

namespace {

// The place remembered for the flight.
constexpr uint8_t Place = 5;

const std::string TravelScenario = WorldEntryOn1201() + R"(
  {"send": [{"code": 185, "fields": [["u8", 33], ["i32", 1001], ["u8", 1]]}]},
  {"expect": {"code": 153, "body": "1e 05 00"}},
  {"expect_close": {}}
]})";

class TravelLoopback : public WorldLoopback {
protected:
  void SetUp() override {
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    WorldLoopback::SetUp();
    for (const char* name : {"pic/KongFu.mrg", "pic/KongFu3.mrg", "pic/KongFu4.mrg"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target))
          << name;
    }
  }
  void TearDown() override {
    WorldLoopback::TearDown();
    // The program's frame picture again: later tests draw into it.
    BackBuffer = std::move(FPreviousBackBuffer);
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
  void WriteFrame(const std::string& Name) {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MapCtrl->Paint();
    Surface out(800, 600);
    CopyPicture(*BackBuffer, out);
    WriteSurfacePng(out, false, TestBuildDir() + Name);
    MapCtrl->ForgetDrawList();
  }
};

TEST_F(TravelLoopback, TheOwnManRisesFliesToTheRememberedPlaceAndLeavesModal) {
  GatewayProcess gateway(TravelScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  OwnRole->FTeleportPlace = Place;
  Twb_Man& own = *wb_Mans->MyRole;
  const int32_t ground = own.GetY();
  ASSERT_TRUE(RunUntil([&own] { return own.FActionState == Twb_Man::TravelFlight; })) << gateway.Output();
  EXPECT_EQ(own.FFightAnimKind, 0);
  EXPECT_TRUE(own.FFightLiftPic && own.FFightArrivalPic);
  EXPECT_EQ(MenuHandler->FModal, 1);
  const uint32_t start = own.FFightStartTime;

  // Half-way up, 1.5 s after the start.
  Later(start + 1500 - TickClock);
  EXPECT_LT(own.FAnchorY, ground - 50);
  WriteFrame("travel_rising.png");

  // The last arrival frame plays until 3600 ms; then the request goes out.
  Later(start + 3599 - TickClock);
  EXPECT_EQ(OwnRole->FTeleportPending, 0);
  EXPECT_TRUE(Flushed());
  WriteFrame("travel_arriving.png");
  Later(1);
  EXPECT_EQ(OwnRole->FTeleportPending, 1);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // Still modal at 9999 ms, free at 10 s, back on the ground.
  Later(start + 9999 - TickClock);
  EXPECT_EQ(MenuHandler->FModal, 1);
  Later(1);
  EXPECT_EQ(MenuHandler->FModal, 0);
  EXPECT_EQ(own.FFightAnim, 0);
  EXPECT_EQ(own.GetY(), ground);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
