// The interface picture cache: one number for every entry of fifteen menu
// archives (and the two payment QR pictures), pictures loaded into one
// preallocated buffer on first use, kept while drawn, dropped by an ordered
// compaction when a new picture does not fit, and drawn through surfaces of
// their own within a byte budget.
#include <algorithm>
#include <cstring>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "platform/errors.h"
#include "platform/record_bytes.h"
#include "platform/surface.h"

// Counted in pixels, not bytes: 1000000 gives a buffer of 2000000 bytes. It is read once, in the
// constructor, so a later change does not resize an existing cache.
int32_t CachePicBudget = 1000000;
std::unique_ptr<Twb_CachePicDB> CachePicDB;

namespace {

// A static inside a function is built on the first call, so a provider can register whatever the
// order in which global objects are constructed. The list holds plain pointers and owns nothing: a
// provider must unregister before it is destroyed.
std::vector<TCachePicProvider*>& CachePicProviders() {
  static std::vector<TCachePicProvider*> providers;
  return providers;
}

// The first provider that holds payment picture Which, with its bytes.
TCachePicProvider* QRPictureProvider(int32_t Which, std::string_view& Bytes) {
  for (TCachePicProvider* p : CachePicProviders())
    if (p->QRPictureBytes(Which, Bytes)) return p;
  return nullptr;
}

// The menu archives in numbering order (the first is given to the constructor).
const char* const MenuArchiveNames[CachePicArchiveCount] = {
    nullptr,           "pic\\menu2.mrg",   "pic\\menu3.mrg",  "pic\\menu4.mrg",
    "pic\\menu5.mrg",  "pic\\menu6.mrg",   "pic\\menu7.mrg",  "pic\\menu8.mrg",
    "pic\\menu9.mrg",  "pic\\menu10.mrg",  "pic\\rtmenu1.mrg", "pic\\rtmenu2.mrg",
    "pic\\KComMrg.mrg", "pic\\KComMrg4.mrg", "pic\\smap.mrg"};
// The order GetPicture searches them: menu7 before menu6.
const int32_t SearchOrder[CachePicArchiveCount] = {0, 1, 2, 3, 4, 6, 5, 7, 8, 9, 10, 11, 12, 13, 14};
// Archives of 8-bit run-length pictures.
constexpr int32_t FirstPic8Archive = 12;
constexpr int32_t LastPic8Archive = 13;
// The header of a 16-bit picture entry: Width, Height, ByteSize.
constexpr int32_t CachePicHeaderSize = 12;

// The sizes of a TCachePicFileEntry header; false when they do not describe
// Width x Height pixels of 2 bytes, or no pixel at all.
bool ReadPictureHeader(const uint8_t* H, int32_t& W, int32_t& Hgt, int32_t& ByteSize) {
  RecordReader header(H, CachePicHeaderSize);
  W = header.I32();
  Hgt = header.I32();
  ByteSize = header.I32();
  // The product is taken in 64 bits so that large sizes cannot wrap round to a matching value. A
  // 10 x 4 picture must state 80 bytes.
  return W > 0 && Hgt > 0 && int64_t(W) * Hgt * 2 == ByteSize;
}

}  // namespace

// ---------------------------------------------------------------------------
// Creation and numbering
// ---------------------------------------------------------------------------

