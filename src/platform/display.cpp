/*
 * Keeps the last presented frame apart from the one being drawn, and writes 16-bit surfaces out as
 * picture files. HeadlessDisplay::Present compares the drawn frame with its kept copy and updates
 * only what it must, recording whether anything changed. The picture writers widen each pixel to
 * 24 bits; the PNG one builds its chunks in memory and writes the file last.
 */
#include "platform/display.h"

#include <zlib.h>

#include <cstring>

#include "platform/bitmap24.h"
#include "platform/errors.h"
#include "platform/files.h"

Display::Display(int32_t Width, int32_t Height, bool Rgb555)
    : FFrame(Width, Height), FRgb555(Rgb555) {}

Display::~Display() = default;

HeadlessDisplay::HeadlessDisplay(int32_t Width, int32_t Height, bool Rgb555)
    : Display(Width, Height, Rgb555), FLast(Width, Height) {}

Bitmap24 Display::PresentedBitmap() const {
  Bitmap24 picture(FFrame.Width(), FFrame.Height());
  // The copy uses the drawing frame's size and pitch, so whatever PresentedBits returns must be
  // laid out the same way.
  picture.CopyFrom(PresentedBits(), FFrame.Pitch(), FFrame.Width(), FFrame.Height(), FRgb555);
  return picture;
}

const uint8_t* HeadlessDisplay::PresentedBits() const {
  // FLast exists from construction, so the count, not the surface, tells whether a frame was
  // presented.
  return FPresentCount > 0 ? FLast.Bits() : nullptr;
}

void HeadlessDisplay::Present() {
  const Surface& frame = Frame();
  if (FLast.Width() != frame.Width() || FLast.Height() != frame.Height() ||
      FLast.Pitch() != frame.Pitch()) {
    // Rows of another size or pitch cannot be compared at equal offsets, so such a frame counts as
    // changed and is drawn whole.
    FPresentChanged = true;
    FLast.Draw(0, 0, frame, false);
    ++FPresentCount;
    return;
  }
  // Rows equal to the last frame's are left; from the first that differs on
  // the rest is copied without looking.
  FPresentChanged = FPresentCount == 0;
  const size_t pitch = size_t(frame.Pitch());
  SurfaceLock last = FLast.Lock();
  const uint8_t* bits = frame.Bits();
  for (int32_t y = 0; last.Bits && y < frame.Height(); ++y) {
    uint8_t* to = last.Bits + pitch * size_t(y);
    const uint8_t* from = bits + pitch * size_t(y);
    if (!FPresentChanged && std::memcmp(to, from, pitch) == 0) continue;
    FPresentChanged = true;
    // One copy covers the remaining rows, which needs the equal pitches checked above: a first
    // difference at row 200 of 600 copies 400 rows.
    std::memcpy(to, from, pitch * size_t(frame.Height() - y));
    break;
  }
  FLast.Unlock();
  ++FPresentCount;
}

void HeadlessDisplay::WriteBmp(const std::string& Path) const {
  WriteSurfaceBmp(FLast, Rgb555(), Path);
}

void HeadlessDisplay::WritePng(const std::string& Path) const {
  WriteSurfacePng(FLast, Rgb555(), Path);
}

namespace {

void PutBe32(std::string& Out, uint32_t Value) {
  for (int i = 3; i >= 0; --i) Out.push_back(char((Value >> (8 * i)) & 0xFF));
}

void PngChunk(std::string& Out, const char* Type, const std::string& Data) {
  // The length counts the data alone, while the checksum covers the type and the data; IEND has
  // length 0 but still a checksum over its four letters.
  PutBe32(Out, uint32_t(Data.size()));
  std::string body(Type, 4);
  body += Data;
  Out += body;
  PutBe32(Out, uint32_t(crc32(0, reinterpret_cast<const Bytef*>(body.data()), uInt(body.size()))));
}

}  // namespace

void WriteSurfaceBmp(const Surface& Source, bool Rgb555, const std::string& Path) {
  Bitmap24 picture(Source.Width(), Source.Height());
  picture.CopyFrom(Source, Rgb555);
  picture.SaveToFile(Path);
}

void WriteSurfacePng(const Surface& Source, bool Rgb555, const std::string& Path) {
  const int32_t w = Source.Width(), h = Source.Height();
  // Filled through a pointer, row by row: the test pictures are written
  // from sanitizer builds, where a push_back per byte costs most of a write.
  const size_t rowBytes = size_t(w) * 3 + 1;
  std::string raw(rowBytes * size_t(h), '\0');  // each row's filter type: None
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* in = Source.Bits() + size_t(y) * size_t(Source.Pitch());
    // The extra 1 steps over the filter byte: a row 800 pixels wide takes 2401 bytes.
    uint8_t* out = reinterpret_cast<uint8_t*>(raw.data()) + size_t(y) * rowBytes + 1;
    for (int32_t x = 0; x < w; ++x, in += 2, out += 3) {
      uint16_t pixel;
      // Copied out because the surface is addressed as bytes, which need not be aligned for a
      // 16-bit read.
      std::memcpy(&pixel, in, 2);
      WidenPixel(pixel, Rgb555, out[0], out[1], out[2]);
    }
  }
  // packedSize goes in as the room available and comes back as the bytes used, hence the resize
  // afterwards. A failed compression raises before Path is touched.
  uLongf packedSize = compressBound(uLong(raw.size()));
  std::string packed(packedSize, '\0');
  if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                reinterpret_cast<const Bytef*>(raw.data()), uLong(raw.size()), 6) != Z_OK)
    throw EInOutError("cannot compress the picture for " + Path);
  packed.resize(packedSize);

  std::string out("\x89PNG\r\n\x1a\n", 8);
  std::string header;
  PutBe32(header, uint32_t(w));
  PutBe32(header, uint32_t(h));
  // The explicit length keeps the zero bytes, at which a plain literal would end.
  header += std::string("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, no interlace
  PngChunk(out, "IHDR", header);
  PngChunk(out, "IDAT", packed);
  PngChunk(out, "IEND", std::string());
  Files::WriteAllAtomic(Path, out);
}
