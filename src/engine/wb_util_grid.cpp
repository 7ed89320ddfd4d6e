/*
 * Computes points on a line, cells of a running number and quadrant codes. StepTowards and
 * QuadrantCode do their 32-bit arithmetic through the small checked helpers, which throw
 * EIntOverflow where plain int arithmetic would be undefined; IndexToColRow works unsigned and
 * checks its inputs itself. Nothing is shared between calls.
 */
#include <cstdlib>

#include "engine/wb_util_grid.h"
#include "platform/errors.h"

namespace {
int32_t Add(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) throw EIntOverflow("Integer overflow");
  return r;
}

int32_t Sub(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) throw EIntOverflow("Integer overflow");
  return r;
}

int32_t Mul(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) throw EIntOverflow("Integer overflow");
  return r;
}

// Truncates toward zero, as the processor's division does.
int32_t Div(int32_t a, int32_t b) {
  if (b == 0) throw EIntOverflow("Division by zero");
  if (a == INT32_MIN && b == -1) throw EIntOverflow("Integer overflow");
  return a / b;
}

// Widens before taking the absolute value, so INT32_MIN gives 2147483648 instead of overflowing.
int64_t Magnitude(int32_t v) { return std::llabs(static_cast<int64_t>(v)); }
}  // namespace

void StepTowards(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, int32_t StepX,
                 int32_t StepY, int32_t Steps, TPoint& P) {
  // A step that does not advance along the line's longer axis divides by a
  // zero extent (a line straight up or down walked along X) or leaves the
  // line's span between its ends: refused before any arithmetic.
  const bool alongY = Magnitude(StepX) < Magnitude(StepY);
  // The checked Sub means ends too far apart for 32 bits raise EIntOverflow before the axis test.
  const int64_t extentX = Magnitude(Sub(X2, X1)), extentY = Magnitude(Sub(Y2, Y1));
  const int64_t walked = alongY ? extentY : extentX, across = alongY ? extentX : extentY;
  if ((alongY ? StepY : StepX) == 0 || walked == 0 || walked < across)
    throw ERangeError("StepTowards: the step must advance along the line's longer axis");
  if (alongY) {
    const int32_t y = Add(Y1, Mul(Steps, StepY));
    P.Y = y;
    // Multiplies before dividing to keep the slope: on the line (0,0) to (12,30) at y = 6, 6 * 12
    // / 30 gives 2, while 6 / 30 first would give 0.
    P.X = Add(X1, Div(Mul(Sub(y, Y1), Sub(X2, X1)), Sub(Y2, Y1)));
  } else {
    const int32_t x = Add(X1, Mul(Steps, StepX));
    P.X = x;
    P.Y = Add(Y1, Div(Mul(Sub(x, X1), Sub(Y2, Y1)), Sub(X2, X1)));
  }
}

void IndexToColRow(uint32_t Columns, uint32_t Index, TPoint& Cell) {
  // Index - 1 would wrap to UINT32_MAX for 0.
  if (Index == 0) throw EIntOverflow("Integer overflow");
  if (Columns == 0) throw EIntOverflow("Division by zero");
  const uint32_t col = (Index - 1) % Columns;
  const uint32_t row = (Index - 1) / Columns;
  // The row can exceed INT32_MAX only with a single column, the column only with more than 2^31
  // columns.
  if (col > INT32_MAX || row > INT32_MAX) throw ERangeError("Range check error");
  Cell.X = static_cast<int32_t>(col);
  Cell.Y = static_cast<int32_t>(row);
}

uint8_t QuadrantCode(const TPoint& From, const TPoint& To) {
  const int32_t dx = Sub(To.X, From.X);
  const int32_t dy = Sub(To.Y, From.Y);
  // The squares are checked too, so a distance above 46340 on either axis raises EIntOverflow
  // instead of giving a code.
  if (Add(Mul(dx, dx), Mul(dy, dy)) == 0) return 0;
  // The order of the tests settles the axes: straight right meets this rule and the next, and gets
  // 1.
  if (To.X >= From.X && To.Y <= From.Y) return 1;
  if (To.X >= From.X && To.Y >= From.Y) return 2;
  if (To.X <= From.X && To.Y >= From.Y) return 3;
  return 4;
}
