// The sprite composer: construction (tint tables, role palettes, item
// appearance codes, role archives), the three caches with their loaders and
// the compaction that keeps each cache within its byte budget.
#include <algorithm>
#include <cstring>
#include <limits>
#include <type_traits>

#include "engine/decode.h"
#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/message_box.h"

std::unique_ptr<Tmainrole> MainRole;
std::function<std::vector<TItemLooks>()> ItemLooksSource;

namespace {

constexpr int32_t BodyCacheSlots = 420;
constexpr int32_t LayerCacheSlots = 400;
constexpr int32_t CreatureCacheSlots = 550;
constexpr int32_t ItemCodeCount = 65536;

// The creature archives: their names in field order.
const char* const NpcArchiveNames[NpcArchiveCount] = {
    "role\\NPC.mrg",    "role\\NPC02.mrg",  "role\\NPC03.mrg",  "role\\NPC04.mrg",
    "role\\NPC05.mrg",  "role\\NPC06.mrg",  "role\\npc07.mrg",  "role\\NPC08.mrg",
    "role\\npc09.mrg",  "role\\npc10.mrg",  "role\\npc11.mrg",  "role\\npc12.mrg",
    "role\\npc13.mrg",  "pic\\npc14.mrg",   "role\\npc15.mrg",  "role\\npc16.mrg",
    "role\\npc17.mrg",  "role\\npc18.mrg",  "role\\npc19.mrg",  "role\\npc20.mrg",
    "role\\npc21.mrg",  "role\\npc22.mrg",  "role\\npc101.mrg", "role\\npc102.mrg",
    "role\\npc23.mrg",  "role\\npc24.mrg",  "role\\npc25.mrg",  "role\\npc26.mrg",
    "role\\npc27.mrg",  "role\\npc28.mrg",  "role\\npc29.mrg",  "role\\npc30.mrg",
    "role\\npc31.mrg",  "role\\npc32.mrg",  "role\\npc33.mrg"};
// The order the creature loader tries them in (indexes into the names above):
// npc11, NPC08, NPC06, npc09, npc07, NPC05 .. NPC02, NPC, npc12, npc10, npc13,
// npc14, npc15 .. npc22, npc101, npc102, npc23 .. npc33.
constexpr int32_t NpcSearchOrder[NpcArchiveCount] = {
    10, 7,  5,  8,  6,  4,  3,  2,  1,  0,  11, 9,  12, 13, 14, 15, 16, 17,
    18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34};

const char* const CreatureMotionSuffix[7] = {"", "w", "s", "a", "", "w-s", "s-s"};

std::string Upper(std::string S) {
  for (char& c : S)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return S;
}

std::string TwoDigits(int32_t N) { return (N < 10 ? "0" : "") + std::to_string(N); }

// Where the pictures of a figure are: its archive for ordinary actions, the
// names of its body and shadow entries (before the action), the prefix of
// its layer entries and the tag of its role palettes.
struct TFigureFiles {
  Twb_MrgFile* Archive = nullptr;
  std::string Body, Shadow, LayerPrefix, Tag;
};

bool IsRider(uint8_t Figure) { return (Figure >= 1 && Figure <= 5) || (Figure >= 128 && Figure <= 131); }

bool IsMaleFigure(uint8_t Figure) { return (Figure >= 1 && Figure <= 9) || (Figure >= 20 && Figure <= 25); }

// The code of step 2 of the layer code: these figures wear the family's base design.
bool WearsBaseDesign(uint8_t Figure) {
  return Figure == 5 || Figure == 131 || (Figure >= 20 && Figure <= 25) ||
         (Figure >= 146 && Figure <= 151);
}

bool IsFree(const TBodyFrameSet& S) { return S.Figure == 0; }
bool IsFree(const TLayerFrameSet& S) { return S.Figure == 0; }
bool IsFree(const TCreatureFrameSet& S) { return S.PictureId == 0; }

// Steps 1 to 3 of every loader: the slot that holds the key, or -1 after the
// cursor was moved to the slot the set goes into (the first free slot, else
// the one after the last chosen).
template <class TSet, class TIsKey>
int32_t LookUpSlot(const TSet* Cache, int32_t Count, int32_t& Next, TIsKey IsKey) {
  for (int32_t i = 0; i < Count; ++i) {
    if (IsFree(Cache[i])) {
      Next = i;
      return -1;
    }
    if (IsKey(Cache[i])) return i;
  }
  Next = Next + 1 >= Count || Next < 0 ? 0 : Next + 1;
  return -1;
}

}  // namespace

void ReleaseConversions(TRoleFrameSet& Set, int32_t& Bytes) {
  for (auto& expanded : Set.Expanded) expanded.reset();
  Bytes -= Set.ExpandedBytes;
  Set.ExpandedBytes = 0;
}

