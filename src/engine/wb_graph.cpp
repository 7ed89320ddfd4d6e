/*
 * Owns 16-bit pixel buffers and copies or blends one picture onto another. A picture gets its
 * buffer from SetSize or LoadFromMrg, and this must happen before it is drawn onto. Each drawing
 * path first checks that buffer, then clips the source rectangle against both pictures, and hands
 * the surviving rectangle and both pitches to a blit kernel or, for plain copies, to a row loop.
 * The hit-testing forms draw first and then map the mouse point back into source coordinates. Two
 * frame-sized pictures are built here during static initialisation.
 */
#include "engine/wb_graph.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <string>

#include "engine/hit_target.h"
#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"

// LoadFromMrg reads pixel bytes straight into Bits, so the bytes 34 12 must mean 0x1234 in memory
// as well.
static_assert(std::endian::native == std::endian::little,
              "entry pixels are little-endian words copied as they are");

// ---------------------------------------------------------------------------
// Twb_MemSur
// ---------------------------------------------------------------------------

Twb_MemSur::~Twb_MemSur() = default;

// Only draws that take a Transparent flag consult ColorKeyed. DrawBlend, DrawOddMeshAndHitTest and
// MakeMeshShadow use KeyColor even while this is false.
void Twb_MemSur::SetColorKeyed(bool Value) { ColorKeyed = Value; }

void Twb_MemSur::SetKeyColor(TColor565 Value) { KeyColor = Value; }

// The bounds test comes first because ScanLine does none; it also keeps an empty picture's null
// Bits from being read.
bool Twb_MemSur::IsKeyColorAt(int32_t X, int32_t Y, TColor565 Key) const {
  if (!Bounds().Contains(X, Y)) return true;
  return ScanLine(Y)[X] == Key;
}

bool Twb_MemSur::IsMeshKeyColorAt(int32_t X, int32_t Y, TColor565 Key) const {
  if (!Bounds().Contains(X, Y) || (X + Y) % 2 == 0) return true;
  return ScanLine(Y)[X] == Key;
}

// The width check and the allocation come before any field changes, so an exception leaves the old
// picture whole. make_unique zeroes the bytes, so a new picture starts as all 0 pixels.
void Twb_MemSur::AllocPixels(int32_t W, int32_t H) {
  // Clamping must precede the size_t casts below, where -1 would turn into an enormous size.
  W = std::max(W, 0);
  H = std::max(H, 0);
  if (W > MaxPictureWidth) throw ERangeError("picture too wide: " + std::to_string(W));
  // The 8 spare bytes match the buffers the original four-pixel loops needed.
  FBuffer = std::make_unique<uint8_t[]>(size_t(W) * size_t(H) * 2 + 8);
  Bits = FBuffer.get();
  Width = W;
  Height = H;
  Pitch = W * 2;
  Allocated = true;
}

// Bits only points into FBuffer, so it is cleared together with it; with Allocated false, drawing
// onto this picture raises until it is sized again.
void Twb_MemSur::FreePixels() {
  FBuffer.reset();
  Bits = nullptr;
  Width = Height = Pitch = 0;
  Allocated = false;
}

// ---------------------------------------------------------------------------
// Twb_PlainPic: sizing and loading
// ---------------------------------------------------------------------------

void Twb_PlainPic::SetSize(int32_t W, int32_t H) { AllocPixels(W, H); }

// The picture must already have its size: Width x Height x 3 bytes are read from Buffer, 12 for a
// 2 x 2 picture.
void Twb_PlainPic::LoadFrom24Bit(const void* Buffer) {
  const uint8_t* s = static_cast<const uint8_t*>(Buffer);
  // Without padding between rows the whole picture is one run of pixels. Otherwise each row is
  // converted on its own, so the padding bytes stay untouched.
  if (Pitch == Width * 2) {
    Convert24To565(s, Bits, Width * Height);
    return;
  }
  for (int32_t y = 0; y < Height; ++y, s += size_t(Width) * 3) Convert24To565(s, ScanLine(y), Width);
}

