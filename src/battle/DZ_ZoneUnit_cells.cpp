// The cells of particular battle maps that the map data does not mark:
// obstacles, the closed cells by a headquarters core, escape and teleport
// points, marked target cells and the gates of battle kind 19, each a fixed
// table keyed by the battle kind and map (kind 19 by the own character's
// map code). Also the boss rage and the tally cell test.
#include <cstring>
#include <initializer_list>
#include <vector>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "engine/wb_range.h"
#include "world/wb_man.h"

namespace {

// A box of cells X1..X2 by Y1..Y2; one cell when built from two numbers.
struct TBox {
  // Both ends of each span belong to the box, so X1 == X2 is one column and a box whose low end
  // exceeds its high end holds nothing. Table values have to fit 16 bits.
  int16_t X1, X2, Y1, Y2;
  constexpr TBox(int16_t X, int16_t Y) : X1(X), X2(X), Y1(Y), Y2(Y) {}
  // The order is both x bounds, then both y bounds, not two corner points: {21, 28, 17, 17} is the
  // row y 17 from x 21 to x 28. Writing corners here would compile and mark quite different cells.
  constexpr TBox(int16_t XA, int16_t XB, int16_t YA, int16_t YB) : X1(XA), X2(XB), Y1(YA), Y2(YB) {}
  bool Holds(int32_t X, int32_t Y) const { return InRange(X, X1, X2) && InRange(Y, Y1, Y2); }
};
using TBoxes = std::vector<TBox>;

// Boxes may overlap or repeat without harm, since the first hit settles the answer. An empty list
// holds no cell, which is how the tables say "none".
bool AnyHolds(const TBoxes& Boxes, int32_t X, int32_t Y) {
  for (const TBox& b : Boxes)
    if (b.Holds(X, Y)) return true;
  return false;
}

// The cells of one map (or of each map of a list).
struct TMapCells {
  // Every map listed here shares the same cells, so layouts that differ need separate entries.
  std::vector<int32_t> Maps;
  TBoxes Cells;
};

// Returns a pointer into Table, so the table has to outlive the result; the callers pass
// function-local statics, which last until the program ends. Only the first entry naming the map
// is used: cells in a second entry for the same map would never be looked at.
const TMapCells* FindMap(const std::vector<TMapCells>& Table, int32_t Map) {
  for (const TMapCells& m : Table)
    for (int32_t id : m.Maps)
      if (id == Map) return &m;
  return nullptr;
}

// A map without an entry simply has no such cells, so null from FindMap becomes false rather than
// an error.
bool ListedOnMap(const std::vector<TMapCells>& Table, int32_t Map, int32_t X, int32_t Y) {
  const TMapCells* m = FindMap(Table, Map);
  return m && AnyHolds(m->Cells, X, Y);
}

// Gives 0 without a battle. No table here lists map 0, so a lookup made then finds nothing.
int32_t BattleMap() { return DZ_Fight ? DZ_Fight->FMapId : 0; }

// --- Obstacles -------------------------------------------------------------------------
const TBoxes& Kind13Obstacles() {
  // Like the other tables here, this one is built on the first call and shared by reference
  // afterwards, so callers can keep pointers to it.
  static const TBoxes t = {
      {20, 51}, {20, 66}, {26, 69}, {27, 57}, {30, 51}, {30, 54}, {33, 72}, {33, 78}, {36, 54}, {36, 77},
      {39, 55}, {40, 52}, {41, 76}, {43, 51}, {43, 80}, {48, 49}, {48, 58}, {51, 54}, {51, 57}, {51, 83},
      {53, 49}, {58, 58}, {58, 72}, {59, 83}, {62, 54}, {67, 57}, {68, 55}, {71, 83}, {73, 51}, {73, 52},
      {75, 57}, {75, 82}, {75, 84}, {77, 84}, {83, 45}, {85, 72}, {88, 48}, {88, 55}, {90, 69}};
  return t;
}
const TBoxes& Kind20Obstacles() {
  // Pairs are single cells, x first. Neighbouring pairs can form a wall, as {61, 63} to {61, 67}
  // do in column 61; dropping one of them opens a gap.
  static const TBoxes t = {
      {28, 55}, {29, 60}, {31, 55}, {32, 70}, {33, 51}, {42, 65}, {42, 66}, {43, 54}, {43, 56},
      {46, 54}, {49, 54}, {49, 80}, {51, 80}, {53, 53}, {53, 80}, {55, 80}, {58, 52}, {61, 63},
      {61, 64}, {61, 65}, {61, 66}, {61, 67}, {65, 49}, {65, 50}, {65, 51}, {65, 76}, {66, 72},
      {74, 74}, {75, 62}, {77, 55}, {77, 68}, {79, 60}, {80, 54}, {80, 74}, {82, 53}, {90, 73}};
  return t;
}
const TBoxes& Kind14Obstacles() {
  static const TBoxes t = {{23, 57}, {24, 53}, {27, 49}, {27, 61}, {30, 62}, {30, 76}, {38, 64}, {39, 54},
                           {40, 66}, {46, 75}, {48, 65}, {51, 66}, {53, 51}, {53, 72}, {60, 50}, {63, 68},
                           {67, 51}, {78, 66}, {81, 53}, {81, 63}, {83, 71}, {84, 51}, {88, 78}};
  return t;
}

// Kind 13 has obstacles only on maps 9601 to 9605 and kind 14 only on map 1713400, while kind 20
// gets its list whatever the map. Null means that nothing is to be blocked.
const TBoxes* ObstaclesOfBattle() {
  const int32_t kind = BattleKind(), map = BattleMap();
  if (kind == 13 && InRange(map, 9601, 9605)) return &Kind13Obstacles();
  if (kind == 20) return &Kind20Obstacles();
  if (kind == 14 && map == 1713400) return &Kind14Obstacles();
  return nullptr;
}

// --- Closed cells by the headquarters core (kind 5) ------------------------------------
struct TClosedHq {
  std::vector<int32_t> Maps;
  // The closed block around the core, before the cells of Except are taken out of it.
  TBox Box;
  // Except reopens cells inside Box; Extra closes cells regardless of Box and Except. On map 9608
  // the cell (87, 105) lies in the box but stays open, while (88, 93) lies above the box's first
  // row 104 and is closed all the same.
  TBoxes Except, Extra;
};
const std::vector<TClosedHq>& ClosedHqCells() {
  // The columns are maps, box, exceptions, extras. Map 9606 closes 8 by 7 cells, 56 in all, less
  // the four exceptions, which leaves 52.
  static const std::vector<TClosedHq> t = {
      {{9606}, {81, 88, 100, 106}, {{82, 101}, {82, 102}, {83, 101}, {83, 102}}, {}},
      {{9607}, {82, 88, 99, 107}, {{82, 100}, {82, 101}, {83, 100}, {83, 101}}, {}},
      {{9608, 9612}, {86, 94, 104, 113}, {{87, 105}, {87, 106}, {88, 105}, {88, 106}}, {{88, 93}, {119, 93}}},
      {{9609, 9613}, {81, 88, 99, 106}, {{82, 100}, {82, 101}, {83, 100}, {83, 101}}, {}},
      {{9610, 9611}, {82, 88, 100, 108}, {{82, 100}, {82, 101}, {83, 100}, {83, 101}}, {}},
  };
  return t;
}

// --- Escape and teleport points -------------------------------------------------------
const std::vector<TMapCells>& EscapeCells() {
  // These three maps also appear in TeleportCells, with other cells, so no cell there answers to
  // both tests. Keep the two lists apart when adding points.
  static const std::vector<TMapCells> t = {
      {{1711100}, {{50, 38}, {50, 39}, {50, 40}, {50, 41}, {51, 69}, {51, 70}, {51, 71}, {51, 72}}},
      {{1711400}, {{30, 36}, {30, 37}, {30, 38}, {30, 39}, {44, 33}, {45, 33}, {46, 33}, {47, 33}}},
      {{1711700}, {{38, 32}, {38, 33}, {38, 34}, {38, 35}, {38, 59}, {38, 60}, {38, 61}, {38, 62}}},
  };
  return t;
}

// The pair lists of kinds 28 and 29: list 1 teleport, list 2 escape points.
const std::vector<TMapCells>& PairList(int32_t List) {
  // Keyed by map alone: kinds 28 and 29 read the same entries. The cells of one map form several
  // groups, some square and some diagonal, and nothing here tells which group a cell belongs to.
  static const std::vector<TMapCells> teleports = {
      {{1739000}, {{45, 34}, {45, 33}, {44, 33}, {44, 34}, {29, 40}, {30, 41}, {31, 42}, {32, 43}}},
      {{1739100},
       {{43, 32}, {44, 33}, {45, 34}, {46, 35}, {31, 21}, {31, 22}, {30, 21}, {30, 22}, {36, 43}, {35, 43},
        {34, 43}, {33, 43}}},
      {{1739200}, {{21, 14}, {22, 14}, {21, 15}, {22, 15}, {43, 32}, {44, 33}, {45, 34}, {46, 35}}},
      {{1739300},
       {{31, 21}, {31, 22}, {30, 21}, {30, 22}, {18, 27}, {17, 27}, {17, 26}, {16, 26}, {28, 39}, {29, 40},
        {30, 41}, {31, 42}}},
      {{1739400}, {{11, 19}, {10, 19}, {11, 20}, {10, 20}, {22, 34}, {23, 35}, {24, 36}, {25, 37}}},
      {{1739500},
       {{16, 23}, {15, 23}, {16, 24}, {15, 24}, {42, 31}, {43, 32}, {44, 33}, {45, 34}, {30, 41}, {31, 42},
        {32, 43}, {33, 44}}},
      {{1739600},
       {{35, 43}, {34, 43}, {35, 44}, {34, 44}, {38, 27}, {39, 28}, {40, 29}, {41, 30}, {15, 23}, {15, 24},
        {14, 23}, {14, 24}}},
  };
  // Not every map with teleport points has escape points: 1739100, 1739300, 1739500 and 1739600
  // are absent here. Map 1595100 has escape points only.
  static const std::vector<TMapCells> escapes = {
      {{1739000}, {{15, 16}, {15, 17}, {15, 18}, {15, 19}}},
      {{1739200}, {{30, 41}, {31, 42}, {32, 43}, {33, 44}}},
      {{1739400}, {{30, 19}, {31, 20}, {30, 20}, {29, 19}}},
      {{1595100}, {{90, 74}, {90, 75}, {90, 76}, {90, 77}, {90, 78}, {90, 79}, {90, 80}, {90, 81}}},
  };
  // Any number but 1 yields the escape points, so the caller has to check List first, as
  // IsPairListedCell does.
  return List == 1 ? teleports : escapes;
}

const std::vector<TMapCells>& TeleportCells() {
  // Cells are written singly because many groups run diagonally, such as (38, 27), (39, 28), (40,
  // 29), (41, 30) on map 1711800; one box over them would take in 16 cells instead of four.
  static const std::vector<TMapCells> t = {
      {{1710900}, {{28, 25}, {28, 26}, {28, 27}, {28, 28}, {39, 44}, {39, 45}, {40, 44}, {40, 45}}},
      {{1711000}, {{10, 24}, {10, 25}, {11, 24}, {11, 25}, {47, 34}, {47, 35}, {48, 34}, {48, 35}}},
      {{1711100}, {{81, 57}, {81, 58}, {81, 59}, {81, 60}}},
      {{1711200}, {{24, 23}, {24, 24}, {24, 25}, {24, 26}, {42, 27}, {42, 28}, {43, 27}, {43, 28}}},
      {{1711300}, {{39, 24}, {39, 25}, {40, 24}, {40, 25}, {63, 47}, {63, 48}, {63, 49}, {63, 50}}},
      {{1711400}, {{40, 55}, {40, 56}, {41, 55}, {41, 56}}},
      {{1711500}, {{18, 22}, {18, 23}, {18, 24}, {18, 25}, {59, 52}, {59, 53}, {60, 52}, {60, 53}}},
      {{1711600}, {{34, 45}, {34, 46}, {34, 47}, {35, 45}, {72, 57}, {72, 58}, {73, 57}, {73, 58}}},
      {{1711700}, {{59, 46}, {59, 47}, {59, 48}, {59, 49}}},
      {{1711800},
       {{14, 23}, {14, 24}, {15, 23}, {15, 24}, {34, 43}, {34, 44}, {35, 43}, {35, 44}, {38, 27}, {39, 28},
        {40, 29}, {41, 30}}},
      {{1711900},
       {{10, 19}, {10, 20}, {11, 19}, {11, 20}, {22, 34}, {23, 35}, {24, 36}, {25, 37}, {29, 19}, {30, 19},
        {30, 20}, {31, 20}}},
      {{1712000}, {{27, 39}, {28, 40}, {29, 41}, {30, 42}, {31, 24}, {32, 25}, {33, 26}, {34, 27}}},
      {{1712100}, {{17, 22}, {17, 23}, {17, 24}, {17, 25}, {45, 35}, {45, 36}, {46, 35}, {46, 36}}},
      {{1712200},
       {{16, 26}, {17, 26}, {17, 27}, {18, 27}, {28, 39}, {29, 40}, {30, 21}, {30, 22}, {30, 41}, {31, 21},
        {31, 22}, {31, 42}}},
      {{1712300},
       {{15, 23}, {15, 24}, {16, 23}, {16, 24}, {30, 41}, {31, 42}, {32, 43}, {33, 44}, {42, 31}, {43, 32},
        {44, 33}, {45, 34}}},
      {{1712400},
       {{30, 21}, {30, 22}, {31, 21}, {31, 22}, {33, 43}, {34, 43}, {35, 43}, {36, 43}, {43, 32}, {44, 33},
        {45, 34}, {46, 35}}},
      {{1712500},
       {{15, 16}, {15, 17}, {15, 18}, {15, 19}, {29, 40}, {30, 41}, {31, 42}, {32, 43}, {44, 33}, {44, 34},
        {45, 33}, {45, 34}}},
      {{1712600}, {{18, 30}, {19, 31}, {20, 32}, {21, 33}, {35, 25}, {36, 26}, {37, 27}, {38, 28}}},
      {{1712700},
       {{21, 14}, {21, 15}, {22, 14}, {22, 15}, {30, 41}, {31, 42}, {32, 43}, {33, 44}, {43, 32}, {44, 33},
        {45, 34}, {46, 35}}},
  };
  return t;
}

const std::vector<TMapCells>& TeleportCells25() {
  // These entries are spans, not pairs: on map 1733700 the first is eight cells of row 17 and the
  // second is six cells of column 58, y 47 to 52.
  static const std::vector<TMapCells> t = {
      {{1733700}, {{21, 28, 17, 17}, {58, 58, 47, 52}}},   {{1733800}, {{21, 21, 31, 37}, {52, 53, 38, 41}}},
      {{1734200}, {{23, 24, 38, 42}, {103, 103, 68, 72}}}, {{1734300}, {{35, 36, 42, 44}, {59, 60, 43, 46}}},
      {{1734400}, {{28, 29, 30, 33}, {56, 57, 38, 42}}},   {{1734500}, {{39, 40, 42, 44}, {73, 77, 91, 92}}},
      {{1734600}, {{42, 42, 51, 59}, {77, 77, 58, 64}}},   {{1735700}, {{39, 39, 42, 46}, {89, 90, 56, 59}}},
      {{1735800}, {{12, 12, 17, 22}, {23, 23, 14, 17}}},   {{1736100}, {{45, 45, 44, 52}, {105, 105, 63, 71}}},
      {{1736200}, {{45, 48, 55, 56}, {57, 58, 44, 48}}},   {{1736300}, {{37, 40, 31, 32}, {41, 51, 53, 53}}},
  };
  return t;
}

const std::vector<TMapCells>& TeleportCells19() {
  // The keys are the own character's map codes, not battle map ids, so a lookup by BattleMap()
  // would not fit this table. Single cells and spans are mixed: on 17165, {21, 33} is one cell and
  // {35, 37, 46, 47} is three columns by two rows.
  static const std::vector<TMapCells> t = {
      {{17128}, {{60, 67, 19, 19}, {72, 75, 98, 98}}},
      {{17129}, {{15, 15, 16, 20}, {16, 18, 16, 16}, {39, 43, 28, 28}, {46, 50, 95, 95}}},
      {{17164}, {{20, 21, 29, 31}, {37, 39, 43, 43}}},
      {{17165},
       {{21, 33}, {22, 34}, {23, 35}, {24, 36}, {25, 37}, {26, 38}, {35, 37, 46, 47}, {45, 45, 34, 37},
        {46, 46, 35, 36}}},
      {{17166},
       {{18, 30}, {19, 31}, {20, 32}, {21, 33}, {22, 34}, {23, 35}, {24, 36}, {34, 24}, {35, 25}, {36, 26},
        {37, 27}, {38, 28}, {40, 42}, {41, 41}, {42, 40}, {43, 39}}},
      {{17167}, {{29, 22}, {30, 31, 21, 22}, {40, 44, 38, 38}}},
      {{17168},
       {{10, 11, 19, 21}, {19, 21, 12, 13}, {21, 33}, {22, 34}, {23, 35}, {24, 36}, {25, 37}, {28, 18},
        {29, 18}, {29, 19}, {30, 19}, {30, 20}, {31, 20}}},
      {{17169}, {{15, 15, 16, 20}, {16, 18, 16, 16}, {28, 39}, {29, 40}, {30, 41}, {31, 42}, {32, 43}, {33, 44}, {34, 45}}},
      {{17170}, {{18, 29}, {19, 30}, {20, 31}, {21, 32}, {22, 33}, {21, 23, 14, 15}, {33, 37, 42, 43}}},
      {{17171},
       {{30, 32, 21, 22}, {30, 32, 41, 41}, {32, 42}, {33, 33, 42, 43}, {34, 36, 43, 43}, {43, 32}, {44, 33},
        {45, 34}, {46, 35}, {47, 36}}},
      {{17172}, {{15, 16, 23, 25}, {42, 42, 31, 32}, {43, 43, 32, 33}, {44, 44, 33, 34}, {45, 45, 34, 35}}},
  };
  return t;
}

// --- Strips and marked target cells ---------------------------------------------------
const std::vector<TMapCells>& StripCells() {
  // One span per column lets the strip have uneven ends: on map 1733600 columns 20, 21 and 22
  // start at y 38, 37 and 36 and end at y 69, 70 and 71.
  static const std::vector<TMapCells> t = {
      {{1733400}, {{79, 80, 36, 87}, {81, 81, 36, 86}}},
      {{1733600}, {{20, 20, 38, 69}, {21, 21, 37, 70}, {22, 22, 36, 71}}},
  };
  return t;
}

const std::vector<TMapCells>& MarkedTargetCells() {
  static const std::vector<TMapCells> t = {
      {{430200},
       {{23, 32}, {24, 26}, {24, 36}, {25, 30}, {26, 30}, {26, 34}, {27, 27}, {29, 30}, {29, 38},
        {30, 27}, {30, 29}, {31, 24}, {31, 39}, {31, 43}, {33, 30}, {34, 26}, {34, 42}, {35, 26},
        {35, 29}, {35, 34}, {36, 38}, {37, 30}, {38, 30}, {38, 37}, {39, 35}, {40, 32}, {42, 36}}},
      {{460000},
       {{9, 18},  {11, 17}, {12, 17}, {12, 19}, {13, 18}, {13, 20}, {15, 16}, {15, 17}, {15, 20}, {16, 21},
        {17, 24}, {18, 17}, {18, 18}, {18, 21}, {18, 24}, {19, 24}, {20, 18}, {20, 23}, {21, 17}, {22, 20},
        {22, 24}, {23, 17}, {23, 23}, {24, 22}}},
      {{480200},
       {{45, 60}, {47, 58}, {48, 59}, {49, 57}, {50, 49}, {50, 52}, {50, 56}, {51, 53}, {51, 60}, {52, 56},
        {52, 58}, {53, 53}, {54, 52}, {54, 60}, {54, 61}, {56, 58}, {56, 59}, {57, 51}, {57, 53}, {58, 56},
        {58, 57}, {59, 50}, {59, 55}, {60, 53}}},
  };
  return t;
}

const std::vector<TMapCells>& MarkedTargetCells2() {
  // Shares no map with MarkedTargetCells, so at most one of the two tests can hold in a given
  // battle. Maps 645500 and 645600 use one list.
  static const std::vector<TMapCells> t = {
      {{645500, 645600},
       {{22, 29}, {23, 25}, {24, 25}, {25, 22}, {25, 24}, {25, 26}, {25, 29}, {25, 30}, {26, 21}, {26, 27},
        {26, 28}, {37, 23}}},
      {{819100},
       {{12, 14}, {12, 16}, {12, 17}, {13, 15}, {14, 17}, {15, 17}, {16, 16}, {17, 17}, {18, 16}, {19, 13},
        {19, 14}, {19, 15}, {19, 16}, {19, 17}}},
  };
  return t;
}

// --- Kind 19: marked cells and gates, some held by gate guards --------------------------
// A guard of the controller's special-fighter slot stands: its camp-2
// fighter lives and is of kind Kind.
bool GuardStands(int32_t Slot, int32_t Kind) {
  // Without the controller or a battle no guard counts as standing, so the cells a guard would
  // hold are unmarked.
  if (!DZ || !DZ_Fight) return false;
  const int32_t index = DZ->FSpecialFighters[Slot];
  // The slot stores an index into the camp-2 fighters; one outside that array means no guard and
  // must be rejected before the access below. Slot itself is not checked, so callers have to pass
  // a valid one.
  if (index < 0 || index >= TDZ_Fight::kCampSlots) return false;
  const Human& g = DZ_Fight->FFighters2[index];
  // The kind is compared as well as the life, so another living fighter at that index does not
  // hold the cells.
  return g.FLife > 0 && g.FCharId == Kind;
}

struct TGuardCells {
  int32_t Slot, Kind;
  TBoxes Cells;
};
struct TMarked19 {
  int32_t Map;
  // Marked whether or not any guard lives.
  TBoxes Always;
  // Each group is marked only while its own guard stands; the groups do not depend on each other.
  std::vector<TGuardCells> Guarded;
};
const std::vector<TMarked19>& MarkedCells19() {
  // Some values are repeated in IsClosedGateCell19: the box of column 87 on map 17001, and the
  // slot and kind pairs of maps 17002 and 17003. A change here has to be made there too.
  static const std::vector<TMarked19> t = {
      {17001, {{73, 74, 43, 45}, {19, 19, 43, 69}, {87, 87, 51, 58}}, {}},
      {17002,
       {{96, 96, 75, 82}, {16, 16, 47, 66}},
       {{85, 60329, {{59, 60, 47, 49}, {78, 79, 45, 47}}}, {86, 60330, {{59, 60, 80, 82}, {78, 79, 82, 84}}}}},
      {17003,
       {{101, 101, 68, 75}},
       {{87, 60331, {{59, 60, 47, 49}, {78, 79, 47, 49}}}, {88, 60332, {{59, 60, 76, 78}, {78, 79, 77, 79}}}}},
      {17128, {{27, 27, 59, 63}, {37, 41, 49, 50}, {28, 41, 76, 77}}, {}},
      {17129, {{70, 74, 51, 51}, {70, 75, 73, 73}, {88, 88, 54, 58}}, {}},
      {17339, {{98, TDZ_Fight::kGridMax, 0, TDZ_Fight::kGridMax}}, {}},
  };
  return t;
}

// On map 17002 the cell (60, 48) is in no permanent box but lies in the box 59..60 by 47..49 of
// slot 85, so it is marked exactly as long as that slot's fighter of kind 60329 lives.
bool MarkedCell19(int32_t Map, int32_t X, int32_t Y) {
  for (const TMarked19& m : MarkedCells19()) {
    if (m.Map != Map) continue;
    if (AnyHolds(m.Always, X, Y)) return true;
    for (const TGuardCells& g : m.Guarded)
      if (AnyHolds(g.Cells, X, Y) && GuardStands(g.Slot, g.Kind)) return true;
    // The map's entry has been tried in full, so the search ends here; a second entry for the same
    // map would be ignored.
    return false;
  }
  return false;
}

}  // namespace

