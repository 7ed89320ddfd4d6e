// The 8-bit frame buffer: tint tables, the full-size and three-quarter
// conversions of a frame, and its blit with hit testing.
#include <algorithm>
#include <cstring>

#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "platform/surface.h"

TColor565 TintTables[TintTableCount + 1][65536];
int32_t SpriteHitX = 0;
int32_t SpriteHitY = 0;

namespace {

// x / y rounded to the nearest integer, for x >= 0 and y > 0 (no value here
// falls halfway).
int32_t RoundDiv(int32_t X, int32_t Y) { return (2 * X + Y) / (2 * Y); }

TColor565 Rgb(int32_t R, int32_t G, int32_t B) {
  return static_cast<TColor565>((R << 11) | (G << 5) | B);
}

// The colour of table n for the grey of one source colour: t the 6-bit grey,
// c the 5-bit grey.
TColor565 TintOf(int32_t Table, int32_t T, int32_t C) {
  const int32_t t23 = RoundDiv(2 * T, 3);
  switch (Table) {
    case 1: return Rgb(C, 0, 0);
    case 2: return Rgb(0, T, 0);
    case 3: return Rgb(0, t23, C);
    case 4: return Rgb(C, T, 0);
    case 5: return Rgb(C, 0, C);
    case 6: return Rgb(0, T, C);
    case 7: return Rgb(C, T, C);
    case 8: return Rgb(C, t23, RoundDiv(2 * C, 3));
    case 9: return Rgb(C, 2 * T / 3, 0);
    case 21: return Rgb(C <= 24 ? 9 * C / 7 : 31, 3 * T / 7, 6 * C / 7);
    case 22: return Rgb(C, T, 2 * C / 3);
    case 23: return Rgb(0, t23, 2 * C / 3);
    case 24: return Rgb(C, 3 * T / 7, 0);
    case 25: return Rgb(0, t23, 3 * C / 7);
    case 26: return Rgb(RoundDiv(2 * C, 3), 0, 0);
    case 27: return Rgb(0, t23, 0);
    case 28: return Rgb(0, T, C);
    default: return 0;
  }
}

constexpr int32_t FilledTints[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 21, 22, 23, 24, 25, 26, 27, 28};

// The palette of one conversion with its tint applied once, so that the
// pixel loop is a single look-up.
void TintPalette(const TColor565* Palette, int32_t Tint, TColor565 (&Out)[256]) {
  if (Tint <= 0 || Tint > TintTableCount) {
    std::memcpy(Out, Palette, sizeof Out);
    return;
  }
  const TColor565* table = TintTables[Tint];
  for (int32_t i = 0; i < 256; ++i) Out[i] = table[Palette[i]];
}

// One row of W pixels; with the mesh, pixel c is drawn when Phase + c is odd.
void ExpandRow(const uint8_t* Src, TColor565* Dst, int32_t W, const TColor565 (&Pal)[256],
               bool Mesh, int32_t Phase) {
  if (!Mesh) {
    for (int32_t c = 0; c < W; ++c) Dst[c] = Pal[Src[c]];
    return;
  }
  // Pixels in pairs, the gap first or second, so the loop has no test per pixel.
  const int32_t first = Phase & 1 ? 0 : 1;  // the drawn one of each pair
  int32_t c = 0;
  for (; c + 1 < W; c += 2) {
    Dst[c + first] = Pal[Src[c + first]];
    Dst[c + 1 - first] = 0;
  }
  if (c < W) Dst[c] = first == 0 ? Pal[Src[c]] : TColor565(0);
}

// One row at three-quarter width: of every four source pixels the first is
// left out. With the mesh, output pixel C is blank when Phase + C is even.
void ExpandRowSmall(const uint8_t* Src, TColor565* Dst, int32_t W, const TColor565 (&Pal)[256],
                    bool Mesh, int32_t Phase) {
  TColor565* d = Dst;
  int32_t c = 1;
  for (; c + 2 < W; c += 4, d += 3) {
    d[0] = Pal[Src[c]];
    d[1] = Pal[Src[c + 1]];
    d[2] = Pal[Src[c + 2]];
  }
  for (; c < W; ++c) *d++ = Pal[Src[c]];
  if (!Mesh) return;
  const int32_t outW = int32_t(d - Dst);
  for (int32_t C = Phase; C < outW; C += 2) Dst[C] = 0;
}

}  // namespace

