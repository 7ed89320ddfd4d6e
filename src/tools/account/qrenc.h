#pragma once
// The payment QR manager: the Alipay and the WeChat page of the account as
// QR pictures. Each picture is encoded, written as a 24-bit BMP file, read
// back into a pixel stream that the interface picture cache draws like any
// picture entry (int32 Width, int32 Height, int32 ByteSize, then ByteSize
// bytes of TColor565 pixels, little-endian), and the file is deleted. The
// start makes the one manager, the orderly end frees it.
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
  std::string FileName;
  std::string Address;
  int32_t Width = 0;
  int32_t Height = 0;
  TQRPixelStream Stream;
  int32_t PictureNumber = 0;  // the cache's number of the picture, 0 until loaded
};

class TQRcodeManager {
public:
  TQRcodeManager() = default;
  // Leftover picture files are deleted.
  ~TQRcodeManager();
  TQRcodeManager(const TQRcodeManager&) = delete;
  TQRcodeManager& operator=(const TQRcodeManager&) = delete;

  static constexpr int32_t FMargin = 2;      // quiet zone, in modules
  static constexpr int32_t FModuleSize = 4;  // pixels a module, both ways
  static constexpr int32_t FLevel = 0;       // error correction L
  static constexpr int32_t FForeground = 0;  // 0x00BBGGRR
  static constexpr int32_t FBackground = 0xFFFFFF;
  std::string FUser;  // the account as the payment pages know it
  // [0] the Alipay picture, [1] the WeChat picture.
  TQRcodeData Pictures[2];
  bool Loaded = false;

  // In the world only (else false): the two file names (the account as
  // typed, made safe as a file name), the user and the two page addresses
  // of the server's group (none on group 4).
  bool PreparePaths();
  // In the world only (else false): each picture's old file deleted, its
  // address encoded and written; a picture that fails is left without file.
  bool MakePictures();
  // Both files there: each read into its pixel stream and deleted, the
  // cache's two picture numbers taken; true. Otherwise Loaded as it was.
  bool LoadPictures();
};

// The one manager of the program run.
extern std::unique_ptr<TQRcodeManager> QRcodeManager;

// Draws Text's QR symbol into a 24-bit picture, (width + 2 Margin) x
// ModuleSize pixels square, Background around and between the dark modules
// in Foreground (colours 0x00BBGGRR), and saves it as FileName. Raises
// Exception when the text cannot be encoded or the file not written.
void WriteQrBitmap(const std::string& Text, const std::string& FileName, int32_t Margin,
                   int32_t ModuleSize, int32_t Level, int32_t Foreground, int32_t Background);

// The payment page path of a server group: Picture 0 Alipay, 1 WeChat;
// empty for group 4.
std::string PaymentPagePath(int32_t Group, int32_t Picture);

class TCachePicProvider;
// Hands the manager's two pictures to the interface picture cache (while
// there is a manager): their streams from the position on, rewound after.
TCachePicProvider& QRcodeCachePictures();
