/*
 * Loads the ground of a map and answers questions about its tiles, blocked cells, land and battle
 * scenery. The constructor opens the archives and reads the object definitions, which stay in
 * place across maps. LoadMap turns a map name into the name of its ground, then fills the land
 * bits, coast and mountain pictures, tiles and textures in that order, because the textures are
 * chosen from the tiles and the coast flag. The later queries and cell changes work on the state
 * it leaves behind.
 */
#include "scene/Mirt_Draw.h"

#include <algorithm>
#include <cstring>

#include "engine/decode.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "engine/wb_range.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "text/ChineseCharactersConvert.h"

std::unique_ptr<TMirt_Draw> MirtDraw;

namespace {

// Kind code and texture number of each kind slot; the slot order is the
// order of blending priority.
struct TKindEntry {
  uint8_t Kind;
  uint8_t Texture;
};
// Slot and texture number are different things: kind 8 sits in slot 6 but uses texture 21.
constexpr TKindEntry KindTable[35] = {
    {0, 0},   {1, 1},   {2, 2},   {3, 3},   {10, 4},  {4, 5},   {8, 21},  {12, 6},  {20, 7},
    {24, 14}, {30, 15}, {34, 13}, {35, 29}, {36, 30}, {37, 31}, {38, 8},  {40, 9},  {44, 10},
    {48, 11}, {52, 12}, {54, 26}, {56, 27}, {60, 22}, {62, 16}, {64, 17}, {80, 18}, {84, 19},
    {88, 20}, {90, 23}, {92, 24}, {94, 25}, {96, 28}, {98, 32}, {99, 33}, {100, 34}};

// Indexed by texture number, not by kind slot.
const char* const TextureNames[35] = {
    "Dirt1",  "Poison", "Blood",  "FireSt",      "GWater2",   "Dirt2",   "Dirt3",
    "Road1",  "Desert1", "Leave", "Grass1",      "Grass2",    "Grass3",  "Desert2",
    "StonePlace1", "MudPlace1", "Ice1", "Snow1", "Water1",    "Water2",  "Water3",
    "Dirt4",  "SnowGround", "Water4", "Water5",  "Water6",    "Grass4",  "Grass5",
    "GWater1", "Desert3", "Desert4", "DRoad",    "water13",   "water14", "water15"};

// The constructor opens these in this order and ObjectArchive pairs name and archive by index, so
// the two must stay in step.
const char* const ObjectArchiveNames[11] = {
    "pic\\Mirt_Com12.mrg", "pic\\Mirt_Com11.mrg", "pic\\Mirt_Com10.mrg", "pic\\Mirt_Com8.mrg",
    "pic\\Mirt_Com7.mrg",  "pic\\Mirt_Com6.mrg",  "pic\\Mirt_Com5.mrg",  "pic\\Mirt_Com4.mrg",
    "pic\\Mirt_Com3.mrg",  "pic\\Mirt_Com2.mrg",  "pic\\Mirt_Com.mrg"};

const char* const FarmPictureNames[14] = {"DropStone", "farm1", "farm2", "farm3", "farm4",
                                          "farm5",     "fruit", "Mayn",  "My",    "Rice",
                                          "Vigitable", "Ma",    "KTree", "KSTree"};

constexpr int32_t TextureWidth = 480, TextureHeight = 384;
// More than the 480 x 384 x 3 = 552,960 bytes of a 24-bit texture.
constexpr int32_t DecodeBufferSize = 737290;

// Fallback tiles of the 30 regions of each world map 1000..6000, record
// c x 5 + r for region column c and row r.
constexpr int16_t RegionFallbacks[6][30][2] = {
    {{25, 21}, {16, 58}, {19, 89}, {25, 153}, {25, 171}, {55, 15}, {73, 57}, {61, 94},
     {68, 143}, {74, 173}, {93, 15}, {108, 54}, {105, 95}, {102, 142}, {106, 179}, {146, 19},
     {145, 51}, {139, 104}, {129, 135}, {134, 185}, {180, 22}, {167, 49}, {177, 103},
     {182, 134}, {168, 185}, {235, 22}, {227, 51}, {233, 100}, {235, 123}, {230, 178}},
    {{27, 21}, {20, 55}, {16, 81}, {4, 145}, {16, 185}, {71, 18}, {66, 57}, {69, 84},
     {43, 142}, {55, 179}, {101, 32}, {95, 64}, {97, 99}, {99, 151}, {98, 183}, {127, 33},
     {138, 62}, {145, 97}, {142, 143}, {139, 173}, {188, 28}, {189, 63}, {174, 99}, {176, 153},
     {173, 176}, {243, 15}, {239, 64}, {233, 100}, {233, 137}, {226, 176}},
    {{11, 20}, {20, 51}, {22, 108}, {22, 136}, {8, 177}, {68, 22}, {63, 66}, {58, 103},
     {54, 136}, {70, 172}, {99, 21}, {103, 65}, {102, 108}, {99, 151}, {109, 192}, {127, 20},
     {126, 65}, {143, 109}, {91, 140}, {140, 183}, {185, 23}, {185, 62}, {182, 110},
     {145, 141}, {194, 193}, {224, 23}, {236, 70}, {226, 111}, {219, 142}, {228, 180}},
    {{20, 20}, {19, 61}, {11, 100}, {20, 113}, {30, 183}, {53, 30}, {61, 76}, {48, 99},
     {64, 134}, {64, 184}, {98, 24}, {107, 58}, {92, 101}, {109, 132}, {100, 176}, {150, 21},
     {131, 52}, {143, 103}, {136, 133}, {136, 173}, {181, 15}, {175, 62}, {171, 110},
     {200, 128}, {175, 172}, {227, 16}, {241, 55}, {220, 103}, {217, 139}, {235, 183}},
    {{28, 18}, {21, 64}, {16, 102}, {29, 140}, {24, 176}, {63, 21}, {74, 65}, {65, 92},
     {59, 149}, {70, 178}, {108, 23}, {114, 59}, {116, 104}, {106, 144}, {120, 178}, {156, 23},
     {153, 57}, {160, 105}, {156, 146}, {136, 173}, {198, 26}, {198, 58}, {200, 105},
     {190, 144}, {195, 181}, {242, 20}, {243, 58}, {237, 102}, {239, 132}, {233, 175}},
    {{28, 18}, {21, 64}, {16, 102}, {29, 140}, {20, 173}, {63, 21}, {74, 65}, {59, 103},
     {59, 140}, {74, 175}, {110, 23}, {114, 59}, {116, 105}, {106, 144}, {120, 178}, {152, 25},
     {157, 58}, {160, 105}, {156, 146}, {136, 173}, {198, 26}, {198, 58}, {200, 99},
     {185, 144}, {197, 173}, {242, 20}, {243, 61}, {237, 102}, {239, 132}, {233, 175}}};

// Right and bottom name the region's last pixel; the neighbour begins one further on. The last
// column runs to 12815 instead of 12671 and so is 144 pixels wider than the others.
TRect RegionRect(int32_t C, int32_t R) {
  return TRect{C * 2112, R * 1920, C == 5 ? 12815 : C * 2112 + 2111, R * 1920 + 1919};
}

// Gives -1 for anything but one to nine digits. Nine digits stay below the int32 limit, so the sum
// cannot overflow.
int32_t NumberOf(const std::string& Text) {
  if (Text.empty() || Text.size() > 9) return -1;
  int32_t n = 0;
  for (char c : Text) {
    if (c < '0' || c > '9') return -1;
    n = n * 10 + (c - '0');
  }
  return n;
}

// The ground file checked against its own counts. False for a width above
// 640, a height above 480, a list above 3,600 records or a file too short
// for what its counts announce.
struct TGroundFile {
  int32_t Width = 0, Height = 0;
  int32_t StepX = 1, StepY = 1;
  std::vector<uint8_t> Tiles;  // 5 bytes a tile, column by column
  std::array<std::vector<TGroundPlacement>, 4> Lists;
  std::vector<uint8_t> CellBits = std::vector<uint8_t>(CellBitsSize);

