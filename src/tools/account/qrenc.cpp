#include "tools/account/qrenc.h"

std::unique_ptr<TQRcodeManager> QRcodeManager;
