#include "engine/decode.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "testkit/lzss_writer.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Decodes with room for Capacity bytes followed by guard bytes that must stay.
Bytes Decode(const Bytes& Packed, size_t Capacity = 1 << 16) {
  Bytes out(Capacity + 16, 0xA5);
  const size_t n = LzssDecode(Packed.size(), Packed.data(), out.data(), Capacity);
  EXPECT_LE(n, Capacity);
  for (size_t k = n; k < out.size(); ++k) EXPECT_EQ(out[k], 0xA5) << "written past the result at " << k;
  out.resize(n);
  return out;
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Picture-like bytes: runs, rows repeating the row above with changes, noise.
Bytes PictureLike(size_t Size, uint32_t Seed) {
  std::mt19937 rng(Seed);
  Bytes out;
  const size_t row = 200;
  while (out.size() < Size) {
    const unsigned kind = rng() % 3;
    const size_t count = 1 + rng() % 60;
    for (size_t k = 0; k < count && out.size() < Size; ++k) {
      if (kind == 0) out.push_back(static_cast<uint8_t>(out.empty() ? 7 : out.back()));
      else if (kind == 1 && out.size() >= row) out.push_back(out[out.size() - row] ^ (rng() % 16 == 0));
      else out.push_back(static_cast<uint8_t>(rng()));
    }
  }
  return out;
}

// The fast decoder against the plain ring decoder: same bytes, same count,
// same ring left behind.
void ExpectSameAsPlain(const Bytes& Packed, size_t Capacity) {
  Bytes plain(Capacity);
  uint8_t ring[4096];
  const size_t expected = LzssDecodePlain(Packed.size(), Packed.data(), plain.data(), Capacity, ring);
  plain.resize(expected);
  ASSERT_EQ(Decode(Packed, Capacity), plain) << "capacity " << Capacity;
  ASSERT_EQ(std::memcmp(LzssRing, ring, sizeof ring), 0);
}

}  // namespace

