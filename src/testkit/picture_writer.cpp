/*
 * Builds raw 16-bit, palette and JPEG picture entries in memory, and decodes the palette kind
 * again as a reference. A painted palette picture passes through three steps: colours become
 * indexes and a palette, PackPic8Rows packs the indexes, and BuildPic8Entry sets the header and
 * sizes around them. DecodePic8Reference undoes this and gives no picture when the entry's sizes
 * or data do not agree. The test pattern is computed from fixed numbers, so JPEG entries start
 * from the same pixels on each run.
 */
#include "testkit/picture_writer.h"

#include <algorithm>
#include <map>

#include "platform/jpeg.h"

namespace {

// The lowest byte goes first: 300 is written as 2C 01 00 00. The unsigned cast lets negative
// values pass bit by bit.
void PutInt32(std::string& Out, int32_t Value) {
  for (int i = 0; i < 4; ++i) Out.push_back(char((uint32_t(Value) >> (8 * i)) & 0xFF));
}

int32_t GetInt32(const std::string& In, size_t At) {
  uint32_t v = 0;
  // Going through uint8_t keeps a byte of 80 or more from being sign-extended over the higher
  // bytes. The caller makes sure that four bytes are there.
  for (int i = 0; i < 4; ++i) v |= uint32_t(uint8_t(In[At + i])) << (8 * i);
  return int32_t(v);
}

}  // namespace

std::string BuildPic16Entry(int32_t Width, int32_t Height, const std::vector<uint16_t>& Pixels) {
  std::string out;
  PutInt32(out, Width);
  PutInt32(out, Height);
  for (uint16_t p : Pixels) {
    out.push_back(char(p & 0xFF));
    out.push_back(char(p >> 8));
  }
  return out;
}

std::string BuildPic8Indexed(int32_t Width, int32_t Height, std::vector<uint16_t> Palette,
                             const std::function<uint8_t(int32_t X, int32_t Y)>& Index) {
  Pic8EntryFields f;
  f.Width = Width;
  f.Height = Height;
  f.Palette = std::move(Palette);
  std::vector<uint8_t> indexes(size_t(Width) * size_t(Height));
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) indexes[size_t(y) * size_t(Width) + size_t(x)] = Index(x, y);
  f.Packed = PackPic8Rows(indexes, Width, Height);
  return BuildPic8Entry(f);
}

std::string BuildPic8Painted(int32_t Width, int32_t Height,
                             const std::function<uint16_t(int32_t X, int32_t Y)>& Paint) {
  // Index 0 is set aside for colour 0 before painting starts, so the first other colour met gets
  // index 1.
  std::map<uint16_t, uint8_t> indexOf{{0, 0}};
  std::vector<uint16_t> palette{0};
  std::vector<uint8_t> indexes(size_t(Width) * size_t(Height));
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      const uint16_t colour = Paint(x, y);
      auto at = indexOf.find(colour);
      if (at == indexOf.end()) {
        if (palette.size() >= 256) {
          // Once 256 colours are taken, a new colour borrows index 1, the first non-zero colour
          // met, since a byte can name no further entry.
          indexes[size_t(y) * size_t(Width) + size_t(x)] = 1;
          continue;
        }
        at = indexOf.emplace(colour, uint8_t(palette.size())).first;
        palette.push_back(colour);
      }
      indexes[size_t(y) * size_t(Width) + size_t(x)] = at->second;
    }
  return BuildPic8Indexed(Width, Height, std::move(palette),
                          [&](int32_t X, int32_t Y) { return indexes[size_t(Y) * size_t(Width) + size_t(X)]; });
}

uint16_t Rgb565Clamped(int32_t R, int32_t G, int32_t B) {
  // Clamping keeps a value out of its neighbours' bits. The shifts leave 5, 6 and 5 bits: 255,
  // 128, 0 gives 31, 32, 0, which is FC00.
  return uint16_t(((std::clamp(R, 0, 255) >> 3) << 11) | ((std::clamp(G, 0, 255) >> 2) << 5) |
                  (std::clamp(B, 0, 255) >> 3));
}

