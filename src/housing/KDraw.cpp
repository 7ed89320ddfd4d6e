#include "housing/KDraw.h"

#include <algorithm>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "scene/game_input.h"
#include "scene/wb_scene.h"

std::unique_ptr<TMirt_KDraw> HqLayout;
std::unique_ptr<TMirt_KBuildingNPC> HqBuildings;
std::unique_ptr<TKMirt_CachePic> HouseCachePic;
std::unique_ptr<TZOV_KDraw> HomeLayout;
int32_t HQLayoutEditRequests = 0;

void RequestHQLayoutEdit() { ++HQLayoutEditRequests; }

void (*HeadquartersBuildingClick)(uint16_t Kind) = nullptr;

void TMirt_NPCModule::Press() {
  const bool menuKind = (FKind >= 93 && FKind <= 97) || (FKind >= 160 && FKind <= 162);
  if (menuKind && HeadquartersBuildingClick) HeadquartersBuildingClick(FKind);
}

namespace {
// Floor division, so points left of or above the grid fall in negative cells.
int32_t FloorDiv(int32_t A, int32_t B) { return A >= 0 ? A / B : -((-A + B - 1) / B); }
}  // namespace

void TLayoutEditor::PixelToCell(int32_t X, int32_t Y, int32_t& U, int32_t& V) const {
  U = FloorDiv(X, CellPixels);
  V = FloorDiv(Y, CellPixels);
}

void TLayoutEditor::CellToPixel(int32_t U, int32_t V, int32_t& X, int32_t& Y) const {
  X = U * CellPixels + CellPixels / 2;
  Y = V * CellPixels + CellPixels / 2;
}

bool TLayoutEditor::IsCellBlocked(int32_t V, int32_t U) const {
  if (U < 0 || V < 0 || U >= GridCells || V >= GridCells) return true;
  return !FBlockedCells.empty() && FBlockedCells[size_t(V) * GridCells + size_t(U)] != 0;
}

void TLayoutEditor::SetCellBlocked(int32_t U, int32_t V, bool Blocked) {
  if (U < 0 || V < 0 || U >= GridCells || V >= GridCells) return;
  if (FBlockedCells.empty()) FBlockedCells.assign(size_t(GridCells) * GridCells, 0);
  FBlockedCells[size_t(V) * GridCells + size_t(U)] = Blocked ? 1 : 0;
}

bool TLayoutEditor::IsPixelBlocked(int32_t X, int32_t Y) const {
  int32_t u, v;
  PixelToCell(X, Y, u, v);
  return IsCellBlocked(v, u);
}

void TLayoutEditor::SnapToCell(int32_t& X, int32_t& Y) const {
  int32_t u, v;
  PixelToCell(X, Y, u, v);
  CellToPixel(u, v, X, Y);
}

void TLayoutEditor::DrawFloor(int32_t, int32_t, std::vector<int32_t>& Pieces) { Pieces.clear(); }

void TLayoutEditor::PieceBase(int32_t, int32_t& X, int32_t& Y) const { X = Y = 0; }

void TLayoutEditor::DrawBuilding(int32_t, int32_t, int32_t) {}

TMirt_KBuildingNPC::TMirt_KBuildingNPC() : ZoneLists(ZoneCount) {}

int32_t TMirt_KBuildingNPC::ZoneOfMap(int32_t Map) {
  const int32_t zone = (Map % 100) * 2 + (Map / 100 == 97 ? 1 : 0);
  return zone >= 0 && zone < ZoneCount ? zone : 0;
}

void TMirt_KBuildingNPC::LoadZoneBuildings(int32_t Zone) {
  if (Zone < 0 || Zone >= ZoneCount || Zone == 0) return;
  ZoneLists[0] = ZoneLists[size_t(Zone)];
  ZoneCounts[0] = ZoneCounts[Zone];
}

