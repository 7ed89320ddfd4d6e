// The headquarters layout: the zones and their stored lists, the category
// tables and the selection, placing from the server's layouts and the fixed
// buildings, arranging (limits, placement rules, delete, pick up, undo, the
// press handling), the requests, and the clickable buildings.
#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "engine/wb_file.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "housing/hq_windows.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"

// Keeps two kinds of building list, the stored lists per zone and the one working list being
// arranged, and turns them into draw entries and blocked cells. Placing runs through one shared
// selection: a kind must be selected first, which loads its class, footprint and parts, and the
// list then gives the slot number that the pictures carry. Showing a list clears the drawing,
// enters it again from the records and rebuilds the block grid last. A press on the scene saves a
// backup and is then carried out according to the work form's mode. Sending packs the working list
// into bytes.
std::unique_ptr<TMirt_KDraw> HqLayout;
std::unique_ptr<TMirt_KBuildingNPC> HqBuildings;
std::unique_ptr<TKMirt_CachePic> HouseCachePic;

// Null until something sets it; a click on a guardian tests it before calling.
void (*HeadquartersBuildingClick)(uint16_t Kind) = nullptr;

namespace {

// A category covers the kinds from FirstKind up to FirstKind + Variants - 1, unless
// SecondVariantOf gives its second variant a number of its own.
struct THqCategoryRow {
  const char* Name;
  uint16_t FirstKind, Variants;
};
// The row order is part of the contract: InitCategories copies row i to row i, CategoryName looks
// names up by the same index, and kLimits refers to rows by number. Moving a row here means
// changing those numbers too.
constexpr THqCategoryRow kTableA[TMirt_KDraw::RowsA] = {
    {"石墙", 1, 1},     {"木墙", 2, 1}, {"木制箭塔", 12, 1}, {"石制箭塔", 13, 1}, {"木制城门", 76, 1}, {"石制城门", 78, 1},
    {"幡", 42, 2},      {"武器架", 36, 2}, {"木箭坑", 79, 1}, {"火龙阵", 85, 1}, {"落石海", 87, 1}};
constexpr THqCategoryRow kTableB[TMirt_KDraw::RowsB] = {{"石墙", 98, 2},   {"木柱", 99, 2},   {"箭塔", 100, 1},
                                                      {"火箭塔", 101, 1}, {"冰箭塔", 102, 1}, {"毒气柱", 103, 1},
                                                      {"喷火柱", 104, 1}, {"石门", 78, 1},   {"石柱", 1, 1}};
constexpr THqCategoryRow kTableC[TMirt_KDraw::FilledRowsC] = {
    {"万岳字画", 4, 2},   {"苍松字画", 29, 2},   {"枫红字画", 31, 2}, {"万花朝宗毯", 26, 1}, {"格子地毯", 27, 1},
    {"龙凤呈祥毯", 28, 1}, {"虎皮地毯", 14, 4},   {"棕熊皮地毯", 18, 4}, {"黑熊皮地毯", 22, 4}, {"长形屏风", 38, 2},
    {"横形屏风", 40, 2},  {"单人床", 33, 2},     {"双人床", 3, 2},    {"矮几", 65, 1},       {"茶几", 91, 1},
    {"长桌", 68, 2},      {"大理石长桌", 70, 2}, {"圆桌", 66, 1},     {"方桌", 91, 1},       {"竹制方桌", 67, 1},
    {"蛾慈", 50, 1},      {"方椅", 51, 4},       {"石制长椅", 59, 2}, {"木制长椅", 61, 2},   {"太师椅", 55, 4},
    {"龙椅", 63, 2},      {"无锁柜子", 73, 2},   {"有锁柜子", 72, 2}, {"幡", 42, 2},         {"旗帜", 44, 2},
    {"落地花瓶", 92, 1},  {"落地烛", 8, 1},      {"威风八面", 46, 2}, {"气震山河", 48, 2}};

// The four categories whose second variant has a number of its own.
int32_t SecondVariantOf(int32_t FirstKind) {
  // Zero tells Covers that the variants simply follow the first kind in number.
  switch (FirstKind) {
    case 3: return 35;
    case 72: return 80;
    case 98: return 155;
    case 99: return 156;
    default: return 0;
  }
}

// With four variants from 14 a category covers 14 to 17, while the one from 72 covers 72 and 80
// but not 73, which starts a category of its own. FirstKind 0 marks an empty row and matches
// nothing, not even kind 0.
bool Covers(const BuildingCategory& C, int32_t Kind) {
  if (C.FirstKind == 0) return false;
  if (const int32_t second = SecondVariantOf(C.FirstKind)) return Kind == C.FirstKind || Kind == second;
  return Kind >= C.FirstKind && Kind < C.FirstKind + C.Variants;
}

// The edges are inclusive cells, so columns 1..3 and 3..5 intersect while 1..3 and 4..5 merely
// touch.
bool CellsIntersect(int32_t L1, int32_t T1, int32_t R1, int32_t B1, int32_t L2, int32_t T2, int32_t R2, int32_t B2) {
  return L1 <= R2 && L2 <= R1 && T1 <= B2 && T2 <= B1;
}

// Guards the layer grid and the draw lists: a position is tested here before LayerAt or
// AddDrawEntry gets it.
bool InHqGrid(int32_t X, int32_t Y) { return X >= 0 && X < TMirt_KDraw::Cells && Y >= 0 && Y < TMirt_KDraw::Cells; }

// The cell is the anchor, the footprint's highest column and row; the footprint extends from it
// towards lower numbers. The coordinates must fit a byte, as BeginEditing refuses larger ones.
struct TFixedBuilding {
  uint16_t Kind;
  uint8_t CellX, CellY;
};

// The fixed buildings of the headquarters maps 9601-9613 by map.
const std::vector<TFixedBuilding>& FixedBuildingsOf(int32_t Map) {
  static const std::vector<TFixedBuilding> none;
  // Indexed by map minus 9601. The kinds do not follow the map order at the end: 9604 has 97 and
  // 9605 has 96.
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
    // Relies on the guardian being the first entry, which holds for the three lists used here but
    // not for m9606 and m9607. The list comes in by value, so the map it is copied from keeps its
    // own guardian.
    List[0].Kind = Kind;
    return List;
  };
  static const std::vector<TFixedBuilding> m9611 = withGuardian(m9610, 160);
  static const std::vector<TFixedBuilding> m9612 = withGuardian(m9608, 161);
  static const std::vector<TFixedBuilding> m9613 = withGuardian(m9609, 162);
  // The order must follow the map numbers, since the lookup index is the map minus 9606.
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

// An even zone is twice the map's last two digits, so zones 2 to 10 are maps 9601 to 9605 and zone
// 12 is 9606. For the altar maps the column equals AltarLimit of the same map; change the two
// together.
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

bool HasBannersOutside(int32_t Zone) { return Zone % 2 == 0 && !TMirt_KDraw::InHeadquartersBattle(); }

// Whether a zone's list already holds its fixed set: its guardian, or on a
// zone without one its first banner.
bool HoldsFixedSet(const std::array<BuildingRecord, TMirt_KBuildingNPC::ListSize>& List, int32_t Zone) {
  // PlaceFixedBuildings writes its set into the stored list itself, so showing the same zone again
  // finds it here. One match is enough: the banner looked for is the one at FromY, the first that
  // is placed.
  const TBannerLine line = BannerLineOf(Zone);
  for (const BuildingRecord& r : List) {
    if (r.Kind == 0) continue;
    if (TMirt_KDraw::IsGuardian(r.Kind)) return true;
    if (r.Kind == 42 && r.CellX == line.CellX && r.CellY == line.FromY && HasBannersOutside(Zone)) return true;
  }
  return false;
}

bool ZoneHasFixedSet(int32_t Zone) {
  if (Zone % 2 != 0) return false;
  // Outside battles the banners alone make a set. In battle there are no banners, so it depends on
  // the map having fixed buildings.
  return HasBannersOutside(Zone) || !FixedBuildingsOf(9600 + Zone / 2).empty();
}

}  // namespace