std::string BuildPic8Entry(const Pic8EntryFields& F) {
  std::string out;
  PutInt32(out, F.Width);
  PutInt32(out, F.Height);
  PutInt32(out, F.Value1);
  PutInt32(out, F.Value2);
  // A size given by the caller replaces only the number written; the palette itself still goes out
  // whole. The packed size below works the same way.
  PutInt32(out, F.PaletteSize.value_or(int32_t(F.Palette.size() * 2)));
  for (uint16_t c : F.Palette) {
    out.push_back(char(c & 0xFF));
    out.push_back(char(c >> 8));
  }
  PutInt32(out, F.PackedSize.value_or(int32_t(F.Packed.size())));
  out += F.Packed;
  return out;
}

// Packs each row by itself, either as runs (count, index) or as a zero byte followed by the plain
// indexes. A plain part has no length and so reaches to the row's end. Costs are worked out from
// right to left, then the row is written from left to right. The row 5 5 5 7 becomes 3 5 1 7, four
// bytes, where the plain form takes five.
std::string PackPic8Rows(const std::vector<uint8_t>& Indexes, int32_t Width, int32_t Height) {
  std::string out;
  for (int32_t y = 0; y < Height; ++y) {
    const uint8_t* row = Indexes.data() + size_t(y) * Width;
    // cost[x]: fewest bytes for the row from column x on; run[x]: take a run there.
    std::vector<int32_t> cost(size_t(Width) + 1, 0);
    std::vector<int32_t> runLength(size_t(Width), 0);
    int32_t same = 0;  // length of the run of equal indexes starting at x
    for (int32_t x = Width - 1; x >= 0; --x) {
      same = x + 1 < Width && row[x + 1] == row[x] ? same + 1 : 1;
      // A count is one byte, so a longer stretch is split: 300 equal indexes give runs of 255 and
      // 45.
      const int32_t n = same < 255 ? same : 255;
      runLength[x] = n;
      const int32_t literal = 1 + (Width - x);
      // The extra element cost[Width] is 0, so a run that ends the row costs just its two bytes.
      const int32_t runs = 2 + cost[x + n];
      cost[x] = runs <= literal ? runs : literal;
    }
    int32_t x = 0;
    while (x < Width) {
      // This is the same comparison as in the cost pass, with ties going to the run, so the bytes
      // written match the costs counted.
      if (2 + cost[x + runLength[x]] <= 1 + (Width - x)) {
        out.push_back(char(runLength[x]));
        out.push_back(char(row[x]));
        x += runLength[x];
      } else {
        out.push_back('\0');
        out.append(reinterpret_cast<const char*>(row + x), size_t(Width - x));
        x = Width;
      }
    }
  }
  return out;
}