void ReleaseConversions(TCreatureFrameSet& Set, int32_t& Bytes) {
  for (auto& converted : Set.Converted) converted.reset();
  for (auto& bytes : Set.ConvertedSizeBytes) bytes = 0;
  Bytes -= Set.ConvertedBytes;
  Set.ConvertedBytes = 0;
}

namespace {

// The bytes of a set's conversions not drawn in frame Drawn.
int64_t IdleConversionBytes(const TRoleFrameSet& Set, uint32_t Drawn) {
  int64_t bytes = 0;
  for (const auto& e : Set.Expanded)
    if (e && e->DrawnIn != Drawn) bytes += e->Bytes;
  return bytes;
}

int64_t IdleConversionBytes(const TCreatureFrameSet& Set, uint32_t Drawn) {
  int64_t bytes = 0;
  for (int32_t s = 0; s < 2; ++s)
    if (Set.Converted[s] && Set.ConvertedDrawnIn[s] != Drawn) bytes += Set.ConvertedSizeBytes[s];
  return bytes;
}

// Gives up a set's conversions not drawn in frame Drawn; a role set keeps
// the others first in their order.
void ReleaseIdleConversions(TRoleFrameSet& Set, uint32_t Drawn, int32_t& Bytes) {
  int32_t kept = 0;
  for (int32_t i = 0; i < ExpandedPerSet; ++i) {
    auto& e = Set.Expanded[i];
    if (!e) continue;
    if (e->DrawnIn != Drawn) {
      Bytes -= e->Bytes;
      Set.ExpandedBytes -= e->Bytes;
      e.reset();
    } else if (i != kept++) {
      Set.Expanded[kept - 1] = std::move(e);
    }
  }
}

void ReleaseIdleConversions(TCreatureFrameSet& Set, uint32_t Drawn, int32_t& Bytes) {
  for (int32_t s = 0; s < 2; ++s) {
    if (!Set.Converted[s] || Set.ConvertedDrawnIn[s] == Drawn) continue;
    Set.Converted[s].reset();
    Bytes -= Set.ConvertedSizeBytes[s];
    Set.ConvertedBytes -= Set.ConvertedSizeBytes[s];
    Set.ConvertedSizeBytes[s] = 0;
  }
}

// After a load: gives up whole sets' conversions, oldest first in the
// cursor's order, until the sets (SetBytes) and the conversions (Bytes) fit
// Limit together; when they do not, none is left.
template <class TSet>
void GiveUpConversions(TSet* Cache, int32_t Count, int32_t Next, int32_t SetBytes, int32_t& Bytes,
                       int32_t Limit) {
  for (int32_t n = 0; n < Count && int64_t(SetBytes) + Bytes > Limit; ++n)
    ReleaseConversions(Cache[(Next + 1 + n) % Count], Bytes);
}

// Room for a new conversion of Need bytes beside the sets (SetBytes) and the
// conversions (Bytes) in Limit: the conversions not drawn in frame Drawn give
// way, oldest first in the cursor's order; the sets never do. When even all
// of those would leave too little, none is given up and the answer is false.
template <class TSet>
bool RoomForConversion(TSet* Cache, int32_t Count, int32_t Next, int32_t SetBytes, int32_t& Bytes,
                       int32_t Limit, uint32_t Drawn, int64_t Need) {
  const auto excess = [&] { return int64_t(SetBytes) + Bytes + Need - Limit; };
  if (excess() <= 0) return true;
  int64_t idle = 0;
  for (int32_t i = 0; i < Count && idle < excess(); ++i) idle += IdleConversionBytes(Cache[i], Drawn);
  if (idle < excess()) return false;
  for (int32_t n = 0; n < Count && excess() > 0; ++n)
    ReleaseIdleConversions(Cache[(Next + 1 + n) % Count], Drawn, Bytes);
  return true;
}

// Bytes counts the set, ConvertedBytes its kept conversions.
template <class TSet>
void ReleaseSet(TSet& Set, int32_t& Bytes, int32_t& ConvertedBytes) {
  Set.Pixels.reset();
  ReleaseConversions(Set, ConvertedBytes);
  Bytes -= Set.Size;
  Set.Size = 0;
  Set.FrameCount = 0;
}

// Releases the oldest sets in the cursor's order until Bytes fits Limit and
// closes the used slots up from slot 0, the cursor K following the newest set.
template <class TSet, class TRelease>
void CompactCache(TSet* Cache, int32_t C, int32_t& Bytes, int32_t Limit, int32_t& K,
                  TRelease Release) {
  for (int32_t i = K + 1; i < C; ++i) {
    Release(i);
    if (Bytes <= Limit) {
      std::move(Cache + i + 1, Cache + C, Cache + K + 1);
      for (int32_t j = K + C - i; j < C; ++j) Cache[j] = TSet{};
      return;
    }
  }
  for (int32_t k = 0; k < K; ++k) {
    Release(k);
    if (Bytes <= Limit) {
      std::move(Cache + k + 1, Cache + K + 1, Cache);
      for (int32_t j = K - k; j <= K; ++j) Cache[j] = TSet{};
      K = K - k - 1;
      return;
    }
  }
  if (K != 0) {
    Cache[0] = std::move(Cache[K]);
    Cache[K] = TSet{};
    K = 0;
  }
}

// The size frame Rec converts to: whole, or without every fourth row and
// column at three-quarter size; 0 x 0 for a frame the frame buffer refuses
// (more than MaxPixels).
void ExpandedSize(const TCpFrame& Rec, bool Full, int64_t MaxPixels, int32_t& W, int32_t& H) {
  W = Rec.Width;
  H = Rec.Height;
  if (W <= 0 || H <= 0 || int64_t(W) * H > MaxPixels) {
    W = H = 0;
    return;
  }
  if (!Full) {
    W -= (W + 3) / 4;
    H -= (H + 3) / 4;
    if (W == 0 || H == 0) W = H = 0;
  }
}

// A new conversion of Set for Palette, Tint and size with the place of each
// frame in one block; its frames are converted when first drawn.
std::unique_ptr<TExpandedFrames> NewExpanded(const TRoleFrameSet& Set, const TColor565* Palette,
                                             int32_t Tint, bool Full, int64_t MaxPixels) {
  auto e = std::make_unique<TExpandedFrames>();
  std::memcpy(e->Palette, Palette, sizeof e->Palette);
  e->Tint = Tint;
  e->Full = Full;
  int64_t total = 0;
  for (int32_t f = 0; f < Set.FrameCount; ++f) {
    int32_t w = 0, h = 0;
    ExpandedSize(Set.Frames[f], Full, MaxPixels, w, h);
    e->Width[f] = uint16_t(w);
    e->Height[f] = uint16_t(h);
    e->At[f] = w > 0 ? int32_t(total) : -1;
    total += int64_t(w) * h;
  }
  e->Pixels = std::make_unique<TColor565[]>(size_t(std::max<int64_t>(total, 1)));
  e->Bytes = int32_t(std::min<int64_t>(total * 2 + int64_t(sizeof(TExpandedFrames)),
                                       std::numeric_limits<int32_t>::max()));
  return e;
}

// The bytes a new conversion of Set would count, without allocating it.
int64_t ExpandedBytesOf(const TRoleFrameSet& Set, bool Full, int64_t MaxPixels) {
  int64_t total = 0;
  for (int32_t f = 0; f < Set.FrameCount; ++f) {
    int32_t w = 0, h = 0;
    ExpandedSize(Set.Frames[f], Full, MaxPixels, w, h);
    total += int64_t(w) * h;
  }
  return total * 2 + int64_t(sizeof(TExpandedFrames));
}

// Frame Frame of Set for Palette, Tint and size: a kept conversion is moved
// to the front; otherwise a new one is made in the room RoomForConversion
// finds, in the place of the set's least recently drawn one unless that was
// drawn in this frame (Drawn). SetBytes counts the cache's sets, Bytes its
// conversions, together against Limit.
template <class TSet>
bool ExpandedFrame(TSet* Cache, int32_t Count, int32_t Next, int32_t SetBytes, int32_t& Bytes,
                   int32_t Limit, uint32_t Drawn, int32_t Slot, int32_t Frame,
                   const TColor565* Palette, int32_t Tint, bool Full, Tsarnmem8bit& Buffer,
                   Tmainrole::TExpandedFrame& Out) {
  Out = {};
  TSet& set = Cache[Slot];
  if (Frame < 0 || Frame >= set.FrameCount) return true;
  auto& kept = set.Expanded;
  int32_t found = -1;
  for (int32_t i = 0; i < ExpandedPerSet && kept[i]; ++i)
    if (kept[i]->Tint == Tint && kept[i]->Full == Full &&
        std::memcmp(kept[i]->Palette, Palette, sizeof kept[i]->Palette) == 0) {
      found = i;
      break;
    }
  if (found < 0) {
    // The last place is the least recently drawn (or empty).
    auto& last = kept[ExpandedPerSet - 1];
    if (last && last->DrawnIn == Drawn) return false;
    const int64_t maxPixels = int64_t(Buffer.MaxWidth) * Buffer.MaxHeight;
    // The set's own least recently drawn conversion is among those that give
    // way; it leaves its place in any case.
    const int64_t need = ExpandedBytesOf(set, Full, maxPixels);
    if (!RoomForConversion(Cache, Count, Next, SetBytes, Bytes, Limit, Drawn, need)) return false;
    if (last) {
      Bytes -= last->Bytes;
      set.ExpandedBytes -= last->Bytes;
      last.reset();
    }
    last = NewExpanded(set, Palette, Tint, Full, maxPixels);
    Bytes += last->Bytes;
    set.ExpandedBytes += last->Bytes;
    found = ExpandedPerSet - 1;
  }
  std::rotate(kept, kept + found, kept + found + 1);
  TExpandedFrames& e = *kept[0];
  e.DrawnIn = Drawn;
  if (e.At[Frame] < 0) return true;
  TColor565* pixels = e.Pixels.get() + e.At[Frame];
  const int32_t w = e.Width[Frame], h = e.Height[Frame];
  if (!e.Converted[Frame]) {
    const TCpFrame& r = set.Frames[Frame];
    // Converted in the frame buffer without the mesh, then kept. Tint is what
    // SplitMode gives, which the same Mode asks for again without the mesh.
    if (Full)
      Buffer.Expand(0, 0, 0, r.Width, r.Height, set.FramePixels[Frame], Palette, Tint);
    else
      Buffer.ExpandSmall(0, 0, 0, r.Width, r.Height, set.FramePixels[Frame], Palette, Tint);
    if (Buffer.Width != w || Buffer.Height != h) return false;  // the frame buffer is smaller
    std::copy(Buffer.Buffer, Buffer.Buffer + size_t(w) * h, pixels);
    e.Converted[Frame] = true;
  }
  Out.Pixels = pixels;
  Out.Width = w;
  Out.Height = h;
  return true;
}

}  // namespace

