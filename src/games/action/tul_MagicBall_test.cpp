// The magic-ball duel: groups, their scores and stones, the compaction, the
// speed and the rising rows, the end and its result, the keys and the
// opponent.
#include "games/action/tul_MagicBall.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/SarnSound.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "scene/Mirt_EventClass.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/picture_fill.h"
#include "testkit/wire_frames.h"

namespace {

struct TCell {
  int32_t Row, Column;
};

class MagicBallDuel : public MiniGameHarness {
protected:
  MagicBallDuel() { Duel = std::make_unique<Ttul_MagicBall>(0); }
  ~MagicBallDuel() override { Duel.reset(); }
  void Put(int32_t Side, int32_t Row, int32_t Column, uint8_t Colour) {
    Ttul_Ball& cell = Duel->Cell(Side, Row, Column);
    cell.SetColour(Colour);
    cell.Filled = cell.Shown = 1;
    cell.State = 1;
  }
  void Empty() {
    for (int32_t side = 0; side < 2; ++side)
      for (int32_t r = 0; r < Ttul_MagicBall::Rows; ++r)
        for (int32_t c = 0; c < Ttul_MagicBall::Columns; ++c) {
          Ttul_Ball& cell = Duel->Cell(side, r, c);
          cell.Filled = cell.Shown = 0;
          cell.State = 2;
        }
  }
  std::unique_ptr<Ttul_MagicBall> Duel;
};

// An explosion plays its six pictures and, as it goes out, its first picture
// once more: the ring of the first picture lights twice.
TEST_F(MagicBallDuel, AnExplosionEndsOnItsFirstPicture) {
  Files::ForceDirectories(DataFolder + "pic");
  WriteMiniGamePictures(DataFolder);
  const TMagicBallPictures pictures;
  ASSERT_TRUE(pictures.Boom(1));
  Ttul_BallBoom boom(1);
  boom.Reset(TickClock);
  boom.SetPosition(100, 100);
  std::vector<int32_t> litFrames;
  for (int32_t frame = 0; frame < 60 && boom.Shown; ++frame) {
    TickClock += 20;
    FillPicture(*BackBuffer, 0);
    boom.Paint(pictures, TickClock);
    if (Pixel(100 + 78, 100 + 88) != 0) litFrames.push_back(frame);
  }
  ASSERT_FALSE(boom.Shown);
  ASSERT_GE(litFrames.size(), 2u);
  EXPECT_EQ(litFrames.front(), 0);
  EXPECT_GT(litFrames.back() - litFrames.front(), 6 * 7) << "lit again after the sixth picture";
  FillPicture(*BackBuffer, 0);
  boom.Paint(pictures, TickClock + 200);
  EXPECT_EQ(Pixel(100 + 78, 100 + 88), 0) << "then gone";
}

TEST_F(MagicBallDuel, GroupsCountTheirJoinsFromEveryStartAndScore) {
  struct Shape {
    const char* Name;
    std::vector<TCell> Cells;
    int32_t Score;  // of the count every start gives
  };
  const Shape shapes[] = {
      {"a line of four", {{14, 0}, {14, 1}, {14, 2}, {14, 3}}, 300},
      {"a bent line of four", {{14, 0}, {13, 0}, {13, 1}, {12, 1}}, 300},
      {"a 2 x 2 square (5)", {{13, 3}, {13, 4}, {14, 3}, {14, 4}}, 500},
      {"a 2 x 3 block (8)", {{13, 0}, {13, 1}, {13, 2}, {14, 0}, {14, 1}, {14, 2}}, 12},
      {"a 5 x 5 square, lifted by pushed stones", {}, -1},
  };
  for (const Shape& shape : shapes) {
    std::vector<TCell> cells = shape.Cells;
    if (cells.empty())
      for (int32_t r = 8; r < 13; ++r)
        for (int32_t c = 0; c < 5; ++c) cells.push_back({r, c});
    for (const TCell start : cells) {
      Empty();
      Duel->Score = {0, 0};
      for (const TCell cell : cells) Put(0, cell.Row, cell.Column, 3);
      ASSERT_TRUE(Duel->ClearGroup(start.Row, start.Column, 0)) << shape.Name;
      if (shape.Score >= 0) { EXPECT_EQ(Duel->Score[0], shape.Score) << shape.Name; }
      // Nothing of the group is left; the column's top is empty again.
      for (const TCell cell : cells) EXPECT_FALSE(Duel->Cell(0, cell.Row, cell.Column).Holds()) << shape.Name;
      EXPECT_LE(Duel->QueueTail[0], Ttul_MagicBall::QueueSize - 1);
    }
  }
  // Three of a colour stay, joined, and score nothing.
  Empty();
  Duel->Score = {0, 0};
  for (int32_t c = 0; c < 3; ++c) Put(0, 14, c, 2);
  EXPECT_FALSE(Duel->ClearGroup(14, 0, 0));
  EXPECT_EQ(Duel->Score[0], 0);
  EXPECT_EQ(Duel->Cell(0, 14, 2).State, 3);
  EXPECT_TRUE(Duel->Cell(0, 14, 2).Holds());
}

TEST_F(MagicBallDuel, SixJoinedPushStonesAndStonesNeverJoin) {
  Empty();
  for (int32_t c = 0; c < 6; ++c) Put(0, 14, c, 5);
  Put(1, 14, 0, 4);
  Put(1, 14, 7, 4);
  ASSERT_TRUE(Duel->ClearGroup(14, 0, 0));
  EXPECT_EQ(Duel->Score[0], 9);
  EXPECT_EQ(Duel->PendingSound, "390903b");
  for (int32_t c = 0; c < 8; ++c) {
    const Ttul_Ball& bottom = Duel->Cell(1, 14, c);
    EXPECT_EQ(bottom.Holds() && bottom.Colour == 10, c < 6) << c;
  }
  EXPECT_EQ(Duel->Cell(1, 13, 0).Colour, 4) << "the ball above the pushed stone";
  EXPECT_TRUE(Duel->Cell(1, 13, 0).Holds());
  // Stones of one row never form a group, and a ball beside them stays.
  Put(1, 14, 7, 4);
  Duel->RescanBoard(1);
  EXPECT_EQ(Duel->SideState[1], 3);
  for (int32_t c = 0; c < 6; ++c) EXPECT_TRUE(Duel->Cell(1, 14, c).Holds());
}

TEST_F(MagicBallDuel, ACompactedColumnLeavesRowZeroEmpty) {
  Empty();
  // A column filled to the top: its lowest four clear.
  for (int32_t r = 0; r < 15; ++r) Put(0, r, 0, r >= 11 ? 6 : uint8_t(1 + r % 2));
  ASSERT_TRUE(Duel->ClearGroup(14, 0, 0));
  EXPECT_FALSE(Duel->Cell(0, 0, 0).Holds());
  EXPECT_EQ(Duel->Cell(0, 0, 0).State, 2);
  for (int32_t r = 0; r < 4; ++r) EXPECT_FALSE(Duel->Cell(0, r, 0).Holds()) << r;
  for (int32_t r = 4; r < 15; ++r) EXPECT_EQ(Duel->Cell(0, r, 0).Colour, 1 + (r - 4) % 2) << r;
}

TEST_F(MagicBallDuel, TheBallsFallFasterAndRowsRiseAfterTwoMinutes) {
  struct Speed {
    uint32_t Played;
    uint8_t Step;
    uint16_t Interval, Think;
  };
  const uint32_t start = Duel->StartTime;
  for (const Speed s : {Speed{60000, 1, 150, 500}, Speed{60001, 5, 100, 300}, Speed{120001, 10, 70, 200},
                        Speed{180001, 12, 50, 190}}) {
    TickClock = start + s.Played;
    Duel->Step();
    EXPECT_EQ(Duel->FallStep[0], s.Step) << s.Played;
    EXPECT_EQ(Duel->FallInterval[1], s.Interval) << s.Played;
    EXPECT_EQ(Duel->AiThinkInterval, s.Think) << s.Played;
  }
  // Rows rise once the drawn seconds pass 120 and a minute has gone by.
  Empty();
  Put(0, 14, 2, 7);
  Duel->SideState = {3, 3};
  TickClock = start + 120000;
  Duel->RiseTime = start;
  Duel->Paint();
  Duel->Step();
  EXPECT_FALSE(Duel->Cell(0, 14, 0).Holds()) << "120 s are not more than 120";
  TickClock = start + 121000;
  Duel->Paint();
  Duel->Step();
  EXPECT_EQ(Duel->Cell(0, 14, 0).Colour, 10);
  EXPECT_EQ(Duel->Cell(0, 13, 2).Colour, 7);
  EXPECT_EQ(Duel->Cell(1, 14, 7).Colour, 10);
}

TEST_F(MagicBallDuel, BothTopsFullWithEqualScoresIsADrawThatCountsAsAWin) {
  Start(20);
  ASSERT_TRUE(MagicBall);
  Ttul_MagicBall& duel = *MagicBall;
  duel.Cell(0, 0, 4).Filled = duel.Cell(0, 0, 4).Shown = 1;
  duel.Cell(1, 0, 4).Filled = duel.Cell(1, 0, 4).Shown = 1;
  duel.Score = {40, 40};
  Frame();
  ASSERT_EQ(duel.GameState, 5);
  EXPECT_EQ(duel.Outcome, 2);
  EXPECT_EQ(duel.GetResult(), 0);
  // Keys still act: Down scores while the hidden ball is above the bottom.
  duel.FallOffset[0] = 340;
  Key(40);
  EXPECT_EQ(duel.Score[0], 41);
  Key(40);
  EXPECT_EQ(duel.Score[0], 41) << "at the bottom";
  duel.Score[0] = 40;
  EXPECT_EQ(duel.GetResult(), 0);
  duel.Score[0] = 39;
  EXPECT_EQ(duel.GetResult(), 1);
  duel.Score[0] = 40;
  // The duel ends itself 31 steps after the decision.
  for (int32_t i = 0; i < 30; ++i) Frame();
  EXPECT_TRUE(Running());
  Frame();
  Frame();
  EXPECT_FALSE(Running());
  EXPECT_FALSE(MagicBall);
}

TEST_F(MagicBallDuel, TheOpponentWaitsForTheStartAndTheKeysMoveTheBall) {
  Empty();
  Duel->SideState = {1, 1};
  TickClock += 5000;
  Duel->Step();
  EXPECT_EQ(Duel->Column[1], 3);
  EXPECT_EQ(Duel->Score[1], 0);
  Duel->Started = 1;
  Put(1, 14, 0, Duel->Falling[1].Colour);
  TickClock += 501;
  Duel->Step();
  EXPECT_EQ(Duel->Column[1], 2) << "one column toward the ball of its colour";
  // The player's keys: a column whose stack the ball has sunk below blocks.
  Put(0, 5, 2, 1);
  Duel->FallOffset[0] = 101;
  Duel->KeyDown(37);
  EXPECT_EQ(Duel->Column[0], 3);
  Duel->FallOffset[0] = 100;
  Duel->KeyDown(37);
  EXPECT_EQ(Duel->Column[0], 2);
  for (int i = 0; i < 9; ++i) Duel->KeyDown(39);
  EXPECT_EQ(Duel->Column[0], 7);
}

TEST_F(MagicBallDuel, ABallOverAFullColumnLandsInRowZeroAndEndsTheDuel) {
  Empty();
  Put(0, 1, 3, 1);
  Duel->Column[0] = 3;
  Duel->Falling[0].SetColour(2);
  Duel->CheckLanding(0);
  EXPECT_TRUE(Duel->Cell(0, 0, 3).Holds());
  EXPECT_EQ(Duel->GameState, 4);
  Duel->CheckLanding(1);
  EXPECT_EQ(Duel->GameState, 5);
  EXPECT_EQ(Duel->Outcome, 0);
  EXPECT_EQ(Duel->GetResult(), 1);
  // Both falling balls are hidden once it is over.
  Duel->CheckLanding(0);
  EXPECT_FALSE(Duel->Falling[0].Filled);
  EXPECT_EQ(Duel->PendingSound, "800901");
}

}  // namespace

