/*
 * Checks the byte conversions first, then the writer and the reader built on them. The tests use
 * local writer and reader objects rather than the shared ones, so no state passes between them.
 * Much of the weight lies on failure: what is returned, and whether the buffer or the position has
 * moved.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "testkit/wire_frames.h"

TEST(FieldConversions, EncodersAndDecoders) {
  EXPECT_EQ(WordToLEBytes2(0x5678), Hex("78 56"));
  // Bits above 15 are dropped, so 0x12345678 gives the same two bytes as 0x5678.
  EXPECT_EQ(WordToLEBytes2(0x12345678), Hex("78 56"));
  EXPECT_EQ(IntToLEBytes4(-2), Hex("FE FF FF FF"));
  EXPECT_EQ(IntToLEBytes4(0x01020304), Hex("04 03 02 01"));

  struct Case {
    const char* Bytes;
    int32_t Value;
  } cases[] = {
      {"FF FF FF FF", -1}, {"01 00 00 F0", -268435455}, {"FF FF", 65535},
      {"80", 128},         {"01 02 03", 0},             {"", 0},
      {"01 02 03 04 05", 0},
  };
  // Lengths 0, 3 and 5 have no integer form and must give 0; the hex text is printed on failure to
  // identify the case.
  for (const Case& k : cases) EXPECT_EQ(LEBytesToInt(Hex(k.Bytes)), k.Value) << k.Bytes;
  EXPECT_EQ(LEBytesToInt64(Hex("FE FF FF FF FF FF FF FF")), -2);
  EXPECT_EQ(LEBytesToInt64(Hex("00 00 00 00 01 00 00 00")), 0x100000000LL);
  EXPECT_EQ(LEBytesToInt64(Hex("01 02 03 04")), 0);
}

TEST(FieldConversions, LengthStrings) {
  EXPECT_EQ(ByteLenString("ab"), Hex("02 61 62"));
  EXPECT_EQ(ByteLenString(""), Hex("00"));
  EXPECT_EQ(ByteLenString(std::string(255, 'x')).size(), 256u);
  EXPECT_THROW(ByteLenString(std::string(256, 'x')), ERangeError);
  EXPECT_EQ(WordLenString("ab"), Hex("02 00 61 62"));
  // 300 is 0x012C, so the length bytes are 2C 01.
  EXPECT_EQ(WordLenString(std::string(300, 'x')).substr(0, 2), Hex("2C 01"));
  EXPECT_THROW(WordLenString(std::string(65536, 'x')), ERangeError);
}

TEST(FieldConversions, BlocksAndBits) {
  char block[8];
  // The '#' filling makes untouched bytes visible: the refused sizes must leave it, and a block of
  // 4 must not reach the fifth byte.
  std::memset(block, '#', sizeof block);
  EXPECT_FALSE(StringToBlock("x", block, 1025));
  EXPECT_FALSE(StringToBlock("x", block, 0));
  EXPECT_EQ(block[0], '#');
  EXPECT_TRUE(StringToBlock("xy", block, 4));
  EXPECT_EQ(std::string(block, 5), std::string("xy\0\0#", 5));
  EXPECT_TRUE(StringToBlock(std::string(1025, 'z'), block, 3));  // too long: zeros only
  EXPECT_EQ(std::string(block, 3), std::string(3, '\0'));

  EXPECT_TRUE(HasAllBits32(0xF0F0F0F0u, 0x80000010u));
  EXPECT_FALSE(HasAllBits32(0xF0F0F0F0u, 0x0000000Fu));
  EXPECT_TRUE(HasAllBits16(0x0300, 0x0100));
  // 0x05 and 0x06 share only bit 2, and a partial match is not enough.
  EXPECT_FALSE(HasAllBits8(0x05, 0x06));
  EXPECT_TRUE(HasAllBits8(0x05, 0));
}

TEST(NetWriter, FieldsInOrder) {
  TNetCommon_Write w;
  EXPECT_TRUE(w.WriteCode(193));
  EXPECT_TRUE(w.WriteByte(7));
  EXPECT_TRUE(w.WriteWord(0x0102));
  EXPECT_TRUE(w.WriteLongWord(0xFFFFFFFFLL));
  EXPECT_TRUE(w.WriteInteger(-2));
  EXPECT_TRUE(w.WriteString("ab"));
  // The false result does not mean that nothing was written: the length 00 00 still ends the
  // expected bytes below.
  EXPECT_FALSE(w.WriteString(""));
  EXPECT_EQ(w.GetData(), Hex("C1 07 02 01 FF FF FF FF FE FF FF FF 02 00 61 62 00 00"));

  const std::string before = w.GetData();
  EXPECT_THROW(w.WriteLongWord(-1), ERangeError);
  EXPECT_THROW(w.WriteString(std::string(65536, 'x')), ERangeError);
  EXPECT_EQ(w.GetData(), before);  // nothing appended
  w.Clear();
  EXPECT_EQ(w.GetData(), "");
}

TEST(NetReader, FixedWidthFieldsAndTheEnd) {
  TNetCommon_Read r;
  // The fields start at positions 1, 2, 4 and 8, which leaves only the byte 09 at position 16.
  r.SetBuffer(Hex("07 02 01 04 03 02 01 FE FF FF FF FF FF FF FF 09"), 1);
  EXPECT_EQ(r.ReadByte(), 7);
  EXPECT_EQ(r.ReadWord(), 0x0102);
  EXPECT_EQ(r.ReadLongWord(), 0x01020304u);
  EXPECT_EQ(r.ReadInt64(), -2);
  EXPECT_EQ(r.FPos, 16);
  EXPECT_TRUE(r.HasBytes(1));
  EXPECT_FALSE(r.HasBytes(2));
  EXPECT_EQ(r.ReadWord(), 0);  // one byte left: 0, position kept
  EXPECT_EQ(r.FPos, 16);
  EXPECT_EQ(r.ReadInteger(), 0);
  // The two failed wider reads did not use up the last byte, so it can still be read by itself.
  EXPECT_EQ(r.ReadByte(), 9);
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(r.ReadByte(), 0);
  EXPECT_EQ(r.ReadRest(), "");
  EXPECT_EQ(r.FPos, 17);
}

TEST(NetReader, LongWordRangeError) {
  TNetCommon_Read r;
  r.SetBuffer(Hex("01 00 00 F0"), 1);
  EXPECT_THROW(r.ReadLongWord(), ERangeError);
  EXPECT_EQ(r.FPos, 1);
  // The refused dword is still unread, and the signed read accepts the same four bytes.
  EXPECT_EQ(r.ReadInteger(), -268435455);
}

TEST(NetReader, StringsBlocksAndRest) {
  TNetCommon_Read r;
  r.SetBuffer(Hex("05 00 31 32"), 1);  // 5 bytes announced, 2 left
  EXPECT_EQ(r.ReadString(), "");
  EXPECT_EQ(r.FPos, 3);  // the length stays consumed
  EXPECT_EQ(r.ReadRest(), "12");
  EXPECT_TRUE(r.AtEnd());

  // The body holds "ab", an empty string, "xyz", "q" and a single FF, each string with its
  // two-byte length.
  r.SetBuffer(Hex("02 00 61 62 00 00 03 00 78 79 7A 01 00 71 FF"), 1);
  EXPECT_EQ(r.ReadString(), "ab");
  char block[6];
  std::memset(block, '#', sizeof block);
  EXPECT_FALSE(r.ReadBlock(block, 5));  // empty string: untouched
  EXPECT_EQ(block[0], '#');
  EXPECT_TRUE(r.ReadBlock(block, 5));
  EXPECT_EQ(std::string(block, 6), std::string("xyz\0\0#", 6));
  // "q" is consumed although size 1025 is refused, so only FF remains for ReadRest.
  EXPECT_FALSE(r.ReadBlock(block, 1025));  // read, but the size is refused
  EXPECT_EQ(r.ReadRest(), Hex("FF"));

  r.SetBuffer(Hex("01"), 1);
  EXPECT_EQ(r.ReadString(), "");  // no room for the length: nothing consumed
  EXPECT_EQ(r.FPos, 1);
}
