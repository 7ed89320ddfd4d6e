#pragma once
// JPEG entries of the resource archives: TIJL_JpgToBmp reads one entry into
// memory, tells its size and decodes the whole picture, or a rectangle of it,
// into a caller's 24-bit buffer: blue, green, red bytes (one byte a pixel for
// grey pictures), the region's top row first, every row padded to a multiple
// of 4 bytes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/mmxutil.h"
#include "platform/rect.h"

class JpegDecoder;
class Twb_MrgFile;

// A 24-bit bitmap in memory: Height rows of Width blue-green-red pixels, rows
// Pitch bytes apart, the top row first.
struct TBitmap24 {
  const uint8_t* Bits = nullptr;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Pitch = 0;
};

class TIJL_JpgToBmp {
public:
  TIJL_JpgToBmp();
  ~TIJL_JpgToBmp();
  TIJL_JpgToBmp(const TIJL_JpgToBmp&) = delete;
  TIJL_JpgToBmp& operator=(const TIJL_JpgToBmp&) = delete;

  // The bytes of the loaded entry.
  std::vector<uint8_t> Data;
  // An entry is loaded and its size and channels were read.
  bool Ready = false;
  int32_t JpgWidth = 0;
  int32_t JpgHeight = 0;
  int32_t JpgChannels = 0;

  // Loads entry Index of Archive and reads its JPEG parameters. An invalid
  // index, a header that cannot be read or a 4-channel picture leaves the
  // decoder not ready, silently.
  void LoadEntry(int32_t Index, Twb_MrgFile& Archive);
  // When ready, decodes Rect (picture coordinates, right and bottom
  // exclusive) into Buffer, (Rect width x channels, padded to 4) x Rect
  // height bytes. Of a Rect partly outside the picture only the part inside
  // is written, at its place; the rest of Buffer stays. An empty Rect or one
  // wholly outside decodes nothing. A failing decode shows ErrorText of the failure in a message
  // box once and leaves the decoder not ready. Not ready: nothing happens.
  void Decode(void* Buffer, const TRect& Rect);
  // Bytes the decoder keeps of the loaded picture to cut rectangles from.
  size_t KeptBytes() const;
  // The library's text for Code immediately followed by "(Code)".
  std::string ErrorText(int32_t Code) const;
  // Writes every pixel of Bitmap, row after row from the top, as TColor565
  // words to Dest (Width x Height words, no padding). Nothing when Dest is
  // nullptr.
  static void BitmapTo565(const TBitmap24& Bitmap, TColor565* Dest);

private:
  void Release();

  std::unique_ptr<JpegDecoder> FDecoder;
};
