/*
 * Builds the payment page addresses of the current account, draws them as QR pictures and keeps
 * these in memory as 565 pixel streams. The order is PreparePaths, which sets file names and
 * addresses, then MakePictures, which writes the bitmap files, then LoadPictures, which reads them
 * in and deletes them. The first two work only in the world stage. The provider from
 * QRcodeCachePictures hands out the streams, each from its own read position.
 */
#include "tools/account/qrenc.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/CommonUtils.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_jil.h"
#include "platform/bitmap24.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/qr_symbol.h"
#include "shell/tables/sect_constants.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "tools/account/payment_addresses.h"

std::unique_ptr<TQRcodeManager> QRcodeManager;

namespace {

class QRcodePictures final : public TCachePicProvider {
public:
  bool QRPictureBytes(int32_t Which, std::string_view& Bytes) override {
    if (!QRcodeManager) return false;
    const TQRPixelStream& stream = QRcodeManager->Pictures[Which].Stream;
    // The view borrows the manager's bytes, so it must not be kept after LoadPictures replaces
    // them or the manager goes.
    Bytes = std::string_view(stream.Bytes);
    // The minimum turns a position past the end into an empty view; removing more than the size
    // would be undefined.
    Bytes.remove_prefix(std::min(stream.Position, Bytes.size()));
    return true;
  }
  void RewindQRPicture(int32_t Which) override {
    if (QRcodeManager) QRcodeManager->Pictures[Which].Stream.Position = 0;
  }
};

// The account as a part of a file name: path separators, drive colons and
// dots that could climb out of the folder become '_'.
std::string QrSafeFileName(const std::string& Account) {
  std::string name = Account;
  for (char& c : name)
    if (c == '\\' || c == '/' || c == ':' || c == '.') c = '_';
  return name;
}

// Writes the low byte first whatever the host's byte order: 300 becomes 2C 01 00 00.
void AppendQrLe32(std::string& Out, uint32_t Value) {
  for (int i = 0; i < 4; ++i) Out.push_back(char((Value >> (8 * i)) & 0xFF));
}

bool QrInWorld() { return StageCtrl && StageCtrl->FStage == TStage::World; }

}  // namespace

TCachePicProvider& QRcodeCachePictures() {
  // The provider holds no state and looks up QRcodeManager on each call, so one instance serves
  // across managers.
  static QRcodePictures provider;
  return provider;
}

bool TQRPixelStream::Read(void* Buffer, size_t Count) {
  // The position is compared first so that the unsigned subtraction cannot wrap. A read that does
  // not fit copies nothing and leaves the position where it was.
  if (Position > Bytes.size() || Bytes.size() - Position < Count) return false;
  std::memcpy(Buffer, Bytes.data() + Position, Count);
  Position += Count;
  return true;
}

std::string PaymentPagePath(int32_t Group, int32_t Picture) {
  static const char* const Paths[3][2] = {
      {"/JsPay/index/index/gsid/%d/user/%s", "/JsPay/Index/windex/gsid/%d/user/%s"},
      {"/Pay/index/index/gsid/%d/user/%s", "/Pay/Index/windex/gsid/%d/user/%s"},
      {"/Jxpay/index/index/gsid/%d/user/%s", "/Jxpay/Index/windex/gsid/%d/user/%s"}};
  if (Group == 4 || Picture < 0 || Picture > 1) return std::string();
  // Servers outside 1-400 (group 0) take group 2's pages.
  const int32_t row = Group == 1 ? 0 : Group == 3 ? 2 : 1;
  return Paths[row][Picture];
}

void WriteQrBitmap(const std::string& Text, const std::string& FileName, int32_t Margin,
                   int32_t ModuleSize, int32_t Level, int32_t Foreground, int32_t Background) {
  QrSymbol symbol;
  if (!EncodeQrSymbol(Text, Level, symbol)) throw Exception("the text has no QR symbol");
  const int32_t w = symbol.Width, m = std::max(0, Margin), s = std::max(1, ModuleSize);
  // The margin is counted in modules, not pixels: a symbol 25 wide with margin 4 and module size 3
  // gives (25 + 8) * 3 = 99 pixels a side.
  const int32_t side = (w + 2 * m) * s;
  Bitmap24 picture(side, side);
  // Blue is bits 16-23 of a colour, green 8-15, red 0-7.
  const auto paint = [&picture](int32_t X, int32_t Y, int32_t Colour) {
    uint8_t* p = picture.Pixel(X, Y);
    if (!p) return;
    p[0] = uint8_t(Colour >> 16);
    p[1] = uint8_t(Colour >> 8);
    p[2] = uint8_t(Colour);
  };
  for (int32_t y = 0; y < side; ++y)
    for (int32_t x = 0; x < side; ++x) paint(x, y, Background);
  // i is the row and j the column, so j goes into x and i into y. Bit 0 of a module marks it dark;
  // each dark one becomes a square of s by s pixels.
  for (int32_t i = 0; i < w; ++i)
    for (int32_t j = 0; j < w; ++j) {
      if ((symbol.Modules[size_t(i) * size_t(w) + size_t(j)] & 1) == 0) continue;
      for (int32_t dy = 0; dy < s; ++dy)
        for (int32_t dx = 0; dx < s; ++dx) paint((m + j) * s + dx, (i + m) * s + dy, Foreground);
    }
  picture.SaveToFile(FileName);
}

