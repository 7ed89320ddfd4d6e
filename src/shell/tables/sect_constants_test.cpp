/*
 * Checks the sect lookups, the server groups, the book rules and the login marker file, mostly at
 * the edges where an answer changes. The lookups are plain calls on fixed data, but the item lists
 * must be filled first, and the marker file test runs in a data folder of its own, where each step
 * builds on the file state left by the one before.
 */
#include "shell/tables/sect_constants.h"

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"

TEST(SectConstants, SectsAndServerGroups) {
  EXPECT_EQ(GetSectIndex(25), 1);
  EXPECT_EQ(GetSectIndex(101), 17);
  EXPECT_EQ(GetSectIndex(0), 0);
  EXPECT_EQ(GetSectIndex(99), 0);
  // Entry 17 sits at position 16, and GB turns the UTF-8 source text into the encoding GetSectName
  // returns.
  EXPECT_EQ(GetSectName(101), GB(SectNames[16]));
  EXPECT_EQ(GetSectName(36), GB(SectNames[1]));
  EXPECT_EQ(GetSectName(0), "");
  EXPECT_EQ(GetSectName(99), "");

  // Pairs of server number and group on both sides of the band edges: 100 is still group 1, 101
  // already group 2.
  const std::pair<int, int> groups[] = {{0, 0},   {1, 1},   {100, 1}, {101, 2}, {200, 2},
                                        {201, 3}, {301, 4}, {400, 4}, {401, 0}, {-5, 0}};
  for (const auto& [server, group] : groups) EXPECT_EQ(GetServerGroup(server), group) << server;

  EXPECT_FALSE(IsEquipSlotNumber(0));
  EXPECT_TRUE(IsEquipSlotNumber(1));
  EXPECT_TRUE(IsEquipSlotNumber(9));
  EXPECT_FALSE(IsEquipSlotNumber(10));
}

TEST(SectConstants, BooksAndSectItems) {
  const std::pair<uint16_t, uint16_t> compound[] = {
      {57862, 57198}, {57900, 57236}, {57857, 0},     {33758, 0},     {33553, 57237},
      {33742, 57254}, {57737, 57169}, {57826, 57173}, {57840, 57179}, {57701, 57001}};
  for (const auto& [code, book] : compound) EXPECT_EQ(GetCompoundBook(code), book) << code;
  // Barred and free codes are direct neighbours here: 57055 and 57060 are barred, 57054 and 57061
  // are not.
  for (uint16_t code : {57003, 57031, 57032, 57055, 57060, 57163})
    EXPECT_EQ(IsUnexchangeableBook(code), 1) << code;
  for (uint16_t code : {57004, 57054, 57061, 57164})
    EXPECT_EQ(IsUnexchangeableBook(code), 0) << code;

  InitSectItemLists();
  EXPECT_EQ(SectItemLists[4], (std::vector<uint16_t>{24070, 24122, 24127}));
  EXPECT_EQ(SectItemLists[16], (std::vector<uint16_t>{24128, 24129}));
  EXPECT_TRUE(SectItemLists[0].empty());
  EXPECT_TRUE(SectItemLists[17].empty());
}

TEST(SectConstants, LoginDataFile) {
  ScopedDataFolder data;
  TGorp_ForTeststr marker;
  const std::string path = data.Path() + "prlfile\\login.dat";
  EXPECT_NO_THROW(marker.TouchLoginDataFile(1));            // missing: nothing
  EXPECT_THROW(marker.TouchLoginDataFile(2), EInOutError);  // no prlfile folder
  // This must follow the throwing call above, which needs the prlfile folder to be absent.
  WriteFixtureFile(path, "old contents");
  marker.TouchLoginDataFile(1);
  // The 12 bytes of "old contents" show that kind 1 leaves the file untouched.
  EXPECT_EQ(Files::FileSize(path), 12);
  marker.TouchLoginDataFile(2);
  EXPECT_EQ(Files::FileSize(path), 0);
  marker.TouchLoginDataFile(3);
  EXPECT_TRUE(Files::FileExists(path));
}
