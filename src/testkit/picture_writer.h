#pragma once
// Builds the picture entries of the resource archives for tests, benchmarks
// and sample data: raw 16-bit pictures, 8-bit run-length pictures (with a
// plain reference decoder) and JPEG pictures.
#include <cstdint>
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