void FillTintTables() {
  static bool filled = false;
  if (filled) return;
  for (int32_t c = 0; c < 65536; ++c) {
    const int32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
    const int32_t y = r + g / 2 + b;
    const int32_t t = RoundDiv(y * 63, 93);
    const int32_t grey = RoundDiv(y, 3);
    for (int32_t table : FilledTints) TintTables[table][c] = TintOf(table, t, grey);
  }
  filled = true;
}

Tsarnmem8bit::Tsarnmem8bit() : Surface(std::make_unique<Twb_MemSur>()) {}

Tsarnmem8bit::~Tsarnmem8bit() = default;

void Tsarnmem8bit::SetSize(int32_t MaxW, int32_t MaxH) {
  MaxWidth = MaxW < 0 ? 0 : MaxW;
  MaxHeight = MaxH < 0 ? 0 : MaxH;
  const int64_t bytes = int64_t(MaxWidth) * MaxHeight * 2 + 8;
  if (FPixels && bytes == BufferSize) return;
  FPixels = std::make_unique<uint8_t[]>(static_cast<size_t>(bytes));
  BufferSize = static_cast<int32_t>(bytes);
  Buffer = reinterpret_cast<TColor565*>(FPixels.get());
}

void Tsarnmem8bit::SplitMode(bool Full, int32_t Mesh, int32_t Mode, bool& MeshOut,
                             int32_t& TintOut) {
  bool mesh = Mesh != 0;
  int32_t tint = Mode;
  if (!Full) {
    // No tint in mesh mode at three-quarter size.
    mesh = mesh || Mode == 10;
    if (mesh) tint = 0;
  } else if (Mode >= 31) {
    mesh = true;
    tint = Mode % 10 + 20;
  } else if (Mode >= 10 && Mode <= 20) {
    mesh = true;
    tint = Mode % 10;
  }
  // A tint past the tables leaves the palette as it is.
  MeshOut = mesh;
  TintOut = tint >= 1 && tint <= TintTableCount ? tint : 0;
}

void Tsarnmem8bit::Expand(int32_t X, int32_t Y, int32_t Mesh, int32_t W, int32_t H,
                          const uint8_t* FrameData, const TColor565* Palette, int32_t Mode) {
  Width = W;
  Height = H;
  if (W <= 0 || H <= 0 || int64_t(W) * H > int64_t(MaxWidth) * MaxHeight || !Buffer) {
    Width = Height = 0;
    return;
  }
  bool mesh = false;
  int32_t tint = 0;
  SplitMode(true, Mesh, Mode, mesh, tint);
  TColor565 pal[256];
  TintPalette(Palette, tint, pal);
  const int32_t phase = (X + Y) & 1;
  for (int32_t r = 0; r < H; ++r)
    ExpandRow(FrameData + size_t(r) * W, Buffer + size_t(r) * W, W, pal, mesh, (phase + r) & 1);
}

void Tsarnmem8bit::ExpandSmall(int32_t X, int32_t Y, int32_t Mesh, int32_t W, int32_t H,
                               const uint8_t* FrameData, const TColor565* Palette, int32_t Mode) {
  Width = Height = 0;
  if (W <= 0 || H <= 0 || int64_t(W) * H > int64_t(MaxWidth) * MaxHeight || !Buffer) return;
  bool mesh = false;
  int32_t tint = 0;
  SplitMode(false, Mesh, Mode, mesh, tint);
  TColor565 pal[256];
  TintPalette(Palette, tint, pal);
  const int32_t outW = W - (W + 3) / 4;
  const int32_t outH = H - (H + 3) / 4;
  int32_t R = 0;
  for (int32_t r = 1; r < H; r += (r % 4 == 3) ? 2 : 1, ++R)
    ExpandRowSmall(FrameData + size_t(r) * W, Buffer + size_t(R) * outW, W, pal, mesh,
                   (X + Y + R) & 1);
  Width = outW;
  Height = outH;
  if (Width == 0 || Height == 0) Width = Height = 0;
}

