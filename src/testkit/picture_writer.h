#pragma once
// Builds the picture entries of the resource archives for tests, benchmarks
// and sample data: raw 16-bit pictures, 8-bit run-length pictures (with a
// plain reference decoder) and JPEG pictures.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// A raw 16-bit picture entry: int32 Width, int32 Height, then the pixels.
std::string BuildPic16Entry(int32_t Width, int32_t Height, const std::vector<uint16_t>& Pixels);

// The fields of an 8-bit run-length entry. PaletteSize and PackedSize, when
// set, are stored in place of the true sizes (to build damaged entries).
struct Pic8EntryFields {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  std::vector<uint16_t> Palette;
  std::string Packed;
  std::optional<int32_t> PaletteSize;
  std::optional<int32_t> PackedSize;
};
std::string BuildPic8Entry(const Pic8EntryFields& Fields);

// Packs Height rows of Width palette indexes, each row as the cheapest mix of
// runs and a literal rest.
std::string PackPic8Rows(const std::vector<uint8_t>& Indexes, int32_t Width, int32_t Height);

// An 8-bit entry of Width x Height palette indexes chosen by Index(x, y)
// over Palette (index 0 the key colour).
std::string BuildPic8Indexed(int32_t Width, int32_t Height, std::vector<uint16_t> Palette,
                             const std::function<uint8_t(int32_t X, int32_t Y)>& Index);
// An 8-bit entry painted pixel by pixel by Paint(x, y): the palette grows
// in the order the colours first appear, colour 0 staying the key (index
// 0); a colour past the 256th takes index 1.
std::string BuildPic8Painted(int32_t Width, int32_t Height,
                             const std::function<uint16_t(int32_t X, int32_t Y)>& Paint);
// A 5-6-5 colour from 8-bit channels, each clamped to 0-255.
uint16_t Rgb565Clamped(int32_t R, int32_t G, int32_t B);

// The pixels of an 8-bit run-length entry, decoded the plain way (indexes
// first, then the palette), or nothing when the entry breaks the format.
struct Pic8Decoded {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Value1 = 0;
  int32_t Value2 = 0;
  std::vector<uint16_t> Pixels;
};
std::optional<Pic8Decoded> DecodePic8Reference(const std::string& Entry);

// A deterministic test picture of Width x Height pixels with Channels bytes
// each (grey; red, green, blue; or CMYK): gradients with some texture, so
// that decoded regions differ from each other.
std::vector<uint8_t> TestPicturePixels(int32_t Width, int32_t Height, int32_t Channels);
// TestPicturePixels encoded as a JPEG.
std::string BuildJpegEntry(int32_t Width, int32_t Height, int32_t Channels, int32_t Quality = 90,
                           bool Progressive = false);
