// The item picture store: icons, ground pictures and large pictures of items
// by item code, in small caches whose slots are replaced in cyclic order.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "engine/item_rows.h"
#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "platform/surface.h"

// Read only when a store is constructed, so a change here does not resize the store that already
// exists. CreateItemPicDB overwrites both counts on every call.
int32_t IconSlotCount = 100;
int32_t GroundSlotCount = 40;
// Null until CreateItemPicDB has finished and again after FreeItemPicDB.
std::unique_ptr<Twb_DXSurItemDB> ItemPicDB;


namespace {

constexpr int32_t AtlasColumns = 20;

// The pixels start at 0, which is also the key colour, so a slot whose picture could not be loaded
// draws as nothing when copied keyed.
std::unique_ptr<Twb_PlainPic> KeyedPicture(int32_t Size) {
  auto p = std::make_unique<Twb_PlainPic>();
  p->SetSize(Size, Size);
  std::memset(p->Bits, 0, size_t(Size) * Size * 2);
  p->SetColorKeyed(true);
  p->SetKeyColor(0);
  return p;
}

// Without the item table the number is 0 and the name is empty. The archive search still runs with
// them and normally just finds no entry.
uint16_t ItemPicNo(uint16_t Code) { return ItemRows ? ItemRows->PicNo(Code) : 0; }
std::string ItemPicName(uint16_t Code) { return ItemRows ? ItemRows->PicName(Code) : std::string(); }

// Pads the number to five digits, so 5 with "bm" gives "bm00005". A 16-bit number has at most five
// digits, so a two-letter prefix needs 8 of the 16 bytes with the closing zero.
std::string NumberedName(const char* Prefix, uint16_t PicNo) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%.5d", Prefix, int(PicNo));
  return name;
}

// The slot a new item goes to: the free one found, else (every slot holds
// another item) the one after the cursor in turn, the oldest filled.
int32_t TakeSlot(int32_t Found, int32_t& Cursor, int32_t Count) {
  // Taking a free slot moves the cursor as well. With 100 slots filled in order it ends at 99, and
  // the next item gets (99 + 1) % 100 = slot 0.
  Cursor = Found >= 0 ? Found : (Cursor + 1) % Count;
  return Cursor;
}

// Slots run row by row through the atlas: slot 23 is column 3 of row 1, which gives the cell (108,
// 36) to (144, 72) with right and bottom excluded.
TRect IconCell(int32_t Slot) {
  const int32_t x = Slot % AtlasColumns * ItemIconSize, y = Slot / AtlasColumns * ItemIconSize;
  return TRect{x, y, x + ItemIconSize, y + ItemIconSize};
}

// The whole of Picture onto Target at (X, Y), opaque, converted for 5-5-5 displays.
void CopyToSurface(const Twb_PlainPic& Picture, Surface& Target, int32_t X, int32_t Y) {
  // The opaque copy writes the 0 pixels too, so nothing of the icon that held the cell before
  // remains.
  const SurfaceLock lock = Target.Lock();
  BlitPictureRect(Picture.Bits, Picture.Width, Picture.Height, Picture.Pitch, Picture.Bounds(),
                  lock.Bits, Target.Width(), Target.Height(), lock.Pitch, X, Y, false,
                  Rgb555Display);
  Target.Unlock();
}

}  // namespace

