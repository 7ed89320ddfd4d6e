// The map layers of the battle scene: the scene ground, the kind-4
// backdrop, the flat cell objects, the items lying on cells, the depth list
// and its depth-sorted drawing, the kind-19 bases, the cell effects, the
// decorations, the building hits and the scene's top layer.
//
// Cells are addressed (row, column) = Cell(x, y): the row is the major
// index. A layer writes a cell's screen position (its map position plus the
// view) before it reads it.
#include <algorithm>
#include <bitset>
#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/MyImage.h"
#include "battle/battle_ids.h"
#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "battle/battle_modes.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/tables/staff_ids.h"
#include "world/vehicle_state.h"

namespace {

bool IsZodiacMap(int32_t Map) { return Map == 1736603 || Map == 1739700 || Map == 1739900; }

// The kinds whose map objects are the scene objects in view.
bool IsSceneObjectKind(int32_t Kind) {
  switch (Kind) {
    case 1: case 3: case 6: case 7: case 8: case 10: case 12: case 13: case 14: case 29: case 31: case 32:
      return true;
    default: return Kind >= 17 && Kind <= 27;
  }
}

// An observer (own id 90-400) holding Ctrl sees the bare grid.
bool ObserverHoldsCtrl(const TDZ_Fight& Fight) {
  return Fight.FCtrlHeld && ObserverIdRange.Contains(Fight.FFighters1[0].FId);
}

// Writes the cell's screen position and answers whether it is in view.
bool PlaceCell(TDZ_Fight& Fight, int32_t Row, int32_t Col) {
  // The position is written before the view test, so a caller that ignores the answer still gets a
  // fresh FPixelX and FPixelY. BuildDrawList depends on that for cells out of view.
  TCellRd& cell = Fight.Cell(Row, Col);
  cell.FPixelX = cell.FCursorX + Fight.FViewX;
  cell.FPixelY = cell.FCursorY + Fight.FViewY;
  return Fight.TestCellOnScreen(Row, Col);
}

// FGridMax is itself a valid index. The bounds are tested first because FTerrain is indexed last,
// so rows and columns taken from stored data can be passed in unchecked.
bool CellExists(const TDZ_Fight& Fight, int32_t Row, int32_t Col) {
  return Row >= 0 && Col >= 0 && Row <= Fight.FGridMax && Col <= Fight.FGridMax && Fight.FTerrain[Row][Col][0];
}

// A creature picture at a screen point (frame 1, direction 0, action 3
// unless given).
void DrawCreature(int32_t Picture, int32_t X, int32_t Y, int32_t Action = 3, int32_t Frame = 1) {
  if (MainRole && BackBuffer)
    MainRole->DrawSprite(X, Y, nullptr, Picture, Action, 0, Frame, *BackBuffer, 0, false, 1, 1, 0, 0);
}

void DrawItem(int32_t X, int32_t Y, uint16_t Code, uint16_t Extra) {
  if (ItemPicDB && Code) ItemPicDB->DrawGroundItem(-1, -1, X, Y, Code, Extra, 0);
}

// A name centred over a cell at (X, Y): 4 pixels a byte left of the middle.
void DrawCellLabel(int32_t X, int32_t Y, const std::string& Name) {
  // A name of 8 bytes starts at X + 16 (48 - 32), and one of 12 bytes starts at X itself.
  TMyImage::DrawBattleText(1, X + 48 - 4 * int32_t(Name.size()), Y, Name, 15, 0xFFE0);
}

// The captain panel's ship value: 0 unless the scene is a ship's (map
// number div 100 is 98).
int32_t ShipValue() {
  // The division drops the last two digits, so map numbers 9800 to 9899 pass.
  if (!SceneCtrl || SceneCtrl->FMapNo / 100 != 98) return 0;
  return VehicleState().PanelShipKind();
}

// The two cell codes of battle kind 15 and what each shows: the first
// byte's item and label, the second byte's item (its label the item's
// name unless given).
struct TCodeItems {
  // An item of 0 draws nothing. A null FirstLabel means no label, while a null SecondLabel falls
  // back to the item's own name.
  uint16_t First;
  const char* FirstLabel;
  uint16_t Second;
  const char* SecondLabel;
};
// The index is the code byte itself, so the order of the rows matters. The reader checks for a
// code below 10 before indexing.
constexpr TCodeItems kCellCodeItems[10] = {
    {0, nullptr, 0, nullptr},          {0, nullptr, 28055, nullptr},
    {0, nullptr, 28056, nullptr},      {0, nullptr, 28059, nullptr},
    {58028, "", 28060, nullptr},       {58029, "特制炸弹", 28042, nullptr},
    {58030, "疯狂炸弹", 28043, nullptr}, {58031, "遥控炸弹", 28036, nullptr},
    {0, nullptr, 26022, nullptr},      {58027, "普通炸弹", 58027, "普通炸弹"},
};

}  // namespace

// The 42 steps of the animation are split over three pictures: 0-11 in element 5, 12-21 in element
// 6 and 22-41 in element 7. Value 25, for example, gives element 7, frame 3. The range is not
// checked here; the caller clamps to 0-41 first.
void TDZ::ZodiacFrame(int32_t Value, int32_t& Element, int32_t& Frame) {
  if (Value < 12) Element = 5, Frame = Value;
  else if (Value < 22) Element = 6, Frame = Value - 12;
  else Element = 7, Frame = Value - 22;
}

