/*
 * Draws mixed one-byte and double-byte text glyph by glyph, keeping rendered glyphs in six caches.
 * The public drawing methods choose a size and a target and pass on to DrawString, which sets the
 * current colours and style, walks the bytes, wraps lines and calls DrawGlyph. That method looks
 * for a slot, renders on a miss, copies the picture to the slot's cell on the cache surface and
 * blits it to the target. Style, FontColor, BackColor and FontVariant are part of a slot's
 * identity, so they must be set before the lookup. Measuring walks the text on its own, without
 * drawing or caches.
 */
#include <algorithm>
#include <cstring>

#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/surface.h"
#include "text/CVCode.h"
#include "text/wb_tpu_chin.h"

// Indexed by TColorType, so the order must follow that enum: ctRed is 3 and gives 0xF800.
const uint16_t ColorTypeColors[23] = {
    0x0000, 0x0841, 0xFFFF, 0xF800, 0xA800, 0x07E0, 0x0540, 0x001F, 0x0015, 0xF81F, 0xA815, 0xFD55,
    0xAD55, 0xFFE0, 0xAD60, 0xFE04, 0xFC00, 0xAAA0, 0x07FF, 0x0575, 0xC618, 0x8410, 0x528A};

// The small half-width cache holds every Latin letter, digit and sign of a
// page in each colour it is drawn in: the chat history alone draws ~160
// distinct (glyph, colour) pairs a frame in six channel colours, and a cyclic
// cache smaller than that misses on every glyph of every frame. 400 slots
// leave room for the panel and open windows; bounded at 400 x (340-byte slot
// picture + 340-byte surface cell) = 272 KB.
const int32_t GlyphCacheCapacity[GlyphCacheCount] = {400, 100, 100, 800, 400, 240};
// Both tables follow TGlyphCache: three half-width sizes, then the same three full-width. Large
// half-width bitmaps are 16 wide because their rows take two bytes, though DrawGlyph shows only 12
// or 13 columns of them.
const int32_t GlyphCacheGlyphWidth[GlyphCacheCount] = {8, 10, 16, 16, 20, 24};
const int32_t GlyphCacheGlyphHeight[GlyphCacheCount] = {15, 19, 24, 15, 19, 24};

int32_t GlyphCacheActiveSlots[GlyphCacheCount] = {};
std::unique_ptr<Surface> GlyphCacheSurfaces[GlyphCacheCount];
std::unique_ptr<Twb_Chinese> ChineseRenderer;

namespace {

// Must equal the default Key of TGlyphSlot. Keys in use end at 20815, the last symbol entry, so no
// lookup can match an empty slot.
constexpr uint16_t EmptyKey = 65535;
constexpr int32_t CellsPerRow = 20;

// Style 1 paints up to two pixels right of and below the ink. Without the two spare columns and
// rows, RenderGlyph would write outside the picture.
int32_t PictureWidth(int cache) { return GlyphCacheGlyphWidth[cache] + 2; }
int32_t PictureHeight(int cache) { return GlyphCacheGlyphHeight[cache] + 2; }

// Gives listed bright colours a darker outline, such as 0xA800 for 0xF800. Any other colour is its
// own outline, which makes the strokes look thicker.
uint16_t OutlineOf(uint16_t color) {
  switch (color) {
    case 0xFFFF: return 0x8410;
    case 0xF800: return 0xA800;
    case 0x07E0: return 0x0540;
    case 0x001F: return 0x0015;
    case 0xF81F: return 0xA815;
    case 0xFD55: return 0xAD55;
    case 0xFFE0: return 0xAD60;
    case 0xFC00: return 0xAAA0;
    case 0x07FF: return 0x0575;
    case 0xC618: return 0x528A;
    case 0x8410: return 0x528A;
    default: return color;
  }
}

// Copies a w x h block of pixels (rows srcStride pixels apart) onto a target
// at (X, Y), clipped to the target; with keyed, pixels equal to key are
// skipped. Glyph rows are 8 to 26 pixels wide, so the keyed rows go through
// the engine's keyed row kernel, which works them in whole vector groups.
void BlitPicture(const uint16_t* picture, int32_t srcStride, int32_t w, int32_t h, int32_t X,
                 int32_t Y, uint8_t* bits, int32_t pitch, int32_t targetW, int32_t targetH,
                 bool keyed, uint16_t key) {
  TBlitClip clip;
  if (!bits || !ClipBlit(TRect{0, 0, w, h}, w, h, X, Y, targetW, targetH, clip)) return;
  if (keyed) {
    // The kernel takes both strides in bytes; srcStride counts 16-bit pixels and is doubled, while
    // pitch is in bytes already.
    BlitKeyed565(picture, bits, clip.Src, clip.DX, clip.DY, key, srcStride * 2, pitch);
    return;
  }
  const TRect& v = clip.Src;
  for (int32_t r = v.Top; r < v.Bottom; ++r)
    std::memcpy(reinterpret_cast<uint16_t*>(bits + size_t(clip.DY + r - v.Top) * size_t(pitch)) + clip.DX,
                picture + size_t(r) * size_t(srcStride) + v.Left, size_t(v.Width()) * 2);
}

// Glyph bitmaps expanded to one byte per pixel (24 x 24 at most).
struct Bitmap {
  // Ink rows are 24 entries apart whatever W is, so bitmaps of every size share the same indexing.
  int32_t W = 0, H = 0;
  uint8_t Ink[24 * 24] = {};
  bool At(int32_t c, int32_t r) const { return Ink[r * 24 + c] != 0; }
};

// Expands `rows` rows of `bytesPerRow` bytes at offset; a glyph that does not
// lie inside the font stays blank.
void Expand(const std::vector<uint8_t>& font, size_t offset, int32_t rows, int32_t bytesPerRow,
            Bitmap& out) {
  if (offset + size_t(rows * bytesPerRow) > font.size()) return;
  // The top bit of a byte is its leftmost pixel: column 10 reads byte 1 of the row, bit 5.
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < bytesPerRow * 8; ++c)
      out.Ink[r * 24 + c] = (font[offset + size_t(r * bytesPerRow + c / 8)] >> (7 - c % 8)) & 1;
}

}  // namespace

