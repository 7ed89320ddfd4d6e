#pragma once
// A rectangle of pixels: (Left, Top) inclusive, (Right, Bottom) exclusive.
#include <algorithm>
#include <cstdint>

struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
  bool Contains(int32_t X, int32_t Y) const {
    return X >= Left && X < Right && Y >= Top && Y < Bottom;
  }
  bool operator==(const TRect&) const = default;
};

// A point of a grid or of the screen: X grows to the right, Y downwards.
struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;
  bool operator==(const TPoint&) const = default;
};

inline TRect MakeRect(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return TRect{Left, Top, Right, Bottom};
}

// The common part of two rectangles; empty (possibly with Right < Left) when
// they do not meet, so callers test IsEmpty().
inline TRect IntersectRect(const TRect& A, const TRect& B) {
  return TRect{std::max(A.Left, B.Left), std::max(A.Top, B.Top), std::min(A.Right, B.Right),
               std::min(A.Bottom, B.Bottom)};
}

// The part of a blit that is seen: the part of the source rectangle inside
// the source picture whose image, drawn with the rectangle's top-left at
// (X, Y), falls on the target.
struct TBlitClip {
  TRect Src;       // in source coordinates, never empty
  int32_t DX = 0;  // where Src's top-left lands on the target
  int32_t DY = 0;
};

// Clips SrcRect of a SrcW x SrcH picture drawn at (X, Y) onto a DstW x DstH
// target; false when nothing is seen. Every blit path clips through this, so
// no rectangle a caller passes reads or writes outside either picture. The
// arithmetic is 64-bit, so positions near the int32 limits do not wrap.
inline bool ClipBlit(const TRect& SrcRect, int32_t SrcW, int32_t SrcH, int32_t X, int32_t Y,
                     int32_t DstW, int32_t DstH, TBlitClip& Out) {
  const int64_t left = std::max<int64_t>({SrcRect.Left, 0, int64_t(SrcRect.Left) - X});
  const int64_t top = std::max<int64_t>({SrcRect.Top, 0, int64_t(SrcRect.Top) - Y});
  const int64_t right = std::min<int64_t>({SrcRect.Right, SrcW, int64_t(SrcRect.Left) - X + DstW});
  const int64_t bottom = std::min<int64_t>({SrcRect.Bottom, SrcH, int64_t(SrcRect.Top) - Y + DstH});
  if (left >= right || top >= bottom) return false;
  Out.Src = TRect{int32_t(left), int32_t(top), int32_t(right), int32_t(bottom)};
  Out.DX = int32_t(X + left - SrcRect.Left);
  Out.DY = int32_t(Y + top - SrcRect.Top);
  return true;
}
