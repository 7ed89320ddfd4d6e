#include "platform/surface.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// Every picture buffer has this many bytes past its last row.
constexpr size_t SpareBytes = 8;

// Constant-initialised, so a hook installed before main by anyone stays.
SurfaceKeyedRow KeyedRowOfSurfaces = &SurfaceKeyedRowPlain;

}  // namespace

void SurfaceKeyedRowPlain(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key) {
  for (int32_t k = 0; k < N; ++k)
    if (S[k] != Key) D[k] = S[k];
}

SurfaceKeyedRow SetSurfaceKeyedRow(SurfaceKeyedRow Row) {
  const SurfaceKeyedRow before = KeyedRowOfSurfaces;
  KeyedRowOfSurfaces = Row ? Row : &SurfaceKeyedRowPlain;
  return before;
}

SurfaceKeyedRow InstalledSurfaceKeyedRow() { return KeyedRowOfSurfaces; }

Surface::Surface(int32_t Width, int32_t Height, int32_t Pitch) { SetSize(Width, Height, Pitch); }

void Surface::SetSize(int32_t Width, int32_t Height, int32_t Pitch) {
  FWidth = std::max(Width, 0);
  FHeight = std::max(Height, 0);
  const int32_t minPitch = FWidth * 2;
  if (Pitch <= 0) Pitch = (minPitch + 15) & ~15;
  FPitch = std::max(Pitch, minPitch);
  FPitch += FPitch & 1;  // rows of 16-bit words start on even addresses
  FPixels.assign(size_t(FPitch) * FHeight + SpareBytes, 0);
}

SurfaceLock Surface::Lock() {
  ++FLockCount;
  if (FWidth == 0 || FHeight == 0) return SurfaceLock{nullptr, FPitch};
  return SurfaceLock{FPixels.data(), FPitch};
}

void Surface::Unlock() {
  if (FLockCount > 0) --FLockCount;
}

uint16_t Surface::Pixel(int32_t X, int32_t Y) const {
  if (!Bounds().Contains(X, Y)) return 0;
  return Row(Y)[X];
}

void Surface::SetPixel(int32_t X, int32_t Y, uint16_t Color) {
  if (Bounds().Contains(X, Y)) Row(Y)[X] = Color;
}

void Surface::SetColorKey(uint16_t Key) {
  FHasColorKey = true;
  FColorKey = Key;
}

void Surface::Fill(uint16_t Color) { FillRect(Bounds(), Color); }

void Surface::FillRect(const TRect& Rect, uint16_t Color) {
  const TRect r = IntersectRect(Rect, Bounds());
  if (r.IsEmpty()) return;
  for (int32_t y = r.Top; y < r.Bottom; ++y) std::fill_n(Row(y) + r.Left, r.Width(), Color);
}

namespace {
// A canvas colour 0x00BBGGRR as a 5-6-5 pixel or, with Rgb555, a 5-5-5 one.
uint16_t CanvasPixel(uint32_t ColorRef, bool Rgb555) {
  const uint32_t red = ColorRef & 0xFF, green = (ColorRef >> 8) & 0xFF, blue = (ColorRef >> 16) & 0xFF;
  return Rgb555 ? uint16_t((red >> 3) << 10 | (green >> 3) << 5 | blue >> 3)
                : uint16_t((red >> 3) << 11 | (green >> 2) << 5 | blue >> 3);
}
}  // namespace

void Surface::FillRectRgb(const TRect& Rect, uint32_t Color, bool Rgb555) {
  FillRect(Rect, CanvasPixel(Color, Rgb555));
}