void TMirt_KBuildingNPC::SetBuildingState(int32_t Slot, uint8_t State) {
  if (Slot < 0 || Slot >= ListSize) return;
  ZoneLists[0][size_t(Slot)].State = State;
  if (CurrentZone > 0 && CurrentZone < ZoneCount) ZoneLists[size_t(CurrentZone)][size_t(Slot)].State = State;
  // The battle's drawing list shows the same state.
  if (HqLayout && size_t(Slot) < HqLayout->FBuildingList.size()) HqLayout->FBuildingList[size_t(Slot)].State = State;
}

void TMirt_KDraw::CollectLiveObjectsAt(int32_t CellX, int32_t CellY) {
  HitCount = 0;
  for (int32_t& hit : HitList) hit = -1;
  if (!HqBuildings) return;
  const auto& live = HqBuildings->ZoneLists[0];
  for (int32_t i = 0; i < TMirt_KBuildingNPC::ListSize && HitCount < 101; ++i) {
    const BuildingRecord& b = live[size_t(i)];
    if (b.Kind == 0) continue;
    if (CellX > int64_t(b.CellX) - b.Width && CellX <= b.CellX && CellY > int64_t(b.CellY) - b.Depth &&
        CellY <= b.CellY)
      HitList[HitCount++] = i;
  }
}

uint16_t TMirt_KBuildingNPC::NpcIdOfKind(int32_t Kind) {
  struct TRange {
    int32_t From, To;
    uint16_t NpcId;
  };
  static constexpr TRange kNpcIds[] = {
      {1, 1, 45001},     {2, 2, 45002},     {3, 3, 45004},     {4, 5, 45005},     {6, 8, 45012},
      {12, 12, 45006},   {13, 13, 45007},   {14, 25, 45008},   {26, 28, 45009},   {29, 30, 45005},
      {31, 32, 45006},   {33, 34, 45003},   {35, 35, 45004},   {36, 37, 45015},   {38, 39, 45012},
      {40, 41, 45016},   {42, 43, 45010},   {44, 45, 45011},   {46, 49, 45005},   {50, 58, 45012},
      {59, 62, 45013},   {63, 64, 45014},   {65, 65, 45015},   {66, 66, 45016},   {67, 67, 45015},
      {68, 71, 45016},   {72, 72, 45017},   {73, 74, 45018},   {75, 76, 45019},   {77, 78, 45020},
      {79, 79, 46001},   {80, 80, 45017},   {85, 85, 46002},   {87, 87, 46003},   {91, 91, 45012},
      {92, 92, 45015},   {93, 93, 44003},   {94, 94, 44004},   {95, 95, 44005},   {96, 96, 44006},
      {97, 97, 44007},   {98, 98, 45028},   {99, 99, 45029},   {100, 100, 45025}, {101, 101, 45026},
      {102, 102, 45027}, {103, 103, 45023}, {104, 104, 45024}, {155, 155, 45028}, {156, 156, 45029},
      {160, 160, 41391}, {161, 161, 41392}, {162, 162, 41393},
  };
  for (const TRange& r : kNpcIds)
    if (Kind >= r.From && Kind <= r.To) return r.NpcId;
  return 0;
}

int32_t TMirt_KBuildingNPC::AddStored(uint16_t Kind, uint16_t CellX, int32_t Depth, int32_t Width, uint8_t Layer,
                                      uint16_t CellY) {
  const size_t zone = size_t(CurrentZone >= 0 && CurrentZone < ZoneCount ? CurrentZone : 0);
  auto& list = ZoneLists[zone];
  int32_t slot = 0;
  while (slot < ListSize && list[size_t(slot)].Kind != 0) ++slot;
  if (slot == ListSize) return 0;
  // The guardian buildings keep their fixed footprints.
  if (Kind == 93 || Kind == 95 || Kind == 97 || Kind == 161 || Kind == 162) {
    Width = 3;
    Depth = 2;
  } else if (Kind == 96 || Kind == 160) {
    Width = Depth = 2;
  } else if (Kind == 94) {
    Width = Depth = 1;
  }
  BuildingRecord r;
  r.NpcId = NpcIdOfKind(Kind);
  r.Kind = Kind;
  r.CellX = CellX;
  r.CellY = CellY;
  r.Layer = Layer;
  r.Width = Width;
  r.Depth = Depth;
  list[size_t(slot)] = r;
  ++ZoneCounts[zone];
  if (zone != 0) {
    ZoneLists[0][size_t(slot)] = r;
    ++ZoneCounts[0];
  }
  return slot;
}