// The first read is placed at offset 0 and the later ones continue from there, so the order width,
// height, pixels must be kept.
void Twb_PlainPic::LoadFromMrg(Twb_MrgFile& Archive, int32_t Index) {
  uint8_t header[8];
  if (Archive.ReadAt(Index, header, 4, 0) != 4) return;  // invalid index: nothing read
  Archive.Read(Index, header + 4, 4);
  RecordReader size(header, sizeof header);
  const int32_t w = size.I32();
  const int32_t h = size.I32();
  // Sizes from the entry must describe pixels that the entry holds.
  const int64_t room = int64_t(Archive.GetSize(Index)) - 8;
  // The width limit keeps the 64-bit product from overflowing. A 4 x 3 picture needs 24 bytes
  // after the 8-byte header; surplus bytes in the entry are ignored.
  if (w < 0 || h < 0 || w > MaxPictureWidth || int64_t(w) * h * 2 > room) return;
  // A buffer of the right size is reused. The Allocated test matters for a 0 x 0 entry, whose
  // sizes match a fresh picture that still has no buffer.
  if (w != Width || h != Height || !Allocated) SetSize(w, h);
  Archive.Read(Index, Bits, Pitch * Height);
}

// ---------------------------------------------------------------------------
// Twb_PlainPic: drawing
// ---------------------------------------------------------------------------

namespace {

// SrcRect of Source with its top-left at (X, Y) in Dest; false when nothing
// is visible.
bool Visible(const Twb_MemSur& Dest, int32_t X, int32_t Y, const Twb_MemSur& Source,
             const TRect& SrcRect, TBlitClip& Out) {
  return ClipBlit(SrcRect, Source.Width, Source.Height, X, Y, Dest.Width, Dest.Height, Out);
}

// The key skipped by the additive, alpha and brightness forms.
TColor565 KeyOf(const Twb_MemSur& Source, bool Transparent) {
  // The fallback is a real key, not "no key": source pixels of value 0 are skipped even in an
  // unkeyed draw.
  return (Transparent && Source.ColorKeyed) ? Source.KeyColor : 0;
}

// One row of a plain draw. Only a picture drawn onto itself can overlap its
// rows; the others take memcpy, which the sanitizers check once where their
// memmove copies byte by byte.
void CopyPixelRow(TColor565* To, const TColor565* From, size_t Bytes) {
  // The addresses are compared as integers because ordering pointers into different buffers is
  // unspecified. With 8-byte rows, To at 100 and From at 104 overlap, while From at 108 merely
  // touches and takes memcpy.
  const uintptr_t to = reinterpret_cast<uintptr_t>(To), from = reinterpret_cast<uintptr_t>(From);
  if (to < from + Bytes && from < to + Bytes)
    std::memmove(To, From, Bytes);
  else
    std::memcpy(To, From, Bytes);
}

}  // namespace

// Looks only at the destination; a 0 x 0 picture that has been sized passes.
void Twb_PlainPic::CheckLoaded() const {
  if (!Allocated) throw Exception("memory not load");
}

void Twb_PlainPic::Draw(int32_t X, int32_t Y, const Twb_MemSur& Source, bool Transparent) {
  DrawRect(X, Y, Source, Source.Bounds(), Transparent);
}

void Twb_PlainPic::DrawRect(int32_t X, int32_t Y, const Twb_MemSur& Source, const TRect& SrcRect,
                            bool Transparent) {
  CheckLoaded();
  TBlitClip v;
  if (!Visible(*this, X, Y, Source, SrcRect, v)) return;
  if (Transparent && Source.ColorKeyed) {
    BlitKeyed565(Source.Bits, Bits, v.Src, v.DX, v.DY, Source.KeyColor, Source.Pitch, Pitch);
    return;
  }
  // Uses the clipped width, not SrcRect's, and copies by rows because the two pitches may differ.
  const size_t bytes = size_t(v.Src.Width()) * 2;
  for (int32_t r = 0; r < v.Src.Height(); ++r)
    CopyPixelRow(ScanLine(v.DY + r) + v.DX, Source.ScanLine(v.Src.Top + r) + v.Src.Left, bytes);
}

void Twb_PlainPic::DrawBlend(int32_t X, int32_t Y, const Twb_MemSur& Source, TColor565 Color) {
  DrawBlendRect(X, Y, Source, Source.Bounds(), Color);
}

void Twb_PlainPic::DrawBlendRect(int32_t X, int32_t Y, const Twb_MemSur& Source,
                                 const TRect& SrcRect, TColor565 Color) {
  CheckLoaded();
  TBlitClip v;
  if (!Visible(*this, X, Y, Source, SrcRect, v)) return;
  // The key is passed without KeyOf, so ColorKeyed has no say. With a non-zero key, a source pixel
  // of 0 is not skipped and comes out as Color itself.
  BlitColorAdd565(Source.Bits, Bits, v.Src, v.DX, v.DY, Source.KeyColor, Color, Source.Pitch, Pitch);
}

void Twb_PlainPic::DrawAdditive(int32_t X, int32_t Y, const Twb_MemSur& Source, bool Transparent) {
  DrawAdditiveRect(X, Y, Source, Source.Bounds(), Transparent);
}