// --- Zones and the active table ------------------------------------------------

bool TMirt_KDraw::InHeadquartersBattle() {
  if (!DZ_Fight) return false;
  const uint8_t kind = DZ_Fight->FBattleKind;
  const int32_t map = DZ_Fight->FMapId;
  // Battle kind 12 counts on maps 9601 to 9603 alone, the other three kinds on whatever map they
  // are fought.
  return kind == 11 || kind == 13 || kind == 15 || (kind == 12 && map >= 9601 && map <= 9603);
}

int32_t TMirt_KDraw::OwnMap() {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  return own ? own->NowMap : 0;
}

// The battle test comes first, so a headquarters battle uses table 0 whatever map the man stands
// on. The -1 makes Table return no rows, and the category searches then find nothing.
int32_t TMirt_KDraw::ActiveTable() {
  const int32_t map = OwnMap();
  if (InHeadquartersBattle() || (map >= 9601 && map <= 9605)) return 0;
  if (map >= 9606 && map <= 9699) return 1;
  if (map / 100 == 97) return 2;
  return -1;
}

// The null table comes with zero rows, so callers can loop without a null test of their own.
BuildingCategory* TMirt_KDraw::Table(int32_t T, int32_t& Rows) {
  switch (T) {
    case 0: Rows = RowsA; return TableA;
    case 1: Rows = RowsB; return TableB;
    case 2: Rows = FilledRowsC; return TableC;
    default: Rows = 0; return nullptr;
  }
}

std::string TMirt_KDraw::CategoryName(int32_t T, int32_t Row) {
  if (T == 0 && Row >= 0 && Row < RowsA) return GB(kTableA[Row].Name);
  if (T == 1 && Row >= 0 && Row < RowsB) return GB(kTableB[Row].Name);
  if (T == 2 && Row >= 0 && Row < FilledRowsC) return GB(kTableC[Row].Name);
  return std::string();
}

void TMirt_KDraw::InitCategories() {
  for (int32_t i = 0; i < RowsA; ++i) TableA[i] = {kTableA[i].FirstKind, kTableA[i].Variants, 0};
  for (int32_t i = 0; i < RowsB; ++i) TableB[i] = {kTableB[i].FirstKind, kTableB[i].Variants, 0};
  for (int32_t i = 0; i < FilledRowsC; ++i) TableC[i] = {kTableC[i].FirstKind, kTableC[i].Variants, 0};
}

// The answer depends on the map the man is on: kind 80 belongs to 72 in the halls' table but has
// no category in the other two. Zero means no category, and callers that handle stock then use the
// kind itself.
int32_t TMirt_KDraw::CategoryBase(int32_t Kind) const {
  int32_t rows = 0;
  // The cast is needed because Table returns a writable pointer; nothing is written through it
  // here.
  const BuildingCategory* table = const_cast<TMirt_KDraw*>(this)->Table(ActiveTable(), rows);
  for (int32_t i = 0; i < rows; ++i)
    if (Covers(table[i], Kind)) return table[i].FirstKind;
  return 0;
}

void TMirt_KDraw::SetCategoryOf(int32_t Kind) { CategoryKind = int16_t(CategoryBase(Kind)); }

// Matches a category's first kind exactly, not a later variant. The zero for an unknown category
// stops RotateSelection before it would divide by it.
int32_t TMirt_KDraw::VariantCount(int32_t FirstKind) const {
  int32_t rows = 0;
  const BuildingCategory* table = const_cast<TMirt_KDraw*>(this)->Table(ActiveTable(), rows);
  for (int32_t i = 0; i < rows; ++i)
    if (table[i].FirstKind == FirstKind) return table[i].Variants;
  return 0;
}

// --- The selection and its layout record ----------------------------------------