// Open-addressing index from (key, style, colours, variant) to the slot that
// holds it, kept beside the slot array. It gives the same answer as the scan
// of the active slots, because no two slots ever hold the same glyph.
struct Twb_Chinese::Index {
  // Slot numbers by probe position, -1 where free. The largest cache has 800 slots, so int16_t is
  // wide enough.
  std::vector<int16_t> Table;
  size_t Mask = 0;
  explicit Index(int32_t slots) {
    // A power of two lets Mask replace the modulo, and at least twice the slots keeps half the
    // table free, which is what ends the probe loops. 400 slots give 1024 entries.
    size_t size = 16;
    while (size < size_t(slots) * 2) size *= 2;
    Table.assign(size, -1);
    Mask = size - 1;
  }
  static size_t Hash(uint16_t key, uint8_t style, uint16_t back, uint16_t font, uint16_t variant) {
    // Only the low eight bits of variant survive the shift. That can cost a collision but no wrong
    // hit, because FindSlot compares the full fields.
    uint64_t h = uint64_t(key) | uint64_t(style) << 16 | uint64_t(back) << 24 |
                 uint64_t(font) << 40 | uint64_t(variant) << 56;
    // The mixing carries the colours, which sit in the high bits, down into the low bits that Mask
    // keeps.
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 32;
    return size_t(h);
  }
  static size_t HashOf(const TGlyphSlot& s) {
    return Hash(s.Key, s.Style, s.BackColor, s.FontColor, s.Variant);
  }
  // The slot must already carry its new key and colours, since its place is computed from them.
  void Insert(const std::vector<TGlyphSlot>& slots, int32_t slot) {
    size_t p = HashOf(slots[size_t(slot)]) & Mask;
    while (Table[p] >= 0) p = (p + 1) & Mask;
    Table[p] = int16_t(slot);
  }
  // Call this while the slot still holds its old key and colours; once they are overwritten the
  // entry can't be found by its hash.
  void Remove(const std::vector<TGlyphSlot>& slots, int32_t slot) {
    size_t p = HashOf(slots[size_t(slot)]) & Mask;
    while (Table[p] != slot) {
      if (Table[p] < 0) return;
      p = (p + 1) & Mask;
    }
    // Backward-shift deletion keeps every probe chain unbroken.
    size_t hole = p;
    for (size_t q = (p + 1) & Mask; Table[q] >= 0; q = (q + 1) & Mask) {
      const size_t home = HashOf(slots[size_t(Table[q])]) & Mask;
      // An entry may fill the hole only if its home is not past the hole. With the hole at 5 and
      // the entry at 7, home 4 moves (3 >= 2), but home 6 stays (1 < 2), as a search from 6 would
      // never look at 5.
      if (((q - home) & Mask) >= ((q - hole) & Mask)) {
        Table[hole] = Table[q];
        hole = q;
      }
    }
    Table[hole] = -1;
  }
};

