#include "tools/account/qrenc.h"

#include <algorithm>
#include <cstring>

#include "engine/wb_db.h"

std::unique_ptr<TQRcodeManager> QRcodeManager;

namespace {

class QRcodePictures final : public TCachePicProvider {
public:
  bool QRPictureBytes(int32_t Which, std::string_view& Bytes) override {
    if (!QRcodeManager) return false;
    const TQRPixelStream& stream = QRcodeManager->Pictures[Which].Stream;
    Bytes = std::string_view(stream.Bytes);
    Bytes.remove_prefix(std::min(stream.Position, Bytes.size()));
    return true;
  }
  void RewindQRPicture(int32_t Which) override {
    if (QRcodeManager) QRcodeManager->Pictures[Which].Stream.Position = 0;
  }
};

}  // namespace

TCachePicProvider& QRcodeCachePictures() {
  static QRcodePictures provider;
  return provider;
}

bool TQRPixelStream::Read(void* Buffer, size_t Count) {
  if (Position > Bytes.size() || Bytes.size() - Position < Count) return false;
  std::memcpy(Buffer, Bytes.data() + Position, Count);
  Position += Count;
  return true;
}