bool Tmainrole::ExpandedBodyFrame(int32_t Slot, int32_t Frame, const TColor565* Palette,
                                  int32_t Tint, bool Full, TExpandedFrame& Out) {
  return ExpandedFrame(FBodyCache.get(), BodyCacheCount, FBodyNext, FBodyBytes, FBodyExpandedBytes,
                       FBodyLimit, FDrawnFrame, Slot, Frame, Palette, Tint, Full, *FFrameBuffer,
                       Out);
}

bool Tmainrole::ExpandedLayerFrame(int32_t Slot, int32_t Frame, const TColor565* Palette,
                                   int32_t Tint, bool Full, TExpandedFrame& Out) {
  return ExpandedFrame(FLayerCache.get(), LayerCacheCount, FLayerNext, FLayerBytes,
                       FLayerExpandedBytes, FLayerLimit, FDrawnFrame, Slot, Frame, Palette, Tint,
                       Full, *FFrameBuffer, Out);
}

bool Tmainrole::RoomForCreatureConversion(int64_t Need) {
  return RoomForConversion(FCreatureCache.get(), CreatureCacheCount, FCreatureNext, FCreatureBytes,
                           FCreatureConvertedBytes, FCreatureLimit, FDrawnFrame, Need);
}

std::string FormatPictureId(int32_t Id) {
  if (Id >= 0 && Id < 10) return "000" + std::to_string(Id);
  if (Id >= 0 && Id < 100) return "00" + std::to_string(Id);
  if (Id >= 0 && Id < 1000) return "0" + std::to_string(Id);
  return std::to_string(Id);
}