// Writes the same value into the same terrain layer as SetObjectFootprint. The marks exist only in
// FTerrain, so filling that layer again later would lose them.
void BlockSpecialMapCells() {
  const TBoxes* cells = ObstaclesOfBattle();
  if (!cells) return;
  TDZ_Fight& f = *DZ_Fight;
  // Table cells beyond the current grid are skipped one by one, so a box reaching over the edge
  // still blocks its inner part.
  const int32_t top = f.FGridMax;
  for (const TBox& b : *cells)
    for (int32_t x = b.X1; x <= b.X2; ++x)
      for (int32_t y = b.Y1; y <= b.Y2; ++y)
        if (InRange(x, 0, top) && InRange(y, 0, top)) f.FTerrain[x][y][3] = 99;
}

bool IsClosedHqCell(int32_t X, int32_t Y) {
  if (BattleKind() != 5) return false;
  const int32_t map = BattleMap();
  // The first entry naming the map decides at once, with Extra tested apart from the box so that
  // its far cells count too.
  for (const TClosedHq& c : ClosedHqCells())
    for (int32_t id : c.Maps)
      if (id == map)
        return (c.Box.Holds(X, Y) && !AnyHolds(c.Except, X, Y)) || AnyHolds(c.Extra, X, Y);
  return false;
}