void TMirt_KBuildingNPC::PlaceBuilding(uint8_t Kind, uint8_t A, uint8_t B) {
  FPlaced.push_back({Kind, A, B});
  PlaceKindAt(Kind, A, B);
}

void TMirt_KBuildingNPC::PlaceKindAt(uint16_t Kind, int32_t A, int32_t B) {
  if (!HqLayout) {
    AddStored(Kind, uint16_t(A), 1, 1, 1, uint16_t(B));
    return;
  }
  if (HqLayout->SelectedKind != Kind) HqLayout->SelectBuildingKind(Kind);
  HqLayout->PlaceStoredAt(A, B);
}

namespace {

struct TFixedBuilding {
  uint16_t Kind;
  uint8_t CellX, CellY;
};

// The fixed buildings of the headquarters maps 9601-9613 by map.
const std::vector<TFixedBuilding>& FixedBuildingsOf(int32_t Map) {
  static const std::vector<TFixedBuilding> none;
  static const std::vector<TFixedBuilding> guardians[5] = {
      {{93, 32, 64}}, {{94, 32, 64}}, {{95, 32, 64}}, {{97, 32, 64}}, {{96, 32, 64}}};
  static const std::vector<TFixedBuilding> m9606 = {{126, 81, 100}, {93, 83, 102}, {122, 110, 123},
                                                    {123, 89, 120}, {124, 78, 106}, {125, 77, 98}};
  static const std::vector<TFixedBuilding> m9607 = {{127, 82, 101}, {153, 83, 104}, {94, 83, 101},
                                                    {128, 146, 121}, {129, 128, 122}, {130, 107, 121},
                                                    {131, 86, 121}};
  static const std::vector<TFixedBuilding> m9608 = {
      {95, 88, 106}, {133, 117, 125}, {134, 104, 128}, {135, 95, 128}, {136, 84, 123}};
  static const std::vector<TFixedBuilding> m9609 = {{97, 83, 101},   {137, 143, 118}, {138, 130, 117},
                                                    {139, 111, 117}, {140, 92, 117},  {141, 86, 107},
                                                    {142, 86, 97}};
  static const std::vector<TFixedBuilding> m9610 = {{96, 83, 101},   {144, 150, 118}, {145, 140, 118},
                                                    {147, 129, 117}, {148, 99, 118},  {149, 92, 117},
                                                    {150, 76, 118},  {151, 88, 100},  {152, 114, 119},
                                                    {154, 84, 108}};
  // 9611-9613 are 9610, 9608 and 9609 with another guardian.
  static const auto withGuardian = [](std::vector<TFixedBuilding> List, uint16_t Kind) {
    List[0].Kind = Kind;
    return List;
  };
  static const std::vector<TFixedBuilding> m9611 = withGuardian(m9610, 160);
  static const std::vector<TFixedBuilding> m9612 = withGuardian(m9608, 161);
  static const std::vector<TFixedBuilding> m9613 = withGuardian(m9609, 162);
  static const std::vector<TFixedBuilding>* const maps[8] = {&m9606, &m9607, &m9608, &m9609,
                                                             &m9610, &m9611, &m9612, &m9613};
  if (Map >= 9601 && Map <= 9605) return guardians[Map - 9601];
  if (Map >= 9606 && Map <= 9613) return *maps[Map - 9606];
  return none;
}

// The banner line of an even zone: its column and the rows it runs over.
struct TBannerLine {
  int32_t CellX, FromY, ToY;
};

TBannerLine BannerLineOf(int32_t Zone) {
  if (Zone <= 10) return {90, 45, 84};
  switch (Zone) {
    case 12: return {148, 87, 122};
    case 14: return {152, 96, 120};
    case 16: case 24: return {150, 92, 122};
    case 18: case 26: return {151, 93, 116};
    default: return {146, 96, 116};  // zones 20 and 22
  }
}

bool InHeadquartersBattle() { return DZ_Fight && DZ_Fight->FMapId / 100 == 96; }

}  // namespace

