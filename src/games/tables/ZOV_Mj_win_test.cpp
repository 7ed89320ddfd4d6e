// The mahjong win test: hands built into a table, the patterns it finds in
// their order, and the split against a brute-force splitter.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "games/tables/ZOV_Mj.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/chat_window.h"

namespace {

struct TMeld {
  uint8_t Kind, Tile;
};

// The cases fill these fields by position, so a new field belongs at the end or every case shifts.
// Melds holds the sets that are scored, while Exposed lists the single tiles lying open, flowers
// included.
struct WinCase {
  const char* Name;
  std::vector<int32_t> Hand;
  int32_t Drawn = 0;    // the own draw
  int32_t Offered = 0;  // another seat's discard when not 0
  std::vector<TMeld> Melds;
  std::vector<int32_t> Exposed;
  bool Dealer = false;
  // The default of 1 keeps the first-round patterns 34 and 35 out, as both need a draw count of 0.
  int32_t DrawCount = 1;
  std::vector<int32_t> Want;  // the codes in order; empty: no win
};

class MahjongWin : public testing::Test {
protected:
  // The own id, 1001, stands second among the table's players, in line with the seat 2 that Test
  // uses for the turn and for the dealer. Both objects must exist before a test builds its table.
  void SetUp() override {
    MakeChatWindow();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FGameTable.FTablePlayerIds = {2001, 1001, 3001, 4001};
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
  }
  void TearDown() override {
    OwnRole.reset();
    SceneCtrl.reset();
    FreeChatWindow();
  }
  // The table with the case's hand on the own turn, tested.
  static std::vector<int32_t> Test(TZOV_Mj& Mj, const WinCase& C) {
    Mj.FTurnSeat = 2;
    // Round wind 1 makes 31 the scoring wind tile, as CheckWin adds 30.
    Mj.FRoundWind = 1;
    Mj.FDealerSeat = C.Dealer ? 2 : 1;
    Mj.FDrawCount = C.DrawCount;
    for (const int32_t t : C.Hand) Mj.FHands[1].push_back(MjTile(t));
    // CheckWin finds a pong of the round wind by comparing neighbours, so the held tiles are
    // sorted first.
    std::sort(Mj.FHands[1].begin(), Mj.FHands[1].end());
    Mj.FDrawnTile = uint8_t(C.Drawn);
    if (C.Offered != 0) {
      Mj.FOnDiscard = 1;
      Mj.FOfferedTile = C.Offered;
      // The discard goes into the pool as well as into FOfferedTile, because the single-tile wait
      // is compared with the latest discard and not with the offer.
      Mj.AddDiscard(C.Offered);
    }
    for (const TMeld& m : C.Melds) Mj.AddMeld(m.Kind, m.Tile);
    for (const int32_t t : C.Exposed) Mj.FExposed[1].push_back(MjTile(t));
    Mj.CheckWin();
    std::vector<int32_t> codes;
    // Patterns are stored in the same text form as tiles, so MjCode turns them back into numbers.
    for (const std::string& p : Mj.FPatterns) codes.push_back(MjCode(p));
    return codes;
  }
};

}  // namespace

