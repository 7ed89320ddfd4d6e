// Grab the birds: grabbing, dropping, the waves, the result and its report,
// played on the test clock by a player who acts on the frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "engine/wb_file.h"
#include "games/action/DorvGame.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Mirt_Effect.h"
#include "scene/wb_scene.h"
#include "testkit/bird_player.h"
#include "ui/wb_cursor.h"
#include "testkit/mini_game_harness.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/own_man.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

class GrabTheBirds : public MiniGameHarness {
protected:
  GrabTheBirds() {
    Files::ForceDirectories(DataFolder + "pic");
    WriteMiniGamePictures(DataFolder);
  }
  ~GrabTheBirds() override { ControlForm.reset(); }
  // Past the three seconds of introduction.
  void Play(int32_t Kind) {
    Restart(Kind);
    ASSERT_TRUE(RunUntil([] { return Bird->Counter <= 60; }, 400));
  }
  // Grabs a bird the frame shows and drops it into the basket lit then.
  // Answers whether a bird was grabbed.
  bool CatchOne() {
    int32_t x = 0, y = 0;
    if (!RunUntil([&] { return !Bird || FindBirdOnScreen(*BackBuffer, x, y); }, 100) || !Bird) return false;
    Press(0, x, y);
    Frame();
    if (MouseCursor->Table().Applied() != 18) {
      Release(0, x, y);
      Frame();
      return false;
    }
    int32_t basket = 0;
    if (!RunUntil([&] { return (basket = LitBasketOnScreen(*BackBuffer)) != 0; }, 100)) return false;
    BasketMiddle(basket, x, y);
    MenuHandler->FMouseX = x;
    MenuHandler->FMouseY = y;
    Frame();
    Release(0, x, y);
    Frame();
    return true;
  }
  // A bird of the list standing still at game-area (X, Y).
  static void Park(TBirdEntry& B, int32_t X, int32_t Y) {
    B.X = B.OriginX = B.TargetX = X;
    B.Y = B.OriginY = B.TargetY = Y;
    B.DirX = B.DirY = 0;
  }
};

TEST_F(GrabTheBirds, OnePressGrabsTheFirstBirdUnderIt) {
  Play(25);
  for (TBirdEntry& b : BirdList) Park(b, 300, 200);
  Press(0, 74 + 300 + 29, 4 + 200 + 30);
  Frame();
  ASSERT_EQ(Bird->Active, 5);
  EXPECT_TRUE(BirdList[0].Held);
  for (size_t i = 1; i < BirdList.size(); ++i) EXPECT_FALSE(BirdList[i].Held) << i;
  EXPECT_EQ(MouseCursor->Table().Applied(), 18);
}

// A bird flying out over the left edge: what lies left of the game area is
// cut off and the background's rim covers the area's first 11 columns.
TEST_F(GrabTheBirds, ABirdAtTheEdgePassesUnderTheRim) {
  Play(25);
  for (TBirdEntry& b : BirdList) Park(b, 300, 200);
  // The body spans game-area x -5 to 23: screen x 69 to 97.
  Park(BirdList[0], -20, 100);
  Frame();
  const int32_t bodyY = 4 + 100 + 36;
  const auto isBird = [&](int32_t X) { return BackBuffer->ScanLine(bodyY)[X] == BirdColour; };
  EXPECT_FALSE(isBird(70)) << "outside the game area";
  EXPECT_FALSE(isBird(80)) << "under the rim";
  EXPECT_TRUE(isBird(90));
}

TEST_F(GrabTheBirds, ADropCountsOnlyInsideTheLitBasketsDropBox) {
  struct Case {
    int32_t Basket;
    int32_t X, Y;  // game-area release point
    bool Counts;
  };
  // Baskets 2 and 4 are drawn 10 pixels right of their drop boxes.
  const Case cases[] = {{2, 495, 100, true},  {2, 605, 100, false}, {4, 490, 345, true}, {4, 600, 400, false},
                        {1, 35, 35, true},    {1, 145, 100, false}, {3, 100, 461, false}, {3, 100, 460, true},
                        {2, 100, 100, false}};
  for (const Case& c : cases) {
    Play(25);
    for (TBirdEntry& b : BirdList) Park(b, 300, 200);
    Bird->TargetBasket = uint16_t(c.Basket);
    Press(0, 74 + 300 + 29, 4 + 200 + 30);
    Frame();
    ASSERT_TRUE(BirdList[0].Held);
    Release(0, 74 + c.X, 4 + c.Y);
    Frame();
    EXPECT_EQ(BirdList[0].Caught, c.Counts) << c.Basket << " " << c.X << "," << c.Y;
    EXPECT_FALSE(BirdList[0].Held);
    EXPECT_EQ(Bird->Remaining, c.Counts ? 14 : 15);
    if (c.Counts) {
      EXPECT_NE(Bird->TargetBasket, c.Basket) << "another basket lights";
    }
  }
}

