#pragma once
// The GB text without its leading and trailing blanks: bytes up to 32 and
// the double-byte full-width blank (A1 A1).
#include <string>

std::string TrimWideBlanks(const std::string& Text);