Twb_DXSurItemDB::Twb_DXSurItemDB(bool UseSurface)
    : UseSurface(UseSurface),
      LargePicture(std::make_unique<Twb_PlainPic>()),
      LargeSurface(std::make_unique<Surface>(ItemLargeSize, ItemLargeSize)),
      FJpeg(std::make_unique<TIJL_JpgToBmp>()) {
  // The lower bound of 1 keeps the modulo in TakeSlot from dividing by zero, and the upper bound
  // keeps the loops inside the slot arrays.
  FIconSlotCount = std::clamp(IconSlotCount, 1, MaxIconSlots);
  FGroundSlotCount = std::clamp(GroundSlotCount, 1, MaxGroundSlots);
  LargePicture->SetSize(ItemLargeSize, ItemLargeSize);
  // Cleared so that an item without a large picture shows a plain 0 area as long as nothing has
  // been decoded.
  std::memset(LargePicture->Bits, 0, size_t(ItemLargeSize) * ItemLargeSize * 2);
  LargeSurface->SetColorKey(0);
  if (UseSurface) {
    // Rounds up to whole rows: 100 slots need 5 rows, 101 would need 6.
    const int32_t rows = (FIconSlotCount + AtlasColumns - 1) / AtlasColumns;
    Atlas = std::make_unique<Surface>(AtlasColumns * ItemIconSize, rows * ItemIconSize);
    Atlas->SetColorKey(0);
  }
  // Pictures are made once here and refilled in place later. Slots past the two counts get none,
  // so searches must stop at the counts.
  for (int32_t i = 0; i < FIconSlotCount; ++i) IconSlots[i].Picture = KeyedPicture(ItemIconSize);
  for (int32_t i = 0; i < FGroundSlotCount; ++i) {
    GroundSlots[i].Picture36 = KeyedPicture(ItemIconSize);
    GroundSlots[i].Picture27 = KeyedPicture(ItemSmallSize);
  }
}

Twb_DXSurItemDB::~Twb_DXSurItemDB() = default;

// Every item archive can be done without: a spoiled one counts as missing,
// so its items show no picture while the others still draw theirs.
void Twb_DXSurItemDB::SetArchives(const std::string& ItemArchive) {
  // Only the archives change. Slots keep their codes and pixels, so items loaded before this call
  // go on showing what they hold.
  for (auto& a : FArchives) a.reset();
  // The index is also the rank: FindItemEntry searches from the highest index down, so an add-on
  // overrides items.mrg and add10 overrides add9.
  FArchives[0] = Twb_MrgFile::OpenOptional(ItemArchive);
  FArchives[1] = Twb_MrgFile::OpenOptional(DataFolder + "pic\\add.mrg");
  for (int32_t n = 2; n <= 10; ++n)
    FArchives[n] = Twb_MrgFile::OpenOptional(DataFolder + "pic\\add" + std::to_string(n) + ".mrg");
}

// Returns the entry index and puts the archive's index into Archive; both are -1 when no open
// archive has the name.
int32_t Twb_DXSurItemDB::FindItemEntry(const std::string& Name, int32_t& Archive) const {
  for (int32_t a = ItemArchiveCount - 1; a >= 0; --a) {
    if (!FArchives[a]) continue;
    const int32_t i = FArchives[a]->IndexOf(Name);
    if (i >= 0) {
      Archive = a;
      return i;
    }
  }
  Archive = -1;
  return -1;
}

// Fills Target only from an entry of exactly the slot size. When the entry is missing or has
// another size, Target keeps the pixels it had.
bool Twb_DXSurItemDB::LoadSquareEntry(const std::string& Name, Twb_PlainPic& Target) {
  int32_t a = -1;
  const int32_t index = FindItemEntry(Name, a);
  if (index < 0) return false;
  Twb_MrgFile& archive = *FArchives[a];
  uint8_t header[8];
  try {
    // The entry must hold two 32-bit sizes and 36 x 36 pixels of two bytes, 8 + 2592 = 2600 bytes.
    // The length is tested first, so a shorter entry is refused before its header is read.
    if (archive.GetSize(index) < 8 + ItemIconSize * ItemIconSize * 2 ||
        archive.ReadAt(index, header, 8, 0) != 8)
      return false;
    // Only 36 x 36 pictures fit the slots.
    RecordReader size(header, sizeof header);
    // Each I32 call moves on to the next number, so this reads both sizes in turn. The atlas cells
    // and the row arithmetic in LoadGroundPicture rely on slots staying 36 x 36.
    if (size.I32() != ItemIconSize || size.I32() != ItemIconSize) return false;
    Target.LoadFromMrg(archive, index);
  } catch (const EReadError&) {
    return false;  // the archive file ends inside the entry
  }
  return true;
}

