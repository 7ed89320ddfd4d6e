#include "engine/record_pool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct TPooledRecord {
  long long Fields[6];
};
struct TLargerRecord : TPooledRecord {
  long long More[2];
};

}  // namespace

// Freed blocks come back most recent first, at most Keep are kept, and a
// size other than the record's (a derived record) never enters the list.
TEST(RecordPool, ReusesFreedBlocksUpToItsKeep) {
  TRecordPool<TPooledRecord, 3> pool;
  std::vector<void*> blocks;
  for (int i = 0; i < 5; ++i) blocks.push_back(pool.Take(sizeof(TPooledRecord)));
  for (void* block : blocks) pool.Give(block, sizeof(TPooledRecord));
  EXPECT_EQ(pool.Kept(), 3u);
  EXPECT_EQ(pool.Take(sizeof(TPooledRecord)), blocks[2]);
  EXPECT_EQ(pool.Take(sizeof(TPooledRecord)), blocks[1]);
  void* larger = pool.Take(sizeof(TLargerRecord));
  EXPECT_NE(larger, blocks[0]);
  pool.Give(larger, sizeof(TLargerRecord));
  EXPECT_EQ(pool.Kept(), 1u);
  EXPECT_EQ(pool.Take(sizeof(TPooledRecord)), blocks[0]);
  EXPECT_EQ(pool.Kept(), 0u);
  void* fresh = pool.Take(sizeof(TPooledRecord));
  ASSERT_NE(fresh, nullptr);
  pool.Give(nullptr, sizeof(TPooledRecord));
  EXPECT_EQ(pool.Kept(), 0u);
  for (void* block : {blocks[0], blocks[1], blocks[2], fresh}) ::operator delete(block);
}
