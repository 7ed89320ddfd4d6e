// The headquarters' registry and drawer as the battle sees them.
#include <memory>

#include "battle/battle_modes.h"
#include "housing/KDraw.h"
#include "shell/battle_mode_owners.h"

namespace {

// Lets the battle work with the headquarters' buildings without knowing the housing's classes.
// Calls about records go to HqBuildings, calls about drawing to HqLayout. Either global may be
// missing, so each method tests its own one and otherwise answers with zero, an empty result or
// nothing drawn. LoadZone is the only call that creates the list.
class THqBattleBuildings final : public TBattleBuildings {
public:
  bool HasList() const override { return HqBuildings != nullptr; }
  void LoadZone(int32_t Zone) override {
    if (!HqBuildings) HqBuildings = std::make_unique<TMirt_KBuildingNPC>();
    HqBuildings->LoadZoneBuildings(Zone);
  }
  int32_t LiveCount() const override { return HqBuildings ? HqBuildings->ZoneCounts[0] : 0; }
  TBattleBuilding Live(int32_t K) const override {
    // The index is held against the list's capacity and not against LiveCount, so a slot past the
    // live ones returns its record as it stands.
    if (!HqBuildings || K < 0 || K >= TMirt_KBuildingNPC::ListSize) return {};
    const BuildingRecord& e = HqBuildings->ZoneLists[0][size_t(K)];
    return TBattleBuilding{e.NpcId, e.Kind, e.CellX, e.CellY, e.Layer, e.State, e.Width, e.Depth};
  }
  void SetState(int32_t Slot, uint8_t State) override {
    if (HqBuildings) HqBuildings->SetBuildingState(Slot, State);
  }

  bool HasDrawer() const override { return HqLayout != nullptr; }
  std::vector<int32_t> LiveAt(int32_t CellX, int32_t CellY) override {
    std::vector<int32_t> hits;
    if (!HqLayout) return hits;
    HqLayout->CollectLiveObjectsAt(CellX, CellY);
    // The hits are copied out because HitList is shared and belongs to the drawer.
    for (int32_t h = 0; h < HqLayout->HitCount && h < 101; ++h) hits.push_back(HqLayout->HitList[h]);
    return hits;
  }
  int32_t EntryCount() const override { return HqLayout ? HqLayout->BattleEntryCount() : 0; }
  bool Entry(int32_t N, TBattleBuildingEntry& Out) const override {
    if (!HqLayout) return false;
    // Out.List and Out.Index are written even when no entry is found, so the caller must go by the
    // returned flag.
    const DrawEntry* e = HqLayout->BattleEntry(N, Out.List, Out.Index);
    if (!e) return false;
    Out.XKey = e->XKey;
    Out.SortKey = e->SortKey;
    Out.Owner = e->Owner;
    return true;
  }
  void DrawStanding(int32_t ViewX, int32_t ViewY, int32_t ModeHigh, int32_t ModeLow, int32_t Index) override {
    if (HqLayout) HqLayout->DrawBuilding(ViewX, ViewY, ModeHigh, ModeLow, Index);
  }
  void DrawUpper(int32_t ViewX, int32_t ViewY, int32_t ModeHigh, int32_t ModeLow, int32_t Index) override {
    if (HqLayout) HqLayout->DrawUpperEntry(ViewX, ViewY, ModeHigh, ModeLow, Index);
  }
  int32_t StandingCount() const override { return HqLayout ? int32_t(HqLayout->DrawLists[1].size()) : 0; }
  int32_t StandingOwner(int32_t I) const override {
    // -1 stands for no owner, since 0 is a valid building slot.
    if (!HqLayout || I < 0 || I >= StandingCount()) return -1;
    return HqLayout->DrawLists[1][size_t(I)].Owner;
  }
  void DrawHit(int32_t Index, int32_t ViewX, int32_t ViewY, int32_t HitFrame) override {
    if (HqLayout) HqLayout->DrawBuildingHit(Index, ViewX, ViewY, HitFrame);
  }
  void DrawTile(int32_t ViewX, int32_t ViewY, int32_t Slot) override {
    if (HqLayout) HqLayout->DrawBuildingTile(ViewX, ViewY, Slot);
  }
};

}  // namespace

void Housing::RegisterBattleModes(TBattleModes& Modes) {
  Modes.RegisterBuildings("headquarters buildings", std::make_unique<THqBattleBuildings>());
}