std::string BaseLayerCode(const std::string& Code) {
  const std::string family = Code.substr(0, 2);
  if (family == "MA" || family == "MB" || family == "MC") return "MA0100";
  if (family == "PA" || family == "PB" || family == "PC" || family == "PD") return "PA0100";
  if (family.size() == 2 && family[0] == 'W' && family[1] >= 'A' && family[1] <= 'F')
    return family + "0100";
  return Code;
}

void GetLayerOrder(uint8_t Figure, int32_t Direction, uint16_t (&Order)[4]) {
  if (Direction >= 8) return;
  const bool secondFirst = (Figure >= 3 && Figure <= 9) || (Figure >= 128 && Figure <= 135);
  Order[0] = 0;
  Order[1] = secondFirst ? 2 : 1;
  Order[2] = secondFirst ? 1 : 2;
  Order[3] = 3;
}

// --- Construction ---------------------------------------------------------------------------

Tmainrole::Tmainrole()
    : FBodyCache(std::make_unique<TBodyFrameSet[]>(BodyCacheSlots)),
      FLayerCache(std::make_unique<TLayerFrameSet[]>(LayerCacheSlots)),
      FCreatureCache(std::make_unique<TCreatureFrameSet[]>(CreatureCacheSlots)),
      FPalettes(std::make_unique<TRolePalette[]>(RolePaletteCapacity)),
      FFrameBuffer(std::make_unique<Tsarnmem8bit>()),
      FItemLayerCodes(std::make_unique<TShortString<6>[][2]>(ItemCodeCount)) {
  FillTintTables();
  FFrameBuffer->SetSize(FrameBufferSide, FrameBufferSide);

  LoadPaletteFile("role\\girl.pal", true);
  LoadPaletteFile("role\\girl2.pal", false);
  LoadPaletteFile("role\\girl3.pal", false);
  for (int32_t n = 4; n <= 8; ++n) LoadPaletteFile("role\\girl" + TwoDigits(n) + ".pal", false);
  for (int32_t n = 1; n <= 15; ++n)
    LoadPaletteFile("role\\boy" + TwoDigits(n) + ".pal", n == 1 || n == 2);
  for (int32_t n = 9; n <= 14; ++n) LoadPaletteFile("role\\girl" + TwoDigits(n) + ".pal", false);
  for (int32_t i = 0; i < RolePaletteCapacity; ++i)
    if (!FPalettes[i].Name.Empty()) FPalettes[i].Name.Assign(Upper(FPalettes[i].Name.Text()));

  LoadItemLayerCodes();
  OpenArchives();
}