void Surface::DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint32_t ColorRef, bool Rgb555) {
  const uint16_t colour = CanvasPixel(ColorRef, Rgb555);
  // Bresenham's walk in 64 bits, so that far-apart ends cannot overflow.
  int64_t x = X1, y = Y1;
  const int64_t dx = std::abs(int64_t(X2) - X1), dy = -std::abs(int64_t(Y2) - Y1);
  const int64_t sx = X1 < X2 ? 1 : -1, sy = Y1 < Y2 ? 1 : -1;
  int64_t err = dx + dy;
  while (x != X2 || y != Y2) {
    if (x >= 0 && x < FWidth && y >= 0 && y < FHeight) Row(int32_t(y))[x] = colour;
    const int64_t e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void Surface::Draw(int32_t X, int32_t Y, const Surface& Source, bool Transparent) {
  Draw(X, Y, Source.Bounds(), Source, Transparent);
}

void Surface::Draw(int32_t X, int32_t Y, const TRect& SrcRect, const Surface& Source,
                   bool Transparent) {
  TBlitClip clip;
  if (!ClipBlit(SrcRect, Source.FWidth, Source.FHeight, X, Y, FWidth, FHeight, clip)) return;
  const TRect& src = clip.Src;
  const int32_t dx = clip.DX, dy = clip.DY;

  const int32_t w = src.Width();
  const int32_t h = src.Height();
  const bool keyed = Transparent && Source.FHasColorKey;
  const uint16_t key = Source.FColorKey;
  // A copy within one surface may overlap: walk rows bottom-up when moving
  // down, and keyed pixels right to left when moving right.
  const bool same = &Source == this;
  const bool upward = same && dy > src.Top;
  const bool leftward = same && dx > src.Left;
  // Rows of one surface overlap only when a row is drawn onto itself; the
  // installed row loop may read ahead of what it writes, so those take the
  // plain loops in the safe direction.
  const bool ownRow = same && dy == src.Top;
  const SurfaceKeyedRow keyedRow = KeyedRowOfSurfaces;
  for (int32_t i = 0; i < h; ++i) {
    const int32_t r = upward ? h - 1 - i : i;
    const uint16_t* s = Source.Row(src.Top + r) + src.Left;
    uint16_t* d = Row(dy + r) + dx;
    if (!keyed) {
      std::memmove(d, s, size_t(w) * 2);
    } else if (!ownRow) {
      keyedRow(s, d, w, key);
    } else if (!leftward) {
      for (int32_t k = 0; k < w; ++k)
        if (s[k] != key) d[k] = s[k];
    } else {
      for (int32_t k = w - 1; k >= 0; --k)
        if (s[k] != key) d[k] = s[k];
    }
  }
}

void Surface::StretchDraw(const TRect& DestRect, const Surface& Source, bool Transparent) {
  StretchDraw(DestRect, Source.Bounds(), Source, Transparent);
}

void Surface::StretchDraw(const TRect& DestRect, const TRect& SrcRect, const Surface& Source,
                          bool Transparent) {
  const TRect src = IntersectRect(SrcRect, Source.Bounds());
  if (src.IsEmpty() || DestRect.IsEmpty() || &Source == this) return;
  const TRect dst = IntersectRect(DestRect, Bounds());
  if (dst.IsEmpty()) return;
  const int64_t dw = DestRect.Width(), dh = DestRect.Height();
  const int64_t sw = SrcRect.Width(), sh = SrcRect.Height();
  const bool keyed = Transparent && Source.FHasColorKey;
  const uint16_t key = Source.FColorKey;
  const SurfaceKeyedRow keyedRow = KeyedRowOfSurfaces;
  // Target columns go in runs: a run's source columns are found once, then
  // each row gathers them (through a row buffer and the keyed row loop when
  // keyed). The source is another surface, so the order changes nothing.
  constexpr int32_t RunPixels = 256;
  int32_t columns[RunPixels];
  uint16_t gathered[RunPixels];
  for (int32_t x0 = dst.Left; x0 < dst.Right; x0 += RunPixels) {
    const int32_t n = std::min(RunPixels, dst.Right - x0);
    // Nearest source pixel: the one under the centre of the target pixel,
    // measured in the unclipped rectangles so clipping does not shift it.
    // Columns off the source are skipped; the source column grows with the
    // target's, so they lie at the ends of a run.
    int32_t first = n, last = 0;
    for (int32_t k = 0; k < n; ++k) {
      const int32_t x = x0 + k;
      const int32_t sx = SrcRect.Left + int32_t(((x - DestRect.Left) * 2 + 1) * sw / (dw * 2));
      columns[k] = sx;
      if (sx >= src.Left && sx < src.Right) first = std::min(first, k), last = k + 1;
    }
    if (first >= last) continue;
    for (int32_t y = dst.Top; y < dst.Bottom; ++y) {
      const int32_t sy = SrcRect.Top + int32_t(((y - DestRect.Top) * 2 + 1) * sh / (dh * 2));
      if (sy < src.Top || sy >= src.Bottom) continue;
      const uint16_t* s = Source.Row(sy);
      uint16_t* d = Row(y) + x0;
      if (!keyed) {
        for (int32_t k = first; k < last; ++k) d[k] = s[columns[k]];
      } else {
        for (int32_t k = first; k < last; ++k) gathered[k] = s[columns[k]];
        keyedRow(gathered + first, d + first, last - first, key);
      }
    }
  }
}
