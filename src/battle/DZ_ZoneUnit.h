#pragma once
// Zones, buildings and the particular cells of battle maps. The buildings of
// the headquarters battles are not built yet: the queries answer as on a
// field without buildings.
#include <cstdint>

// A standing building of camp Camp (not a trap) covers cell (X, Y).
bool HasOwnBuildingAt(int32_t X, int32_t Y, int32_t Camp);
// The core area of a headquarters battle, the towers' shots, the traps of a cell, the tall buildings' see-through and the
// buildings under the mouse; nothing until buildings are built.
inline void MarkCoreArea() {}
inline void MarkHoveredBuildings() {}
inline void TowersShoot() {}
inline void TriggerTraps(int32_t, int32_t, int32_t) {}
inline void UpdateBuildingSeeThrough() {}

// The safe area, the zone rules of the move range and the particular cells
// of battle maps; not built yet: no cell is in the safe area or particular,
// no zone forbids a cell and no building takes a mark.
inline bool InSafeArea(int32_t X) { (void)X; return false; }
inline void RestrictMoveCell(int32_t, int32_t) {}
inline void NotifyZoneOnMove(int32_t, int32_t) {}
inline bool IsEscapeCell(int32_t, int32_t) { return false; }
inline bool IsPairListedCell(int32_t, int32_t, int32_t, int32_t) { return false; }
inline bool IsStripCell(int32_t, int32_t) { return false; }
inline bool IsTeleportCell(int32_t, int32_t) { return false; }
inline bool IsTeleportCell25(int32_t, int32_t) { return false; }
inline bool IsTeleportCell19(int32_t, int32_t) { return false; }
inline bool IsEffectObjectCell(int32_t, int32_t) { return false; }
inline void MarkBuildingsInAttackRange(int32_t, int32_t) {}
inline void MarkBuildingsInEffectArea(int32_t, int32_t) {}
inline void ClearBuildingEffectMarks() {}
// The closed cells of the headquarters maps 9606-9613 and of the gates of
// battle kind 19, and the zone notice of an aimed command.
inline bool IsClosedHqCell(int32_t, int32_t) { return false; }
inline bool IsClosedGateCell19(int32_t, int32_t) { return false; }
inline void NotifyZoneOnAim() {}
// The life message's hooks for camp-2 fighter Index at life Life: the
// building it stands for, and the boss's rage; nothing until buildings and
// bosses are built.
inline void UpdateBuildingHealth(int32_t Index, int32_t Life) { (void)Index, (void)Life; }
inline void CheckBossRage(int32_t Index) { (void)Index; }
// What the computer-controlled fighters ask of zones, buildings and objects,
// at its least: no buffer area, no marked target cell, no building to go for
// and no rule for the large fighters' moves.
inline bool InBufferArea(int32_t X) { (void)X; return false; }
inline bool IsMarkedTargetCell(int32_t, int32_t) { return false; }
inline bool IsMarkedTargetCell2(int32_t, int32_t) { return false; }
inline bool IsMarkedTargetCell19(int32_t, int32_t) { return false; }
inline int32_t NearestEnemyBuilding(int32_t, int32_t&) { return -1; }
inline void LargeFighterMoveRule(int32_t, int32_t&, int32_t&) {}
