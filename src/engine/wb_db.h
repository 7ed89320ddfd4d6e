#pragma once
// The picture caches: the interface picture cache CachePicDB (every named
// picture of windows and controls, numbered across the menu archives), the
// item picture store ItemPicDB (icons, ground pictures and large pictures of
// items, looked up by item code) and the mask pictures of the whole run.
//
// CachePicDB, DragSurface and ItemPicDB are bound to the display surfaces:
// they are made at every surface set-up and freed at every deactivation, so
// callers keep picture numbers and item codes across frames, never pictures
// or surfaces.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/mmxutil.h"
#include "platform/rect.h"

class Surface;
class TIJL_JpgToBmp;
class Twb_Mem8bit;
class Twb_MrgFile;
class Twb_PlainPic;

// ---------------------------------------------------------------------------
// Shared by the caches
// ---------------------------------------------------------------------------

// The 24-bit decode buffer of the full-screen and large item pictures: room
// for 800 x 600 pixels of 3 bytes.
constexpr int32_t JpegBuffer24Size = 800 * 600 * 3;
extern uint8_t JpegBuffer24[JpegBuffer24Size];

// The 72 x 36 surface (colour key 0) showing what the mouse carries.
extern std::unique_ptr<Surface> DragSurface;
void CreateDragSurface();
void FreeDragSurface();

// Decodes the JPEG entry Index of Archive into Target (its whole size, from
// the picture's top-left) through JpegBuffer24. False, and Target unchanged,
// when the entry is no picture, is smaller than Target or fails to decode.
// Grey pictures are widened to three channels.
bool DecodeJpegPicture(TIJL_JpgToBmp& Decoder, Twb_MrgFile& Archive, int32_t Index,
                       Twb_PlainPic& Target);

// Software copy of the part SrcRect of a 16-bit picture (SrcW x SrcH pixels,
// rows SrcPitch bytes apart) into target memory (DstW x DstH, DstPitch) with
// SrcRect's top-left at (X, Y). SrcRect is clipped to the picture and its
// image to the target. Transparent skips pixels 0; To555 converts every
// pixel with Rgb565To555 (and then skips pixels whose 5-5-5 form is 0).
void BlitPictureRect(const void* Src, int32_t SrcW, int32_t SrcH, int32_t SrcPitch,
                     const TRect& SrcRect, void* Dst, int32_t DstW, int32_t DstH,
                     int32_t DstPitch, int32_t X, int32_t Y, bool Transparent, bool To555);
// Nearest-pixel scaling of SrcRect onto DestRect of the target: target pixel
// (DestRect.Left + i, DestRect.Top + j) takes source pixel (SrcRect.Left +
// i x SW div DW, SrcRect.Top + j x SH div DH). Target points outside the
// target and source points outside the picture are skipped.
void StretchPictureRect(const void* Src, int32_t SrcW, int32_t SrcH, int32_t SrcPitch,
                        const TRect& SrcRect, void* Dst, int32_t DstW, int32_t DstH,
                        int32_t DstPitch, const TRect& DestRect, bool Transparent, bool To555);

// ---------------------------------------------------------------------------
// Interface picture cache (wb_db_cache.cpp)
// ---------------------------------------------------------------------------

// Picture numbers are 0 .. CachePicCount - 1; -1 is none.
constexpr int32_t CachePicCount = 4500;
constexpr int32_t CachePicArchiveCount = 15;
// The full-screen picture and its surface.
constexpr int32_t NewInfoWidth = 800;
constexpr int32_t NewInfoHeight = 600;
constexpr int32_t NewInfoSurfaceBytes = NewInfoWidth * NewInfoHeight * 2;

// The buffer of the cache in 16-bit pixels, set by the shell by the memory
// class before the cache is made.
extern int32_t CachePicBudget;

// Values of TCachePicEntry::Pixels besides an offset into the buffer.
constexpr int32_t CachePicNotLoaded = -1;
// A number that stands for no picture (no archive entry, or an entry that is
// not a valid picture): drawing it draws nothing.
constexpr int32_t CachePicNoPicture = -2;

struct TCachePicEntry {
  int32_t Pixels = CachePicNoPicture;  // byte offset of the pixels in the buffer, or a mark
  int32_t ByteSize = 0;
  int32_t Slot = -1;
};

struct TCachePicSlot {
  std::unique_ptr<::Surface> Surface;  // the picture in the display's format, or none
  int32_t Number = -1;
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t UseCount = 0;
};