void TMirt_KDraw::LoadLayoutFiles() {
  Shapes.Load(DataFolder + "pic\\mirt_Kbjs.pkb", DataFolder + "pic\\mirt_Kcbs.pkb");
}

void TMirt_KDraw::ReadLayout(int32_t Kind) {
  TKindShapeFiles::TKindLayout layout;
  const bool found = Shapes.Read(Kind, layout);
  Class = layout.Class;
  // Some kinds stand or lie by their number whatever their record says.
  if (found && ((Kind >= 98 && Kind <= 104) || (Kind >= 109 && Kind <= 159))) Class = 1;
  // Class 7 becomes layer 0, so these kinds block no cells in the grid and are compared for
  // overlap with other layer 0 records alone.
  if (found && Kind >= 105 && Kind <= 108) Class = 7;
  FootprintWidth = layout.Width;
  FootprintDepth = layout.Depth;
  PartCount = layout.PartCount;
  Parts = layout.Parts;
}

// Kind, category, class, footprint and parts have to change together, because placing and drawing
// read them from here and not from a record. Kind 0 is passed to drop the selection.
void TMirt_KDraw::SelectBuildingKind(int32_t Kind) {
  SelectedKind = int16_t(Kind);
  SetCategoryOf(Kind);
  ReadLayout(Kind);
}

// Layer 1 is the one that blocks cells. Layer 2 still counts for overlap when something is
// arranged, but can be walked through.
uint8_t TMirt_KDraw::LayerOfClass(uint8_t Class) { return Class <= 3 ? 1 : Class <= 5 ? 2 : 0; }

// The offset is added to the category's first kind. Kinds with a distant second variant get there
// by a jump: 3 + 32 = 35, 72 + 8 = 80, 98 + 57 = 155, 99 + 57 = 156.
void TMirt_KDraw::RotateSelection() {
  const int32_t variants = VariantCount(CategoryKind);
  if (variants == 0) return;
  int32_t offset;
  switch (SelectedKind) {
    case 3: offset = 32; break;
    case 35: case 80: offset = 0; break;
    case 72: offset = 8; break;
    case 98: case 99: offset = 57; break;
    // Ordinary variants go round: a category of four from 51 runs 51, 52, 53, 54 and back to 51.
    // Kinds 155 and 156 return through here as well, since (57 + 1) % 2 is 0.
    default: offset = (VariantOffset + 1) % variants; break;
  }
  VariantOffset = uint8_t(offset);
  const int32_t category = CategoryKind;
  SelectBuildingKind(category + offset);
}

// The highest anchor column at which something may be placed. Other maps get the grid's last
// column, which limits nothing.
int32_t TMirt_KDraw::AltarLimit(int32_t Map) {
  switch (Map) {
    case 9606: return 148;
    case 9607: return 152;
    case 9608: case 9612: return 150;
    case 9609: case 9613: return 151;
    case 9610: case 9611: return 146;
    default: return Cells - 1;
  }
}

// --- Placing --------------------------------------------------------------------------

namespace {

struct TCell {
  int8_t Dx, Dy;
};

// The pictures of a building at its anchor: walls a random piece into the
// layer grid, the three guardians of the altars their single sprite at a
// cell of their own (Guardians: the cells of 160, 161 and 162 from the
// anchor), the others their parts.
void EnterParts(TMirt_KDraw& D, int32_t CellX, int32_t CellY, int32_t Slot, bool Sort, const TCell (&Guardians)[3]) {
  // One generator with a fixed seed serves all walls, so the pieces follow the same sequence in
  // each run of the program. Showing a list again draws new numbers, so a wall can change its
  // piece.
  static std::minstd_rand random(12345);
  const int32_t kind = D.SelectedKind;
  const int32_t list = TMirt_KDraw::LayerOfClass(D.Class);
  if (kind == 1 || kind == 2) {
    // Kind 1 gets a piece from 1 to 3, kind 2 one from 4 to 6.
    const uint16_t piece = uint16_t(random() % 3 + (kind == 1 ? 1 : 4));
    if (!InHqGrid(CellX, CellY)) return;
    TMirt_KDraw::TLayerCell& cell = D.LayerAt(CellX, CellY, list);
    cell.Picture = piece;
    cell.Slot = Slot;
    D.AddDrawEntry(piece, CellX, Sort, Slot, list, CellY);
    return;
  }
  if (kind >= 160 && kind <= 162) {
    // Kinds 160, 161 and 162 use the pictures 1006, 1007 and 1008, entered in layer 1 whatever
    // their class.
    const TCell c = Guardians[kind - 160];
    if (InHqGrid(CellX + c.Dx, CellY + c.Dy))
      D.AddDrawEntry(uint16_t(1006 + kind - 160), CellX + c.Dx, Sort, Slot, 1, CellY + c.Dy);
    return;
  }
  for (uint8_t i = 0; i < D.PartCount; ++i) {
    // Each part is tested by itself, so a building near the edge loses the parts outside the grid
    // and keeps the rest.
    const int32_t x = CellX + D.Parts[i].Dx, y = CellY + D.Parts[i].Dy;
    if (InHqGrid(x, y)) D.AddDrawEntry(D.Parts[i].Picture, x, Sort, Slot, list, y);
  }
}

constexpr TCell kStoredGuardianCells[3] = {{0, 1}, {1, 1}, {1, 2}};
constexpr TCell kWorkingGuardianCells[3] = {{0, 1}, {0, 1}, {0, 0}};
constexpr TCell kShownGuardianCells[3] = {{0, 1}, {0, 1}, {0, 2}};
constexpr TCell kArrangedGuardianCells[3] = {{0, 1}, {0, 1}, {0, 1}};

// The per-kind limits of the working list: kinds counted together, the most
// already placed that still allow one more, and the category named by the
// notice (table, row).
struct TLimit {
  int16_t KindA, KindB;
  int16_t Most;
  int8_t Table, Row;
};
// PlaceAt refuses once the count is above Most, so 49 allows fifty pieces in total. The pairs 99
// with 156 and 98 with 155 are two variants of one category and share their limit.
constexpr TLimit kLimits[] = {{1, 1, 49, 1, 8},     {77, 77, 49, 1, 7},   {78, 78, 49, 1, 7},
                              {100, 100, 29, 1, 2}, {101, 101, 19, 1, 3}, {102, 102, 19, 1, 4},
                              {103, 103, 14, 1, 5}, {104, 104, 14, 1, 6}, {99, 156, 79, 1, 1},
                              {98, 155, 49, 0, 0}};

}  // namespace