// Each case is a full table, and Want follows the order in which CheckWin adds its patterns. The
// dealer's first hand shows it: dealer 0 and own draw 1 come from the flags, 10 from four runs in
// a hand of 14, then 38 for nothing exposed and 35 for the untouched pool.
TEST_F(MahjongWin, HandsScoreThePatternsInOrder) {
  const WinCase cases[] = {
      {"eight flowers", {1, 4, 7, 11, 14, 17, 21, 24, 27, 31, 32, 33, 34}, 35, 0, {}, {41, 42, 43, 44, 45, 46, 47, 48}, false, 1, {26, 38}},
      {"four melds, the single tile drawn", {5}, 5, 0, {{2, 11}, {2, 12}, {3, 21}, {2, 32}},
       {11, 11, 11, 12, 12, 12, 22, 21, 23, 32, 32, 32}, false, 1, {16}},
      {"four melds, another single tile drawn", {5}, 6, 0, {{2, 11}, {2, 12}, {3, 21}, {2, 32}},
       {11, 11, 11, 12, 12, 12, 22, 21, 23, 32, 32, 32}, false, 1, {}},
      {"four melds, the single tile discarded", {5}, 0, 5, {{2, 11}, {2, 12}, {3, 21}, {2, 32}},
       {11, 11, 11, 12, 12, 12, 22, 21, 23, 32, 32, 32}, false, 1, {16}},
      {"the dealer's first hand", {1, 2, 3, 4, 5, 6, 11, 12, 13, 22, 23, 24, 35, 35}, 0, 0, {}, {}, true, 0, {0, 1, 10, 38, 35}},
      {"four concealed pongs on the own draw", {2, 2, 2, 13, 13, 13, 24, 24, 24, 32, 32, 32, 7}, 7, 0, {}, {}, false, 1, {27, 1, 38}},
      {"nine gates", {1, 1, 1, 2, 3, 4, 5, 6, 7, 8, 9, 9, 9}, 1, 0, {}, {}, false, 1, {1, 23, 31, 38}},
      {"pairs of circles 2 to 8 that split", {22, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27, 27, 28}, 0, 28, {}, {}, false, 1,
       {7, 23, 13, 15, 10, 38}},
      {"pairs of circles 2 to 8 that do not split", {22, 22, 22, 22, 24, 24, 25, 25, 26, 26, 27, 27, 28}, 0, 28, {}, {}, false, 1,
       {33, 38}},
      {"all green", {22, 23, 24, 26, 26, 26, 28, 28, 28, 36, 36, 36, 12}, 0, 12, {}, {}, false, 1, {12, 4, 30, 38}},
      {"thirteen orphans", {1, 9, 11, 19, 21, 29, 31, 32, 33, 34, 35, 36, 37}, 0, 37, {}, {}, false, 1, {29, 38}},
      {"a bamboo straight", {11, 12, 13, 14, 15, 16, 17, 18, 19, 5, 5, 5, 33}, 0, 33, {}, {}, false, 1, {11, 38}},
      {"a pong of the round wind", {31, 31, 31, 2, 3, 4, 12, 13, 14, 25, 26, 27, 9}, 0, 9, {}, {}, false, 1, {38, 2}},
      {"the three-suit run in slot order", {11, 12, 13, 21, 22, 23, 5, 5, 5, 35}, 0, 35, {{3, 1}}, {2, 1, 3}, false, 1, {9}},
      {"the three-suit run out of slot order", {1, 2, 3, 21, 22, 23, 5, 5, 5, 35}, 0, 35, {{3, 11}}, {12, 11, 13}, false, 1, {}},
      {"a complete hand worth nothing", {14, 15, 16, 27, 28, 29, 33, 33, 33, 22}, 0, 22, {{3, 1}}, {2, 1, 3}, false, 1, {}},
      {"too few tiles", {1, 2, 3}, 4, 0, {}, {}, false, 1, {}},
  };
  for (const WinCase& c : cases) {
    // Notices are shared between cases while the table is new for each, so the queue is emptied
    // here.
    QueuedNotices().clear();
    TZOV_Mj mj;
    const std::vector<int32_t> got = Test(mj, c);
    // The case name selects the check: any name containing "slot order" is tested for code 9
    // alone, so renaming such a case changes what is verified.
    if (std::string(c.Name).find("slot order") != std::string::npos) {
      // Only whether the run across the suits counts.
      EXPECT_EQ(std::count(got.begin(), got.end(), 9), c.Want.empty() ? 0 : 1) << c.Name;
      continue;
    }
    EXPECT_EQ(got, c.Want) << c.Name;
    EXPECT_EQ(mj.FClaims[1], c.Want.empty() ? 0 : 1) << c.Name;
    EXPECT_EQ(mj.FWinReady, c.Want.empty() ? 0 : 1) << c.Name;
    int32_t tai = 0;
    // The expected tai is summed from the pattern table, so a changed tai value needs no change
    // here as long as the sum stays within 255.
    for (const int32_t code : c.Want) tai += MjPatternTai(code);
    if (!c.Want.empty()) { EXPECT_EQ(mj.FWinTai, tai) << c.Name; }
  }
}

// The run 1-2-3 is melded and 22 completes the pair. Nothing scores: 33 is not the round wind, the
// open tiles rule out 38, and the win comes from a discard. A hand that is complete but worth 0
// gets the notice, while one that does not split returns before it.
TEST_F(MahjongWin, ACompleteHandWithoutTaiIsNotedAndEnablesNothing) {
  TZOV_Mj mj;
  const WinCase c{"", {14, 15, 16, 27, 28, 29, 33, 33, 33, 22}, 0, 22, {{3, 1}}, {2, 1, 3}, false, 1, {}};
  Test(mj, c);
  ASSERT_FALSE(QueuedNotices().empty());
  EXPECT_EQ(QueuedNotices().back().Text, GB("无台数"));
  EXPECT_EQ(mj.FClaims[1], 0);
  // The same hand, one tile short of complete, is no hand at all.
  QueuedNotices().clear();
  TZOV_Mj other;
  Test(other, WinCase{"", {14, 15, 16, 27, 28, 29, 33, 33, 33, 22}, 0, 23, {{3, 1}}, {2, 1, 3}, false, 1, {}});
  EXPECT_TRUE(QueuedNotices().empty());
}