// Pictures other parts of the program hand to the interface picture cache:
// the two payment QR pictures (the bytes of a cache entry, header and pixels,
// read from the provider's position), and pictures kept beside the cache that
// age with it (the pass-code prompt's). The game registers its providers; the
// cache asks them in the order they were registered.
class TCachePicProvider {
public:
  virtual ~TCachePicProvider() = default;
  // The bytes of payment picture Which (0 or 1) from the read position on;
  // false when this provider holds no such picture now.
  virtual bool QRPictureBytes(int32_t Which, std::string_view& Bytes) {
    (void)Which, (void)Bytes;
    return false;
  }
  // Puts the read position of payment picture Which back to its start.
  virtual void RewindQRPicture(int32_t Which) { (void)Which; }
  // Once for every AgePictures of the cache.
  virtual void AgePictures() {}
};

// Registering one twice keeps one registration.
void RegisterCachePicProvider(TCachePicProvider& Provider);
void UnregisterCachePicProvider(TCachePicProvider& Provider);

class Twb_CachePicDB {
public:
  // Opens MainArchive and the other fourteen menu archives, numbers their
  // entries, opens the two full-screen archives and builds the portrait
  // table. Raises ERangeError when the archives hold more than 4497 entries.
  explicit Twb_CachePicDB(const std::string& MainArchive);
  ~Twb_CachePicDB();
  Twb_CachePicDB(const Twb_CachePicDB&) = delete;
  Twb_CachePicDB& operator=(const Twb_CachePicDB&) = delete;

  // The number of a named picture (main, menu2 to menu5, menu7, menu6,
  // menu8 to menu10, rtmenu1, rtmenu2, KComMrg, KComMrg4, smap: the first
  // archive holding it wins); -1 when none holds it.
  int32_t GetPicture(const std::string& Name) const;
  // newinfo's entry index, else newinfo's count + newinfo2's index, else -1.
  int32_t GetNewInfoPicture(const std::string& Name) const;
  // The portrait table; ERangeError outside Set 0..1, Group 0..4, Index 1..16.
  int32_t GetRolePicture(int32_t Set, int32_t Group, int32_t Index) const;

  // The drawing operations count a use of the picture, loading it first when
  // needed. A Picture outside 0..4499 raises ERangeError (DrawRect ignores a
  // negative one); a number without a picture, or one that finds no room in
  // the buffer, draws nothing. Transparent skips pixels 0.
  void Draw(int32_t Picture, Surface& Target, int32_t X, int32_t Y, bool Transparent);
  void DrawRect(int32_t Picture, Surface& Target, int32_t X, int32_t Y, const TRect& SrcRect,
                bool Transparent);
  void StretchDraw(int32_t Picture, Surface& Target, const TRect& DestRect, const TRect& SrcRect,
                   bool Transparent);
  // Into a 16-bit memory picture, always by software copy, never converted.
  void DrawToPic(int32_t Picture, Twb_PlainPic& Target, int32_t X, int32_t Y, bool Transparent);
  void DrawRectToPic(int32_t Picture, Twb_PlainPic& Target, int32_t X, int32_t Y,
                     const TRect& SrcRect, bool Transparent);
  // A full-screen picture of newinfo / newinfo2 at (0, 0), opaque. A number
  // that is no such picture draws nothing.
  void DrawNewInfoPicture(int32_t Picture, Surface& Target);
  // The pixel of a loaded picture (no load, no use counted): not 0 / its
  // value. False / 0 outside the picture and for a picture not loaded.
  // IsOpaqueAt answers False for a negative Picture; otherwise a Picture
  // outside 0..4499 raises ERangeError.
  bool IsOpaqueAt(int32_t Picture, int32_t X, int32_t Y) const;
  uint16_t GetPixel(int32_t Picture, int32_t X, int32_t Y) const;
  // The picture's height in rows or width in columns, loading it; 0 for a
  // number with no picture.
  int32_t PictureHeight(int32_t Picture);
  int32_t PictureWidth(int32_t Picture);
  // The top-left 36 x 36 pixels onto DragSurface at (0, 0), opaque.
  void SetDragPicture(int32_t Picture);
  // Once per drawn frame: every use count above -1 drops by one; the
  // full-screen surface goes when its count reaches -1; the pass-code
  // prompt ages its own pictures.
  void AgePictures();

  // Frees every slot surface whose use count is 0 or less, and the
  // full-screen surface when its count is 0 or less. Pictures stay loaded.
  void FreeIdleSurfaces();
  // Drops every picture whose use count is -1 and moves the others down in
  // the buffer, keeping their order.
  void Compact();