  // After false the members may be partly filled and must not be used. Reads past the end arrive
  // as EReadError and end in the same false.
  bool Parse(const uint8_t* Data, size_t Size) {
    try {
      RecordReader r(Data, Size);
      Width = r.U16();
      Height = r.U16();
      // The steps are stored with 128 added: 130 means 2 and 127 means -1.
      StepX = int32_t(r.U8()) - 128;
      StepY = int32_t(r.U8()) - 128;
      // Comes before the resize, so a spoiled header cannot ask for more than 640 x 480 tiles of 5
      // bytes.
      if (Width > MaxMapCols || Height > MaxMapRows) return false;
      Tiles.resize(size_t(5) * size_t(Width) * size_t(Height));
      r.Bytes(Tiles.data(), Tiles.size());
      for (auto& list : Lists) {
        // The count is held against both the limit and the bytes left, at 12 a record, before
        // memory is taken for it.
        const int32_t count = r.I32();
        if (count < 0 || count > MaxPlacements || !r.Has(size_t(count) * 12)) return false;
        list.resize(size_t(count));
        for (TGroundPlacement& p : list) {
          p.Id = r.U32();
          p.Col = r.I32();
          p.Row = r.I32();
        }
      }
      r.Skip(8);
      r.Bytes(CellBits.data(), CellBits.size());
      return true;
    } catch (const EReadError&) {
      return false;
    }
  }
};

}  // namespace

// ---------------------------------------------------------------------------
// Tables
// ---------------------------------------------------------------------------

int32_t TMirt_Draw::KindSlot(int32_t Kind) {
  for (int32_t s = 0; s < 35; ++s)
    if (KindTable[s].Kind == Kind) return s;
  return -1;
}