// ---------------------------------------------------------------------------
// Slot choice
// ---------------------------------------------------------------------------

int32_t Twb_DXSurItemDB::FindIconSlot(uint16_t Code) const {
  // The first slot that holds Code or is free ends the search, so the caller must compare the
  // slot's code to tell a hit from a free slot.
  for (int32_t s = 0; s < FIconSlotCount; ++s)
    if (IconSlots[s].Code == Code || IconSlots[s].Code == 0) return s;
  return -1;
}

int32_t Twb_DXSurItemDB::FindGroundSlot(uint16_t Code) const {
  for (int32_t s = 0; s < FGroundSlotCount; ++s)
    if (GroundSlots[s].Code == Code || GroundSlots[s].Code == 0) return s;
  return -1;
}

// Makes sure Code has a slot and returns its index. The index holds only until a later call gives
// the slot to another item.
int32_t Twb_DXSurItemDB::ChooseIconSlot(uint16_t Code) {
  const int32_t found = FindIconSlot(Code);
  // Code 0 marks a free slot, so it never counts as a hit and is loaded again on each call.
  if (found >= 0 && IconSlots[found].Code == Code && Code != 0) return found;
  const int32_t s = TakeSlot(found, IconCursor, FIconSlotCount);
  // The code is stored whether or not the load succeeds, so an item without a picture is not
  // searched for in the archives again at every draw.
  IconSlots[s].Code = Code;
  LoadIcon(s, Code);
  // Must follow LoadIcon, as it copies the slot's pixels. The atlas exists only when UseSurface is
  // set.
  if (UseSurface) StoreIconInAtlas(s);
  return s;
}

int32_t Twb_DXSurItemDB::ChooseGroundSlot(uint16_t Code) {
  const int32_t found = FindGroundSlot(Code);
  if (found >= 0 && GroundSlots[found].Code == Code && Code != 0) return found;
  const int32_t s = TakeSlot(found, GroundCursor, FGroundSlotCount);
  GroundSlots[s].Code = Code;
  // A shadow still in the slot was made from the previous item, so its kind is cleared and
  // DrawGroundItemShadow builds a new one.
  GroundSlots[s].ShadowKind = 0;
  LoadGroundPicture(s, Code);
  return s;
}

void Twb_DXSurItemDB::LoadIcon(int32_t Slot, uint16_t Code) {
  LoadSquareEntry(NumberedName("bm", ItemPicNo(Code)), *IconSlots[Slot].Picture);
}

void Twb_DXSurItemDB::StoreIconInAtlas(int32_t Slot) {
  const TRect cell = IconCell(Slot);
  CopyToSurface(*IconSlots[Slot].Picture, *Atlas, cell.Left, cell.Top);
}

// Ground pictures are found by the name in the item table, not by number. If the load fails, both
// sizes stay as they were, so they keep matching each other.
void Twb_DXSurItemDB::LoadGroundPicture(int32_t Slot, uint16_t Code) {
  TGroundItemSlot& g = GroundSlots[Slot];
  if (!LoadSquareEntry(ItemPicName(Code), *g.Picture36)) return;
  // Every fourth row and column (3, 7, ..., 35) is left out.
  for (int32_t i = 0; i < ItemSmallSize; ++i) {
    // i + i / 3 skips a row after every three: row 2 comes from 2, row 3 from 4 and the last row,
    // 26, from 34.
    const TColor565* src = g.Picture36->ScanLine(i + i / 3);
    TColor565* dst = g.Picture27->ScanLine(i);
    // Nine groups of three pixels, each taken from four. The last group, j = 8, fills 24 to 26
    // from 32 to 34.
    for (int32_t j = 0; j < ItemSmallSize / 3; ++j) {
      dst[3 * j] = src[4 * j];
      dst[3 * j + 1] = src[4 * j + 1];
      dst[3 * j + 2] = src[4 * j + 2];
    }
  }
}

// ---------------------------------------------------------------------------
// Large pictures
// ---------------------------------------------------------------------------