namespace {

// The duel started by a map-script effect: a type 18 effect leaves the
// scoring to the server, a type 26 effect runs the script's won event.
class MagicBallFromAnEffect : public MiniGameHarness {
protected:
  void FireDuel(uint8_t Type) {
    TMirt_Effect row = Row(Type);
    row.NumB = 20;
    const int32_t n = AddRow(++FEvent, row);
    TMirt_Effect notice = Row(14);
    notice.NumB = 40;
    AddRow(FEvent + 100, notice);
    EventPack->Effects.At(n)->FBattle.WinEvent = FEvent + 100;
    Fire(FEvent);
    Frame();
  }
  // The opponent's board reaches its top: the player wins.
  void Decide() {
    ASSERT_TRUE(MagicBall);
    MagicBall->Cell(1, 0, 0).Filled = MagicBall->Cell(1, 0, 0).Shown = 1;
    Frame();
    ASSERT_EQ(MagicBall->GameState, 5);
    for (int32_t i = 0; i < 31; ++i) Frame();
    ASSERT_TRUE(MagicBall) << "31 steps after the decision";
    Frame();
  }
  int32_t FEvent = 0;
};

TEST_F(MagicBallFromAnEffect, KeysPlayItAndItsEndBringsTheSceneMusicBack) {
  SetText(40, "won");
  FireDuel(18);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("24 05 02"), Hex("8A 0F")}));
  ASSERT_TRUE(MagicBall);
  EXPECT_EQ(MagicBall->Started, 1);
  EXPECT_EQ(CurrentMusicName, "Fight");
  Key(37);
  Key(37);
  EXPECT_EQ(MagicBall->Column[0], 1);
  Key(39);
  EXPECT_EQ(MagicBall->Column[0], 2);
  Key(40);
  EXPECT_EQ(MagicBall->Score[0], 1);
  WriteFrame("magic_ball_duel.png");
  Decide();
  EXPECT_FALSE(MagicBall);
  EXPECT_FALSE(Running());
  EXPECT_EQ(CurrentMusicName, SceneCtrl->FMusicKind == 2 ? "SCENE1" : "BAK001");
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("24 05 01")}) << "no end notice for a type 18 effect";

  TickClock += 10000;
  FireDuel(26);
  TakeRequests();
  Decide();
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("8A 13"), Hex("24 05 01")}));
  EXPECT_EQ(MiniGameWon, 1);
  ASSERT_FALSE(SceneCtrl->FEffects.empty());
  EXPECT_EQ(SceneCtrl->FEffects.back()->FType, 14) << "the won event follows";
}

}  // namespace
