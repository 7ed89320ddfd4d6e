/*
 * Exercises the scrolling tile cache by giving each cell a numbered payload and checking which
 * number each cell holds after a move. Payloads sit in one vector, so a pointer difference
 * recovers the number and shows whether a payload stayed with its tile. The scroll tests first
 * call Reset for a known origin, which also empties the cells, so they mark all states 1 again
 * before moving. A state of 0 afterwards then means that the move itself emptied the cell.
 */
#include "scene/wb_CacheArray.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"

namespace {

// A 16 x 11 cache whose cell (i, j) holds payload i x 11 + j, all built.
class TileCache : public ::testing::Test {
protected:
  static constexpr int32_t CI = 16, CJ = 11;
  // The vector gets its full size here and never grows, because the cache keeps raw pointers into
  // it.
  TileCache() : Payloads(CI * CJ) {
    Cache.SetSize(CI, CJ);
    for (int32_t i = 0; i < CI; ++i)
      for (int32_t j = 0; j < CJ; ++j) {
        Cache.SetCellPayload(i, j, &Payloads[i * CJ + j]);
        Cache.SetCellState(i, j, 1);
        Payloads[i * CJ + j].FFrame = 2;
        Payloads[i * CJ + j].FFrameReady[2] = 1;
      }
  }
  TCacheCell Cell(int32_t I, int32_t J) const {
    TCacheCell c;
    Cache.GetCell(I, J, c);
    return c;
  }
  // Payload number held by cell (I, J).
  int32_t Held(int32_t I, int32_t J) const { return int32_t(Cell(I, J).Payload - Payloads.data()); }
  std::vector<Twb_CahPic> Payloads;
  Twb_CacheArray Cache;
};

TEST(TileCacheSize, CountsBelowThreeAreRefused) {
  Twb_CacheArray cache;
  cache.SetSize(4, 5);
  // One count is too small in each pair, so both limits are tested separately.
  for (auto [i, j] : {std::pair{2, 11}, std::pair{16, 2}}) {
    try {
      cache.SetSize(i, j);
      FAIL() << i << "," << j;
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "invalid row, col");
    }
    EXPECT_EQ(cache.FCountI, 4);
    EXPECT_EQ(cache.FCountJ, 5);
    TCacheCell c;
    EXPECT_NO_THROW(cache.GetCell(3, 4, c));  // the former cells are kept
  }
  cache.SetSize(3, 3);
  EXPECT_EQ(cache.FCountI, 3);
}

TEST_F(TileCache, AccessorsOutsideTheWindowFail) {
  TCacheCell c;
  // The pair (0, 11) matters most: without a check, its flat index 0 x 11 + 11 would land on cell
  // (1, 0).
  for (auto [i, j] : {std::pair{-1, 0}, std::pair{0, 11}, std::pair{16, 0}, std::pair{0, -1}}) {
    try {
      Cache.GetCell(i, j, c);
      FAIL();
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "invalid index");
    }
    EXPECT_THROW(Cache.SetCellState(i, j, 0), Exception);
    EXPECT_THROW(Cache.SetCellPayload(i, j, nullptr), Exception);
  }
  EXPECT_EQ(Cell(0, 0).State, 1);
}

TEST_F(TileCache, ScrollByOneAlongTheFirstIndex) {
  Cache.Reset(0, 0);
  for (int32_t i = 0; i < CI; ++i)
    for (int32_t j = 0; j < CJ; ++j) Cache.SetCellState(i, j, 1);
  Cache.Scroll(1, 0);
  for (int32_t j = 0; j < CJ; ++j) {
    for (int32_t i = 0; i < 15; ++i) {
      EXPECT_EQ(Held(i, j), (i + 1) * CJ + j);
      EXPECT_EQ(Cell(i, j).State, 1);
    }
    EXPECT_EQ(Held(15, j), j);  // the payload that left the window
    EXPECT_EQ(Cell(15, j).State, 0);
  }
  EXPECT_EQ(Cache.FOriginI, 1);
}

