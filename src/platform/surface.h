#pragma once
// A 16-bit picture in memory standing in for a video surface: pixels with a
// pitch (which may exceed Width x 2), an optional colour key, locking for
// direct pixel access, clipped copies and fills. The pixel format (5-6-5 or
// 5-5-5) is the display's business; a surface only moves 16-bit words.
#include <cstdint>
#include <vector>

#include "platform/rect.h"

// The row loop of a keyed draw: each of the N pixels of D whose pixel of S is
// not Key becomes that pixel; S and D do not overlap. Surfaces run it once a
// row; the plain loop below is the behaviour, and the engine installs its
// vector kernels in its place at start-up (the platform cannot see them).
using SurfaceKeyedRow = void (*)(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key);
void SurfaceKeyedRowPlain(const uint16_t* S, uint16_t* D, int32_t N, uint16_t Key);
// Installs Row for every surface's keyed draws (nullptr: the plain loop);
// returns the one installed before.
SurfaceKeyedRow SetSurfaceKeyedRow(SurfaceKeyedRow Row);
SurfaceKeyedRow InstalledSurfaceKeyedRow();

struct SurfaceLock {
  uint8_t* Bits = nullptr;  // the top-left pixel; nullptr for an empty surface
  int32_t Pitch = 0;        // bytes from one row to the next
};

class Surface {
public:
  Surface() = default;
  // Pitch 0 chooses Width x 2 rounded up to a multiple of 16 bytes.
  Surface(int32_t Width, int32_t Height, int32_t Pitch = 0);

  // Resizes; the pixels become 0. Negative sizes count as 0. A pitch smaller
  // than Width x 2 is raised to it.
  void SetSize(int32_t Width, int32_t Height, int32_t Pitch = 0);
  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  int32_t Pitch() const { return FPitch; }
  TRect Bounds() const { return TRect{0, 0, FWidth, FHeight}; }
  // Bytes the pixel buffer holds; SetSize within them reuses it.
  size_t BufferCapacity() const { return FPixels.capacity(); }

  // Direct access to the pixels until Unlock. The buffer keeps 8 spare bytes
  // past the last row, as every picture buffer of the client does.
  SurfaceLock Lock();
  void Unlock();
  bool IsLocked() const { return FLockCount > 0; }

  // Single pixels, for tests and tools; outside the surface reads 0 and
  // writes nothing.
  uint16_t Pixel(int32_t X, int32_t Y) const;
  void SetPixel(int32_t X, int32_t Y, uint16_t Color);
  const uint8_t* Bits() const { return FPixels.empty() ? nullptr : FPixels.data(); }

  void SetColorKey(uint16_t Key);
  bool HasColorKey() const { return FHasColorKey; }
  uint16_t ColorKey() const { return FColorKey; }

  void Fill(uint16_t Color);
  void FillRect(const TRect& Rect, uint16_t Color);
  // Colours given as 0x00BBGGRR (canvas colours) are turned into the
  // display's 5-6-5 pixel or, with Rgb555, a 5-5-5 one: each channel keeps
  // its top bits.
  // A pen line from (X1, Y1) up to but not including (X2, Y2); points
  // outside the surface are skipped.
  void DrawLine(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2, uint32_t ColorRef, bool Rgb555);
  // Fills Rect (clipped like FillRect).
  void FillRectRgb(const TRect& Rect, uint32_t Color, bool Rgb555);

  // Copies Source (or its part SrcRect) with its top-left at (X, Y). With
  // Transparent and a source colour key, source pixels equal to the key are
  // skipped. SrcRect is clipped to the source, the target to this surface.
  void Draw(int32_t X, int32_t Y, const Surface& Source, bool Transparent);
  void Draw(int32_t X, int32_t Y, const TRect& SrcRect, const Surface& Source, bool Transparent);
  // Scales SrcRect of Source (the whole source without it) onto DestRect by
  // picking the nearest source pixel; the same key rule as Draw.
  void StretchDraw(const TRect& DestRect, const Surface& Source, bool Transparent);
  void StretchDraw(const TRect& DestRect, const TRect& SrcRect, const Surface& Source,
                   bool Transparent);

private:
  uint16_t* Row(int32_t Y) { return reinterpret_cast<uint16_t*>(FPixels.data() + size_t(Y) * FPitch); }
  const uint16_t* Row(int32_t Y) const {
    return reinterpret_cast<const uint16_t*>(FPixels.data() + size_t(Y) * FPitch);
  }

  int32_t FWidth = 0;
  int32_t FHeight = 0;
  int32_t FPitch = 0;
  std::vector<uint8_t> FPixels;
  bool FHasColorKey = false;
  uint16_t FColorKey = 0;
  int32_t FLockCount = 0;
};
