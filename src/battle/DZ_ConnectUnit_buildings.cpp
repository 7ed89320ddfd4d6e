// The battle messages of items on cells (228 put, 232 picked up), of the
// buildings of headquarters battles (235 the driving client, 240 the zone's
// list with its owner and health, 241 the building number of the links, 242
// health, 243 a tower's or trap's shot) and of the battle objects (250 set,
// 251 life). Indices come from ids; one out of its records ends the message.
#include <algorithm>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "battle/battle_modes.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"

namespace {

// Building and object ids start at this base, and the code takes the record index from what lies
// above it.
constexpr int32_t kFirstBuildingId = 200000000;

// The record index an id of a building or an object names.
int32_t IndexOfId(int32_t Id, int32_t Last, const char* What) {
  // The hundred-thousands below the base are the index: 200100001 leaves 100001, which gives
  // record 1. The rest of the id is not checked here, so callers that care compare the whole id
  // with the record's. Last is itself an accepted index.
  const int32_t index = (Id % kFirstBuildingId) / 100000;
  if (index < 0 || index > Last) throw ERangeError(What);
  return index;
}

uint8_t CellCoordinate(const std::string& Body, size_t Offset) {
  return TDZ_Fight::GridCoordinate(DZReadByte(Body, Offset));
}

// Appends Piece and keeps at most Limit bytes.
void AppendWithin(std::string& Text, const std::string& Piece, size_t Limit) {
  // The limit counts bytes of the whole text, not of Piece, so a text already longer than Limit is
  // shortened too.
  Text = (Text + Piece).substr(0, std::min(Limit, Text.size() + Piece.size()));
}

// The damage picture of building Index at health Health.
void ShowDamage(const BuildingRd& B, int32_t Index, int32_t Health) {
  TBattleBuildings& buildings = BattleModes().Buildings();
  // Without a loaded list only the picture is skipped; the callers keep the health in the battle
  // record themselves.
  if (!buildings.HasList()) return;
  // For these kinds health 10 gives state 4 and health 20 gives state 3. Health above 25 leaves
  // the state as it was, and health 0 is left to the callers.
  if (InRange(B.Kind, 45023, 45028)) {
    if (InRange(Health, 1, 12)) buildings.SetState(Index, 4);
    else if (InRange(Health, 13, 25)) buildings.SetState(Index, 3);
  } else if (B.Kind == 45029 && InRange(Health, 1, 15)) {
    buildings.SetState(Index, 3);
  }
}

}  // namespace

void DZOnCellItems(TDZ_Fight& Fight, const std::string& Body) {
  // Entries are 4 bytes: x, y and the item code as a word. The division drops an incomplete tail,
  // so 10 bytes hold two entries.
  const size_t entries = Body.size() / 4;
  for (size_t e = 0; e < entries; ++e) {
    const uint8_t x = CellCoordinate(Body, 4 * e), y = CellCoordinate(Body, 4 * e + 1);
    const uint16_t item = DZReadWord16(DZField(Body, 4 * e + 2, 2));
    TCellRd& cell = Fight.Cell(x, y);
    cell.ObjectKind = item;
    cell.ObjectCharges = ItemTable[GetItemRow(item)].FullCharges;
    NoteObjectiveItem(x, y);
  }
  // Raised only after the whole list. When a coordinate ends the message midway, the cells before
  // it stay written but this flag is not set.
  Fight.FCellItemsChanged = 1;
}