// Removes files that MakePictures wrote and LoadPictures never consumed.
TQRcodeManager::~TQRcodeManager() {
  for (const TQRcodeData& p : Pictures)
    if (!p.FileName.empty() && Files::FileExists(p.FileName)) Files::DeleteFile(p.FileName);
}

bool TQRcodeManager::PreparePaths() {
  if (!QrInWorld()) return false;
  const std::string folder = DataFolder + "mainpic";
  const std::string account = QrSafeFileName(StageCtrl->FAccount);
  Pictures[0].FileName = folder + "\\" + account + "_Ali.bmp";
  Pictures[1].FileName = folder + "\\" + account + "_WeChat.bmp";
  NormalizeAccountName(StageCtrl->FAccount, AccountPrefix, FUser);
  const int32_t server = StageCtrl->FServerNo;
  const int32_t group = GetServerGroup(server);
  for (int32_t k = 0; k < 2; ++k) {
    const std::string path = PaymentPagePath(group, k);
    if (path.empty()) {
      // Cleared so that an address prepared earlier for another server cannot be drawn.
      Pictures[k].Address.clear();
      continue;
    }
    const size_t d = path.find("%d"), u = path.find("%s");
    // The + 2 skips each two-character marker. For server 301, "/gsid/%d/user/%s" becomes
    // "/gsid/301/user/" followed by FUser, the middle piece being the u - d - 2 = 6 characters of
    // "/user/".
    Pictures[k].Address = PaymentSite + path.substr(0, d) + std::to_string(server) +
                          path.substr(d + 2, u - d - 2) + FUser + path.substr(u + 2);
  }
  return true;
}

bool TQRcodeManager::MakePictures() {
  if (!QrInWorld()) return false;
  for (TQRcodeData& p : Pictures) {
    if (p.FileName.empty()) continue;
    // The old file goes first, so that a failed drawing leaves no file rather than an outdated
    // picture for LoadPictures.
    if (Files::FileExists(p.FileName)) Files::DeleteFile(p.FileName);
    // An empty address (group 4) has no page: no picture.
    if (p.Address.empty()) continue;
    std::string address = p.Address;
    // Searches from the start after each removal, so a pair that forms when its neighbours close
    // up goes too.
    for (size_t at; (at = address.find("\r\n")) != std::string::npos;) address.erase(at, 2);
    try {
      Files::ForceDirectories(DataFolder + "mainpic");
      WriteQrBitmap(address, p.FileName, FMargin, FModuleSize, FLevel, FForeground, FBackground);
    } catch (const Exception&) {
      // This picture stays missing; the payment window tries again later.
    }
  }
  return true;
}

bool TQRcodeManager::LoadPictures() {
  // Nothing is read unless all the files are there. Otherwise the streams stay as they were and
  // the result tells whether an earlier load succeeded.
  for (const TQRcodeData& p : Pictures)
    if (p.FileName.empty() || !Files::FileExists(p.FileName)) return Loaded;
  for (TQRcodeData& p : Pictures) {
    try {
      const Bitmap24 picture = Bitmap24::LoadFromFile(p.FileName);
      p.Width = picture.Width();
      p.Height = picture.Height();
      std::string bytes;
      // Each pixel takes two bytes, after a 12-byte header of width, height and this count. A 99
      // by 99 picture has 19602 pixel bytes, 19614 in all.
      const uint32_t count = uint32_t(p.Width) * uint32_t(p.Height) * 2;
      bytes.reserve(12 + count);
      AppendQrLe32(bytes, uint32_t(p.Width));
      AppendQrLe32(bytes, uint32_t(p.Height));
      AppendQrLe32(bytes, count);
      std::vector<TColor565> pixels(size_t(p.Width) * size_t(p.Height));
      // Describes the pixels in place, from (0, 0) with Width * 3 bytes a row and no padding, so
      // picture has to live until the conversion is done.
      const TBitmap24 rows{picture.Pixel(0, 0), p.Width, p.Height, p.Width * 3};
      TIJL_JpgToBmp::BitmapTo565(rows, pixels.data());
      for (const TColor565 c : pixels) {
        // Low byte first, like the header: 0xF800 is stored as 00 F8.
        bytes.push_back(char(c & 0xFF));
        bytes.push_back(char(c >> 8));
      }
      p.Stream.Bytes = std::move(bytes);
      p.Stream.Position = 0;
    } catch (const Exception&) {
      // A file that cannot be read leaves its picture empty.
    }
    // Deleted even when reading failed, so another load needs MakePictures to run again.
    Files::DeleteFile(p.FileName);
  }
  if (CachePicDB) {
    Pictures[0].PictureNumber = CachePicDB->FQRPicture1;
    Pictures[1].PictureNumber = CachePicDB->FQRPicture2;
  }
  Loaded = true;
  return true;
}