Tmainrole::~Tmainrole() = default;

void Tmainrole::LoadPaletteFile(const std::string& Name, bool Required) {
  const std::string path = DataFolder + Name;
  if (!Files::FileExists(path)) {
    if (Required) throw EInOutError("role palette not found: " + Files::ShownPath(path));
    return;
  }
  std::string bytes;
  try {
    bytes = Files::ReadAll(path);
  } catch (const EInOutError&) {
    if (Required) throw;
    return;
  }
  // Only whole records, and no more than the palette array has room for.
  const int32_t records = std::min<int32_t>(static_cast<int32_t>(bytes.size() / RolePaletteSize),
                                            RolePaletteCapacity - FPaletteCount);
  for (int32_t n = 0; n < records; ++n) {
    RecordReader r(reinterpret_cast<const uint8_t*>(bytes.data()) + size_t(n) * RolePaletteSize,
                   RolePaletteSize);
    TRolePalette& p = FPalettes[FPaletteCount++];
    r.Str(p.Name);
    for (auto& variant : p.Colours)
      for (TColor565& c : variant) c = r.U16();
  }
}

void Tmainrole::LoadItemLayerCodes() {
  const std::string path = DataFolder + "dat\\item3.dat";
  if (!Files::FileExists(path)) {
    ShowMessage(Files::ShownPath(path) + " not found!");
    return;
  }
  if (ItemLooksSource)
    for (const TItemLooks& row : ItemLooksSource()) {
      if (row.Code == 0) continue;
      FItemLayerCodes[row.Code][0].Assign(Upper(row.Female).substr(0, 6));
      FItemLayerCodes[row.Code][1].Assign(Upper(row.Male).substr(0, 6));
    }
  FItemLayerCodes[65535][0].Assign("MA0101");
  FItemLayerCodes[65535][1].Assign("MA0101");
}

// A role archive that cannot be read counts as missing: the figures and
// creatures it holds are not drawn, every other one is.
void Tmainrole::OpenArchives() {
  for (int32_t n = 1; n <= 15; ++n)
    FBoyArchive.push_back(Twb_MrgFile::OpenOptional("role\\boy" + TwoDigits(n) + ".mrg"));
  FGirlArchive.push_back(Twb_MrgFile::OpenOptional("role\\girl.mrg"));
  for (int32_t n = 2; n <= 14; ++n)
    FGirlArchive.push_back(Twb_MrgFile::OpenOptional("role\\girl" + TwoDigits(n) + ".mrg"));
  for (const char* name : NpcArchiveNames) FNpcArchive.push_back(Twb_MrgFile::OpenOptional(name));
  FMissingCreatureEntries.clear();
  FHorseArchive = Twb_MrgFile::OpenOptional("role\\Horse.mrg");
}

// --- Appearance codes -----------------------------------------------------------------------

void Tmainrole::GetLayerCode(uint16_t ItemCode, uint8_t Figure, std::string& Code,
                             int32_t& Variant) const {
  const int32_t own = IsMaleFigure(Figure) ? 1 : 0;
  std::string used = FItemLayerCodes[ItemCode][own].Text();
  if (WearsBaseDesign(Figure) && !used.empty()) used = BaseLayerCode(used);
  if (used.empty()) used = FItemLayerCodes[ItemCode][1 - own].Text();
  Code = used.substr(0, 4);
  Variant = 0;
  if (used.size() < 5) return;
  // Characters 5 and 6 as a decimal number; anything else is no variant
  // (-1), and the layer is then not drawn.
  const std::string digits = used.substr(4, 2);
  for (char c : digits)
    if (c < '0' || c > '9') {
      Variant = -1;
      return;
    }
  Variant = std::stoi(digits);
}

