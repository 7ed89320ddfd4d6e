/*
 * Fills and copies 16-bit pixels a row at a time, in memory pictures and in surfaces that are
 * locked while their bytes are touched.
 */
#include "testkit/picture_fill.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

// The first row filled pixel by pixel, the others copied from it: the
// sanitizers check every store of a loop but a copy only once.
void FillPicture(const Twb_MemSur& Picture, TColor565 Colour) {
  // Row 0 is filled without a further test, so a picture with no pixels has to leave here.
  if (!Picture.Bits || Picture.Width <= 0 || Picture.Height <= 0) return;
  const size_t rowBytes = size_t(Picture.Width) * sizeof(TColor565);
  std::fill_n(Picture.ScanLine(0), Picture.Width, Colour);
  for (int32_t y = 1; y < Picture.Height; ++y) std::memcpy(Picture.ScanLine(y), Picture.ScanLine(0), rowBytes);
}

void FillFrame(Surface& Frame, uint16_t Colour) {
  if (Frame.Width() <= 0 || Frame.Height() <= 0) return;
  const size_t rowBytes = size_t(Frame.Width()) * sizeof(uint16_t);
  const SurfaceLock lock = Frame.Lock();
  uint8_t* first = lock.Bits;
  if (!first) {
    // Lock was already called, so Unlock pairs with it even when there are no bits.
    Frame.Unlock();
    return;
  }
  std::fill_n(reinterpret_cast<uint16_t*>(first), Frame.Width(), Colour);
  // Rows lie Pitch bytes apart, which may be more than rowBytes; the bytes between are left alone.
  for (int32_t y = 1; y < Frame.Height(); ++y) std::memcpy(first + size_t(y) * size_t(lock.Pitch), first, rowBytes);
  Frame.Unlock();
}

void CopyPicture(const Twb_MemSur& Picture, Surface& Frame) {
  // Only the shared top left part is copied, unscaled: an 800 x 600 picture fills a 640 x 480
  // frame with its first 640 columns and 480 rows.
  const int32_t width = std::min(Picture.Width, Frame.Width()), height = std::min(Picture.Height, Frame.Height());
  if (!Picture.Bits || width <= 0 || height <= 0) return;
  const SurfaceLock lock = Frame.Lock();
  for (int32_t y = 0; y < height; ++y)
    std::memcpy(lock.Bits + size_t(y) * size_t(lock.Pitch), Picture.ScanLine(y), size_t(width) * sizeof(TColor565));
  Frame.Unlock();
}