// The drawing methods set exactly one of the two pointers. Neither is owned, and the target need
// only outlive the call.
struct Twb_Chinese::TTarget {
  Surface* Display = nullptr;          // a display surface, or
  Twb_PlainPic* Picture = nullptr;     // a memory picture
  bool Transparent = false;
};

Twb_Chinese::Twb_Chinese() {
  for (int c = 0; c < GlyphCacheCount; ++c) {
    // A count outside the range is pulled to its nearest end. With 0 slots the cache still works,
    // but each glyph is rendered anew into FScratch.
    FActive[c] = std::clamp(GlyphCacheActiveSlots[c], 0, GlyphCacheCapacity[c]);
    FSlots[c].resize(size_t(FActive[c]));
    for (TGlyphSlot& slot : FSlots[c])
      slot.Picture.assign(size_t(PictureWidth(c) * PictureHeight(c)), 0);
    FIndex[c] = std::make_unique<Index>(FActive[c]);
  }
}

// Defined here because Index is incomplete in the header, and destroying the unique_ptr members
// needs the full type.
Twb_Chinese::~Twb_Chinese() = default;

// An Index outside the active slots throws std::out_of_range through at().
const TGlyphSlot& Twb_Chinese::Slot(TGlyphCache Cache, int32_t Index) const {
  return FSlots[Cache].at(size_t(Index));
}

// Values from 0 to 65534 are taken as they are; others, such as -1, become 65535. The outline is
// derived anew each time, so colours should be changed through here and not by setting FontColor
// alone.
void Twb_Chinese::SetColors(int32_t fontColor, int32_t backColor) {
  FontColor = fontColor >= 0 && fontColor <= 65534 ? uint16_t(fontColor) : 65535;
  BackColor = backColor >= 0 && backColor <= 65534 ? uint16_t(backColor) : 65535;
  OutlineColor = OutlineOf(FontColor);
}

int32_t Twb_Chinese::FindSlotLinear(TGlyphCache Cache, uint16_t Key) const {
  for (int32_t i = 0; i < FActive[Cache]; ++i) {
    const TGlyphSlot& s = FSlots[Cache][size_t(i)];
    if (s.Key == Key && s.Style == Style && s.BackColor == BackColor &&
        s.FontColor == FontColor && s.Variant == FontVariant)
      return i;
  }
  return -1;
}

int32_t Twb_Chinese::FindSlot(TGlyphCache Cache, uint16_t Key) const {
  if (FLinearSearch) return FindSlotLinear(Cache, Key);
  const Index& index = *FIndex[Cache];
  // Probes from the hashed position until a match or a free entry. The loop has no other end, so
  // the table must never be full.
  for (size_t p = Index::Hash(Key, Style, BackColor, FontColor, FontVariant) & index.Mask;;
       p = (p + 1) & index.Mask) {
    const int16_t i = index.Table[p];
    if (i < 0) return -1;
    const TGlyphSlot& s = FSlots[Cache][size_t(i)];
    if (s.Key == Key && s.Style == Style && s.BackColor == BackColor &&
        s.FontColor == FontColor && s.Variant == FontVariant)
      return i;
  }
}

