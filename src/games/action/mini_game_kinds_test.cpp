#include "games/action/VW_CatchFish.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A game object is ticked and drawn every frame for as long as its game
// runs: its note keeps the newest calls, the last press after them.
TEST(GameCallNotes, AGameRunningForLongKeepsTheNewestCalls) {
  TVW_CatchFishHandle game;
  for (int frame = 0; frame < 2000; ++frame) {
    game.Step();
    game.Paint();
  }
  game.MouseDown(1, 0, 200, 300);
  ASSERT_EQ(game.FCalls.size(), TGameCalls::MostCalls);
  EXPECT_EQ(game.FCalls.back(), "MouseDown 1 0 200 300");
  EXPECT_EQ(game.FCalls[game.FCalls.size() - 2], "Paint");
  EXPECT_EQ(game.FCalls.front(), "Paint");
}

}  // namespace