void Twb_PlainPic::DrawAdditiveRect(int32_t X, int32_t Y, const Twb_MemSur& Source,
                                    const TRect& SrcRect, bool Transparent) {
  CheckLoaded();
  TBlitClip v;
  if (!Visible(*this, X, Y, Source, SrcRect, v)) return;
  // Skipping 0 in the unkeyed case changes nothing here, since adding black leaves the destination
  // as it was.
  BlitAdditive565(Source.Bits, Bits, v.Src, v.DX, v.DY, KeyOf(Source, Transparent), Source.Pitch,
                  Pitch);
}

void Twb_PlainPic::DrawAlpha(int32_t X, int32_t Y, const Twb_MemSur& Source, uint16_t Alpha,
                             bool Transparent) {
  DrawAlphaRect(X, Y, Source, Alpha, Source.Bounds(), Transparent);
}

void Twb_PlainPic::DrawAlphaRect(int32_t X, int32_t Y, const Twb_MemSur& Source, uint16_t Alpha,
                                 const TRect& SrcRect, bool Transparent) {
  CheckLoaded();
  TBlitClip v;
  if (!Visible(*this, X, Y, Source, SrcRect, v)) return;
  // An unkeyed source pixel of 0 leaves the destination as it is instead of darkening it towards
  // black.
  BlitAlpha565(Source.Bits, Bits, v.Src, v.DX, v.DY, Alpha, KeyOf(Source, Transparent),
               Source.Pitch, Pitch);
}

void Twb_PlainPic::DrawBright(int32_t X, int32_t Y, const Twb_MemSur& Source, uint16_t Factor,
                              bool Transparent) {
  DrawBrightRect(X, Y, Source, Factor, Source.Bounds(), Transparent);
}

void Twb_PlainPic::DrawBrightRect(int32_t X, int32_t Y, const Twb_MemSur& Source,
                                  uint16_t Factor, const TRect& SrcRect, bool Transparent) {
  CheckLoaded();
  TBlitClip v;
  if (!Visible(*this, X, Y, Source, SrcRect, v)) return;
  BlitBright565(Source.Bits, Bits, v.Src, v.DX, v.DY, Factor, KeyOf(Source, Transparent),
                Source.Pitch, Pitch);
}

void Twb_PlainPic::DrawAndHitTest(THitTarget* Obj, int32_t MouseX, int32_t MouseY, int32_t X,
                                  int32_t Y, const Twb_MemSur& Source, bool Transparent) {
  DrawRectAndHitTest(Obj, MouseX, MouseY, X, Y, Source, Source.Bounds(), Transparent);
}

void Twb_PlainPic::DrawRectAndHitTest(THitTarget* Obj, int32_t MouseX, int32_t MouseY, int32_t X,
                                      int32_t Y, const Twb_MemSur& Source, const TRect& SrcRect,
                                      bool Transparent) {
  DrawRect(X, Y, Source, SrcRect, Transparent);
  TBlitClip v;
  // DrawRect does not return its clip, so the same arguments are clipped again, giving the same
  // rectangle.
  if (!Visible(*this, X, Y, Source, SrcRect, v)) return;
  // The mouse point in source coordinates; only the drawn part counts, so a
  // frame strip's neighbouring frames never hit.
  const int64_t px = int64_t(MouseX) - X + SrcRect.Left;
  // 64-bit sums cannot overflow for far-off points. For a frame at SrcRect.Left 64 drawn at X 10,
  // MouseX 15 gives px 69.
  const int64_t py = int64_t(MouseY) - Y + SrcRect.Top;
  // This range check also makes the narrowing casts below lossless.
  if (px < v.Src.Left || px >= v.Src.Right || py < v.Src.Top || py >= v.Src.Bottom) return;
  if (Transparent && Source.ColorKeyed &&
      Source.IsKeyColorAt(int32_t(px), int32_t(py), Source.KeyColor))
    return;
  ReportHit(Obj);
}

void Twb_PlainPic::DrawMesh(int32_t X, int32_t Y, const Twb_MemSur& Source) {
  CheckLoaded();
  TBlitClip v;
  if (!Visible(*this, X, Y, Source, Source.Bounds(), v)) return;
  // The last argument ties the dots to destination coordinates, so they keep their places when the
  // picture moves or is clipped. With DX 3 and DY 2 it is 1: the corner pixel, on an odd sum, is
  // skipped and its right neighbour at (4, 2) is written.
  BlitMesh565(Source.Bits, Bits, v.Src, v.DX, v.DY, 0, Source.Pitch, Pitch, (v.DX + v.DY) & 1);
}