void Twb_Chinese::RenderGlyph(TGlyphCache Cache, uint16_t Glyph,
                              std::vector<uint16_t>& Picture) const {
  const TFontBuffers& fonts = FontVariant != 0 ? TraditionalFonts : SimplifiedFonts;
  Bitmap bm;
  bm.W = GlyphCacheGlyphWidth[Cache];
  bm.H = GlyphCacheGlyphHeight[Cache];
  const bool symbol = Glyph >= FirstSymbolGlyph;
  // Symbols are counted from their own block: glyph 13094 is entry 0 at the symbol offset, while
  // glyph 5 is entry 5 at the character offset.
  const size_t entry = symbol ? size_t(Glyph - FirstSymbolGlyph) : Glyph;
  switch (Cache) {
    case gcSmallHalf: Expand(fonts.Small, size_t(Glyph) * SmallHalfBytes, 15, 1, bm); break;
    case gcLargeHalf: Expand(fonts.Large, size_t(Glyph) * LargeHalfBytes, 24, 2, bm); break;
    case gcSmallFull:
      Expand(fonts.Small, (symbol ? SmallSymbolOffset : SmallCharOffset) + entry * SmallFullBytes,
             15, 2, bm);
      break;
    case gcLargeFull:
      Expand(fonts.Large, (symbol ? LargeSymbolOffset : LargeCharOffset) + entry * LargeFullBytes,
             24, 3, bm);
      break;
    case gcMediumHalf:
    case gcMediumFull: {
      // Medium glyphs come from the small ones through the row and column maps.
      Bitmap small;
      const bool full = Cache == gcMediumFull;
      if (full)
        Expand(fonts.Small, (symbol ? SmallSymbolOffset : SmallCharOffset) + entry * SmallFullBytes,
               15, 2, small);
      else
        Expand(fonts.Small, size_t(Glyph) * SmallHalfBytes, 15, 1, small);
      const uint8_t* colMap = full ? MediumFullColMap : MediumHalfColMap;
      // Repeated map entries double some rows and columns: pixel (4, 3) of a full-width glyph
      // reads small pixel (3, 2).
      for (int32_t r = 0; r < bm.H; ++r)
        for (int32_t c = 0; c < bm.W; ++c)
          bm.Ink[r * 24 + c] = small.At(colMap[c], MediumRowMap[r]);
      break;
    }
  }

  const int32_t pw = bm.W + 2, ph = bm.H + 2;
  // Slot pictures have this size already; FScratch starts empty and is shared by caches of
  // different sizes.
  Picture.resize(size_t(pw * ph));
  uint16_t* p = Picture.data();
  // Style 1 fills the spare border with BackColor too, as its outline may reach there. Style 2
  // leaves everything but ink and shadow at 0, and the other styles fill only the glyph area.
  if (Style == 1) {
    std::fill(Picture.begin(), Picture.end(), BackColor);
  } else {
    std::fill(Picture.begin(), Picture.end(), uint16_t(0));
    if (Style != 2)
      for (int32_t r = 0; r < bm.H; ++r) std::fill_n(p + r * pw, bm.W, BackColor);
  }
  const auto px = [&](int32_t c, int32_t r) -> uint16_t& { return p[r * pw + c]; };
  // Going from the bottom right, the neighbours a pixel shades have been visited already, so the
  // tests against FontColor are what keeps their ink from being painted over.
  for (int32_t r = bm.H - 1; r >= 0; --r) {
    for (int32_t c = bm.W - 1; c >= 0; --c) {
      if (!bm.At(c, r)) continue;
      if (Style == 2) {
        if (px(c + 1, r + 1) != FontColor) px(c + 1, r + 1) = ShadowColor;
      } else if (Style == 1) {
        for (const auto& [dc, dr] : {std::pair{1, 0}, {1, 1}, {0, 1}})
          if (px(c + dc, r + dr) != FontColor) px(c + dc, r + dr) = OutlineColor;
        // The outer shadow lands only on pixels that are 0, so it shows when BackColor is 0 and
        // never covers an outline.
        for (const auto& [dc, dr] : {std::pair{2, 0}, {2, 1}, {2, 2}, {0, 2}, {1, 2}})
          if (px(c + dc, r + dr) == 0) px(c + dc, r + dr) = ShadowColor;
      }
      px(c, r) = FontColor;
    }
  }
}

void Twb_Chinese::StoreCell(TGlyphCache Cache, int32_t SlotIndex) {
  Surface* surface = GlyphCacheSurfaces[Cache].get();
  if (!surface) return;
  const int32_t pw = PictureWidth(Cache), ph = PictureHeight(Cache);
  // Slot 45 of the small half-width cache, with cells of 10 x 17, lies in column 5 of row 2, at
  // (50, 34).
  const int32_t x = (SlotIndex % CellsPerRow) * pw, y = (SlotIndex / CellsPerRow) * ph;
  // The slot stays usable without a cell: DrawGlyph makes the same test and falls back to the
  // slot's picture.
  if (x + pw > surface->Width() || y + ph > surface->Height()) return;  // no cell for it
  const SurfaceLock lock = surface->Lock();
  const uint16_t* picture = FSlots[Cache][size_t(SlotIndex)].Picture.data();
  for (int32_t r = 0; r < ph; ++r) {
    uint16_t* d = reinterpret_cast<uint16_t*>(lock.Bits + size_t(y + r) * lock.Pitch) + x;
    const uint16_t* s = picture + r * pw;
    // Only the cell is converted. The slot's picture stays 5-6-5, which drawing into a memory
    // picture relies on.
    if (Rgb555Display)
      for (int32_t c = 0; c < pw; ++c) d[c] = Rgb565To555(s[c]);
    else
      std::memcpy(d, s, size_t(pw) * 2);
  }
  surface->Unlock();
}