Twb_CachePicDB::Twb_CachePicDB(const std::string& MainArchive)
    : FEntries(std::make_unique<TCachePicEntry[]>(CachePicCount)),
      FSlots(std::make_unique<TCachePicSlot[]>(CachePicCount)),
      FLoader(std::make_unique<Twb_Mem8bit>()),
      FJpeg(std::make_unique<TIJL_JpgToBmp>()),
      FNewInfoPic(std::make_unique<Twb_PlainPic>()) {
  FSurfacePool.reserve(CachePicCount);
  const int32_t budget = std::max(CachePicBudget, 0);
  FBufferBytes = int64_t(budget) * 2;
  // Eight bytes more than FBufferBytes are allocated, but AllocBuffer hands out space only up to
  // FBufferBytes.
  FBuffer = std::make_unique<uint8_t[]>((size_t(budget) + 4) * 2);
  // The main archive must be readable; the others may be missing, and one
  // that cannot be read is taken as missing.
  FArchives[0] = std::make_unique<Twb_MrgFile>(MainArchive);
  for (int32_t a = 1; a < CachePicArchiveCount; ++a)
    FArchives[a] = Twb_MrgFile::OpenOptional(MenuArchiveNames[a]);
  FNewInfo = Twb_MrgFile::OpenOptional("pic\\newinfo.mrg");
  // A case-sensitive test, as the folder names are written.
  FNewInfo2 = Twb_MrgFile::OpenOptional(DataFolder.find("share") != std::string::npos
                                            ? "pic\\newinfo2.mrg"
                                            : "newinfo2.mrg");
  // The size must be set first, as DecodeJpegPicture decodes to the size it finds here. The zeroed
  // pixels are what is shown if the very first picture cannot be decoded.
  FNewInfoPic->SetSize(NewInfoWidth, NewInfoHeight);
  std::memset(FNewInfoPic->Bits, 0, size_t(NewInfoSurfaceBytes));

  int32_t base = 0;
  for (int32_t a = 0; a < CachePicArchiveCount; ++a) {
    // A picture number is the archive's base plus the entry's index. If the first archive has 500
    // entries and the second 30, entry 4 of the second is number 504 and the third starts at 530.
    // An archive without entries has the same base as the next one.
    FBases[a] = base;
    const int32_t count = FArchives[a]->Count;
    // The two QR numbers follow the last entry: total + 1 and + 2 must be numbers.
    if (count < 0 || int64_t(base) + count + 2 > CachePicCount - 1)
      throw ERangeError("too many interface pictures: " + std::to_string(int64_t(base) + count));
    for (int32_t n = base; n < base + count; ++n) FEntries[n].Pixels = CachePicNotLoaded;
    base += count;
  }
  // Number FTotal itself is given to no picture: with 530 entries the archives use 0 to 529 and
  // the QR pictures 531 and 532.
  FTotal = base;
  FQRPicture1 = FTotal + 1;
  FQRPicture2 = FTotal + 2;
  FEntries[FQRPicture1].Pixels = CachePicNotLoaded;
  FEntries[FQRPicture2].Pixels = CachePicNotLoaded;
  // Must come last, since it looks names up in the open archives and adds their bases.
  BuildRoleTable();
}

Twb_CachePicDB::~Twb_CachePicDB() = default;

// Returns the cache number of the first match in SearchOrder, so a name found in both menu6 and
// menu7 gives the menu7 picture. The result is -1 when no archive has it. Nothing is loaded here.
int32_t Twb_CachePicDB::GetPicture(const std::string& Name) const {
  for (const int32_t a : SearchOrder) {
    const int32_t i = FArchives[a]->IndexOf(Name);
    if (i >= 0) return FBases[a] + i;
  }
  return -1;
}

// These numbers are a separate series, meant for DrawNewInfoPicture and not for the cache methods.
// The second archive continues after the first: with 20 entries in the first, index 3 of the
// second is 23.
int32_t Twb_CachePicDB::GetNewInfoPicture(const std::string& Name) const {
  const int32_t i = FNewInfo->IndexOf(Name);
  if (i >= 0) return i;
  const int32_t j = FNewInfo2->IndexOf(Name);
  return j >= 0 ? FNewInfo->Count + j : -1;
}

// Set and Group count from 0 but Index from 1. The answer can be -1 when the name was not found
// while building the table. DrawRect ignores that number, while Draw throws ERangeError for it.
int32_t Twb_CachePicDB::GetRolePicture(int32_t Set, int32_t Group, int32_t Index) const {
  if (Set < 0 || Set > 1 || Group < 0 || Group > 4 || Index < 1 || Index > 16)
    throw ERangeError("portrait out of range");
  return FRoleTable[Set][Group][Index - 1];
}

