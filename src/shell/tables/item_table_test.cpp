/*
 * Checks the item table's loading, field descrambling, code map, name lookups, suit stones and
 * fixed code sets against data files the tests write themselves. Small helpers build plain
 * records, write them as a data file and run the load followed by the map build. The tables are
 * globals, so each test that loads them first declares a ScopedItemTable and then a
 * ScopedDataFolder, which is destroyed before it. Generated records carry codes and prices
 * computed from their position, so a wrong row shows up as a wrong number.
 */
#include "shell/tables/item_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/gb_text.h"
#include "testkit/data_folder.h"
#include "testkit/scoped_item_table.h"
#include "testkit/table_writers.h"

namespace {

TItemRecord Item(uint16_t code, const std::string& name, int32_t price = 0) {
  TItemRecord r;
  r.Code = code;
  r.Name.Assign(name);
  r.Price = price;
  return r;
}

// Count records with codes First, First+1, ... named "i<code>".
std::vector<TItemRecord> ItemRecords(int count, uint16_t first) {
  std::vector<TItemRecord> items;
  for (int i = 0; i < count; ++i) {
    const uint16_t code = static_cast<uint16_t>(first + i);
    items.push_back(Item(code, "i" + std::to_string(code), 10 * i));
  }
  return items;
}

void WriteItemFile(const ScopedDataFolder& data, const char* name,
                   const std::vector<TItemRecord>& items, const std::string& tail = "") {
  WriteFixtureFile(data.Path() + "Dat\\" + name, ItemFileBytes(items) + tail);
}

void LoadAndMap() {
  // The load must come first, because the map is built from rows 1 to ItemRowCount as they stand
  // at that moment.
  LoadItemTables();
  BuildItemCodeMap();
}

}  // namespace

TEST(ItemTable, TwoFilesThenTheBuiltInRows) {
  const ScopedItemTable kept;
  ScopedDataFolder data;
  WriteItemFile(data, "Item3.dat", ItemRecords(100, 1000));
  // A trailing partial record of the second file is ignored.
  WriteItemFile(data, "Item4.dat", ItemRecords(50, 2000), std::string(100, '\x55'));
  LoadAndMap();

  // The 100 + 50 file records take rows 0 to 149 and the built-ins rows 150 to 152; the count is
  // the last index, not the number of rows.
  EXPECT_EQ(ItemRowCount, 152);
  // Row 0 stays as read: its code is still scrambled.
  EXPECT_EQ(ItemTable[0].Code, 1000 ^ 0x7E3B);
  EXPECT_EQ(ItemTable[1].Code, 1001);
  EXPECT_EQ(ItemTable[1].Name.Text(), "i1001");
  EXPECT_EQ(ItemTable[99].Price, 990);
  EXPECT_EQ(ItemTable[100].Code, 2000);  // the second file starts at row 100
  EXPECT_EQ(ItemTable[149].Code, 2049);
  EXPECT_EQ(ItemTable[149].Name.Text(), "i2049");

  const TItemRecord& first = ItemTable[150];
  EXPECT_EQ(first.Name.Text(), GB("江湖追杀令"));
  EXPECT_EQ(first.Code, 48036);
  EXPECT_EQ(first.Kind, 38);
  EXPECT_EQ(first.FullCharges, 30);
  EXPECT_EQ(first.UseType, 10);
  EXPECT_EQ(first.Price, 1);
  EXPECT_EQ(first.Weight, 1);
  EXPECT_EQ(first.PicNo, 40006);
  EXPECT_EQ(first.Description.Text(), GB("使用後可以直接飞到所欲追杀对象之身边(限定场景)"));
  EXPECT_EQ(first.PicName.Text(), "gd071");
  const TItemRecord& second = ItemTable[151];
  EXPECT_EQ(second.Code, 23052);
  EXPECT_EQ(second.EquipSlot, 8);
  EXPECT_EQ(second.Byte172, 200);
  EXPECT_EQ(second.PicName.Text(), "g1743");
  const TItemRecord& third = ItemTable[152];
  EXPECT_EQ(third.Name.Text(), GB("青岚代币"));
  EXPECT_EQ(third.Code, 63057);
  EXPECT_EQ(third.Kind, 46);
  EXPECT_EQ(third.UseType, 4);
  EXPECT_EQ(third.Price, 0);
  EXPECT_TRUE(third.PicName.Empty());

  // Starts at a value no lookup returns, so the checks below show that the call writes the row.
  int row = -1;
  EXPECT_EQ(GetItemRecord(2049, row).Name.Text(), "i2049");
  EXPECT_EQ(row, 149);
  EXPECT_EQ(GetItemRow(48036), 150);
  // A code no row has answers row 0.
  EXPECT_EQ(GetItemRow(999), 0);
  EXPECT_EQ(&GetItemRecord(999, row), &ItemTable[0]);
  EXPECT_EQ(row, 0);
}