// Key identifies the glyph in the cache and Glyph locates it in the font; they differ only for
// symbols.
void Twb_Chinese::DrawGlyph(TGlyphCache Cache, uint16_t Key, uint16_t Glyph, int32_t X, int32_t Y,
                            const TTarget& Target) {
  // The drawn rectangle is the advance of the size and style.
  static const int32_t halfAdvance[GlyphCacheCount] = {8, 10, 12, 8, 10, 12};
  // Style 1 widens a half cell by one pixel and a full one by two: a large full-width glyph draws
  // 26 columns, just its picture's width.
  const int32_t h = halfAdvance[Cache] + (Style == 1);
  const int32_t drawnW = Cache <= gcLargeHalf ? h : 2 * h;
  const int32_t drawnH = GlyphCacheGlyphHeight[Cache];
  const int32_t pw = PictureWidth(Cache);
  // Checked before the lookup, so a failed call changes no slot or counter.
  if (Target.Picture && !Target.Picture->Bits) throw Exception("memory not load");

  int32_t slot = FindSlot(Cache, Key);
  const std::vector<uint16_t>* picture;
  if (slot < 0 && FActive[Cache] > 0) {
    // Slots are reused in turn: the counter names the next one to overwrite, however recently it
    // was drawn, and returns to 0 after the last active slot.
    slot = FCounter[Cache];
    FCounter[Cache] = (FCounter[Cache] + 1) % FActive[Cache];
    TGlyphSlot& s = FSlots[Cache][size_t(slot)];
    // The order matters: remove under the old key, fill in the new one, render, then insert. An
    // empty slot was never inserted.
    if (s.Key != EmptyKey) FIndex[Cache]->Remove(FSlots[Cache], slot);
    s.Key = Key;
    s.Style = Style;
    s.BackColor = BackColor;
    s.FontColor = FontColor;
    s.Variant = FontVariant;
    RenderGlyph(Cache, Glyph, s.Picture);
    FIndex[Cache]->Insert(FSlots[Cache], slot);
    StoreCell(Cache, slot);
  }
  if (slot >= 0) {
    picture = &FSlots[Cache][size_t(slot)].Picture;
  } else {
    RenderGlyph(Cache, Glyph, FScratch);  // a cache without slots draws uncached
    picture = &FScratch;
  }

  if (Target.Picture) {
    const Twb_PlainPic& t = *Target.Picture;
    // A memory picture is keyed on BackColor and gets 5-6-5 pixels even while Rgb555Display is
    // set.
    BlitPicture(picture->data(), pw, drawnW, drawnH, X, Y, static_cast<uint8_t*>(t.Bits),
                t.Pitch, t.Width, t.Height, Target.Transparent, BackColor);
    return;
  }
  Surface& target = *Target.Display;
  const Surface* cacheSurface = GlyphCacheSurfaces[Cache].get();
  const int32_t ph = PictureHeight(Cache);
  if (slot >= 0 && cacheSurface && ((slot % CellsPerRow) + 1) * pw <= cacheSurface->Width() &&
      (slot / CellsPerRow + 1) * ph <= cacheSurface->Height()) {
    // Straight from the cache surface's cell, keyed on its colour key 0.
    const int32_t cx = (slot % CellsPerRow) * pw, cy = (slot / CellsPerRow) * ph;
    // Pitch is in bytes, while BlitPicture wants the source stride in pixels.
    const int32_t stride = cacheSurface->Pitch() / 2;
    const uint16_t* cell = reinterpret_cast<const uint16_t*>(cacheSurface->Bits()) +
                           size_t(cy) * size_t(stride) + size_t(cx);
    const SurfaceLock lock = target.Lock();
    BlitPicture(cell, stride, drawnW, drawnH, X, Y, lock.Bits, lock.Pitch, target.Width(),
                target.Height(), Target.Transparent && cacheSurface->HasColorKey(),
                cacheSurface->ColorKey());
    target.Unlock();
    return;
  }
  // No cell to draw from: the picture itself, keyed on 0 like a cache surface.
  std::vector<uint16_t> converted;
  const uint16_t* pixels = picture->data();
  // Cells were converted when they were stored, but this picture is still 5-6-5, so a copy is
  // converted and the cached one stays as it is.
  if (Rgb555Display) {
    converted.resize(picture->size());
    std::transform(picture->begin(), picture->end(), converted.begin(), Rgb565To555);
    pixels = converted.data();
  }
  const SurfaceLock lock = target.Lock();
  BlitPicture(pixels, pw, drawnW, drawnH, X, Y, lock.Bits, lock.Pitch, target.Width(),
              target.Height(), Target.Transparent, 0);
  target.Unlock();
}