void Tmainrole::FindLayerPalette(int32_t Slot, const std::string& Name) {
  if (Slot < 0 || Slot >= LayerCacheSlots) return;
  TLayerFrameSet& set = FLayerCache[Slot];
  set.PaletteIndex = 0;
  for (int32_t i = 0; i < FPaletteCount; ++i)
    if (FPalettes[i].Name.Text() == Name) {
      set.PaletteIndex = i;
      return;
    }
}

const TColor565* Tmainrole::LayerPalette(const TLayerFrameSet& Set, int32_t Variant) const {
  if (Variant < 0 || Variant > 5 || Set.PaletteIndex < 0 || Set.PaletteIndex >= FPaletteCount)
    return nullptr;
  return FPalettes[Set.PaletteIndex].Colours[Variant];
}

// --- Loading frames -------------------------------------------------------------------------

namespace {

TCpFrame ReadCpFrame(RecordReader& R) {
  TCpFrame f;
  f.OffsetX = R.I16();
  f.OffsetY = R.I16();
  f.Width = R.U16();
  f.Height = R.U16();
  f.DataEnd = R.I32();
  return f;
}

bool FigureFiles(Tmainrole& Role, uint8_t Figure, uint8_t Action, TFigureFiles& Out) {
  if (Figure >= 1 && Figure <= 9) {
    const std::string n = std::to_string(Figure);
    Out = {Role.FBoyArchive[Figure - 1].get(), "role\\m" + n + "0000.cp", "role\\b" + n + "0s.cp",
           "role\\m" + n, "M" + n};
  } else if (Figure >= 20 && Figure <= 25) {
    const std::string n = std::to_string(Figure - 19);
    Out = {Role.FBoyArchive[Figure - 11].get(), "role\\b" + n + "0000.cp", "role\\b100s.cp",
           "role\\B" + n, "B" + n};
  } else if (Figure >= 128 && Figure <= 135) {
    const std::string n = std::to_string(Figure - 127);
    Out = {Role.FGirlArchive[Figure - 128].get(), "role\\g" + n + "0000.cp",
           "role\\g" + n + "0s.cp", "role\\g" + n, "G" + n};
  } else if (Figure >= 146 && Figure <= 151) {
    // Figure 151 carries the number 7 in its names.
    const std::string n = std::to_string(Figure == 151 ? 7 : Figure - 145);
    Out = {Role.FGirlArchive[Figure - 138].get(), "role\\f" + n + "0000.cp", "role\\b100s.cp",
           "role\\F" + n, "F" + n};
  } else {
    return false;
  }
  if ((Action == 8 || Action == 9) && IsRider(Figure)) Out.Archive = Role.FHorseArchive.get();
  return Out.Archive != nullptr;
}

}  // namespace

template <class TSet>
bool Tmainrole::LoadDirection(Twb_MrgFile& Archive, int32_t Entry, int32_t Direction, TSet& Set,
                              TColor565* Palette, int32_t& CacheBytes) {
  constexpr int32_t maxPerDirection = static_cast<int32_t>(std::extent_v<decltype(TSet::Frames)>);
  const int64_t size = Archive.GetSize(Entry);
  if (size < CpHeaderSize || Direction < 0 || Direction > 7) return false;
  try {
    uint8_t header[CpHeaderSize];
    Archive.ReadAt(Entry, header, CpHeaderSize, 0);
    RecordReader h(header, CpHeaderSize);
    const int32_t count = h.I32();
    const int32_t perDirection = count / 8;
    if (count <= 0 || count > CpMaxFrames || perDirection == 0 || perDirection > maxPerDirection)
      return false;
    TColor565 palette[256];
    for (TColor565& c : palette) c = h.U16();
    if (Palette) std::memcpy(Palette, palette, sizeof palette);

    // The frame directory: its records, and frame ends that never go back
    // and stay inside the entry.
    const int64_t packedStart = CpHeaderSize + int64_t(CpFrameSize) * count;
    if (packedStart > size) return false;
    uint8_t records[CpFrameSize * CpMaxFrames];
    Archive.ReadAt(Entry, records, CpFrameSize * count, CpHeaderSize);
    RecordReader r(records, size_t(CpFrameSize) * count);
    int32_t previousEnd = 0;
    for (int32_t i = 0; i < count; ++i) {
      FFrameDir[i] = ReadCpFrame(r);
      if (FFrameDir[i].DataEnd < previousEnd || packedStart + FFrameDir[i].DataEnd > size)
        return false;
      previousEnd = FFrameDir[i].DataEnd;
    }

    const int32_t first = Direction * perDirection;
    int64_t unpacked = 0;
    for (int32_t f = first; f < first + perDirection; ++f) {
      if (FFrameDir[f].Width > FrameBufferSide || FFrameDir[f].Height > FrameBufferSide) return false;
      unpacked += int64_t(FFrameDir[f].Width) * FFrameDir[f].Height;
    }
    const int32_t begin = first == 0 ? 0 : FFrameDir[first - 1].DataEnd;
    const int32_t end = FFrameDir[first + perDirection - 1].DataEnd;
    std::vector<uint8_t> packed(static_cast<size_t>(end - begin));
    if (!packed.empty())
      Archive.ReadAt(Entry, packed.data(), end - begin, static_cast<int32_t>(packedStart + begin));

    Set.Pixels = std::make_unique<uint8_t[]>(static_cast<size_t>(unpacked) + 1);
    Set.Size = static_cast<int32_t>(unpacked);
    CacheBytes += Set.Size;
    // Each frame fills exactly its Width x Height bytes, a short one padded
    // with zeros, so that a damaged frame never moves the frames after it.
    int32_t in = begin;
    size_t out = 0;
    for (int32_t k = 0; k < perDirection; ++k) {
      const TCpFrame& frame = FFrameDir[first + k];
      const size_t pixels = size_t(frame.Width) * frame.Height;
      uint8_t* target = Set.Pixels.get() + out;
      const size_t written = LzssDecode(static_cast<size_t>(frame.DataEnd - in),
                                        packed.data() + (in - begin), target, pixels);
      std::memset(target + written, 0, pixels - written);
      Set.Frames[k] = frame;
      Set.FramePixels[k] = target;
      in = frame.DataEnd;
      out += pixels;
    }
    Set.FrameCount = perDirection;
    return true;
  } catch (const EReadError&) {
    return false;
  }
}