bool Twb_DXSurItemDB::DecodeLarge(uint16_t Code, Twb_PlainPic& Target) {
  int32_t a = -1;
  const int32_t index = FindItemEntry(NumberedName("jg", ItemPicNo(Code)), a);
  if (index < 0) return false;
  if (!DecodeJpegPicture(*FJpeg, *FArchives[a], index, Target)) return false;
  // Counts successful decodes only, so a missing picture leaves the number unchanged.
  ++LargeDecodeCount;
  return true;
}

void Twb_DXSurItemDB::DrawLargePicture(int32_t X, int32_t Y, uint16_t Code, uint16_t) {
  if (Code != LargeCode) {
    // Whether found or not: an item without a large picture shows the one
    // decoded last.
    DecodeLarge(Code, *LargePicture);
    CopyToSurface(*LargePicture, *LargeSurface, 0, 0);
    // Set even after a failed decode. Drawing the same item every frame then costs one surface
    // copy and no further archive search.
    LargeCode = Code;
  }
  if (BackSurface) BackSurface->Draw(X, Y, *LargeSurface, false);
}

void Twb_DXSurItemDB::LoadLargePicture(uint16_t Code, Twb_PlainPic& Target) {
  // The caller must size Target beforehand; any other size is left untouched. This path does not
  // change LargePicture or LargeCode.
  if (Target.Width != ItemLargeSize || Target.Height != ItemLargeSize) return;
  DecodeLarge(Code, Target);
}

// ---------------------------------------------------------------------------
// Icons and the drag icon
// ---------------------------------------------------------------------------

void Twb_DXSurItemDB::DrawIcon(int32_t X, int32_t Y, uint16_t Code, uint16_t, bool Transparent) {
  // The slot is chosen before the surface is tested, so the icon is loaded even when there is
  // nothing to draw on.
  const int32_t s = ChooseIconSlot(Code);
  if (!BackSurface) return;
  if (UseSurface) {
    BackSurface->Draw(X, Y, IconCell(s), *Atlas, Transparent);
    return;
  }
  // Without surfaces icons are always copied keyed, whatever Transparent says.
  const Twb_PlainPic& p = *IconSlots[s].Picture;
  const SurfaceLock lock = BackSurface->Lock();
  BlitPictureRect(p.Bits, p.Width, p.Height, p.Pitch, p.Bounds(), lock.Bits,
                  BackSurface->Width(), BackSurface->Height(), lock.Pitch, X, Y, true,
                  Rgb555Display);
  BackSurface->Unlock();
}

// The icon is copied to a surface of its own, so it stays the same while dragged even if its slot
// goes to another item. The copy is opaque to replace the whole previous icon.
void Twb_DXSurItemDB::SetDragIcon(uint16_t Code, uint16_t) {
  const int32_t s = ChooseIconSlot(Code);
  if (!DragSurface) return;
  if (UseSurface)
    DragSurface->Draw(0, 0, IconCell(s), *Atlas, false);
  else
    CopyToSurface(*IconSlots[s].Picture, *DragSurface, 0, 0);
}

void Twb_DXSurItemDB::DrawDragIcon(int32_t X, int32_t Y) {
  if (!PrimarySurface || !DragSurface) return;
  PrimarySurface->Draw(X, Y, TRect{0, 0, ItemIconSize, ItemIconSize}, *DragSurface, true);
}

// ---------------------------------------------------------------------------
// Ground items
// ---------------------------------------------------------------------------

bool Twb_DXSurItemDB::DrawGround(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y,
                                 uint16_t Code, bool Small) {
  const int32_t s = ChooseGroundSlot(Code);
  const Twb_PlainPic& p = Small ? *GroundSlots[s].Picture27 : *GroundSlots[s].Picture36;
  if (BackBuffer) BackBuffer->Draw(X, Y, p, true);
  // True means the mouse is not on the item: it is outside the picture or over a pixel of the key
  // colour 0. The result does not depend on BackBuffer being there.
  return p.IsKeyColorAt(MouseX - X, MouseY - Y, 0);
}