// This has to run before BuildDrawList in a frame, because it refills FSceneObjects and sets the
// object count that BuildDrawList starts from.
void TDZ::DrawBattleGround() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  FSceneObjects->clear();
  int32_t count = 0;
  // The view values are added to map positions to get screen positions, so their negatives give
  // the map point at the screen's corner. Without a SceneHandle the list stays empty and the count
  // becomes 0.
  if (SceneHandle)
    SceneHandle->DrawGround(-fight.FViewX - fight.FSceneOffsetX, -fight.FViewY - fight.FSceneOffsetY, count,
                            *FSceneObjects);
  fight.FDrawObjectCount = int32_t(FSceneObjects->size());
}

void TDZ::DrawKind4Backdrop() {
  if (!DZ_Fight) return;
  const TDZ_Fight& fight = *DZ_Fight;
  // FLineAxis and FLineMode are the map's thousands and hundreds digits.
  if (fight.FBattleKind != 4 || fight.FLineMode != 2) return;
  if (fight.FLineAxis == 0 && FPicB10200)
    FPicB10200->DrawFrame(0, 0, 0, 0, 728, 407, fight.FViewX + 527, fight.FViewY + 98, true, 0);
  else if (fight.FLineAxis == 1 && FPicB11200)
    FPicB11200->DrawFrame(0, 0, 0, 0, 728, 407, fight.FViewX - 3, fight.FViewY + 99, true, 0);
}

// Only the flat obstacles 1, 3 and 9 are drawn here, beneath whatever is drawn later. Obstacle 2
// is left to BuildDrawList, which sorts it by depth among the fighters.
void TDZ::DrawCellMarks() {
  if (!DZ_Fight || !FPicObj0) return;
  TDZ_Fight& fight = *DZ_Fight;
  if ((fight.FBattleKind != 4 && fight.FBattleKind != 9) || ObserverHoldsCtrl(fight)) return;
  for (int32_t r = 0; r <= fight.FGridMax; ++r)
    for (int32_t c = 0; c <= fight.FGridMax; ++c) {
      if (!fight.FTerrain[r][c][0] || !PlaceCell(fight, r, c)) continue;
      const TCellRd& cell = fight.Cell(r, c);
      // The variant picks the column of the picture sheet, and the obstacle's kind picks the
      // strip, given as the source y (0, 150, 250 or 450).
      const int32_t x = cell.FPixelX, y = cell.FPixelY, col = cell.FObstacleVariant;
      switch (cell.FObstacle) {
        case 1: FPicObj0->DrawFrame(0, col, 0, 0, 100, 50, x, y - 26, true, 0); break;
        case 3:
          FPicObj0->DrawFrame(0, col, 0, fight.FGroundStyle == 3 ? 450 : 250, 100, 100, x - 3, y - 43, true, 0);
          break;
        case 9: FPicObj0->DrawFrame(0, col, 0, 150, 150, 100, x - 25, y - 38, true, 0); break;
        default: break;
      }
    }
}

void TDZ::DrawGroundItems() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const uint8_t kind = fight.FBattleKind;
  // Items of the own side's bombs (58027-58030) show only to their side.
  auto sideItem = [&](const TCellRd& cell) {
    return cell.ObjectKind >= 58027 && cell.ObjectKind <= 58030;
  };
  // OtherDy shifts only the ordinary items; the items 58027-58030 are drawn at the cell's own
  // height and only when their side matches FOwnSide.
  auto drawCellItem = [&](const TCellRd& cell, int32_t OtherDy) {
    if (sideItem(cell)) {
      if (cell.ObjectSide == fight.FOwnSide) DrawItem(cell.FPixelX + 29, cell.FPixelY, cell.ObjectKind, cell.ObjectSide);
    } else {
      DrawItem(cell.FPixelX + 29, cell.FPixelY + OtherDy, cell.ObjectKind, cell.ObjectSide);
    }
  };
  // These two kinds do not scan the grid: they draw the one drop cell and then the listed cells,
  // where only the own side's items 58027-58030 appear. The return keeps the general scan below
  // from drawing the same cells again.
  if (kind == 5 || kind == 7) {
    const int32_t r = fight.FDropRow, c = fight.FDropCol;
    if (CellExists(fight, r, c) && PlaceCell(fight, r, c) && fight.Cell(r, c).ObjectKind) {
      const TCellRd& cell = fight.Cell(r, c);
      DrawItem(cell.FPixelX + 29, cell.FPixelY - 6, cell.ObjectKind, cell.ObjectSide);
    }
    // The clamp keeps a count outside the array's size from reading past FItemCells.
    const int32_t n = std::clamp(fight.FItemCellCount, 0, int32_t(TDZ_Fight::kItemCells));
    for (int32_t i = 0; i < n; ++i) {
      const int32_t ir = fight.FItemCells[i].FRow, ic = fight.FItemCells[i].FCol;
      if (!CellExists(fight, ir, ic) || !PlaceCell(fight, ir, ic)) continue;
      const TCellRd& cell = fight.Cell(ir, ic);
      if (sideItem(cell) && cell.ObjectSide == fight.FOwnSide)
        DrawItem(cell.FPixelX + 29, cell.FPixelY, cell.ObjectKind, cell.ObjectSide);
    }
    return;
  }
  if (kind == 13) {
    // The slots are numbered from 1 to 10; slot 0 is not read.
    for (int32_t i = 1; i <= 10; ++i) {
      const TKindItem& item = fight.FKindItems[i];
      if (!item.FItemId || !CellExists(fight, item.FRow, item.FCol)) continue;
      // The answer is ignored: the call is made for the screen position it writes, and the item is
      // drawn whether or not its cell is in view.
      PlaceCell(fight, item.FRow, item.FCol);
      const TCellRd& cell = fight.Cell(item.FRow, item.FCol);
      DrawItem(cell.FPixelX + 29, cell.FPixelY - 5, item.FItemId, 0);
      if (fight.FCtrlHeld) DrawCellLabel(cell.FPixelX, cell.FPixelY, ItemName(item.FItemId));
    }
    return;
  }
  if (kind == 15) {
    if (!OwnRole) return;
    // The codes cover rows and columns 0-150; cells beyond show none.
    const int32_t last = std::min<int32_t>(fight.FGridMax, 150);
    for (int32_t r = 0; r <= last; ++r)
      for (int32_t c = 0; c <= last; ++c) {
        if (!fight.FTerrain[r][c][0] || !PlaceCell(fight, r, c)) continue;
        const TCellRd& cell = fight.Cell(r, c);
        // Each cell holds two independent codes. With first = 5 and second = 1 the cell shows item
        // 58029 and then item 28055 at the same point, the second over the first. A code of 10 or
        // more shows nothing.
        const uint8_t first = OwnRole->FContestGrid[r][c][0], second = OwnRole->FContestGrid[r][c][1];
        const TCodeItems* a = first < 10 ? &kCellCodeItems[first] : nullptr;
        const TCodeItems* b = second < 10 ? &kCellCodeItems[second] : nullptr;
        const int32_t x = cell.FPixelX, y = cell.FPixelY;
        if (a && a->First) {
          DrawItem(x + 29, y - 5, a->First, 0);
          if (fight.FCtrlHeld && a->FirstLabel && *a->FirstLabel) DrawCellLabel(x, y, GB(a->FirstLabel));
        }
        if (b && b->Second) {
          DrawItem(x + 29, y - 5, b->Second, 0);
          if (fight.FCtrlHeld) DrawCellLabel(x, y, b->SecondLabel ? GB(b->SecondLabel) : ItemName(b->Second));
        }
      }
    return;
  }
  if (!fight.FShowGroundItems) return;
  // On this map the value of a used mark of set 2 is an item number, drawn at the same point as
  // the cell's own item and after it.
  const bool marksAsItems = kind == 14 && fight.FMapId == 1736603;
  for (int32_t r = 0; r <= fight.FGridMax; ++r)
    for (int32_t c = 0; c <= fight.FGridMax; ++c) {
      if (!fight.FTerrain[r][c][0] || !PlaceCell(fight, r, c)) continue;
      const TCellRd& cell = fight.Cell(r, c);
      if (cell.ObjectKind) drawCellItem(cell, -6);
      if (!marksAsItems) continue;
      const int32_t m = fight.FindCellMark(2, r, c);
      if (m >= 0 && fight.FMarks2[m].FUsed)
        DrawItem(cell.FPixelX + 29, cell.FPixelY - 6, uint16_t(fight.FMarks2[m].FValue), 0);
    }
}

