#pragma once
// Character and creature sprites: the 8-bit frame buffer every frame is
// expanded in (Tsarnmem8bit), and the one composer Tmainrole that owns the
// role palettes, the tint tables, the item appearance codes, the role
// archives and the three caches of unpacked frames (with the characters'
// frames kept converted to 16 bits, so a warm draw only blits), and draws characters
// (figure + body + up to three worn item layers) and creatures (by picture id).
//
// Sprite entries (".cp" in the role archives), little-endian: int32 frame
// count N (all eight directions), a 256-colour TColor565 palette, N frame
// records of 12 bytes, then each frame's 8-bit pixels packed separately with
// LZSS. Direction d owns frames d x P .. d x P + P - 1 with P = N div 8.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/mmxutil.h"
#include "platform/rect.h"
#include "platform/record_bytes.h"

class Surface;
class THitTarget;
class Twb_MemSur;
class Twb_MrgFile;
class Twb_PlainPic;

// ---------------------------------------------------------------------------
// The 8-bit frame buffer (groleuse_framebuffer.cpp)
// ---------------------------------------------------------------------------

// The tint tables 1..40 (index 0 unused): table n maps a TColor565 to its
// tinted colour. Tables 1..9 and 21..28 are filled by FillTintTables; the
// others stay zero (every colour becomes 0 and draws nothing).
constexpr int32_t TintTableCount = 40;
extern TColor565 TintTables[TintTableCount + 1][65536];
void FillTintTables();

// The hit-test point of sprite draws; callers copy the mouse position in.
extern int32_t SpriteHitX;
extern int32_t SpriteHitY;

// The scratch picture a frame is converted into before it is drawn: palette
// indexes to TColor565, through a tint table, optionally as a checkerboard
// fixed to the screen (the mesh), optionally at three-quarter size.
class Tsarnmem8bit {
public:
  Tsarnmem8bit();
  ~Tsarnmem8bit();
  Tsarnmem8bit(const Tsarnmem8bit&) = delete;
  Tsarnmem8bit& operator=(const Tsarnmem8bit&) = delete;

  int32_t MaxWidth = 0;
  int32_t MaxHeight = 0;
  int32_t BufferSize = 0;  // bytes of the pixel buffer; 0 without one
  int32_t Width = 0;       // the frame held; also the row length of Buffer
  int32_t Height = 0;
  TColor565* Buffer = nullptr;
  std::unique_ptr<Twb_MemSur> Surface;  // pointed at Buffer for each blit, never owns it

  // Makes sure a buffer of MaxWidth x MaxHeight x 2 + 8 bytes exists (kept
  // when it has that size already). Its contents are not cleared.
  void SetSize(int32_t MaxW, int32_t MaxH);
  // What Mode (and Mesh) of Expand (Full) or ExpandSmall ask for: the mesh,
  // and the tint table applied, 0 for none.
  static void SplitMode(bool Full, int32_t Mesh, int32_t Mode, bool& MeshOut, int32_t& TintOut);
  // Converts a frame of W x H palette indexes at full size. Mode: 0..9 tint
  // Mode; 10..20 mesh and tint Mode mod 10; 21..30 tint Mode; 31 and above
  // mesh and tint (Mode mod 10) + 20. X and Y only set the mesh's phase: the
  // pixels drawn are those whose screen x + y is odd. A frame of more pixels
  // than the buffer holds, or with a size of 0, converts to nothing.
  void Expand(int32_t X, int32_t Y, int32_t Mesh, int32_t W, int32_t H, const uint8_t* FrameData,
              const TColor565* Palette, int32_t Mode);
  // The same at three-quarter size: rows and columns whose index is a
  // multiple of 4 are left out. Mode 10 turns the mesh on (no tint in mesh
  // mode); any other Mode of 1..40 is the tint index; a Mode outside 0..40
  // tints nothing.
  void ExpandSmall(int32_t X, int32_t Y, int32_t Mesh, int32_t W, int32_t H,
                   const uint8_t* FrameData, const TColor565* Palette, int32_t Mode);
  // Draws the frame held at (X, Y) onto Target, colour 0 skipped when
  // Transparent is 1, and makes HitObject the hovered object when
  // (SpriteHitX, SpriteHitY) falls on a drawn pixel.
  void Blit(int32_t X, int32_t Y, THitTarget* HitObject, uint8_t Transparent, Twb_PlainPic& Target);
  // The same for W x H pixels converted earlier; they become the frame held.
  void BlitPixels(const TColor565* Pixels, int32_t W, int32_t H, int32_t X, int32_t Y,
                  THitTarget* HitObject, uint8_t Transparent, Twb_PlainPic& Target);
  // The same with colour 0 skipped and the mesh of Expand applied at the
  // blit: only target pixels whose x + y is odd are drawn or hit.
  void BlitMeshPixels(const TColor565* Pixels, int32_t W, int32_t H, int32_t X, int32_t Y,
                      THitTarget* HitObject, Twb_PlainPic& Target);
  // Copies the frame held into Bitmap from its pixel (0, 0); with Transparent
  // the bitmap keeps its pixels under the frame's zero pixels. Rows and
  // columns past the bitmap are left out.
  void CopyToBitmap(::Surface& Bitmap, bool Transparent);

private:
  // Makes W x H pixels (rows W apart) the frame held and points Surface at
  // them, keyed as Blit's Transparent says.
  void HoldPixels(const TColor565* Pixels, int32_t W, int32_t H, uint8_t Transparent);