bool IsEscapeCell(int32_t X, int32_t Y) { return DZ_Fight && ListedOnMap(EscapeCells(), BattleMap(), X, Y); }

// The kind comes from the caller and is not compared with the running battle. An unknown kind or
// list number gives false instead of falling through to the escape points.
bool IsPairListedCell(int32_t X, int32_t Y, int32_t Kind, int32_t List) {
  if (!DZ_Fight || (Kind != 28 && Kind != 29) || (List != 1 && List != 2)) return false;
  return ListedOnMap(PairList(List), BattleMap(), X, Y);
}

bool IsTeleportCell(int32_t X, int32_t Y) { return DZ_Fight && ListedOnMap(TeleportCells(), BattleMap(), X, Y); }

// Despite the number in the name, no battle kind is tested; the battle map alone selects the
// entry.
bool IsTeleportCell25(int32_t X, int32_t Y) {
  return DZ_Fight && ListedOnMap(TeleportCells25(), BattleMap(), X, Y);
}

bool IsTeleportCell19(int32_t X, int32_t Y) {
  return BattleKind() == 19 && ListedOnMap(TeleportCells19(), OwnManMap(), X, Y);
}

bool IsStripCell(int32_t X, int32_t Y) { return DZ_Fight && ListedOnMap(StripCells(), BattleMap(), X, Y); }