void DZOnItemPickedUp(TDZ_Fight& Fight, const std::string& Body) {
  const int32_t id = DZReadInt32(DZField(Body, 0, 4));
  const uint8_t x = CellCoordinate(Body, 4), y = CellCoordinate(Body, 5);
  if (id >= kFirstCampTwoId) return;
  int32_t found = -1;
  for (int32_t i = 0; i < Fight.FSlotCount1 && i < TDZ_Fight::kCampSlots && found < 0; ++i)
    if (Fight.FFighters1[i].FPresent && Fight.FFighters1[i].FId == id) found = i;
  // A picker who is not among the present camp-one fighters leaves the item on its cell.
  if (found < 0) return;
  TCellRd& cell = Fight.Cell(x, y);
  // Taken before the cell is emptied below, because the notices still need the code.
  const uint16_t item = cell.ObjectKind;
  const std::string pickedUp = GB("捡到");
  // In these two kinds a pick-up by any camp-one fighter is announced; elsewhere only one by
  // record 0 is.
  if (Fight.FBattleKind == 11 || Fight.FBattleKind == 13) {
    if (InRange(item, 40421, 40425) || InRange(item, 33731, 33733)) {
      // The limits grow with the pieces: 20 bytes of name and a space make 21, the two-character
      // verb makes 25, and the last piece of 7 bytes makes 32. A long name is therefore cut before
      // it can push out the rest.
      std::string text = Fight.FFighters1[found].FName.Str();
      AppendWithin(text, " ", 21);
      AppendWithin(text, pickedUp, 25);
      AppendWithin(text, GB(" 守护神"), 32);
      Notice(text);
    } else {
      std::string text = pickedUp;
      AppendWithin(text, ItemName(item), 68);
      Notice(text);
    }
  } else if (found == 0) {
    Notice(pickedUp + ItemName(item));
  }
  ClearObjectiveItem(x, y);
  cell.ObjectKind = 0;
  cell.ObjectSide = 0;
}

void DZOnHostFlag(TDZ_Fight& Fight, const std::string& Body) {
  Fight.FHostFlag = DZReadBool(DZField(Body, 0, 1)) ? 1 : 0;
  if (IsHeadquartersGroup(Fight.FBattleKind, Fight.FMapId))
    for (int32_t i = 0; i < std::min(Fight.FBuildingCount, kMaxBuildings); ++i) Fight.FBuildings[i].ShotState = 0;
  // Camp two drops its targets and actions whichever way the flag goes, and in every battle kind,
  // unlike the shots above.
  for (int32_t i = 0; i < Fight.FSlotCount2 && i < TDZ_Fight::kCampSlots; ++i) {
    Human& c = Fight.FFighters2[i];
    if (!c.FPresent) continue;
    c.FTargetIndex = -1;
    c.FTargetMode = 0;
    c.FAction = 0;
    c.FActionArg = 0;
  }
}

void DZOnZoneBuildings(TDZ_Fight& Fight, const std::string& Body) {
  const int32_t map = Fight.FMapId;
  // Any other map returns before the body is read or a list is loaded.
  if (!InRange(map, 9601, 9613) && !InRange(map, 9701, 9705)) return;
  const uint8_t camp = DZReadByte(Body, 0);
  // The 97xx halls load the list of zone (map mod 100) x 2, though their
  // states are stored in the zone after it.
  BattleModes().Buildings().LoadZone((map % 100) * 2);
  // Must follow the load, since the records are filled from that list; map 9705 uses list 10. The
  // loop below then compares its ids with the new records.
  SetUpZoneBuildings(Fight, camp);
  // Entries of 5 bytes counted over the whole body, the camp byte included.
  const size_t entries = Body.size() / 5;
  for (size_t i = 0; i < entries; ++i) {
    const int32_t id = DZReadInt32(DZField(Body, 1 + 5 * i, 4));
    const uint8_t health = DZReadByte(Body, 5 + 5 * i);
    const int32_t k = IndexOfId(id, kMaxBuildings, "battle message: building index");
    BuildingRd& b = Fight.FBuildings[k];
    if (b.Id != id) continue;
    b.Hp = health;
    ShowDamage(b, k, health);
    // ShowDamage has no picture for health 0, so destruction is handled here.
    if (b.Hp == 0) DestroyBuilding(k);
  }
  Fight.FCampsDirty = 1;
}

void DZOnBuildingNumber(TDZ_Fight& Fight, const std::string& Body) {
  Fight.FLinkedBuildingNo = DZReadWord16(DZField(Body, 0, 2));
  Fight.FListsDirty = 0;
}

void DZOnBuildingHealth(TDZ_Fight& Fight, const std::string& Body) {
  const size_t entries = Body.size() / 5;
  for (size_t i = 0; i < entries; ++i) {
    const int32_t id = DZReadInt32(DZField(Body, 5 * i, 4));
    const uint8_t health = DZReadByte(Body, 5 * i + 4);
    const int32_t k = IndexOfId(id, kMaxBuildings, "battle message: building index");
    BuildingRd& b = Fight.FBuildings[k];
    // An index alone is not enough: the record must be in use and hold exactly this id, or the
    // entry is skipped and the loop goes on.
    if (!b.Present || b.Id != id) continue;
    b.Hp = health;
    const bool trap = IsTrapKind(b.Kind);
    // This happens at any reported health, not only at 0.
    if (trap) {
      b.TrapValue = 0;
      b.ShotState = 2;
    }
    ShowDamage(b, k, health);
    // A trap at health 0 stays standing.
    if (b.Hp != 0 || trap) continue;
    // The count stops at 0, so a tower that was never counted cannot make it negative.
    if (IsTowerKind(b.Kind) && Fight.FTowerCount > 0) --Fight.FTowerCount;
    DestroyBuilding(k);
    Fight.FCampsDirty = 1;
  }
}

