#include "testkit/le_fields.h"
#include "text/CVCode.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

namespace {

// Restores one GB table entry when a test is done with it.
struct GBEntryGuard {
  int Index;
  uint16_t Saved;
  explicit GBEntryGuard(int index) : Index(index), Saved(GBToBig5Table[index]) {}
  ~GBEntryGuard() { GBToBig5Table[Index] = Saved; }
};
struct Big5EntryGuard {
  int Index;
  uint16_t Saved;
  explicit Big5EntryGuard(int index) : Index(index), Saved(Big5ToGBTable[index]) {}
  ~Big5EntryGuard() { Big5ToGBTable[Index] = Saved; }
};

TEST(CVCode, GBToBig5RowsOfTheBuiltInTable) {
  struct Row { int gb; int big5; } rows[] = {
      {0xB9FA, 0xB0EA},  // 国 -> 國
      {0xD2BB, 0xA440},  // 一
      {0xD6D0, 0xA4A4},  // 中
      {0xA1A1, 0x2020},  // ideographic space -> two blanks
      {0xA4A1, 0xC6E7},  // first hiragana
      {0xA4F3, 0xC77A},  // last hiragana
      {0xA5A1, 0xC77B},  // first katakana
      {0xA5F6, 0xC7F2},  // last katakana
      {0xA1A4, 0xA145},  // katakana middle dot
      {0xDCC3, 0xA1BC},  // no BIG5 form: the white square
      {0xDFB9, 0xA458}, {0xDFC7, 0xA564},
      {0xB2C5, 0xC5D7}, {0xCCA8, 0xBB4F},
      {0xB8C9, 0xA47A}, {0xD3DA, 0xA45F},
      {0xA9A5, 0xF9F9},
      // The first traditional form lacks a BIG5 code, another has one.
      {0xCEAA, 0xACB0},  // 为 -> 為
      {0xD6DA, 0xB2B3},  // 众 -> 眾
      {0xC6F4, 0xB1D2},  // 启 -> 啟
      {0xA1DD, 0xA1D9},  // ≥ -> ≧
  };
  for (const auto& r : rows) {
    const std::string in = WordToPair(uint16_t(r.gb));
    EXPECT_EQ(GBToBig5(in, true), WordToPair(uint16_t(r.big5))) << std::hex << r.gb;
    EXPECT_EQ(GBToBig5(in, false), in);
  }
  // The kana rows follow BIG5 cell order across the trail-byte gap.
  EXPECT_EQ(GBToBig5(Bytes({0xA4, 0xB8}), true), Bytes({0xC6, 0xFE}));
  EXPECT_EQ(GBToBig5(Bytes({0xA4, 0xB9}), true), Bytes({0xC7, 0x40}));
  EXPECT_EQ(GBToBig5Table[8178], 0xC2C8);
  EXPECT_EQ(GBToBig5Table[8179], UnmappedCode);
}

TEST(CVCode, Big5ToGBRowsOfTheBuiltInTable) {
  struct Row { int big5; int gb; } rows[] = {
      {0xB0EA, 0xB9FA}, {0xA440, 0xD2BB}, {0xA4A4, 0xD6D0}, {0xB0AE, 0xC7AC},
      {0xF9D6, 0xB39E}, {0xA140, 0xA1A1}, {0xA14D, 0xA3AC}, {0xA271, 0xA9EF},
      {0xA3C0, 0x2020},  // no character
      {0xC6E7, 0x2020},  // the extension area
  };
  for (const auto& r : rows)
    EXPECT_EQ(Big5ToGB(WordToPair(uint16_t(r.big5))), WordToPair(uint16_t(r.gb))) << std::hex << r.big5;
  // A lead byte of 0xFF has no slot in the table and passes byte by byte.
  EXPECT_EQ(Big5ToGB(Bytes({0xFF, 0xA1})), Bytes({0xFF, 0xA1}));
  EXPECT_EQ(Big5ToGB(""), "");
}

TEST(CVCode, WalkCopiesWhatStartsNoPair) {
  EXPECT_EQ(GBToBig5(Bytes({0x41, 0xB9, 0xFA}), true), Bytes({0x41, 0xB0, 0xEA}));
  EXPECT_EQ(GBToBig5(Bytes({0x41, 0xB9}), true), Bytes({0x41, 0xB9}));  // lone lead at the end
  EXPECT_EQ(GBToBig5(Bytes({0x81, 0x40}), true), Bytes({0x81, 0x40}));  // GBK-only
  EXPECT_EQ(GBToBig5("", true), "");
}

TEST(CVCode, ItemLinksPassThroughEveryConverter) {
  // NUL and five bytes that look like pairs, then a character that converts.
  const std::string link = Bytes({0, 0xB9, 0xFA, 0xB9, 0xFA, 0xB9, 0xB9, 0xFA});
  EXPECT_EQ(GBToBig5(link, true), Bytes({0, 0xB9, 0xFA, 0xB9, 0xFA, 0xB9, 0xB0, 0xEA}));
  const std::string big5Link = Bytes({0, 0xB0, 0xEA, 0xB0, 0xEA, 0xB0, 0xB0, 0xEA});
  EXPECT_EQ(Big5ToGB(big5Link), Bytes({0, 0xB0, 0xEA, 0xB0, 0xEA, 0xB0, 0xB9, 0xFA}));
  // A NUL among the last five bytes copies the rest unchanged.
  const std::string tail = Bytes({0xB9, 0xFA, 0, 0xB9, 0xFA});
  EXPECT_EQ(GBToBig5(tail, true), Bytes({0xB0, 0xEA, 0, 0xB9, 0xFA}));
  EXPECT_EQ(Big5ToGB(Bytes({0xB0, 0xEA, 0, 0xB0, 0xEA})), Bytes({0xB9, 0xFA, 0, 0xB0, 0xEA}));
}

TEST(CVCode, ExceptionSlotAndSetters) {
  GBEntryGuard guard13000(13000), guard5(5);
  Big5EntryGuard guardBig5(5);
  const std::string xun = Bytes({0xDE, 0xB9});  // 薰 reaches slot 13000, not its grid cell
  EXPECT_EQ(GBIndex(xun), 13000);
  EXPECT_EQ(GBToBig5(xun, true), "  ");
  EXPECT_TRUE(SetGBToBig5Entry(13000, 0xC2C8));
  EXPECT_EQ(GBToBig5(xun, true), Bytes({0xC2, 0xC8}));

  // The two setters differ on a too large value.
  EXPECT_FALSE(SetGBToBig5Entry(13001, 1));
  const uint16_t before = GBToBig5Table[5];
  EXPECT_FALSE(SetGBToBig5Entry(5, 0x10000));
  EXPECT_EQ(GBToBig5Table[5], before);
  EXPECT_TRUE(SetBig5ToGBEntry(5, 0x10000));
  EXPECT_EQ(Big5ToGBTable[5], 0x2020);
  EXPECT_FALSE(SetBig5ToGBEntry(14758, 1));
  EXPECT_FALSE(SetBig5ToGBEntry(-1, 1));
}

TEST(CVCode, PairTestsAndIndexes) {
  EXPECT_FALSE(IsGBPair(Bytes({0xB9})));
  EXPECT_FALSE(IsGBPair(Bytes({0xF8, 0xA1})));
  EXPECT_TRUE(IsGBPair(Bytes({0xF7, 0xFE})));
  EXPECT_TRUE(IsBig5Pair(Bytes({0xFF, 0x40})));
  EXPECT_FALSE(IsBig5Pair(Bytes({0xA4, 0x7F})));
  EXPECT_EQ(GBIndex("A"), -1);
  EXPECT_EQ(GBIndex(Bytes({0x41, 0x41})), (0x41 - 0xA1) * 94 + (0x41 - 0xA1));
  EXPECT_EQ(Big5Index(Bytes({0xA4, 0x7F})), -1);
  EXPECT_EQ(Big5Index(Bytes({0xA1, 0xA1})), 63);
  EXPECT_EQ(Big5Index(Bytes({0xA0, 0x40})), -157);
  EXPECT_EQ(GBPairToBig5(0xB9, 0xFA), 0xB0EA);
  EXPECT_EQ(GBPairToBig5(0x81, 0x40), 0x8140);
}

TEST(CVCode, HexToInt) {
  EXPECT_EQ(HexToInt("7FFFFFFF"), 2147483647);
  EXPECT_EQ(HexToInt("C2C8"), 0xC2C8);
  EXPECT_EQ(HexToInt(""), 0);
  EXPECT_EQ(HexToInt("1a"), 0);
  EXPECT_EQ(HexToInt("12G4"), 0);
  EXPECT_THROW(HexToInt("80000000"), EIntOverflow);
}

}  // namespace