// Places the current selection without checking rules or stock. The record is added first because
// the pictures carry its slot; when the list is full nothing is drawn.
void TMirt_KDraw::PlaceStoredAt(int32_t CellX, int32_t CellY) {
  if (!HqBuildings) return;
  const int32_t slot = HqBuildings->AddStored(uint16_t(SelectedKind), uint16_t(CellX), FootprintDepth, FootprintWidth,
                                              LayerOfClass(Class), uint16_t(CellY));
  if (slot >= 0) EnterParts(*this, CellX, CellY, slot, true, kStoredGuardianCells);
}

// Used to fill the working list from stored buildings, so unlike PlaceAt it checks no rules and
// takes nothing from the work form's stock.
void TMirt_KDraw::PlaceWorkingAt(int32_t CellX, int32_t CellY) {
  if (!HqBuildings) return;
  const int32_t slot = HqBuildings->AddWorking(uint16_t(SelectedKind), uint16_t(CellX), FootprintDepth,
                                               FootprintWidth, LayerOfClass(Class), uint16_t(CellY));
  if (slot >= 0) EnterParts(*this, CellX, CellY, slot, true, kWorkingGuardianCells);
}

// Draws a record that is already in a list and adds none. The kind must be selected beforehand,
// and the entries go in unsorted, so the caller sorts the three draw lists once at the end.
void TMirt_KDraw::AddObjectParts(int32_t CellX, int32_t CellY, int32_t Slot) {
  EnterParts(*this, CellX, CellY, Slot, false, kShownGuardianCells);
}

// The wall is a diagonal band: in row 50 it runs from column 53 to column 67. Maps 96xx and
// headquarters battles have no such walls.
bool TMirt_KDraw::OnWallA(int32_t CellX, int32_t CellY) const {
  if (OwnMap() / 100 == 96 || InHeadquartersBattle()) return false;
  return CellY >= 47 && CellY <= 55 && CellX - CellY >= 3 && CellX - CellY <= 17;
}

// The mirror image of the other wall: in column 50 it runs from row 51 to row 67.
bool TMirt_KDraw::OnWallB(int32_t CellX, int32_t CellY) const {
  if (OwnMap() / 100 == 96 || InHeadquartersBattle()) return false;
  return CellX >= 48 && CellX <= 56 && CellY - CellX >= 1 && CellY - CellX <= 17;
}

// One cell off the wall is enough to refuse. A footprint with a width or depth of zero has no
// cells and passes.
bool TMirt_KDraw::FootprintOnWallA(int32_t CellX, int32_t CellY, int32_t Width, int32_t Depth) const {
  for (int32_t x = CellX - Width + 1; x <= CellX; ++x)
    for (int32_t y = CellY - Depth + 1; y <= CellY; ++y)
      if (!OnWallA(x, y)) return false;
  return true;
}

bool TMirt_KDraw::FootprintOnWallB(int32_t CellX, int32_t CellY, int32_t Width, int32_t Depth) const {
  for (int32_t x = CellX - Width + 1; x <= CellX; ++x)
    for (int32_t y = CellY - Depth + 1; y <= CellY; ++y)
      if (!OnWallB(x, y)) return false;
  return true;
}

// Altar maps are judged by the block grid, wall classes 2 and 3 by the wall bands, and the rest by
// the placement rectangle; the overlap test follows in each case. It is not const because it may
// turn the selection.
bool TMirt_KDraw::CanPlace(int32_t CellX, int32_t CellY) {
  const int32_t map = OwnMap();
  if (IsAltarMap(map)) {
    if (CellX > AltarLimit(map)) return false;
    // The grid may be older than the last placement, since PlaceAt rebuilds it only while blocked
    // cells are shown. The overlap test at the end catches buildings placed since then.
    for (int32_t x = CellX - FootprintWidth + 1; x <= CellX; ++x)
      for (int32_t y = CellY - FootprintDepth + 1; y <= CellY; ++y)
        if (IsCellBlocked(x, y)) return false;
  } else if (Class == 2 || Class == 3) {
    // A piece held over the other wall is turned to its next variant. That reloads class and
    // footprint, so the two tests below judge the turned piece, and it stays turned even if they
    // refuse it.
    if ((OnWallA(CellX, CellY) && Class == 3) || (OnWallB(CellX, CellY) && Class == 2)) RotateSelection();
    if (Class == 2 && !FootprintOnWallA(CellX, CellY, FootprintWidth, FootprintDepth)) return false;
    if (Class == 3 && !FootprintOnWallB(CellX, CellY, FootprintWidth, FootprintDepth)) return false;
  } else {
    const TCellRect& a = PlacementArea;
    if (CellX - FootprintWidth + 1 < a.Left || CellX > a.Right || CellY - FootprintDepth + 1 < a.Top ||
        CellY > a.Bottom)
      return false;
  }
  return !OverlapsObject(CellX, CellY, Class);
}