int32_t TMirt_Draw::KindTexture(int32_t Kind) {
  // For kind 8 this finds slot 6 and returns 21; a kind outside the table gives -1.
  const int32_t slot = KindSlot(Kind);
  return slot < 0 ? -1 : KindTable[slot].Texture;
}

int32_t TMirt_Draw::DefinitionSlot(uint32_t Id) {
  // Moves the id ranges down into the definition table. The highest slot is 9999 - 6400 = 3599,
  // the last of 3,600; ids from 5840 to 9989 and above 9999 have none.
  if (Id <= 999) return int32_t(Id);
  if (Id <= 1999) return int32_t(Id) - 500;
  if (Id <= 2199) return int32_t(Id) - 1300;
  if (Id <= 2399) return int32_t(Id) - 1450;
  if (Id <= 2599) return int32_t(Id) - 1600;
  if (Id <= 2999) return int32_t(Id) - 1750;
  if (Id <= 3199) return int32_t(Id) - 2100;
  if (Id <= 5839) return int32_t(Id) - 2250;
  if (Id >= 9990 && Id <= 9999) return int32_t(Id) - 6400;
  return -1;
}

// Both ends of a range belong to it.
bool IsFarmSpotItem(uint16_t Code) {
  static constexpr uint16_t Ranges[][2] = {
      {16121, 16125}, {44201, 44205}, {44211, 44211}, {44218, 44222}, {44226, 44229},
      {44231, 44231}, {55001, 55003}, {55028, 55048}, {59601, 59630}, {59634, 59663},
      {59667, 59696}};
  for (const auto& r : Ranges)
    if (Code >= r[0] && Code <= r[1]) return true;
  return false;
}

bool IsGatheringTool(int32_t Kind, uint16_t Tool) {
  // One list for each kind from 1 to 4. The lists are not all in ascending order, so they are
  // searched from end to end.
  static const std::vector<uint16_t> Tools[4] = {
      {45010, 45023, 45035, 45039, 45403, 45423},
      {45001, 45002, 45018, 45033, 45037, 45405, 45425},
      {45007, 45021, 45034, 45038, 45401, 45421},
      {45014, 45026, 45214, 45269, 45321, 45036, 45040, 45408, 45428}};
  if (Kind < 1 || Kind > 4) return false;
  const auto& list = Tools[Kind - 1];
  return std::find(list.begin(), list.end(), Tool) != list.end();
}

// Kind 4 takes farm items as well as its tools; the other kinds take nothing but their tools.
bool ToolFitsSpot(int32_t Kind, uint16_t Tool) {
  return IsGatheringTool(Kind, Tool) || (Kind == 4 && IsFarmSpotItem(Tool));
}

// ---------------------------------------------------------------------------
// Creation
// ---------------------------------------------------------------------------

TMirt_CahPic::TMirt_CahPic() {
  for (auto& pic : FPics) {
    pic = std::make_unique<Twb_PlainPic>();
    pic->SetSize(TileSize, TileSize);
  }
}

TMirt_CahPic::~TMirt_CahPic() = default;