bool IsMarkedTargetCell(int32_t X, int32_t Y) {
  return DZ_Fight && ListedOnMap(MarkedTargetCells(), BattleMap(), X, Y);
}

bool IsMarkedTargetCell2(int32_t X, int32_t Y) {
  return DZ_Fight && ListedOnMap(MarkedTargetCells2(), BattleMap(), X, Y);
}

// The answer can change within a battle, when a guard falls, so a caller should ask again rather
// than keep an old result.
bool IsMarkedTargetCell19(int32_t X, int32_t Y) {
  return BattleKind() == 19 && MarkedCell19(OwnManMap(), X, Y);
}

// Stricter than the marked-cell test. Map 17001 closes only one of its three marked boxes, 17128
// and 17129 close all their marked cells, and 17002 and 17003 use a gate line at column 71 that
// depends on the guards and on where the own fighter stands.
bool IsClosedGateCell19(int32_t X, int32_t Y) {
  if (BattleKind() != 19) return false;
  const int32_t map = OwnManMap();
  if (map == 17001) return X == 87 && InRange(Y, 51, 58);
  // Neither map has guarded groups, so these gates stay closed for the whole battle.
  if (map == 17128 || map == 17129) return MarkedCell19(map, X, Y);
  if (map != 17002 && map != 17003) return false;
  // The two maps differ only in slots and kinds; the geometry below serves both.
  const bool first = map == 17002 ? GuardStands(85, 60329) : GuardStands(87, 60331);
  const bool second = map == 17002 ? GuardStands(86, 60330) : GuardStands(88, 60332);
  const int32_t ownX = DZ_Fight->FFighters1[0].FCellX;
  // The side rule of the first guard names the band of Y from 59 down to
  // 57, which holds no cell; it is kept as it stands.
  const auto sideClosed = [&](int32_t YLow, int32_t YHigh) {
    return InRange(Y, YLow, YHigh) && ((X < 71 && ownX > 71) || (X > 71 && ownX < 71));
  };
  if (first && ((X == 71 && InRange(Y, 56, 58)) || sideClosed(59, 57))) return true;
  // While the second guard stands, column 71 is closed at y 70 to 72 for either side, and the
  // cells across the column are closed at y 57 to 77. From x 80, (60, 65) is closed; once the
  // guard falls, this rule no longer closes it.
  if (second && ((X == 71 && InRange(Y, 70, 72)) || sideClosed(57, 77))) return true;
  return false;
}