// Resolves the portrait names once, so that GetRolePicture is a plain table read. Groups 0 to 3
// look only in the first two archives, while group 4 goes through GetPicture and so searches them
// all.
void Twb_CachePicDB::BuildRoleTable() {
  static const char* const GroupSuffix[4] = {"00", "10", "20", "30"};
  for (int32_t set = 0; set < 2; ++set) {
    for (int32_t group = 0; group < 4; ++group)
      for (int32_t index = 1; index <= 16; ++index) {
        std::string name = set == 0 ? "hbd" : "hgd";
        name += GroupSuffix[group];
        // Only indices 1 to 5 have a picture of their own: set 0, group 1, index 3 is "hbd103",
        // while indices 6 to 16 share "hbd10".
        if (index <= 5) name += char('0' + index);
        int32_t n = FArchives[0]->IndexOf(name);
        if (n < 0) {
          n = FArchives[1]->IndexOf(name);
          if (n >= 0) n += FBases[1];
        }
        FRoleTable[set][group][index - 1] = n;
      }
    static const char* const Group4[2][4] = {{"hbd40", "hgd4001", "hbd50", "hbd5001"},
                                             {"hgd6", "hgd6001", "hgd7", "hgd7001"}};
    for (int32_t index = 1; index <= 16; ++index) {
      // From index 5 on the number is appended without padding: set 0 gives "Nhb07" for 7 and
      // "Nhb012" for 12.
      const std::string name = index <= 4 ? std::string(Group4[set][index - 1])
                                          : (set == 0 ? "Nhb0" : "Nhg0") + std::to_string(index);
      FRoleTable[set][4][index - 1] = GetPicture(name);
    }
  }
}

// ---------------------------------------------------------------------------
// Loading, the buffer and compaction
// ---------------------------------------------------------------------------

void Twb_CachePicDB::CheckNumber(int32_t Picture) const {
  if (Picture < 0 || Picture >= CachePicCount)
    throw ERangeError("picture number out of range: " + std::to_string(Picture));
}

// The way into the cache for drawing and measuring: loads the picture if needed, counts the use
// and returns its slot, or -1 when there is nothing to show. A number out of range throws. A later
// load may compact the buffer and renumber slots, so the result must not be kept across another
// UsePicture call.
int32_t Twb_CachePicDB::UsePicture(int32_t Picture) {
  CheckNumber(Picture);
  TCachePicEntry& e = FEntries[Picture];
  if (e.Pixels == CachePicNoPicture) return -1;
  if (e.Pixels == CachePicNotLoaded) return LoadPicture(Picture) ? e.Slot : -1;
  TCachePicSlot& s = FSlots[e.Slot];
  // An idle picture, at 0 or -1, starts again at 2 instead of creeping up by one, so a single use
  // protects it as long as a fresh load does.
  s.UseCount = s.UseCount > 0 ? s.UseCount + 1 : 2;
  return e.Slot;
}

// Returns the byte offset where Size bytes fit, or -1. It reserves nothing: LoadPicture moves
// FBufferUsed on once the pixels are in. Since it may compact, pixel addresses and slot indices
// taken before the call are stale afterwards.
int32_t Twb_CachePicDB::AllocBuffer(int32_t Size) {
  if (Size > FBufferBytes) return -1;  // larger than the whole buffer: no compaction helps
  if (Size > FBufferBytes - FBufferUsed) {
    Compact();
    // Compaction drops only pictures aged to -1, so pictures still in use can leave too little
    // room. The load then fails for now.
    if (Size > FBufferBytes - FBufferUsed) return -1;
  }
  return FBufferUsed;
}