// The order matters: archives are opened before pictures are read from them, the decode buffer is
// sized before the first texture, and the definitions exist before LoadObjectDefinitions fills
// them.
TMirt_Draw::TMirt_Draw()
    : FTiles(size_t(MaxMapCols) * MaxMapRows), FCellBits(CellBitsSize) {
  FWaterTime = TickClock;
  // The 20 x 15 cells match the 300 pictures handed out below.
  FTileCache.SetSize(20, 15);
  FMask = std::make_unique<Twb_Mem8bit>();
  FMountain = std::make_unique<Twb_Mem8bit>();
  FCoast = std::make_unique<Twb_Mem8bit>();
  for (auto& pic : FFarmPics) pic = std::make_unique<Twb_Mem8bit>();
  for (auto& pic : FWorkPics) pic = std::make_unique<Twb_Mem8bit>();
  // Every archive of the ground is one the world does without: a missing one
  // shows its grounds, objects and textures empty, and so does a spoiled one.
  for (int n = 15; n >= 5; --n)
    FGroundArchives.push_back(Twb_MrgFile::OpenOptional("pic\\MapMrg" + std::to_string(n) + ".mrg"));
  for (const char* name : ObjectArchiveNames) FObjectArchives.push_back(Twb_MrgFile::OpenOptional(name));
  // Later code picks these by position: 0 and 1 hold the map textures, 2 the plain "Dirt1".
  for (const char* name : {"pic\\Mirt_J5.mrg", "pic\\Mirt_J4.mrg", "pic\\Mirt_J.mrg",
                           "pic\\Mirt_J2.mrg", "pic\\Mirt_J3.mrg"})
    FTextureArchives.push_back(Twb_MrgFile::OpenOptional(name));
  FWorkArchive = Twb_MrgFile::OpenOptional("pic\\workpic2.mrg");
  LoadFixedPicture(*FMask, ObjectArchive("pic\\Mirt_Com5.mrg"), "Mask3");
  LoadFixedPicture(*FMountain, ObjectArchive("pic\\Mirt_Com.mrg"), "Mt1");
  FMountain->SetColorKeyed(true);
  FMountain->SetKeyColor(0);
  for (int i = 0; i < 14; ++i)
    LoadFixedPicture(*FFarmPics[size_t(i)], ObjectArchive("pic\\Mirt_Com.mrg"),
                     FarmPictureNames[i]);
  // The entries are named by item code: 0 to 3 give 44218 to 44221, 4 to 6 give 55001 to 55003,
  // and 7 to 27 give 55028 to 55048.
  auto workName = [](int i) {
    return std::to_string(i <= 3 ? 44218 + i : i <= 6 ? 55001 + (i - 4) : 55028 + (i - 7));
  };
  for (int i = 0; i < 28; ++i)
    LoadFixedPicture(*FWorkPics[size_t(i)], *FWorkArchive, workName(i).c_str());
  for (auto& pic : FFarmPics) pic->SetColorKeyed(true), pic->SetKeyColor(0);
  for (auto& pic : FWorkPics) pic->SetColorKeyed(true), pic->SetKeyColor(0);
  FDecodeBuffer.resize(DecodeBufferSize);
  // -1 marks a texture that is not loaded. Until a map is loaded, "Dirt1" in slot 0 is the single
  // texture.
  FTextureSlot.fill(-1);
  FTextures.push_back(LoadTexture("Dirt1", {FTextureArchives[2].get()}));
  FTextureSlot[0] = 0;
  // FCachePics owns the pictures and the cache receives plain pointers, so the pictures must not
  // be freed while the cache uses them. Picture 21 goes to column 1, row 1.
  for (int32_t n = 0; n < 300; ++n) {
    FCachePics.push_back(std::make_unique<TMirt_CahPic>());
    FTileCache.SetCellPayload(n % 20, n / 20, FCachePics.back().get());
  }
  // One definition for every slot DefinitionSlot can return. They are made here once and filled in
  // place later.
  for (int32_t s = 0; s < MaxPlacements; ++s)
    FDefinitions.push_back(std::make_unique<TMirt_Com>(*this));
  for (TObjectPic& entry : FObjectPics) {
    entry.Pic = std::make_unique<Twb_Mem8bit>();
    entry.Pic->SetColorKeyed(true);
  }
  FMask->SetColorKeyed(true);
  // The mask is keyed on 0xFFFF, unlike the mountain, coast, farm and work pictures, which are
  // keyed on 0.
  FMask->SetKeyColor(0xFFFF);
  ResetView();
  LoadObjectDefinitions();
  FBattleGround = 10000;
  FWorkHover = 0;
  FLastHitObject = 0;
  // Regions are stored column by column: column 2, row 3 is record 13.
  for (int32_t m = 0; m < 6; ++m)
    for (int32_t c = 0; c < 6; ++c)
      for (int32_t r = 0; r < 5; ++r) {
        const auto& spot = RegionFallbacks[m][c * 5 + r];
        FRegions[size_t(m)][size_t(c * 5 + r)] = TRegionSpot{RegionRect(c, r), TPoint{spot[0], spot[1]}};
      }
  // LoadLandBits stops at the first archive that has the map, so an entry here hides one of the
  // same name in the next.
  FLandArchives.push_back(Twb_MrgFile::OpenOptional("dat\\SeaBK1.mrg"));
  FLandArchives.push_back(Twb_MrgFile::OpenOptional("dat\\SeaBK.mrg"));
}

TMirt_Draw::~TMirt_Draw() = default;

// Compares the whole path as spelled in the table; any other spelling throws.
Twb_MrgFile& TMirt_Draw::ObjectArchive(const char* Name) {
  for (size_t i = 0; i < 11; ++i)
    if (std::strcmp(ObjectArchiveNames[i], Name) == 0) return *FObjectArchives[i];
  throw ERangeError("no such object archive");
}

void TMirt_Draw::LoadFixedPicture(Twb_Mem8bit& Pic, Twb_MrgFile& Archive, const char* Name) {
  // A picture that is not in the archive leaves Pic as it was, so a caller replacing an old
  // picture must pass a new one.
  const int32_t index = Archive.IndexOf(Name);
  if (index < 0) return;
  Archive.Seek(index, 0);
  Pic.LoadFromMrg(Archive, index);
}

