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

// Only the blanks (0x20) off both ends; tabs and other control bytes stay.
inline std::string TrimBlanks(const std::string& Text) {
  const size_t first = Text.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return Text.substr(first, Text.find_last_not_of(' ') - first + 1);
}

// Blanks and tabs off both ends, as ini values and typed lists are read.
inline std::string TrimBlanksAndTabs(const std::string& Text) {
  const size_t first = Text.find_first_not_of(" \t");
  if (first == std::string::npos) return std::string();
  return Text.substr(first, Text.find_last_not_of(" \t") - first + 1);
}

inline std::string UpperCase(std::string Text) {
  for (char& c : Text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return Text;
}
