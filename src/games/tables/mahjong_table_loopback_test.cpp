// The mahjong table end to end: the headless stage on the test clock against
// the local test gateway playing "mahjong", the own man (id 1001) on map
// 1000. The test starts table 7 as the hall will; the hand goes through the
// server's messages and the player's clicks, and the gateway checks every
// request's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/battle_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mahjong_pictures.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/wb_menu_type.h"

namespace {

std::string MahjongScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/mahjong.json"));
}

class MahjongLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteMahjongPictures();
    UseSampleItems();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    ZovMj.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
  }
  // The scene's frame with the table drawn into the back buffer.
  void GameFrame() {
    FillPicture(*BackBuffer, 0);
    if (ZovMj) ZovMj->Paint();
  }
  void WriteGameFrame(const std::string& Name) {
    GameFrame();
    WriteFrameBufferPng(*BackBuffer, FramePath(Name));
  }
  void Click(int32_t X, int32_t Y) {
    SceneCtrl->MiniGameMouseMove(0, X, Y);
    GameFrame();
    SceneCtrl->MiniGameMouseDown(0, 0, X, Y);
  }
  // The table's stopwatches run on the platform clock: a test clock here,
  // moved with the tick clock.
  void AfterMs(uint32_t Ms) {
    FClock->Advance(Ms);
    Later(Ms);
  }

  ScopedTestClock FClock;
  void Play();
};

class MahjongLoopbackOnSampleData : public MahjongLoopback {
protected:
  void SetUp() override {
    MahjongLoopback::SetUp();
    UseSamplePictures("mahjong", SampleTablePictures());
  }
};

}  // namespace

void MahjongLoopback::Play() {
  GatewayProcess gateway(MahjongScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  SceneCtrl->FGameTable.FTablePlayerIds = {2001, 1001, 3001, 4001};
  SceneCtrl->FGameTable.FTableNo = 7;
  SceneCtrl->FGameTable.FTableMoveTime = 15;
  SceneCtrl->StartMiniGame(38);
  ASSERT_TRUE(ZovMj);
  TZOV_Mj& mj = *ZovMj;
  EXPECT_EQ(mj.FOwnSeat, 2);
  MsgSender->SendActivityCommand(0x16, std::string("\x05\x00", 2));
  ASSERT_TRUE(RunUntil([&] { return mj.FDrawnTile == 15 && Noticed("已摸牌"); })) << gateway.Output();
  EXPECT_EQ(mj.FHands[1].size(), 13u);
  EXPECT_EQ(mj.FTurnSeat, 2);
  EXPECT_EQ(mj.FWallLeft, 60);
  WriteGameFrame("mahjong_start.png");
  // The dice show for 600 ms, then the hand is played.
  AfterMs(601);
  GameFrame();
  ASSERT_EQ(mj.FState, 0);
  WriteGameFrame("mahjong_play.png");
  Click(384 + 21 * 13 + 5, 410);
  ASSERT_TRUE(RunUntil([&] { return mj.FState == 2 && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(Noticed("流  局"));
  EXPECT_EQ(mj.LatestDiscard(), 37);
  WriteGameFrame("mahjong_result.png");
  Click(650, 340);
  ASSERT_TRUE(RunUntil([] { return !ZovMj && Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

TEST_F(MahjongLoopback, AHandFromTheDiceToTheDrawnHandAndTheEnd) { Play(); }

// The same hand drawn from the sample data's own pictures.
TEST_F(MahjongLoopbackOnSampleData, AHandFromTheDiceToTheDrawnHandAndTheEnd) { Play(); }
