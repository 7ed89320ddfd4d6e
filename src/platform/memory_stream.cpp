#include "platform/memory_stream.h"

#include <cstring>

#include "platform/errors.h"
#include "platform/record_bytes.h"

void TMemoryStream::Write(const void* Buffer, size_t Count) {
  if (Count == 0) return;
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

void TMemoryStream::Read(void* Buffer, size_t Count) {
  if (Count > Remaining()) throw EReadError("Stream read error");
  if (Count == 0) return;
  std::memcpy(Buffer, FData.data() + FPos, Count);
  FPos += Count;
}

uint8_t TMemoryStream::ReadU8() {
  uint8_t b = 0;
  Read(&b, 1);
  return b;
}

uint16_t TMemoryStream::ReadU16() {
  uint8_t b[2];
  Read(b, 2);
  return LoadLE16(b);
}

uint32_t TMemoryStream::ReadU32() {
  uint8_t b[4];
  Read(b, 4);
  return LoadLE32(b);
}

int32_t TMemoryStream::ReadI32() { return static_cast<int32_t>(ReadU32()); }

std::string TMemoryStream::ReadBytes(int64_t Count) {
  if (Count < 0 || static_cast<uint64_t>(Count) > Remaining())
    throw EReadError("Stream read error");
  std::string out(FData, FPos, static_cast<size_t>(Count));
  FPos += static_cast<size_t>(Count);
  return out;
}
