// The headquarters maps' geometry and block grid: the diamond cells of 96 x
// 32 pixels placed by the map's size, the bit grid of blocked cells (the
// walkable area, the altar maps' fixed rows and obstacles, the entrance
// passages outside battles, the standing buildings and the gates'
// passages), the view of the arranging mode, and loading a headquarters
// map's scene.
#include <algorithm>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"
#include "housing/KDraw.h"
#include "housing/home_furniture.h"
#include "scene/TVW_Scene.h"

namespace {

struct TRows {
  int16_t FromY, ToY;
};
struct TRowSpan {
  int16_t Y, First, Last;
};
struct TBox {
  int16_t L, R, T, B;  // CellX L..R by CellY T..B
};

// The last CellX of the walkable rows the altar maps share: rising by one
// per row up to CellY 105, level at 106, falling after.
int32_t SharedLast(int32_t Y) { return Y <= 105 ? 61 + Y : Y == 106 ? 166 : 272 - Y; }

struct TAltarCells {
  int16_t First;             // first CellX of the shared rows
  TRows Shared;              // the rows whose last CellX is SharedLast
  std::vector<TRowSpan> Own;  // the rows of the map's own
  std::vector<TBox> Blocked;
  std::vector<TBox> Passages;  // cleared outside battles
  std::vector<TBox> PassagesBlocked;
};

const TAltarCells* AltarCellsOf(int32_t Map) {
  static const TAltarCells m9606{74,
                                 {87, 118},
                                 {{119, 105, 153}, {120, 107, 152}, {121, 109, 151}, {122, 110, 150}},
                                 {{81, 88, 100, 106}, {77, 78, 98, 99}, {77, 78, 106, 107}, {92, 92, 92, 92},
                                  {94, 94, 92, 92}, {96, 96, 92, 92}},
                                 {{68, 73, 99, 101}, {71, 73, 102, 102}},
                                 {{68, 69, 101, 101}}};
  static const TAltarCells m9607{75,
                                 {97, 120},
                                 {{89, 75, 85}, {90, 75, 112}, {91, 75, 124}, {92, 75, 124}, {93, 75, 140},
                                  {94, 75, 141}, {95, 75, 142}, {96, 75, 157}},
                                 {{75, 108, 119, 119}, {75, 132, 120, 120}, {82, 88, 99, 107}},
                                 {{68, 74, 100, 103}, {71, 74, 104, 104}},
                                 {{68, 70, 103, 103}}};
  static const TAltarCells m9608{77,
                                 {92, 122},
                                 {{88, 86, 94}, {89, 85, 95}, {90, 85, 96}, {91, 85, 97}, {123, 89, 111},
                                  {124, 91, 110}, {125, 96, 109}},
                                 {{86, 94, 104, 113}, {88, 88, 93, 93}, {119, 119, 93, 93}},
                                 {{75, 76, 99, 102}, {73, 74, 99, 101}, {71, 72, 98, 100}, {69, 70, 97, 99},
                                  {68, 68, 97, 98}, {66, 67, 96, 97}, {65, 65, 95, 97}, {64, 64, 94, 96}},
                                 {}};
  static const TAltarCells m9609{77,
                                 {97, 116},
                                 {{89, 77, 84}, {90, 77, 94}, {91, 77, 98}, {92, 77, 100}, {93, 77, 151},
                                  {94, 77, 153}, {95, 77, 156}, {96, 77, 157}},
                                 {{81, 88, 99, 106}, {85, 88, 97, 98}, {86, 88, 107, 109}, {86, 87, 110, 111},
                                  {105, 109, 115, 115}, {105, 110, 116, 116}},
                                 {{67, 76, 101, 106}},
                                 {}};
  static const TAltarCells m9610{74,
                                 {100, 116},
                                 {{89, 74, 83}, {90, 74, 86}, {91, 74, 95}, {92, 74, 128}, {93, 74, 129},
                                  {94, 74, 133}, {95, 74, 141}, {96, 74, 157}, {97, 74, 158}, {98, 74, 158},
                                  {99, 74, 160}},
                                 {{82, 88, 100, 108}},
                                 {{70, 73, 101, 104}, {69, 69, 100, 103}},
                                 {}};
  switch (Map) {
    case 9606: return &m9606;
    case 9607: return &m9607;
    case 9608: case 9612: return &m9608;
    case 9609: case 9613: return &m9609;
    case 9610: case 9611: return &m9610;
    default: return nullptr;
  }
}

void SetBox(TMirt_KDraw& D, const TBox& B, bool Blocked) {
  for (int32_t x = B.L; x <= B.R; ++x)
    for (int32_t y = B.T; y <= B.B; ++y) D.SetCellBlocked(x, y, Blocked);
}

// The standing footprints of a list, the gates' passages after each.
template <class List>
void BlockBuildings(TMirt_KDraw& D, const List& Buildings) {
  for (const BuildingRecord& r : Buildings) {
    if (r.Kind == 0 || r.Layer != 1) continue;
    SetBox(D, {int16_t(r.CellX - r.Width + 1), int16_t(r.CellX), int16_t(r.CellY - r.Depth + 1), int16_t(r.CellY)},
           true);
    if (r.Kind == 76) D.SetCellBlocked(r.CellX, r.CellY - 2, false);
    if (r.Kind == 78)
      for (int32_t x = r.CellX - 3; x <= r.CellX; ++x) D.SetCellBlocked(x, r.CellY - 2, false);
  }
}

}  // namespace

