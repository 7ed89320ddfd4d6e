/*
 * Keeps the stream in one string with a single position shared by reads and writes, so reading
 * back what was written needs a Seek first. Integer writes are laid out in a small buffer and
 * passed to Write; reads go through ReadAt, which lends the position to a RecordReader.
 */
#include "platform/memory_stream.h"

#include <cstring>

#include "platform/errors.h"
#include "platform/record_bytes.h"

void TMemoryStream::Write(const void* Buffer, size_t Count) {
  if (Count == 0) return;
  // Grows only by what passes the end: 5 bytes written at position 2 of 4 overwrite two and leave
  // a size of 7.
  if (FPos + Count > FData.size()) FData.resize(FPos + Count);
  std::memcpy(FData.data() + FPos, Buffer, Count);
  FPos += Count;
}

void TMemoryStream::WriteU16(uint16_t Value) {
  uint8_t b[2];
  StoreLE16(b, Value);
  Write(b, 2);
}

void TMemoryStream::WriteU32(uint32_t Value) {
  uint8_t b[4];
  StoreLE32(b, Value);
  Write(b, 4);
}

void TMemoryStream::WriteI32(int32_t Value) { WriteU32(static_cast<uint32_t>(Value)); }

namespace {
// Reads one field with the record reader from Pos on and moves Pos past it;
// a field past the end raises EReadError and leaves Pos alone.
template <typename ReadField>
auto ReadAt(const std::string& Data, size_t& Pos, ReadField Field) {
  RecordReader r(Data, Pos);
  auto value = Field(r);
  // Reached only when Field has not thrown, which keeps a failed read from moving the stream.
  Pos = r.Position();
  return value;
}
}  // namespace

void TMemoryStream::Read(void* Buffer, size_t Count) {
  ReadAt(FData, FPos, [&](RecordReader& r) {
    r.Bytes(Buffer, Count);
    // A dummy result, since ReadAt stores what Field returns and cannot hold void.
    return 0;
  });
}

uint8_t TMemoryStream::ReadU8() { return ReadAt(FData, FPos, [](RecordReader& r) { return r.U8(); }); }

uint16_t TMemoryStream::ReadU16() {
  return ReadAt(FData, FPos, [](RecordReader& r) { return r.U16(); });
}

uint32_t TMemoryStream::ReadU32() {
  return ReadAt(FData, FPos, [](RecordReader& r) { return r.U32(); });
}

int32_t TMemoryStream::ReadI32() { return static_cast<int32_t>(ReadU32()); }

std::string TMemoryStream::ReadBytes(int64_t Count) {
  // Must precede the cast, which would turn -1 into the largest size_t.
  if (Count < 0) throw EReadError("Stream read error");
  return ReadAt(FData, FPos, [&](RecordReader& r) { return r.Text(static_cast<size_t>(Count)); });
}