TEST_F(GrabTheBirds, BirdsJoinInWavesAsTheyAreCaught) {
  Play(5);  // 18 birds at level 2: groups of 6
  ASSERT_EQ(BirdList.size(), 18u);
  std::vector<int32_t> active;
  for (int32_t caught = 0; caught < 18; ++caught) {
    active.push_back(Bird->Active);
    // The birds of the list's first active entries, caught in list order.
    for (TBirdEntry& b : BirdList)
      if (!b.Caught) {
        b.Caught = true;
        break;
      }
    --Bird->Remaining;
    Frame();
  }
  // G active; at G - 1 caught 2G; at 2G - 1 caught all.
  EXPECT_EQ(active[0], 6);
  EXPECT_EQ(active[4], 6);
  EXPECT_EQ(active[5], 12);
  EXPECT_EQ(active[10], 12);
  EXPECT_EQ(active[11], 18);
}

TEST_F(GrabTheBirds, ALevelThirtyCatcherFillsTheBasketsAndIsRewarded) {
  // A sect 25 player with art 2503 at level 30 starts the game from a map
  // script's type-18 effect of game number 6.
  PlayerRecord(1001).FSectId = 25;
  OwnRole->FArtCount = 0;
  TWugonSlot& art = OwnRole->FArts[OwnRole->FArtCount++];
  art.Id = 2503;
  art.Level = 30;
  TMirt_Effect row = Row(18);
  row.NumB = 6;
  AddRow(1, row);
  Fire(1);
  Tick();
  ASSERT_TRUE(Running());
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 5u);
  ASSERT_TRUE(RunUntil([] { return Bird->Counter <= 60; }, 400));
  ASSERT_EQ(BirdList.size(), 18u);
  TakeRequests();
  bool shown = false;
  for (int32_t tries = 0; tries < 400 && Bird && Bird->Remaining > 0; ++tries) {
    CatchOne();
    if (!shown && Bird && Bird->Remaining < 15) {
      WriteFrame("birds_lit_basket.png");
      shown = true;
    }
  }
  ASSERT_TRUE(Bird);
  EXPECT_EQ(Bird->Remaining, 0);
  EXPECT_GT(Bird->Counter, 0);
  ASSERT_TRUE(RunUntil([this] { return !Running(); }, 400));
  const std::vector<std::string> requests = TakeRequests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), std::string("n\x06\x14", 3)), requests.end())
      << ::testing::PrintToString(requests);
}

TEST_F(GrabTheBirds, TheChallengeReportsItselfInEventKindThree) {
  struct Case {
    uint8_t EventKind;
    bool Catch;
    std::string Report;  // empty: none
  };
  const Case cases[] = {{3, true, std::string("1|\x07\x00\x05\x00\x06\x00\x00", 9)},
                        {3, false, std::string("1|\x07\x00\x05\x00\x06\x00\x01", 9)},
                        {2, true, ""}};
  ControlForm = std::make_unique<Twb_ControlForm>();
  for (const Case& c : cases) {
    ControlForm->FEventKind = c.EventKind;
    ControlForm->FEventValues[0] = 7;
    ControlForm->FEventValues[1] = 5;
    ControlForm->FEventValues[2] = 6;
    TickClock += 20000;
    Play(64);
    TakeRequests();
    if (c.Catch)
      for (int32_t tries = 0; tries < 300 && Bird && Bird->Remaining > 0; ++tries) CatchOne();
    ASSERT_TRUE(RunUntil([this] { return !Running(); }, 4000));
    const std::vector<std::string> requests = TakeRequests();
    const auto report = std::find_if(requests.begin(), requests.end(), [](const std::string& R) {
      return R.compare(0, 2, "1|") == 0;
    });
    if (c.Report.empty()) {
      EXPECT_EQ(report, requests.end());
      continue;
    }
    ASSERT_NE(report, requests.end());
    EXPECT_EQ(*report, c.Report);
  }
}

}  // namespace