// The list is laid out as the map objects, then the fighters, then one empty closing entry. FRef
// tells them apart: 1000 + k is map object k, a smaller number is a fighter's index and -1 is
// nothing. DrawDepthSorted works out the same layout again from FDrawObjectCount and the fighter
// count, so both methods must agree on it.
void TDZ::BuildDrawList() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const int32_t kind = fight.FBattleKind, map = fight.FMapId;
  const bool hq = IsHeadquartersGroup(kind, map);
  const TBattleBuildings& hqBuildings = BattleModes().Buildings();
  const int32_t buildings = hqBuildings.EntryCount();
  // For the headquarters group the number of building entries replaces the count DrawBattleGround
  // left. Kind 13 on map 136 lists no buildings at all.
  if (hq) fight.FDrawObjectCount = kind == 13 && map == 136 ? 0 : buildings;
  const int32_t fighters = std::min<int32_t>(fight.FSlotCount, 2 * TDZ_Fight::kCampSlots);
  // The map objects end where the fighters and the closing entry would no
  // longer fit the list.
  const int32_t room = TDZ_Fight::kDrawEntries - fighters - 1;
  auto fits = [&](int32_t Count) {
    if (Count < room) return true;
    fight.FDrawListFull = 1;
    return false;
  };
  fight.FDrawObjectCount = std::clamp(fight.FDrawObjectCount, 0, room);
  const int32_t last = std::min(fighters + fight.FDrawObjectCount, TDZ_Fight::kDrawEntries - 1);
  // Clearing first means that an entry no branch below fills, such as a building whose Entry call
  // fails, keeps -1 and is skipped in the drawing.
  for (int32_t i = 0; i <= last; ++i) fight.FDrawList[i] = TBattleDrawEntry{0, 0, -1};

  // The same k indexes FCellObjects and FDrawList, which lets the drawing find the object again as
  // FRef - 1000. The caller must have run PlaceCell and fits beforehand. Lift moves only the
  // sorting depth, not the point where the picture is drawn.
  auto addCellObject = [&](int32_t Row, int32_t Col, uint8_t A, uint8_t B, int32_t Lift) {
    const int32_t k = fight.FDrawObjectCount;
    const TCellRd& cell = fight.Cell(Row, Col);
    fight.FCellObjects[k] = TCellObject{cell.FPixelX, cell.FPixelY, A, B};
    fight.FDrawList[k] = TBattleDrawEntry{cell.FPixelX, cell.FPixelY + Lift, 1000 + k};
    ++fight.FDrawObjectCount;
  };
  // The map objects by kind; each list stops when the list is full.
  [&] {
    // The branches run inside a lambda called on the spot, so that a return on a full list ends
    // only the gathering of objects; the fighters and the closing entry are still added after it.
    if (kind == 4 || kind == 9) {
      fight.FDrawObjectCount = 0;
      for (int32_t r = 0; r <= fight.FGridMax; ++r)
        for (int32_t c = 0; c <= fight.FGridMax; ++c) {
          const TCellRd& cell = fight.Cell(r, c);
          if (!fight.FTerrain[r][c][0] || cell.FObstacle != 2) continue;
          if (!fits(fight.FDrawObjectCount)) return;
          // The answer is ignored, so obstacles on cells out of view are listed too. Their
          // pictures reach up to 331 pixels above the cell and may still show.
          PlaceCell(fight, r, c);
          addCellObject(r, c, cell.FObstacleVariant, cell.FObstacle, 16);
        }
    } else if (!hq && IsSceneObjectKind(kind) && !OnHeadquartersMap(map)) {
      // FDrawObjectCount may have been clamped to the room in the list, so the smaller of the two
      // numbers bounds the loop.
      const int32_t n = std::min<int32_t>(fight.FDrawObjectCount, int32_t(FSceneObjects->size()));
      for (int32_t i = 0; i < n; ++i) {
        const TPTEntry& object = (*FSceneObjects)[size_t(i)];
        const int32_t x = SceneHandle ? SceneHandle->Element(3, object.Index).FX : 0;
        fight.FDrawList[i] = TBattleDrawEntry{x + fight.FViewX, object.SortKey + fight.FViewY + fight.FSceneOffsetY, 1000 + i};
      }
      // Here the cells with a used mark of set 1 replace the scene objects just listed. FA and FB
      // carry the column and the row, and DrawDepthSorted uses them to find the mark again.
      if (IsZodiacMap(map)) {
        fight.FDrawObjectCount = 0;
        for (int32_t r = 0; r <= fight.FGridMax; ++r)
          for (int32_t c = 0; c <= fight.FGridMax; ++c) {
            if (!fight.FTerrain[r][c][0]) continue;
            const int32_t m = fight.FindCellMark(1, r, c);
            if (m < 0 || !fight.FMarks1[m].FUsed) continue;
            if (!fits(fight.FDrawObjectCount)) return;
            PlaceCell(fight, r, c);
            addCellObject(r, c, uint8_t(c), uint8_t(r), 24);
          }
      }
    } else if (hq) {
      // The buildings' entries stand where the drawing puts them: the map
      // point of their cell seen from the battle's view.
      const int32_t dx = fight.FViewX + fight.FSceneOffsetX, dy = fight.FViewY + fight.FSceneOffsetY;
      for (int32_t i = 0; i < fight.FDrawObjectCount; ++i) {
        TBattleBuildingEntry e;
        if (hqBuildings.Entry(i, e)) fight.FDrawList[i] = TBattleDrawEntry{e.XKey + dx, e.SortKey + dy, 1000 + i};
      }
    }
  }();
  // The lift moves a fighter's sorting depth down from its home point and differs with the sort of
  // objects it is compared with. In kind 4, a home y of 200 with a view of -50 gives the depth
  // 250.
  const int32_t lift = kind == 4 || kind == 9 ? 100 : hq ? 90 : 143;
  for (int32_t i = 0; i < fighters; ++i) {
    const Human& f = fight.FAllFighters[i];
    fight.FDrawList[fight.FDrawObjectCount + i] =
        TBattleDrawEntry{f.FHomeX + fight.FViewX, f.FHomeY + fight.FViewY + lift, i};
  }
  // The closing entry is drawn over too: whatever the count was when the
  // list was cleared, it holds nothing.
  fight.FDrawList[fight.FDrawObjectCount + fighters] = TBattleDrawEntry{0, 0, -1};
}

