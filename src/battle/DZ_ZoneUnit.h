#pragma once
// Zones, buildings, battle objects and the particular cells of battle maps.
// Every operation works on the current battle state (DZ_Fight) and answers
// false, -1 or nothing while there is none.
//   DZ_ZoneUnit.cpp            the safe and buffer areas of headquarters battles
//   DZ_ZoneUnit_cells.cpp      the fixed cells of particular maps and the boss rage
//   DZ_ZoneUnit_buildings.cpp  the buildings of headquarters battles
//   DZ_ZoneUnit_objects.cpp    the battle objects and large fighters of kind 8
//   DZ_ZoneUnit_paint.cpp      their layer of the battle scene's plain painter
#include <cstdint>

class Surface;
class TDZ_Fight;
struct BuildingRd;

// --- Safe and buffer areas ----------------------------------------------------
// Headquarters battles (kinds 5, 11, 13, 15) split the grid along the row
// (FCellX): rows above the safe threshold are the safe area, rows above the
// threshold less 2 the buffer area (which holds the safe area).
bool InSafeArea(int32_t X);
bool InBufferArea(int32_t X);
// Takes a cell just put in the own fighter's move range out again when a
// zone forbids it (kinds 5, 11, 13), setting FZoneNoticePending.
void RestrictMoveCell(int32_t X, int32_t Y);
// The zone notice of sending the own fighter to (X, Y) (kinds 5 and 15).
void NotifyZoneOnMove(int32_t X, int32_t Y);
// The range notice of aiming at a cell of row X (kinds 5, 11, 13, 15).
void NotifyZoneOnAim(int32_t X);

// --- Buildings of headquarters battles ----------------------------------------
bool IsLinkedBuildingKind(int32_t Kind);  // 41391-41399, 44003-44999 but 44008
bool IsTowerKind(int32_t Kind);
bool IsTrapKind(int32_t Kind);            // 46001-46999
bool IsTallBuildingKind(int32_t Kind);
// Builds the building records and their footprint costs from the
// headquarters list (headquarters kinds only).
void SetupBattleBuildings();
// The building that camp-2 fighter Index stands for follows its life.
void UpdateBuildingHealth(int32_t Index, int32_t Life);
// The traps on (X, Y) spring under a fighter of another camp than Camp
// (host only): request 241.
void TriggerTraps(int32_t X, int32_t Y, int32_t Camp);
// Once per battle step (host only, kinds 5 and 15): the towers that draw
// their chance choose a target and send request 243.
void TowersShoot();
// The fighter (index in FAllFighters) tower Building shoots at, -1 none.
int32_t ChooseTowerTarget(int32_t Building);
// The building camp-2 fighter Index goes for, -1 none; Distance is its
// sight radius in, the distance found out.
int32_t NearestEnemyBuilding(int32_t Index, int32_t& Distance);
// A standing building of camp Camp (not a trap) covers cell (X, Y).
bool HasOwnBuildingAt(int32_t X, int32_t Y, int32_t Camp);
// (X, Y) is on the map, costs at most 98 and is Building's anchor cell.
bool IsBuildingAnchorCell(int32_t Building, int32_t X, int32_t Y);
void MarkBuildingsInAttackRange(int32_t X, int32_t Y);
void MarkBuildingsInEffectArea(int32_t X, int32_t Y);
void ClearBuildingEffectMarks();
void MarkHoveredBuildings();
// The 6 x 6 cells of the core building (kinds 5 and 15), until settled.
void MarkCoreArea();
// Which tall buildings hide something of interest (drawn translucent).
void UpdateBuildingSeeThrough();
// An objective item put on or taken from cell (X, Y).
void NoteObjectiveItem(int32_t X, int32_t Y);
void ClearObjectiveItem(int32_t X, int32_t Y);
// Building Index destroyed: State 2, every footprint cell costs 1, and the
// headquarters list keeps the state.
void DestroyBuilding(int32_t Index);
// Links building B of a linked kind to the first fitting camp-2 fighter,
// which then stands for it under the number of message 241.
void LinkBuildingFighter(TDZ_Fight& F, BuildingRd& B);
// The battle's building records from the headquarters list 0 (loaded
// before), each present at life 35 on side Camp, the linked kinds tied to
// their fighters.
void SetUpZoneBuildings(TDZ_Fight& F, uint8_t Camp);

// --- Battle objects and large fighters (battle kind 8) ---------------------------
// The scene's objects into FObjects with their footprints.
void LoadBattleObjects();
// Anchor and extents of object Object (not when -1) and cost 99 on its
// footprint unless it is destroyed.
void SetObjectFootprint(int32_t Object, int32_t X, int32_t Y, int32_t SizeX, int32_t SizeY);
void MarkHoveredObjects();
// The highest object index whose footprint holds (X, Y), -1 none.
int32_t ObjectAtCell(int32_t X, int32_t Y);
void MarkObjectInRange(int32_t X, int32_t Y);
void MarkObjectInArea(int32_t X, int32_t Y);
void ClearObjectAreaMarks();
// Whether cell (X, Y) belongs to the body of camp-2 fighter Index.
bool BodyCovers(int32_t Index, int32_t X, int32_t Y);
bool BodyInArea(int32_t Index, int32_t X, int32_t Y);
bool BodyReachesForward(int32_t Index, int32_t X, int32_t Y);
// The fixed start cell of large camp-2 fighter Index (maps 990200, 990300).
void PlaceLargeFighter(int32_t Index);
// The cell a large camp-2 fighter moves to: it keeps its row.
void LargeFighterMoveRule(int32_t Index, int32_t& X, int32_t& Y);

// --- Particular cells of battle maps ---------------------------------------------
// Cost 99 on the fixed obstacle cells of the map (kinds 13, 14, 20).
void BlockSpecialMapCells();
bool IsClosedHqCell(int32_t X, int32_t Y);
bool IsEscapeCell(int32_t X, int32_t Y);
// List 1 teleport points, list 2 escape points (kinds 28 and 29).
bool IsPairListedCell(int32_t X, int32_t Y, int32_t Kind, int32_t List);
bool IsTeleportCell(int32_t X, int32_t Y);
bool IsTeleportCell25(int32_t X, int32_t Y);
bool IsTeleportCell19(int32_t X, int32_t Y);
bool IsStripCell(int32_t X, int32_t Y);
bool IsMarkedTargetCell(int32_t X, int32_t Y);
bool IsMarkedTargetCell2(int32_t X, int32_t Y);
bool IsMarkedTargetCell19(int32_t X, int32_t Y);
bool IsClosedGateCell19(int32_t X, int32_t Y);
// The cell is in the area of effect and holds the tally (item 40941).
bool IsEffectObjectCell(int32_t X, int32_t Y);
// A boss of kind 60393 at a fifth of its life or less turns to mode 7.
void CheckBossRage(int32_t Index);

// The painter's zone layer: buildings with their flags and health bar, the
// battle objects, the items on cells and the teleport and escape points.
void DrawZoneLayer(Surface& Target);