  std::unique_ptr<uint8_t[]> FPixels;
};

// Puts the frame held in Buffer on a display surface with its top-left at
// (X, Y), its colour-0 pixels left out: the surface's pixels under the frame
// are copied into a bitmap, the frame laid over them, and the bitmap put
// back whole (ClipRect empty, Right = Left) or only where it lies inside
// ClipRect. Pixels are converted to and from 5-5-5 on such a display.
void PutFrameOnSurface(Tsarnmem8bit& Buffer, ::Surface& Display, int32_t X, int32_t Y,
                       const TRect& ClipRect);

// ---------------------------------------------------------------------------
// Sprite entries and the caches of the composer (groleuse_composer.cpp)
// ---------------------------------------------------------------------------

// One frame record of a sprite entry (12 bytes in the entry).
struct TCpFrame {
  int16_t OffsetX = 0;  // top-left corner relative to the drawing point
  int16_t OffsetY = 0;
  uint16_t Width = 0;
  uint16_t Height = 0;
  int32_t DataEnd = 0;  // end of the frame's packed bytes in the packed area
};
constexpr int32_t CpFrameSize = 12;
constexpr int32_t CpPaletteSize = 512;
constexpr int32_t CpHeaderSize = 4 + CpPaletteSize;
// Limits of the data: frame records of an entry, frames per direction of the
// bodies and layers and of the creatures, and the largest frame.
constexpr int32_t CpMaxFrames = 201;
constexpr int32_t RoleFramesPerDirection = 15;
constexpr int32_t CreatureFramesPerDirection = 20;
constexpr int32_t FrameBufferSide = 700;

// One role palette record (3079 bytes in the palette files): a tag and a
// layer code ("G1MA01"), and six colour variants of 256 colours.
struct TRolePalette {
  TShortString<6> Name;
  TColor565 Colours[6][256] = {};
};
constexpr int32_t RolePaletteSize = 7 + 6 * 512;
constexpr int32_t RolePaletteCapacity = 561;

// What every cache slot holds besides its key: the frames of one direction,
// unpacked into one block.
template <int32_t N>
struct TFrameSetPixels {
  TCpFrame Frames[N] = {};
  std::unique_ptr<uint8_t[]> Pixels;  // all frames, owned
  uint8_t* FramePixels[N] = {};       // first pixel of each frame in Pixels
  int32_t Size = 0;                   // bytes of Pixels
  int32_t FrameCount = 0;             // frames loaded for the direction
};