TEST(ItemTable, EachScrambledFieldComesBack) {
  // A record built byte by byte as the files store it.
  std::vector<uint8_t> raw(ItemRecordSize, 0);
  const char name[] = "abcdef";
  raw[0] = 6;
  // The whole 20-byte field is turned round, padding included: 'a' sits at byte 20 and 'f' at byte
  // 15, and descrambling brings 'a' to byte 1.
  for (int i = 0; i < 6; ++i) raw[20 - i] = static_cast<uint8_t>(name[i]);  // reversed in 1..20
  raw[193] = 3;
  raw[447] = 'x', raw[446] = 'y', raw[445] = 'z';  // reversed in 194..447
  raw[448] = 'Q';                                  // the 255th byte is not moved
  struct Field {
    size_t Offset;
    int Width;
    uint32_t Stored;
    int64_t (*Get)(const TItemRecord&);
    int64_t Expected;
  };
  // Fields stored without a key, such as offsets 158, 164 and 176, are listed to show that
  // descrambling leaves them alone. At 138 the key covers just the low 16 bits, and at 134 the
  // stored value equals the key and gives 0.
  const Field fields[] = {
      {130, 2, 0x0001 ^ 0x7E3B, [](const TItemRecord& r) -> int64_t { return r.Code; }, 1},
      {133, 1, 0x05 ^ 0xEB, [](const TItemRecord& r) -> int64_t { return r.Kind; }, 5},
      {134, 4, 0x7A5, [](const TItemRecord& r) -> int64_t { return r.Attr1Kind; }, 0},
      {138, 4, 0x12345678u ^ 0xBE15, [](const TItemRecord& r) -> int64_t { return r.Attr1Value; },
       0x12345678},
      {142, 4, 6205 ^ 0xC3D, [](const TItemRecord& r) -> int64_t { return r.Attr2Kind; }, 6205},
      {146, 4, 0xFFFFFFFFu ^ 0x4F2, [](const TItemRecord& r) -> int64_t { return r.Attr2Value; },
       -1},
      {150, 4, 7 ^ 0xD6A, [](const TItemRecord& r) -> int64_t { return r.Attr3Kind; }, 7},
      {154, 4, 8 ^ 0x2AE, [](const TItemRecord& r) -> int64_t { return r.Attr3Value; }, 8},
      {158, 2, 5501, [](const TItemRecord& r) -> int64_t { return r.ReqArt; }, 5501},
      {162, 1, 3 ^ 0x6E, [](const TItemRecord& r) -> int64_t { return r.EquipSlot; }, 3},
      {163, 1, 9 ^ 0x0E, [](const TItemRecord& r) -> int64_t { return r.Byte163; }, 9},
      {164, 1, 9, [](const TItemRecord& r) -> int64_t { return r.Byte164; }, 9},
      {173, 1, 200 ^ 0xDE, [](const TItemRecord& r) -> int64_t { return r.FullCharges; }, 200},
      {176, 1, 11, [](const TItemRecord& r) -> int64_t { return r.UseType; }, 11},
      {179, 4, 123456 ^ 0xF5A7, [](const TItemRecord& r) -> int64_t { return r.Price; }, 123456},
      {183, 1, 4 ^ 0xED, [](const TItemRecord& r) -> int64_t { return r.Weight; }, 4},
      {184, 2, 40006 ^ 0xC8F2, [](const TItemRecord& r) -> int64_t { return r.PicNo; }, 40006},
      {456, 4, 3, [](const TItemRecord& r) -> int64_t { return r.PoisonGrade; }, 3},
      {468, 4, 77, [](const TItemRecord& r) -> int64_t { return r.UseSubType; }, 77},
  };
  // Numbers are stored low byte first: the code 1 is stored as 0x7E3A, so byte 130 gets 0x3A and
  // byte 131 gets 0x7E.
  for (const Field& f : fields)
    for (int i = 0; i < f.Width; ++i)
      raw[f.Offset + static_cast<size_t>(i)] = static_cast<uint8_t>(f.Stored >> (8 * i));

  TItemRecord rec;
  ReadItemRecord(raw.data(), rec);
  DescrambleItemRecord(rec);
  EXPECT_EQ(rec.Name.Text(), "abcdef");
  EXPECT_EQ(rec.Description.Text(), "xyz");
  EXPECT_EQ(rec.Description.FBytes[255], 'Q');
  for (const Field& f : fields) EXPECT_EQ(f.Get(rec), f.Expected) << "offset " << f.Offset;

  // Item 58276 always gets use type 4.
  TItemRecord item58276;
  // The code goes in scrambled, since the function undoes the XOR itself; a plain 58276 would come
  // out as another code.
  item58276.Code = 58276 ^ 0x7E3B;
  // Use types have no key (offset 176 above), so the 4 can only come from the rule for this item.
  item58276.UseType = 1;
  DescrambleItemRecord(item58276);
  EXPECT_EQ(item58276.UseType, 4);

  // The test kit's scrambled record is the mirror of the reader.
  TItemRecord plain = Item(4321, "plain", 99);
  plain.Description.Assign("a description");
  plain.PicNo = 123;
  const std::string bytes = ScrambledItemRecord(plain);
  // ASSERT and not EXPECT: the reader takes 566 bytes from a bare pointer, so a shorter string
  // must end the test here.
  ASSERT_EQ(bytes.size(), static_cast<size_t>(ItemRecordSize));
  TItemRecord back;
  ReadItemRecord(reinterpret_cast<const uint8_t*>(bytes.data()), back);
  DescrambleItemRecord(back);
  // Writing both records out compares them whole, carried blocks included, without a check per
  // field.
  std::string a, b;
  WriteItemRecord(plain, a);
  WriteItemRecord(back, b);
  EXPECT_EQ(a, b);
}

