#include "engine/CommonUtils.h"

#include <cmath>
#include <cstdio>

#include "platform/ascii_text.h"
#include "platform/convert.h"
#include "platform/errors.h"

namespace {

bool IsDigit(char C) { return C >= '0' && C <= '9'; }

// Zero-padded to at least Width digits, after the sign.
std::string PadNumber(int32_t Value, int Width) {
  char buffer[24];
  std::snprintf(buffer, sizeof buffer, "%.*d", Width, Value);
  return buffer;
}

// Text with each single byte passed through Change (which may drop it by
// answering false) and each GB character copied whole.
template <typename F>
std::string MapSingleBytes(const std::string& Text, F Change) {
  std::string out;
  out.reserve(Text.size());
  for (size_t i = 0; i < Text.size(); ++i) {
    char c = Text[i];
    if (static_cast<unsigned char>(c) >= 0x81 && i + 1 < Text.size()) {
      out += Text.substr(i, 2);
      ++i;
    } else if (Change(c)) {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

int32_t StrToIntOrZero(const std::string& Text) { return StrToIntDef(Text, 0); }

std::string RemoveBlanksLower(const std::string& Text) {
  std::string out;
  out.reserve(Text.size());
  for (char c : Text) {
    if (c == ' ') continue;
    out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
  }
  return out;
}

std::string UpperKeepingGbChars(const std::string& Text) {
  return MapSingleBytes(Text, [](char& C) {
    if (C >= 'a' && C <= 'z') C = static_cast<char>(C - 'a' + 'A');
    return true;
  });
}

std::string RemoveBlanksLowerKeepingGbChars(const std::string& Text) {
  return MapSingleBytes(Text, [](char& C) {
    if (C >= 'A' && C <= 'Z') C = static_cast<char>(C - 'A' + 'a');
    return C != ' ';
  });
}

bool IsTrimmedAllDigits(const std::string& Text) {
  for (char c : Trim(Text))
    if (!IsDigit(c)) return false;
  return true;
}

bool IsAllDigits(const std::string& Text) {
  if (Text.empty()) return false;
  for (char c : Text)
    if (!IsDigit(c)) return false;
  return true;
}

bool TryDecimalToInt(const std::string& Text, int32_t& Value) {
  const bool negative = !Text.empty() && Text[0] == '-';
  const std::string digits = negative ? Text.substr(1) : Text;
  if (!IsAllDigits(digits)) return false;
  int64_t magnitude = 0;
  for (char c : digits) {
    magnitude = magnitude * 10 + (c - '0');
    if (magnitude > int64_t(INT32_MAX) + 1) return false;
  }
  const int64_t value = negative ? -magnitude : magnitude;
  if (value > INT32_MAX) return false;
  Value = int32_t(value);
  return true;
}

std::string ExtractField(const std::string& Text, int32_t Index, const std::string& Sep) {
  if (Text.empty() || Sep.empty() || Index < 1) return {};
  const std::string s = Text + Sep;
  size_t start = 0;
  for (int32_t count = 1;; ++count) {
    const size_t found = s.find(Sep, start);
    if (found == std::string::npos) return {};
    if (count == Index) return s.substr(start, found - start);
    // Only the separator's first byte is skipped: the rest of a longer
    // separator stays at the start of the next field.
    start = found + 1;
  }
}

void AssignText(const std::string& Text, std::string& Result) { Result = Text; }

void FormatPrefixedNumber(const std::string& Prefix, int32_t Value, int32_t Digits,
                          std::string& Result) {
  if (Value >= std::pow(10.0, static_cast<double>(Digits) + 1.0)) return;
  const int width = Digits >= 5 && Digits <= 10 ? Digits : 8;
  Result = Prefix + PadNumber(Value, width);
}

void NormalizeAccountName(const std::string& Account, const std::string& Prefix,
                          std::string& Result) {
  const std::string account = Account;  // Result may be Account itself
  Result = account;
  if (IsTrimmedAllDigits(account)) {
    // The number is read from the trimmed text: a blank typed after the
    // digits would otherwise fail the conversion and turn into account 0.
    FormatPrefixedNumber(Prefix, StrToIntOrZero(Trim(account)), 8, Result);
    return;
  }
  const std::string s = RemoveBlanksLower(account);
  if (s.size() >= 10) return;
  size_t firstDigit = 0;
  while (firstDigit < s.size() && !IsDigit(s[firstDigit])) ++firstDigit;
  const std::string digits = s.substr(firstDigit);
  if (!IsAllDigits(digits)) return;
  Result = s.substr(0, firstDigit) + PadNumber(StrToIntOrZero(digits), 8);
}

void ReverseText(const std::string& Text, std::string& Result) {
  Result = std::string(Text.rbegin(), Text.rend());
}

void WrapByColumns(std::string& Text, uint8_t Width) {
  if (Text.size() > 65535) throw ERangeError("Range check error");
  // Built anew rather than inserted in place: a break goes before the byte
  // at hand and is never looked at again, so the result is the same.
  std::string out;
  out.reserve(Text.size() + Text.size() / 2 + 1);
  unsigned col = 1;  // one more than the columns used on the current line
  size_t pos = 0;
  while (pos < Text.size()) {
    if (Text[pos] == '\r') col = 1;
    if (col >= Width) {
      out.push_back('\r');
      col = 1;
    }
    const size_t width = static_cast<uint8_t>(Text[pos]) > 126 ? 2 : 1;
    out.append(Text, pos, width);  // a lead byte at the very end comes alone
    pos += width;
    col += static_cast<unsigned>(width);
  }
  Text = std::move(out);
}

void SortBytes(std::span<uint8_t> A) {
  for (size_t i = 1; i < A.size(); ++i)
    for (size_t k = i; k > 0 && A[k] < A[k - 1]; --k) std::swap(A[k], A[k - 1]);
}
