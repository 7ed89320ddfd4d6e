#pragma once
// A 24-bit picture in memory (blue, green, red bytes per pixel, rows
// top-down), made from 16-bit frames and saved as an uncompressed BMP file.
#include <cstdint>
#include <string>
#include <vector>

class Surface;

class Bitmap24 {
public:
  // A black picture; negative sizes count as 0.
  Bitmap24(int32_t Width, int32_t Height);

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // The blue, green and red bytes of pixel (X, Y); nullptr outside.
  uint8_t* Pixel(int32_t X, int32_t Y);
  const uint8_t* Pixel(int32_t X, int32_t Y) const;

  // Copies 16-bit pixels (5-6-5, or 5-5-5 with Rgb555) with the top-left at
  // (0, 0), clipped to the picture; the channels are widened by repeating
  // their top bits.
  void CopyFrom(const Surface& Source, bool Rgb555);
  void CopyFrom(const uint8_t* Bits, int32_t Pitch, int32_t Width, int32_t Height, bool Rgb555);
  // Writes the picture as a 24-bit BMP file; raises EInOutError.
  void SaveToFile(const std::string& Path) const;
  // Reads an uncompressed 24-bit BMP file (rows bottom-up or top-down, each
  // at most 4096 pixels wide and high); raises EInOutError when the file
  // cannot be read or is no such picture.
  static Bitmap24 LoadFromFile(const std::string& Path);

private:
  int32_t FWidth;
  int32_t FHeight;
  std::vector<uint8_t> FBytes;
};

// One 16-bit pixel widened to 8-bit red, green and blue.
void WidenPixel(uint16_t Color, bool Rgb555, uint8_t& R, uint8_t& G, uint8_t& B);