bool TMirt_KDraw::OverlapsObject(int32_t CellX, int32_t CellY, uint8_t Class) const {
  if (!HqBuildings) return false;
  const int32_t l = CellX - FootprintWidth + 1, t = CellY - FootprintDepth + 1;
  // Set during the scan and used after it, because the guardian may stand in a later slot than the
  // buildings compared first.
  bool reserved = false;
  for (const BuildingRecord& r : HqBuildings->WorkingList) {
    if (r.Kind == 0) continue;
    if (r.Kind == 95 || r.Kind == 97 || r.Kind == 161 || r.Kind == 162) reserved = true;
    // Class 7 pieces compete among layer 0 records, everything else among layers 1 and 2, so the
    // two groups may share cells.
    const bool compared = Class == 7 ? r.Layer == 0 : (r.Layer == 1 || r.Layer == 2);
    if (compared && CellsIntersect(l, t, CellX, CellY, r.CellX - r.Width + 1, r.CellY - r.Depth + 1, r.CellX, r.CellY))
      return true;
  }
  // The cells in front of those guardians stay free.
  return Class != 7 && reserved && CellsIntersect(l, t, CellX, CellY, 30, 62, 33, 65);
}

void TMirt_KDraw::PlaceAt(int32_t CellX, int32_t CellY) {
  if (!InHqGrid(CellX, CellY) || !HqBuildings || !CanPlace(CellX, CellY)) return;
  // Read after CanPlace, which may have turned the selection to another variant.
  const int32_t kind = SelectedKind;
  for (const TLimit& limit : kLimits) {
    if (kind != limit.KindA && kind != limit.KindB) continue;
    int32_t placed = 0;
    for (const BuildingRecord& r : HqBuildings->WorkingList)
      if (r.Kind != 0 && (r.Kind == limit.KindA || r.Kind == limit.KindB)) ++placed;
    if (placed > limit.Most) {
      Notice(CategoryName(limit.Table, limit.Row) + GB("布置数量已达上限"));
      return;
    }
  }
  const int32_t category = CategoryKind != 0 ? CategoryKind : kind;
  // Stock is taken after the rules and limits have passed, so a refused placement costs nothing.
  // When none is left the selection is dropped.
  if (!ZoneWorkForm || !ZoneWorkForm->TakeOne(category)) {
    SelectBuildingKind(0);
    return;
  }
  const int32_t slot = HqBuildings->AddWorking(uint16_t(kind), uint16_t(CellX), FootprintDepth, FootprintWidth,
                                               LayerOfClass(Class), uint16_t(CellY));
  // The list was full: the piece goes back under the same category it was taken from, which keeps
  // the stock right.
  if (slot < 0) {
    ZoneWorkForm->ReturnOne(category);
    return;
  }
  EnterParts(*this, CellX, CellY, slot, true, kArrangedGuardianCells);
  if (ShowBlockedCells) RebuildEditBlockGrid();
}

// Fills HitList with slots in rising order, so entry 0, the one delete and pick up act on, is the
// lowest slot covering the cell. Unused entries stay -1.
void TMirt_KDraw::CollectObjectsAt(int32_t CellX, int32_t CellY) {
  HitCount = 0;
  for (int32_t& hit : HitList) hit = -1;
  if (!HqBuildings) return;
  for (int32_t i = 0; i < TMirt_KBuildingNPC::ListSize && HitCount < 101; ++i) {
    const BuildingRecord& b = HqBuildings->WorkingList[size_t(i)];
    // Skipping these kinds keeps them out of reach of delete and pick up.
    if (b.Kind == 0 || (b.Kind >= 72 && b.Kind <= 74) || b.Kind == 80 || IsGuardian(b.Kind)) continue;
    // With anchor column 20 and width 3 the test is above 17 and up to 20, which gives columns 18,
    // 19 and 20.
    if (CellX > b.CellX - b.Width && CellX <= b.CellX && CellY > b.CellY - b.Depth && CellY <= b.CellY)
      HitList[HitCount++] = i;
  }
}

// Looks in list 0, the copy of the zone in use, and skips no kinds. It overwrites the same HitList
// and HitCount as the working search, so a result must be used before the other search runs.
void TMirt_KDraw::CollectLiveObjectsAt(int32_t CellX, int32_t CellY) {
  HitCount = 0;
  for (int32_t& hit : HitList) hit = -1;
  if (!HqBuildings) return;
  const auto& live = HqBuildings->ZoneLists[0];
  for (int32_t i = 0; i < TMirt_KBuildingNPC::ListSize && HitCount < 101; ++i) {
    const BuildingRecord& b = live[size_t(i)];
    if (b.Kind == 0) continue;
    // Widening to 64 bits keeps the subtraction from overflowing, whatever width or depth the
    // record holds.
    if (CellX > int64_t(b.CellX) - b.Width && CellX <= b.CellX && CellY > int64_t(b.CellY) - b.Depth &&
        CellY <= b.CellY)
      HitList[HitCount++] = i;
  }
}

void TMirt_KDraw::DeleteAt(int32_t CellX, int32_t CellY) {
  CollectObjectsAt(CellX, CellY);
  // A hit also proves that HqBuildings exists, since the search returns with no hits without it.
  if (HitCount > 0) {
    HqBuildings->RemoveWorking(HitList[0]);
    HqBuildings->ShowWorking();
  }
  if (ShowBlockedCells) RebuildEditBlockGrid();
}

void TMirt_KDraw::PickUpAt(int32_t CellX, int32_t CellY) {
  CollectObjectsAt(CellX, CellY);
  if (HitCount == 0) return;
  if (ZoneWorkForm) ZoneWorkForm->Mode = 3;
  // The kind has to be read before RemoveWorking sets it to 0.
  const int32_t kind = HqBuildings->WorkingList[size_t(HitList[0])].Kind;
  HqBuildings->RemoveWorking(HitList[0]);
  HqBuildings->ShowWorking();
  if (ShowBlockedCells) RebuildEditBlockGrid();
  // This comes last because ShowWorking selects the kind of each building it draws and would
  // replace the picked one.
  SelectBuildingKind(kind);
}

void TMirt_KDraw::PressScene() {
  if (!Placing) return;
  // The backup is taken before the press changes anything, so undo goes back to the state before
  // the latest press.
  if (HqBuildings) HqBuildings->SaveBackup();
  PressPending = true;
}