// --- Geometry --------------------------------------------------------------------------

void TMirt_KDraw::PixelToCell(int32_t X, int32_t Y, int32_t& CellX, int32_t& CellY) const {
  TDZ::PixelToCell(CellX, CellY, X, Y, 0, 0, GridWidth, GridHeight);
}

void TMirt_KDraw::CellToPixel(int32_t CellX, int32_t CellY, int32_t& X, int32_t& Y) const {
  TDZ::CellToPixel(X, Y, CellX, CellY, 0, 0, GridWidth, GridHeight);
}

bool TMirt_KDraw::IsCellBlocked(int32_t CellX, int32_t CellY) const {
  if (CellX < 0 || CellY < 0 || CellX >= Cells || CellY >= Cells) return true;
  return BlockGrid[size_t(CellX / 8 * GridRows + CellY)] & (0x80 >> (CellX % 8));
}

void TMirt_KDraw::SetCellBlocked(int32_t CellX, int32_t CellY, bool Blocked) {
  if (CellX < 0 || CellY < 0 || CellX >= Cells || CellY >= Cells) return;
  uint8_t& byte = BlockGrid[size_t(CellX / 8 * GridRows + CellY)];
  const uint8_t bit = uint8_t(0x80 >> (CellX % 8));
  byte = Blocked ? uint8_t(byte | bit) : uint8_t(byte & ~bit);
}

void TMirt_KDraw::FillGrid(bool Blocked) { BlockGrid.fill(Blocked ? 0xFF : 0); }

// --- The view ----------------------------------------------------------------------------

void TMirt_KDraw::ScreenToCell(int32_t SX, int32_t SY, int32_t& CellX, int32_t& CellY) const {
  PixelToCell(SX + ViewX, SY + ViewY, CellX, CellY);
}

void TMirt_KDraw::UpdateViewCell() { PixelToCell(ViewX, ViewY, ViewCellX, ViewCellY); }

void TMirt_KDraw::SetMousePos(int32_t X, int32_t Y) {
  MouseX = X;
  MouseY = Y;
}

namespace {
void ClampHqView(int32_t& X, int32_t& Y, int32_t Width, int32_t Height) {
  X = std::max(std::min(X, Width - 800), 0);
  Y = std::max(std::min(Y, Height - 512), 0);
}
}  // namespace

void TMirt_KDraw::EdgeScroll() {
  if (MouseX <= 5) ViewX -= 96;
  if (MouseX > 794) ViewX += 96;
  if (MouseY <= 5) ViewY -= 32;
  if (MouseY > 506) ViewY += 32;
  ClampHqView(ViewX, ViewY, GridWidth, GridHeight);
}

