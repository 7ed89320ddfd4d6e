#pragma once
// Text-to-number conversion as the client's class library does it: leading
// blanks skipped, an optional sign, decimal digits or hexadecimal written as
// "$1F" or "0x1F"; nothing may follow; values must fit signed 32 bits.
#include <cstdint>
#include <string>

bool TryStrToInt(const std::string& text, int32_t& value);
int32_t StrToIntDef(const std::string& text, int32_t fallback);
// Raises EConvertError for a text that does not convert.
int32_t StrToInt(const std::string& text);