void TMirt_KDraw::ReleaseScene() {
  PressPending = false;
  // Mode 3 puts a piece down only on a fresh press, so the release has to set this again.
  PressFresh = true;
}

// The press stays pending until it is released, so placing and deleting repeat at the current
// mouse position on each call while the button is held.
void TMirt_KDraw::ProcessClick() {
  if (!PressPending) return;
  int32_t cx, cy;
  ScreenToCell(MouseX, MouseY, cx, cy);
  switch (ZoneWorkForm ? ZoneWorkForm->Mode : 0) {
    case 0: PlaceAt(cx, cy); break;
    case 1: DeleteAt(cx, cy); break;
    // A successful pick up switches the form to mode 3, and PressFresh is cleared below, so
    // holding the button does not drop the piece at once. It takes a release and a new press to
    // put it down.
    case 2: PickUpAt(cx, cy); break;
    case 3:
      if (PressFresh) {
        PlaceAt(cx, cy);
        // Dropped even when the place was refused. The piece is not lost, because picking it up
        // had already returned it to the stock.
        SelectBuildingKind(0);
      }
      break;
    default: break;
  }
  PressFresh = false;
}

// Showing a zone adds its fixed set to the stored list and BeginEditing copies that into the
// working list. This filter keeps the guardians, the banner lines and the altars' fixed buildings
// out of what is sent.
bool TMirt_KDraw::IsSentBuilding(int32_t Slot) const {
  if (!HqBuildings || Slot < 0 || Slot >= TMirt_KBuildingNPC::ListSize) return false;
  const BuildingRecord& r = HqBuildings->WorkingList[size_t(Slot)];
  if (r.Kind == 0 || IsGuardian(r.Kind)) return false;
  if (r.Kind == 42 && r.CellX == 90) return false;
  if (IsAltarMap(OwnMap()) && (r.Kind == 42 || (r.Kind >= 105 && r.Kind <= 154))) return false;
  return true;
}

void TMirt_KDraw::SendLayout() {
  RebuildEditBlockGrid();
  std::string triples;
  if (HqBuildings)
    for (int32_t i = 0; i < TMirt_KBuildingNPC::ListSize; ++i)
      if (IsSentBuilding(i)) {
        const BuildingRecord& r = HqBuildings->WorkingList[size_t(i)];
        // Three bytes per building: a kind 101 at column 88, row 97 goes out as 101, 88, 97. Size
        // and layer are not sent. An empty layout still sends the command, with an empty string.
        triples += {char(uint8_t(r.Kind)), char(uint8_t(r.CellX)), char(uint8_t(r.CellY))};
      }
  if (MsgSender) MsgSender->SendHeadquartersCommand(5, uint16_t(OwnMap()), triples);
}

// Asks the server and leaves the working list alone; off the headquarters maps the player gets a
// notice and nothing is sent.
void RequestHQLayoutEdit() {
  const int32_t map = TMirt_KDraw::OwnMap();
  if (map / 100 != 96 && map / 100 != 97) {
    Notice(GB("在总坛内才能布置"), 0);
    return;
  }
  if (MsgSender) MsgSender->SendHeadquartersCommand(4, uint16_t(map), std::string());
}

// --- The registry ----------------------------------------------------------------------

TMirt_KBuildingNPC::TMirt_KBuildingNPC() : ZoneLists(ZoneCount) {
  // These are the kinds that react to a click, apart from those listed here the entries hold no
  // module. A new clickable kind needs an entry here and a case in Click.
  for (int16_t kind : {3, 33, 34, 35, 72, 73, 74, 80, 93, 94, 95, 96, 97, 160, 161, 162})
    Modules[size_t(kind)] = std::make_unique<TMirt_NPCModule>(kind);
}

TMirt_KBuildingNPC::~TMirt_KBuildingNPC() = default;

int32_t TMirt_KBuildingNPC::ZoneOfMap(int32_t Map) {
  // Maps past 9613 and 9713 (and every map off the headquarters) share zone 0.
  if (Map / 100 != 96 && Map / 100 != 97) return 0;
  // Maps 96xx take the even zones and 97xx the odd ones: 9606 is zone 12 and 9706 is zone 13.
  const int32_t zone = (Map % 100) * 2 + (Map / 100 == 97 ? 1 : 0);
  return zone >= 0 && zone < ZoneCount ? zone : 0;
}

int32_t TMirt_KBuildingNPC::ZoneNow(int32_t Map) {
  // In battle the zone comes from the battle's own map, moved into the 96xx range, and not from
  // the map passed in. DZ_Fight is set here, because the battle test fails without it.
  if (TMirt_KDraw::InHeadquartersBattle()) return ZoneOfMap(9600 + DZ_Fight->FMapId % 100);
  return ZoneOfMap(Map);
}

std::array<BuildingRecord, TMirt_KBuildingNPC::ListSize>& TMirt_KBuildingNPC::Zone() {
  // A zone number out of range falls back to list 0, so the reference is valid whatever
  // CurrentZone holds.
  return ZoneLists[size_t(CurrentZone >= 0 && CurrentZone < ZoneCount ? CurrentZone : 0)];
}

void TMirt_KBuildingNPC::LoadZoneBuildings(int32_t Zone) {
  if (Zone <= 0 || Zone >= ZoneCount) return;
  // Copying the list whole keeps the slot numbers, so one slot names the same building in both
  // lists, as SetBuildingState needs.
  ZoneLists[0] = ZoneLists[size_t(Zone)];
  ZoneCounts[0] = ZoneCounts[Zone];
}

void TMirt_KBuildingNPC::SetBuildingState(int32_t Slot, uint8_t State) {
  if (Slot < 0 || Slot >= ListSize) return;
  ZoneLists[0][size_t(Slot)].State = State;
  Zone()[size_t(Slot)].State = State;
}