// The frames of a body or layer set converted to 16 bits for one palette,
// tint and size, kept with the set so that a warm draw is a keyed blit: the
// mesh and the key are applied at the blit. The block holds every frame of
// the direction and counts against the cache's byte budget, beside the sets;
// a frame is converted on its first draw.
struct TExpandedFrames {
  TColor565 Palette[256] = {};  // the palette converted with (a copy: part of the key)
  int32_t Tint = 0;             // the tint table applied, 0 for none
  bool Full = true;             // full size, else three-quarter size
  std::unique_ptr<TColor565[]> Pixels;
  int32_t Bytes = 0;  // what the block counts against the budget
  // Frame f: its first pixel in Pixels (-1 when it converts to nothing),
  // its size, and whether it was converted yet.
  int32_t At[RoleFramesPerDirection] = {};
  uint16_t Width[RoleFramesPerDirection] = {};
  uint16_t Height[RoleFramesPerDirection] = {};
  bool Converted[RoleFramesPerDirection] = {};
  uint32_t DrawnIn = 0;  // the drawn frame (Tmainrole::FDrawnFrame) it was last drawn in
};
// Conversions kept per set: a set is shared by characters of other tints,
// colour variants and sizes, so a few are kept, the least recently drawn
// given up first.
constexpr int32_t ExpandedPerSet = 3;

struct TRoleFrameSet : TFrameSetPixels<RoleFramesPerDirection> {
  std::unique_ptr<TExpandedFrames> Expanded[ExpandedPerSet];  // most recently drawn first
  int32_t ExpandedBytes = 0;  // bytes of Expanded, counted in the cache's conversion bytes
};

struct TBodyFrameSet : TRoleFrameSet {
  uint8_t Figure = 0;  // 0 = free
  uint8_t Action = 0;
  uint8_t Direction = 0;
  uint8_t Shadow = 0;  // 1 = the shadow pictures
  TColor565 Palette[256] = {};
};

struct TLayerFrameSet : TRoleFrameSet {
  uint8_t Figure = 0;  // 0 = free
  uint8_t Action = 0;
  uint8_t Direction = 0;
  std::string Code;  // the first four characters of the appearance code
  int32_t PaletteIndex = 0;
};

struct TCreatureFrameSet : TFrameSetPixels<CreatureFramesPerDirection> {
  int32_t PictureId = 0;  // 0 = free
  uint8_t Motion = 0;     // 1..6
  uint8_t Direction = 0;
  TColor565 Palette[256] = {};
  // The frames in the set's own colours (no tint, no mesh), converted on the
  // first such draw and kept with the set: [0] at full size, [1] at
  // three-quarter size. Frame f starts at ConvertedAt[size][f]; -1 marks a
  // frame that converts to nothing.
  std::unique_ptr<TColor565[]> Converted[2];
  int32_t ConvertedAt[2][CreatureFramesPerDirection] = {};
  int32_t ConvertedSizeBytes[2] = {};  // bytes of each of Converted
  int32_t ConvertedBytes = 0;  // bytes of Converted, counted in the cache's conversion bytes
  uint32_t ConvertedDrawnIn[2] = {};  // the drawn frame each was last drawn in
};

// Gives up all of a set's kept conversions, taking their bytes off Bytes.
void ReleaseConversions(TRoleFrameSet& Set, int32_t& Bytes);
void ReleaseConversions(TCreatureFrameSet& Set, int32_t& Bytes);

constexpr int32_t BodyCacheCount = 400;
constexpr int32_t LayerCacheCount = 300;
constexpr int32_t CreatureCacheCount = 300;

// The appearance codes of one item row as the item table holds them.
struct TItemLooks {
  uint16_t Code = 0;
  std::string Female;  // first appearance code
  std::string Male;    // second appearance code
};
// Installed by the owner of the item table: its rows 1..ItemRowCount in order.
extern std::function<std::vector<TItemLooks>()> ItemLooksSource;

