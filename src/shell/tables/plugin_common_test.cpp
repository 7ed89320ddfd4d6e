/*
 * Writes move-map files into a scoped data folder and checks what Load makes of them. The single
 * test runs through a missing file, a full file, a missing file after a good load, and a count
 * that is too high. The lists carry over from step to step, so the order matters.
 */
#include "shell/tables/plugin_common.h"

#include <gtest/gtest.h>

#include "platform/message_box.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"

namespace {

TMoveMapPlace Place(uint8_t kind, const std::string& name, int32_t map = 0) {
  TMoveMapPlace p;
  p.Kind = kind;
  p.Name.Assign(name);
  p.MapNo = map;
  p.Index = 1234;
  return p;
}

}  // namespace

TEST(MoveMapList, LoadsGroupsAndPlaces) {
  ScopedDataFolder data;
  const std::string path = data.Path() + "dat\\PlugIn_MoveMap.dat";
  TPlugIn_Common list;
  {
    ScopedMessageRecorder messages;
    EXPECT_TRUE(list.Load(path));  // missing: reported, list unchanged
    EXPECT_EQ(messages.Texts, std::vector<std::string>{"PlugIn_MoveMap.dat Not Found"});
    EXPECT_TRUE(list.FPlaces.empty());
  }

  TMoveMapPlace town = Place(0, "town", 17);
  town.X = 300;
  town.Y = -4;
  // Index 140 is the last of the 141 carried bytes, so this shows the record is read to its end.
  town.Carried273[140] = 0x5A;
  WriteFixtureFile(path, MoveMapFileBytes({Place(1, "north"), town, Place(0, "gate", 18),
                                           Place(2, "south"), Place(0, "port", 19)}));
  ASSERT_TRUE(list.Load(path));
  ASSERT_EQ(list.FPlaces.size(), 5u);
  // The second heading has kind 2, which must come back as stored and not be reduced to 1.
  const uint8_t kinds[] = {1, 0, 0, 2, 0};
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(list.FPlaces[i].Kind, kinds[i]) << i;
  EXPECT_EQ(list.FPlaces[1].Name.Text(), "town");
  EXPECT_EQ(list.FPlaces[1].MapNo, 17);
  EXPECT_EQ(list.FPlaces[1].X, 300);
  EXPECT_EQ(list.FPlaces[1].Y, -4);
  EXPECT_EQ(list.FPlaces[1].Carried273[140], 0x5A);

  // A missing file later leaves the list as it was.
  TPlugIn_Common again = list;
  ScopedDataFolder other;
  ScopedMessageRecorder messages;
  EXPECT_TRUE(again.Load(other.Path() + "dat\\PlugIn_MoveMap.dat"));
  EXPECT_EQ(again.FPlaces.size(), 5u);

  // A count above the records held reads what is there.
  WriteFixtureFile(path, MoveMapFileBytes({Place(1, "only")}, 70000));
  ASSERT_TRUE(list.Load(path));
  // One place, not six: a load replaces the earlier five.
  EXPECT_EQ(list.FPlaces.size(), 1u);
}