void Tsarnmem8bit::Blit(int32_t X, int32_t Y, THitTarget* HitObject, uint8_t Transparent,
                        Twb_PlainPic& Target) {
  BlitPixels(Buffer, Width, Height, X, Y, HitObject, Transparent, Target);
}

void Tsarnmem8bit::HoldPixels(const TColor565* Pixels, int32_t W, int32_t H, uint8_t Transparent) {
  Width = W;
  Height = H;
  Surface->Width = Width;
  Surface->Height = Height;
  Surface->Pitch = Width * 2;
  // Only read from: the picture never owns or writes these pixels.
  Surface->Bits = const_cast<TColor565*>(Pixels);
  Surface->Allocated = false;
  Surface->SetColorKeyed(Transparent != 0);
  if (Transparent == 1) Surface->SetKeyColor(0);
}

void Tsarnmem8bit::BlitPixels(const TColor565* Pixels, int32_t W, int32_t H, int32_t X, int32_t Y,
                              THitTarget* HitObject, uint8_t Transparent, Twb_PlainPic& Target) {
  HoldPixels(Pixels, W, H, Transparent);
  if (Width <= 0 || Height <= 0) return;
  Target.DrawAndHitTest(HitObject, SpriteHitX, SpriteHitY, X, Y, *Surface, Transparent != 0);
}

void Tsarnmem8bit::BlitMeshPixels(const TColor565* Pixels, int32_t W, int32_t H, int32_t X,
                                  int32_t Y, THitTarget* HitObject, Twb_PlainPic& Target) {
  HoldPixels(Pixels, W, H, 1);
  if (Width <= 0 || Height <= 0) return;
  Target.DrawOddMeshAndHitTest(HitObject, SpriteHitX, SpriteHitY, X, Y, *Surface);
}

void Tsarnmem8bit::CopyToBitmap(::Surface& Bitmap, bool Transparent) {
  const int32_t w = std::min(Width, Bitmap.Width());
  const int32_t h = std::min(Height, Bitmap.Height());
  if (w <= 0 || h <= 0) return;
  SurfaceLock lock = Bitmap.Lock();
  for (int32_t r = 0; r < h; ++r) {
    const TColor565* src = Buffer + size_t(r) * Width;
    auto* dst = reinterpret_cast<uint16_t*>(lock.Bits + size_t(r) * lock.Pitch);
    for (int32_t c = 0; c < w; ++c)
      if (!Transparent || src[c] != 0) dst[c] = src[c];
  }
  Bitmap.Unlock();
}

namespace {

uint16_t Rgb555To565(uint16_t C) { return uint16_t(((C & 0x7FE0) << 1) | (C & 0x1F)); }

void ConvertPixels(::Surface& Bitmap, uint16_t (*Convert)(uint16_t)) {
  SurfaceLock lock = Bitmap.Lock();
  for (int32_t r = 0; r < Bitmap.Height(); ++r) {
    auto* row = reinterpret_cast<uint16_t*>(lock.Bits + size_t(r) * lock.Pitch);
    for (int32_t c = 0; c < Bitmap.Width(); ++c) row[c] = Convert(row[c]);
  }
  Bitmap.Unlock();
}

}  // namespace

void PutFrameOnSurface(Tsarnmem8bit& Buffer, ::Surface& Display, int32_t X, int32_t Y,
                       const TRect& ClipRect) {
  if (Buffer.Width <= 0 || Buffer.Height <= 0) return;
  ::Surface bitmap(Buffer.Width, Buffer.Height);
  bitmap.Draw(0, 0, TRect{X, Y, X + Buffer.Width, Y + Buffer.Height}, Display, false);
  if (Rgb555Display) ConvertPixels(bitmap, Rgb555To565);
  Buffer.CopyToBitmap(bitmap, true);
  if (Rgb555Display) ConvertPixels(bitmap, Rgb565To555);
  if (ClipRect.Right == ClipRect.Left) {
    Display.Draw(X, Y, bitmap, false);
    return;
  }
  const TRect v = IntersectRect(TRect{X, Y, X + Buffer.Width, Y + Buffer.Height}, ClipRect);
  if (v.IsEmpty()) return;
  Display.Draw(v.Left, v.Top, TRect{v.Left - X, v.Top - Y, v.Right - X, v.Bottom - Y}, bitmap,
               false);
}