  int32_t FRoleTable[2][5][16];     // [Set][Group][Index - 1]
  bool FDirectWhenFull = false;
  int32_t FSurfaceBytes = 0;
  int32_t FSurfaceBudget = 0;
  int32_t FBases[CachePicArchiveCount] = {};
  int32_t FTotal = 0;
  int32_t FBufferUsed = 0;
  int32_t FSlotCount = 0;
  int32_t FNewInfoNumber = -1;
  int32_t FNewInfoUse = 0;
  int32_t FQRPicture1 = -1;
  int32_t FQRPicture2 = -1;
  // How many full-screen pictures were decoded (only a new number decodes).
  int32_t NewInfoDecodeCount = 0;
  std::unique_ptr<TCachePicEntry[]> FEntries;  // CachePicCount, by picture number
  std::unique_ptr<TCachePicSlot[]> FSlots;     // CachePicCount

  // The pixels of a loaded picture; nullptr when it is not loaded.
  const TColor565* PicturePixels(int32_t Picture) const;
  // The slot of a loaded picture; nullptr when it is not loaded.
  const TCachePicSlot* PictureSlot(int32_t Picture) const;
  bool HasNewInfoSurface() const { return FNewInfoSurface != nullptr; }

private:
  // The use step; the slot to draw, or -1 when there is nothing to draw.
  int32_t UsePicture(int32_t Picture);
  bool LoadPicture(int32_t Picture);
  // The byte offset of Size free bytes of the buffer, compacting once when
  // needed; -1 when there is no room.
  int32_t AllocBuffer(int32_t Size);
  void CheckNumber(int32_t Picture) const;
  // Makes the picture's surface unless it has one; false when the budget
  // says to draw it directly into the target instead.
  bool PrepareSurface(int32_t Slot);
  void FreeSlotSurface(TCachePicSlot& Slot);
  std::unique_ptr<::Surface> NewSurface(int32_t Width, int32_t Height);
  void BuildRoleTable();

  std::unique_ptr<Twb_MrgFile> FArchives[CachePicArchiveCount];
  std::unique_ptr<Twb_MrgFile> FNewInfo;
  std::unique_ptr<Twb_MrgFile> FNewInfo2;
  std::unique_ptr<Twb_Mem8bit> FLoader;
  std::unique_ptr<TIJL_JpgToBmp> FJpeg;
  std::unique_ptr<uint8_t[]> FBuffer;
  int64_t FBufferBytes = 0;  // 2 x CachePicBudget at creation
  std::unique_ptr<Twb_PlainPic> FNewInfoPic;
  std::unique_ptr<::Surface> FNewInfoSurface;
  // Freed slot surfaces kept for reuse (at most FSurfaceBudget bytes of
  // them), so that pictures reloaded after a compaction do not allocate
  // surface memory anew.
  std::vector<std::unique_ptr<::Surface>> FSurfacePool;
  int64_t FPoolBytes = 0;
};

// The one cache while the display surfaces exist.
extern std::unique_ptr<Twb_CachePicDB> CachePicDB;

// The cache's part of every surface set-up: CachePicBudget by the memory
// class (0: 1,000,000; 1: 2,000,000; 2 and 3: 4,000,000), the cache on
// DataFolder + "pic\menu.mrg", then its surface budget and direct flag by
// the video memory class (0: 430,080 and direct; 1: 1,572,864; 2: 5,242,880).
void CreateCachePicDB(uint8_t MemoryClass, uint8_t VideoMemoryClass);
void FreeCachePicDB();

// ---------------------------------------------------------------------------
// Item picture store (wb_db_items.cpp)
// ---------------------------------------------------------------------------

constexpr int32_t MaxIconSlots = 200;
constexpr int32_t MaxGroundSlots = 80;
constexpr int32_t ItemIconSize = 36;
constexpr int32_t ItemSmallSize = 27;
constexpr int32_t ItemLargeSize = 120;
constexpr int32_t ItemArchiveCount = 11;  // items, add, add2 .. add10

// Slots of the two caches, set before the store is made (at most 200 / 80).
extern int32_t IconSlotCount;
extern int32_t GroundSlotCount;

struct TItemIconSlot {
  uint16_t Code = 0;  // 0: free
  std::unique_ptr<Twb_PlainPic> Picture;
};

struct TGroundItemSlot {
  uint16_t Code = 0;  // 0: free
  std::unique_ptr<Twb_PlainPic> Picture36;
  std::unique_ptr<Twb_PlainPic> Picture27;
  uint8_t ShadowKind = 0;  // 0 none, 1 of Picture36, 2 of Picture27
  std::unique_ptr<Twb_PlainPic> Shadow;
};