// Reads the pixels to the end of the buffer and then gives them a new slot. There are two kinds of
// failure: CachePicNoPicture is final and UsePicture will not try again, while an entry left at
// CachePicNotLoaded is tried at the next use.
bool Twb_CachePicDB::LoadPicture(int32_t Picture) {
  TCachePicEntry& e = FEntries[Picture];
  int32_t w = 0, h = 0, size = 0, at = -1;
  if (Picture == FQRPicture1 || Picture == FQRPicture2) {
    // The provider's bytes are read from its position and rewound; bytes that
    // are missing or not a whole picture leave the number not loaded, to be
    // tried again once the provider has made its pictures.
    const int32_t which = Picture == FQRPicture1 ? 0 : 1;
    std::string_view bytes;
    TCachePicProvider* provider = QRPictureProvider(which, bytes);
    if (!provider) return false;
    const auto* header = reinterpret_cast<const uint8_t*>(bytes.data());
    // The order matters: the size is known only after the header is read, and AllocBuffer comes
    // last so that no compaction is run for bytes that would be refused.
    const bool ok = bytes.size() >= size_t(CachePicHeaderSize) && ReadPictureHeader(header, w, h, size) &&
                    bytes.size() - size_t(CachePicHeaderSize) >= size_t(size) &&
                    (at = AllocBuffer(size)) >= 0;
    if (ok) std::memcpy(FBuffer.get() + at, header + CachePicHeaderSize, size_t(size));
    // Reached on success and failure alike, but only after the copy, so the provider's position is
    // restored in both cases.
    provider->RewindQRPicture(which);
    if (!ok) return false;
  } else {
    // Walks back to the last archive whose base is not above the number. With bases 0, 500, 500,
    // 530, picture 510 belongs to archive 2 at index 10, and the empty archive 1 is passed over.
    int32_t a = CachePicArchiveCount - 1;
    while (a > 0 && Picture < FBases[a]) --a;
    Twb_MrgFile& archive = *FArchives[a];
    const int32_t index = Picture - FBases[a];
    try {
      if (a >= FirstPic8Archive && a <= LastPic8Archive) {
        archive.Seek(index, 0);
        FLoader->LoadFromMrg(archive, index);
        w = FLoader->Width;
        h = FLoader->Height;
        if (w <= 0 || h <= 0) {  // an entry the loader refused
          e.Pixels = CachePicNoPicture;
          return false;
        }
        // Tested in 64 bits before the 32-bit product for size is formed, so that product cannot
        // overflow.
        if (int64_t(w) * h * 2 > FBufferBytes) {  // larger than the whole buffer
          e.Pixels = CachePicNoPicture;
          return false;
        }
        size = w * h * 2;
        // A lack of room is not marked in the entry: once other pictures have aged, the same
        // number can still load.
        if ((at = AllocBuffer(size)) < 0) return false;
        if (size > 0) std::memcpy(FBuffer.get() + at, FLoader->Bits, size_t(size));
      } else {
        uint8_t header[CachePicHeaderSize];
        // An entry whose sizes do not describe its pixels is no picture, nor
        // is one that could never fit in the buffer.
        if (archive.GetSize(index) < CachePicHeaderSize ||
            archive.ReadAt(index, header, CachePicHeaderSize, 0) != CachePicHeaderSize ||
            !ReadPictureHeader(header, w, h, size) ||
            archive.GetSize(index) - CachePicHeaderSize < size || size > FBufferBytes) {
          e.Pixels = CachePicNoPicture;
          return false;
        }
        if ((at = AllocBuffer(size)) < 0) return false;
        archive.ReadAt(index, FBuffer.get() + at, size, CachePicHeaderSize);
      }
    } catch (const EReadError&) {
      // The archive file ends inside the entry.
      e.Pixels = CachePicNoPicture;
      // FBufferUsed has not moved yet, so pixels already copied for this entry simply count as
      // free space.
      return false;
    }
  }
  // Slots are handed out in the same order as buffer space, so a higher slot has a higher offset.
  // Compact relies on this to close gaps in one pass.
  const int32_t slot = FSlotCount++;
  TCachePicSlot& s = FSlots[slot];
  s.Surface.reset();
  s.Number = Picture;
  s.Width = w;
  s.Height = h;
  // AgePictures takes 2 down to 1, 0 and -1, so a picture used once has its surface freeable after
  // two agings and its pixels after three.
  s.UseCount = 2;
  e.Pixels = at;
  e.ByteSize = size;
  e.Slot = slot;
  FBufferUsed += size;
  return true;
}

// Drops the pictures at UseCount -1 and slides the others down over the gaps, in slot order. With
// A (100 bytes), B (200, dropped) and C (50), C moves from offset 300 to 100 and from slot 2 to 1,
// and FBufferUsed ends at 150. Offsets, slots and pixel pointers obtained earlier no longer hold.
void Twb_CachePicDB::Compact() {
  FBufferUsed = 0;
  int32_t removed = 0;
  int32_t firstFree = -1;
  const int32_t count = FSlotCount;
  for (int32_t i = 0; i < count; ++i) {
    TCachePicSlot& s = FSlots[i];
    TCachePicEntry& e = FEntries[s.Number];
    if (s.UseCount == -1) {
      // Must happen while the slot still has its sizes, because FreeSlotSurface subtracts them
      // from FSurfaceBytes. The slot may be overwritten by a later picture in this loop.
      FreeSlotSurface(s);
      e.Pixels = CachePicNotLoaded;
      e.Slot = -1;
      removed += e.ByteSize;
      if (firstFree < 0) firstFree = i;
      continue;
    }
    FBufferUsed += e.ByteSize;
    // Until the first gap appears, pictures are already in their final place.
    if (firstFree < 0) continue;
    if (e.ByteSize > 0)
      std::memmove(FBuffer.get() + e.Pixels - removed, FBuffer.get() + e.Pixels,
                   size_t(e.ByteSize));
    e.Pixels -= removed;
    e.Slot = firstFree;
    // The surface moves along with the slot, so a kept picture need not be copied into a new one.
    FSlots[firstFree] = std::move(s);
    ++firstFree;
  }
  if (firstFree >= 0) {
    // Clears the slots behind the last kept one, both dropped and moved from, so that no old
    // picture number stays in them.
    for (int32_t i = firstFree; i < count; ++i) FSlots[i] = TCachePicSlot{};
    FSlotCount = firstFree;
  }
}