// The ranges include both ends and the first match wins. Kinds in no range, such as 9 or 105, give
// 0.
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

int32_t TMirt_KBuildingNPC::HeightOfKind(int32_t Kind) {
  if (Kind == 1 || Kind == 2) return 6;
  if (Kind == 12) return 9;
  if (Kind == 13) return 12;
  if ((Kind >= 36 && Kind <= 37) || (Kind >= 42 && Kind <= 43)) return 5;
  if (Kind >= 75 && Kind <= 76) return 11;
  if (Kind >= 77 && Kind <= 78) return 15;
  if (Kind >= 79 && Kind <= 86) return 1;
  if (Kind == 93 || Kind == 95 || Kind == 97 || Kind == 161 || Kind == 162) return 7;
  if (Kind == 94 || Kind == 96 || Kind == 160) return 8;
  return 0;
}

namespace {

// The guardian buildings keep their fixed footprints.
void GuardianFootprint(int32_t Kind, int32_t& Width, int32_t& Depth) {
  if (Kind == 93 || Kind == 95 || Kind == 97 || Kind == 161 || Kind == 162) {
    Width = 3;
    Depth = 2;
  } else if (Kind == 96 || Kind == 160) {
    Width = Depth = 2;
  } else if (Kind == 94) {
    Width = Depth = 1;
  }
}

}  // namespace

// Returns the slot used, or -1 when the list is full. A free slot is one whose Kind is 0, so gaps
// left earlier are filled first.
int32_t TMirt_KBuildingNPC::AddStored(uint16_t Kind, uint16_t CellX, int32_t Depth, int32_t Width, uint8_t Layer,
                                      uint16_t CellY) {
  auto& list = Zone();
  int32_t slot = 0;
  while (slot < ListSize && list[size_t(slot)].Kind != 0) ++slot;
  if (slot == ListSize) return -1;
  // Replaces the footprint of the selection for guardians: kind 93 anchored at 32, 64 takes
  // columns 30 to 32 and rows 63 to 64.
  GuardianFootprint(Kind, Width, Depth);
  BuildingRecord r;
  r.NpcId = NpcIdOfKind(Kind);
  r.Kind = Kind;
  r.CellX = CellX;
  r.CellY = CellY;
  r.Layer = Layer;
  r.Width = Width;
  r.Depth = Depth;
  r.Height = HeightOfKind(Kind);
  list[size_t(slot)] = r;
  ++ZoneCounts[CurrentZone >= 0 && CurrentZone < ZoneCount ? CurrentZone : 0];
  // Compared by address, because in zone 0 both are the same list and the building would be
  // counted twice. Otherwise list 0 gets the record in the same slot.
  if (&list != &ZoneLists[0]) {
    ZoneLists[0][size_t(slot)] = r;
    ++ZoneCounts[0];
  }
  return slot;
}

int32_t TMirt_KBuildingNPC::AddWorking(uint16_t Kind, uint16_t CellX, int32_t Depth, int32_t Width, uint8_t Layer,
                                       uint16_t CellY) {
  for (int32_t i = 0; i < WorkingLimit; ++i)
    if (WorkingList[size_t(i)].Kind == 0) {
      GuardianFootprint(Kind, Width, Depth);
      BuildingRecord r;
      r.NpcId = NpcIdOfKind(Kind);
      r.Kind = Kind;
      r.CellX = CellX;
      r.CellY = CellY;
      r.Layer = Layer;
      r.Width = Width;
      r.Depth = Depth;
      WorkingList[size_t(i)] = r;
      ++WorkingCount;
      return i;
    }
  Notice(GB("布置物不能超过1400个物品"), 0);
  return -1;
}

// Frees the slot by setting Kind to 0 and leaves the other fields as they are. It does not touch
// the drawing, so callers follow it with ShowWorking.
void TMirt_KBuildingNPC::RemoveWorking(int32_t Slot) {
  if (Slot < 0 || Slot >= ListSize) return;
  BuildingRecord& r = WorkingList[size_t(Slot)];
  if (r.Kind == 0) return;
  if (ZoneWorkForm && HqLayout) {
    // The stock is kept by category, so a variant goes back under its first kind, as 80 under 72
    // in the halls.
    const int32_t base = HqLayout->CategoryBase(r.Kind);
    ZoneWorkForm->ReturnOne(base != 0 ? base : r.Kind);
  }
  r.Kind = 0;
  --WorkingCount;
}

int32_t TMirt_KBuildingNPC::KindAt(int32_t Slot) const {
  if (Slot < 0 || Slot >= ListSize) return 0;
  return ZoneLists[size_t(CurrentZone >= 0 && CurrentZone < ZoneCount ? CurrentZone : 0)][size_t(Slot)].Kind;
}

void TMirt_KBuildingNPC::PlaceBuilding(uint8_t Kind, uint8_t CellX, uint8_t CellY) {
  if (!HqLayout) return;
  // Selecting reads the layout record again, so a run of the same kind skips it.
  if (HqLayout->SelectedKind != Kind) HqLayout->SelectBuildingKind(Kind);
  HqLayout->PlaceStoredAt(CellX, CellY);
}

void TMirt_KBuildingNPC::PlaceWorking(uint8_t Kind, uint8_t CellX, uint8_t CellY) {
  if (!HqLayout) return;
  if (HqLayout->SelectedKind != Kind) HqLayout->SelectBuildingKind(Kind);
  HqLayout->PlaceWorkingAt(CellX, CellY);
}

