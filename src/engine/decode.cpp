#include "engine/decode.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "platform/record_bytes.h"

uint8_t LzssRing[LzssRingSize + 18];

static_assert(std::endian::native == std::endian::little, "patterns are built little-endian");

// The decoder works straight in the output: ring position P, read when N bytes
// have been written, holds the output byte written D = (4078 + N - P) mod 4096
// bytes back (D = 0 meaning 4096), or a blank when fewer than D bytes have been
// written. So a match is an ordinary back-reference of distance D whose bytes
// before the start of the output are blanks, and no ring is kept while decoding.

namespace {

constexpr size_t RingMask = LzssRingSize - 1;
constexpr size_t MaxMatch = 18;
constexpr size_t GroupInput = 17;                // a flag byte and eight two-byte matches
constexpr size_t GroupOutput = 8 * MaxMatch;     // eight matches of the longest length

// Distance back from output count N to ring position Pos: 1..4096.
inline size_t MatchDistance(size_t N, size_t Pos) {
  const size_t d = (LzssFirstWrite + N - Pos) & RingMask;
  return d == 0 ? LzssRingSize : d;
}

// Writes Count bytes at Out, each the byte Dist back, blanks before Dest.
// Byte by byte, so it is right for every overlap; used near the start and
// near the ends of input and output.
void CopyMatchPlain(uint8_t* Dest, uint8_t* Out, size_t Dist, size_t Count) {
  size_t n = static_cast<size_t>(Out - Dest);
  for (size_t k = 0; k < Count; ++k, ++n) Out[k] = n >= Dist ? Dest[n - Dist] : LzssBlank;
}

template <size_t Size>
inline void CopyChunk(uint8_t* To, const uint8_t* From) {
  std::memcpy(To, From, Size);
}

template <typename Word>
inline void StoreWord(uint8_t* To, Word Value) {
  std::memcpy(To, &Value, sizeof Value);
}

template <typename Word>
inline Word LoadWord(const uint8_t* From) {
  Word value;
  std::memcpy(&value, From, sizeof value);
  return value;
}

// Writes exactly Len (3..18) bytes at Out repeating the Dist (1, 2 or 4)
// bytes before Out. Pattern holds them repeated over 8 bytes; the byte at
// offset k is the pattern byte k mod Dist, so a store at offset k takes the
// pattern rotated by k mod Dist bytes.
inline void FillPattern(uint8_t* Out, uint64_t Pattern, size_t Dist, size_t Len) {
  const size_t mask = Dist - 1;
  if (Len >= 8) {
    StoreWord(Out, Pattern);
    if (Len > 16) StoreWord(Out + 8, Pattern);
    StoreWord(Out + Len - 8, std::rotr(Pattern, static_cast<int>(8 * ((Len - 8) & mask))));
  } else if (Len >= 4) {
    StoreWord(Out, static_cast<uint32_t>(Pattern));
    StoreWord(Out + Len - 4,
              static_cast<uint32_t>(std::rotr(Pattern, static_cast<int>(8 * ((Len - 4) & mask)))));
  } else {
    for (size_t k = 0; k < Len; ++k) Out[k] = static_cast<uint8_t>(Pattern >> 8 * (k & mask));
  }
}

// Writes exactly Len (3..18) bytes at Out, each the byte Dist back, where the
// whole source lies inside the output (Dist <= bytes written so far). Chunks
// are copied only when Dist is at least the chunk, so no chunk's source
// overlaps its target; a last chunk that overlaps the one before it rewrites
// bytes with the values they already hold. Short distances repeat a pattern.
inline void CopyMatchFast(uint8_t* Out, size_t Dist, size_t Len) {
  const uint8_t* src = Out - Dist;
  if (Dist >= 16 && Len >= 16) {
    CopyChunk<16>(Out, src);
    CopyChunk<16>(Out + Len - 16, src + Len - 16);
  } else if (Dist >= 8 && Len >= 8) {
    CopyChunk<8>(Out, src);
    if (Len > 16) CopyChunk<8>(Out + 8, src + 8);
    CopyChunk<8>(Out + Len - 8, src + Len - 8);
  } else if (Dist == 1) {
    FillPattern(Out, src[0] * 0x0101010101010101ull, 1, Len);
  } else if (Dist == 2) {
    FillPattern(Out, LoadWord<uint16_t>(src) * 0x0001000100010001ull, 2, Len);
  } else if (Dist == 4) {
    FillPattern(Out, LoadWord<uint32_t>(src) * 0x0000000100000001ull, 4, Len);
  } else if (Dist >= 4 && Len >= 4) {
    for (size_t k = 0; k + 4 < Len; k += 4) CopyChunk<4>(Out + k, src + k);
    CopyChunk<4>(Out + Len - 4, src + Len - 4);
  } else {
    for (size_t k = 0; k < Len; ++k) Out[k] = src[k];
  }
}

// Leaves LzssRing as a byte-by-byte ring decoder would after writing the N
// bytes at Dest.
void StoreRing(const uint8_t* Dest, size_t N) {
  std::memset(LzssRing, LzssBlank, sizeof LzssRing);
  const size_t kept = std::min(N, LzssRingSize);
  if (kept == 0) return;  // Dest may then be null
  const size_t first = N - kept;  // output index of the oldest byte still in the ring
  const size_t pos = (LzssFirstWrite + first) & RingMask;
  const size_t head = std::min(kept, LzssRingSize - pos);
  std::memcpy(LzssRing + pos, Dest + first, head);
  std::memcpy(LzssRing, Dest + first + head, kept - head);
}

}  // namespace

