/*
 * Converts text from the ANSI code page to UTF-8, has libqrencode build the symbol and copies its
 * modules out before freeing it.
 */
#include "platform/qr_symbol.h"

#include <qrencode.h>

#include "platform/code_page.h"

bool EncodeQrSymbol(const std::string& Text, int32_t Level, QrSymbol& Symbol) {
  // Emptied first, so every false return leaves Width 0 and no Modules.
  Symbol = QrSymbol();
  if (Level < 0 || Level > 3) return false;
  const std::string utf8 = CodePage::Convert(Text, AnsiCodePage(), CodePage::Utf8);
  QRcode* code = QRcode_encodeString(utf8.c_str(), 1, QRecLevel(Level), QR_MODE_8, 1);
  if (!code) return false;
  // The library's width is bounded by its largest version (177 modules).
  if (code->width > 0 && code->width <= 177) {
    Symbol.Width = code->width;
    Symbol.Modules.assign(code->data, code->data + size_t(code->width) * size_t(code->width));
  }
  QRcode_free(code);
  return Symbol.Width > 0;
}
