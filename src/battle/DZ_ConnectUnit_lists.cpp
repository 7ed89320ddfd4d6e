// The fighter join and list messages: 219 adds players to camp 1 off the
// grid during a battle, 220 places the fighters of both camps (the own
// fighter included) and adds computer-controlled fighters later, 221 brings
// a list of fighters into one camp of a running battle.
#include <cstring>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_ids.h"
#include "shell/tables/role_tables.h"
#include "scene/Mirt_EventObj.h"
#include "net/wb_commute.h"
#include "platform/errors.h"
#include "platform/random.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

int32_t ReadInt(const std::string& Body, size_t At) {
  return int32_t(uint32_t(DZReadByte(Body, At)) | uint32_t(DZReadByte(Body, At + 1)) << 8 |
                 uint32_t(DZReadByte(Body, At + 2)) << 16 | uint32_t(DZReadByte(Body, At + 3)) << 24);
}

uint16_t ReadWord(const std::string& Body, size_t At) {
  return uint16_t(DZReadByte(Body, At) | DZReadByte(Body, At + 1) << 8);
}

void SetStatusFlags(Human& F, int32_t Word) {
  for (int32_t s = 1; s <= 27; ++s) F.FStatus[s] = DZStatusFlag(s, Word) ? 1 : 0;
}

// The shown statuses 21-27 of the character on the map override the word's
// flags where they say 0 or 1.
void CopyShownStatuses(Human& F, int32_t Id) {
  const int32_t index = wb_Mans ? wb_Mans->IndexOf(Id) : -1;
  const Twb_Man* man = index >= 0 ? wb_Mans->GetMan(index) : nullptr;
  if (!man) return;
  for (int32_t k = 21; k <= 27; ++k) {
    const uint8_t shown = man->FShownStates[k - 21];
    if (shown <= 1) F.FStatus[k] = shown;
  }
}

// Battle kind 28 marks the fighters whose ids the stage controller keeps
// for that kind.
void MarkKind28(const TDZ_Fight& Fight, Human& F) {
  if (Fight.FBattleKind != 28 || !StageCtrl) return;
  for (int32_t id : StageCtrl->FKind28Ids)
    if (id != 0 && id == F.FId) F.FMarked28 = 1;
}

// The character a player fighter stands for: the one with its id, else
// character 0 (the own man), whose look, name and qi it then takes.
const Twb_Man* CharacterAt(int32_t ManIndex) { return wb_Mans ? wb_Mans->GetMan(ManIndex) : nullptr; }

int32_t CharacterMaxQi(const Twb_Man* Man) { return Man ? Man->GetMaxQi() : 0; }

// Fills a camp-1 record as a player fighter; false when the character is not
// on the map.
bool FillPlayerFighter(TDZ_Fight& Fight, Human& F, int32_t Id, uint8_t Camp) {
  F.FId = F.FCharId = Id;
  const int32_t index = wb_Mans ? wb_Mans->IndexOf(Id) : -1;
  F.FManIndex = index >= 0 ? index : 0;
  const Twb_Man* man = CharacterAt(F.FManIndex);
  F.FLook = uint16_t(man ? man->GetLook() & 0xFF : 0);
  F.FFigure = uint16_t(man ? man->GetFigure() : 0);
  const std::string name = man ? man->GetName() : std::string();
  const bool matchMode = Commute && Commute->FUseMatchSocket;
  F.FName.Set(matchMode ? MatchModeName(man ? man->FServerTag : std::string(), name) : name);
  F.FPresent = 1;
  F.FCamp = Camp;
  Fight.RaiseMaxCamp(Camp);
  return index >= 0;
}

void PlaceDrawing(const TDZ_Fight& Fight, Human& F) {
  const TCellRd& cell = Fight.Cell(F.FCellX, F.FCellY);
  F.FHomeX = F.FScreenX = cell.FPixelX - 81 - Fight.FViewX;
  F.FHomeY = F.FScreenY = cell.FPixelY - 91 - Fight.FViewY;
}

int32_t FirstFreeCampOne(const TDZ_Fight& Fight, int32_t From) {
  for (int32_t i = From; i < TDZ_Fight::kCampSlots; ++i)
    if (!Fight.FFighters1[i].FPresent) return i;
  return -1;
}