void TMirt_KBuildingNPC::PlaceFixedBuildings() {
  const int32_t zone = CurrentZone >= 0 && CurrentZone < ZoneCount ? CurrentZone : 0;
  if (zone % 2 == 0 && !InHeadquartersBattle()) {
    const TBannerLine line = BannerLineOf(zone);
    for (int32_t y = line.FromY; y <= line.ToY; y += 5) PlaceKindAt(42, line.CellX, y);
  }
  // The even zones are the maps 9600 on; the odd ones are the halls.
  if (zone % 2 == 0)
    for (const TFixedBuilding& b : FixedBuildingsOf(9600 + zone / 2)) PlaceKindAt(b.Kind, b.CellX, b.CellY);
  ZoneCounts[zone] = ZoneCounts[0];
}

TMirt_KDraw::TMirt_KDraw() {
  for (int32_t& hit : HitList) hit = -1;
  if (Files::FileExists(DataFolder + "pic\\mirt_Kbjs.pkb"))
    Shapes.Load(DataFolder + "pic\\mirt_Kbjs.pkb", DataFolder + "pic\\mirt_Kcbs.pkb");
}

TMirt_KDraw::~TMirt_KDraw() = default;

uint32_t TLayoutEditor::LittleEndian(const uint8_t* P, int Bytes) {
  uint32_t v = 0;
  for (int i = Bytes - 1; i >= 0; --i) v = v << 8 | P[i];
  return v;
}

const TLayoutEditor* BuildingLayout(TSceneMode Mode) {
  if (Mode == TSceneMode::HomeGrounds) return HomeLayout.get();
  return HqLayout.get();
}

TKindShapeFiles::TKindShapeFiles() = default;
TKindShapeFiles::~TKindShapeFiles() = default;
TKindShapeFiles::TKindShapeFiles(TKindShapeFiles&&) noexcept = default;
TKindShapeFiles& TKindShapeFiles::operator=(TKindShapeFiles&&) noexcept = default;

void TKindShapeFiles::Load(const std::string& PictureFile, const std::string& LayoutFile) {
  PictureTable.clear();
  PictureIndex.assign(65536, 0);
  KindOffsets.clear();
  FLayoutFile.reset();
  try {
    // Records past the 2001 the table holds are left unread, and so is a
    // trailing partial record.
    const ReadOnlyFile pictures(PictureFile);
    const int64_t count = std::min<int64_t>(pictures.Size() / 9, MaxPictures);
    std::vector<uint8_t> bytes(size_t(count) * 9);
    if (count > 0) pictures.ReadAt(0, bytes.data(), bytes.size());
    for (int64_t i = 0; i < count; ++i) {
      const uint8_t* r = &bytes[size_t(i) * 9];
      const TPictureRecord rec{uint16_t(TLayoutEditor::LittleEndian(r, 2)), r[2], r[3], r[4]};
      PictureIndex[rec.Number] = uint16_t(i);
      PictureTable.push_back(rec);
    }
    auto layout = std::make_unique<ReadOnlyFile>(LayoutFile);
    uint8_t head[2];
    layout->ReadAt(0, head, 2);
    // Kinds past the 1000 the offsets hold are left unread.
    const int32_t declared = int32_t(TLayoutEditor::LittleEndian(head, 2));
    const int32_t kinds = std::min<int32_t>(declared, MaxKinds);
    std::vector<uint8_t> sizes(size_t(kinds) * 4);
    if (kinds > 0) layout->ReadAt(2, sizes.data(), sizes.size());
    int64_t offset = 2 + 4 * int64_t(declared);
    for (int32_t k = 0; k < kinds; ++k) {
      KindOffsets.push_back(offset);
      offset += int64_t(int32_t(TLayoutEditor::LittleEndian(&sizes[size_t(k) * 4], 4)));
    }
    FLayoutFile = std::move(layout);
  } catch (const Exception&) {
    // A missing or short file leaves what was read; no kind can be selected
    // without the layout file.
  }
}

