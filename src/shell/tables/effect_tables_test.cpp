/*
 * Tests the effect and daily-login tables, both on records in memory and on files written into a
 * scoped data folder. The effect tests cover list parsing, lookup by id and record counts that
 * disagree with the file size; the login test covers a missing file, the highest day and the
 * packed login state. Effect builds rows with deliberately wrong pairs, and PairsOf extracts the
 * parsed ones for comparison.
 */
#include "shell/tables/effect_tables.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/message_box.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"

namespace {

TEffectRecord Effect(int32_t id, const std::string& list1, const std::string& list3 = "") {
  TEffectRecord r;
  r.Id = id;
  r.Lists[0].Assign(list1);
  r.Lists[2].Assign(list3);
  // Counts and pairs in the file are recomputed by the loader.
  r.PairCounts[0] = 99;
  // Attribute 77 lies outside the name table, so this pair can only survive if parsing fails to
  // overwrite it or to reset the count.
  r.Pairs[0][0] = {77, 77};
  return r;
}

// Carries the operator== that comparing whole vectors with EXPECT_EQ needs.
struct Pair {
  int32_t Attribute, Value;
  bool operator==(const Pair& o) const { return Attribute == o.Attribute && Value == o.Value; }
};

std::vector<Pair> PairsOf(const TEffectRecord& r, int list) {
  std::vector<Pair> out;
  for (int i = 0; i < r.PairCounts[list]; ++i)
    out.push_back({r.Pairs[list][i].Attribute, r.Pairs[list][i].Value});
  return out;
}

}  // namespace

TEST(EffectTable, ListsBecomeAttributePairs) {
  struct Case {
    std::string Text;
    std::vector<Pair> Expected;
  };
  // Each text goes into list 1. The case with nine items checks the limit of eight: the ninth is
  // dropped.
  const Case cases[] = {
      {"AddMaxLife:100;AddNowLife:50", {{5, 100}, {6, 50}}},
      {"Unknown:7", {{0, 7}}},
      {"ResistConditionYulingsan:-3;nil:1", {{30, -3}, {0, 1}}},
      {"AddMaxLife", {{5, 0}}},                  // no value field
      {"AddMaxLife:abc", {{5, 0}}},              // a value that is no number
      {"AddMaxLife:1;;AddNowLife:2", {{5, 1}}},  // the first empty item ends the list
      {"a:1;a:2;a:3;a:4;a:5;a:6;a:7;a:8;a:9",
       {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}}},
      {"", {}},
  };
  for (const Case& c : cases) {
    TEffectRecord r = Effect(1, c.Text);
    ParseEffectLists(r);
    EXPECT_EQ(PairsOf(r, 0), c.Expected) << c.Text;
  }
}

TEST(EffectTable, LoadFindsEffectsById) {
  ScopedDataFolder data;
  const std::string path = data.Path() + "dat\\Effect.dat";
  TEffectTBManager table;
  EXPECT_FALSE(table.Load(path));
  EXPECT_EQ(table.FindEffect(1), nullptr);

  TEffectRecord first = Effect(7, "AddMaxLife:100", "CheckPlayTime:60;ChangeBody:2");
  first.Kind = -3;
  // The first byte of one carried block and the last byte of another are marked, so a field read
  // at a shifted position shows up.
  first.Carried8[0] = 0xAB;
  first.Carried1825[3] = 0xCD;
  // Two rows share id 7 with different lists; the lookup below must return the earlier one.
  WriteFixtureFile(path, EffectFileBytes({first, Effect(8, ""), Effect(7, "AddNowLife:1")}));
  ASSERT_TRUE(table.Load(path));
  EXPECT_EQ(table.Count(), 3);
  const TEffectRecord* found = table.FindEffect(7);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(PairsOf(*found, 0), (std::vector<Pair>{{5, 100}}));
  EXPECT_EQ(PairsOf(*found, 2), (std::vector<Pair>{{27, 60}, {7, 2}}));
  EXPECT_EQ(found->PairCounts[1], 0);
  EXPECT_EQ(found->Kind, -3);
  EXPECT_EQ(found->Carried8[0], 0xAB);
  EXPECT_EQ(found->Carried1825[3], 0xCD);
  EXPECT_EQ(table.FindEffect(8)->PairCounts[0], 0);
  EXPECT_EQ(table.FindEffect(9), nullptr);
}

TEST(EffectTable, CountsBeyondTheDataReadOnlyWholeRecords) {
  ScopedDataFolder data;
  const std::string path = data.Path() + "dat\\Effect.dat";
  TEffectTBManager table;
  // Declares a billion records but holds two and a half.
  std::string bytes = EffectFileBytes({Effect(1, "nil:1"), Effect(2, "nil:2")}, 1000000000);
  // Adds 1957 / 2 = 978 bytes, too few for a third record.
  bytes += std::string(EffectRecordSize / 2, '\0');
  WriteFixtureFile(path, bytes);
  ASSERT_TRUE(table.Load(path));
  EXPECT_EQ(table.Count(), 2);
  // Neither file can hold the four-byte count. Loading still succeeds and replaces the two rows
  // from before with none.
  for (const std::string& shortFile : {std::string(), std::string("\x01\x00", 2)}) {
    WriteFixtureFile(path, shortFile);
    ASSERT_TRUE(table.Load(path));
    EXPECT_EQ(table.Count(), 0);
  }
  // A negative count reads no records, although one is present.
  WriteFixtureFile(path, EffectFileBytes({Effect(1, "")}, -5));
  ASSERT_TRUE(table.Load(path));
  EXPECT_EQ(table.Count(), 0);
}

TEST(DayLoginTable, DaysAndTheHighestDay) {
  ScopedDataFolder data;
  const std::string path = data.Path() + "dat\\DayLoginItem.dat";
  TDayLoginItemTBManager table;
  {
    ScopedMessageRecorder messages;
    EXPECT_TRUE(table.Load(path));  // missing: reported, still True
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"DayLoginItem.Dat Not Found"});
  }
  EXPECT_EQ(table.GetMaxDay(), 0);

  std::vector<TDayLoginItemRecord> rows(3);
  rows[0].Day = 3;
  // The highest day stands in the middle row, so taking the last row's day would fail.
  rows[1].Day = 7;
  // 40001 exceeds 32767, so a signed 16-bit read of the code would fail here.
  rows[1].Gifts[2] = {40001, 5};
  rows[2].Day = 5;
  WriteFixtureFile(path, DayLoginFileBytes(rows, 4));  // one record more declared than held
  ASSERT_TRUE(table.Load(path));
  EXPECT_EQ(table.Count(), 3);
  EXPECT_EQ(table.GetMaxDay(), 7);
  ASSERT_NE(table.FindDay(7), nullptr);
  EXPECT_EQ(table.FindDay(7)->Gifts[2].Code, 40001);
  EXPECT_EQ(table.FindDay(7)->Gifts[2].Count, 5);
  EXPECT_EQ(table.FindDay(4), nullptr);
  EXPECT_EQ(table.FindDay(0), nullptr);

  // Starting from -1 shows that both outputs are really written.
  int day = -1, taken = -1;
  TDayLoginItemTBManager::DecodeLoginState(0x0105, day, taken);
  EXPECT_EQ(day, 5);
  EXPECT_EQ(taken, 1);
}