bool LinkedToAttachedCompanion(const TDZ_Fight& Fight, const Human& F) {
  return F.FCompanionIndex >= 0 && F.FCompanionIndex < TDZ_Fight::kCampSlots &&
         Fight.FFighters2[F.FCompanionIndex].FCharId == kProxyKind;
}

void CloseList(TDZ_Fight& Fight) {
  Fight.RecountActorSlots();
  Fight.CountCampMembers();
  Fight.FCamp1Moved = 1;
  Fight.FDecisionDue = 1;
  Fight.FCampsDirty = 1;
}

// One entry of message 220, fields at their offsets.
struct TListEntry {
  int32_t Id;
  uint8_t Camp, X, Y, Facing;
  int32_t Life;
  uint16_t EventObjNo;
  int32_t Status;
  uint8_t OffGrid;
  int32_t LinkId;
  bool HasMaxLife;
  int32_t MaxLife;
};

TListEntry ReadListEntry(const std::string& Body, size_t At, size_t Size) {
  // A 20-byte entry carries a one-byte status word and no maximum life; from
  // 21 bytes on the status word is two bytes and the fields after it move up.
  const size_t x = Size == 20 ? 0 : 1;
  TListEntry e{};
  e.Id = ReadInt(Body, At);
  e.Camp = DZReadByte(Body, At + 4);
  e.X = DZReadByte(Body, At + 5);
  e.Y = DZReadByte(Body, At + 6);
  e.Facing = DZReadByte(Body, At + 7);
  e.Life = ReadInt(Body, At + 8);
  e.EventObjNo = ReadWord(Body, At + 12);
  e.Status = x ? ReadWord(Body, At + 14) : DZReadByte(Body, At + 14);
  e.OffGrid = DZReadByte(Body, At + 15 + x);
  e.LinkId = ReadInt(Body, At + 16 + x);
  if (Size >= 26) {
    e.HasMaxLife = DZReadByte(Body, At + 20 + x) == 1;
    e.MaxLife = ReadInt(Body, At + 21 + x);
  }
  return e;
}

// Cells of the grid reach kGridMax; an entry placed beyond it would address
// cells past the grid, so it is refused. A player standing off the grid has
// his cell set to 0 and needs none.
bool CellFitsTheGrid(const TListEntry& E) {
  if (E.X <= TDZ_Fight::kGridMax && E.Y <= TDZ_Fight::kGridMax) return true;
  return E.OffGrid && E.Id < kFirstCampTwoId;
}

void ApplyOwnEntry(TDZ_Fight& Fight, const TListEntry& E) {
  Human& own = Fight.FFighters1[0];
  FillPlayerFighter(Fight, own, E.Id, E.Camp);
  own.FJoinOrder = uint8_t(Random(250));
  own.FCellX = E.X;
  own.FCellY = E.Y;
  own.FFacing = E.Facing;
  own.FLife = E.Life;
  own.FEventObjNo = E.EventObjNo;
  own.FOffGrid = E.OffGrid;
  if (own.FOffGrid) own.FCellX = own.FCellY = 0;
  if (LinkedToAttachedCompanion(Fight, own)) own.FOffGrid = 1;
  own.FLinkId = E.LinkId;
  PlaceDrawing(Fight, own);
  if (DZ) {
    own.FWatchAction = DZ->FKeptWatchAction;
    own.FActionSeen = DZ->FKeptActionSeen;
  }
  MarkKind28(Fight, own);
  own.FDead = 0;
  Fight.CheckFighterDeath(0, 1);
}

