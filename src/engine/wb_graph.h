#pragma once
// 16-bit pictures in memory: the common base Twb_MemSur, the drawable picture
// Twb_PlainPic with every operation that puts one picture onto another, the
// picture loaded from an 8-bit run-length entry Twb_Mem8bit, and the two
// frame-sized pictures BackBuffer and LightMap.
//
// Pixels are TColor565 words, rows Pitch bytes apart; every buffer a picture
// allocates has 8 bytes more than its pixels. Rectangles are (left, top,
// right, bottom) with right and bottom exclusive.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/mmxutil.h"
#include "platform/rect.h"

class THitTarget;

class Twb_MrgFile;

// The widest picture whose pitch (Width x 2 bytes) fits an int32.
constexpr int32_t MaxPictureWidth = 0x3FFFFFFF;

class Twb_MemSur {
public:
  Twb_MemSur() = default;
  virtual ~Twb_MemSur();
  Twb_MemSur(const Twb_MemSur&) = delete;
  Twb_MemSur& operator=(const Twb_MemSur&) = delete;

  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Pitch = 0;         // bytes from one row to the next
  void* Bits = nullptr;      // the top-left pixel
  bool Allocated = false;    // Bits is this picture's own buffer
  bool ColorKeyed = false;   // keyed drawing is allowed with this picture as source
  TColor565 KeyColor = 0;

  virtual void SetColorKeyed(bool Value);
  virtual void SetKeyColor(TColor565 Value);
  // True outside the picture; inside, true exactly when the pixel equals Key.
  virtual bool IsKeyColorAt(int32_t X, int32_t Y, TColor565 Key) const;
  // True outside the picture or where X + Y is even; otherwise true exactly
  // when the pixel equals Key.
  virtual bool IsMeshKeyColorAt(int32_t X, int32_t Y, TColor565 Key) const;

  // Row Y of the pixels (no bounds check).
  TColor565* ScanLine(int32_t Y) const {
    return reinterpret_cast<TColor565*>(static_cast<uint8_t*>(Bits) + intptr_t(Y) * Pitch);
  }
  TRect Bounds() const { return TRect{0, 0, Width, Height}; }

protected:
  // Frees the old buffer and allocates Width x Height x 2 + 8 bytes with
  // Pitch = Width x 2 (negative sizes count as 0). Raises ERangeError for a
  // width above MaxPictureWidth.
  void AllocPixels(int32_t W, int32_t H);
  // Back to the empty picture: no buffer, 0 x 0. The key settings stay.
  void FreePixels();

private:
  std::unique_ptr<uint8_t[]> FBuffer;
};

// A picture that owns its pixels and draws other pictures onto itself. Every
// Draw operation raises Exception("memory not load") when this picture has no
// buffer. Coordinates place the source's top-left pixel (or SrcRect's) in
// this picture; whatever falls outside either picture is clipped away.
class Twb_PlainPic : public Twb_MemSur {
public:
  // Width = W, Height = H, Pitch = W x 2, a new buffer of W x H x 2 + 8 bytes
  // (contents undefined).
  void SetSize(int32_t W, int32_t H);
  // Height rows of Width pixels of 3 bytes (blue, green, red), tightly
  // packed, converted by dropping the low bits of each channel.
  void LoadFrom24Bit(const void* Buffer);
  // Loads a raw 16-bit picture entry (int32 Width, int32 Height, then the
  // pixels row by row). An entry whose sizes are negative or whose pixels do
  // not fit in it, or an invalid index, leaves the picture unchanged.
  void LoadFromMrg(Twb_MrgFile& Archive, int32_t Index);