bool Twb_DXSurItemDB::DrawGroundItem(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y,
                                     uint16_t Code, uint16_t, uint8_t) {
  return DrawGround(MouseX, MouseY, X, Y, Code, false);
}

bool Twb_DXSurItemDB::DrawGroundItemSmall(int32_t MouseX, int32_t MouseY, int32_t X, int32_t Y,
                                          uint16_t Code, uint16_t, uint8_t) {
  return DrawGround(MouseX, MouseY, X, Y, Code, true);
}

void Twb_DXSurItemDB::DrawCarriedGroundItem(int32_t X, int32_t Y, uint16_t Code, uint16_t,
                                            uint8_t) {
  // 18 is half of 36, so the picture is centred on (X, Y). The hit result is of no use here and is
  // dropped.
  DrawGround(X, Y, X - 18, Y - 18, Code, false);
}

void Twb_DXSurItemDB::DrawGroundItemShadow(int32_t, int32_t, int32_t X, int32_t Y, uint16_t Code,
                                           uint16_t, uint8_t Kind) {
  // Only looks the item up and never loads it, so an item that no ground draw has brought into a
  // slot gets no shadow.
  const int32_t s = FindGroundSlot(Code);
  if (s < 0 || GroundSlots[s].Code == 0) return;
  TGroundItemSlot& g = GroundSlots[s];
  // A slot keeps one shadow, of kind 1 from the 36-pixel picture or kind 2 from the 27-pixel one.
  // Asking for the other kind builds it anew in the same picture.
  if (g.ShadowKind != Kind && (Kind == 1 || Kind == 2)) {
    if (!g.Shadow) {
      g.Shadow = std::make_unique<Twb_PlainPic>();
      g.Shadow->SetColorKeyed(true);
      g.Shadow->SetKeyColor(0);
    }
    const Twb_PlainPic& source = Kind == 1 ? *g.Picture36 : *g.Picture27;
    g.Shadow->SetSize(source.Width, source.Height);
    // The kind is recorded only on success. After a failure nothing is drawn and the next call
    // tries again.
    if (Twb_PlainPic::MakeMeshShadow(source, *g.Shadow)) g.ShadowKind = Kind;
  }
  if (g.ShadowKind == Kind && g.Shadow && BackBuffer) BackBuffer->Draw(X, Y, *g.Shadow, true);
}

void Twb_DXSurItemDB::DrawPicRect(int32_t X, int32_t Y, const TRect& Rect,
                                  const Twb_PlainPic& Picture) {
  // Rect is in the coordinates of Picture, and (X, Y) is where its top-left corner lands. Pixels
  // of the key colour are left out.
  if (!BackSurface) return;
  const SurfaceLock lock = BackSurface->Lock();
  BlitPictureRect(Picture.Bits, Picture.Width, Picture.Height, Picture.Pitch, Rect, lock.Bits,
                  BackSurface->Width(), BackSurface->Height(), lock.Pitch, X, Y, true,
                  Rgb555Display);
  BackSurface->Unlock();
}

// ---------------------------------------------------------------------------
// Made and freed with the surfaces of the in-game stage
// ---------------------------------------------------------------------------

void CreateItemPicDB(uint8_t VideoMemoryClass, Surface* Back, Surface* Primary) {
  // Classes above 2 count as 2. Class 0 gets no atlas, class 1 an atlas with the small counts,
  // class 2 an atlas with the doubled ones.
  const int k = std::min<int>(VideoMemoryClass, 2);
  // Both counts must be set before the store is made, because its constructor reads them.
  GroundSlotCount = k == 2 ? 80 : 40;
  IconSlotCount = k == 2 ? 200 : 100;
  // The old store goes first; the new one becomes the store only when whole.
  ItemPicDB.reset();
  auto made = std::make_unique<Twb_DXSurItemDB>(k != 0);
  made->SetArchives(DataFolder + "pic\\items.mrg");
  // The store only borrows these surfaces, so it has to be freed before they are.
  made->BackSurface = Back;
  made->PrimarySurface = Primary;
  ItemPicDB = std::move(made);
}

void FreeItemPicDB() { ItemPicDB.reset(); }
