#pragma once
// A growable byte stream in memory with a read and write position, as the
// window stream and other record savers use it. Integers are little-endian.
// Reading past the end raises EReadError and moves nothing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>

class TMemoryStream {
public:
  TMemoryStream() = default;
  explicit TMemoryStream(std::string Bytes) : FData(std::move(Bytes)) {}

  const std::string& Bytes() const { return FData; }
  size_t Size() const { return FData.size(); }
  size_t Position() const { return FPos; }
  // Positions past the end are clamped to the end.
  void Seek(size_t Pos) { FPos = Pos < FData.size() ? Pos : FData.size(); }
  size_t Remaining() const { return FData.size() - FPos; }

  // Writes at the position, overwriting and then growing the stream.
  void Write(const void* Buffer, size_t Count);
  void WriteU8(uint8_t Value) { Write(&Value, 1); }
  void WriteU16(uint16_t Value);
  void WriteI32(int32_t Value);
  void WriteU32(uint32_t Value);

  // Reads exactly Count bytes; raises EReadError when fewer remain.
  void Read(void* Buffer, size_t Count);
  uint8_t ReadU8();
  uint16_t ReadU16();
  int32_t ReadI32();
  uint32_t ReadU32();
  // Count bytes as a string; a negative Count or one beyond the remaining
  // bytes raises EReadError before anything is allocated.
  std::string ReadBytes(int64_t Count);

private:
  std::string FData;
  size_t FPos = 0;
};