// Returns null unless the picture is loaded; it neither loads nor counts a use. The pointer leads
// into the shared buffer and holds only until the next compaction.
const TColor565* Twb_CachePicDB::PicturePixels(int32_t Picture) const {
  if (Picture < 0 || Picture >= CachePicCount || FEntries[Picture].Pixels < 0) return nullptr;
  return reinterpret_cast<const TColor565*>(FBuffer.get() + FEntries[Picture].Pixels);
}

// Like PicturePixels, this does not load. After a compaction the same address may describe another
// picture.
const TCachePicSlot* Twb_CachePicDB::PictureSlot(int32_t Picture) const {
  if (Picture < 0 || Picture >= CachePicCount || FEntries[Picture].Pixels < 0) return nullptr;
  return &FSlots[FEntries[Picture].Slot];
}

// ---------------------------------------------------------------------------
// Surfaces
// ---------------------------------------------------------------------------

std::unique_ptr<::Surface> Twb_CachePicDB::NewSurface(int32_t Width, int32_t Height) {
  // Cache surfaces have unpadded rows, so a pooled surface whose buffer holds
  // this many bytes keeps its memory: take the smallest such one. Without
  // one a new surface is made and the small ones stay for small pictures.
  const int64_t need = int64_t(Width) * 2 * Height + 8;
  // Stays -1 while no pooled surface is large enough. A 36 x 36 picture needs 36 * 2 * 36 + 8 =
  // 2600 bytes, so of capacities 2000, 3000 and 9000 the 3000 one is taken.
  int64_t best = -1;
  size_t pick = 0;
  for (size_t i = 0; i < FSurfacePool.size(); ++i) {
    const int64_t bytes = int64_t(FSurfacePool[i]->BufferCapacity());
    if (bytes >= need && (best < 0 || bytes < best)) {
      best = bytes;
      pick = i;
    }
  }
  std::unique_ptr<::Surface> s;
  if (best >= 0) {
    // Swapping the choice to the end lets pop_back remove it without shifting the others; the
    // order of the pool has no meaning.
    std::swap(FSurfacePool[pick], FSurfacePool.back());
    s = std::move(FSurfacePool.back());
    FSurfacePool.pop_back();
    FPoolBytes -= best;
    s->SetSize(Width, Height, Width * 2);
  } else {
    s = std::make_unique<::Surface>(Width, Height, Width * 2);
  }
  // The surface's pixels are not cleared here: PrepareSurface overwrites the whole picture area.
  s->SetColorKey(0);
  return s;
}

// Moves the bytes from one account to another. FSurfaceBytes counts Width * Height * 2, exactly
// what PrepareSurface added, while FPoolBytes counts the real buffer capacity, which can be larger
// for a reused surface.
void Twb_CachePicDB::FreeSlotSurface(TCachePicSlot& Slot) {
  if (!Slot.Surface) return;
  FSurfaceBytes -= Slot.Width * Slot.Height * 2;
  const int64_t bytes = int64_t(Slot.Surface->BufferCapacity());
  // The pool is measured against the budget separately from the surfaces in slots, so both
  // together may hold up to twice FSurfaceBudget here.
  if (FPoolBytes + bytes <= FSurfaceBudget) {
    FPoolBytes += bytes;
    FSurfacePool.push_back(std::move(Slot.Surface));
  } else {
    Slot.Surface.reset();
  }
}

// Only the surfaces go. The pixels stay in the buffer, so a picture drawn again gets a new surface
// without reading its archive. The picture being drawn is spared, as UsePicture has just raised
// its count above 0.
void Twb_CachePicDB::FreeIdleSurfaces() {
  for (int32_t i = 0; i < FSlotCount; ++i)
    if (FSlots[i].UseCount <= 0) FreeSlotSurface(FSlots[i]);
  if (FNewInfoSurface && FNewInfoUse <= 0) {
    FNewInfoSurface.reset();
    FSurfaceBytes -= NewInfoSurfaceBytes;
  }
}

