#pragma once
// Fixed-layout records of the data files and the settings files: fields are
// read and written one by one, little-endian, with explicit widths, and the
// texts are length-prefixed slots of a fixed size (a length byte and N bytes).
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

// A length-prefixed text slot of N bytes as records store it. The bytes past
// the length are kept as they were read, since some files scramble the whole
// slot and carry them.
template <size_t N>
struct TShortString {
  uint8_t FBytes[N + 1] = {};

  static constexpr size_t Capacity = N;
  // The stored length byte, which a damaged file may set above N.
  uint8_t Length() const { return FBytes[0]; }
  bool Empty() const { return FBytes[0] == 0; }
  // The text, at most N bytes whatever the length byte says.
  std::string Text() const {
    size_t n = FBytes[0] < N ? FBytes[0] : N;
    return std::string(reinterpret_cast<const char*>(FBytes + 1), n);
  }
  // Stores the text cut to N bytes; the rest of the slot becomes 0.
  void Assign(const std::string& text) {
    size_t n = text.size() < N ? text.size() : N;
    std::memset(FBytes, 0, sizeof FBytes);
    FBytes[0] = static_cast<uint8_t>(n);
    std::memcpy(FBytes + 1, text.data(), n);
  }
};

// Reads the fields of one record in order from a buffer of its exact size.
class RecordReader {
public:
  RecordReader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}

  uint8_t U8() { return Take(1)[0]; }
  uint16_t U16() {
    const uint8_t* p = Take(2);
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
  }
  uint32_t U32() {
    const uint8_t* p = Take(4);
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  void Bytes(void* target, size_t count) { std::memcpy(target, Take(count), count); }
  template <size_t N>
  void Str(TShortString<N>& slot) {
    Bytes(slot.FBytes, N + 1);
  }
  size_t Position() const { return FPos; }

private:
  // The callers size their buffers to the record, so running past it is a
  // programming error; it still never reads outside the buffer.
  const uint8_t* Take(size_t count);

  const uint8_t* FData;
  size_t FSize;
  size_t FPos = 0;
};

// Appends the fields of one record in order to a byte string.
class RecordWriter {
public:
  explicit RecordWriter(std::string& out) : FOut(out) {}

  void U8(uint8_t v) { FOut.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) {
    U8(static_cast<uint8_t>(v));
    U8(static_cast<uint8_t>(v >> 8));
  }
  void U32(uint32_t v) {
    U16(static_cast<uint16_t>(v));
    U16(static_cast<uint16_t>(v >> 16));
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void Bytes(const void* source, size_t count) {
    FOut.append(static_cast<const char*>(source), count);
  }
  template <size_t N>
  void Str(const TShortString<N>& slot) {
    Bytes(slot.FBytes, N + 1);
  }

private:
  std::string& FOut;
};

// Little-endian loads and stores at a byte offset.
inline uint16_t LoadLE16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
inline uint32_t LoadLE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
         (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}
inline void StoreLE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreLE32(uint8_t* p, uint32_t v) {
  StoreLE16(p, static_cast<uint16_t>(v));
  StoreLE16(p + 2, static_cast<uint16_t>(v >> 16));
}