void TDZ::DrawKind19Bases() {
  if (!DZ_Fight || DZ_Fight->FBattleKind != 19) return;
  TDZ_Fight& fight = *DZ_Fight;
  // The starting values make an empty range (0 to -1), so a map other than the two below draws
  // nothing. Map 17128 gets four pictures, in rows 38-41, and map 17129 five, in rows 70-74.
  int32_t first = 0, lastRow = -1, col = 0;
  if (fight.FMapId == 17128) first = 38, lastRow = 41, col = 50;
  else if (fight.FMapId == 17129) first = 70, lastRow = 74, col = 51;
  for (int32_t r = first; r <= lastRow; ++r) {
    if (!CellExists(fight, r, col) || !PlaceCell(fight, r, col)) continue;
    const TCellRd& cell = fight.Cell(r, col);
    DrawCreature(10762, cell.FPixelX + 40, cell.FPixelY + 24);
  }
}

void TDZ::DrawCellEffects() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  for (int32_t r = 0; r <= fight.FGridMax; ++r)
    for (int32_t c = 0; c <= fight.FGridMax; ++c) {
      // Byte 0 is the effect's kind, byte 1 says that it is running and byte 2 counts its frames.
      // Starting from 0, the effect is drawn in 101 frames, and the next pass clears it.
      uint8_t* effect = fight.FCellEffects[r][c];
      if (!effect[1]) continue;
      if (effect[2] > 100) {
        // An ended effect leaves the rest of its row for the next frame.
        effect[1] = effect[2] = 0;
        break;
      }
      ++effect[2];
      DrawCellEffect(effect[0], r, c);
    }
}

