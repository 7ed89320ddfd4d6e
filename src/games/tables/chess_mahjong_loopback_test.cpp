// The chess-mahjong table end to end: the headless stage on the test clock
// against the local test gateway playing "chess_mahjong", the own man (id
// 1001) on map 1000. The player opens table 9 in the chess-mahjong hall and
// starts it when it is full; the deal goes through the wash, the dealing, the player's Get, the claim from
// the wall, the reveal and the result, whose countdown leaves the table. The
// gateway checks every request's bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/wb_graph.h"
#include "games/tables/Dorv_Casino.h"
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
#include "testkit/picture_fill.h"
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
    Dorv_CasinoMenu.reset();
    Dorv_Casino.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
  }
  // The scene's drawing pass of the game into the back buffer.
  void GameFrame() {
    FillPicture(*BackBuffer, 0);
    if (ChessMJ) ChessMJ->Paint(*MenuHandler);
  }
  void WriteGameFrame(const std::string& Name) {
    GameFrame();
    WriteFrameBufferPng(*BackBuffer, FramePath(Name));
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
  void Play();
};

class ChessMahjongLoopbackOnSampleData : public ChessMahjongLoopback {
protected:
  void SetUp() override {
    ChessMahjongLoopback::SetUp();
    UseSamplePictures("chess_mahjong", SampleTablePictures());
  }
};

}  // namespace

void ChessMahjongLoopback::Play() {
  GatewayProcess gateway(ChessMahjongScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  // The game-hall command's row "象棋麻将"; on the hall's second page the
  // own man opens table 9 (public, no message, the first currency, the
  // second stake, 8 seconds), three players sit down, and the host's Start
  // begins the game. The presses are half a second apart: none is a double
  // press.
  RunMenuCell(2, 21);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 1);
  Later(500);
  Press(Dorv_CasinoMenu->FLeft + 150, Dorv_CasinoMenu->FTop + 90 + 25 * 3 + 4);
  ASSERT_TRUE(RunUntil([] { return Dorv_Casino && Flushed(); })) << gateway.Output();
  TDorv_Casino& hall = *Dorv_Casino;
  Later(500);
  PressMiddle(*hall.FNextButton);
  ASSERT_TRUE(RunUntil([&] { return hall.FPage == 2 && Flushed(); })) << gateway.Output();
  Later(500);
  Press(hall.FLeft + 44 + 50, hall.FTop + 53 + 50);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 2);
  Later(500);
  Press(Dorv_CasinoMenu->FLeft + 100, Dorv_CasinoMenu->FTop + 65 + 4);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 4);
  Later(500);
  PressMiddle(*Dorv_CasinoMenu->FOkButton);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 9);
  Later(500);
  Press(Dorv_CasinoMenu->FLeft + 150, Dorv_CasinoMenu->FTop + 90 + 4);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 11);
  Later(500);
  Press(Dorv_CasinoMenu->FLeft + 150, Dorv_CasinoMenu->FTop + 90 + 25 + 4);
  ASSERT_TRUE(Dorv_CasinoMenu && Dorv_CasinoMenu->FKind == 10);
  MenuHandler->CharInput(uint8_t('8'));
  Later(500);
  PressMiddle(*Dorv_CasinoMenu->FOkButton);
  EXPECT_FALSE(Dorv_CasinoMenu);
  ASSERT_TRUE(RunUntil([&] { return hall.FStartBlink == 1 && Flushed(); })) << gateway.Output();
  Later(500);
  PressMiddle(*hall.FStartButton);
  ASSERT_TRUE(RunUntil([] { return ChessMJ != nullptr; })) << gateway.Output();
  EXPECT_FALSE(Dorv_Casino);
  EXPECT_EQ(SceneCtrl->FGameTable.FTableNo, 9);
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

TEST_F(ChessMahjongLoopback, ADealWonFromTheWallAndTheResultLeavingTheTable) { Play(); }

// The same deal drawn from the sample data's own pictures.
TEST_F(ChessMahjongLoopbackOnSampleData, ADealWonFromTheWallAndTheResultLeavingTheTable) { Play(); }
