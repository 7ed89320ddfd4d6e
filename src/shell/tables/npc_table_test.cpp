#include "shell/tables/npc_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"

namespace {

TNpcRecord Npc(uint16_t id, const std::string& name = "", uint16_t figure = 0) {
  TNpcRecord r;
  r.Id = id;
  r.Name.Assign(name);
  r.Figure = figure;
  return r;
}

// A file whose row 0 is a header record, then the given rows.
std::string NpcFile(std::vector<TNpcRecord> rows) {
  rows.insert(rows.begin(), Npc(0xFFFF, "header"));
  return NpcFileBytes(rows, false);
}

std::vector<uint16_t> IdsOfA() {
  std::vector<uint16_t> ids;
  for (int row = 1; row <= NpcCountA; ++row) ids.push_back(NpcTableA[row].Id);
  return ids;
}

}  // namespace

TEST(NpcTable, EachScrambledFieldComesBack) {
  TNpcRecord plain = Npc(0x1234, "npcname", 0x2222);
  plain.Portrait = 77;
  plain.Word27 = 1;
  plain.Int29 = -5;
  plain.Word33 = 3;
  plain.Word35 = 4;
  plain.Int37 = 0x01020304;
  plain.Word41 = 6;
  plain.Int43 = 7;
  for (int i = 0; i < 8; ++i) plain.Bytes47[i] = static_cast<uint8_t>(10 + i);
  plain.Int57 = 57;
  plain.Int65 = 65;
  plain.Int69 = 69;
  plain.Int73 = 73;
  for (int i = 0; i < 4; ++i) plain.Bytes79[i] = static_cast<uint8_t>(79 + i);
  for (int k = 0; k < 15; ++k) plain.Words93[k] = static_cast<uint16_t>(k);
  for (int k = 0; k < 16; ++k) plain.Longs123[k] = 0x00010001u * static_cast<uint32_t>(k);
  for (int k = 0; k < 10; ++k)
    plain.Entries187[k] = {0x70000u + static_cast<uint32_t>(k), static_cast<uint8_t>(k)};

  // A few stored bytes checked against the file layout itself.
  const std::string bytes = ScrambledNpcRecord(plain);
  ASSERT_EQ(bytes.size(), static_cast<size_t>(NpcRecordSize));
  auto at16 = [&](size_t o) {
    return static_cast<uint16_t>(static_cast<uint8_t>(bytes[o]) | static_cast<uint8_t>(bytes[o + 1])
                                                                      << 8);
  };
  EXPECT_EQ(at16(0), 0x1234 ^ 0x6C4);
  EXPECT_EQ(bytes[2], 7);                          // length byte in place
  EXPECT_EQ(bytes.substr(16, 7), "emancpn");       // name bytes reversed in 3..22
  EXPECT_EQ(at16(23), 77);                         // the portrait is stored plain
  EXPECT_EQ(static_cast<uint8_t>(bytes[54]), 17);  // byte 54 is stored plain
  EXPECT_EQ(at16(183), 15);                        // the sixteenth long is stored plain
  EXPECT_EQ(at16(185), 15);
  EXPECT_EQ(at16(125), 0xC9);   // high half of the first long
  EXPECT_EQ(at16(187), 0xB8E);  // first 5-byte entry's low half
  EXPECT_EQ(at16(189), 7);      // and its high half is plain

  TNpcRecord back;
  ReadNpcRecord(reinterpret_cast<const uint8_t*>(bytes.data()), back);
  DescrambleNpcRecord(back);
  std::string a, b;
  WriteNpcRecord(plain, a);
  WriteNpcRecord(back, b);
  EXPECT_EQ(a, b);
}

TEST(NpcTable, SecondFileMergesIntoTheFirst) {
  ScopedDataFolder data;
  WriteFixtureFile(data.Path() + "Dat\\Npc3.Dat",
                   NpcFile({Npc(5, "a5"), Npc(9, "a9"), Npc(12, "a12")}));
  // The second file's names carry a leading byte that is dropped.
  WriteFixtureFile(data.Path() + "Dat\\Npc4.Dat", NpcFile({Npc(9, "#b9", 99), Npc(10, "#b10"),
                                                           Npc(40000, "#big"), Npc(1, "xabcd")}));
  LoadNpcTables(0);
  BuildNpcIdMap();

  EXPECT_EQ(IdsOfA(), (std::vector<uint16_t>{1, 5, 9, 10, 12, 40000}));
  EXPECT_EQ(NpcCountA, 6);
  EXPECT_EQ(NpcTableA[3].Name.Text(), "b9");  // B's row replaced A's
  EXPECT_EQ(NpcTableA[3].Figure, 99);
  EXPECT_EQ(NpcTableA[6].Name.Text(), "big");   // above every id: appended
  EXPECT_EQ(NpcTableA[1].Name.Text(), "abcd");  // a 5-byte name keeps its last 4
  EXPECT_EQ(NpcCountB, 4);
  EXPECT_EQ(NpcTableB[1].Name.Text(), "b9");
  EXPECT_EQ(NpcIdMap[10], 4);
  EXPECT_EQ(NpcIdMap[11], 0);

  // Mode 1 loads A alone, mode 2 B alone.
  LoadNpcTables(1);
  EXPECT_EQ(IdsOfA(), (std::vector<uint16_t>{5, 9, 12}));
  EXPECT_EQ(NpcTableA[2].Name.Text(), "a9");
}

