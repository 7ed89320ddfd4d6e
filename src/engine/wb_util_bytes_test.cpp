/*
 * Checks the byte-string readers, packers and movers against bytes written out by hand. One table
 * drives the integer readers and FirstCharIsOne through lambdas of a common signature, with short
 * texts and positions outside the text among its cases. The packers are compared with exact bytes
 * and also read back. The remaining tests cover TakeBytes, including its failure path, and the id
 * and flag helpers.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <string>

#include "engine/wb_util_bytes.h"
#include "platform/errors.h"

namespace {

// Takes ints so that values above 0x7F need no cast at each use, and appends one by one so that
// zero bytes are kept.
std::string B(std::initializer_list<int> Bytes) {
  std::string s;
  for (int b : Bytes) s.push_back(static_cast<char>(b));
  return s;
}

}  // namespace

TEST(ByteStringReaders, ValuesAndRangeErrors) {
  struct Case {
    const char* Name;
    // Results are widened to int64_t so that 65535, -1 and 4294967295 fit one Expected column.
    std::function<int64_t(const std::string&)> Read;
    std::string Text;
    int64_t Expected;  // unused when Throws
    bool Throws;
  };
  const auto word = [](const std::string& t) -> int64_t { return ReadWord16(t); };
  const auto wordAt = [](int32_t pos) {
    // Captures pos by value because the returned lambda outlives this call.
    return [pos](const std::string& t) -> int64_t { return ReadWord16At(t, pos); };
  };
  const auto int32 = [](const std::string& t) -> int64_t { return ReadInt32(t); };
  const auto int16 = [](const std::string& t) -> int64_t { return Str2ToInt16(t); };
  const auto int64 = [](const std::string& t) -> int64_t { return Str8ToInt64(t); };
  const auto str5 = [](const std::string& t) -> int64_t { return Str5ToInt64(t); };
  const auto first = [](const std::string& t) -> int64_t { return FirstCharIsOne(t); };
  const std::string abc = B({0x10, 0x20, 0x30, 0x40});
  // Positions count from 1: a word at 3 in the four bytes of abc takes 0x30 and 0x40 and gives
  // 0x4030, while a word at 4 would need a fifth byte and must throw.
  const Case cases[] = {
      {"ReadWord16 FF FF", word, B({0xFF, 0xFF}), 65535, false},
      {"ReadWord16 low byte first", word, B({0x34, 0x12, 0x99}), 0x1234, false},
      {"ReadWord16 one byte", word, B({0x01}), 0, true},
      {"ReadWord16At last two", wordAt(3), abc, 0x4030, false},
      {"ReadWord16At length", wordAt(4), abc, 0, true},
      {"ReadWord16At 0", wordAt(0), abc, 0, true},
      {"ReadWord16At -1", wordAt(-1), abc, 0, true},
      {"ReadWord16At huge", wordAt(std::numeric_limits<int32_t>::max()), abc, 0, true},
      {"ReadInt32 -1", int32, B({0xFF, 0xFF, 0xFF, 0xFF}), -1, false},
      {"ReadInt32 min", int32, B({0x00, 0x00, 0x00, 0x80}), -2147483648LL, false},
      {"ReadInt32 reads 4 of 5", int32, B({0x01, 0x02, 0x03, 0x04, 0x05}), 0x04030201, false},
      {"ReadInt32 three bytes", int32, B({0x01, 0x02, 0x03}), 0, true},
      {"Str2ToInt16 negative", int16, B({0xFE, 0xFF}), -2, false},
      {"Str2ToInt16 one byte", int16, B({0xFE}), 0, true},
      {"Str8ToInt64", int64, B({0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x81}),
       static_cast<int64_t>(0x8102030405060708ULL), false},
      {"Str8ToInt64 seven bytes", int64, B({1, 2, 3, 4, 5, 6, 7}), 0, true},
      {"Str5ToInt64 unsigned", str5, B({0x01, 0xFF, 0xFF, 0xFF, 0xFF}), 4294967295LL, false},
      {"Str5ToInt64 any flag but 0", str5, B({0x07, 0x00, 0x00, 0x00, 0x80}), 2147483648LL, false},
      {"Str5ToInt64 signed", str5, B({0x00, 0xFF, 0xFF, 0xFF, 0xFF}), -1, false},
      {"Str5ToInt64 four bytes", str5, B({0x01, 0xFF, 0xFF, 0xFF}), 0, true},
      {"FirstCharIsOne", first, B({0x01, 0x00}), 1, false},
      {"FirstCharIsOne 0x31", first, "1", 0, false},
      {"FirstCharIsOne empty", first, "", 0, true},
  };
  for (const Case& c : cases) {
    if (c.Throws) {
      EXPECT_THROW(c.Read(c.Text), ERangeError) << c.Name;
    } else {
      EXPECT_EQ(c.Read(c.Text), c.Expected) << c.Name;
    }
  }
  // Stands outside the table because Read there returns int64_t; seven bytes are one short of a
  // double.
  EXPECT_THROW(Str8ToDouble(B({0, 0, 0, 0, 0, 0, 0xF0})), ERangeError);
  EXPECT_TRUE(IsByteOne(1));
  // 0x31 is the character '1'; the test is for the byte value 1.
  EXPECT_FALSE(IsByteOne(0x31));
}

TEST(ByteStringPackers, NumbersRoundTrip) {
  EXPECT_EQ(Int64ToStr5(4294967295LL), B({0x01, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Int64ToStr5(-1), B({0x00, 0xFF, 0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(Int64ToStr5(0), B({0x01, 0x00, 0x00, 0x00, 0x00}));
  // Covers both ends of the accepted range and both sides of the flag change between -1 and 0.
  for (int64_t v : {int64_t{0}, int64_t{-1}, int64_t{4294967295LL}, int64_t{-2147483648LL}, int64_t{123456}})
    EXPECT_EQ(Str5ToInt64(Int64ToStr5(v)), v);
  // These two values lie one past each end of the accepted range.
  EXPECT_THROW(Int64ToStr5(4294967296LL), ERangeError);
  EXPECT_THROW(Int64ToStr5(-2147483649LL), ERangeError);

  EXPECT_EQ(Int64ToStr8(0x0102030405060708LL), B({8, 7, 6, 5, 4, 3, 2, 1}));
  // The minimum has only its top bit set, so it shows that the last byte, 0x80, survives both
  // ways.
  EXPECT_EQ(Str8ToInt64(Int64ToStr8(std::numeric_limits<int64_t>::min())),
            std::numeric_limits<int64_t>::min());
  // 1.0 is 3FF0000000000000 in memory order.
  EXPECT_EQ(Str8ToDouble(B({0, 0, 0, 0, 0, 0, 0xF0, 0x3F})), 1.0);
}

TEST(ByteStringMovers, TakeBytes) {
  // The explicit length 9 keeps the embedded zero; without it the string would end after "head".
  std::string text("head\0tail", 9);
  char taken[5] = {};
  TakeBytes(text, taken, 4);
  EXPECT_EQ(std::string(taken, 4), "head");
  EXPECT_EQ(text, std::string("\0tail", 5));
  char all[5];
  // Taking exactly what is left is allowed and empties the text.
  TakeBytes(text, all, 5);
  EXPECT_EQ(text, "");
  EXPECT_EQ(std::string(all, 5), std::string("\0tail", 5));

  text = "abc";
  // Marker bytes show that the size check comes before any copying.
  char untouched[4] = {'x', 'x', 'x', 'x'};
  try {
    TakeBytes(text, untouched, 4);
    // Records a failure when the call returns normally, since the check in the catch block would
    // then be skipped.
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "command string size too small: 4 3");
  }
  EXPECT_EQ(text, "abc");
  EXPECT_EQ(std::string(untouched, 4), "xxxx");
}

TEST(ByteStringMovers, IdsAndFlags) {
  EXPECT_EQ(MakeIdFromParts(0x1234, 0), 0x1234u);
  EXPECT_EQ(MakeIdFromParts(0x1234, 3), 0x11234u);
  // The largest id: 0xFF div 2 is 127, and 127 * 65536 + 65535 = 8388607.
  EXPECT_EQ(MakeIdFromParts(0xFFFF, 0xFF), 8388607u);
  uint8_t flags[3] = {1, 2, 3};
  FillThreeFlags(flags, 0);
  // The OR is 0 only when all three flags are 0.
  EXPECT_EQ(flags[0] | flags[1] | flags[2], 0);
}
