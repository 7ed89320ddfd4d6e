#pragma once
// The client's bitmap fonts and the text renderer that draws GB texts with
// them. Every double-byte glyph is addressed by its BIG5 code in both font
// variants; the renderer converts each GB character before it looks it up.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class Surface;
class Twb_PlainPic;

// ---------------------------------------------------------------------------
// Bitmap fonts (wb_tpu_chin_fonts.cpp)
// ---------------------------------------------------------------------------

// The one-byte key every byte of the four font files is XOR-ed with.
constexpr uint8_t FontKey = 0x3A;
constexpr size_t SmallFontSize = 421140;
constexpr size_t LargeFontSize = 1010712;

// Sections of the two fonts (byte offsets, glyph sizes).
constexpr size_t SmallCharOffset = 3840, SmallSymbolOffset = 396660;
constexpr size_t LargeCharOffset = 12288, LargeSymbolOffset = 955056;
constexpr size_t SmallHalfBytes = 15, SmallFullBytes = 30, LargeHalfBytes = 48, LargeFullBytes = 72;
constexpr uint16_t FirstSymbolGlyph = 13094;  // glyph index of BIG5 A1 40
constexpr uint16_t LastGlyph = 13909;
constexpr uint16_t LargeSymbolGlyphs = 773;   // the small font's symbol block holds 816

constexpr uint16_t GlyphSingleByte = 65500;  // the pair starts with a one-byte character
constexpr uint16_t GlyphInvalid = 65534;     // the pair has no glyph

// 1 traditional glyph files (".twn"), 0 simplified (".jpc"). LoadFonts treats
// only 1 as traditional; the renderer treats every non-zero value so.
extern uint16_t FontVariant;

// The fonts of one variant, exactly the size of their files once loaded, empty
// while not held.
struct TFontBuffers {
  std::vector<uint8_t> Small;
  std::vector<uint8_t> Large;
};
extern TFontBuffers TraditionalFonts;
extern TFontBuffers SimplifiedFonts;

// The medium size's row and column maps onto the small glyphs.
extern const uint8_t MediumRowMap[19];
extern const uint8_t MediumHalfColMap[10];
extern const uint8_t MediumFullColMap[20];

// Releases every held buffer, then loads the two files of FontVariant from
// DataFolder + "font\". Raises EInOutError when a file is missing or shorter
// than its size; nothing is held then.
void LoadFonts();
// FontVariant := variant, LoadFonts, then stores variant as the Chinese variant
// setting of "GameSetting.ini" (ChineseType itself is left as it is).
void SetFontVariant(uint16_t variant);
void FreeFonts();
// The start-up step: FontVariant from the player's variant, then LoadFonts.
void InitFonts();

// ---------------------------------------------------------------------------
// Text renderer (wb_tpu_chin_render.cpp)
// ---------------------------------------------------------------------------

// Colour names of the toolkit's colour markup and their RGB565 values.
enum TColorType : uint8_t {
  ctBlack, ctNearBlack, ctWhite, ctRed, ctDarkRed, ctGreen, ctDarkGreen, ctBlue, ctDarkBlue,
  ctPurple, ctDarkPurple, ctPink, ctDarkPink, ctYellow, ctDarkYellow, ctGold, ctOrange,
  ctDarkOrange, ctSky, ctDarkSky, ctLightGray, ctGray, ctDarkGray
};
extern const uint16_t ColorTypeColors[23];

// The six glyph caches, one per size and width.
enum TGlyphCache : uint8_t {
  gcSmallHalf, gcMediumHalf, gcLargeHalf, gcSmallFull, gcMediumFull, gcLargeFull
};
constexpr int GlyphCacheCount = 6;
// Slots each cache has room for.
extern const int32_t GlyphCacheCapacity[GlyphCacheCount];
// Width and height of the glyph bitmap each cache renders; its slot pictures
// and surface cells are two pixels wider and taller.
extern const int32_t GlyphCacheGlyphWidth[GlyphCacheCount];
extern const int32_t GlyphCacheGlyphHeight[GlyphCacheCount];

// Set up by the application shell before it creates the renderer: the active
// slot count of each cache and its cache surface (20 cells a row, colour key 0).
extern int32_t GlyphCacheActiveSlots[GlyphCacheCount];
extern std::unique_ptr<Surface> GlyphCacheSurfaces[GlyphCacheCount];

struct TGlyphSlot {
  uint16_t Key = 65535;  // 65535 empty; a byte code, a glyph index, or 20000 + symbol entry
  uint8_t Style = 0;
  uint16_t BackColor = 0;
  uint16_t FontColor = 0;
  uint16_t Variant = 0;
  std::vector<uint16_t> Picture;  // (W + 2) x (H + 2) pixels, rows packed
};