// Kinds 5, 7 and 9 draw a cross through the centre cell along its row and column; kind 6 fills a
// diamond. Other kinds draw nothing, though DrawCellEffects still counts their frames.
void TDZ::DrawCellEffect(int32_t Kind, int32_t Row, int32_t Col) {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  int32_t reach = 0;
  switch (Kind) {
    case 5: reach = 7; break;
    case 6: reach = 8; break;
    case 7: case 9: reach = 4; break;
    default: return;
  }
  for (int32_t dr = -reach; dr <= reach; ++dr)
    for (int32_t dc = -reach; dc <= reach; ++dc) {
      const bool onLine = dr == 0 || dc == 0;
      // For kind 6 the offset (5, 3) is drawn, its sum being 8, while (5, 4) is not. The arms of
      // the cross need no further test, since reach already limits them.
      if (!onLine && !(Kind == 6 && std::abs(dr) + std::abs(dc) <= 8)) continue;
      const int32_t r = Row + dr, c = Col + dc;
      // Negative indices and rows of 90 and beyond draw nothing.
      if (r < 0 || c < 0 || r >= 90 || c > 150 || r > fight.FGridMax || c > fight.FGridMax) continue;
      // This asks for the terrain value 1 exactly, while CellExists and the other layers accept
      // any value but 0.
      if (fight.FTerrain[r][c][0] != 1) continue;
      TCellRd& cell = fight.Cell(r, c);
      if (!PlaceCell(fight, r, c)) continue;
      DrawCreature(42007, cell.FCursorX + fight.FViewX + 50, cell.FCursorY + fight.FViewY + 50);
    }
}

// The result is the member array FDrawOrder, so it holds only until the next call. Without a
// battle it is the plain order 0, 1, 2 and so on. Count is clamped to the array's size.
const int16_t* TDZ::SortDrawList(int32_t Count) {
  const TBattleDrawEntry* list = DZ_Fight ? DZ_Fight->FDrawList : nullptr;
  const int32_t n = std::clamp(Count, 0, int32_t(std::size(FDrawOrder)));
  if (!list) {
    for (int32_t i = 0; i < n; ++i) FDrawOrder[i] = int16_t(i);
    return FDrawOrder;
  }
  // Each key holds the depth with its sign bit flipped (so unsigned order is
  // signed order) above the list index. A least-significant-byte-first
  // radix sort over the four depth bytes keeps equal depths in list order,
  // which is the order the adjacent swaps give; a byte all keys share is
  // skipped, so the usual few hundred depths cost two passes.
  uint64_t* keys = FDrawKeys[0];
  uint64_t* spare = FDrawKeys[1];
  // With the sign bit flipped, depth -1 becomes 0x7FFFFFFF and depth 0 becomes 0x80000000, so -1
  // sorts first. The index takes the low 16 bits and is not sorted on; it only travels with its
  // depth.
  for (int32_t i = 0; i < n; ++i)
    keys[i] = uint64_t(uint32_t(list[i].FDepth) ^ 0x80000000u) << 16 | uint64_t(i);
  uint32_t starts[4][256] = {};
  // One pass counts all four bytes. The counts stay right for the later passes because sorting
  // reorders the keys without changing them.
  for (int32_t i = 0; i < n; ++i)
    for (int32_t b = 0; b < 4; ++b) ++starts[b][(keys[i] >> (16 + 8 * b)) & 0xFF];
  for (int32_t b = 0; b < 4 && n > 0; ++b) {
    const int32_t shift = 16 + 8 * b;
    // If the bucket of the first key holds all n keys, the pass would change nothing.
    if (starts[b][(keys[0] >> shift) & 0xFF] == uint32_t(n)) continue;
    uint32_t at = 0;
    // This turns the counts into first positions: counts of 3, 0 and 2 become 0, 3 and 3.
    for (uint32_t& start : starts[b]) {
      const uint32_t here = start;
      start = at;
      at += here;
    }
    // Walking forward and advancing the bucket's position after each key keeps equal bytes in
    // their earlier order. The later passes rely on this, as does the list order of equal depths.
    for (int32_t i = 0; i < n; ++i) spare[starts[b][(keys[i] >> shift) & 0xFF]++] = keys[i];
    // After the swap, keys points at the newest order, so the final loop reads the right buffer
    // after any number of passes.
    std::swap(keys, spare);
  }
  for (int32_t i = 0; i < n; ++i) FDrawOrder[i] = int16_t(keys[i] & 0xFFFF);
  return FDrawOrder;
}

// BuildDrawList must have filled the list for this frame. Entries are drawn from the smallest
// depth to the largest, so what stands lower on the screen covers what stands behind it.
void TDZ::DrawDepthSorted() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const int32_t kind = fight.FBattleKind, map = fight.FMapId;
  if (IsHeadquartersGroup(kind, map)) {
    const int32_t buildings = BattleModes().Buildings().EntryCount();
    fight.FDrawObjectCount = kind == 13 && map == 136 ? 0 : buildings;
  }
  const int32_t fighters = std::min<int32_t>(fight.FSlotCount, 2 * TDZ_Fight::kCampSlots);
  // These limits repeat those of BuildDrawList. If they differed, the sort could take in entries
  // that were not written this frame, or leave out fighters at the end.
  fight.FDrawObjectCount = std::clamp(fight.FDrawObjectCount, 0, TDZ_Fight::kDrawEntries - fighters - 1);
  const int32_t count = fighters + fight.FDrawObjectCount + 1;
  const int16_t* order = SortDrawList(count);
  const bool zodiac = kind == 14 && IsZodiacMap(map);
  for (int32_t k = 0; k < count; ++k) {
    const int32_t entry = order[k];
    const TBattleDrawEntry& e = fight.FDrawList[entry];
    if (e.FRef == -1) continue;
    if (zodiac && entry < fight.FDrawObjectCount) {
      const TCellObject& object = fight.FCellObjects[entry];
      // FB is the row and FA the column, as BuildDrawList stored them. A mark that has gone since
      // then is skipped.
      const int32_t m = fight.FindCellMark(1, object.FB, object.FA);
      if (m < 0) continue;
      TCellMark& mark = fight.FMarks1[m];
      // On this map the mark's value is the number of a creature picture. On the other two it is
      // an animation step, which must not be advanced here.
      if (map == 1739700) {
        DrawCreature(mark.FValue, object.FX + 48, object.FY + 12, 1, 0);
        continue;
      }
      // The step moves on only when the tick is a multiple of 3, and after 41 it returns to 0. The
      // clamp below covers a value out of range in the frames between.
      if (TickClock % 3 == 0 && ++mark.FValue >= 42) mark.FValue = 0;
      int32_t element = 5, frame = 0;
      ZodiacFrame(std::clamp(mark.FValue, 0, 41), element, frame);
      Twb_Mem8bit* picture = FPicTwelveU[element].get();
      if (!picture || !BackBuffer) continue;
      picture->SetColorKeyed(true);
      picture->SetKeyColor(0);
      // The frames lie side by side, each 194 wide and 410 high: frame 3 spans x from 582 to 776.
      BackBuffer->DrawRect(object.FX - 50, object.FY - 380, *picture, TRect{frame * 194, 0, frame * 194 + 194, 410},
                           true);
      continue;
    }
    if (e.FRef >= 1000) DrawMapObject(entry);
    else DrawDepthFighter(entry);
  }
}

