#pragma once
// The buildings of a headquarters battle as the battle sees them: the live
// list of the zone it is fought in (kind, anchor cell, footprint, state) and
// the drawer's entries the battle draws among its fighters. The housing
// holds both and registers them with the battle kinds (battle_modes.h);
// until then there is neither a list nor a drawer, as before the first
// headquarters map.
#include <cstdint>
#include <vector>

// One building of the live list.
struct TBattleBuilding {
  uint16_t NpcId = 0, Kind = 0, CellX = 0, CellY = 0;
  uint8_t Layer = 0, State = 0;
  int32_t Width = 0, Depth = 0;
};

// Entry N of the battle's draw entries: its draw list (1 standing, 2 upper)
// and index there, its sort keys and the building it belongs to.
struct TBattleBuildingEntry {
  int32_t List = 0, Index = 0;
  int32_t XKey = 0, SortKey = 0, Owner = 0;
};

class TBattleBuildings {
public:
  virtual ~TBattleBuildings() = default;

  // --- The live list -----------------------------------------------------
  virtual bool HasList() const { return false; }
  // The zone's stored buildings as the live list; makes the list first.
  virtual void LoadZone(int32_t /*Zone*/) {}
  // The list's count as stored (not clamped), 0 without a list.
  virtual int32_t LiveCount() const { return 0; }
  // Entry K (below the list's 1500) of a list that exists.
  virtual TBattleBuilding Live(int32_t /*K*/) const { return {}; }
  // The picture state of building Slot (2 rubble, 3-4 damaged).
  virtual void SetState(int32_t /*Slot*/, uint8_t /*State*/) {}

  // --- The drawer ----------------------------------------------------------
  virtual bool HasDrawer() const { return false; }
  // The buildings of the live list whose footprint holds the cell (at most
  // 101).
  virtual std::vector<int32_t> LiveAt(int32_t /*CellX*/, int32_t /*CellY*/) { return {}; }
  virtual int32_t EntryCount() const { return 0; }
  virtual bool Entry(int32_t /*N*/, TBattleBuildingEntry& /*Out*/) const { return false; }
  // Standing entry Index, or upper entry Index, at the battle's draw modes.
  virtual void DrawStanding(int32_t /*ViewX*/, int32_t /*ViewY*/, int32_t /*ModeHigh*/, int32_t /*ModeLow*/,
                            int32_t /*Index*/) {}
  virtual void DrawUpper(int32_t /*ViewX*/, int32_t /*ViewY*/, int32_t /*ModeHigh*/, int32_t /*ModeLow*/,
                         int32_t /*Index*/) {}
  // The standing draw list: its size and the building of entry I.
  virtual int32_t StandingCount() const { return 0; }
  virtual int32_t StandingOwner(int32_t /*I*/) const { return -1; }
  // Standing entry Index struck, at frame HitFrame of its hit; the ground
  // pictures of building Slot.
  virtual void DrawHit(int32_t /*Index*/, int32_t /*ViewX*/, int32_t /*ViewY*/, int32_t /*HitFrame*/) {}
  virtual void DrawTile(int32_t /*ViewX*/, int32_t /*ViewY*/, int32_t /*Slot*/) {}
};