TEST(LzssDecode, LiteralsAndBlankRing) {
  EXPECT_EQ(Decode({0xFF, 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h'}), Text("abcdefgh"));
  // A match before any output reads the blank ring, 4078..4095 included.
  EXPECT_EQ(Decode({0x00, 0x00, 0x00}), Text("   "));
  Bytes fromTop{0x00};
  LzssPutMatch(fromTop, 4090, 18);
  EXPECT_EQ(Decode(fromTop), Bytes(18, 0x20));
  // Early matches mix blanks and bytes just written: position 4076 with one
  // byte written reads two blanks, then 'x' at 4078, then the bytes it wrote.
  Bytes mixed{0x01, 'x'};
  LzssPutMatch(mixed, 4076, 6);
  EXPECT_EQ(Decode(mixed), Text("x  x  x"));
}

TEST(LzssDecode, MatchRepeatingTheLastByte) {
  // One literal moves R to 4079; position R - 1 with length 18 repeats it.
  Bytes packed{0x01, 'x'};
  LzssPutMatch(packed, 4078, 18);
  EXPECT_EQ(Decode(packed), Bytes(19, 'x'));
  // The same after the ring has wrapped and the output outgrew the window.
  Bytes data(5000);
  for (size_t k = 0; k < data.size(); ++k) data[k] = static_cast<uint8_t>(k * 7 + k / 256);
  Bytes longer = LzssPackLiterals(data);
  longer.push_back(0x00);
  LzssPutMatch(longer, (4078 + 5000 - 1) & 0xFFF, 18);
  Bytes expected = data;
  expected.insert(expected.end(), 18, data.back());
  EXPECT_EQ(Decode(longer), expected);
}

TEST(LzssDecode, Header) {
  const Bytes stream{0xFF, '1', '2', '3', '4', '5', '6', '7', '8'};
  EXPECT_EQ(Decode(LzssWithHeader(stream, 8)), Text("12345678"));
  // A negative size still marks a header: it is skipped the same way.
  EXPECT_EQ(Decode(LzssWithHeader(stream, -1)), Text("12345678"));
  // A header and no stream.
  EXPECT_EQ(Decode(LzssWithHeader({}, 100)), Bytes{});
  // A size of 0 is no header: 56 8D 0F 20 00 00 00 00 decodes as stream.
  // Flag 0x56: a match of 18 blanks (8D 0F), literals 20 and 00, a match at
  // ring position 0 of length 3 over the two bytes just written at 0 and 1,
  // and a last literal 00.
  Bytes expected(18, 0x20);
  for (uint8_t b : {0x20, 0x00, 0x20, 0x00, 0x20, 0x00}) expected.push_back(b);
  EXPECT_EQ(Decode(LzssWithHeader({}, 0)), expected);
  // Fewer than 8 bytes is never a header, even when they start with the magic.
  expected.assign(18, 0x20);
  expected.push_back(0x20);
  expected.push_back('q');
  EXPECT_EQ(Decode({0x56, 0x8D, 0x0F, 0x20, 'q'}), expected);
}

TEST(LzssDecode, TruncatedInput) {
  EXPECT_EQ(Decode({}), Bytes{});
  EXPECT_EQ(Decode({0xFF}), Bytes{});
  EXPECT_EQ(Decode({0xFF, 'a', 'b'}), Text("ab"));
  // A match whose second byte is missing writes nothing.
  EXPECT_EQ(Decode({0x02, 0x00, 0x00, 'z', 0x05}), Text("   z"));
  // Flag bits left over in the last flag byte do nothing.
  EXPECT_EQ(Decode({0x00, 0x00, 0x00}), Text("   "));
}

TEST(LzssDecode, StopsAtTheCapacity) {
  const Bytes data = PictureLike(3000, 1);
  const Bytes packed = LzssPackGreedy(data);
  for (size_t capacity : {size_t{0}, size_t{1}, size_t{5}, size_t{17}, size_t{143}, size_t{144},
                          size_t{2999}, size_t{3000}, size_t{3001}}) {
    const Bytes got = Decode(packed, capacity);
    ASSERT_EQ(got.size(), std::min(capacity, data.size()));
    EXPECT_TRUE(std::equal(got.begin(), got.end(), data.begin())) << "capacity " << capacity;
  }
  // Within one long match.
  Bytes run{0x01, 'r'};
  LzssPutMatch(run, 4078, 18);
  EXPECT_EQ(Decode(run, 10), Bytes(10, 'r'));
}

TEST(LzssDecode, SameAsPlainRingDecoder) {
  // Picture-like data packed with matches, at several sizes around the ring's
  // size and with capacities cutting it anywhere.
  for (size_t size : {size_t{1}, size_t{100}, size_t{4077}, size_t{4096}, size_t{4097}, size_t{20000}}) {
    const Bytes packed = LzssPackGreedy(PictureLike(size, static_cast<uint32_t>(size)));
    ExpectSameAsPlain(packed, size);
    ExpectSameAsPlain(packed, size / 2);
  }
  // Every short distance with every length, each match followed by a
  // literal so that the next one starts at another offset.
  LzssStreamWriter crafted;
  for (char c : std::string("abcdefghijklmnopqrstuvwxyz0123456789")) crafted.Literal(static_cast<uint8_t>(c));
  for (unsigned dist = 1; dist <= 20; ++dist) {
    for (unsigned len = 3; len <= 18; ++len) {
      crafted.MatchBack(dist, len);
      crafted.Literal(static_cast<uint8_t>(dist * 16 + len));
    }
  }
  ExpectSameAsPlain(crafted.Stream(), 1 << 16);
  // Random streams: matches anywhere in the ring, into the blanks and at
  // distance 4096, over every length.
  std::mt19937 rng(42);
  for (int round = 0; round < 300; ++round) {
    Bytes packed(rng() % 3000);
    for (uint8_t& b : packed) b = static_cast<uint8_t>(rng());
    ExpectSameAsPlain(packed, rng() % 2 ? 1 << 16 : rng() % 20000);
  }
}

TEST(LzssPackGreedy, RoundTripsAndCompresses) {
  const Bytes data = PictureLike(50000, 3);
  const Bytes packed = LzssPackGreedy(data);
  EXPECT_EQ(Decode(packed, data.size()), data);
  EXPECT_LT(packed.size(), data.size() * 3 / 4);
  EXPECT_EQ(Decode(LzssPackLiterals(data), data.size()), data);
}

TEST(GetLzssSize, HeaderSizes) {
  struct Case {
    Bytes Data;
    int32_t Size;
    int64_t Checked;
  };
  const Bytes group = LzssPackLiterals(Bytes(8, 'a'));  // 9 bytes: a flag, eight literals
  const size_t most = LzssMaxUnpackedSize(group.size());
  const Case cases[] = {
      {{}, 0, 0},
      {{0x56, 0x8D, 0x0F, 0x20, 0x10, 0x00, 0x00}, 0, 0},  // 7 bytes: no header
      {{0x57, 0x8D, 0x0F, 0x20, 0x10, 0x00, 0x00, 0x00}, 0, 0},
      {LzssWithHeader(group, 8), 8, 8},
      {LzssWithHeader(group, 0), 0, 0},
      {LzssWithHeader(group, -5), -5, -1},
      {LzssWithHeader(group, INT32_MIN), INT32_MIN, -1},
      {LzssWithHeader(group, INT32_MAX), INT32_MAX, -1},
      {LzssWithHeader(group, static_cast<int32_t>(most)), static_cast<int32_t>(most),
       static_cast<int64_t>(most)},
      {LzssWithHeader(group, static_cast<int32_t>(most + 1)), static_cast<int32_t>(most + 1), -1},
      {LzssWithHeader({}, 1), 1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetLzssSize(c.Data.data(), c.Data.size()), c.Size);
    EXPECT_EQ(GetLzssSizeChecked(c.Data.data(), c.Data.size()), c.Checked);
  }
}

TEST(GetLzssSize, MaxUnpackedSizeIsReachedAndNeverExceeded) {
  // Groups of eight longest matches reach the bound; no random stream beats it.
  for (size_t groups : {size_t{0}, size_t{1}, size_t{3}}) {
    for (size_t extra = 0; extra < 17; ++extra) {
      Bytes packed;
      for (size_t g = 0; g < groups; ++g) {
        packed.push_back(0x00);
        for (int k = 0; k < 8; ++k) LzssPutMatch(packed, 0, 18);
      }
      // The flag of a last, short group: its matches, then one literal for an odd byte.
      if (extra > 0) packed.push_back(static_cast<uint8_t>((extra - 1) % 2 ? 1u << (extra - 1) / 2 : 0));
      while (packed.size() < groups * 17 + extra) packed.push_back(0x0F);
      EXPECT_EQ(Decode(packed, 1 << 12).size(), LzssMaxUnpackedSize(packed.size())) << packed.size();
    }
  }
  std::mt19937 rng(7);
  for (int round = 0; round < 200; ++round) {
    Bytes packed(1 + rng() % 200);
    for (uint8_t& b : packed) b = static_cast<uint8_t>(rng() % 4 == 0 ? rng() : 0x0F);
    EXPECT_LE(Decode(packed, 1 << 12).size(), LzssMaxUnpackedSize(packed.size()));
  }
}