void DZOnBuildingShot(TDZ_Fight& Fight, const std::string& Body) {
  const int32_t id = DZReadInt32(DZField(Body, 0, 4));
  const int32_t k = IndexOfId(id, kMaxBuildings, "battle message: building index");
  BuildingRd& b = Fight.FBuildings[k];
  // Only use of the record is required; the id is not compared, so any id with this index sets the
  // shot.
  if (!b.Present) return;
  const uint8_t shot = DZReadByte(Body, 4), tx = DZReadByte(Body, 5), ty = DZReadByte(Body, 6);
  b.ShotState = shot;
  b.TargetX = tx;
  b.TargetY = ty;
}

void DZOnBattleObjects(TDZ_Fight& Fight, const std::string& Body) {
  const size_t entries = Body.size() / 6;
  for (size_t e = 0; e < entries; ++e) {
    const int32_t id = DZReadInt32(DZField(Body, 6 * e, 4));
    const int32_t i = IndexOfId(id, kObjectSlots - 1, "battle message: object index");
    ObjectRd& o = Fight.FObjects[i];
    // The record is taken into use without comparing ids, and ObjId is left as it was. Life 0
    // gives state 2 and any other life state 0, even below half; the terrain is not touched.
    o.ObjPresent = 1;
    o.ObjMark = DZReadByte(Body, 6 * e + 4);
    o.ObjLife = DZReadByte(Body, 6 * e + 5);
    o.ObjState = o.ObjLife == 0 ? 2 : 0;
  }
  Fight.FCampsDirty = 1;
}

void DZOnObjectLives(TDZ_Fight& Fight, const std::string& Body) {
  const size_t entries = Body.size() / 5;
  for (size_t e = 0; e < entries; ++e) {
    const int32_t id = DZReadInt32(DZField(Body, 5 * e, 4));
    const int32_t life = DZReadByte(Body, 5 * e + 4);
    const int32_t i = IndexOfId(id, kObjectSlots - 1, "battle message: object index");
    ObjectRd& o = Fight.FObjects[i];
    if (!o.ObjPresent || o.ObjId != id) continue;
    const int32_t maxLife = InRange(o.ObjNpcRow, 0, NpcTableRows - 1) ? NpcTableA[o.ObjNpcRow].Int37 : 0;
    // With a maximum of 100, life 50 sets state 1, while 51 leaves the state alone. Nothing here
    // returns a state to 0.
    if (maxLife / 2 >= life) o.ObjState = 1;
    o.ObjLife = life;
    if (life != 0) continue;
    o.ObjState = 2;
    // Kind 107 lies in the range skipped next, so the flag has to be set before that test.
    if (o.ObjKind == 107) Fight.FGateDown = 1;
    // These kinds keep their footprint cells blocked even when destroyed.
    if (InRange(o.ObjKind, 100, 199)) continue;
    // The footprint opens, as far as it lies on the grid.
    const int64_t top = std::min<int32_t>(Fight.FGridMax, TDZ_Fight::kGridMax);
    // The footprint runs from the object's cell towards lower coordinates: X 20 with size 3 covers
    // 18 to 20. The 64-bit arithmetic keeps the subtraction from overflowing before the range is
    // clipped.
    const int64_t x1 = std::max<int64_t>(int64_t(o.ObjX) - o.ObjSizeX + 1, 0), x2 = std::min<int64_t>(o.ObjX, top);
    const int64_t y1 = std::max<int64_t>(int64_t(o.ObjY) - o.ObjSizeY + 1, 0), y2 = std::min<int64_t>(o.ObjY, top);
    for (int64_t x = x1; x <= x2; ++x)
      for (int64_t y = y1; y <= y2; ++y) Fight.FTerrain[x][y][3] = 1;
  }
}
