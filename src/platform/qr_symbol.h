#pragma once
// QR symbols of a text, for the payment pages a phone opens by scanning.
#include <cstdint>
#include <string>
#include <vector>

// Width x Width modules, row by row from the top, each left to right; a
// module whose byte has bit 0 set is dark.
struct QrSymbol {
  int32_t Width = 0;
  std::vector<uint8_t> Modules;
};

// Encodes Text, given in the ANSI code page of the client (AnsiCodePage),
// as UTF-8 bytes in 8-bit mode, case-sensitive, from version 1 up, at error
// correction Level (0 L, 1 M, 2 Q, 3 H). False, and Symbol emptied, when the
// text cannot be encoded (too long, an unknown level).
bool EncodeQrSymbol(const std::string& Text, int32_t Level, QrSymbol& Symbol);