// Without both files, or when one cannot be read, the definitions keep their initial values.
void TMirt_Draw::LoadObjectDefinitions() {
  const std::string posPath = DataFolder + "pic\\Comt2.Pos";
  const std::string pakPath = DataFolder + "Pic\\S02.pak";
  if (!Files::FileExists(posPath) || !Files::FileExists(pakPath)) return;
  std::string pos, pak;
  try {
    pos = Files::ReadAll(posPath);
    pak = Files::ReadAll(pakPath);
  } catch (const EInOutError&) {
    return;
  }
  RecordReader index(pos);
  // The index is a row of 8-byte pairs, id and offset; a shorter remainder at the end is ignored.
  while (index.Has(8)) {
    const int32_t slot = DefinitionSlot(index.U32());
    // Held in 64 bits so that adding 124 below cannot overflow for an offset near the int32 limit.
    const int64_t offset = index.I32();
    // A record must hold its 124 fixed bytes inside the file.
    if (slot < 0 || offset < 0 || offset + 124 > int64_t(pak.size())) continue;
    RecordReader rec(pak, size_t(offset));
    TMirt_Com& d = *FDefinitions[size_t(slot)];
    TShortString<99> file;
    rec.Str(file);
    const std::string name = file.Text();
    // Keeps the text before the first dot, at most 20 characters: "tree.bmp" becomes "tree".
    // Without a dot, find returns the largest size_t and the limit of 20 applies.
    d.FName = name.substr(0, std::min<size_t>(name.find('.'), 20));
    d.FPicture = rec.I32();
    d.FWidth = rec.U16();
    d.FHeight = rec.U16();
    d.FAnchorX = rec.U16();
    d.FAnchorY = rec.U16();
    d.FReserved1 = rec.U8();
    rec.Skip(1);
    d.FFrameCount = rec.U8();
    rec.Skip(1);
    // The byte is signed, so 255 means -1.
    d.FDelayAdjust = int8_t(rec.U8());
    rec.Skip(1);
    d.FReserved2 = rec.U8();
    d.FReserved3 = rec.I32();
    d.FFrameRect = TRect{0, 0, d.FWidth, d.FHeight};
  }
}

// ---------------------------------------------------------------------------
// Loading a map
// ---------------------------------------------------------------------------

void TMirt_Draw::LoadLandBits(const std::string& Name) {
  // Cleared first: a map found in no archive has no land at all, and a short entry leaves zeros
  // behind its end.
  FLandBits.fill(0);
  for (auto& archive : FLandArchives) {
    const int32_t index = archive->IndexOf(Name);
    if (index < 0) continue;
    const int32_t size = std::min(archive->GetSize(index), LandBitsSize);
    if (size > 0) archive->ReadAt(index, FLandBits.data(), size, 0);
    break;
  }
}

void TMirt_Draw::LoadSeaZoneLand() {
  FLandBits.fill(0);
  const std::string path = DataFolder + "dat\\9857.sbk";
  if (Files::FileExists(path)) {
    try {
      const std::string bytes = Files::ReadAll(path);
      // A file longer than the table is cut, and a shorter one leaves the rest zero.
      std::memcpy(FLandBits.data(), bytes.data(), std::min<size_t>(bytes.size(), LandBitsSize));
    } catch (const EInOutError&) {
    }
  }
  // Set after the file is read, so these tiles are not land whatever it says. A byte covers eight
  // columns of one row: with 480 rows, 8736 = 18 x 480 + 96 is row 96 of columns 144 to 151, and
  // 9216 to 9219 are rows 96 to 99 of columns 152 to 159.
  FLandBits[8736] = 0;
  for (int i = 9216; i <= 9219; ++i) FLandBits[size_t(i)] = 0;
}

bool TMirt_Draw::ReadGround(const std::string& Name) {
  // The first archive that has the name decides, even if its entry proves spoiled. The archives
  // were opened from number 15 down to 5, so the higher number wins.
  for (auto& archive : FGroundArchives) {
    const int32_t index = archive->IndexOf(Name);
    if (index < 0) continue;
    std::vector<uint8_t> packed(size_t(std::max(archive->GetSize(index), 0)));
    if (!packed.empty()) archive->ReadAt(index, packed.data(), int32_t(packed.size()), 0);
    // The header's size, when there is a sound one, sizes the output; what is
    // unpacked is never more than the largest ground.
    const int64_t declared = GetLzssSizeChecked(packed.data(), packed.size());
    const size_t capacity = size_t(declared > 0 ? std::min<int64_t>(declared, MaxGroundFileSize)
                                                : MaxGroundFileSize);
    std::vector<uint8_t> data(capacity);
    const size_t got = LzssDecode(packed.size(), packed.data(), data.data(), capacity);
    bool reported = false;
    // A wrong size is reported but the data is still parsed, since the ground may be whole all the
    // same. The flag keeps a failed parse from showing the box a second time.
    if (declared <= 0 || int64_t(got) != declared) {
      ShowMessage("express error");
      reported = true;
    }
    // Parsed into a local first, so a spoiled file leaves the current ground untouched.
    TGroundFile file;
    if (!file.Parse(data.data(), got)) {
      if (!reported) ShowMessage("express error");
      return false;
    }
    // Tiles beyond the new map's size must read as zero and not as remains of a larger map.
    std::fill(FTiles.begin(), FTiles.end(), TGroundTile{});
    FWidth = file.Width;
    FHeight = file.Height;
    ResetView();
    FStepX = file.StepX;
    FStepY = file.StepY;
    for (int32_t c = 0; c < FWidth; ++c)
      for (int32_t r = 0; r < FHeight; ++r) {
        // The file packs its columns by the map's own height, while FTiles has room for MaxMapRows
        // in each. In a map 100 tiles high, column 1 starts at tile 100 of the file but at
        // MaxMapRows here.
        const uint8_t* t = file.Tiles.data() + (size_t(c) * size_t(FHeight) + size_t(r)) * 5;
        FTiles[size_t(c) * MaxMapRows + size_t(r)] = TGroundTile{t[0], t[1], t[2], t[3], t[4]};
      }
    for (size_t n = 0; n < 4; ++n) FLists[n] = std::move(file.Lists[n]);
    FCellBits = std::move(file.CellBits);
    return true;
  }
  return false;
}