class Twb_Chinese {
public:
  // Builds the caches from GlyphCacheActiveSlots and GlyphCacheSurfaces. While
  // Rgb555Display is set, cells are stored on the cache surfaces as 5-5-5 pixels.
  Twb_Chinese();
  ~Twb_Chinese();
  Twb_Chinese(const Twb_Chinese&) = delete;
  Twb_Chinese& operator=(const Twb_Chinese&) = delete;

  // The text operations return the y one line below the last line drawn.
  int32_t DrawText(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                   int32_t WrapWidth, int32_t LineHeight, const std::string& Text, Surface& Target,
                   bool Transparent);
  int32_t DrawTextMedium(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                         int32_t WrapWidth, int32_t LineHeight, const std::string& Text,
                         Surface& Target, bool Transparent);
  int32_t DrawTextLarge(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                        int32_t WrapWidth, int32_t LineHeight, const std::string& Text,
                        Surface& Target, bool Transparent);
  // Into a memory picture; raise Exception("memory not load") when it has no pixels.
  int32_t DrawTextToPic(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor, int32_t BackColor,
                        int32_t WrapWidth, int32_t LineHeight, const std::string& Text,
                        Twb_PlainPic& Target, bool Transparent);
  int32_t DrawTextLargeToPic(int32_t X, int32_t Y, uint8_t Style, int32_t FontColor,
                             int32_t BackColor, int32_t WrapWidth, int32_t LineHeight,
                             const std::string& Text, Twb_PlainPic& Target, bool Transparent);

  // Width of the text set on one line.
  static int32_t TextWidth(const std::string& Text, int32_t Style);
  static int32_t TextWidthMedium(const std::string& Text, int32_t Style);
  static int32_t TextWidthLarge(const std::string& Text, int32_t Style);

  // Glyph index of a BIG5 byte pair.
  static uint16_t GlyphIndex(uint8_t Lead, uint8_t Trail);
  // Copies one raw glyph bitmap whose last byte lies at LastOffset of its font
  // into Dest: Kind 1 small full-width (30 bytes), 2 small half-width (15),
  // 3 large full-width (72), 4 large half-width (48). Another Kind, or a glyph
  // that does not lie wholly inside the font, copies nothing; the result says
  // whether it copied. Spare is not read.
  static bool CopyGlyphBits(uint8_t* Dest, int32_t Spare, int64_t LastOffset, int32_t Kind);

  void SetColors(int32_t FontColor, int32_t BackColor);

  uint16_t FontColor = 65535;
  uint16_t BackColor = 0;
  static constexpr uint16_t ShadowColor = 0x1082;  // never changes
  uint16_t OutlineColor = 0x8410;
  uint8_t Style = 0;

  // For tests and benchmarks: the slots and counters of a cache, and the
  // plain slot search (a scan of the active slots) in place of the index.
  const TGlyphSlot& Slot(TGlyphCache Cache, int32_t Index) const;
  int32_t ActiveSlots(TGlyphCache Cache) const { return FActive[Cache]; }
  int32_t Counter(TGlyphCache Cache) const { return FCounter[Cache]; }
  void UseLinearSearch(bool Value) { FLinearSearch = Value; }

private:
  struct Index;
  enum class TSize : uint8_t { Small, Medium, Large };
  struct TTarget;

  int32_t DrawString(TSize Size, int32_t X, int32_t Y, uint8_t Style, int32_t FontColor,
                     int32_t BackColor, int32_t WrapWidth, int32_t LineHeight,
                     const std::string& Text, const TTarget& Target);
  void DrawGlyph(TGlyphCache Cache, uint16_t Key, uint16_t Glyph, int32_t X, int32_t Y,
                 const TTarget& Target);
  // The slot holding Key in the current style and colours, -1 when none.
  int32_t FindSlot(TGlyphCache Cache, uint16_t Key) const;
  int32_t FindSlotLinear(TGlyphCache Cache, uint16_t Key) const;
  void RenderGlyph(TGlyphCache Cache, uint16_t Glyph, std::vector<uint16_t>& Picture) const;
  void StoreCell(TGlyphCache Cache, int32_t SlotIndex);

  std::vector<TGlyphSlot> FSlots[GlyphCacheCount];
  int32_t FActive[GlyphCacheCount] = {};
  int32_t FCounter[GlyphCacheCount] = {};
  std::unique_ptr<Index> FIndex[GlyphCacheCount];
  std::vector<uint16_t> FScratch;  // picture of a glyph drawn without a cache slot
  bool FLinearSearch = false;
};

// The one renderer, made at every surface set-up and freed when the surfaces go.
extern std::unique_ptr<Twb_Chinese> ChineseRenderer;

// The text renderer's part of every surface set-up: the active slot counts
// and cache surfaces of its glyph caches by the video memory class, then the
// one renderer. Set Rgb555Display first: the renderer stores its cells in the
// display's pixel format.
void InitializeTextSurfaces(uint8_t videoMemoryClass);
// Frees the renderer and its cache surfaces (each deactivation).
void FinalizeTextSurfaces();
