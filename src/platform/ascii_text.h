#pragma once
// The class library's plain helpers of byte strings: trimming takes every
// byte up to the blank (0x20) off both ends, and case changes touch the
// ASCII letters only, so GB bytes stay as they are.
#include <string>

inline std::string Trim(const std::string& Text) {
  size_t first = 0, last = Text.size();
  while (first < last && static_cast<unsigned char>(Text[first]) <= 0x20) ++first;
  while (last > first && static_cast<unsigned char>(Text[last - 1]) <= 0x20) --last;
  return Text.substr(first, last - first);
}

inline std::string UpperCase(std::string Text) {
  for (char& c : Text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return Text;
}
