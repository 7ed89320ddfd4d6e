// The chess-mahjong table end to end: the headless stage on the test clock
// against the local test gateway playing "chess_mahjong", the own man (id
// 1001) on map 1000. The test starts table kind 55 as the hall will; the
// deal goes through the wash, the dealing, the player's Get, the claim from
// the wall, the reveal and the result, whose countdown leaves the table. The
// gateway checks every request's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "net/wb_msgsender.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/battle_pictures.h"
#include "testkit/four_seat_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

std::string ChessMahjongScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/chess_mahjong.json"));
}

class ChessMahjongLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteFourSeatPictures();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    ChessMJ.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
  }
  // The scene's drawing pass of the game into the back buffer.
  void GameFrame() {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565{0});
    if (ChessMJ) ChessMJ->Paint(*MenuHandler);
  }
  void WriteGameFrame(const std::string& Name) {
    GameFrame();
    WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Name);
  }
  // Runs the stage, drawing the game every tick, until Done.
  bool PlayUntil(const std::function<bool()>& Done) {
    return RunUntil([&] {
      GameFrame();
      return Done();
    });
  }
  void PressButton(const TB_SGameBtn& Button) {
    MenuHandler->FMouseX = Button.FX + 4;
    MenuHandler->FMouseY = Button.FY + 4;
    GameFrame();
    SceneCtrl->MiniGameMouseDown(0, 0, Button.FX + 4, Button.FY + 4);
    Later(TB_SGameBtn::PressedMs + 1);
    GameFrame();
  }
};

}  // namespace

TEST_F(ChessMahjongLoopback, ADealWonFromTheWallAndTheResultLeavingTheTable) {
  GatewayProcess gateway(ChessMahjongScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  SceneCtrl->StartMiniGame(55);
  ASSERT_TRUE(ChessMJ);
  MsgSender->SendActivityCommand(0x16, std::string("\x05\x00", 2));
  TGorp_ChessMJ& table = *ChessMJ;
  ASSERT_TRUE(PlayUntil([&] { return table.FState == 1; })) << gateway.Output();
  EXPECT_EQ(table.FSeats[2].Id, 3001);
  EXPECT_EQ(table.FBaseStake, 1000);
  // The wash animation's frames, then the dealing's steps.
  for (int32_t frame = 0; frame < 8 && table.FState == 1; ++frame) {
    Later(151);
    GameFrame();
  }
  ASSERT_EQ(table.FState, 2);
  for (int32_t step = 0; step < 6; ++step) Later(151);
  EXPECT_EQ(table.FWallCount, 26);
  WriteGameFrame("chess_mahjong_dealing.png");
  for (int32_t step = 0; step < 11; ++step) Later(151);
  ASSERT_TRUE(PlayUntil([&] { return table.FMyTurn == 1 && table.FState == 3 && Flushed(); })) << gateway.Output();
  std::array<uint8_t, 4> hand{};
  for (size_t j = 0; j < 4; ++j) hand[j] = table.FSeats[1].Slots[j + 1].Piece;
  EXPECT_EQ(hand, (std::array<uint8_t, 4>{1, 2, 4, 4}));
  EXPECT_TRUE(table.FCountdown->FRunning);
  PressButton(*table.FGetBtn);
  ASSERT_TRUE(PlayUntil([&] { return table.FClaimSent == 1 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(table.FSeats[1].Drawn, 3);
  WriteGameFrame("chess_mahjong_hand.png");
  ASSERT_TRUE(PlayUntil([] { return GorpScoreForm && GorpScoreForm->FVisible; })) << gateway.Output();
  EXPECT_EQ(table.FState, 4);
  const TGorp_ScoreForm& panel = *GorpScoreForm;
  EXPECT_EQ(panel.FPatterns[0].Text, GB("将帅同国 2台"));
  EXPECT_EQ(panel.FPatterns[1].Text, GB("自    摸 1台"));
  EXPECT_EQ(panel.FTotal, GB("总计:3台 1600两"));
  WriteGameFrame("chess_mahjong_result.png");
  Later(15001);
  GameFrame();
  EXPECT_FALSE(ChessMJ);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
