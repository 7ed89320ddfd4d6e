/*
 * Checks RecordReader's byte order and that a refused read leaves the position where it was.
 */
#include "platform/record_bytes.h"

#include <gtest/gtest.h>

#include "platform/errors.h"

TEST(RecordReader, ReadsLittleEndianFieldsInOrder) {
  // Fields of 1, 2, 4 and 8 bytes end at position 15; xyz makes 18.
  const std::string bytes("\x01\x34\x12\xFE\xFF\xFF\xFF\x08\x07\x06\x05\x04\x03\x02\x81xyz", 18);
  RecordReader r(bytes);
  EXPECT_EQ(r.U8(), 1);
  EXPECT_EQ(r.U16(), 0x1234);
  EXPECT_EQ(r.I32(), -2);
  EXPECT_EQ(r.U64(), 0x8102030405060708ull);
  EXPECT_EQ(r.Position(), 15u);
  EXPECT_EQ(r.Rest(), "xyz");
  EXPECT_EQ(r.Remaining(), 0u);
  EXPECT_EQ(RecordReader(bytes, 1).I16(), 0x1234);
  EXPECT_EQ(RecordReader(bytes, 1).UInt(3), 0xFE1234u);
}

TEST(RecordReader, ReadingPastTheEndRaisesAndMovesNothing) {
  const std::string bytes("\x01\x02\x03", 3);
  RecordReader r(bytes);
  r.Skip(2);
  EXPECT_TRUE(r.Has(1));
  EXPECT_FALSE(r.Has(2));
  EXPECT_THROW(r.U16(), EReadError);
  EXPECT_EQ(r.Position(), 2u);
  // The size is compared with the bytes remaining, not added to the position, so it cannot wrap.
  EXPECT_THROW(r.Text(SIZE_MAX), EReadError);  // a declared size beyond all memory
  EXPECT_EQ(r.U8(), 3);
  EXPECT_THROW(r.U8(), EReadError);
  EXPECT_EQ(r.Text(0), "");
  EXPECT_THROW(RecordReader(bytes, 4), EReadError);
  EXPECT_NO_THROW(RecordReader(bytes, 3));
  TShortString<4> slot;
  // The slot takes 5 bytes, its length byte and 4 more, but only 3 exist.
  EXPECT_THROW(RecordReader(bytes).Str(slot), EReadError);
}