TEST(NpcTable, FindNpcRecordSearchesRowsOneToCount) {
  ScopedDataFolder data;
  std::vector<TNpcRecord> rows;
  for (int i = 1; i <= 20; ++i) rows.push_back(Npc(static_cast<uint16_t>(100 + 10 * i)));
  // Row 0 holds the id of row 1 (written plain, never descrambled): a search
  // that looked at row 0 would answer 0 for it.
  std::vector<TNpcRecord> withHeader = rows;
  withHeader.insert(withHeader.begin(), Npc(110));
  WriteFixtureFile(data.Path() + "Dat\\Npc3.Dat", NpcFileBytes(withHeader, false));
  LoadNpcTables(1);
  ASSERT_EQ(NpcCountA, 20);
  EXPECT_EQ(FindNpcRecord(170), 7);
  for (int i = 1; i <= 20; ++i) EXPECT_EQ(FindNpcRecord(static_cast<uint16_t>(100 + 10 * i)), i);
  EXPECT_EQ(FindNpcRecord(175), 0);
  EXPECT_EQ(FindNpcRecord(0), 0);
}

TEST(NpcTable, WorkingFolderFallbackAndEmptyFiles) {
  ScopedDataFolder data;
  TempFolder work;
  ScopedWorkingFolder cwd(work.Native());
  ScopedMessageRecorder messages;
  LoadNpcTables(0);  // neither file anywhere
  EXPECT_EQ(messages.Texts,
            (std::vector<std::string>{"Npc3.Dat" + GB("档不存在"), "Npc4.Dat" + GB("档不存在")}));
  EXPECT_EQ(NpcCountA, 0);

  WriteFixtureFile("Npc3.Dat", NpcFile({Npc(42, "here")}));
  LoadNpcTables(1);
  ASSERT_EQ(NpcCountA, 1);
  EXPECT_EQ(NpcTableA[1].Name.Text(), "here");

  // An empty file and a file shorter than one record give count 0.
  WriteFixtureFile(data.Path() + "Dat\\Npc3.Dat", "");
  LoadNpcTables(1);
  EXPECT_EQ(NpcCountA, 0);
  EXPECT_EQ(FindNpcRecord(0), 0);
  WriteFixtureFile(data.Path() + "Dat\\Npc3.Dat", std::string(100, 'x'));
  LoadNpcTables(1);
  EXPECT_EQ(NpcCountA, 0);
}

TEST(NpcTable, TablesStopAtTenThousandRows) {
  ScopedDataFolder data;
  // 10,002 rows after the header: the last two do not fit.
  std::vector<TNpcRecord> many;
  for (int i = 0; i < NpcMaxCount + 2; ++i) many.push_back(Npc(static_cast<uint16_t>(2 * i + 2)));
  WriteFixtureFile(data.Path() + "Dat\\Npc3.Dat", NpcFile(many));
  // B: one id A holds (replaced even when A is full), two new ones (dropped).
  WriteFixtureFile(data.Path() + "Dat\\Npc4.Dat",
                   NpcFile({Npc(4, "#rep"), Npc(3, "#new"), Npc(65535, "#end")}));
  LoadNpcTables(0);
  EXPECT_EQ(NpcCountA, NpcMaxCount);
  EXPECT_EQ(NpcTableA[NpcMaxCount].Id, 2 * (NpcMaxCount - 1) + 2);
  EXPECT_EQ(NpcTableA[2].Name.Text(), "rep");
  EXPECT_EQ(FindNpcRecord(3), 0);
  EXPECT_EQ(FindNpcRecord(65535), 0);

  // With room for one more, the first new row of B goes in and the next is dropped.
  many.resize(NpcMaxCount - 1);
  WriteFixtureFile(data.Path() + "Dat\\Npc3.Dat", NpcFile(many));
  LoadNpcTables(0);
  EXPECT_EQ(NpcCountA, NpcMaxCount);
  EXPECT_EQ(FindNpcRecord(3), 2);
  EXPECT_EQ(FindNpcRecord(65535), 0);
}