// Entry is a position in FDrawList, not an object number; the object's number is read from FRef.
// What that number indexes depends on the battle kind: FCellObjects, the buildings' entries or
// FSceneObjects.
void TDZ::DrawMapObject(int32_t Entry) {
  if (!DZ_Fight || Entry < 0 || Entry >= TDZ_Fight::kDrawEntries) return;
  TDZ_Fight& fight = *DZ_Fight;
  if (ObserverHoldsCtrl(fight)) return;
  const int32_t n = fight.FDrawList[Entry].FRef - 1000;
  if (n < 0) return;
  const int32_t kind = fight.FBattleKind, map = fight.FMapId;
  const bool hqMap = OnHeadquartersMap(map);
  const int32_t viewX = -fight.FViewX - fight.FSceneOffsetX, viewY = -fight.FViewY - fight.FSceneOffsetY;
  if (kind == 4 || kind == 9) {
    if (n >= TDZ_Fight::kDrawEntries) return;
    const TCellObject& object = fight.FCellObjects[n];
    // In these two kinds FB holds the obstacle's kind, which BuildDrawList stored as 2.
    if (object.FB != 2) return;
    const int32_t x = object.FX, y = object.FY, style = fight.FGroundStyle;
    if (style <= 3 && FPicT010) FPicT010->DrawFrame(0, 0, 0, 0, 366, 353, x - 133, y - 331, true, 0);
    if (style == 3 && FPicObj0)
      FPicObj0->DrawFrame(0, fight.RandomDraw(2 + object.FA, 2) != 0 ? 3 : 0, 0, 350, 150, 100, x - 25, y - 38, true, 0);
    if (style == 4 && FPicObj0) FPicObj0->DrawFrame(0, object.FA, 0, 650, 100, 200, x - 2, y - 175, true, 0);
    return;
  }
  if (IsHeadquartersGroup(kind, map) || (kind == 13 && hqMap)) {
    TBattleBuildings& buildings = BattleModes().Buildings();
    if (!buildings.HasDrawer()) return;
    TBattleBuildingEntry entry;
    if (!buildings.Entry(n, entry)) return;
    const int32_t o = entry.Owner;
    if (o < 0 || o >= 1501) return;
    // A building's X is used as the row and its Y as the column, here and in the calls below.
    const BuildingRd& b = fight.FBuildings[o];
    if (!CellExists(fight, b.X, b.Y)) return;
    PlaceCell(fight, b.X, b.Y);
    const TCellRd& cell = fight.Cell(b.X, b.Y);
    // These adjusted values place only the gauge. The rubble uses the cell's own position, and the
    // standing pictures are placed from the view.
    int32_t x = cell.FPixelX, y = cell.FPixelY + 20;
    if (b.Kind == 45019) x -= 80;
    else if (b.Kind == 45006) x -= 20;
    else if (b.Kind == 45002) y += 50;
    // Buildings of these kinds draw neither picture, rubble nor gauge. Kind 44008 lies between the
    // ranges and is drawn.
    if ((b.Kind >= 44003 && b.Kind <= 44007) || (b.Kind >= 44009 && b.Kind <= 44999) ||
        (b.Kind >= 41391 && b.Kind <= 41399))
      return;
    const uint8_t command = fight.FCmd.FCommand;
    int32_t tint = 0;
    // The order sets the priority: the effect area wins over the attack range, which wins over the
    // core area. The attack range shows only while a command from 2 to 6, or 27, is chosen and the
    // own fighter is idle.
    if (b.InEffectArea) tint = 8;
    else if (((command >= 2 && command <= 6) || command == 27) && fight.FFighters1[0].FAction == 0 &&
             b.InAttackRange)
      tint = 6;
    else if (b.CoreArea == 1) tint = 10;
    // An upper picture is drawn while its building stands whole.
    if (entry.List == 2) return buildings.DrawUpper(viewX, viewY, b.FFrame, tint, entry.Index);
    // State 2 is a ruin: rubble takes the place of the standing picture, and the return leaves out
    // the gauge. The kind picks the sheet and its frame size, and RuinVariant picks the column.
    if (b.State == 2) {
      TMyImage* rubble = FPicBreak3.get();
      int32_t w = 108, h = 57;
      if (b.Kind == 45001) rubble = FPicT00920.get(), w = 96, h = 48;
      else if (b.Kind == 45023 || b.Kind == 45024 || (b.Kind >= 45026 && b.Kind <= 45028))
        rubble = FPicT00921.get(), w = 190, h = 97;
      else if (b.Kind == 45025 || b.Kind == 45029) rubble = FPicSet[0].get(), w = 190, h = 96;
      if (rubble) rubble->DrawFrame(0, b.RuinVariant, 0, 0, w, h, cell.FPixelX, cell.FPixelY, true, 0);
      return;
    }
    buildings.DrawStanding(viewX, viewY, b.FFrame, tint, entry.Index);
    const bool gauge = b.Hovered || fight.FCtrlHeld;
    const bool quiet = kind == 5 && map >= 9606 && map <= 9613 &&
                       (b.FSubKind == 42 || (b.FSubKind >= 105 && b.FSubKind <= 154));
    // A building standing in the safe area shows no gauge.
    if (gauge && !quiet && !InSafeArea(b.X)) DrawBattleGauge(35, 2, x + 48, y - 16 * b.SightDepth, b.Hp);
    return;
  }
  if (n >= int32_t(FSceneObjects->size()) || !SceneHandle) return;
  const int32_t index = (*FSceneObjects)[size_t(n)].Index;
  // Outside kind 8 a scene object is drawn plain, with frame 0 and no tint. In kind 8 its event
  // state decides whether it shows, which frame it takes and how it is tinted.
  if (kind != 8) {
    if (IsSceneObjectKind(kind) && !hqMap) SceneHandle->DrawObject(viewX, viewY, index, 0, 0);
    return;
  }
  int32_t x = 0, y = 0, code = 0, count = 0;
  GetSceneObjectInfo(index, x, y, code, count);
  // The index is checked before it reaches FEventObjects; an object outside 0-255 is not drawn.
  if (index < 0 || index > 255) return;
  const TEventObject& e = fight.FEventObjects[index];
  const uint8_t tint = e.FActive ? 8 : e.FHover ? 6 : 0;
  if (code >= 300) return;
  // The frame is the part of the object's picture the scene draws: the
  // event's state picks it among the parts of objects 100-199.
  uint8_t frame = 0;
  // Object 107 has its own pair of frames. The others from 100 to 199 start at frame 1, so state 0
  // gives 1 and state 2 gives 3. Codes below 100 and from 200 to 299 keep frame 0.
  if (code == 107) frame = e.FState == 2 ? 7 : 6;
  else if (code >= 100 && code <= 199) frame = uint8_t(1 + e.FState);
  if (code < 100) {
    if (e.FState == 2) return;
    if ((code == 8 || code == 9) && fight.FEventFlag == 1) return;
    const int32_t ship = ShipValue();
    if (code == 6 || code == 7 || code == 18 || code == 19) {
      // Each of these four codes belongs to one ship value: 6 to 3, 7 to 4, 18 to 5 and 19 to 6.
      // With another value, or on another map, the object stays hidden.
      const int32_t wanted = code == 6 ? 3 : code == 7 ? 4 : code == 18 ? 5 : 6;
      if (map != 990200 || ship != wanted) return;
    }
    if (code == 25 && (map != 990200 || (ship != 5 && ship != 6))) return;
    if ((code == 1 || code == 2) && (map != 990300 || ship != 2)) return;
  }
  SceneHandle->DrawObject(viewX, viewY, index, frame, tint);
}