// Makes sure the slot has a surface holding its pixels. False comes only with FDirectWhenFull, and
// the caller then copies from the buffer straight into the target.
bool Twb_CachePicDB::PrepareSurface(int32_t Slot) {
  TCachePicSlot& s = FSlots[Slot];
  if (s.Surface) return true;
  const TCachePicEntry& e = FEntries[s.Number];
  if (int64_t(e.ByteSize) + FSurfaceBytes > FSurfaceBudget) {
    if (FDirectWhenFull) return false;
    // The budget is a soft limit in this mode: the surface is made even if freeing the idle ones
    // did not bring the total under it.
    FreeIdleSurfaces();
  }
  s.Surface = NewSurface(s.Width, s.Height);
  const SurfaceLock lock = s.Surface->Lock();
  // Copied without transparency so that zero pixels arrive too: they must replace what a pooled
  // surface held, and they are the colour key for later draws. On a 555 display the conversion is
  // done here, once per surface instead of at each draw.
  BlitPictureRect(FBuffer.get() + e.Pixels, s.Width, s.Height, s.Width * 2,
                  TRect{0, 0, s.Width, s.Height}, lock.Bits, s.Width, s.Height, lock.Pitch, 0, 0,
                  false, Rgb555Display);
  s.Surface->Unlock();
  FSurfaceBytes += s.Width * s.Height * 2;
  return true;
}

// ---------------------------------------------------------------------------
// Drawing
// ---------------------------------------------------------------------------

void Twb_CachePicDB::Draw(int32_t Picture, Surface& Target, int32_t X, int32_t Y,
                          bool Transparent) {
  // Comes before any slot or pixel address is taken, because loading can move both.
  const int32_t slot = UsePicture(Picture);
  if (slot < 0) return;
  if (PrepareSurface(slot)) {
    Target.Draw(X, Y, *FSlots[slot].Surface, Transparent);
    return;
  }
  const TCachePicSlot& s = FSlots[slot];
  const SurfaceLock lock = Target.Lock();
  BlitPictureRect(PicturePixels(Picture), s.Width, s.Height, s.Width * 2,
                  TRect{0, 0, s.Width, s.Height}, lock.Bits, Target.Width(), Target.Height(),
                  lock.Pitch, X, Y, Transparent, Rgb555Display);
  Target.Unlock();
}

void Twb_CachePicDB::DrawRect(int32_t Picture, Surface& Target, int32_t X, int32_t Y,
                              const TRect& SrcRect, bool Transparent) {
  // Negative numbers, such as the -1 of a failed name search, are ignored here; without this test
  // CheckNumber would throw.
  if (Picture < 0) return;
  const int32_t slot = UsePicture(Picture);
  if (slot < 0) return;
  if (PrepareSurface(slot)) {
    Target.Draw(X, Y, SrcRect, *FSlots[slot].Surface, Transparent);
    return;
  }
  const TCachePicSlot& s = FSlots[slot];
  const SurfaceLock lock = Target.Lock();
  BlitPictureRect(PicturePixels(Picture), s.Width, s.Height, s.Width * 2, SrcRect, lock.Bits,
                  Target.Width(), Target.Height(), lock.Pitch, X, Y, Transparent, Rgb555Display);
  Target.Unlock();
}

void Twb_CachePicDB::StretchDraw(int32_t Picture, Surface& Target, const TRect& DestRect,
                                 const TRect& SrcRect, bool Transparent) {
  const int32_t slot = UsePicture(Picture);
  if (slot < 0) return;
  if (PrepareSurface(slot)) {
    Target.StretchDraw(DestRect, SrcRect, *FSlots[slot].Surface, Transparent);
    return;
  }
  const TCachePicSlot& s = FSlots[slot];
  const SurfaceLock lock = Target.Lock();
  // SrcRect and DestRect change places compared with Surface::StretchDraw, which takes the
  // destination first.
  StretchPictureRect(PicturePixels(Picture), s.Width, s.Height, s.Width * 2, SrcRect, lock.Bits,
                     Target.Width(), Target.Height(), lock.Pitch, DestRect, Transparent,
                     Rgb555Display);
  Target.Unlock();
}