int32_t GetLzssSize(const uint8_t* Data, size_t Length) {
  RecordReader header(Data, Length);
  if (!header.Has(LzssHeaderSize) || header.U32() != LzssMagic) return 0;
  return header.I32();
}

size_t LzssMaxUnpackedSize(size_t StreamLength) {
  const size_t groups = StreamLength / GroupInput;
  const size_t rest = StreamLength % GroupInput;  // a flag byte and rest - 1 item bytes
  if (groups > (SIZE_MAX - GroupOutput) / GroupOutput) return SIZE_MAX;
  const size_t tail = rest == 0 ? 0 : (rest - 1) / 2 * MaxMatch + (rest - 1) % 2;
  return groups * GroupOutput + tail;
}

int64_t GetLzssSizeChecked(const uint8_t* Data, size_t Length) {
  const int32_t size = GetLzssSize(Data, Length);
  if (size == 0) return 0;
  if (size < 0) return -1;
  if (static_cast<size_t>(size) > LzssMaxUnpackedSize(Length - LzssHeaderSize)) return -1;
  return size;
}

size_t LzssDecode(size_t PackedLength, const uint8_t* Source, uint8_t* Dest, size_t DestCapacity) {
  const uint8_t* in = Source;
  const uint8_t* const inEnd = Source + PackedLength;
  if (GetLzssSize(Source, PackedLength) != 0) in += LzssHeaderSize;
  uint8_t* out = Dest;
  uint8_t* const outEnd = Dest + DestCapacity;

  while (in < inEnd && out < outEnd) {
    unsigned flags = *in++;
    if (static_cast<size_t>(inEnd - in) >= GroupInput - 1 &&
        static_cast<size_t>(outEnd - out) >= GroupOutput) {
      // The whole group is in the input and its largest output fits: no
      // bound needs checking item by item.
      if (flags == 0xFF) {
        CopyChunk<8>(out, in);
        in += 8;
        out += 8;
        continue;
      }
      for (int item = 0; item < 8; ++item, flags >>= 1) {
        if (flags & 1) {
          *out++ = *in++;
          continue;
        }
        const size_t pos = in[0] | static_cast<size_t>(in[1] & 0xF0) << 4;
        const size_t len = (in[1] & 0x0F) + 3u;
        in += 2;
        const size_t written = static_cast<size_t>(out - Dest);
        const size_t dist = MatchDistance(written, pos);
        if (dist <= written) CopyMatchFast(out, dist, len);
        else CopyMatchPlain(Dest, out, dist, len);
        out += len;
      }
      continue;
    }
    // Near the end of the input or of the room: check every byte.
    for (int item = 0; item < 8; ++item, flags >>= 1) {
      if (flags & 1) {
        if (in >= inEnd || out >= outEnd) break;
        *out++ = *in++;
        continue;
      }
      if (inEnd - in < 2) {  // a match without its second byte writes nothing
        in = inEnd;
        break;
      }
      const size_t pos = in[0] | static_cast<size_t>(in[1] & 0xF0) << 4;
      const size_t len = (in[1] & 0x0F) + 3u;
      in += 2;
      const size_t room = static_cast<size_t>(outEnd - out);
      const size_t count = std::min(len, room);
      CopyMatchPlain(Dest, out, MatchDistance(static_cast<size_t>(out - Dest), pos), count);
      out += count;
      if (count < len) break;
    }
  }
  const size_t written = static_cast<size_t>(out - Dest);
  StoreRing(Dest, written);
  return written;
}