namespace {

struct TDecoration {
  int32_t Kind, Map, Row, Col, Sprite;
};

// The included file is a list of DECORATION(...) lines, and the macro turns each into one row. The
// order of its arguments must match the fields of TDecoration.
constexpr TDecoration kDecorations[] = {
#define DECORATION(Kind, Map, Row, Col, Sprite) {Kind, Map, Row, Col, Sprite},
#include "battle/battle_decorations.def"
#undef DECORATION
};

// Sprite is left out of the order, so a key with sprite 0 can find its row. Two rows with the same
// kind, map, row and column count as equal, and std::sort does not settle which of them would be
// found.
bool DecorationBefore(const TDecoration& A, const TDecoration& B) {
  if (A.Kind != B.Kind) return A.Kind < B.Kind;
  if (A.Map != B.Map) return A.Map < B.Map;
  if (A.Row != B.Row) return A.Row < B.Row;
  return A.Col < B.Col;
}

// The table sorted once, looked up by halving.
const std::vector<TDecoration>& SortedDecorations() {
  // The vector is built on the first call and then kept, so the returned reference stays valid and
  // later lookups do not sort again.
  static const std::vector<TDecoration> sorted = [] {
    std::vector<TDecoration> v(std::begin(kDecorations), std::end(kDecorations));
    std::sort(v.begin(), v.end(), DecorationBefore);
    return v;
  }();
  return sorted;
}

}  // namespace

// The answer is the sprite, or 0 for none. All headquarters maps share the rows stored under map
// 9601 in kind 13, and kind 20 uses map 0 whatever the map; kinds 14 and 19 look up their own map.
// The column comes before the map and the row in the parameters.
int32_t TDZ::DecorationAt(int32_t Kind, int32_t Col, int32_t MapNo, int32_t Row) {
  int32_t map = MapNo;
  if (Kind == 13) {
    if (!OnHeadquartersMap(MapNo)) return 0;
    map = 9601;
  } else if (Kind == 20) {
    map = 0;
  } else if (Kind != 14 && Kind != 19) {
    return 0;
  }
  const std::vector<TDecoration>& table = SortedDecorations();
  const TDecoration key{Kind, map, Row, Col, 0};
  const auto it = std::lower_bound(table.begin(), table.end(), key, DecorationBefore);
  // lower_bound gives the first row not before the key, which may belong to a later cell. The
  // second test turns that case into 0.
  if (it == table.end() || DecorationBefore(key, *it)) return 0;
  return it->Sprite;
}

