#include "engine/id_slot_map.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <random>
#include <unordered_map>
#include <vector>

namespace {

// Random adds, replacements and removals over a pool of ids several times
// the capacity, checked after every step against a node-based map that
// refuses a new id when full, as the table does. A table of 16 entries for
// 8 ids wraps its probes around the end and shifts entries back over it on
// nearly every removal.
template <size_t Capacity>
void AgreesWithNodeMap(const std::vector<int32_t>& Pool, uint32_t Seed, int Steps) {
  TIdSlotMap<Capacity> table;
  std::unordered_map<int32_t, int32_t> reference;
  std::mt19937 random(Seed);
  for (int step = 0; step < Steps; ++step) {
    const int32_t id = Pool[random() % Pool.size()];
    const uint32_t what = random() % 10;
    if (what < 5) {
      const int32_t slot = int32_t(random() % 3000);
      const bool room = reference.count(id) > 0 || reference.size() < Capacity;
      ASSERT_EQ(table.Set(id, slot), room) << "step " << step;
      if (room) reference[id] = slot;
    } else if (what < 9) {
      table.Erase(id);
      reference.erase(id);
    } else if (random() % 20 == 0) {
      table.Clear();
      reference.clear();
    }
    ASSERT_EQ(table.Count(), reference.size()) << "step " << step;
    for (const int32_t probe : Pool) {
      const auto found = reference.find(probe);
      ASSERT_EQ(table.Find(probe), found == reference.end() ? -1 : found->second)
          << "id " << probe << " after step " << step;
    }
  }
}

TEST(IdSlotMap, AgreesWithANodeMapOverAddsRemovalsAndClears) {
  // Ids near the ends of the range, around zero, and runs as the server
  // numbers its players.
  std::vector<int32_t> edges = {INT_MIN, INT_MIN + 1, -2, -1, 0, 1, 2, INT_MAX - 1, INT_MAX};
  for (int32_t i = 0; i < 23; ++i) edges.push_back(50000 + i);
  AgreesWithNodeMap<8>(edges, 1, 4000);
  AgreesWithNodeMap<1>(edges, 2, 500);
  AgreesWithNodeMap<13>(edges, 3, 4000);  // not a power of two

  std::vector<int32_t> wide;
  std::mt19937 random(4);
  for (int i = 0; i < 600; ++i) wide.push_back(int32_t(random()));
  AgreesWithNodeMap<200>(wide, 5, 1500);
}

TEST(IdSlotMap, FullTableRefusesNewIdsButReplacesHeldOnes) {
  TIdSlotMap<3> table;
  EXPECT_TRUE(table.Set(7, 0));
  EXPECT_TRUE(table.Set(-7, 1));
  EXPECT_TRUE(table.Set(0, 2));
  EXPECT_FALSE(table.Set(8, 3));
  EXPECT_EQ(table.Find(8), -1);
  EXPECT_TRUE(table.Set(7, 9));
  EXPECT_EQ(table.Find(7), 9);
  EXPECT_FALSE(table.Set(9, -1));  // a slot is never negative
  table.Erase(-7);
  EXPECT_TRUE(table.Set(8, 3));
  EXPECT_EQ(table.Find(8), 3);
  EXPECT_EQ(table.Find(-7), -1);
  EXPECT_EQ(table.Count(), 3u);
}

}  // namespace