// Copies from the cache buffer without making a surface, so it costs nothing of the surface
// budget. The pixels are not converted: a memory picture receives 565 whatever the display uses.
void Twb_CachePicDB::DrawToPic(int32_t Picture, Twb_PlainPic& Target, int32_t X, int32_t Y,
                               bool Transparent) {
  const int32_t slot = UsePicture(Picture);
  if (slot < 0) return;
  const TCachePicSlot& s = FSlots[slot];
  BlitPictureRect(PicturePixels(Picture), s.Width, s.Height, s.Width * 2,
                  TRect{0, 0, s.Width, s.Height}, Target.Bits, Target.Width, Target.Height,
                  Target.Pitch, X, Y, Transparent, false);
}

void Twb_CachePicDB::DrawRectToPic(int32_t Picture, Twb_PlainPic& Target, int32_t X, int32_t Y,
                                   const TRect& SrcRect, bool Transparent) {
  const int32_t slot = UsePicture(Picture);
  if (slot < 0) return;
  const TCachePicSlot& s = FSlots[slot];
  BlitPictureRect(PicturePixels(Picture), s.Width, s.Height, s.Width * 2, SrcRect, Target.Bits,
                  Target.Width, Target.Height, Target.Pitch, X, Y, Transparent, false);
}

// Draws one of the full-size JPEG pictures at 0, 0. Only the last one is kept decoded, in
// FNewInfoPic, with a surface copy of it where the mode allows; asking for another number replaces
// it.
void Twb_CachePicDB::DrawNewInfoPicture(int32_t Picture, Surface& Target) {
  const int32_t first = FNewInfo->Count;
  if (Picture < 0 || Picture >= first + FNewInfo2->Count) return;
  bool decoded = false;
  if (Picture == FNewInfoNumber) {
    FNewInfoUse = FNewInfoUse > 0 ? FNewInfoUse + 1 : 2;
  } else {
    // A picture that cannot be decoded leaves the last one shown.
    const bool ok = Picture < first
                        ? DecodeJpegPicture(*FJpeg, *FNewInfo, Picture, *FNewInfoPic)
                        : DecodeJpegPicture(*FJpeg, *FNewInfo2, Picture - first, *FNewInfoPic);
    if (ok) ++NewInfoDecodeCount;
    // Recorded even when decoding failed, so that a bad picture is not decoded again at each draw
    // while the same number is asked for.
    FNewInfoNumber = Picture;
    FNewInfoUse = 2;
    decoded = true;
  }
  const TRect whole{0, 0, NewInfoWidth, NewInfoHeight};
  // In this mode the picture is copied from memory on each draw, and no surface of its own is
  // made.
  if (FDirectWhenFull) {
    const SurfaceLock lock = Target.Lock();
    BlitPictureRect(FNewInfoPic->Bits, NewInfoWidth, NewInfoHeight, FNewInfoPic->Pitch, whole,
                    lock.Bits, Target.Width(), Target.Height(), lock.Pitch, 0, 0, false,
                    Rgb555Display);
    Target.Unlock();
    return;
  }
  bool made = false;
  if (!FNewInfoSurface) {
    if (int64_t(FSurfaceBytes) + NewInfoSurfaceBytes > FSurfaceBudget) FreeIdleSurfaces();
    FNewInfoSurface = std::make_unique<::Surface>(NewInfoWidth, NewInfoHeight);
    FNewInfoSurface->SetColorKey(0);
    FSurfaceBytes += NewInfoSurfaceBytes;
    made = true;
  }
  // The copy is needed for a new number, and also when the surface had been freed by ageing or by
  // a lack of budget: FNewInfoPic still has the pixels, so no decoding is needed then.
  if (decoded || made) {
    const SurfaceLock lock = FNewInfoSurface->Lock();
    BlitPictureRect(FNewInfoPic->Bits, NewInfoWidth, NewInfoHeight, FNewInfoPic->Pitch, whole,
                    lock.Bits, NewInfoWidth, NewInfoHeight, lock.Pitch, 0, 0, false,
                    Rgb555Display);
    FNewInfoSurface->Unlock();
  }
  Target.Draw(0, 0, *FNewInfoSurface, false);
}

// Tests only what is already loaded: a picture not in the buffer counts as transparent, and so
// does a point outside it.
bool Twb_CachePicDB::IsOpaqueAt(int32_t Picture, int32_t X, int32_t Y) const {
  if (Picture < 0) return false;
  return GetPixel(Picture, X, Y) != 0;
}

