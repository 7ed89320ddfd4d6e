// The whole numbers of computed values: truncation held to the int32 range.
#include "engine/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(Rounding, SaturatingTruncHoldsEveryDoubleToTheInt32Range) {
  constexpr int32_t Max = std::numeric_limits<int32_t>::max(), Min = std::numeric_limits<int32_t>::min();
  const struct {
    double In;
    int32_t Out;
  } cases[] = {{4.4999, 4},   {-2.7, -2},   {std::nan(""), 0}, {INFINITY, Max}, {-INFINITY, Min},
               {1e300, Max}, {-1e300, Min}, {2147483647.9, Max}, {-2147483648.5, Min}};
  for (const auto& c : cases) EXPECT_EQ(SaturatingTrunc(c.In), c.Out) << c.In;
}

}  // namespace