  // Keyed (Transparent and Source.ColorKeyed): every pixel but the source's
  // KeyColor; otherwise every pixel.
  void Draw(int32_t X, int32_t Y, const Twb_MemSur& Source, bool Transparent);
  void DrawRect(int32_t X, int32_t Y, const Twb_MemSur& Source, const TRect& SrcRect,
                bool Transparent);
  // Each channel min(c(S) + c(Color), max); source pixels equal to the
  // source's KeyColor are always skipped.
  void DrawBlend(int32_t X, int32_t Y, const Twb_MemSur& Source, TColor565 Color);
  void DrawBlendRect(int32_t X, int32_t Y, const Twb_MemSur& Source, const TRect& SrcRect,
                     TColor565 Color);
  // The following skip source pixels equal to Key: the source's KeyColor when
  // Transparent and Source.ColorKeyed, else 0.
  // Each channel min(c(S) + c(D), max).
  void DrawAdditive(int32_t X, int32_t Y, const Twb_MemSur& Source, bool Transparent);
  void DrawAdditiveRect(int32_t X, int32_t Y, const Twb_MemSur& Source, const TRect& SrcRect,
                        bool Transparent);
  // The alpha blend of BlitAlpha565; Alpha above 256 acts as 256.
  void DrawAlpha(int32_t X, int32_t Y, const Twb_MemSur& Source, uint16_t Alpha,
                 bool Transparent);
  void DrawAlphaRect(int32_t X, int32_t Y, const Twb_MemSur& Source, uint16_t Alpha,
                     const TRect& SrcRect, bool Transparent);
  // Brightness Factor / 64 (64 unchanged, 0 black); above 256 acts as 256.
  void DrawBright(int32_t X, int32_t Y, const Twb_MemSur& Source, uint16_t Factor,
                  bool Transparent);
  void DrawBrightRect(int32_t X, int32_t Y, const Twb_MemSur& Source, uint16_t Factor,
                      const TRect& SrcRect, bool Transparent);
  // As Draw / DrawRect, then Obj is reported as hit (ReportHit) when the
  // mouse point lies in the drawn part of the source and, when keyed, not on a
  // key-coloured pixel. Nothing is tested when nothing is drawn.
  void DrawAndHitTest(THitTarget* Obj, int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y,
                      const Twb_MemSur& Source, bool Transparent);
  void DrawRectAndHitTest(THitTarget* Obj, int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y,
                          const Twb_MemSur& Source, const TRect& SrcRect, bool Transparent);
  // The source's non-zero pixels on the destination pixels whose x + y is
  // even; the others stay.
  void DrawMesh(int32_t X, int32_t Y, const Twb_MemSur& Source);
  // The colour-added pixels of DrawBlend on the pixels DrawMesh would write.
  void DrawMeshBlend(int32_t X, int32_t Y, const Twb_MemSur& Source, TColor565 Color);
  // As DrawMesh, then Obj is reported as hit when the source's
  // IsMeshKeyColorAt(MouseX - X, MouseY - Y, 0) is false.
  void DrawMeshAndHitTest(THitTarget* Obj, int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y,
                          const Twb_MemSur& Source);
  // The source's pixels other than its KeyColor on the destination pixels
  // whose x + y is odd, then Obj is reported as hit when the mouse point is
  // such a pixel in the drawn part and the source's pixel there is not the key.
  void DrawOddMeshAndHitTest(THitTarget* Obj, int32_t MouseX, int32_t MouseY, int32_t X,
                             int32_t Y, const Twb_MemSur& Source);
  // Fills Dest (of Source's size) with a dotted dark copy of Source: 0 where
  // Source has its key colour, else 2113 where x + y is even and 0 elsewhere.
  // False, and nothing written, when Dest's size differs or a picture lacks
  // its pixels.
  static bool MakeMeshShadow(const Twb_MemSur& Source, Twb_MemSur& Dest);

private:
  void CheckLoaded() const;
};

// ---------------------------------------------------------------------------
// 8-bit run-length pictures (wb_graph_mem8bit.cpp)
// ---------------------------------------------------------------------------

// The layout of a TPic8Entry (little-endian): int32 Width, Height, value 1,
// value 2, PaletteSize (bytes, at most 512), the palette (PaletteSize / 2
// TColor565 words), int32 PackedSize, then Height packed rows of palette
// indexes: a count byte C of 1..255 and an index byte give C pixels of that
// index; a count byte 0 is followed by the rest of the row as literal indexes.
constexpr int32_t Pic8HeaderSize = 20;
constexpr int32_t Pic8MaxPaletteSize = 512;

// A picture loaded from a TPic8Entry and kept as 16-bit pixels.
class Twb_Mem8bit : public Twb_MemSur {
public:
  int32_t EntryValue1 = 0;
  int32_t EntryValue2 = 0;

  bool IsKeyColorAt(int32_t X, int32_t Y, TColor565 Key) const override;

  // Loads the entry from its cursor (callers Seek(Index, 0) first). An entry
  // that breaks the format (negative sizes, a palette above 512 bytes, packed
  // rows that do not fit in the entry, an index past the stored palette, a
  // run across a row's end, rows cut short) or an invalid index leaves the
  // picture empty. The key settings stay.
  void LoadFromMrg(Twb_MrgFile& Archive, int32_t Index);
  // Frees the old pixels and allocates W x H (Pitch = W x 2).
  void AllocPixels(int32_t W, int32_t H) { Twb_MemSur::AllocPixels(W, H); }
  // Expands PackedSize bytes of packed rows into the allocated pixels through
  // the palette of PaletteWords words. False when the rows break the format;
  // nothing is ever read or written outside the buffers.
  bool UnpackRows(const uint8_t* Packed, int32_t PackedSize, const TColor565* Palette,
                  int32_t PaletteWords);
};

// Entry Name of Archive as an 8-bit picture keyed on colour 0. Without the
// archive or the entry the picture is empty (still keyed), so callers that
// keep a slot per picture need no second case.
std::unique_ptr<Twb_Mem8bit> LoadKeyedPicture(Twb_MrgFile* Archive, const std::string& Name);

// ---------------------------------------------------------------------------
// Globals
// ---------------------------------------------------------------------------

// The size of the frame pictures below, which the light pass composes whole.
constexpr int32_t FramePictureWidth = 800, FramePictureHeight = 600;
// The 800 x 600 picture the frame is composed in, for the whole run.
extern std::unique_ptr<Twb_PlainPic> BackBuffer;
// 800 x 600 brightness factors for BackBuffer's pixels (64 = unchanged).
extern std::unique_ptr<Twb_PlainPic> LightMap;
// Set by the shell when the display's pixels are 5-5-5; every copy of pixels
// into surface memory then converts them.
extern bool Rgb555Display;