void TMirt_Draw::LoadMap(const std::string& MapName) {
  std::string name = MapName == "9115" ? "9114" : MapName;
  // Land bits are read before the names below are exchanged: 9853 has its own land but shares the
  // ground of 9120. Map 9115 was exchanged already and takes both from 9114.
  LoadLandBits(name);
  if (name == "9857") LoadSeaZoneLand();
  if (name == "9853" || name == "9854" || name == "9855" || name == "9856")
    name = "9120";
  else if (name == "9140" || name == "9141")
    name = "9122";
  else if (name == "6457")
    name = "1000";
  if (name == "8201") name = "9501";
  if (name == "9302") name = "9103";
  if (name == "9301") name = "9104";
  if (name.compare(0, 2, "95") == 0) name = "9501";
  // This is the name of the ground, not the one asked for, so 6457 also receives the cell fixes of
  // 1000.
  FMapName = name;

  // A name that is not a plain number gives -1 and falls in none of the ranges.
  const int32_t number = NumberOf(name);
  FSeaCoast = name.compare(0, 2, "98") == 0 || InRange(number, 9119, 9120) ||
              InRange(number, 9136, 9137) || InRange(number, 9220, 9223) ||
              InRange(number, 9314, 9316);
  // A new picture, because LoadFixedPicture would leave the previous map's coast standing if the
  // entry is missing.
  FCoast = std::make_unique<Twb_Mem8bit>();
  if (FSeaCoast)
    LoadFixedPicture(*FCoast, ObjectArchive("pic\\Mirt_Com4.mrg"), "Coast2");
  else
    LoadFixedPicture(*FCoast, ObjectArchive("pic\\Mirt_Com.mrg"), "Coast");
  FCoast->SetColorKeyed(true);
  FCoast->SetKeyColor(0);
  // The first four characters decide here, so a longer name such as "9130" with a suffix still
  // counts as a maze.
  const int32_t first4 = NumberOf(name.substr(0, 4));
  FMaze = InRange(first4, 9130, 9134) || first4 == 9306 || InRange(first4, 9311, 9313);
  FMountain = std::make_unique<Twb_Mem8bit>();
  if (FMaze)
    LoadFixedPicture(*FMountain, ObjectArchive("pic\\Mirt_Com5.mrg"), "MazRoad");
  else
    LoadFixedPicture(*FMountain, ObjectArchive("pic\\Mirt_Com.mrg"), "Mt1");
  FMountain->SetColorKeyed(true);
  FMountain->SetKeyColor(0);

  ReadGround(name);
  // Needs the tiles just read and FSeaCoast, which are both set by now.
  LoadGroundTextures();
  // The cached tile pictures belong to the previous ground. The cache starts one tile before the
  // view in both directions.
  FTileCache.ResetAndRelease(FViewCol - 1, FViewRow - 1);
  // Must follow ReadGround, which replaces all the cell bits.
  ApplyCellFixes();
}

void TMirt_Draw::ApplyCellFixes() {
  if (FMapName == "2000") {
    // Pixel (8501, 5572) is cell (531, 348).
    SetCellBlocked(8501, 5572, false);
    SetCellBlocked(8836, 5751, false);
  } else if (FMapName == "1000") {
    SetCellBlocked(9624, 2011, false);
    SetCellBlocked(9305, 2200, false);
  }
}

