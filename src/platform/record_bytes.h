#pragma once
// Bytes from outside and the fixed-layout records of the data and settings
// files: fields are read and written one by one, little-endian, with explicit
// widths, and the texts are length-prefixed slots of a fixed size (a length
// byte and N bytes). Every parser of files and message bodies reads through
// RecordReader.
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

// The one reader of bytes from outside (files, archives, message bodies):
// fields in order, little-endian, with explicit widths, from a buffer of
// known size. A read past the end raises EReadError and moves nothing, so
// no parser reads outside its buffer whatever sizes the bytes declare.
// The buffer must outlive the reader.
class RecordReader {
public:
  RecordReader(const uint8_t* data, size_t size) : FData(data), FSize(size) {}
  explicit RecordReader(const std::string& bytes)
      : FData(reinterpret_cast<const uint8_t*>(bytes.data())), FSize(bytes.size()) {}
  // Starting at Position (0-based); past the end raises EReadError.
  RecordReader(const std::string& bytes, size_t position) : RecordReader(bytes) { Seek(position); }
  explicit RecordReader(std::string&&) = delete;  // would read a freed temporary
  RecordReader(std::string&&, size_t) = delete;

  uint8_t U8() { return Take(1)[0]; }
  uint16_t U16() { return static_cast<uint16_t>(UInt(2)); }
  uint32_t U32() { return static_cast<uint32_t>(UInt(4)); }
  uint64_t U64() { return UInt(8); }
  int16_t I16() { return static_cast<int16_t>(U16()); }
  int32_t I32() { return static_cast<int32_t>(U32()); }
  int64_t I64() { return static_cast<int64_t>(U64()); }
  // Width bytes (1 to 8) as an unsigned little-endian value.
  uint64_t UInt(size_t width) {
    const uint8_t* p = Take(width);
    uint64_t v = 0;
    for (size_t k = width; k-- > 0;) v = v << 8 | p[k];
    return v;
  }
  void Bytes(void* target, size_t count) {
    const uint8_t* p = Take(count);
    if (count) std::memcpy(target, p, count);
  }
  std::string Text(size_t count) {
    const uint8_t* p = Take(count);
    return std::string(reinterpret_cast<const char*>(p), count);
  }
  // Every byte from the position on.
  std::string Rest() { return Text(Remaining()); }
  template <size_t N>
  void Str(TShortString<N>& slot) {
    Bytes(slot.FBytes, N + 1);
  }
  void Skip(size_t count) { Take(count); }
  // Moves to a position inside the buffer or at its end.
  void Seek(size_t position) {
    if (position > FSize) RaiseReadError();
    FPos = position;
  }
  size_t Position() const { return FPos; }
  size_t Size() const { return FSize; }
  size_t Remaining() const { return FSize - FPos; }
  bool Has(size_t count) const { return count <= FSize - FPos; }

private:
  const uint8_t* Take(size_t count) {
    if (!Has(count)) RaiseReadError();
    const uint8_t* p = FData + FPos;
    FPos += count;
    return p;
  }
  [[noreturn]] static void RaiseReadError();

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

// Little-endian stores at a byte offset, for writers that patch a buffer.
inline void StoreLE16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
inline void StoreLE32(uint8_t* p, uint32_t v) {
  StoreLE16(p, static_cast<uint16_t>(v));
  StoreLE16(p + 2, static_cast<uint16_t>(v >> 16));
}
// The same into a byte string that already holds the bytes at At.
inline void StoreLE16(std::string& s, size_t At, uint16_t v) {
  StoreLE16(reinterpret_cast<uint8_t*>(&s.at(At + 1)) - 1, v);
}
inline void StoreLE32(std::string& s, size_t At, uint32_t v) {
  StoreLE32(reinterpret_cast<uint8_t*>(&s.at(At + 3)) - 3, v);
}