// The decimal text of Id with leading zeros up to four digits.
std::string FormatPictureId(int32_t Id);
// The default code of a layer family ("MA0100", "PA0100", "WA0100" ..);
// other codes unchanged.
std::string BaseLayerCode(const std::string& Code);
// The drawing order of the four passes of a figure: 0 the body, 1..3 the
// item codes. A Direction of 8 or more leaves Order untouched.
void GetLayerOrder(uint8_t Figure, int32_t Direction, uint16_t (&Order)[4]);

// The creature archives under their file names, in their field order.
constexpr int32_t NpcArchiveCount = 35;

class Tmainrole {
public:
  // Fills the tint tables, sizes the frame buffer to 700 x 700, loads the
  // role palettes (raises EInOutError when "role\girl.pal", "role\boy01.pal"
  // or "role\boy02.pal" cannot be read), the item layer codes and opens the
  // 65 role archives (one that cannot be read counts as missing).
  Tmainrole();
  ~Tmainrole();
  Tmainrole(const Tmainrole&) = delete;
  Tmainrole& operator=(const Tmainrole&) = delete;

  // --- The composer's data -----------------------------------------------
  std::unique_ptr<TBodyFrameSet[]> FBodyCache;          // 420 slots
  std::unique_ptr<TLayerFrameSet[]> FLayerCache;        // 400 slots
  std::unique_ptr<TCreatureFrameSet[]> FCreatureCache;  // 550 slots
  int32_t FBodyNext = 0;
  int32_t FLayerNext = 0;
  int32_t FCreatureNext = 0;
  TCpFrame FFrameDir[CpMaxFrames] = {};
  std::unique_ptr<TRolePalette[]> FPalettes;  // RolePaletteCapacity records
  std::unique_ptr<Tsarnmem8bit> FFrameBuffer;
  std::vector<std::unique_ptr<Twb_MrgFile>> FBoyArchive;   // boy01 .. boy15
  std::vector<std::unique_ptr<Twb_MrgFile>> FGirlArchive;  // girl, girl02 .. girl14
  std::vector<std::unique_ptr<Twb_MrgFile>> FNpcArchive;   // NPC .. npc33
  std::unique_ptr<Twb_MrgFile> FHorseArchive;
  // Creature entries (picture id and motion) that no NPC archive holds,
  // sorted: a draw that falls back to another motion every frame searches
  // the archives for the missing one only once. The picture ids come from
  // the server, so at most MaxMissingCreatureEntries are kept (many times
  // the creatures any map shows): a full list starts afresh, and the misses
  // still drawn are learnt again at one search each.
  static constexpr size_t MaxMissingCreatureEntries = 4096;
  std::vector<uint64_t> FMissingCreatureEntries;
  // Each cache's budget bounds its unpacked sets and their kept 16-bit
  // conversions together; the two are counted apart. A load that needs room
  // gives up conversions first, oldest first in the cursor's order, and
  // compacts the sets only when no conversion is left; a new conversion
  // never pushes a set out and takes only the room of conversions not drawn
  // in the current frame, so that the sets drawn together do not convert one
  // another out frame after frame.
  int32_t FCreatureBytes = 0;  // bytes of the creature cache's unpacked sets
  int32_t FCreatureConvertedBytes = 0;  // bytes of their conversions
  int32_t FCreatureLimit = 0;  // byte budget of the creature cache
  int32_t FBodyBytes = 0;   // bytes of the body cache's unpacked sets
  int32_t FBodyExpandedBytes = 0;  // bytes of their conversions
  int32_t FBodyLimit = 0;   // byte budget of the body cache
  int32_t FLayerBytes = 0;  // bytes of the layer cache's unpacked sets
  int32_t FLayerExpandedBytes = 0;  // bytes of their conversions
  int32_t FLayerLimit = 0;  // byte budget of the layer cache
  // The number of the frame being drawn; moved on once for every drawn frame.
  uint32_t FDrawnFrame = 0;
  int32_t FPaletteCount = 0;
  // Appearance codes by item code: [0] for female figures, [1] for male.
  std::unique_ptr<TShortString<6>[][2]> FItemLayerCodes;

