#pragma once
// Pixel values the drawing tests share: a 5-6-5 word from its three
// channels or from 8-bit ones, and the marker a frame is filled with before a draw so that the
// pixels no draw touched show.
#include <cstdint>

constexpr uint16_t Rgb(int R, int G, int B) { return uint16_t((R << 11) | (G << 5) | B); }
constexpr uint16_t Rgb888(int R, int G, int B) { return uint16_t(((R >> 3) << 11) | ((G >> 2) << 5) | (B >> 3)); }
constexpr uint16_t Untouched = 0x1234;
