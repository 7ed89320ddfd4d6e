// The map's event objects read from the map-object archives into the NPC
// and creature lists.
#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "events/Mirt_EventClass.h"
#include "events/Mirt_EventObj.h"
#include "platform/files.h"
#include "testkit/data_folder.h"
#include "testkit/map_objects_writer.h"
#include "testkit/mrg_writer.h"

namespace {

// The default cell 3, 4 keeps an object placed; an X of -1 would make the list builder zero its
// flag and walk kind. The name comes from the slot, so slot 9 gives n9.
MapObjectFields Object(uint16_t Slot, uint8_t Type, uint16_t Id, int32_t X = 3, int32_t Y = 4) {
  MapObjectFields o;
  o.Slot = Slot;
  o.ObjType = Type;
  o.Id = Id;
  o.X = X;
  o.Y = Y;
  o.Name = "n" + std::to_string(Slot);
  return o;
}

class EventObjects : public ::testing::Test {
protected:
  EventObjects() { Files::ForceDirectories(DataFolder + "pic"); }
  ~EventObjects() override {
    Objects.reset();
    EventPack.reset();
  }
  void Write(const std::string& Archive, const std::string& Entry, const std::string& Bytes) {
    MrgWriter mrg;
    mrg.Add(Entry, PackMapObjects(Bytes));
    mrg.Write(DataFolder + "pic\\" + Archive);
  }
  // A fresh object table, which opens the archives as they are now.
  void Load(int32_t Map) {
    // The old table must go first, because its destructor resets EventPack. Replaced in one step,
    // the new table would find the old pack, make none and then lose it, and LoadMap would return
    // without lists.
    Objects.reset();
    Objects = std::make_unique<TMirt_objArray>();
    Objects->LoadMap(Map);
  }
  ScopedDataFolder Data;
  std::unique_ptr<TMirt_objArray> Objects;
};

TEST_F(EventObjects, NpcsAndCreaturesAreListedInSlotOrder) {
  MapObjectFields walker = Object(9, 2, 30003, 5, 6);
  walker.ByteA = 2;
  walker.X2 = 7;
  walker.Y2 = 8;
  walker.Extra1[3] = 10;
  walker.Extra2[3] = 1;
  // The two event numbers add 8 bytes after the fixed part, which the reader must skip to find the
  // next record.
  walker.Events = {4, 5};
  MapObjectFields hidden = Object(2, 2, 30002, -1, 0);
  hidden.ByteA = 1;
  hidden.Flag = 1;
  // The slots are written as 9, 7, 1, 2, 5000, so file order cannot pass for slot order; type 0 in
  // slot 1 enters neither list.
  Write("NpcMrg3.mrg", "0512",
        BuildMapObjects("townMap", {walker, Object(7, 3, 201), Object(1, 0, 0), hidden,
                                    Object(5000, 2, 30009)}));
  Load(512);
  ASSERT_EQ(EventPack->FNpcPlacements.size(), 2u);  // slot 5000 is beyond the table
  const TNpcPlacement& first = EventPack->FNpcPlacements[0];
  EXPECT_EQ(first.Number, 2);
  EXPECT_EQ(first.CellX, -1);
  EXPECT_EQ(first.WalkKind, 0);  // not placed: no walk, no flag
  EXPECT_EQ(first.Flag, 0);
  const TNpcPlacement& second = EventPack->FNpcPlacements[1];
  EXPECT_EQ(second.Number, 9);
  EXPECT_EQ(second.NpcId, 30003);
  EXPECT_EQ(second.Name, "n9");
  EXPECT_EQ(second.CellX, 5);
  EXPECT_EQ(second.CellY, 6);
  EXPECT_EQ(second.WalkKind, 2);
  EXPECT_EQ(second.SecondCellY, 8);
  EXPECT_EQ(second.WindowStart[3], 10);
  EXPECT_EQ(second.WindowEnd[3], 1);
  ASSERT_EQ(EventPack->FHunterPlacements.size(), 1u);
  EXPECT_EQ(EventPack->FHunterPlacements[0].EventObject, 7);
  EXPECT_EQ(EventPack->FHunterPlacements[0].NpcId, 201);
}

TEST_F(EventObjects, TheSecondArchiveStandsInAndAMissingMapHasNoObjects) {
  Write("NpcMrg2.mrg", "1201", BuildMapObjects("scene", {Object(0, 2, 30001)}));
  Load(1201);
  EXPECT_EQ(EventPack->FNpcPlacements.size(), 1u);
  // The same table is reused, so this also shows that the lists are cleared before the lookup
  // fails.
  Objects->LoadMap(1300);
  EXPECT_TRUE(EventPack->FNpcPlacements.empty());
}

TEST_F(EventObjects, ARecordCutShortEndsTheReading) {
  std::string bytes = BuildMapObjects("t", {Object(0, 2, 30001), Object(1, 2, 30002)});
  // A type 2 record without events takes 73 bytes; with 3 cut off only 70 remain, so the loop
  // stops before the second.
  Write("NpcMrg3.mrg", "0100", bytes.substr(0, bytes.size() - 3));
  Load(100);
  EXPECT_EQ(EventPack->FNpcPlacements.size(), 1u);
  // An event count beyond the entry ends it too.
  MapObjectFields big = Object(3, 2, 30003);
  big.Events = {1};
  bytes = BuildMapObjects("t", {Object(0, 2, 30001), big});
  // The last 8 bytes are the count and one event number, so the count becomes 127 while only 4
  // bytes, room for one number, remain.
  bytes[bytes.size() - 8] = '\x7F';  // the event count's low byte of the second record
  Write("NpcMrg3.mrg", "0100", bytes);
  Load(100);
  EXPECT_EQ(EventPack->FNpcPlacements.size(), 1u);
}

}  // namespace