bool IsEffectObjectCell(int32_t X, int32_t Y) {
  // The bounds have to be tested before f.Cell reads the grid; callers may pass any coordinates.
  if (!DZ_Fight || !InRange(X, 0, TDZ_Fight::kGridMax) || !InRange(Y, 0, TDZ_Fight::kGridMax)) return false;
  const TDZ_Fight& f = *DZ_Fight;
  const uint8_t kind = f.FBattleKind;
  const bool tallyKind = IsTallyBattle(kind, f.FMapId);
  const TCellRd& cell = f.Cell(X, Y);
  // All three must hold, so an object of this kind outside the effect area does not count, nor
  // does one in another sort of battle.
  return tallyKind && cell.InEffectArea && cell.ObjectKind == 40941;
}

// Switches the boss to behaviour mode 7 once its life is down to a fifth. It may be called
// repeatedly, since the mode itself records that the change has been made.
void CheckBossRage(int32_t Index) {
  if (!DZ_Fight || Index < 0 || Index >= TDZ_Fight::kCampSlots) return;
  TDZ_Fight& f = *DZ_Fight;
  Human& boss = f.FFighters2[Index];
  // The fifth is an integer division and the limit itself counts: with a maximum of 1004 the limit
  // is 200, so life 200 triggers the change and 201 does not. The mode test keeps later calls from
  // setting up the behaviour again.
  if (boss.FCharId != 60393 || boss.FMaxLife / 5 < boss.FLife || boss.FBehaviourMode == 7) return;
  boss.FBehaviourMode = 7;
  InitNpcAI(Index);
  // Copied after InitNpcAI so that the boss takes the block as it stands after that call. The size
  // is that of the boss's own array, so a block in FBehaviourBlocks must be at least as large.
  std::memcpy(boss.FBehaviour, f.FBehaviourBlocks[Index], sizeof(boss.FBehaviour));
}