int32_t Twb_Chinese::DrawString(TSize Size, int32_t X, int32_t Y, uint8_t style, int32_t fontColor,
                                int32_t backColor, int32_t WrapWidth, int32_t LineHeight,
                                const std::string& Text, const TTarget& Target) {
  // The colours and the style go back to the caller's also when a glyph
  // cannot be drawn (a picture without pixels raises at the first glyph).
  struct TRestore {
    Twb_Chinese& Self;
    const uint16_t Font, Back;
    const uint8_t Style;
    // SetColors also brings OutlineColor back in line with the restored font colour.
    ~TRestore() {
      Self.Style = Style;
      Self.SetColors(Font, Back);
    }
  } restore{*this, FontColor, BackColor, Style};
  // Must come after the saved copy above, which would otherwise hold the new colours.
  SetColors(fontColor, backColor);
  Style = style;

  const TGlyphCache halfCache = Size == TSize::Small ? gcSmallHalf
                                : Size == TSize::Medium ? gcMediumHalf
                                                        : gcLargeHalf;
  // Relies on the enum listing the full-width caches in the same size order, three places after
  // the half-width ones.
  const TGlyphCache fullCache = TGlyphCache(halfCache + 3);
  const int32_t h = (Size == TSize::Small ? 8 : Size == TSize::Medium ? 10 : 12) + (style == 1);
  int32_t x = X, y = Y;
  const auto room = [&](int32_t advance) {
    // Wraps before a glyph that would cross the limit: with WrapWidth 40 and an advance of 8, five
    // glyphs fit and the sixth starts a new line.
    if ((x - X) + advance > WrapWidth) {
      x = X;
      y += LineHeight;
    }
  };
  const size_t n = Text.size();
  size_t pos = 0;
  while (pos < n) {
    const uint8_t lead = uint8_t(Text[pos]);
    uint16_t g = GlyphSingleByte;
    bool blanks = false;
    // A last byte on its own has no partner and is drawn as a one-byte character.
    if (pos + 1 < n) {
      const uint8_t trail = uint8_t(Text[pos + 1]);
      const uint16_t big5 = GBPairToBig5(lead, trail);
      // A GB character whose entry is the unmapped code: two blanks for both
      // bytes, the width the measure counts for the pair.
      blanks = big5 == UnmappedCode && lead >= 0xA1 && lead <= 0xF7 && trail >= 0xA1;
      g = GlyphIndex(uint8_t(big5 >> 8), uint8_t(big5 & 0xFF));
    }
    if (blanks) {
      room(2 * h);
      DrawGlyph(halfCache, ' ', ' ', x, y, Target);
      DrawGlyph(halfCache, ' ', ' ', x + h, y, Target);
      x += 2 * h;
      // Both bytes are used up here, as for an invalid pair, though that one draws a single "?" of
      // half width.
      pos += 2;
    } else if (g == GlyphInvalid) {
      room(h);
      DrawGlyph(halfCache, '?', '?', x, y, Target);
      x += h;
      pos += 2;
    } else if (g == GlyphSingleByte || g > LastGlyph) {
      room(h);
      DrawGlyph(halfCache, lead, lead, x, y, Target);
      x += h;
      // Only the lead is used up, so the next byte starts a character of its own.
      pos += 1;
    } else {
      room(2 * h);
      // The limit is 13094 + 773 = 13867. The "?" still advances by a full width, so the line
      // keeps its layout.
      if (Size == TSize::Large && g >= FirstSymbolGlyph + LargeSymbolGlyphs) {
        // Past the end of the large font's symbol block: no glyph to draw.
        DrawGlyph(halfCache, '?', '?', x, y, Target);
      } else {
        // Characters end at 13093 and symbols start at 20000, so their keys can't meet within one
        // cache.
        const uint16_t key = g < FirstSymbolGlyph ? g : uint16_t(20000 + (g - FirstSymbolGlyph));
        DrawGlyph(fullCache, key, g, x, y, Target);
      }
      x += 2 * h;
      pos += 2;
    }
  }
  // An empty text also returns Y + LineHeight.
  return y + LineHeight;
}