TEST(ItemTable, CodeMapKeepsANamedRowAgainstALaterUnnamedOne) {
  const ScopedItemTable kept;
  ScopedDataFolder data;
  // Row 0 written plain, so its name could match if it were searched.
  WriteFixtureFile(data.Path() + "Dat\\Item3.dat",
                   ItemFileBytes({Item(1, "zero"), Item(500, "named"), Item(500, ""), Item(600, ""),
                                  Item(600, "later"), Item(700, "first"), Item(700, "second")},
                                 false));
  LoadAndMap();
  EXPECT_EQ(GetItemRow(500), 1);  // the unnamed row 2 does not replace it
  EXPECT_EQ(GetItemRow(600), 4);  // an unnamed row fills a free code; a named one replaces it
  EXPECT_EQ(GetItemRow(700), 6);  // the last named row wins
  // Names are looked up in the rows, not through the map: code 700 answers row 6, yet row 5 is
  // still found by its name.
  EXPECT_EQ(FindItemRowByName("first"), 5);
  EXPECT_EQ(FindItemRowByName("zero"), 0);  // row 0 is not searched
  EXPECT_EQ(FindItemRowByName("missing"), 0);
  // Here 0 is a real hit, which is why this lookup reports a failure as -1.
  EXPECT_EQ(FindFirstItemRowByName("zero"), 0);  // from row 0 on
  EXPECT_EQ(FindFirstItemRowByName("named"), 1);
  EXPECT_EQ(FindFirstItemRowByName("missing"), -1);
}

