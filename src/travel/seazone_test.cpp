#include "travel/seazone.h"

#include <gtest/gtest.h>

TEST(SeaZoneTable, OnlyTheFiveSeaMapsHaveASafeRectangle) {
  for (int32_t map : {9801, 9804, 9812, 9813, 9823}) {
    SCOPED_TRACE(map);
    int32_t left = -1, top = -1, right = -1, bottom = -1;
    ASSERT_TRUE(TLMT_SeaZoneEdit::SafeRect(map, left, top, right, bottom));
    EXPECT_LE(left, right);
    EXPECT_LE(top, bottom);
  }
  for (int32_t map : {0, 9800, 9802, 9612, 9824}) {
    int32_t left = 0, top = 0, right = 0, bottom = 0;
    EXPECT_FALSE(TLMT_SeaZoneEdit::SafeRect(map, left, top, right, bottom)) << map;
  }
}
