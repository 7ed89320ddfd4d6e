#include <gtest/gtest.h>

#include "platform/errors.h"
#include "world/wb_man.h"

TEST(ManManager, SlotsByIdAndTheOwnMan) {
  Twb_ManManager m;
  EXPECT_EQ(m.AddMan(5), 0);
  EXPECT_EQ(m.AddMan(6), 1);
  EXPECT_EQ(m.AddMan(5), 0);  // already held
  EXPECT_EQ(m.IndexOf(6), 1);
  EXPECT_EQ(m.IndexOf(7), -1);
  EXPECT_EQ(m.GetMan(2), nullptr);
  EXPECT_EQ(m.GetMan(-1), nullptr);
  m.MyRole = m.GetMan(0);
  m.RemoveMan(5);
  EXPECT_EQ(m.MyRole, nullptr);  // the own man went with his slot
  EXPECT_EQ(m.GetMan(0), nullptr);
  EXPECT_EQ(m.AddMan(8), 0);     // the first free slot is reused
  m.RemoveMan(99);
}

TEST(ManManager, AFullTableIsARangeError) {
  Twb_ManManager m;
  for (int id = 1; id <= Twb_ManManager::kCapacity; ++id) m.AddMan(id);
  EXPECT_THROW(m.AddMan(0), ERangeError);
  EXPECT_EQ(m.AddMan(Twb_ManManager::kCapacity), Twb_ManManager::kCapacity - 1);
}