  // --- Loading -----------------------------------------------------------
  void LoadItemLayerCodes();
  // The four-character picture code and the colour variant of an item for a
  // figure; an empty Code when the item has none.
  void GetLayerCode(uint16_t ItemCode, uint8_t Figure, std::string& Code, int32_t& Variant) const;
  // Make sure the frames of one direction are cached and give their slot, or
  // -1 when there is no such entry or it breaks the format. A slot is valid
  // until the next load into the same cache.
  void LoadBodyFrames(uint8_t Figure, uint8_t Action, int32_t Direction, uint8_t Shadow,
                      int32_t& Slot);
  void LoadLayerFrames(uint8_t Figure, uint8_t Action, int32_t Direction, uint16_t ItemCode,
                       int32_t& Slot, int32_t& Variant);
  void LoadCreatureFrames(int32_t PictureId, int32_t Motion, int32_t Direction, int32_t& Slot);
  void FindLayerPalette(int32_t Slot, const std::string& Name);
  // The palette of a layer pass; nullptr when the variant or the palette
  // index lies outside what is loaded (the pass is then skipped).
  const TColor565* LayerPalette(const TLayerFrameSet& Set, int32_t Variant) const;
  // Called once at the start of every drawn frame.
  void NextFrame() { ++FDrawnFrame; }
  // Frame Frame of body (layer) set Slot converted with Palette and Tint at
  // full or three-quarter size, from the set's kept conversions or converted
  // now into a new one. False when the cache's budget has no room for a new
  // one beside the sets even without the conversions not drawn in this
  // frame (the caller converts in the frame buffer then). Pixels is nullptr
  // for a frame that converts to nothing.
  struct TExpandedFrame {
    const TColor565* Pixels = nullptr;
    int32_t Width = 0;
    int32_t Height = 0;
  };
  bool ExpandedBodyFrame(int32_t Slot, int32_t Frame, const TColor565* Palette, int32_t Tint,
                         bool Full, TExpandedFrame& Out);
  bool ExpandedLayerFrame(int32_t Slot, int32_t Frame, const TColor565* Palette, int32_t Tint,
                          bool Full, TExpandedFrame& Out);
  // Makes room for a new conversion of Need bytes in the creature cache in
  // the same way; false when there is none.
  bool RoomForCreatureConversion(int64_t Need);
  void FreeBodySet(int32_t Slot);
  void FreeLayerSet(int32_t Slot);
  void FreeCreatureSet(int32_t Slot);
  // After a load: gives up conversions and then sets until the cache fits
  // its budget.
  void FitBodyBudget();
  void FitLayerBudget();
  void FitCreatureBudget();
  // Release the oldest sets (in the cursor's order) until the cache fits its
  // budget, and close the used slots up from slot 0; the cursor follows the
  // newest set.
  void CompactBodyCache();
  void CompactLayerCache();
  void CompactCreatureCache();

