// Software copies of cached pictures into surface memory or memory pictures,
// shared by the interface picture cache and the item picture store, and the
// JPEG decoding both use for their full-size pictures.
#include <algorithm>
#include <cstring>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "platform/surface.h"

// Shared scratch space. DecodeJpegPicture overwrites it from the start on each decode, so its
// pixels must be taken out before the next picture is decoded.
uint8_t JpegBuffer24[JpegBuffer24Size];

std::unique_ptr<Surface> DragSurface;

void CreateDragSurface() {
  DragSurface = std::make_unique<Surface>(72, 36);
  DragSurface->SetColorKey(0);
}

void FreeDragSurface() { DragSurface.reset(); }

// Fills Target at the size it already has: the rectangle asked of the decoder is Target's own,
// from the top left corner. A JPEG smaller than Target in either direction is refused. Target's
// pixels change only in the last step, so a false result leaves the former picture in place.
bool DecodeJpegPicture(TIJL_JpgToBmp& Decoder, Twb_MrgFile& Archive, int32_t Index,
                       Twb_PlainPic& Target) {
  const int32_t w = Target.Width, h = Target.Height;
  if (w <= 0 || h <= 0 || int64_t(w) * h * 3 > JpegBuffer24Size || !Target.Bits) return false;
  Decoder.LoadEntry(Index, Archive);
  if (!Decoder.Ready || Decoder.JpgWidth < w || Decoder.JpgHeight < h) return false;
  const int32_t channels = Decoder.JpgChannels;
  // Grey is taken only when the width is a multiple of 4, because then its one-byte rows carry no
  // padding and can be widened in place.
  if (channels != 3 && !(channels == 1 && w % 4 == 0)) return false;
  // Rows come padded to 4 bytes; LoadFrom24Bit wants them packed.
  const size_t packed = size_t(w) * channels;
  // Rounds up to a multiple of 4: a colour row 5 pixels wide has 15 bytes packed and a stride of
  // 16.
  const size_t stride = (packed + 3) & ~size_t(3);
  // The size test above counted packed rows. Padding can still push the decoder's output past the
  // buffer, so the padded size is tested before decoding.
  if (stride * h > size_t(JpegBuffer24Size)) return false;
  Decoder.Decode(JpegBuffer24, TRect{0, 0, w, h});
  if (!Decoder.Ready) return false;  // the decode failed (and was reported)
  if (channels == 3) {
    // Rows move towards the front in rising order, so none is overwritten before it has moved.
    // With 15 and 16 bytes, row 1 goes from 16 to 15 and row 2 from 32 to 30. Source and
    // destination overlap, hence memmove.
    if (stride != packed)
      for (int32_t y = 1; y < h; ++y)
        std::memmove(JpegBuffer24 + y * packed, JpegBuffer24 + y * stride, packed);
  } else {
    // Grey: widen every byte to three in place, from the end. Safe because
    // the grey rows are unpadded (checked above), so pixel p moves to 3p.
    for (int64_t p = int64_t(w) * h - 1; p >= 0; --p) {
      // Read before the writes, since for p = 0 the first write lands on the same byte.
      const uint8_t g = JpegBuffer24[p];
      JpegBuffer24[3 * p] = JpegBuffer24[3 * p + 1] = JpegBuffer24[3 * p + 2] = g;
    }
  }
  Target.LoadFrom24Bit(JpegBuffer24);
  return true;
}

namespace {

void ConvertRow555(const uint16_t* S, uint16_t* D, int32_t Count) {
  for (int32_t i = 0; i < Count; ++i) D[i] = Rgb565To555(S[i]);
}

}  // namespace