void ApplyPlayerEntry(TDZ_Fight& Fight, const TListEntry& E, int32_t Order) {
  const int32_t slot = FirstFreeCampOne(Fight, 1);
  if (slot < 0) return;
  Human& f = Fight.FFighters1[slot];
  const bool found = FillPlayerFighter(Fight, f, E.Id, E.Camp);
  f.FJoinOrder = uint8_t(Order);
  f.FCellX = E.X;
  f.FCellY = E.Y;
  f.FFacing = E.Facing;
  f.FLife = E.Life;
  if (!found && Fight.FBattleKind != 12) f.FLife = 0;
  f.FMaxLife = CharacterMaxQi(CharacterAt(f.FManIndex));
  if (f.FLife > f.FMaxLife) f.FMaxLife = f.FLife;
  f.FEventObjNo = E.EventObjNo;
  int32_t role = 0;
  uint16_t roleValue = 0;
  if (Fight.FBattleKind == 13 && FindCampaignRole(E.Id, role, roleValue)) {
    f.FRoleNo = uint8_t(role);
    if (role >= 1 && role <= 23) f.FMaxLife = Eminent_Fight[role].HP;
    f.FRoleValue = roleValue;
  }
  if (Fight.FBattleKind == 11) {
    int32_t pairRole = 0;
    FindRolePair(E.Id, pairRole);
    f.FRoleNo = uint8_t(pairRole);
    f.FNeili = 1000;
    const int32_t qi = NpcTournamentQi(f.FRoleNo, -1);
    if (qi >= 0) f.FLife = f.FMaxLife = qi;
  }
  SetStatusFlags(f, E.Status);
  if (found) CopyShownStatuses(f, E.Id);
  f.FOffGrid = E.OffGrid;
  if (f.FOffGrid) f.FCellX = f.FCellY = 0;
  if (LinkedToAttachedCompanion(Fight, f)) f.FOffGrid = 0;
  f.FLinkId = E.LinkId;
  f.FDead = 0;
  PlaceDrawing(Fight, f);
  if (E.HasMaxLife) f.FMaxLife = E.MaxLife;
  Fight.CheckFighterDeath(slot, 1);
  if (f.FLife > 0) Fight.OccupyCells(1, f.FCellX, 0, f.FCamp, f.FCellY);
}

void ApplyCampTwoEntry(TDZ_Fight& Fight, const TListEntry& E) {
  const int32_t index = (E.Id % kFirstCampTwoId) / 100000;
  if (index >= TDZ_Fight::kCampSlots) throw ERangeError("battle message: fighter index");
  Human& f = Fight.FFighters2[index];
  if (f.FPresent) return;
  const int32_t kind = E.Id % 100000;
  // Kinds past the NPC code map have no row: row 0 stands in.
  f.FManIndex = kind <= 65535 ? NpcIdMap[kind] : 0;
  const TNpcRecord& row = NpcTableA[f.FManIndex];
  f.FId = E.Id;
  f.FCharId = kind;
  f.FLook = row.Figure;     // the look word at row byte 25
  f.FFigure = row.Portrait; // the figure word at row byte 23
  f.FPresent = 1;
  f.FCamp = E.Camp;
  Fight.RaiseMaxCamp(E.Camp);
  f.FCellX = E.X;
  f.FCellY = E.Y;
  f.FFacing = E.Facing;
  if ((kind == 60236 || kind == 60237) && E.Facing == 255) {
    f.FFacesOwn = 1;
    f.FFacing = Fight.FFighters1[0].FFacing;
  }
  if (Fight.FBattleKind == 7 && kind >= 22074 && kind <= 22108 && E.Facing == 0) f.FFacing = 3;
  PlaceDrawing(Fight, f);
  f.FLife = E.Life;
  f.FMaxLife = row.Int37;
  f.FNpcSize = row.Bytes47[7];  // the size byte at row byte 54
  f.FNpcSizeRest = f.FNpcSize % 10;
  f.FFootprint = f.FNpcSize / 10;
  Fight.SetFootprintExtents(index);
  f.FEventObjNo = E.EventObjNo;
  SetStatusFlags(f, E.Status);
  f.FOffGrid = E.OffGrid;
  f.FLinkId = E.LinkId;
  if (E.HasMaxLife) f.FMaxLife = E.MaxLife;
  // The owner is searched afresh: a kept index may name a record that has
  // since changed hands.
  f.FOwnerIndex = -1;
  if (f.FLinkId != 0 && f.FLinkId < 200000000)
    for (int32_t i = 0; i < TDZ_Fight::kCampSlots; ++i)
      if (Fight.FFighters1[i].FId == f.FLinkId) {
        f.FOwnerIndex = i;
        break;
      }
  if (kind == kProxyKind) f.FOffGrid = f.FLinkId != Fight.FFighters1[0].FId ? 1 : 0;
  if (kind == 38520 && f.FOwnerIndex >= 0) f.FMaxLife = Fight.FFighters1[f.FOwnerIndex].FMaxLife;
  if (kind == 60236 || kind == 60237) FindCompanionLife(f.FLinkId, f.FMaxLife);
  f.FDead = 0;
  f.FName.Set(f.FEventObjNo == 0 || !MirtObjArray ? row.Name.Text()
                                                  : MirtObjArray->GetName(f.FEventObjNo));
  Fight.CheckFighterDeath(index, 2);
  if (Fight.FGroups[index].FCustomNames.Len) f.FName = Fight.FGroups[index].FCustomNames;
  if (f.FLife > 0) Fight.OccupyCells(1, f.FCellX, f.FFootprint, f.FCamp, f.FCellY);
  InitNpcAI(index);
  std::memcpy(f.FBehaviour, Fight.FBehaviourBlocks[index], sizeof(f.FBehaviour));
}

}  // namespace

