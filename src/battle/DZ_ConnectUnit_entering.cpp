// Computer-controlled fighters and companions entering a running battle:
// one fighter of an NPC kind (233), a player's mercenary (234), a changed
// behaviour mode (247) and mercenaries' new levels and modes (248). Each
// addresses its camp-2 record by the id and ends with the fighter's
// behaviour set up afresh.
#include <algorithm>
#include <cstring>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "engine/wb_range.h"
#include "world/pets.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "shell/tables/npc_table.h"
#include "world/wb_man.h"

namespace {

const char* EnteringText(int32_t Kind) {
  switch (Kind) {
#define BATTLE_ENTERING_TEXT(K, Text) \
  case K:                             \
    return Text;
#include "battle/battle_entering_texts.def"
#undef BATTLE_ENTERING_TEXT
    default: return "";
  }
}

// The camp-2 record an id addresses; a record outside 0..249 (a negative
// id among them) ends the message.
int32_t RecordOf(int32_t Id) {
  const int32_t index = Id < 0 ? -1 : (Id % kFirstCampTwoId) / 100000;
  if (!InRange(index, 0, TDZ_Fight::kCampSlots - 1)) throw ERangeError("battle message: fighter index");
  return index;
}

// Kind, row, look and figure, and the size from the NPC row.
void FillFromRow(Human& F, int32_t Id) {
  const int32_t kind = Id % 100000;
  const int32_t row = NpcRowOfKind(kind);
  const TNpcRecord& npc = NpcTableA[row];
  F.FPresent = 1;
  F.FId = Id;
  F.FCharId = kind;
  F.FManIndex = row;
  F.FLook = npc.Figure;     // the look word at row byte 25
  F.FFigure = npc.Portrait; // the figure word at row byte 23
  F.FNpcSize = npc.Bytes47[7];  // the size byte at row byte 54
  F.FFootprint = F.FNpcSize / 10;
  F.FNpcSizeRest = F.FNpcSize % 10;
}

// The first start cell of Side, scanning x then y; the fighter's cell and
// the destination its position report reads. False when none fits.
bool PlaceOnStartCell(const TDZ_Fight& Fight, Human& F, int32_t Side) {
  for (int32_t x = 0; x <= Fight.FGridMax; ++x)
    for (int32_t y = 0; y <= Fight.FGridMax; ++y) {
      const uint8_t* t = Fight.FTerrain[x][y];
      if (t[0] == 0 || t[1] != Side || !IsStartCell(x, y)) continue;
      F.FCellX = F.FDestX = uint8_t(x);
      F.FCellY = F.FDestY = uint8_t(y);
      return true;
    }
  return false;
}

// The fighter's drawing place on its cell; a cell past the grid leaves it.
void PlaceDrawingOnGrid(const TDZ_Fight& Fight, Human& F) {
  if (F.FCellX > TDZ_Fight::kGridMax || F.FCellY > TDZ_Fight::kGridMax) return;
  const TCellRd& cell = Fight.Cell(F.FCellX, F.FCellY);
  F.FHomeX = F.FScreenX = cell.FPixelX - 81 - Fight.FViewX;
  F.FHomeY = F.FScreenY = cell.FPixelY - 91 - Fight.FViewY;
}

// The first of the used camp-1 records with that id, -1 none.
int32_t OwnerIndexOf(const TDZ_Fight& Fight, int32_t OwnerId) {
  for (int32_t i = 0; i < Fight.FSlotCount1 && i < TDZ_Fight::kCampSlots; ++i)
    if (Fight.FFighters1[i].FId == OwnerId) return i;
  return -1;
}

// The kind-14 and kind-24 fighters that enter in state 1.
void ScriptedState(const TDZ_Fight& Fight, Human& F) {
  const int32_t n = F.FCharId;
  if ((Fight.FBattleKind == 14 && InRange(n, 60718, 60723)) || (Fight.FBattleKind == 24 && InRange(n, 60681, 60695)))
    F.FState = 1;
}

// A mercenary's name: that of the owner's hired mercenary when the owner's
// character is on the map (which must have one), else the NPC row's.
void MercenaryName(Human& F, int32_t OwnerId) {
  Twb_Man* man = wb_Mans ? wb_Mans->FindMan(OwnerId) : nullptr;
  if (!man) {
    F.FName.Set(NpcTableA[F.FManIndex].Name.Text());
    return;
  }
  if (!man->FMercenary) throw Exception("battle message: owner without a mercenary");
  F.FName.Set(man->FMercenary->FName);
}

void SetUpBehaviour(TDZ_Fight& Fight, Human& F, int32_t Index) {
  InitNpcAI(Index);
  std::memcpy(F.FBehaviour, Fight.FBehaviourBlocks[Index], sizeof F.FBehaviour);
}

void MarkJoined(TDZ_Fight& Fight) {
  Fight.RecountActorSlots();
  Fight.FCamp1Moved = 1;
  Fight.FDecisionDue = 1;
  Fight.FCampsDirty = 1;
}

}  // namespace