  // --- Creatures (groleuse_creatures.cpp, groleuse_tables.cpp) ------------
  // The per-id placement rules; True when the picture takes no ground shadow.
  bool PlaceSprite(int32_t& X, int32_t& Y, int32_t& PictureId, int32_t& Motion,
                   int32_t& Direction, int32_t& Frame, bool Full);
  void DrawSprite(int32_t X, int32_t Y, THitTarget* HitObject, int32_t PictureId, int32_t Motion,
                  int32_t Direction, int32_t Frame, Twb_PlainPic& Target, int32_t Mode, bool Mesh,
                  uint8_t DrawBody, uint8_t DrawShadow, uint8_t ShadowKind, uint8_t Lift);
  void DrawSpriteSmall(int32_t X, int32_t Y, THitTarget* HitObject, int32_t PictureId, int32_t Motion,
                       int32_t Direction, int32_t Frame, Twb_PlainPic& Target, int32_t Mode,
                       bool Mesh, uint8_t DrawBody, uint8_t DrawShadow, uint8_t ShadowKind,
                       uint8_t Lift);
  void DrawSpriteSmallMesh(int32_t X, int32_t Y, THitTarget* HitObject, int32_t PictureId,
                           int32_t Motion, int32_t Direction, int32_t Frame, Twb_PlainPic& Target,
                           int32_t Mode, bool Mesh, uint8_t DrawBody, uint8_t DrawShadow,
                           uint8_t Lift);
  void DrawFrame(int32_t X, int32_t Y, THitTarget* HitObject, int32_t PictureId, int32_t Motion,
                 int32_t Direction, int32_t Frame, Twb_PlainPic& Target, int32_t Mode, bool Mesh);
  void DrawFrameSmall(int32_t X, int32_t Y, THitTarget* HitObject, int32_t PictureId, int32_t Motion,
                      int32_t Direction, int32_t Frame, Twb_PlainPic& Target, int32_t Mode,
                      bool Mesh);
  // One frame at full size onto a display surface, clipped to ClipRect (an
  // empty rectangle, Right = Left, for none); no hit test.
  void DrawSpriteToSurface(int32_t X, int32_t Y, void* Owner, int32_t PictureId, int32_t Motion,
                           int32_t Direction, int32_t Frame, ::Surface& Display,
                           const TRect& ClipRect, int32_t Mode);
  // Maps a creature figure code to its picture id; other ids unchanged.
  static void FigureToSpriteId(int32_t& Id);

  // --- Characters (groleuse_roles.cpp) -----------------------------------
  // Codes: the three shown equipment pieces; the first is rewritten (0 ->
  // 65535 the default clothes, 65534 -> 0 no layer).
  void DrawRole(int32_t X, int32_t Y, THitTarget* HitObject, uint8_t Figure, uint8_t Action,
                int32_t Direction, int32_t Frame, uint16_t (&Codes)[3], Twb_PlainPic& Target,
                int32_t Tint, bool SkipBody, bool DrawUnder, bool DrawLayers, int32_t Reserved,
                uint8_t UnderKind, uint8_t Lift);
  void DrawRoleSmall(int32_t X, int32_t Y, THitTarget* HitObject, uint8_t Figure, uint8_t Action,
                     int32_t Direction, int32_t Frame, uint16_t (&Codes)[3], Twb_PlainPic& Target,
                     int32_t Tint, bool SkipBody, bool DrawUnder, bool DrawLayers,
                     int32_t Reserved, uint8_t UnderKind, uint8_t Lift);
  void DrawRoleToSurface(int32_t X, int32_t Y, THitTarget* HitObject, uint8_t Figure, uint8_t Action,
                         int32_t Direction, int32_t Frame, uint16_t (&Codes)[3],
                         ::Surface& Display, const TRect& ClipRect, int32_t Tint, bool SkipBody);

private:
  // The frames of one direction of an archive entry into a slot's block.
  template <class TSet>
  bool LoadDirection(Twb_MrgFile& Archive, int32_t Entry, int32_t Direction, TSet& Set,
                     TColor565* Palette, int32_t& CacheBytes);
  void LoadPaletteFile(const std::string& Name, bool Required);
  void OpenArchives();
};

// The frame-count rule of the creature pictures: how many frames per
// direction an animation of PictureId and Motion has.
int32_t SpriteFrameCount(int32_t PictureId, int32_t Motion);
// The position table of the two sprite draws: motion and direction
// overrides, then offsets, applied to the caller's values. Full is the
// full-size draw, which has a few more rows.
void ApplySpritePosition(int32_t& X, int32_t& Y, int32_t PictureId, int32_t& Motion,
                         int32_t& Direction, bool Full);
// A drawing offset as the draw of Full size places it: whole at full size,
// three quarters at three-quarter size.
constexpr int32_t ScaledOffset(int32_t Value, bool Full) { return Full ? Value : Value * 3 / 4; }
// Advanced by every draw of an animated single picture.
extern int32_t SpriteAnimCounter;

// The one sprite composer, kept for the run.
extern std::unique_ptr<Tmainrole> MainRole;