void DZOnPlayersJoin(TDZ_Fight& Fight, const std::string& Body) {
  const uint8_t n = DZReadByte(Body, 0);
  if (n == 0) return;
  const size_t size = (Body.size() - 1) / n;
  if (size < 12) return;  // entries shorter than their fields: a truncated message
  for (uint8_t e = 0; e < n; ++e) {
    const size_t at = 1 + e * size;
    const int32_t id = ReadInt(Body, at);
    const uint8_t camp = DZReadByte(Body, at + 4);
    const int32_t life = ReadInt(Body, at + 5);
    const uint16_t eventObjNo = ReadWord(Body, at + 9);
    const int32_t status = size == 12 ? DZReadByte(Body, at + 11) : ReadWord(Body, at + 11);
    if (id >= kFirstCampTwoId) continue;
    const int32_t slot = FirstFreeCampOne(Fight, 0);
    if (slot < 0) continue;
    Human& f = Fight.FFighters1[slot];
    const bool found = FillPlayerFighter(Fight, f, id, camp);
    f.FJoinOrder = e;
    const Twb_Man* man = CharacterAt(f.FManIndex);
    f.FOrgId = man && man->FPlayer ? man->FPlayer->FOrgId : 0;
    f.FLife = found ? life : 0;
    f.FScreenX = f.FScreenY = f.FHomeX = f.FHomeY = 0;
    f.FCellX = f.FCellY = 0;
    f.FOffGrid = 2;
    f.FMaxLife = CharacterMaxQi(man);
    if (f.FLife > f.FMaxLife) f.FMaxLife = f.FLife;
    f.FEventObjNo = eventObjNo;
    if (slot != 0) SetStatusFlags(f, status);
    if (found) CopyShownStatuses(f, id);
    f.FDead = 0;
    MarkKind28(Fight, f);
    Fight.CheckFighterDeath(slot, 1);
    Fight.ResetCampTimer(f.FCamp);
  }
  CloseList(Fight);
}

void DZOnFighterList(TDZ_Fight& Fight, const std::string& Body) {
  Fight.SwapControlText();
  const uint16_t n = ReadWord(Body, 0);
  if (n == 0) return;
  const size_t size = (Body.size() - 2) / n;
  if (size < 20) return;  // entries shorter than their fields: a truncated message
  const int32_t ownId = OwnCharacterId();
  for (uint16_t e = 0; e < n; ++e) {
    const TListEntry entry = ReadListEntry(Body, 2 + e * size, size);
    if (!CellFitsTheGrid(entry)) continue;
    if (entry.Id == ownId)
      ApplyOwnEntry(Fight, entry);
    else if (entry.Id < kFirstCampTwoId)
      ApplyPlayerEntry(Fight, entry, e);
    else
      ApplyCampTwoEntry(Fight, entry);
  }
  if (DZ) {
    DZ->FListReceived = 1;
    DZ->FFightersReceived = 1;
  }
  CloseList(Fight);
}

