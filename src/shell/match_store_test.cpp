// The match server's stores: the table store's free-record cursor against
// the linear search, and the records read from their wire layouts.
#include "shell/match_store.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/random.h"
#include "testkit/match_bodies.h"

TEST(MatchStore, TheFreeRecordCursorFindsWhatTheLinearSearchFinds) {
  TMatchTableStore store;
  const uint32_t saved = RandSeed;
  RandSeed = 7;
  for (int step = 0; step < 5000; ++step) {
    ASSERT_EQ(store.FirstFree(), LinearFirstFree(store)) << step;
    const int32_t index = store.FirstFree();
    // Mostly takes, now and then a record freed anywhere; a full store
    // answers 0.
    if (index != 0 && Random(4) != 0)
      store.At(index).Creator = step + 1;
    else
      store.Free(1 + Random(TMatchTableStore::Count));
  }
  RandSeed = saved;
  store.Clear();
  EXPECT_EQ(store.FirstFree(), 1);
  EXPECT_THROW(store.At(0), ERangeError);
  EXPECT_THROW(store.At(501), ERangeError);
}

TEST(MatchStore, RecordsReadFromTheirWireLayouts) {
  const TMatchTable table = TMatchTable::Read(
      MatchTableRecord(42, "Display", "Name", 2, 16, {{16, 9, 1, 1, 1}}, 1));
  EXPECT_EQ(table.Creator, 42);
  EXPECT_EQ(table.Display, "Display");
  EXPECT_EQ(table.Name, "Name");
  EXPECT_EQ(table.Limit, 16);
  EXPECT_EQ(table.Seat[15].Id, 9);
  EXPECT_EQ(table.Seat[15].Camp, 1);
  // A length byte beyond its slot counts the slot's bytes only.
  std::string row = RankingRowBytes(1, "S", 2, "N", 3, 4);
  row[6] = char(200);
  const TRankingRow read = TRankingRow::Read(row.data());
  EXPECT_EQ(read.Server.size(), 15u);
  EXPECT_EQ(read.Rank, 2);
  EXPECT_EQ(read.Name, "N");
  EXPECT_EQ(read.Second, 4);
}
