#pragma once
// LZSS streams for fixtures and benchmarks, and the plain ring decoder that the
// client's decoder is checked and measured against.
#include <cstddef>
#include <cstdint>
#include <vector>

// Every byte as a literal: flag bytes 0xFF, eight bytes each.
std::vector<uint8_t> LzssPackLiterals(const std::vector<uint8_t>& Data);

// A greedy packer: at each byte the longest match (3 to 18 bytes) found among
// a few earlier places with the same first three bytes, up to 4095 bytes back,
// or a literal. Runs come out as matches that overlap their own output.
std::vector<uint8_t> LzssPackGreedy(const std::vector<uint8_t>& Data);

// Writes items under flag bytes as they come, counting the output they stand for.
class LzssStreamWriter {
public:
  void Literal(uint8_t Byte);
  // A match reading Length (3..18) bytes from ring position Position (0..4095).
  void Match(unsigned Position, unsigned Length);
  // A match of Length bytes starting Distance (1..4096) bytes back in the output.
  void MatchBack(size_t Distance, unsigned Length);
  const std::vector<uint8_t>& Stream() const { return FOut; }

private:
  void Begin(bool IsLiteral);
  std::vector<uint8_t> FOut;
  size_t FFlagAt = 0;
  int FItems = 0;
  size_t FWritten = 0;
};

// The two bytes of a match item reading Length (3..18) bytes from ring
// position Position (0..4095).
void LzssPutMatch(std::vector<uint8_t>& Stream, unsigned Position, unsigned Length);

// Stream preceded by the 8-byte header carrying UnpackedSize.
std::vector<uint8_t> LzssWithHeader(const std::vector<uint8_t>& Stream, int32_t UnpackedSize);

// Byte by byte through a 4096-byte ring blanked at the start, as the format is
// defined; stops at the end of the input or after DestCapacity bytes. Ring is
// left as the decoding leaves it.
size_t LzssDecodePlain(size_t PackedLength, const uint8_t* Source, uint8_t* Dest,
                       size_t DestCapacity, uint8_t (&Ring)[4096]);
