#pragma once
// The payment QR manager: made by the start, freed by the orderly end.
#include <memory>

class TQRcodeManager {
public:
  TQRcodeManager() = default;
};

extern std::unique_ptr<TQRcodeManager> QRcodeManager;
