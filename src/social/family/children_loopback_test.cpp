// Children on the map end to end: the headless stage on the test clock
// against the local test gateway playing "children_on_map", the own man on
// map 1000 with players 7 and 8 beside him. Message 191/82 brings their children (7's with him, 8's busy
// in mode 1), 191/101 a walker of location 121 that has walked 3 s; then 7
// walks, 191/83 sends the walker on to 122 and 191/78 takes 8's child away.
// The gateway checks every request in order; the test checks where the
// children stand and go and that the walker's record goes 155 s after its
// last report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "social/family/children.h"
#include "testkit/child_route_writer.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/table_writers.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "world/wb_man.h"

namespace {

// The scenario as the gateway plays it, from its file.
std::string ChildrenScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/children_on_map.json"));
}

class ChildrenLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteFixtureFile(DataFolder + "dat\\ChildLine.dat",
                     ChildLineFileBytes({StraightRouteLine(2, 1000, 642, 200, 300, 120, 20)}));
    WriteFixtureFile(DataFolder + "dat\\CityChild.dat", CityChildFileBytes({}));
    // The sample figures, so the frame shows the children among the men.
    Files::ForceDirectories(DataFolder + "role");
    for (const auto& entry : std::filesystem::directory_iterator(TestSampleData() + "role")) {
      const std::string name = entry.path().filename().string();
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "role/" + name),
                                  DataFolder + "role\\" + name));
    }
    // The whirl of a child's fade.
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/ItemNpc2.mrg"),
                                DataFolder + "pic\\ItemNpc2.mrg"));
    MainRole = std::make_unique<Tmainrole>();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    WindowLoopback::TearDown();
    BackBuffer = std::move(FPreviousBackBuffer);
    MainRole.reset();
  }
  // The map as the frame shows it, written as build/<preset>/Name; answers
  // how many pixels around the map point (X, Y) differ from the empty
  // ground in the frame's corner.
  int32_t WriteScene(const std::string& Name, int32_t X, int32_t Y) {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    SceneCtrl->Draw();
    const TColor565 Ground = BackBuffer->ScanLine(595)[5];
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) FFrame.SetPixel(x, y, BackBuffer->ScanLine(y)[x]);
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
    int32_t drawn = 0;
    const int32_t sx = X - MapCtrl->FViewLeft, sy = Y - MapCtrl->FViewTop;
    for (int32_t y = std::max(sy - 60, 0); y < std::min(sy + 5, 600); ++y)
      for (int32_t x = std::max(sx - 20, 0); x < std::min(sx + 20, 800); ++x)
        drawn += BackBuffer->ScanLine(y)[x] != Ground;
    return drawn;
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
  static TDorv_ChildMan* Child(int32_t Parent) {
    return ChildManager ? ChildManager->GetChild(ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(Parent)))
                        : nullptr;
  }
};

}  // namespace

TEST_F(ChildrenLoopback, ChildrenStandWalkAndLeaveWithTheirParents) {
  GatewayProcess gateway(ChildrenScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return Child(7) && Child(8) && Child(9) && Flushed(); })) << gateway.Output();
  // Beside their parents, 8's busy with its icon.
  for (int32_t parent : {7, 8}) {
    const Twb_Man* man = wb_Mans->FindMan(parent);
    ASSERT_TRUE(man);
    EXPECT_EQ(man->FHasChild, 1);
    EXPECT_LE(std::abs(Child(parent)->X - man->GetX()), 60) << parent;
    EXPECT_LE(std::abs(Child(parent)->Y - man->GetY()), 120) << parent;
  }
  EXPECT_EQ(Child(8)->Mode, 1);
  EXPECT_GT(WriteScene("children_on_map.png", Child(7)->X, Child(7)->Y), 50) << "the child is drawn";
  // The walker on line 2 of map 1000, where 3 s of walking put it.
  uint8_t found = 0, index = 0;
  ChildRoute->RouteProgress(121, 3, found, index);
  ASSERT_EQ(found, 1);
  const TDorv_ChildMan* walker = Child(9);
  EXPECT_EQ(walker->Map, 1000);
  EXPECT_EQ(walker->Route.Line, 2);
  EXPECT_EQ(walker->RoutePos, index);
  EXPECT_EQ(walker->StartX, 200 + 120 * index);
  EXPECT_EQ(walker->Action, TDorv_ChildMan::Walk);

  // The walker fading back in, half way: the whirl's frames show over it.
  const int32_t walkerSlot = ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(9));
  const int32_t before = WriteScene("children_on_map_walker.png", Child(9)->X, Child(9)->Y);
  ChildManager->StartEffect(walkerSlot, 2);
  Child(9)->SetAction(TDorv_ChildMan::Stand, 0, 100, 8);
  Child(9)->EffectStep = 16;
  EXPECT_GT(WriteScene("children_on_map_fade.png", Child(9)->X, Child(9)->Y), before) << "the whirl adds pixels";
  Child(9)->EffectFlags = 0;

  MsgSender->SendAvailability(2);
  ASSERT_TRUE(RunUntil([] { return !Child(8) && Flushed(); })) << gateway.Output();
  // 7 walks to (1200, 600): his child follows to within 60 px of it.
  const TDorv_ChildMan* seven = Child(7);
  ASSERT_TRUE(seven);
  EXPECT_EQ(seven->Action, TDorv_ChildMan::Walk);
  EXPECT_LE(std::abs(seven->DestX - 1200), 60);
  EXPECT_LE(std::abs(seven->DestY - 600), 120);
  EXPECT_EQ(KidManager->Record(KidManager->IndexOfKid(TDorv_ChildMan::ChildIdOf(9))).LocationCode, 122);
  // The walker's record goes 155 s after its last report.
  const uint32_t reported = KidManager->Record(KidManager->IndexOfKid(TDorv_ChildMan::ChildIdOf(9))).Stamp;
  Later(reported + 155000 - TickClock);
  EXPECT_GE(KidManager->IndexOfKid(TDorv_ChildMan::ChildIdOf(9)), 0);
  Later(1);
  EXPECT_EQ(KidManager->IndexOfKid(TDorv_ChildMan::ChildIdOf(9)), -1);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
