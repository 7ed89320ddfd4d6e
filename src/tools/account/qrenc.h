#pragma once
// The payment QR manager, at its least: made by the start, freed by the
// orderly end; it holds the two payment pictures as pixel streams that the interface picture cache reads like any
// picture entry (int32 Width, int32 Height, int32 ByteSize, then ByteSize
// bytes of TColor565 pixels, little-endian).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

// A stream of bytes in memory with a read position.
struct TQRPixelStream {
  std::string Bytes;
  size_t Position = 0;

  // Reads Count bytes at the position and moves it on; false, and nothing
  // moved, when fewer remain.
  bool Read(void* Buffer, size_t Count);
};

// One payment picture.
struct TQRcodeData {
  int32_t Width = 0;
  int32_t Height = 0;
  TQRPixelStream Stream;
  int32_t PictureNumber = 0;  // the cache's number of the picture, 0 until loaded
};

class TQRcodeManager {
public:
  // [0] the Alipay picture, [1] the WeChat picture.
  TQRcodeData Pictures[2];
  bool Loaded = false;
};

// The one manager of the program run.
extern std::unique_ptr<TQRcodeManager> QRcodeManager;

class TCachePicProvider;
// Hands the manager's two pictures to the interface picture cache (while
// there is a manager): their streams from the position on, rewound after.
TCachePicProvider& QRcodeCachePictures();