bool TKindShapeFiles::Read(int32_t Kind, TKindLayout& Out) const {
  Out.Class = Out.Width = Out.Depth = Out.PartCount = 0;
  if (!FLayoutFile || Kind < 0 || Kind >= int32_t(KindOffsets.size())) return false;
  const int64_t at = KindOffsets[size_t(Kind)];
  if (at < 0) return false;
  uint8_t head[33];
  std::vector<uint8_t> bytes;
  try {
    FLayoutFile->ReadAt(at, head, sizeof head);
    bytes.resize(size_t(std::min<uint8_t>(head[32], MaxParts)) * 11);
    if (!bytes.empty()) FLayoutFile->ReadAt(at + 33, bytes.data(), bytes.size());
  } catch (const Exception&) {
    // A record past the file's end is no record.
    return false;
  }
  // The masked fields; the two words between are not used.
  Out.Class = head[0] ^ 0xE9;
  Out.Width = head[29] ^ 0xD9;
  Out.Depth = head[30] ^ 0xE8;
  Out.PartCount = uint8_t(bytes.size() / 11);
  for (uint8_t i = 0; i < Out.PartCount; ++i) {
    const uint8_t* p = &bytes[size_t(i) * 11];
    Out.Parts[i] = {uint16_t(TLayoutEditor::LittleEndian(p, 2)), int32_t(TLayoutEditor::LittleEndian(p + 2, 4)),
                    int32_t(TLayoutEditor::LittleEndian(p + 6, 4))};
  }
  return true;
}

const TKindShapeFiles::TPictureRecord& TKindShapeFiles::Picture(uint16_t Number) const {
  static const TPictureRecord none;
  if (PictureIndex.empty() || PictureTable.empty()) return none;
  const uint16_t record = PictureIndex[Number];
  return record < PictureTable.size() ? PictureTable[record] : none;
}

void TMirt_KDraw::ReadLayout(int32_t Kind) {
  TKindShapeFiles::TKindLayout layout;
  const bool found = Shapes.Read(Kind, layout);
  Class = layout.Class;
  // Some kinds stand or lie by their number whatever their record says.
  if (found && ((Kind >= 98 && Kind <= 104) || (Kind >= 109 && Kind <= 159))) Class = 1;
  if (found && Kind >= 105 && Kind <= 108) Class = 7;
  FootprintWidth = layout.Width;
  FootprintDepth = layout.Depth;
  PartCount = layout.PartCount;
  Parts = layout.Parts;
}

void TMirt_KDraw::SelectBuildingKind(int32_t Kind) {
  SelectedKind = int16_t(Kind);
  ReadLayout(Kind);
}

uint8_t TMirt_KDraw::LayerOfClass(uint8_t Class) { return Class <= 3 ? 1 : Class <= 5 ? 2 : 0; }

void TMirt_KDraw::PlaceStoredAt(int32_t CellX, int32_t CellY) {
  if (!HqBuildings) return;
  // A kind without a layout record still stands on its anchor cell.
  HqBuildings->AddStored(uint16_t(SelectedKind), uint16_t(CellX), std::max<int32_t>(FootprintDepth, 1),
                         std::max<int32_t>(FootprintWidth, 1), LayerOfClass(Class), uint16_t(CellY));
}

void TMirt_KBuildingNPC::ClearZoneBuildings() {
  FPlaced.clear();
  for (int32_t& count : ZoneCounts) count = 0;
  const size_t zone = size_t(CurrentZone >= 0 && CurrentZone < ZoneCount ? CurrentZone : 0);
  for (BuildingRecord& r : ZoneLists[zone]) r.Kind = 0;
  for (BuildingRecord& r : ZoneLists[0]) r.Kind = 0;
}