int32_t Twb_Chinese::DrawText(int32_t X, int32_t Y, uint8_t style, int32_t fontColor,
                              int32_t backColor, int32_t WrapWidth, int32_t LineHeight,
                              const std::string& Text, Surface& Target, bool Transparent) {
  return DrawString(TSize::Small, X, Y, style, fontColor, backColor, WrapWidth, LineHeight, Text,
                    TTarget{&Target, nullptr, Transparent});
}

int32_t Twb_Chinese::DrawTextMedium(int32_t X, int32_t Y, uint8_t style, int32_t fontColor,
                                    int32_t backColor, int32_t WrapWidth, int32_t LineHeight,
                                    const std::string& Text, Surface& Target, bool Transparent) {
  return DrawString(TSize::Medium, X, Y, style, fontColor, backColor, WrapWidth, LineHeight, Text,
                    TTarget{&Target, nullptr, Transparent});
}

int32_t Twb_Chinese::DrawTextLarge(int32_t X, int32_t Y, uint8_t style, int32_t fontColor,
                                   int32_t backColor, int32_t WrapWidth, int32_t LineHeight,
                                   const std::string& Text, Surface& Target, bool Transparent) {
  return DrawString(TSize::Large, X, Y, style, fontColor, backColor, WrapWidth, LineHeight, Text,
                    TTarget{&Target, nullptr, Transparent});
}

// An empty text draws no glyph, so it raises nothing even when the picture has no pixels.
int32_t Twb_Chinese::DrawTextToPic(int32_t X, int32_t Y, uint8_t style, int32_t fontColor,
                                   int32_t backColor, int32_t WrapWidth, int32_t LineHeight,
                                   const std::string& Text, Twb_PlainPic& Target,
                                   bool Transparent) {
  return DrawString(TSize::Small, X, Y, style, fontColor, backColor, WrapWidth, LineHeight, Text,
                    TTarget{nullptr, &Target, Transparent});
}

int32_t Twb_Chinese::DrawTextLargeToPic(int32_t X, int32_t Y, uint8_t style, int32_t fontColor,
                                        int32_t backColor, int32_t WrapWidth, int32_t LineHeight,
                                        const std::string& Text, Twb_PlainPic& Target,
                                        bool Transparent) {
  return DrawString(TSize::Large, X, Y, style, fontColor, backColor, WrapWidth, LineHeight, Text,
                    TTarget{nullptr, &Target, Transparent});
}

namespace {

// Classifies the raw byte pairs without converting them to BIG5 and ignores wrapping. With half =
// 8, "A" followed by B0 A1 measures 8 + 16 = 24.
int32_t MeasureText(const std::string& text, int32_t half) {
  int32_t width = 0;
  const size_t n = text.size();
  size_t pos = 0;
  while (pos < n) {
    const uint16_t g = pos + 1 < n ? Twb_Chinese::GlyphIndex(uint8_t(text[pos]), uint8_t(text[pos + 1]))
                                   : GlyphSingleByte;
    if (g == GlyphInvalid) {
      width += half;
      pos += 2;
    } else if (g == GlyphSingleByte || g > LastGlyph) {
      width += half;
      pos += 1;
    } else {
      width += 2 * half;
      pos += 2;
    }
  }
  return width;
}

}  // namespace

// The half width here must match the advance DrawString uses for the same size, including the
// extra pixel of style 1.
int32_t Twb_Chinese::TextWidth(const std::string& Text, int32_t Style) {
  return MeasureText(Text, 8 + (Style == 1));
}

int32_t Twb_Chinese::TextWidthMedium(const std::string& Text, int32_t Style) {
  return MeasureText(Text, 10 + (Style == 1));
}

int32_t Twb_Chinese::TextWidthLarge(const std::string& Text, int32_t Style) {
  return MeasureText(Text, 12 + (Style == 1));
}
