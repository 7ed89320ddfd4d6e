/*
 * Checks the recipe table from the single record up to the file's size limit. One test decodes a
 * hand-built record and writes it back; the others write a file, or leave it out, and let
 * EnsureComPos load it as the program does. The table is a global, so each test has to start
 * without one.
 */
#include "items/ComPos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "testkit/data_folder.h"
#include "testkit/recipe_writer.h"
#include "testkit/table_writers.h"

namespace {

class RecipeTable : public ::testing::Test {
protected:
  ScopedDataFolder Folder;
  // EnsureComPos returns an existing table without reading the file, so a table left over from one
  // test would hide the next test's file.
  void TearDown() override { ComPos.reset(); }
};

void Put16(std::string& B, size_t At, uint16_t V) {
  B[At] = char(V & 0xFF);
  B[At + 1] = char(V >> 8);
}
void Put32(std::string& B, size_t At, uint32_t V) {
  for (int i = 0; i < 4; ++i) B[At + size_t(i)] = char((V >> (8 * i)) & 0xFF);
}

TEST_F(RecipeTable, FieldsStandAtTheirOffsets) {
  std::string bytes(55, '\0');
  Put16(bytes, 0, 28063);
  Put16(bytes, 2, 44151);
  Put32(bytes, 4, 2);
  Put16(bytes, 8, 44007);
  // 70000 does not fit in 16 bits, so a Count read as two bytes would fail here.
  Put32(bytes, 10, 70000);
  // The fifth material starts at 2 + 4 * 6 = 26 and ends at 31, right before Level.
  Put16(bytes, 26, 1);  // material 5
  Put32(bytes, 28, 9);
  bytes[32] = char(7);
  bytes[33] = char(0xEE);  // not read
  Put32(bytes, 34, 190035);
  Put16(bytes, 38, 12);
  Put32(bytes, 40, 1905);
  Put16(bytes, 44, 3);
  Put32(bytes, 46, 25001);
  Put16(bytes, 50, 4);
  bytes[52] = char(1);
  TComPosRecipe r;
  ReadComPosRecipe(reinterpret_cast<const uint8_t*>(bytes.data()), r);
  EXPECT_EQ(r.ProductCode, 28063);
  EXPECT_EQ(r.Materials[0].ItemCode, 44151);
  EXPECT_EQ(r.Materials[0].Count, 2);
  EXPECT_EQ(r.Materials[1].ItemCode, 44007);
  EXPECT_EQ(r.Materials[1].Count, 70000);
  EXPECT_EQ(r.Materials[4].ItemCode, 1);
  EXPECT_EQ(r.Materials[4].Count, 9);
  EXPECT_EQ(r.Level, 7);
  EXPECT_EQ(r.Skills[0].SkillId, 190035);
  EXPECT_EQ(r.Skills[0].SkillLevel, 12);
  EXPECT_EQ(r.Skills[1].SkillId, 1905);
  EXPECT_EQ(r.Skills[1].SkillLevel, 3);
  EXPECT_EQ(r.Restriction, 25001);
  EXPECT_EQ(r.OrgRank, 4);
  EXPECT_EQ(r.NoCharm, 1);
  std::string back;
  WriteComPosRecipe(r, back);
  // The struct has no field for byte 33, so the writer cannot give 0xEE back; the expected bytes
  // are cleared there before the comparison.
  bytes[33] = 0;
  EXPECT_EQ(back, bytes);
}

TEST_F(RecipeTable, WholeRecordsAreReadAndTheLastOfAProductIsIndexed) {
  // Two records and 20 stray bytes; then a repeat and an empty record.
  std::string bytes = RecipeFileBytes({MakeRecipe(28063, {{44151, 2}}), MakeRecipe(28064)});
  WriteFixtureFile(DataFolder + "dat\\cmpnent.dat", bytes + std::string(20, '\x7F'));
  EnsureComPos();
  EXPECT_EQ(ComPos->Count(), 2);
  EXPECT_EQ(ComPos->IndexOf(28063), 1);
  EXPECT_EQ(ComPos->IndexOf(28064), 2);
  EXPECT_EQ(ComPos->Recipe(1).Materials[0].Count, 2);
  EXPECT_EQ(ComPos->Recipe(3).ProductCode, 0);  // outside the table: empty

  // The same object loads a second file. Records 1 and 3 both make 28063, so the index has to give
  // 3 and the count of 5 that goes with it.
  WriteRecipeFile({MakeRecipe(28063), MakeRecipe(0, {{1, 1}}), MakeRecipe(28063, {{44151, 5}})});
  ComPos->LoadFromFile();
  EXPECT_EQ(ComPos->Count(), 3);
  EXPECT_EQ(ComPos->IndexOf(28063), 3);
  EXPECT_EQ(ComPos->Recipe(ComPos->IndexOf(28063)).Materials[0].Count, 5);
  EXPECT_EQ(ComPos->IndexOf(0), 0);  // the empty record is counted, never found
}

TEST_F(RecipeTable, AMissingFileShowsTheBoxAndLeavesTheTableEmpty) {
  ScopedMessageRecorder box;
  EnsureComPos();
  ASSERT_EQ(box.Texts.size(), 1u);
  EXPECT_EQ(box.Texts[0], Files::ShownPath(DataFolder) + "dat/cmpnent.dat not found!");
  EXPECT_EQ(ComPos->Count(), 0);
  // The codes include both ends of the index, 0 and 65535.
  for (const uint16_t code : {0, 1, 28063, 65535}) EXPECT_EQ(ComPos->IndexOf(uint16_t(code)), 0);
}

TEST_F(RecipeTable, OnlyTheFirstSeventeenThousandRecordsAreRead) {
  // Product 100 fills the table except for record 17000, which makes 200, and record 17001, which
  // makes 300. Record 17002 makes 100 again: if it were read, the index of 100 would be 17002 and
  // not 16999.
  std::vector<TComPosRecipe> recipes(RecipeCapacity + 2, MakeRecipe(100));
  recipes[RecipeCapacity - 1] = MakeRecipe(200);
  recipes[RecipeCapacity] = MakeRecipe(300);
  recipes[RecipeCapacity + 1] = MakeRecipe(100);
  WriteRecipeFile(recipes);
  EnsureComPos();
  EXPECT_EQ(ComPos->Count(), RecipeCapacity);
  EXPECT_EQ(ComPos->IndexOf(200), RecipeCapacity);
  EXPECT_EQ(ComPos->IndexOf(300), 0);
  EXPECT_EQ(ComPos->IndexOf(100), RecipeCapacity - 1);
}

}  // namespace
