// RIFF WAVE files: the chunk walk and the wave stream's clamped read.
#include <algorithm>
#include <cstring>

#include "platform/record_bytes.h"
#include "platform/sound_device.h"

namespace {
constexpr int64_t ChunkHeaderSize = 8;

bool SameId(const uint8_t* Bytes, const char* Id) { return std::memcmp(Bytes, Id, 4) == 0; }

WaveFormat ReadFormatRecord(const uint8_t* Bytes, uint32_t Size) {
  uint8_t record[WaveFormatRecordSize] = {};
  std::memcpy(record, Bytes, std::min(Size, WaveFormatRecordSize));
  RecordReader r(record, sizeof record);
  WaveFormat f;
  f.FormatTag = r.U16();
  f.Channels = r.U16();
  f.SamplesPerSec = r.U32();
  f.AvgBytesPerSec = r.U32();
  f.BlockAlign = r.U16();
  f.BitsPerSample = r.U16();
  f.ExtraSize = r.U16();
  return f;
}
}  // namespace

bool WaveFormatPlayable(const WaveFormat& Format) {
  return Format.FormatTag == 1 && (Format.Channels == 1 || Format.Channels == 2) &&
         (Format.BitsPerSample == 8 || Format.BitsPerSample == 16) &&
         Format.SamplesPerSec >= 1 && Format.SamplesPerSec <= 384000;
}

uint32_t WaveFrameBytes(const WaveFormat& Format) {
  return static_cast<uint32_t>(Format.Channels) * (Format.BitsPerSample / 8u);
}

RiffWaveLayout WalkRiffWave(int64_t FileSize, const RiffReadAt& ReadAt) {
  uint8_t head[12];
  if (FileSize < 12) throw EWaveStreamError("Wave is invalid");
  ReadAt(0, head, 12);
  if (!SameId(head, "RIFF") || !SameId(head + 8, "WAVE")) throw EWaveStreamError("Wave is invalid");

  RiffWaveLayout layout;
  int64_t pos = 12;
  uint8_t chunk[ChunkHeaderSize];
  // All offsets are 64-bit: a stated size near 4 GiB must not wrap the walk
  // back into the file.
  while (pos + ChunkHeaderSize <= FileSize) {
    ReadAt(pos, chunk, ChunkHeaderSize);
    if (SameId(chunk, "\0\0\0\0")) break;
    RecordReader r(chunk + 4, 4);
    const int64_t size = r.U32();
    pos += ChunkHeaderSize;
    const int64_t inFile = std::min(size, FileSize - pos);
    if (SameId(chunk, "fmt ")) {
      // Only the record's own bytes are copied; a longer chunk's tail is
      // skipped.
      uint8_t body[WaveFormatRecordSize] = {};
      const uint32_t copied = static_cast<uint32_t>(std::min<int64_t>(inFile, WaveFormatRecordSize));
      ReadAt(pos, body, copied);
      layout.Format = ReadFormatRecord(body, copied);
      layout.FormatSize = copied;
      layout.HasFormat = true;
    } else if (SameId(chunk, "data")) {
      layout.DataStart = pos;
      layout.DataSize = inFile;
    }
    // No pad byte after an odd size: the next header follows the stated size.
    pos += size;
  }
  return layout;
}

int64_t WaveStream::Read(void* Buffer, int64_t Count) {
  const int64_t left = GetSize() - Position;
  if (Count > left) Count = left;
  if (Count <= 0) return 0;
  const int64_t got = ReadWave(Buffer, Count);
  if (got > 0) Position += got;
  return got;
}