void Tmainrole::LoadBodyFrames(uint8_t Figure, uint8_t Action, int32_t Direction, uint8_t Shadow,
                               int32_t& Slot) {
  Slot = -1;
  TFigureFiles files;
  if (!FigureFiles(*this, Figure, Action, files) || Direction < 0 || Direction > 7) return;
  const int32_t hit = LookUpSlot(FBodyCache.get(), BodyCacheCount, FBodyNext, [&](const TBodyFrameSet& s) {
    return s.Figure == Figure && s.Action == Action && s.Direction == Direction && s.Shadow == Shadow;
  });
  if (hit >= 0) {
    Slot = hit;
    return;
  }
  const std::string name = (Shadow ? files.Shadow : files.Body) + std::to_string(Action);
  const int32_t entry = files.Archive->IndexOf(name);
  if (entry < 0) return;
  FreeBodySet(FBodyNext);
  TBodyFrameSet& set = FBodyCache[FBodyNext];
  set.Figure = Figure;
  set.Action = Action;
  set.Direction = static_cast<uint8_t>(Direction);
  set.Shadow = Shadow;
  if (!LoadDirection(*files.Archive, entry, Direction, set, set.Palette, FBodyBytes)) {
    FreeBodySet(FBodyNext);
    return;
  }
  FitBodyBudget();
  Slot = FBodyNext;
}

void Tmainrole::LoadLayerFrames(uint8_t Figure, uint8_t Action, int32_t Direction,
                                uint16_t ItemCode, int32_t& Slot, int32_t& Variant) {
  Slot = -1;
  std::string code;
  GetLayerCode(ItemCode, Figure, code, Variant);
  if (code.empty()) return;
  // Figure 4 wears the "MB" designs with actions 2 and 3 the other way round.
  if (Figure == 4 && code.find("MB") != std::string::npos && (Action == 2 || Action == 3))
    Action = Action == 2 ? 3 : 2;
  TFigureFiles files;
  if (!FigureFiles(*this, Figure, Action, files) || Direction < 0 || Direction > 7) return;
  const int32_t hit = LookUpSlot(FLayerCache.get(), LayerCacheCount, FLayerNext, [&](const TLayerFrameSet& s) {
    return s.Figure == Figure && s.Action == Action && s.Direction == Direction && s.Code == code;
  });
  if (hit >= 0) {
    Slot = hit;
    return;
  }
  const int32_t entry = files.Archive->IndexOf(files.LayerPrefix + code + ".cp" + std::to_string(Action));
  if (entry < 0) return;
  FreeLayerSet(FLayerNext);
  TLayerFrameSet& set = FLayerCache[FLayerNext];
  set.Figure = Figure;
  set.Action = Action;
  set.Direction = static_cast<uint8_t>(Direction);
  set.Code = code;
  if (!LoadDirection(*files.Archive, entry, Direction, set, nullptr, FLayerBytes)) {
    FreeLayerSet(FLayerNext);
    return;
  }
  FindLayerPalette(FLayerNext, files.Tag + code);
  FitLayerBudget();
  Slot = FLayerNext;
}

