#pragma once
// The attack range and effect area shapes of an action on the battle grid.
// Cells are (x, y); the distance of two cells is |dx| + |dy|. The shape
// comes from the fighter's record: FActionKind, FRangeLevel, FAreaLevel.
//
// Fighter kinds: 1 a camp-1 fighter, 2 a camp-2 fighter, 4 a camp-2 fighter
// whose record gives the attack range only (its effect area is that of range
// kind 0 with area level 0). Any other kind, or an index outside the camp,
// reads level 0 everywhere. Commands above 100 are taken divided by 10.
#include <cstdint>

// The range level of the command for the fighter: 2 for the plain attack
// (2), the fighter's FRangeLevel for 3-6, 17, 19, 20 and 27, else 0.
int32_t RangeLevelOf(int32_t Kind, int32_t Command, int32_t Fighter);
// The fighter's FAreaLevel for 3-6, 17, 19, 20 and 27 (kinds 1 and 2), else 0.
int32_t AreaLevelOf(int32_t Kind, int32_t Command, int32_t Fighter);

// Whether a fighter on cell Q may aim at cell P with Command.
bool CellInAttackRange(int32_t PX, int32_t PY, int32_t QX, int32_t QY, int32_t Command,
                       int32_t Kind, int32_t Fighter);
// Whether cell P is hit when the action is aimed at Q with the third cell T
// (for the area under the mouse Q and T are both the hovered cell).
bool CellInEffectArea(int32_t PX, int32_t PY, int32_t QX, int32_t QY, int32_t TX, int32_t TY,
                      int32_t Command, int32_t Kind, int32_t Fighter);
