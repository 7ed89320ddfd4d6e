/*
 * Converts 16-bit frames to 24-bit pictures and moves those to and from uncompressed BMP files.
 * Pixels lie in one block without row padding, in the blue, green, red order that BMP uses too, so
 * whole rows can be copied between memory and file. Row padding and bottom-up order exist in the
 * file only: saving adds them and loading undoes them.
 */
#include "platform/bitmap24.h"

#include <cstring>

#include "platform/errors.h"
#include "platform/files.h"
#include "platform/surface.h"

namespace {

// Writes the low byte first whatever the machine's own order: 2835 (0x0B13) in 4 bytes becomes 13
// 0B 00 00.
void PutLe(std::string& Out, uint32_t Value, int Bytes) {
  for (int i = 0; i < Bytes; ++i) Out.push_back(char((Value >> (8 * i)) & 0xFF));
}

// The caller must have checked that the bytes exist. The cast to uint8_t keeps a byte of 0x80 or
// more from being sign-extended into the higher bytes.
uint32_t GetLe(const std::string& In, size_t At, int Bytes) {
  uint32_t v = 0;
  for (int i = 0; i < Bytes; ++i) v |= uint32_t(uint8_t(In[At + size_t(i)])) << (8 * i);
  return v;
}

}  // namespace

// Repeating the top bits maps the full range onto 0 to 255: 31 becomes 248 | 7 = 255, and a 6-bit
// 63 becomes 252 | 3 = 255. A plain shift would stop at 248 or 252, and white would turn grey.
void WidenPixel(uint16_t C, bool Rgb555, uint8_t& R, uint8_t& G, uint8_t& B) {
  uint32_t r, g, b;
  if (Rgb555) {
    r = (C >> 10) & 31; g = (C >> 5) & 31; b = C & 31;
    G = uint8_t((g << 3) | (g >> 2));
  } else {
    r = C >> 11; g = (C >> 5) & 63; b = C & 31;
    G = uint8_t((g << 2) | (g >> 4));
  }
  R = uint8_t((r << 3) | (r >> 2));
  B = uint8_t((b << 3) | (b >> 2));
}

// The members are initialised in the order of their declaration, so FBytes is sized from the two
// clamped values.
Bitmap24::Bitmap24(int32_t Width, int32_t Height)
    : FWidth(Width > 0 ? Width : 0), FHeight(Height > 0 ? Height : 0),
      FBytes(size_t(FWidth) * size_t(FHeight) * 3, 0) {}

uint8_t* Bitmap24::Pixel(int32_t X, int32_t Y) {
  if (X < 0 || Y < 0 || X >= FWidth || Y >= FHeight) return nullptr;
  return FBytes.data() + (size_t(Y) * size_t(FWidth) + size_t(X)) * 3;
}

const uint8_t* Bitmap24::Pixel(int32_t X, int32_t Y) const {
  return const_cast<Bitmap24*>(this)->Pixel(X, Y);
}

void Bitmap24::CopyFrom(const Surface& Source, bool Rgb555) {
  CopyFrom(Source.Bits(), Source.Pitch(), Source.Width(), Source.Height(), Rgb555);
}

void Bitmap24::CopyFrom(const uint8_t* Bits, int32_t Pitch, int32_t Width, int32_t Height,
                        bool Rgb555) {
  if (!Bits) return;
  const int32_t w = Width < FWidth ? Width : FWidth;
  const int32_t h = Height < FHeight ? Height : FHeight;
  for (int32_t y = 0; y < h; ++y) {
    const uint8_t* row = Bits + size_t(y) * size_t(Pitch);
    uint8_t* out = Pixel(0, y);
    for (int32_t x = 0; x < w; ++x, out += 3) {
      uint16_t c;
      // Copied bytewise, since the source row need not be aligned for 16-bit reads.
      std::memcpy(&c, row + size_t(x) * 2, 2);
      WidenPixel(c, Rgb555, out[2], out[1], out[0]);
    }
  }
}

void Bitmap24::SaveToFile(const std::string& Path) const {
  // BMP rows are padded to a multiple of 4 bytes: a width of 5 gives 15 bytes, stored as 16.
  const uint32_t rowBytes = (uint32_t(FWidth) * 3 + 3) & ~3u;
  const uint32_t imageBytes = rowBytes * uint32_t(FHeight);
  std::string out;
  out.reserve(54 + imageBytes);
  out += "BM";
  PutLe(out, 54 + imageBytes, 4);
  PutLe(out, 0, 4);
  PutLe(out, 54, 4);
  PutLe(out, 40, 4);
  PutLe(out, uint32_t(FWidth), 4);
  PutLe(out, uint32_t(FHeight), 4);  // positive height: rows stored bottom-up
  PutLe(out, 1, 2);
  PutLe(out, 24, 2);
  PutLe(out, 0, 4);
  PutLe(out, imageBytes, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 2835, 4);
  PutLe(out, 0, 4);
  PutLe(out, 0, 4);
  for (int32_t y = FHeight - 1; y >= 0; --y) {
    out.append(reinterpret_cast<const char*>(Pixel(0, y)), size_t(FWidth) * 3);
    out.append(rowBytes - uint32_t(FWidth) * 3, '\0');
  }
  Files::WriteAllAtomic(Path, out);
}

Bitmap24 Bitmap24::LoadFromFile(const std::string& Path) {
  const std::string in = Files::ReadAll(Path);
  const auto bad = [&Path] { return EInOutError("not a 24-bit BMP picture: " + Path); };
  if (in.size() < 54 || in[0] != 'B' || in[1] != 'M') throw bad();
  const uint32_t offset = GetLe(in, 10, 4);
  const int32_t width = int32_t(GetLe(in, 18, 4));
  const int32_t rawHeight = int32_t(GetLe(in, 22, 4));
  if (GetLe(in, 14, 4) < 40 || GetLe(in, 28, 2) != 24 || GetLe(in, 30, 4) != 0) throw bad();
  const bool topDown = rawHeight < 0;
  // Widened before the sign change, because the lowest 32-bit value has no positive counterpart in
  // 32 bits.
  const int64_t height = topDown ? -int64_t(rawHeight) : rawHeight;
  constexpr int32_t Largest = 4096;
  if (width < 0 || width > Largest || height > Largest) throw bad();
  const uint64_t rowBytes = (uint64_t(width) * 3 + 3) & ~uint64_t(3);
  // The offset is compared first, so the subtraction cannot wrap below zero.
  if (offset > in.size() || (in.size() - offset) < rowBytes * uint64_t(height)) throw bad();
  Bitmap24 picture(width, int32_t(height));
  for (int32_t row = 0; row < int32_t(height); ++row) {
    const int32_t y = topDown ? row : int32_t(height) - 1 - row;
    // With a width of 0, Pixel answers nullptr, so nothing may be copied.
    if (width > 0) std::memcpy(picture.Pixel(0, y), in.data() + offset + rowBytes * uint64_t(row), size_t(width) * 3);
  }
  return picture;
}
