#include "housing/KDraw.h"

#include "scene/game_input.h"
#include "scene/wb_scene.h"

std::unique_ptr<TMirt_KDraw> HqLayout;
std::unique_ptr<TMirt_KBuildingNPC> HqBuildings;
std::unique_ptr<TKMirt_CachePic> HouseCachePic;
std::unique_ptr<TZOV_KDraw> HomeLayout;
std::unique_ptr<Tpelk_homeHandle> HomeHandle;
std::unique_ptr<Tpelk_homeAttForm> HomeAttForm;
std::unique_ptr<TInputEditForm> InputEditForm;
int32_t HQLayoutEditRequests = 0;

void RequestHQLayoutEdit() { ++HQLayoutEditRequests; }
std::unique_ptr<Tpelk_Game_BoardForm> Pelk_Game_BoardForm;

bool Tpelk_homeHandle::HasHouseMap(int32_t Map) const {
  for (const int32_t house : FHouseMaps)
    if (house == Map) return true;
  return false;
}

void TZOV_NPCModule::MapPress(int32_t, int32_t) {
  if (SceneMode() == TSceneMode::HomeGrounds) Press();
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

void TMirt_KBuildingNPC::SetBuildingState(int32_t Index, uint8_t State) {
  if (!HqLayout || Index < 0 || size_t(Index) >= HqLayout->FBuildingList.size()) return;
  HqLayout->FBuildingList[size_t(Index)].State = State;
}
