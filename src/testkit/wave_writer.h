#pragma once
// Builds RIFF WAVE entries for tests and sample data: the "RIFF" header, a
// "fmt " chunk, an optional extra chunk of any size (no pad byte after an
// odd one, as the sound reader expects), then the "data" chunk; each part
// can be left out or spoilt to build entries the reader must refuse.
#include <cstdint>
#include <string>

struct WaveWriter {
  uint16_t Channels = 1;
  uint32_t Rate = 22050;
  uint16_t Bits = 16;
  uint16_t FormatTag = 1;  // 1 = PCM
  // The sample bytes of the "data" chunk.
  std::string Samples;
  // Bytes added to the "fmt " chunk after its 16-byte PCM record.
  std::string FormatTail;
  // When not empty: a "LIST" chunk with this body between "fmt " and "data".
  std::string ExtraChunk;
  bool WithFormat = true;
  bool WithData = true;
  // The first four bytes ("RIFF" unless spoilt).
  std::string Magic = "RIFF";
  // When set, the "data" chunk states this size instead of the true one.
  int64_t StatedDataSize = -1;

  std::string Build() const;
};

// Frames of a square wave of Hz at Rate, of Amplitude (16-bit scale), as
// little-endian 16-bit mono samples.
std::string SquareWave16(uint32_t Rate, uint32_t Frames, uint32_t Hz, int16_t Amplitude);
// Samples counting 0, 1, 2, ... as 16-bit mono frames, so a test can tell
// which frame of a wave was played.
std::string CountingSamples16(uint32_t Frames);