class Twb_DXSurItemDB {
public:
  // Makes the large picture and surface, the icon atlas (with UseSurface),
  // IconSlotCount icon pictures and GroundSlotCount ground picture pairs,
  // all keyed with 0 and cleared to 0.
  explicit Twb_DXSurItemDB(bool UseSurface);
  ~Twb_DXSurItemDB();
  Twb_DXSurItemDB(const Twb_DXSurItemDB&) = delete;
  Twb_DXSurItemDB& operator=(const Twb_DXSurItemDB&) = delete;

  // Opens ItemArchive, "pic\add.mrg" and "pic\add2.mrg" .. "pic\add10.mrg";
  // one that cannot be read counts as missing (its name goes to the error log).
  void SetArchives(const std::string& ItemArchive);

  // The surfaces it draws on, set by the creator: the frame's back surface
  // and the surface shown on the screen (the drag icon goes there). The
  // shown surface is the form's client area, so a client point needs no
  // offset by the form's place or border.
  Surface* BackSurface = nullptr;
  Surface* PrimarySurface = nullptr;

  // The operations below look the item up by code; a code whose row lies
  // past the item table raises ERangeError. Extra and Flag are not used.
  void DrawLargePicture(int32_t X, int32_t Y, uint16_t Code, uint16_t Extra);
  // Target must be 120 x 120; left unchanged when no archive holds the picture.
  void LoadLargePicture(uint16_t Code, Twb_PlainPic& Target);
  void DrawIcon(int32_t X, int32_t Y, uint16_t Code, uint16_t Extra, bool Transparent);
  void SetDragIcon(uint16_t Code, uint16_t Extra);
  void DrawDragIcon(int32_t X, int32_t Y);
  // Into BackBuffer, colour 0 skipped; True when the mouse point is NOT on
  // an opaque pixel of the picture.
  bool DrawGroundItem(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, uint16_t Code,
                      uint16_t Extra, uint8_t Flag);
  bool DrawGroundItemSmall(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, uint16_t Code,
                           uint16_t Extra, uint8_t Flag);
  void DrawCarriedGroundItem(int32_t X, int32_t Y, uint16_t Code, uint16_t Extra, uint8_t Flag);
  // The dotted shadow (Kind 1 of the 36 x 36, Kind 2 of the 27 x 27
  // picture) of an item already in the ground cache.
  void DrawGroundItemShadow(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, uint16_t Code,
                            uint16_t Extra, uint8_t Kind);
  // The part Rect (clipped to Picture) onto the back surface at (X, Y), colour 0 skipped.
  void DrawPicRect(int32_t X, int32_t Y, const TRect& Rect, const Twb_PlainPic& Picture);

  // The first slot holding Code or free; -1 when every slot holds another item.
  int32_t FindIconSlot(uint16_t Code) const;
  int32_t FindGroundSlot(uint16_t Code) const;
  // The archive number (0 items, 1 add, 2..10) and entry of a name, searched
  // from add10 down to add2, then add, then items; -1 when none holds it.
  int32_t FindItemEntry(const std::string& Name, int32_t& Archive) const;

  bool UseSurface = false;
  uint16_t LargeCode = 0;
  int32_t IconCursor = 0;
  int32_t GroundCursor = 0;
  int32_t FIconSlotCount = 0;
  int32_t FGroundSlotCount = 0;
  TItemIconSlot IconSlots[MaxIconSlots];
  TGroundItemSlot GroundSlots[MaxGroundSlots];
  // How many large pictures were decoded (the large picture is decoded only
  // when the item changes).
  int32_t LargeDecodeCount = 0;
  std::unique_ptr<Twb_PlainPic> LargePicture;
  std::unique_ptr<Surface> LargeSurface;
  std::unique_ptr<Surface> Atlas;  // only with UseSurface

private:
  // The slot choice: the slot holding Code, else a free or the next cyclic
  // slot, loaded for Code.
  int32_t ChooseIconSlot(uint16_t Code);
  int32_t ChooseGroundSlot(uint16_t Code);
  void LoadIcon(int32_t Slot, uint16_t Code);
  void StoreIconInAtlas(int32_t Slot);
  void LoadGroundPicture(int32_t Slot, uint16_t Code);
  // Loads the 36 x 36 entry Name into Target; false when none holds it or
  // the entry is not a 36 x 36 picture.
  bool LoadSquareEntry(const std::string& Name, Twb_PlainPic& Target);
  bool DecodeLarge(uint16_t Code, Twb_PlainPic& Target);
  bool DrawGround(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y, uint16_t Code, bool Small);

  std::unique_ptr<Twb_MrgFile> FArchives[ItemArchiveCount];
  std::unique_ptr<TIJL_JpgToBmp> FJpeg;
};