void Twb_PlainPic::DrawMeshBlend(int32_t X, int32_t Y, const Twb_MemSur& Source,
                                 TColor565 Color) {
  CheckLoaded();
  TBlitClip v;
  if (!Visible(*this, X, Y, Source, Source.Bounds(), v)) return;
  BlitMeshColorAdd565(Source.Bits, Bits, v.Src, v.DX, v.DY, 0, Color, Source.Pitch, Pitch,
                      (v.DX + v.DY) & 1);
}

void Twb_PlainPic::DrawMeshAndHitTest(THitTarget* Obj, int32_t MouseX, int32_t MouseY, int32_t X,
                                      int32_t Y, const Twb_MemSur& Source) {
  DrawMesh(X, Y, Source);
  TBlitClip v;
  if (!Visible(*this, X, Y, Source, Source.Bounds(), v)) return;
  // The mesh test works in source coordinates (even source x + y never hits).
  const int64_t px = int64_t(MouseX) - X, py = int64_t(MouseY) - Y;
  // Must come before the casts to int32, which could wrap a distant point back into the picture.
  if (px < 0 || px >= Source.Width || py < 0 || py >= Source.Height) return;
  if (!Source.IsMeshKeyColorAt(int32_t(px), int32_t(py), 0)) ReportHit(Obj);
}

void Twb_PlainPic::DrawOddMeshAndHitTest(THitTarget* Obj, int32_t MouseX, int32_t MouseY,
                                         int32_t X, int32_t Y, const Twb_MemSur& Source) {
  CheckLoaded();
  TBlitClip v;
  if (!Visible(*this, X, Y, Source, Source.Bounds(), v)) return;
  // The kernel's mesh counts from the clipped rectangle's corner: its pixel
  // (k, r) lands on x + y = DX + DY + k + r, odd exactly when k + r + DX + DY + 1
  // is even.
  BlitMesh565(Source.Bits, Bits, v.Src, v.DX, v.DY, Source.KeyColor, Source.Pitch, Pitch,
              (v.DX + v.DY + 1) & 1);
  const int64_t px = int64_t(MouseX) - X, py = int64_t(MouseY) - Y;
  if (px < v.Src.Left || px >= v.Src.Right || py < v.Src.Top || py >= v.Src.Bottom) return;
  // Parity is taken from the mouse's destination position, matching the pixels just drawn: (5, 2)
  // can hit, (4, 2) cannot.
  if (((int64_t(MouseX) + MouseY) & 1) == 0) return;
  if (Source.IsKeyColorAt(int32_t(px), int32_t(py), Source.KeyColor)) return;
  ReportHit(Obj);
}

// Each result depends only on the source pixel at the same place, and Dest's key settings are left
// alone.
bool Twb_PlainPic::MakeMeshShadow(const Twb_MemSur& Source, Twb_MemSur& Dest) {
  if (Dest.Width != Source.Width || Dest.Height != Source.Height) return false;
  // Missing pixels are acceptable only when the size is empty, because then the loops never touch
  // a row.
  if (Source.Width > 0 && Source.Height > 0 && (!Source.Bits || !Dest.Bits)) return false;
  for (int32_t y = 0; y < Source.Height; ++y) {
    const TColor565* s = Source.ScanLine(y);
    TColor565* d = Dest.ScanLine(y);
    // Parity counts from the picture's own corner: a non-key pixel gives 2113 at (1, 1) but 0 at
    // (1, 0).
    for (int32_t x = 0; x < Source.Width; ++x)
      d[x] = (s[x] != Source.KeyColor && (x + y) % 2 == 0) ? TColor565(2113) : TColor565(0);
  }
  return true;
}

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------

namespace {

// Allocates 800 x 600 x 2 + 8 = 960008 bytes.
std::unique_ptr<Twb_PlainPic> MakeFramePicture() {
  auto picture = std::make_unique<Twb_PlainPic>();
  picture->SetSize(FramePictureWidth, FramePictureHeight);
  return picture;
}

}  // namespace

// Built before main runs; initialisers of globals in other source files cannot count on it being
// there yet.
std::unique_ptr<Twb_PlainPic> BackBuffer = MakeFramePicture();
// Starts as all zeros, which as brightness factors mean black, so it needs filling before it is
// applied.
std::unique_ptr<Twb_PlainPic> LightMap = MakeFramePicture();
// No draw above reads this; they work on 5-6-5 pixels whatever its value.
bool Rgb555Display = false;
