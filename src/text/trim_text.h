#pragma once
// Trimming a player's text of its blanks, as the game's inputs do.
#include <string>

// The text without its leading and trailing blanks: bytes up to 32 and the
// double-byte blank A1 40. The text is walked character by character, so the
// second byte of another double-byte character is never taken for a blank.
std::string TrimGameText(const std::string& Text);
