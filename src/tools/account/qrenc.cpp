#include "tools/account/qrenc.h"

#include <cstring>

std::unique_ptr<TQRcodeManager> QRcodeManager;

bool TQRPixelStream::Read(void* Buffer, size_t Count) {
  if (Position > Bytes.size() || Bytes.size() - Position < Count) return false;
  std::memcpy(Buffer, Bytes.data() + Position, Count);
  Position += Count;
  return true;
}