namespace {

// The record of a joining player: the one that already holds the id, else
// the first free one (records 1-249); -1 when none.
int32_t JoiningPlayerRecord(const TDZ_Fight& Fight, int32_t Id) {
  for (int32_t i = 1; i < TDZ_Fight::kCampSlots; ++i)
    if (Fight.FFighters1[i].FPresent && Fight.FFighters1[i].FId == Id) return i;
  return FirstFreeCampOne(Fight, 1);
}

void JoinCampTwo(TDZ_Fight& Fight, int32_t Id, int32_t Order, uint8_t Camp, int32_t Life, uint16_t EventObjNo,
                 int32_t Status) {
  const int32_t index = (Id % kFirstCampTwoId) / 100000;
  if (index >= TDZ_Fight::kCampSlots) throw ERangeError("battle message: fighter index");
  Human& f = Fight.FFighters2[index];
  if (f.FPresent) return;
  const int32_t kind = Id % 100000;
  const uint16_t npcRow = NpcRowOfKind(kind);
  if (EventObjNo >= TMirt_objArray::kCapacity) throw ERangeError("battle message: event object");
  f.FPresent = 1;
  f.FJoinOrder = uint8_t(Order);
  f.FId = Id;
  f.FCharId = kind;
  f.FManIndex = npcRow;
  const TNpcRecord& row = NpcTableA[f.FManIndex];
  f.FLook = row.Figure;
  f.FFigure = row.Portrait;
  f.FLife = Life;
  f.FMaxLife = row.Int37;
  f.FNpcSize = row.Bytes47[7];
  f.FFootprint = f.FNpcSize / 10;
  f.FNpcSizeRest = f.FNpcSize % 10;
  Fight.SetFootprintExtents(index);
  f.FEventObjNo = EventObjNo;
  f.FName.Set(MirtObjArray ? MirtObjArray->GetName(EventObjNo) : std::string());
  SetStatusFlags(f, Status);
  // The companions' life comes from the control panel by the owner the
  // record held before.
  if (kind == 60236 || kind == 60237) FindCompanionLife(f.FLinkId, f.FMaxLife);
  f.FDead = 0;
  f.FCamp = Camp;
  Fight.RaiseMaxCamp(Camp);
}

}  // namespace

void DZOnFightersJoin(TDZ_Fight& Fight, const std::string& Body) {
  const uint8_t n = DZReadByte(Body, 0);
  const uint8_t camp = DZReadByte(Body, 1);
  if (n == 0) return;
  const size_t size = (Body.size() - 2) / n;
  if (size < 11) return;  // entries shorter than their fields: a truncated message
  const int32_t ownId = OwnCharacterId();
  for (uint8_t e = 0; e < n; ++e) {
    const size_t at = 2 + e * size;
    const int32_t id = ReadInt(Body, at);
    const int32_t life = ReadInt(Body, at + 4);
    const uint16_t eventObjNo = ReadWord(Body, at + 8);
    const int32_t status = size == 11 ? DZReadByte(Body, at + 10) : ReadWord(Body, at + 10);
    if (id >= kFirstCampTwoId) {
      JoinCampTwo(Fight, id, e, camp, life, eventObjNo, status);
      continue;
    }
    const bool own = id == ownId;
    const int32_t slot = own ? 0 : JoiningPlayerRecord(Fight, id);
    if (slot < 0) continue;
    Human& f = Fight.FFighters1[slot];
    const bool found = FillPlayerFighter(Fight, f, id, camp);
    if (own && !found) throw ERangeError("battle message: own character not on the map");
    f.FJoinOrder = e;
    f.FLife = life;
    if (!own) {
      if (!found) f.FLife = 0;
      f.FMaxLife = CharacterMaxQi(CharacterAt(f.FManIndex));
      if (f.FLife > f.FMaxLife) f.FMaxLife = f.FLife;
    }
    f.FEventObjNo = eventObjNo;
    if (!own) {
      SetStatusFlags(f, status);
      if (found) CopyShownStatuses(f, id);
    }
    f.FDead = 0;
  }
  if (DZ) DZ->FFightersReceived = 1;
  Fight.RecountActorSlots();
  Fight.CountCampMembers();
  Fight.FDecisionDue = 1;
  Fight.FCampsDirty = 1;
}
