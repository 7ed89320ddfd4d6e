#pragma once
// The twenty house styles a town-map plot can be bought with, numbered 1 to
// 20; the kind byte names the style in the purchase request and decides the
// plot class it fits (1-6 A, 7-11 B, 12-16 C, 17-20 D).
#include <cstdint>

struct THomeStyle {
  const char* Name;  // UTF-8
  uint8_t Kind;
  uint8_t Floors;
  int32_t DownPayment, TotalPrice, Tax;
  const char* Description;  // UTF-8
};

constexpr int HomeStyleCount = 20;
// Index 0 stands unused so that a style number indexes its row.
extern const THomeStyle Rpelk_HomeStyle[HomeStyleCount + 1];