void TMirt_KDraw::Scroll(int32_t Direction) {
  switch (Direction) {
    case 1: ViewY -= 32; break;
    case 2: ViewY += 32; break;
    case 3: ViewX -= 96; break;
    case 4: ViewX += 96; break;
    default: return;
  }
  ClampHqView(ViewX, ViewY, GridWidth, GridHeight);
}

// --- Loading a map -----------------------------------------------------------------------

void TMirt_KDraw::LoadHeadquartersScene(int32_t Map) {
  std::string scene;
  const TCellRect groundsPlacement{21, 45, 86, 84}, groundsWalk{20, 45, 93, 84};
  if (InHeadquartersBattle() || (Map >= 9601 && Map <= 9605)) {
    scene = "1234";
    PlacementArea = groundsPlacement;
    WalkArea = groundsWalk;
  } else if (IsAltarMap(Map)) {
    scene = std::to_string(Map);
  } else if (Map / 100 == 97) {
    scene = "1235";
    PlacementArea = {62, 60, 77, 81};
    WalkArea = {62, 60, 79, 81};
  }
  if (!scene.empty() && SceneHandle) SceneHandle->LoadScene(scene);
  // The scene's extent and a margin of 100 place the grid in the world. A
  // map without a scene of its own keeps an extent of 9,600 pixels each
  // way, so that the view can still reach the points the server puts the
  // man at.
  constexpr int32_t NoSceneExtent = 9600;
  const int32_t width = SceneHandle ? SceneHandle->FSceneWidth : 0, height = SceneHandle ? SceneHandle->FSceneHeight : 0;
  GridWidth = width > 0 ? width + 100 : NoSceneExtent;
  GridHeight = height > 0 ? height + 100 : NoSceneExtent;
  SceneLoaded = true;
  LoadedMap = Map;
  if (!HqBuildings) return;
  HqBuildings->CurrentZone = TMirt_KBuildingNPC::ZoneNow(Map);
  HqBuildings->ShowStored();
}

// --- The block grid ------------------------------------------------------------------------

void TMirt_KDraw::ApplyFixedCells() {
  const TAltarCells* cells = AltarCellsOf(LoadedMap);
  if (!cells) return;
  for (int32_t y = cells->Shared.FromY; y <= cells->Shared.ToY; ++y)
    SetBox(*this, {cells->First, int16_t(SharedLast(y)), int16_t(y), int16_t(y)}, false);
  for (const TRowSpan& row : cells->Own) SetBox(*this, {row.First, row.Last, row.Y, row.Y}, false);
  for (const TBox& box : cells->Blocked) SetBox(*this, box, true);
}

void TMirt_KDraw::ApplyFixedCellsLiving() {
  const TAltarCells* cells = AltarCellsOf(LoadedMap);
  if (!cells) return;
  for (const TBox& box : cells->Passages) SetBox(*this, box, false);
  for (const TBox& box : cells->PassagesBlocked) SetBox(*this, box, true);
}

void TMirt_KDraw::RebuildBlockGrid() {
  FillGrid(true);
  if (!IsAltarMap(LoadedMap)) SetBox(*this, {int16_t(WalkArea.Left), int16_t(WalkArea.Right), int16_t(WalkArea.Top), int16_t(WalkArea.Bottom)}, false);
  ApplyFixedCells();
  if (!DZ_Fight) ApplyFixedCellsLiving();
  if (HqBuildings) BlockBuildings(*this, HqBuildings->Zone());
}

void TMirt_KDraw::RebuildEditBlockGrid() {
  FillGrid(true);
  if (!IsAltarMap(LoadedMap)) {
    SetBox(*this, {int16_t(WalkArea.Left), int16_t(WalkArea.Right), int16_t(WalkArea.Top), int16_t(WalkArea.Bottom)}, false);
    // In front of the guardian buildings of these two grounds.
    if (LoadedMap == 9603 || LoadedMap == 9604) SetBox(*this, {30, 33, 62, 65}, true);
  }
  ApplyFixedCells();
  if (HqBuildings) BlockBuildings(*this, HqBuildings->WorkingList);
}