void TMirt_KBuildingNPC::PlaceFixedBuildings() {
  const int32_t zone = CurrentZone >= 0 && CurrentZone < ZoneCount ? CurrentZone : 0;
  auto place = [](uint16_t Kind, int32_t CellX, int32_t CellY) {
    if (!HqLayout) return;
    if (HqLayout->SelectedKind != Kind) HqLayout->SelectBuildingKind(Kind);
    HqLayout->PlaceStoredAt(CellX, CellY);
  };
  if (HasBannersOutside(zone)) {
    const TBannerLine line = BannerLineOf(zone);
    // On the grounds, rows 45 to 84 in steps of five give eight banners, the last in row 80.
    for (int32_t y = line.FromY; y <= line.ToY; y += 5) place(42, line.CellX, y);
  }
  // The even zones are the maps 9600 on; the odd ones are the halls.
  if (zone % 2 == 0)
    for (const TFixedBuilding& b : FixedBuildingsOf(9600 + zone / 2)) place(b.Kind, b.CellX, b.CellY);
  ZoneCounts[zone] = ZoneCounts[0];
}

void TMirt_KBuildingNPC::ClearZoneBuildings() {
  if (HqLayout) {
    HqLayout->ClearDrawLists();
    HqLayout->FillGrid(false);
  }
  for (int32_t& count : ZoneCounts) count = 0;
  for (BuildingRecord& r : Zone()) r.Kind = 0;
  for (BuildingRecord& r : ZoneLists[0]) r.Kind = 0;
}

void TMirt_KBuildingNPC::ShowStored() {
  if (!HqLayout) return;
  HqLayout->ClearDrawLists();
  HqLayout->FillGrid(false);
  for (int32_t& count : ZoneCounts) count = 0;
  const int32_t zone = CurrentZone >= 0 && CurrentZone < ZoneCount ? CurrentZone : 0;
  const auto& list = Zone();
  for (int32_t i = 0; i < ListSize; ++i) {
    const BuildingRecord& r = list[size_t(i)];
    if (r.Kind == 0) continue;
    // AddObjectParts draws from the selection, so each record's kind is selected first. The
    // selection held before the call is lost.
    HqLayout->SelectBuildingKind(r.Kind);
    HqLayout->AddObjectParts(r.CellX, r.CellY, i);
    ++ZoneCounts[zone];
    if (zone != 0) ++ZoneCounts[0];
  }
  for (int32_t l = 0; l < 3; ++l) HqLayout->SortDrawList(l);
  // A zone whose list already holds its fixed set does not get it twice.
  if (ZoneHasFixedSet(zone) && !HoldsFixedSet(list, zone)) PlaceFixedBuildings();
  // Last, so that the fixed buildings just added block their cells too.
  HqLayout->RebuildBlockGrid();
}

// Redraws the working list from its records and counts it anew, so it can follow whatever change
// was made to the list. Like ShowStored it changes the selection.
void TMirt_KBuildingNPC::ShowWorking() {
  if (!HqLayout) return;
  HqLayout->ClearDrawLists();
  HqLayout->FillGrid(false);
  WorkingCount = 0;
  for (int32_t i = 0; i < ListSize; ++i) {
    const BuildingRecord& r = WorkingList[size_t(i)];
    if (r.Kind == 0) continue;
    HqLayout->SelectBuildingKind(r.Kind);
    HqLayout->AddObjectParts(r.CellX, r.CellY, i);
    ++WorkingCount;
  }
  for (int32_t l = 0; l < 3; ++l) HqLayout->SortDrawList(l);
  HqLayout->RebuildEditBlockGrid();
}

void TMirt_KBuildingNPC::BeginEditing() {
  // The layout is placed again byte by byte as the server sends it: a
  // stored value of 256 or more is no building it sent, and arranging is
  // refused before the working list changes.
  for (const BuildingRecord& r : Zone())
    if (r.Kind != 0 && (r.Kind >= 256 || r.CellX >= 256 || r.CellY >= 256))
      throw ERangeError("stored building value above a byte");
  WorkingList.fill({});
  WorkingCount = 0;
  // A copy: placing selects kinds, and the loop must not see its own work.
  const auto stored = Zone();
  for (const BuildingRecord& r : stored)
    if (r.Kind != 0) PlaceWorking(uint8_t(r.Kind), uint8_t(r.CellX), uint8_t(r.CellY));
  // Placing has already entered pictures; this clears them, draws the list once in sorted order
  // and builds the arranging mode's grid.
  ShowWorking();
}

void TMirt_KBuildingNPC::SaveBackup() {
  BackupList = WorkingList;
  BackupCount = WorkingCount;
}

void TMirt_KBuildingNPC::UndoToBackup() {
  // Swapping instead of copying keeps the undone state as the new backup, so a second undo brings
  // it back.
  std::swap(BackupList, WorkingList);
  std::swap(BackupCount, WorkingCount);
  ShowWorking();
  if (HqLayout && HqLayout->ShowBlockedCells) HqLayout->RebuildEditBlockGrid();
}

// --- The clickable buildings -------------------------------------------------------------

void TMirt_NPCModule::Click() {
  switch (Kind) {
    case 3: case 33: case 34: case 35:
      if (OKCancelForm) OKCancelForm->ShowConfirm(0, GB("是否要休息？"), [](bool Ok, int32_t) { OnRestAnswer(Ok); });
      return;
    case 72: case 80:
      // The count and character form is needed here: a string built from a literal holding a zero
      // byte would end before it and be empty. The lock state is set at once, without waiting for
      // an answer.
      if (MsgSender) MsgSender->SendHeadquartersCommand(9, 0, std::string(1, '\x00'));
      if (HqLayout) HqLayout->BoxLocked = true;
      return;
    case 73: case 74:
      if (MsgSender) MsgSender->SendHeadquartersCommand(9, 0, std::string(1, '\x01'));
      if (HqLayout) HqLayout->BoxLocked = false;
      return;
    default:
      if (TMirt_KDraw::IsGuardian(Kind) && HeadquartersBuildingClick) HeadquartersBuildingClick(uint16_t(Kind));
      return;
  }
}

void TMirt_NPCModule::OnRestAnswer(bool Ok) {
  // Declining sends nothing to the server.
  if (Ok && MsgSender) MsgSender->SendFamily94(6, 0, 0, std::string());
}