TEST(ItemTable, EmptyAndOverfullFiles) {
  const ScopedItemTable kept;
  {
    // No file at all: count stays above 0 and the built-ins take rows 1-3.
    ScopedDataFolder data;
    LoadAndMap();
    EXPECT_EQ(ItemRowCount, 3);
    EXPECT_EQ(ItemTable[0].Code, 0);
    EXPECT_EQ(ItemTable[1].Code, 48036);
    EXPECT_EQ(ItemTable[3].Code, 63057);
    EXPECT_EQ(GetItemRow(63057), 3);
    EXPECT_EQ(GetItemRow(0), 0);
  }
  {
    // 20,000 + 10,000 records: the files fill rows 0..29,997, the rest is
    // dropped, and the built-ins still fit.
    ScopedDataFolder data;
    WriteItemFile(data, "Item3.dat", ItemRecords(20000, 1));
    // These records fill rows 20,000 to 29,997 and use codes from 30001 to 40000, clear of the
    // built-in rows' 48036, 23052 and 63057.
    WriteItemFile(data, "Item4.dat", ItemRecords(10000, 30001));
    LoadAndMap();
    // 30,000 is the last index of ItemTable; one more file record would leave a built-in row no
    // place.
    EXPECT_EQ(ItemRowCount, 30000);
    EXPECT_EQ(ItemTable[29997].Code, 30001 + 9997);
    EXPECT_EQ(ItemTable[29998].Code, 48036);
    EXPECT_EQ(ItemTable[30000].Code, 63057);
    // Record 9998 of the second file, code 39999, is the first one dropped, so its code answers
    // row 0.
    EXPECT_EQ(GetItemRow(30001 + 9998), 0);
  }
}

TEST(ItemTable, SuitStonesEndAtCodeZero) {
  const ScopedItemTable kept;
  ScopedDataFolder data;
  // stones[2] keeps code 0 and becomes the end mark, so the record with 404 after it is not
  // loaded.
  std::vector<TSuitStoneRecord> stones(4);
  stones[0].Code = 101;
  stones[1].Code = 202;
  stones[1].MaxLevel = 9;
  stones[3].Code = 404;  // after the end mark
  WriteFixtureFile(data.Path() + "Dat\\SuitStone.dat", SuitStoneFileBytes(stones));
  LoadItemTables();
  EXPECT_EQ(SuitStoneCount, 2);
  EXPECT_EQ(FindSuitStone(202), 2);
  EXPECT_EQ(SuitStones[1].MaxLevel, 9);
  EXPECT_EQ(FindSuitStone(404), -1);

  // At most 100 records are kept.
  std::vector<TSuitStoneRecord> many(130);
  // Codes start at 1 because a 0 would end the list, and each code equals its 1-based index.
  for (size_t i = 0; i < many.size(); ++i) many[i].Code = static_cast<uint16_t>(i + 1);
  WriteFixtureFile(data.Path() + "Dat\\SuitStone.dat", SuitStoneFileBytes(many));
  LoadItemTables();
  EXPECT_EQ(SuitStoneCount, 100);
  EXPECT_EQ(FindSuitStone(100), 100);
  EXPECT_EQ(FindSuitStone(101), -1);
}

TEST(ItemTable, FixedCodeSets) {
  struct Socket {
    uint16_t Code;
    int Limit, Grade;
  };
  for (const Socket& s : {Socket{34485, 1, 1}, Socket{34362, 8, 3}, Socket{34500, 0, 0},
                          Socket{34949, 7, 3}, Socket{34926, 4, 2}, Socket{34360, 0, 0}}) {
    int grade = -1;
    EXPECT_EQ(GetEquipSocketInfo(s.Code, grade), s.Limit) << s.Code;
    EXPECT_EQ(grade, s.Grade) << s.Code;
  }
  struct Kind {
    uint16_t Code;
    int Expected;
  };
  for (const Kind& k : {Kind{26099, 1}, Kind{18126, 2}, Kind{15123, 3}, Kind{61853, 4},
                        Kind{44120, 5}, Kind{27176, 6}, Kind{11185, -1}, Kind{0, -1}})
    EXPECT_EQ(GetSpecialItemKind(k.Code), k.Expected) << k.Code;
  // Kind is reused with Expected as the grade. 27176 is both special kind 6 and grade 4, while its
  // neighbour 27177 has no grade.
  for (const Kind& k :
       {Kind{22097, 3}, Kind{25086, 1}, Kind{26103, 2}, Kind{27176, 4}, Kind{27177, 0}})
    EXPECT_EQ(GetEquipChoiceGrade(k.Code), k.Expected) << k.Code;
  // Starts at 5 to show that a failed lookup still clears the output.
  int32_t value = 5;
  EXPECT_FALSE(FindItemAttribute(11001, value));
  EXPECT_EQ(value, 0);
  EXPECT_EQ(FindSuitRecord(1), -1);
}
