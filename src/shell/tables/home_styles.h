#pragma once
// The twenty house styles, numbered 1 to 20; the style id names the style
// in the build request and decides the plots it fits (the build groups 1-6,
// 7-11, 12-16 and 17-20).
#include <cstdint>

struct THomeStyle {
  const char* Name;  // UTF-8
  uint8_t StyleId;
  uint8_t Floors;
  int32_t DownPayment, TotalPrice, HouseTax, LoanInstalment;
  const char* Description;  // UTF-8, the purchase page's explanation
};

constexpr int HomeStyleCount = 20;
// Index 0 stands unused so that a style number indexes its row.
extern const THomeStyle Rpelk_HomeStyle[HomeStyleCount + 1];
