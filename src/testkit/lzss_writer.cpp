/*
 * Packs bytes into LZSS streams and decodes them again through a 4096-byte ring. Both packers feed
 * an LzssStreamWriter, whose Begin opens a flag byte for each group of up to eight items. Match
 * positions are ring positions counted from FirstWrite, where the decoder also begins to write, so
 * both sides must keep the same start. The greedy packer carries its hash table from call to call
 * on a thread. The size header is separate: LzssWithHeader adds it and LzssDecodePlain steps over
 * it.
 */
#include "testkit/lzss_writer.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr size_t MinMatch = 3;
// The length nibble holds Length - MinMatch, so 0 to 15 stands for 3 to 18.
constexpr size_t MaxMatch = 18;
constexpr size_t MaxDistance = 4095;
constexpr size_t FirstWrite = 4078;
constexpr size_t HashBits = 14;
constexpr int ChainDepth = 16;

size_t Hash3(const uint8_t* p) {
  const uint32_t v = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                     static_cast<uint32_t>(p[2]) << 16;
  // Keeps the top 14 bits of the 32-bit product, so the result is always a valid index into the
  // table of 16384 slots.
  return (v * 2654435761u) >> (32 - HashBits);
}

}  // namespace

void LzssStreamWriter::Begin(bool IsLiteral) {
  // A full group is closed only when another item arrives, so a stream of exactly eight items gets
  // no empty second flag byte.
  if (FItems == 8) FItems = 0;
  if (FItems == 0) {
    FFlagAt = FOut.size();
    FOut.push_back(0);
  }
  // The first item takes the lowest bit, the order in which the decoder shifts them out.
  if (IsLiteral) FOut[FFlagAt] = static_cast<uint8_t>(FOut[FFlagAt] | 1u << FItems);
  ++FItems;
}

void LzssStreamWriter::Literal(uint8_t Byte) {
  Begin(true);
  FOut.push_back(Byte);
  ++FWritten;
}

void LzssStreamWriter::Match(unsigned Position, unsigned Length) {
  Begin(false);
  LzssPutMatch(FOut, Position, Length);
  FWritten += Length;
}

void LzssStreamWriter::MatchBack(size_t Distance, unsigned Length) {
  // With 20 bytes written, distance 1 gives 4078 + 20 - 1 = 4097, which wraps to ring position 1.
  Match(static_cast<unsigned>((FirstWrite + FWritten - Distance) & 0xFFF), Length);
}

void LzssPutMatch(std::vector<uint8_t>& Stream, unsigned Position, unsigned Length) {
  Stream.push_back(static_cast<uint8_t>(Position & 0xFF));
  // Position 0xABC with length 5 becomes the bytes BC A2: the upper position bits sit above the
  // length nibble.
  Stream.push_back(static_cast<uint8_t>((Position >> 4 & 0xF0) | ((Length - MinMatch) & 0x0F)));
}

std::vector<uint8_t> LzssPackLiterals(const std::vector<uint8_t>& Data) {
  LzssStreamWriter writer;
  for (uint8_t b : Data) writer.Literal(b);
  return writer.Stream();
}

