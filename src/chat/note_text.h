#pragma once
// Small helpers the chat window's parts share.
#include <cstdint>
#include <string>

// The longest start of Text of at most N bytes that does not end inside a
// double-byte character (a byte of 128 or more starts one): the whole text
// when N is at least its length, empty when N <= 0.
std::string CutToWidth(const std::string& Text, int32_t N);
// The per-character option that shows system lines and the ticker (on
// without settings).
bool ShowSystemLines();
// The client plays on the match server.
bool InMatchMode();