void Tmainrole::LoadCreatureFrames(int32_t PictureId, int32_t Motion, int32_t Direction,
                                   int32_t& Slot) {
  Slot = -1;
  // Picture id 0 marks a free slot, so it is never a picture.
  if (PictureId == 0 || Motion < 1 || Motion > 6 || Direction < 0 || Direction > 7) return;
  const int32_t hit = LookUpSlot(FCreatureCache.get(), CreatureCacheCount, FCreatureNext,
                                 [&](const TCreatureFrameSet& s) {
                                   return s.PictureId == PictureId && s.Motion == Motion &&
                                          s.Direction == Direction;
                                 });
  if (hit >= 0) {
    Slot = hit;
    return;
  }
  const uint64_t key = (uint64_t(uint32_t(PictureId)) << 3) | uint32_t(Motion);
  const auto missing =
      std::lower_bound(FMissingCreatureEntries.begin(), FMissingCreatureEntries.end(), key);
  if (missing != FMissingCreatureEntries.end() && *missing == key) return;
  const std::string name =
      "role\\" + FormatPictureId(PictureId) + CreatureMotionSuffix[Motion] + ".cp";
  Twb_MrgFile* archive = nullptr;
  int32_t entry = -1;
  for (int32_t index : NpcSearchOrder) {
    entry = FNpcArchive[index]->IndexOf(name);
    if (entry >= 0) {
      archive = FNpcArchive[index].get();
      break;
    }
  }
  if (!archive) {
    if (FMissingCreatureEntries.size() >= MaxMissingCreatureEntries) {
      FMissingCreatureEntries.assign(1, key);
      return;
    }
    FMissingCreatureEntries.insert(missing, key);
    return;
  }
  FreeCreatureSet(FCreatureNext);
  TCreatureFrameSet& set = FCreatureCache[FCreatureNext];
  set.PictureId = PictureId;
  set.Motion = static_cast<uint8_t>(Motion);
  set.Direction = static_cast<uint8_t>(Direction);
  if (!LoadDirection(*archive, entry, Direction, set, set.Palette, FCreatureBytes)) {
    FreeCreatureSet(FCreatureNext);
    return;
  }
  FitCreatureBudget();
  Slot = FCreatureNext;
}

// --- Releasing and compaction ---------------------------------------------------------------

void Tmainrole::FreeBodySet(int32_t Slot) {
  if (Slot < 0 || Slot >= BodyCacheSlots || IsFree(FBodyCache[Slot])) return;
  FBodyCache[Slot].Figure = 0;
  ReleaseSet(FBodyCache[Slot], FBodyBytes, FBodyExpandedBytes);
}

void Tmainrole::FreeLayerSet(int32_t Slot) {
  if (Slot < 0 || Slot >= LayerCacheSlots || IsFree(FLayerCache[Slot])) return;
  FLayerCache[Slot].Figure = 0;
  ReleaseSet(FLayerCache[Slot], FLayerBytes, FLayerExpandedBytes);
}

void Tmainrole::FreeCreatureSet(int32_t Slot) {
  if (Slot < 0 || Slot >= CreatureCacheSlots || IsFree(FCreatureCache[Slot])) return;
  FCreatureCache[Slot].PictureId = 0;
  ReleaseSet(FCreatureCache[Slot], FCreatureBytes, FCreatureConvertedBytes);
}

void Tmainrole::FitBodyBudget() {
  GiveUpConversions(FBodyCache.get(), BodyCacheCount, FBodyNext, FBodyBytes, FBodyExpandedBytes,
                    FBodyLimit);
  if (FBodyBytes > FBodyLimit) CompactBodyCache();
}

void Tmainrole::FitLayerBudget() {
  GiveUpConversions(FLayerCache.get(), LayerCacheCount, FLayerNext, FLayerBytes,
                    FLayerExpandedBytes, FLayerLimit);
  if (FLayerBytes > FLayerLimit) CompactLayerCache();
}

void Tmainrole::FitCreatureBudget() {
  GiveUpConversions(FCreatureCache.get(), CreatureCacheCount, FCreatureNext, FCreatureBytes,
                    FCreatureConvertedBytes, FCreatureLimit);
  if (FCreatureBytes > FCreatureLimit) CompactCreatureCache();
}

void Tmainrole::CompactBodyCache() {
  CompactCache(FBodyCache.get(), BodyCacheCount, FBodyBytes, FBodyLimit, FBodyNext,
               [this](int32_t i) { FreeBodySet(i); });
}

void Tmainrole::CompactLayerCache() {
  CompactCache(FLayerCache.get(), LayerCacheCount, FLayerBytes, FLayerLimit, FLayerNext,
               [this](int32_t i) { FreeLayerSet(i); });
}

void Tmainrole::CompactCreatureCache() {
  CompactCache(FCreatureCache.get(), CreatureCacheCount, FCreatureBytes, FCreatureLimit,
               FCreatureNext, [this](int32_t i) { FreeCreatureSet(i); });
}