std::vector<uint8_t> LzssPackGreedy(const std::vector<uint8_t>& Data) {
  LzssStreamWriter writer;
  const size_t n = Data.size();
  const uint8_t* d = Data.data();
  // One hash table for every call, never cleared: a slot holds a position
  // plus the base of the call that wrote it, so a slot of an earlier call
  // lies below this call's base and counts as empty. (Clearing the table took
  // most of the time of packing thousands of small frames.)
  static thread_local std::vector<int64_t> head(size_t{1} << HashBits, -1);
  static thread_local int64_t base = 0;
  auto headAt = [&](size_t h) { return head[h] >= base ? head[h] - base : int64_t{-1}; };
  std::vector<int64_t> prev(n, -1);
  auto insert = [&](size_t i) {
    // The last two positions have no three bytes to hash and are never entered.
    if (i + MinMatch > n) return;
    const size_t h = Hash3(d + i);
    // The older head must be saved as the link before the slot is overwritten, or the chain is
    // lost.
    prev[i] = headAt(h);
    head[h] = base + static_cast<int64_t>(i);
  };
  size_t i = 0;
  while (i < n) {
    size_t bestLen = 0, bestDist = 0;
    if (i + MinMatch <= n) {
      const size_t limit = std::min(MaxMatch, n - i);
      int64_t cand = headAt(Hash3(d + i));
      for (int depth = 0; depth < ChainDepth && cand >= 0; ++depth, cand = prev[cand]) {
        const size_t dist = i - static_cast<size_t>(cand);
        // The chain runs from near to far, so the first candidate out of reach ends the search.
        if (dist > MaxDistance) break;
        size_t len = 0;
        while (len < limit && d[cand + len] == d[i + len]) ++len;  // may overlap i
        // Only a strictly longer match replaces the best, so the nearest wins a tie.
        if (len > bestLen) {
          bestLen = len;
          bestDist = dist;
          if (len == limit) break;
        }
      }
    }
    if (bestLen >= MinMatch) {
      writer.MatchBack(bestDist, static_cast<unsigned>(bestLen));
      // Positions inside the match are entered too, so that later matches can start there.
      for (size_t k = 0; k < bestLen; ++k) insert(i + k);
      i += bestLen;
    } else {
      writer.Literal(d[i]);
      insert(i);
      ++i;
    }
  }
  // Moves past every position stored by this call, which turns its slots into empty ones for the
  // next.
  base += static_cast<int64_t>(n) + 1;
  return writer.Stream();
}

std::vector<uint8_t> LzssWithHeader(const std::vector<uint8_t>& Stream, int32_t UnpackedSize) {
  const uint32_t size = static_cast<uint32_t>(UnpackedSize);
  std::vector<uint8_t> out{0x56, 0x8D, 0x0F, 0x20};
  for (int shift = 0; shift < 32; shift += 8) out.push_back(static_cast<uint8_t>(size >> shift));
  out.insert(out.end(), Stream.begin(), Stream.end());
  return out;
}

size_t LzssDecodePlain(size_t PackedLength, const uint8_t* Source, uint8_t* Dest,
                       size_t DestCapacity, uint8_t (&Ring)[4096]) {
  std::memset(Ring, 0x20, sizeof Ring);
  size_t r = FirstWrite, n = 0, i = 0;
  // The header is skipped only with a non-zero size; that size does not limit the output,
  // DestCapacity does.
  if (PackedLength >= 8 && Source[0] == 0x56 && Source[1] == 0x8D && Source[2] == 0x0F &&
      Source[3] == 0x20 && (Source[4] | Source[5] | Source[6] | Source[7]) != 0)
    i = 8;
  auto put = [&](uint8_t c) {
    Dest[n++] = c;
    Ring[r] = c;
    r = (r + 1) & 0xFFF;
  };
  unsigned flags = 0;
  for (;;) {
    flags >>= 1;
    // The 0xFF00 marker keeps bit 8 set for eight items; the eighth shift clears it and the next
    // flag byte is read.
    if ((flags & 0x100) == 0) {
      if (i >= PackedLength) break;
      flags = Source[i++] | 0xFF00u;
    }
    if (flags & 1) {
      if (i >= PackedLength || n >= DestCapacity) break;
      put(Source[i++]);
    } else {
      if (i >= PackedLength) break;
      const unsigned b1 = Source[i++];
      if (i >= PackedLength) break;
      const unsigned b2 = Source[i++];
      const unsigned pos = b1 | (b2 & 0xF0) << 4;
      const unsigned len = (b2 & 0x0F) + 3;
      for (unsigned k = 0; k < len; ++k) {
        if (n >= DestCapacity) return n;
        put(Ring[(pos + k) & 0xFFF]);
      }
    }
  }
  return n;
}