void DZOnNpcEnters(TDZ_Fight& Fight, const std::string& Body) {
  const int32_t id = DZReadInt32(DZField(Body, 0, 4));
  // A cell beyond the grid has no record: the entry is refused before the
  // fighter's record is touched (a body cut before the cell still lets the
  // fighter in, without one).
  for (const size_t at : {size_t(5), size_t(6)})
    if (Body.size() > at && uint8_t(Body[at]) > TDZ_Fight::kGridMax)
      throw ERangeError("battle message: cell outside the grid");
  const int32_t r = RecordOf(id);
  Human& f = Fight.FFighters2[r];
  // The record is overwritten whether or not it was in use: the fighter it
  // held leaves its cells first.
  if (f.FPresent && !f.FDead && !f.FOffGrid && f.FCellX <= Fight.FGridMax && f.FCellY <= Fight.FGridMax)
    Fight.ReleaseCells(1, f.FCellX, f.FFootprint, f.FCamp, f.FCellY);
  int32_t& mercenarySlot = Fight.FFighters1[0].FMercenarySlot;
  if (mercenarySlot == r) mercenarySlot = -1;
  // 1-3.
  FillFromRow(f, id);
  const int32_t kind = f.FCharId;
  const TNpcRecord& row = NpcTableA[f.FManIndex];
  f.FName.Set(kind == Fight.FAddNpc.FKind ? Fight.FAddNpc.FName.Str() : row.Name.Text());
  f.FLife = row.Int29;
  f.FMaxLife = row.Int37;
  Fight.SetFootprintExtents(r);
  // 4. Bosses.
  if (kind == 40243) {
    Notice(GB(EnteringText(kind)));
    if (DZ) DZ->StartSignEffect();
  }
  if (kind == 60360) Notice(GB(EnteringText(kind)));
  if (kind == 60443 && DZ) DZ->LoadKind21Picture();
  // 5-7.
  f.FDead = 0;
  f.FCamp = DZReadByte(Body, 4);
  Fight.RaiseMaxCamp(f.FCamp);
  f.FCellX = DZReadByte(Body, 5);
  f.FCellY = DZReadByte(Body, 6);
  if (DZTraceAllowed())
    WriteBattleTrace("npc:" + std::to_string(id) + "  " + std::to_string(f.FCellX) + "  " + std::to_string(f.FCellY));
  // 8-11.
  const uint8_t facing = DZReadByte(Body, 7);
  f.FFacing = facing;
  if ((kind == 60236 || kind == 60237) && facing == 255) {
    f.FFacesOwn = 1;
    f.FFacing = Fight.FFighters1[0].FFacing;
  }
  std::fill(std::begin(f.FStatus), std::end(f.FStatus), int16_t(0));
  if (Fight.FBattleKind == 7 && InRange(kind, 22074, 22108)) f.FFacing = 3;
  f.FState = DZReadByte(Body, 8);
  f.FMoveRange = DZReadByte(Body, 9);
  // 12-15.
  const int32_t owner = DZReadInt32(DZField(Body, 10, 4));
  f.FLinkId = owner;
  ScriptedState(Fight, f);
  if (Fight.FBattleKind == 13) {
    if (InRange(kind, 58088, 58097)) {
      f.FLife = f.FMaxLife = 15000;
      f.FMoveRange = 5;
      f.FRangeLevel = 5;
    }
    if (InRange(kind, 58128, 58135)) {
      f.FLife = f.FMaxLife = kind == 58130 ? 70000 : kind == 58128 || kind == 58129 ? 90000 : 50000;
      f.FMoveRange = 6;
      f.FRangeLevel = 7;
    }
  }
  if (InRange(kind, 40117, 40122) || kind == 60236 || kind == 60237) {
    // Named after the owner's horse.
    const Twb_Man* man = wb_Mans ? wb_Mans->FindMan(owner) : nullptr;
    f.FName.Set(man && man->FHorse ? man->FHorse->FName : row.Name.Text());
    f.FLife = DZReadInt32(DZField(Body, 14, 4));
  }
  // 16. A fighter without a cell goes to a start cell of its side.
  if ((f.FCellX == 0 && f.FCellY == 0) || InRange(kind, 39035, 39037) || kind == 42102) {
    if (PlaceOnStartCell(Fight, f, f.FCamp)) DZSendRequest(227, 1, r);
  }
  // 17-21. The owner.
  f.FOwnerIndex = -1;
  f.FTargetIndex = -1;
  f.FTargetMode = 0;
  f.FOffGrid = 0;
  if (owner != 0 && owner < 200000000) f.FOwnerIndex = OwnerIndexOf(Fight, owner);
  LinkCompanionToOwner(r);
  if (kind == 38520) {
    if (!InRange(f.FOwnerIndex, 0, TDZ_Fight::kCampSlots - 1)) throw ERangeError("battle message: no owner");
    f.FLife = f.FMaxLife = Fight.FFighters1[f.FOwnerIndex].FMaxLife;
  }
  if (kind == 60236 || kind == 60237) FindCompanionLife(f.FLinkId, f.FMaxLife);
  // 22-27.
  PlaceDrawingOnGrid(Fight, f);
  if (kind == 38179 && owner == Fight.FFighters1[0].FId) Fight.CenterCamera(f.FHomeX, f.FHomeY);
  if (Fight.FBattleKind == 14 && Fight.FMapId == 1736808 && (kind == 19076 || kind == 19077)) f.FStatus[8] = 1;
  Fight.ResetCampTimer(f.FCamp);
  SetUpBehaviour(Fight, f, r);
  MarkJoined(Fight);
}