TEST_F(TileCache, ScrollDiagonallyEmptiesTheEnteringEdges) {
  Cache.Reset(5, 5);
  for (int32_t i = 0; i < CI; ++i)
    for (int32_t j = 0; j < CJ; ++j) Cache.SetCellState(i, j, 1);
  // Cell (i, j) now shows the tile that was at (i - 1, j + 1): cell (3, 4) must hold payload 2 x
  // 11 + 5 = 27.
  Cache.Scroll(4, 6);  // by (-1, +1)
  std::vector<int> seen(CI * CJ);
  for (int32_t i = 0; i < CI; ++i)
    for (int32_t j = 0; j < CJ; ++j) {
      ++seen[Held(i, j)];
      const bool entered = i == 0 || j == CJ - 1;
      EXPECT_EQ(Cell(i, j).State, entered ? 0 : 1) << i << "," << j;
      if (!entered) { EXPECT_EQ(Held(i, j), (i - 1) * CJ + j + 1); }
    }
  for (int n : seen) { EXPECT_EQ(n, 1); }  // every payload in exactly one cell
}

TEST_F(TileCache, ScrollAsFarAsTheWindowResetsAndOneLessKeepsAColumn) {
  struct Case {
    int32_t DI, DJ;
    int Kept;
  };
  // A shift of 15 of 16 leaves one line of 11 cells, a shift of 10 of 11 leaves 16 cells, and no
  // shift leaves all 176.
  for (const Case c : {Case{16, 0, 0}, Case{15, 0, 11}, Case{0, -11, 0}, Case{0, 10, 16},
                       Case{0, 0, 176}}) {
    Cache.Reset(0, 0);
    for (int32_t i = 0; i < CI; ++i)
      for (int32_t j = 0; j < CJ; ++j) Cache.SetCellState(i, j, 1);
    // Read anew for each case, since Reset leaves the payloads where the previous scroll put them.
    const int32_t before = Held(CI - 1, CJ - 1);
    Cache.Scroll(c.DI, c.DJ);
    int kept = 0;
    for (int32_t i = 0; i < CI; ++i)
      for (int32_t j = 0; j < CJ; ++j) kept += Cell(i, j).State;
    EXPECT_EQ(kept, c.Kept) << c.DI << "," << c.DJ;
    // The last horizontal position has moved to the first, 15 - 15 = 0.
    if (c.DI == 15) { EXPECT_EQ(Held(0, CJ - 1), before); }
    if (c.DI == 0 && c.DJ == 0) { EXPECT_EQ(Held(CI - 1, CJ - 1), before); }
  }
}

TEST_F(TileCache, ScrollAndReleaseResetsOnlyTheEmptiedPayloads) {
  Cache.Reset(0, 0);
  for (int32_t i = 0; i < CI; ++i)
    for (int32_t j = 0; j < CJ; ++j) Cache.SetCellState(i, j, 1);
  Cache.ScrollAndRelease(0, 2);
  for (int32_t i = 0; i < CI; ++i)
    for (int32_t j = 0; j < CJ; ++j) {
      const Twb_CahPic& p = *Cell(i, j).Payload;
      const bool emptied = j >= CJ - 2;
      EXPECT_EQ(p.FFrame, emptied ? 0 : 2);
      EXPECT_EQ(p.FFrameReady[2], emptied ? 0 : 1);
    }
  // The plain scroll and reset leave the payloads alone.
  Cache.Scroll(0, 4);
  // Cell (0, 0) now holds payload 4, which no releasing call has touched yet.
  Cache.Reset(0, 0);
  EXPECT_EQ(Cell(0, 0).Payload->FFrame, 2);
  Cache.ResetAndRelease(0, 0);
  EXPECT_EQ(Cell(0, 0).Payload->FFrame, 0);
  EXPECT_EQ(Cell(0, 0).State, 0);
}

}  // namespace