std::optional<Pic8Decoded> DecodePic8Reference(const std::string& Entry) {
  // Five numbers of four bytes come before the palette; the packed size after it brings the least
  // entry to 24 bytes, tested below.
  if (Entry.size() < 20) return std::nullopt;
  Pic8Decoded out;
  out.Width = GetInt32(Entry, 0);
  out.Height = GetInt32(Entry, 4);
  out.Value1 = GetInt32(Entry, 8);
  out.Value2 = GetInt32(Entry, 12);
  const int32_t paletteSize = GetInt32(Entry, 16);
  // 512 bytes are 256 colours, as many as a one-byte index can name.
  if (out.Width < 0 || out.Height < 0 || out.Width > 0x3FFFFFFF || paletteSize < 0 ||
      paletteSize > 512)
    return std::nullopt;
  if (Entry.size() < 24 + size_t(paletteSize)) return std::nullopt;
  const int32_t paletteWords = paletteSize / 2;
  std::vector<uint16_t> palette(static_cast<size_t>(paletteWords));
  for (int32_t i = 0; i < paletteWords; ++i)
    palette[i] = uint16_t(uint8_t(Entry[20 + 2 * i]) | (uint8_t(Entry[21 + 2 * i]) << 8));
  const int32_t packedSize = GetInt32(Entry, 20 + size_t(paletteSize));
  const size_t packedAt = 24 + size_t(paletteSize);
  if (packedSize < 0 || size_t(packedSize) > Entry.size() - packedAt) return std::nullopt;
  const int64_t pixels = int64_t(out.Width) * out.Height;
  // A row needs at least two bytes for each 255 pixels begun, so 10 rows of 300 pixels need 40. An
  // entry claiming more than its data can hold is refused here, before memory is reserved for its
  // pixels.
  if (out.Width > 0 && int64_t(out.Height) * 2 * ((out.Width + 254) / 255) > packedSize)
    return std::nullopt;

  // Stage one: the rows of indexes.
  std::vector<uint8_t> indexes;
  indexes.reserve(size_t(pixels));
  size_t p = packedAt;
  const size_t end = packedAt + size_t(packedSize);
  for (int32_t y = 0; y < out.Height && out.Width > 0; ++y) {
    int32_t x = 0;
    while (x < out.Width) {
      if (p >= end) return std::nullopt;
      const uint8_t count = uint8_t(Entry[p++]);
      if (count == 0) {
        // Plain indexes fill the rest of the row, so all of them must still lie within the packed
        // data.
        if (end - p < size_t(out.Width - x)) return std::nullopt;
        for (; x < out.Width; ++x) indexes.push_back(uint8_t(Entry[p++]));
      } else {
        // A run needs its index byte and may not cross into the next row.
        if (p >= end || x + count > out.Width) return std::nullopt;
        const uint8_t v = uint8_t(Entry[p++]);
        for (int32_t k = 0; k < count; ++k) indexes.push_back(v);
        x += count;
      }
    }
  }
  // Stage two: the palette.
  out.Pixels.resize(size_t(pixels));
  for (size_t i = 0; i < indexes.size(); ++i) {
    // An index past the palette's end refuses the whole picture.
    if (indexes[i] >= palette.size()) return std::nullopt;
    out.Pixels[i] = palette[indexes[i]];
  }
  return out;
}

std::vector<uint8_t> TestPicturePixels(int32_t Width, int32_t Height, int32_t Channels) {
  std::vector<uint8_t> pixels(size_t(Width) * Height * Channels);
  uint32_t noise = 12345;
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) {
      // The unsigned product wraps, and the fixed starting value repeats the same sequence on each
      // call. Bits 16 to 20 give a texture from -16 to 15, shared by the pixel's channels.
      noise = noise * 1103515245u + 12345u;
      const int texture = int((noise >> 16) & 31) - 16;
      for (int32_t c = 0; c < Channels; ++c) {
        // The channels take turns: a ramp across, a ramp down, and squares of 16 pixels at 40 or
        // 200. A side of one pixel divides by 1 instead of 0.
        int v = (c % 3 == 0) ? x * 255 / (Width > 1 ? Width - 1 : 1)
                : (c % 3 == 1) ? y * 255 / (Height > 1 ? Height - 1 : 1)
                               : ((x / 16 + y / 16) % 2) * 160 + 40;
        v += texture;
        pixels[(size_t(y) * Width + x) * Channels + c] = uint8_t(v < 0 ? 0 : v > 255 ? 255 : v);
      }
    }
  return pixels;
}

std::string BuildJpegEntry(int32_t Width, int32_t Height, int32_t Channels, int32_t Quality,
                           bool Progressive) {
  const std::vector<uint8_t> pixels = TestPicturePixels(Width, Height, Channels);
  return EncodeJpeg(pixels.data(), Width, Height, Channels, Quality, Progressive);
}
