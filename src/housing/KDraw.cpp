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