void TDZ::DrawMapDecorations() {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  const int32_t kind = fight.FBattleKind, map = fight.FMapId;
  if (kind == 13 || kind == 14 || kind == 15 || kind == 19 || kind == 20) {
    for (int32_t r = 0; r <= fight.FGridMax; ++r)
      for (int32_t c = 0; c <= fight.FGridMax; ++c) {
        if (!fight.FTerrain[r][c][0] || !PlaceCell(fight, r, c)) continue;
        const TCellRd& cell = fight.Cell(r, c);
        int32_t sprite = 0, dy = 15;
        if (kind == 15) {
          // This gives seven pictures along row 89, at columns 46, 52, 58, 64, 70, 76 and 82.
          if (r == 89 && c >= 46 && c <= 82 && (c - 46) % 6 == 0) sprite = 41131;
        } else {
          sprite = DecorationAt(kind, c, map, r);
          if (kind == 19) dy = 24;
        }
        if (sprite) DrawCreature(sprite, cell.FPixelX + 40, cell.FPixelY + dy);
      }
  }
  if (OwnRole) {
    const std::string title = GB("『 累计人斩值 』:");
    if ((kind == 13 && OnHeadquartersMap(map)) || kind == 15) {
      const uint16_t value = kind == 15 ? OwnRole->FBombKillValue : OwnRole->FHqKillValue;
      TMyImage::DrawBattleText(1, 60, 40, title + std::to_string(value), 15, 0xFFE0);
    } else if (kind == 26) {
      TMyImage::DrawBattleText(1, 60, 50, title + std::to_string(OwnRole->FKind26KillValue), 15, 0xFFE0);
    }
  }
  DrawSignEffect();
}

// The work is split into three loops so that the counter of a struck building steps before any of
// its parts is drawn. All the parts then show the same step, and the end of the hit is handled
// only after the last part.
void TDZ::DrawBuildingHits() {
  TBattleBuildings& buildings = BattleModes().Buildings();
  if (!DZ_Fight || !buildings.HasDrawer()) return;
  TDZ_Fight& fight = *DZ_Fight;
  if (fight.FBattleKind != 5 && fight.FBattleKind != 15) return;
  const int32_t viewX = -fight.FViewX - fight.FSceneOffsetX, viewY = -fight.FViewY - fight.FSceneOffsetY;
  // A building's parts share one hit: its counter steps once a frame,
  // however many standing pictures it has.
  std::bitset<kMaxBuildings> struck;
  const int32_t standing = buildings.StandingCount();
  for (int32_t i = 0; i < standing; ++i) {
    const int32_t o = buildings.StandingOwner(i);
    if (o < 0 || o >= kMaxBuildings || struck[size_t(o)]) continue;
    BuildingRd& b = fight.FBuildings[o];
    if (b.ShotState != 2 || b.State != 0) continue;
    struck.set(size_t(o));
    ++b.FHitCounter;
  }
  for (int32_t i = 0; i < standing; ++i) {
    const int32_t o = buildings.StandingOwner(i);
    if (o >= 0 && o < kMaxBuildings && struck[size_t(o)])
      buildings.DrawHit(i, viewX, viewY, fight.FBuildings[o].FHitCounter);
  }
  for (int32_t o = 0; o < kMaxBuildings; ++o) {
    if (!struck[size_t(o)]) continue;
    BuildingRd& b = fight.FBuildings[o];
    DrawBuildingTile(o);
    // Counting from 0, a hit is drawn in 21 frames, with steps 1 to 21, and then reset. Only at
    // that point does a building without hit points become a ruin, so it keeps standing while the
    // hit plays.
    if (b.FHitCounter > 20) {
      if (b.Hp <= 0) {
        // The state is kept in two places, the battle's record and the drawer's, and both must
        // change together.
        b.State = 2;
        buildings.SetState(o, 2);
      }
      b.ShotState = 0;
      b.FHitCounter = 0;
    }
  }
}

void TDZ::DrawBuildingTile(int32_t ObjectIndex) {
  TBattleBuildings& buildings = BattleModes().Buildings();
  if (!DZ_Fight || !buildings.HasDrawer() || ObjectIndex < 0 || ObjectIndex >= kMaxBuildings) return;
  TDZ_Fight& fight = *DZ_Fight;
  const BuildingRd& b = fight.FBuildings[ObjectIndex];
  // Of the cells within three rows and columns only the object's own cell
  // takes the tile.
  if (!IsBuildingAnchorCell(ObjectIndex, b.X, b.Y)) return;
  buildings.DrawTile(-fight.FViewX - fight.FSceneOffsetX, -fight.FViewY - fight.FSceneOffsetY, ObjectIndex);
}

void TDZ::DrawSceneTop() {
  if (!DZ_Fight || !SceneHandle) return;
  const TDZ_Fight& fight = *DZ_Fight;
  const int32_t kind = fight.FBattleKind;
  // In these kinds, and for an observer holding Ctrl, the scene's top layer is left out.
  if (kind == 5 || kind == 11 || kind == 13 || kind == 15 || ObserverHoldsCtrl(fight)) return;
  SceneHandle->DrawOverlay(-fight.FViewX - fight.FSceneOffsetX, -fight.FViewY - fight.FSceneOffsetY);
}

