/*
 * Runs the own character's sort, counts and prompt answers on a fixture role. Each test fills
 * slots or fields directly, calls the method and compares the result, the sent frames or the last
 * notice.
 */
#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"

namespace {

using Utility = OwnRoleFixture;

TEST_F(Utility, SortBagsPutsEmptyAndBusySlotsLast) {
  Item(500, 1);
  Item(300, 1);
  Put(1, 1, 500);
  Put(1, 2, 300);
  R().SortBags();
  EXPECT_EQ(R().FBag1[0].ItemId, 300);
  EXPECT_EQ(R().FBag1[1].ItemId, 500);
  EXPECT_EQ(R().FBag1[2].ItemId, 0);
  // A busy piece at the front changes places whatever the second holds.
  Put(2, 0, 300, 1, 1, 17);
  Put(2, 1, 900);
  R().SortBags();
  EXPECT_EQ(R().FBag2[0].ItemId, 900);
  EXPECT_EQ(R().FBag2[1].ItemId, 300);
  EXPECT_TRUE(BagSortNeedsSwap(0, 0, 0));
  EXPECT_FALSE(BagSortNeedsSwap(300, 0, 0));
  EXPECT_TRUE(BagSortNeedsSwap(0x9000, 0x8000, 0));  // compared unsigned
}

TEST_F(Utility, CountsOverTheOwnData) {
  Item(500, 18);
  // 148 is 20 with bit 7 set, so this piece counts. The next has state 0 and the third another
  // durability, which leaves a count of 1.
  Put(3, 0, 500, 2, 1, 148);
  Put(3, 1, 500, 2, 1, 0);
  Put(3, 2, 500, 3, 1, 20);
  EXPECT_EQ(R().CountShortcutPieces(500, 2, 1), 1);
  for (int k = 0; k < 4; ++k) R().FResistPoints[k] = 50;
  R().FResistPoints[4] = 10;
  EXPECT_EQ(R().SumResistPoints(), 210);
}

TEST_F(Utility, BallCardAnswer) {
  R().AnswerBallCardTrade(0, 0x01020304);
  // The id travels low byte first; the last byte is 02 for a refusal, 01 for an acceptance.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A2 05 04 03 02 01 02")});
  EXPECT_EQ(BallCardTradeMode, 0);
  ClearSent();
  R().AnswerBallCardTrade(1, 7);
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("A2 05 07 00 00 00 01"), Hex("A2 01")}));
  EXPECT_EQ(BallCardTradeMode, 1);
  // A global outlives the fixture, so it is put back for later tests.
  BallCardTradeMode = 0;
}

TEST_F(Utility, UnknownTeleportPlaceIsRefused) {
  R().AnswerTeleportPlaceMode3(1, GB("不是地点"));
  EXPECT_EQ(R().FTeleportPlace, 0);
  EXPECT_EQ(LastNotice(), GB("您无法传送到此处"));
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
