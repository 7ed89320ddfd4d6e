// The headless stage against the local test gateway playing "own_walk" on
// the sample ground map 1000: a click in plain line, a click behind the rock
// wall walked leg by leg through its gap, then ABC joins the own team and the
// next click moves the team. The gateway checks every walk request and the
// team's move; this test checks the own man, the notice, the own team and
// that no two walk requests leave within 600 ms, and leaves a frame of the
// cells a lightness jump of range 4 reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include "engine/wb_graph.h"
#include "platform/client_socket.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/window_loopback.h"
#include "world/wb_man.h"
#include "world/wb_party.h"
#include "testkit/test_paths.h"
#include "engine/groleuse.h"

namespace {

class OwnWalkLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    // The sample ground map 1000 and the martial-art tables.
    for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg",
                             "pic/Mirt_Com.mrg", "pic/Mirt_Com5.mrg", "pic/Mirt_Com3.mrg", "pic/Comt2.Pos",
                             "pic/S02.pak", "dat/KFAtr.dat", "dat/KFName.dat", "dat/KFLearn.dat"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target))
          << name;
    }
    LinkSampleFigures(DataFolder);  // the men drawn as their figures
    MakeMainRole();
  }
  void TearDown() override {
    MainRole.reset();
    KFManager.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
  }
  // A left press on the map point (X, Y) where the view shows it.
  void Click(int32_t X, int32_t Y) { Press(X - MapCtrl->FViewLeft, Y - MapCtrl->FViewTop); }
  // Ticks of 20 ms until the own man stands with no route left and every
  // request is out, noting when each walk request leaves.
  bool WalkEnds() {
    for (int i = 0; i < 3000; ++i) {
      PollClientSockets();
      Later(20);
      if (StageCtrl->FLastMoveSent != FLastSent) {
        FLastSent = StageCtrl->FLastMoveSent;
        FSentAt.push_back(FLastSent);
      }
      const Twb_Man* own = wb_Mans->MyRole;
      if (own && own->FActionState == Twb_Man::Idle && wb_Mans->PathState < 1 && !StageCtrl->FMovePending &&
          Flushed())
        return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  bool At(int32_t X, int32_t Y) const { return wb_Mans->MyRole->GetX() == X && wb_Mans->MyRole->GetY() == Y; }

  std::vector<uint32_t> FSentAt;
  uint32_t FLastSent = 0;
};

TEST_F(OwnWalkLoopback, StraightAroundTheWallAndWithTheTeam) {
  GatewayProcess gateway(GatewayScenario("own_walk"));
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  Login(gateway);
  ASSERT_TRUE(RunUntil([] { return Arrived(1000) && wb_Mans && wb_Mans->MyRole; })) << gateway.Output();
  FLastSent = StageCtrl->FLastMoveSent;

  // In plain line: one walk to the clicked pixel.
  Click(1864, 968);
  ASSERT_TRUE(WalkEnds()) << gateway.Output();
  EXPECT_TRUE(At(1864, 968));
  // Behind the wall: through the gap's cell to the clicked pixel.
  Click(2027, 973);
  EXPECT_EQ(wb_Mans->PathState, 1);
  ASSERT_TRUE(WalkEnds()) << gateway.Output();
  EXPECT_TRUE(At(2027, 973));

  // ABC joins the team the own character founded.
  ASSERT_TRUE(RunUntil([] {
    return Noticed("ABC 加入你方队伍") && GroupManager && GroupManager->FOwnGroup &&
           GroupManager->FOwnGroup->FCount == 1;
  })) << gateway.Output();
  EXPECT_EQ(GroupManager->FOwnGroup->FMembers[0], 7001);
  EXPECT_EQ(GroupManager->FOwnGroup->FLeaderId, 1001);
  // The team walks: its move, then the own walk.
  Click(2027, 1053);
  ASSERT_TRUE(WalkEnds()) << gateway.Output();
  EXPECT_TRUE(At(2027, 1053));
  ASSERT_EQ(FSentAt.size(), 4u);
  for (size_t i = 1; i < FSentAt.size(); ++i) EXPECT_GT(FSentAt[i] - FSentAt[i - 1], 600u) << i;

  // The lightness jump: the readied 飞燕步 (class 1) at level 30 reaches 2,
  // a range of 4 cells around the own man.
  KFManager = std::make_unique<TVW_KFManager>();
  OwnRole->FReadiedArts[7] = 2401;
  OwnRole->SetArt(2401, 30, 1);
  wb_Mans->JumpMode = 1;
  wb_Mans->JumpRange = 0;
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  MenuHandler->BeginFrame();
  SceneCtrl->Draw();
  EXPECT_EQ(wb_Mans->JumpRange, 4);
  EXPECT_EQ(wb_Mans->JumpMode, 1);
  Surface out(800, 600);
  CopyPicture(*BackBuffer, out);
  WriteSurfacePng(out, false, TestBuildDir() + "own_walk_jump_range.png");
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