std::unique_ptr<Twb_PlainPic> TMirt_Draw::LoadTexture(const std::string& Name,
                                                      const std::vector<Twb_MrgFile*>& Archives) {
  auto pic = std::make_unique<Twb_PlainPic>();
  pic->SetSize(TextureWidth, TextureHeight);
  // Black is what the caller gets when the texture cannot be loaded; the result is never null.
  std::memset(pic->Bits, 0, size_t(TextureWidth) * TextureHeight * 2);
  // The first archive with the name is the last one tried, even if its picture turns out unusable.
  for (Twb_MrgFile* archive : Archives) {
    const int32_t index = archive->IndexOf(Name);
    if (index < 0) continue;
    TIJL_JpgToBmp jpeg;
    jpeg.LoadEntry(index, *archive);
    // Only a colour picture that covers the whole texture can fill it.
    if (jpeg.Ready && jpeg.JpgChannels == 3 && jpeg.JpgWidth >= TextureWidth &&
        jpeg.JpgHeight >= TextureHeight) {
      jpeg.Decode(FDecodeBuffer.data(), TRect{0, 0, TextureWidth, TextureHeight});
      // Checked again because decoding itself can fail after a sound header.
      if (jpeg.Ready) {
        pic->LoadFrom24Bit(FDecodeBuffer.data());
        return pic;
      }
    }
    break;
  }
  // The desktop draws the box: in BIG5 unless its locale is Simplified
  // Chinese, as every other game text handed to it.
  ShowDisplayMessage(Name + GB("缺图"));
  return pic;
}

void TMirt_Draw::LoadGroundTextures() {
  bool marked[35] = {};
  for (int32_t c = 0; c < FWidth; ++c)
    for (int32_t r = 0; r < FHeight; ++r) {
      const int32_t kind = Tile(c, r).Kind;
      auto mark = [&](int32_t k) {
        const int32_t t = KindTexture(k);
        if (t >= 0) marked[t] = true;
      };
      // Kinds 80, 90 and 98 each bring two further kinds with them, so a tile of kind 80 also
      // loads the textures of 84 and 88.
      if (kind == 80) {
        mark(80), mark(84), mark(88);
      } else if (kind == 90) {
        mark(90), mark(92), mark(94);
      } else if (kind == 98) {
        mark(98), mark(99), mark(100);
      } else {
        mark(kind);
      }
    }
  FTextures.clear();
  FTextureSlot.fill(-1);
  std::vector<Twb_MrgFile*> mapArchives = {FTextureArchives[0].get(), FTextureArchives[1].get()};
  for (int32_t t = 0; t < 35; ++t) {
    if (!marked[t]) continue;
    std::string name = TextureNames[t];
    // Sea maps swap six water textures for water7 to water12 by their place in the list: texture
    // 23 is at position 3 and becomes "water10".
    if (FSeaCoast) {
      static const int32_t water[6] = {18, 19, 20, 23, 24, 25};
      for (int32_t w = 0; w < 6; ++w)
        if (water[w] == t) name = "water" + std::to_string(7 + w);
    }
    // Taken before the push, so it is the index the new texture will have.
    FTextureSlot[size_t(t)] = int32_t(FTextures.size());
    FTextures.push_back(LoadTexture(name, mapArchives));
  }
  // Stands last and has no entry in FTextureSlot; it is reached as the final element of FTextures.
  FTextures.push_back(LoadTexture("Dirt1", {FTextureArchives[2].get()}));
}

void TMirt_Draw::FreeGroundTextures() {
  // Frees the pictures but keeps the list's length and the slots, so the entries are null until
  // LoadGroundTextures builds the list anew.
  for (auto& texture : FTextures) texture.reset();
}

// ---------------------------------------------------------------------------
// Cells and tiles
// ---------------------------------------------------------------------------

TGroundTile TMirt_Draw::TileOrZero(int32_t Col, int32_t Row) const {
  // Tests the size of the array, not of the map; between the two the tiles are zero because
  // ReadGround clears them.
  if (Col < 0 || Row < 0 || Col >= MaxMapCols || Row >= MaxMapRows) return TGroundTile{};
  return Tile(Col, Row);
}

