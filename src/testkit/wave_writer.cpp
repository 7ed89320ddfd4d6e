/*
 * Assembles WAVE files in memory and generates sample data for them. Build collects the enabled
 * chunks first, because the header in front of them states their total size.
 */
#include "testkit/wave_writer.h"

#include "platform/record_bytes.h"

namespace {
// StatedSize is kept apart from Body so that a chunk can claim a length it does not have.
void Chunk(std::string& Out, const char* Id, uint32_t StatedSize, const std::string& Body) {
  Out.append(Id, 4);
  RecordWriter(Out).U32(StatedSize);
  Out += Body;
}
}  // namespace

std::string WaveWriter::Build() const {
  std::string chunks;
  if (WithFormat) {
    std::string record;
    RecordWriter w(record);
    w.U16(FormatTag);
    w.U16(Channels);
    w.U32(Rate);
    w.U32(Rate * Channels * (Bits / 8u));
    w.U16(static_cast<uint16_t>(Channels * (Bits / 8u)));
    w.U16(Bits);
    record += FormatTail;
    Chunk(chunks, "fmt ", static_cast<uint32_t>(record.size()), record);
  }
  if (!ExtraChunk.empty()) Chunk(chunks, "LIST", static_cast<uint32_t>(ExtraChunk.size()), ExtraChunk);
  if (WithData)
    Chunk(chunks, "data",
          static_cast<uint32_t>(StatedDataSize >= 0 ? StatedDataSize : int64_t(Samples.size())),
          Samples);
  std::string file = Magic.substr(0, 4);
  // The 4 counts the "WAVE" tag, which the size field covers along with the chunks.
  RecordWriter(file).U32(static_cast<uint32_t>(4 + chunks.size()));
  file += "WAVE";
  return file + chunks;
}

std::string SquareWave16(uint32_t Rate, uint32_t Frames, uint32_t Hz, int16_t Amplitude) {
  std::string out;
  RecordWriter w(out);
  // Half a period in frames: 22050 at 441 Hz gives 25 frames up, then 25 down. Hz 0, or a half
  // that rounds to 0, gives a constant level.
  const uint32_t half = Hz > 0 ? Rate / (2 * Hz) : Frames;
  for (uint32_t i = 0; i < Frames; ++i)
    w.U16(static_cast<uint16_t>((half > 0 && (i / half) % 2) ? -Amplitude : Amplitude));
  return out;
}

std::string CountingSamples16(uint32_t Frames) {
  std::string out;
  RecordWriter w(out);
  for (uint32_t i = 0; i < Frames; ++i) w.U16(static_cast<uint16_t>(i));
  return out;
}