// Code 38 is the last entry, so 39 checks the upper bound and gives an empty text. Code 37 is a
// valid entry worth 0.
TEST(MahjongPatterns, TextsAndTai) {
  EXPECT_EQ(MjPatternText(0), GB("庄  家    1台"));
  EXPECT_EQ(MjPatternText(37), GB("流  局       "));
  EXPECT_EQ(MjPatternText(38), GB("门  清    1台"));
  EXPECT_EQ(MjPatternText(39), "");
  EXPECT_EQ(MjPatternTai(24), 13);
  EXPECT_EQ(MjPatternTai(37), 0);
}

namespace {

// Whether the tile counts split into sets of any order (pongs, runs below
// 30, and exactly Pairs pairs), by trying every set.
bool BruteSplits(std::array<int32_t, 40>& Counts, int32_t Left, int32_t Pairs) {
  if (Left == 0) return Pairs == 0;
  for (int32_t t = 0; t < 40; ++t) {
    if (Counts[size_t(t)] == 0) continue;
    // The lowest tile left is in a pong, a run it starts or the pair.
    bool ok = false;
    if (Counts[size_t(t)] >= 3) {
      Counts[size_t(t)] -= 3;
      ok = BruteSplits(Counts, Left - 3, Pairs);
      Counts[size_t(t)] += 3;
    }
    // Lower tiles are used up by now, so of the three starts only low equal to t can succeed. The
    // limits keep runs below 30 and off the codes 10 and 20.
    for (int32_t low = t - 2; !ok && low <= t; ++low) {
      if (low < 1 || low + 2 >= 30 || low % 10 == 0) continue;
      if (Counts[size_t(low)] && Counts[size_t(low + 1)] && Counts[size_t(low + 2)] && low + 2 < 40) {
        for (int32_t k = 0; k < 3; ++k) --Counts[size_t(low + k)];
        ok = BruteSplits(Counts, Left - 3, Pairs);
        for (int32_t k = 0; k < 3; ++k) ++Counts[size_t(low + k)];
      }
    }
    if (!ok && Pairs > 0 && Counts[size_t(t)] >= 2) {
      Counts[size_t(t)] -= 2;
      ok = BruteSplits(Counts, Left - 2, Pairs - 1);
      Counts[size_t(t)] += 2;
    }
    // The lowest tile has to belong to some set, so if none of its sets work, trying higher tiles
    // first cannot help.
    return ok;
  }
  return false;
}

}  // namespace

TEST(MahjongSplit, SplitsExactlyWhenABruteForceSplitterDoes) {
  // Tiles from a narrow range, so that many hands split.
  const uint8_t pool[] = {1, 2, 3, 4, 5, 12, 13, 14, 31};
  // A fixed seed deals the same hands on each run, so a failure can be repeated.
  RandSeed = 20240307;
  int32_t splits = 0;
  for (int32_t round = 0; round < 4000; ++round) {
    // Lengths one over a multiple of three are left out, since they cannot split.
    const int32_t lens[] = {2, 3, 5, 6, 8, 9, 11, 12, 14};
    const int32_t len = lens[Random(9)];
    std::vector<uint8_t> hand;
    std::array<int32_t, 40> counts{};
    while (int32_t(hand.size()) < len) {
      const uint8_t t = pool[Random(int32_t(sizeof pool))];
      // No more than four of a kind, as in a real set of tiles.
      if (counts[t] == 4) continue;
      ++counts[t];
      hand.push_back(t);
    }
    std::sort(hand.begin(), hand.end());
    TMjSets sets{};
    const bool got = SplitHand(hand.data(), len, 0, sets);
    // Lengths such as 5 or 14 need exactly one pair; multiples of three need none.
    const bool want = BruteSplits(counts, len, len % 3 == 2 ? 1 : 0);
    ASSERT_EQ(got, want) << testing::PrintToString(hand);
    if (!got) continue;
    ++splits;
    // The sets hold the hand's tiles.
    std::array<int32_t, 40> used{};
    // The number of sets follows from the length: 14 tiles give 15 / 3 = 5, and 9 tiles give 10 /
    // 3 = 3.
    for (int32_t s = 0; s < (len + 1) / 3; ++s) {
      const TMjSet& set = sets[size_t(s)];
      if (set.Kind == 1) used[set.Tile] += 2;
      if (set.Kind == 2) used[set.Tile] += 3;
      if (set.Kind == 3)
        for (int32_t k = 0; k < 3; ++k) ++used[size_t(set.Tile + k)];
    }
    EXPECT_EQ(used, counts) << testing::PrintToString(hand);
  }
  // Guards against a run in which hardly any hand splits and the comparison of the sets proves
  // little.
  EXPECT_GT(splits, 100);
  // Triplets come before runs: 111 222 333 is three pongs.
  const uint8_t three[] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
  TMjSets sets{};
  ASSERT_TRUE(SplitHand(three, 9, 0, sets));
  EXPECT_EQ(sets[0].Kind, 2);
  EXPECT_EQ(sets[2].Kind, 2);
}