void TMirt_Draw::SetCellBlocked(int32_t X, int32_t Y, bool Blocked) {
  // X and Y are pixels. A cell is 16 pixels wide and a tile has three each way, hence the limits
  // below.
  const int32_t cx = X / 16, cy = Y / 16;
  if (cx < 0 || cy < 0 || cx >= FWidth * 3 || cy >= FHeight * 3) return;
  uint8_t& byte = FCellBits[size_t(cx / 8) * CellBitsRows + size_t(cy)];
  // The highest bit is the leftmost cell: cell column 531 is byte column 66, and its remainder 3
  // gives 0x10.
  const uint8_t bit = uint8_t(0x80 >> (cx % 8));
  byte = Blocked ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

bool TMirt_Draw::IsLandTile(int32_t X, int32_t Y) const {
  const int32_t col = X / TileSize, row = Y / TileSize;
  // Everything outside the table counts as land.
  if (col < 0 || row < 0 || col >= MaxMapCols || row >= MaxMapRows) return true;
  // Here the lowest bit is the first column, the reverse of the cell bits: column 9 is byte column
  // 1, bit 2.
  return FLandBits[size_t(col / 8) * MaxMapRows + size_t(row)] & (1 << (col % 8));
}

void TMirt_Draw::SetLandTileBit(int32_t Column, int32_t Row, bool Value) {
  // Writes only inside the current map, while IsLandTile reads the whole table.
  if (Column < 0 || Row < 0 || Column >= FWidth || Row >= FHeight) return;
  if (Column >= MaxMapCols || Row >= MaxMapRows) return;
  uint8_t& bits = FLandBits[size_t(Column / 8) * MaxMapRows + size_t(Row)];
  const uint8_t bit = uint8_t(1 << (Column % 8));
  bits = Value ? uint8_t(bits | bit) : uint8_t(bits & ~bit);
}

// ---------------------------------------------------------------------------
// Battle ground and regions
// ---------------------------------------------------------------------------

void TMirt_Draw::ComputeBattleGround(uint16_t X, uint16_t Y, uint8_t BattleKind) {
  // Rounds up to whole tiles: X = 96 gives 2 and X = 97 gives 3.
  const int32_t col = X / 48 + (X % 48 ? 1 : 0);
  const int32_t row = Y / 48 + (Y % 48 ? 1 : 0);
  int32_t number = 10000;
  if (BattleKind < 1 || BattleKind > 4) number += 1000;
  struct TSpecial {
    uint32_t Lo, Hi;
    int32_t Add;
  };
  static constexpr TSpecial Specials[] = {
      {3250, 3269, 311}, {3270, 3285, 310}, {3286, 3301, 314}, {3302, 3309, 313}, {3310, 3333, 312}};
  // An object of the special ranges within one tile of the spot settles the result before any tile
  // is counted: id 3300 with battle kind 1 gives 10314. The first match in list order wins.
  for (const TGroundPlacement& p : FLists[0]) {
    if (p.Col < col - 1 || p.Col > col + 1 || p.Row < row - 1 || p.Row > row + 1) continue;
    for (const TSpecial& s : Specials)
      if (p.Id >= s.Lo && p.Id <= s.Hi) {
        FBattleGround = uint16_t(number + s.Add);
        return;
      }
  }
  auto inside = [&](int32_t c, int32_t r) { return c >= 0 && r >= 0 && c < FWidth && r < FHeight; };
  // Water is counted over 6 x 6 tiles but mountains over 9 x 13, and the bare counts are compared.
  // On a tie the water's 200 is added.
  int32_t water = 0, mountains = 0;
  for (int32_t c = col - 3; c <= col + 2; ++c)
    for (int32_t r = row - 3; r <= row + 2; ++r)
      if (inside(c, r) && (Tile(c, r).Kind == 80 || Tile(c, r).Kind == 90)) ++water;
  for (int32_t c = col - 4; c <= col + 4; ++c)
    for (int32_t r = row - 6; r <= row + 6; ++r)
      if (inside(c, r) && Tile(c, r).Mountain != 0) ++mountains;
  if (water && mountains)
    number += mountains > water ? 100 : 200;
  else if (mountains)
    number += 100;
  else if (water)
    number += 200;
  // Tile kinds are gathered into five classes over 11 x 11 = 121 tiles. Kinds not listed, and
  // places off the map, count for none.
  int32_t classes[5] = {};
  for (int32_t c = col - 5; c <= col + 5; ++c)
    for (int32_t r = row - 5; r <= row + 5; ++r) {
      if (!inside(c, r)) continue;
      switch (Tile(c, r).Kind) {
        case 0: case 4: case 8: case 24: ++classes[0]; break;
        case 12: ++classes[1]; break;
        case 40: case 44: case 48: case 52: case 54: ++classes[2]; break;
        case 60: case 62: case 64: ++classes[3]; break;
        case 30: case 34: case 38: ++classes[4]; break;
        default: break;
      }
    }
  // A class must pass 60 percent in whole numbers: 73 tiles give 60 and fail, 74 give 61 and pass.
  // No two classes can pass together. Without a winner 1 is added, the same as for kind 12. Tiles
  // off the map still weigh in the 121, which makes passing harder at the border.
  int32_t add = 1;
  for (int32_t k = 0; k < 5; ++k)
    if (classes[k] * 100 / 121 > 60) {
      add = k;
      break;
    }
  FBattleGround = uint16_t(number + add);
}

void TMirt_Draw::RelocateInRegion(int32_t MapNumber, int32_t& X, int32_t& Y) const {
  // Only 1000, 2000 and so on up to 6000 have regions; for other maps, and for a point in no
  // region, X and Y stay as they are.
  if (MapNumber % 1000 != 0 || MapNumber < 1000 || MapNumber > 6000) return;
  for (const TRegionSpot& spot : FRegions[size_t(MapNumber / 1000 - 1)])
    if (spot.Region.Contains(X, Y)) {
      // The fallback is a tile, so it is turned into the pixel of that tile's top left corner.
      X = spot.Fallback.X * TileSize;
      Y = spot.Fallback.Y * TileSize;
      return;
    }
}