// The one store while the in-game stage has surfaces.
extern std::unique_ptr<Twb_DXSurItemDB> ItemPicDB;

// The store's part of a surface set-up in the in-game stage: the slot counts
// and UseSurface by the video memory class (0: 40, 100, no; 1: 40, 100, yes;
// 2: 80, 200, yes), the store on DataFolder + "pic\items.mrg" drawing on
// Back, the drag icon on Primary.
void CreateItemPicDB(uint8_t VideoMemoryClass, Surface* Back, Surface* Primary);
void FreeItemPicDB();

// ---------------------------------------------------------------------------
// Mask pictures (wb_db_masks.cpp)
// ---------------------------------------------------------------------------

// Four pairs of 16-bit pictures loaded at start for the whole run, by kind
// 1..4 and variant 0..1: entry 2 x (Kind - 1) + Variant of "pic\mask.mrg".
struct TMaskPictureTable {
  std::unique_ptr<Twb_PlainPic> Pictures[4][2];
  // The picture of Kind and Variant; nullptr before LoadMaskPictures.
  // ERangeError outside Kind 1..4, Variant 0..1.
  Twb_PlainPic* operator()(int32_t Kind, int32_t Variant) const;
};
extern TMaskPictureTable MaskPictures;

// Makes the eight pictures and loads them from DataFolder + "pic\mask.mrg"
// by index; an index the archive lacks leaves its picture empty.
void LoadMaskPictures();
void FreeMaskPictures();

// ---------------------------------------------------------------------------
// Effect picture cache (wb_db_effects.cpp)
// ---------------------------------------------------------------------------

// How the effect drawing names one picture: its number (the cache key), the
// archive and entry it is loaded from, and the slot where the cache last put
// it (0 at first; the cache writes it).
struct TKFPicture {
  int32_t Number = 0;
  Twb_MrgFile* Archive = nullptr;
  int32_t EntryIndex = 0;
  int32_t CacheSlot = 0;
  int32_t Width = 0;
};

// One place of the effect picture cache. Used slots form one chain from the
// most recently used (Newer = 0) to the least (Older = 0); a free slot is all
// zero.
struct TCacheSlot {
  int32_t Newer = 0;
  int32_t Older = 0;
  std::unique_ptr<Twb_Mem8bit> Picture;
  int32_t Size = 0;  // width x height x 2
  int32_t Key = 0;   // the picture number
};

// The decoded pictures of the martial-art effects: at most 300 under a byte
// budget, least recently used first out. One instance, made at the first
// display initialisation, for the whole run; pictures stay owned by it and
// are drawn at once by whoever asked.
class Twb_CachePictures {
public:
  static constexpr int32_t SlotCount = 300;
  Twb_CachePictures();
  ~Twb_CachePictures();
  Twb_CachePictures(const Twb_CachePictures&) = delete;
  Twb_CachePictures& operator=(const Twb_CachePictures&) = delete;

  // The decoded picture of Ref, loaded when not cached, now the most recently
  // used. nullptr when it cannot be loaded (an archive read that fails) or
  // when the budget drops it again at once.
  Twb_Mem8bit* GetPicture(TKFPicture& Ref);
  // FByteLimit := Bytes, then Trim.
  void SetLimit(int32_t Bytes);
  // Frees every picture and empties the chain; the budget stays.
  void Clear();
  // Drops least recently used pictures until UsedBytes is within the budget.
  void Trim();
  // The used slot holding Number, found by walking the chain from Head the
  // plain way; 0 when none. The number map answers the same, faster.
  int32_t FindByChainWalk(int32_t Number) const;

  int32_t FByteLimit = 0;  // the byte budget; 0 until set
  int32_t UsedBytes = 0;
  TCacheSlot Slots[SlotCount + 1];  // numbered 1..300; 0 is never used
  int32_t Head = 0;                 // most recently used slot, 0 when empty
  int32_t Tail = 0;                 // least recently used slot, 0 when empty

private:
  struct TNumberMap;
  void MoveToFront(int32_t S);
  void LinkInFront(int32_t S);
  void FreeSlot(int32_t S);
  int32_t FirstFreeSlot() const;
  // Takes the tail slot out of the chain for reuse, keeping its picture.
  int32_t TakeTail();
  // Loads the picture into slot S and links it in front; false (slot left
  // free) when the load raises.
  bool LoadInto(int32_t S, const TKFPicture& Ref);
  std::unique_ptr<TNumberMap> FSlotOfNumber;
};
extern std::unique_ptr<Twb_CachePictures> CachePictures;
