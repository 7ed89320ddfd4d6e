/*
 * Checks the edges at which physical memory in bytes changes class between 0 and 3, and free video
 * kilobytes between 0 and 2.
 */
#include "shell/wb_gameset.h"

#include <gtest/gtest.h>

TEST(GameSet, MachineClasses) {
  EXPECT_EQ(MemoryClassOf(153601024), 3);
  EXPECT_EQ(MemoryClassOf(153601023), 2);
  EXPECT_EQ(MemoryClassOf(81921024), 2);
  EXPECT_EQ(MemoryClassOf(51201024), 1);
  EXPECT_EQ(MemoryClassOf(51201023), 0);
  EXPECT_EQ(VideoMemoryClassOf(6301), 2);
  EXPECT_EQ(VideoMemoryClassOf(6300), 1);
  EXPECT_EQ(VideoMemoryClassOf(2401), 1);
  EXPECT_EQ(VideoMemoryClassOf(2400), 0);
}