// Asking for a size loads the picture and counts as a use, so it can trigger a compaction just as
// drawing does. A picture that cannot be loaded gives 0.
int32_t Twb_CachePicDB::PictureHeight(int32_t Picture) {
  const int32_t slot = UsePicture(Picture);
  return slot < 0 ? 0 : FSlots[slot].Height;
}

int32_t Twb_CachePicDB::PictureWidth(int32_t Picture) {
  const int32_t slot = UsePicture(Picture);
  return slot < 0 ? 0 : FSlots[slot].Width;
}

uint16_t Twb_CachePicDB::GetPixel(int32_t Picture, int32_t X, int32_t Y) const {
  CheckNumber(Picture);
  const TColor565* pixels = PicturePixels(Picture);
  if (!pixels) return 0;
  const TCachePicSlot& s = FSlots[FEntries[Picture].Slot];
  if (X < 0 || X >= s.Width || Y < 0 || Y >= s.Height) return 0;
  // Cached rows have no padding, so the index uses the width itself: in a picture 36 wide, the
  // point 5, 2 is pixel 2 * 36 + 5 = 77.
  return pixels[int64_t(Y) * s.Width + X];
}

// Fills the left 36 x 36 half of the drag surface. Zero pixels are copied as well, so they replace
// those of the previous picture, and the surface's colour key can leave them out later.
void Twb_CachePicDB::SetDragPicture(int32_t Picture) {
  if (DragSurface) DrawRect(Picture, *DragSurface, 0, 0, TRect{0, 0, 36, 36}, false);
}

// Takes one step off each use count, stopping at -1. Pixels are not freed here: a picture at -1
// stays drawable until Compact needs its room, and using it before then puts it back to 2.
void Twb_CachePicDB::AgePictures() {
  for (int32_t i = 0; i < FSlotCount; ++i)
    if (FSlots[i].UseCount > -1) --FSlots[i].UseCount;
  if (FNewInfoNumber != -1 && FNewInfoUse > -1) --FNewInfoUse;
  // Only the surface is given up. FNewInfoNumber and the decoded pixels stay, so drawing the same
  // picture again just copies them.
  if (FNewInfoSurface && FNewInfoUse == -1) {
    FNewInfoSurface.reset();
    FSurfaceBytes -= NewInfoSurfaceBytes;
  }
  for (TCachePicProvider* p : CachePicProviders()) p->AgePictures();
}

// Registering twice has no effect, so each provider is aged once per AgePictures call. The order
// of registration decides which provider is asked first for a QR picture.
void RegisterCachePicProvider(TCachePicProvider& Provider) {
  auto& providers = CachePicProviders();
  if (std::find(providers.begin(), providers.end(), &Provider) == providers.end())
    providers.push_back(&Provider);
}

void UnregisterCachePicProvider(TCachePicProvider& Provider) {
  auto& providers = CachePicProviders();
  providers.erase(std::remove(providers.begin(), providers.end(), &Provider), providers.end());
}

// ---------------------------------------------------------------------------
// Made and freed with the surfaces
// ---------------------------------------------------------------------------

void CreateCachePicDB(uint8_t MemoryClass, uint8_t VideoMemoryClass) {
  static const int32_t Budgets[4] = {1000000, 2000000, 4000000, 4000000};
  // Must be set before the cache is made, as the constructor sizes its buffer from it. Class 0
  // gives 1000000 pixels, and classes above 3 are treated as 3.
  CachePicBudget = Budgets[std::min<int>(MemoryClass, 3)];
  // The new cache is complete before it replaces an old one, so if the constructor throws, the old
  // one stays.
  CachePicDB = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
  static const int32_t SurfaceBudgets[3] = {430080, 1572864, 5242880};
  const int k = std::min<int>(VideoMemoryClass, 2);
  // This budget is in bytes, unlike CachePicBudget. It is set after construction, which makes no
  // cache surfaces, and before the first draw.
  CachePicDB->FSurfaceBudget = SurfaceBudgets[k];
  // Only the lowest video memory class draws directly once the budget is full; the others free
  // idle surfaces and go on making new ones.
  CachePicDB->FDirectWhenFull = k == 0;
}

void FreeCachePicDB() { CachePicDB.reset(); }