void DZOnMercenaryEnters(TDZ_Fight& Fight, const std::string& Body) {
  const int32_t id = DZReadInt32(DZField(Body, 0, 4));
  const int32_t r = RecordOf(id);
  Human& f = Fight.FFighters2[r];
  // 1-3.
  FillFromRow(f, id);
  Fight.SetFootprintExtents(r);
  f.FDead = 0;
  f.FState = DZReadByte(Body, 4);
  f.FMoveRange = DZReadByte(Body, 5);
  const int32_t owner = DZReadInt32(DZField(Body, 6, 4));
  f.FLinkId = owner;
  f.FLevel = DZReadWord16(DZField(Body, 10, 2));
  f.FLife = DZReadInt32(DZField(Body, 12, 4));
  f.FBehaviourMode = DZReadByte(Body, 16);
  f.FMaxLife = f.FLevel * 50 + 100;
  MercenaryName(f, owner);
  // 4-6.
  ScriptedState(Fight, f);
  f.FOwnerIndex = -1;
  f.FTargetIndex = -1;
  f.FTargetMode = 0;
  f.FOffGrid = 0;
  if (owner != 0) f.FOwnerIndex = OwnerIndexOf(Fight, owner);
  int32_t& mercenarySlot = Fight.FFighters1[0].FMercenarySlot;
  if (f.FOwnerIndex == 0)
    mercenarySlot = r;
  else if (mercenarySlot == r)
    mercenarySlot = -1;
  // 7. Without an owner in camp 1 the record stays without cell and
  // behaviour.
  if (f.FOwnerIndex < 0) return;
  const Human& o = Fight.FFighters1[f.FOwnerIndex];
  f.FCamp = o.FCamp;
  // 8-12.
  if (PlaceOnStartCell(Fight, f, std::min<int32_t>(f.FCamp, 2)) && f.FOwnerIndex == 0) DZSendRequest(227, 1, r);
  if (o.FCellX <= TDZ_Fight::kGridMax && o.FCellY <= TDZ_Fight::kGridMax && f.FCellX <= TDZ_Fight::kGridMax &&
      f.FCellY <= TDZ_Fight::kGridMax) {
    const TCellRd& from = Fight.Cell(o.FCellX, o.FCellY);
    const TCellRd& to = Fight.Cell(f.FCellX, f.FCellY);
    f.FFacing = BattleDirection8(from.FPixelX, from.FPixelY, o.FFacing, to.FPixelY, to.FPixelX);
  }
  PlaceDrawingOnGrid(Fight, f);
  SetUpBehaviour(Fight, f, r);
  MarkJoined(Fight);
}

void DZOnBehaviourMode(TDZ_Fight& Fight, const std::string& Body) {
  const int32_t id = DZReadInt32(DZField(Body, 0, 4));
  const int32_t r = RecordOf(id);
  const uint8_t mode = DZReadByte(Body, 4);
  Human& f = Fight.FFighters2[r];
  if (f.FPresent && f.FId == id) f.FBehaviourMode = mode;
  // The record's behaviour is set up again whichever fighter it holds.
  SetUpBehaviour(Fight, f, r);
}

void DZOnMercenaryLevels(TDZ_Fight& Fight, const std::string& Body) {
  const size_t entries = Body.size() / 7;
  for (size_t e = 0; e < entries; ++e) {
    const int32_t id = DZReadInt32(DZField(Body, 7 * e, 4));
    const int32_t r = RecordOf(id);
    Human& f = Fight.FFighters2[r];
    if (!f.FPresent || f.FId != id) continue;
    f.FLevel = DZReadWord16(DZField(Body, 7 * e + 4, 2));
    f.FBehaviourMode = DZReadByte(Body, 7 * e + 6);
    MercenaryName(f, f.FLinkId);
    // The life stays, also above the new maximum.
    f.FMaxLife = f.FLevel * 50 + 100;
    SetUpBehaviour(Fight, f, r);
  }
}