// Copies SrcRect to X, Y, clipped to both pictures. Pixels have 2 bytes and pitches count bytes.
// Transparent skips source pixels of value 0, and To555 converts while copying, so the source
// stays in 565.
void BlitPictureRect(const void* Src, int32_t SrcW, int32_t SrcH, int32_t SrcPitch,
                     const TRect& SrcRect, void* Dst, int32_t DstW, int32_t DstH,
                     int32_t DstPitch, int32_t X, int32_t Y, bool Transparent, bool To555) {
  if (!Src || !Dst) return;
  TBlitClip clip;
  if (!ClipBlit(SrcRect, SrcW, SrcH, X, Y, DstW, DstH, clip)) return;
  const TRect& v = clip.Src;
  const int32_t dx = clip.DX, dy = clip.DY;
  if (Transparent) {
    if (To555)
      BlitKeyed555(Src, Dst, v, dx, dy, 0, SrcPitch, DstPitch);
    else
      BlitKeyed565(Src, Dst, v, dx, dy, 0, SrcPitch, DstPitch);
    return;
  }
  const int32_t w = v.Width();
  for (int32_t y = v.Top; y < v.Bottom; ++y) {
    const uint16_t* s = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(Src) +
                                                          intptr_t(y) * SrcPitch) + v.Left;
    // Rows keep their distance from the clipped top: with v.Top = 10 and dy = 0, source row 12
    // lands on row 2.
    uint16_t* d = reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(Dst) +
                                              intptr_t(dy + y - v.Top) * DstPitch) + dx;
    if (To555)
      ConvertRow555(s, d, w);
    else
      std::memcpy(d, s, size_t(w) * 2);
  }
}

// Scales by picking one source pixel for each destination pixel, without blending. Only the part
// of DestRect inside the destination is visited.
void StretchPictureRect(const void* Src, int32_t SrcW, int32_t SrcH, int32_t SrcPitch,
                        const TRect& SrcRect, void* Dst, int32_t DstW, int32_t DstH,
                        int32_t DstPitch, const TRect& DestRect, bool Transparent, bool To555) {
  if (!Src || !Dst || DestRect.IsEmpty() || SrcRect.IsEmpty()) return;
  const TRect src = IntersectRect(SrcRect, TRect{0, 0, SrcW, SrcH});
  const TRect dst = IntersectRect(DestRect, TRect{0, 0, DstW, DstH});
  if (src.IsEmpty() || dst.IsEmpty()) return;
  // The scale comes from the rectangles before clipping, so a picture partly off the edge keeps
  // its proportions.
  const int64_t dw = int64_t(DestRect.Right) - DestRect.Left;
  const int64_t dh = int64_t(DestRect.Bottom) - DestRect.Top;
  const int64_t sw = int64_t(SrcRect.Right) - SrcRect.Left;
  const int64_t sh = int64_t(SrcRect.Bottom) - SrcRect.Top;
  for (int32_t y = dst.Top; y < dst.Bottom; ++y) {
    // Doubling 2 rows to 4 from DestRect.Top = 0 gives source rows 0, 0, 1, 1. With DestRect.Top =
    // -2, visible row 0 takes (0 + 2) * 2 / 4 = row 1.
    const int64_t sy = SrcRect.Top + (int64_t(y) - DestRect.Top) * sh / dh;
    // Where SrcRect reaches outside the picture, the destination keeps what it had.
    if (sy < src.Top || sy >= src.Bottom) continue;
    const uint16_t* s = reinterpret_cast<const uint16_t*>(static_cast<const uint8_t*>(Src) +
                                                          intptr_t(sy) * SrcPitch);
    uint16_t* d =
        reinterpret_cast<uint16_t*>(static_cast<uint8_t*>(Dst) + intptr_t(y) * DstPitch);
    for (int32_t x = dst.Left; x < dst.Right; ++x) {
      const int64_t sx = SrcRect.Left + (int64_t(x) - DestRect.Left) * sw / dw;
      if (sx < src.Left || sx >= src.Right) continue;
      uint16_t c = s[sx];
      if (To555) c = Rgb565To555(c);
      if (Transparent && c == 0) continue;
      d[x] = c;
    }
  }
}
