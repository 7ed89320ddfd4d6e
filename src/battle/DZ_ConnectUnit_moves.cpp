// The fighter move messages (211 for camp 1, 212 for camp 2) and the
// fighter state message (213).
#include <algorithm>
#include <cmath>
#include <cstring>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "shell/tables/role_tables.h"
#include "engine/wb_range.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"

namespace {

// The worn piece under which message 213 halves the own walking range.
constexpr int16_t kRangeHalvingItem = 27173;

// The own fighter standing on a cell that takes it out of the battle: the
// own character asks the server with Request, another one's name is shown
// with Text.
void LeaveByCell(const Human& Own, const std::string& Request, const char* Text) {
  if (Own.FCharId == OwnCharacterId()) {
    if (Commute) Commute->QueueMessage(Request);
  } else {
    Notice(Own.FName.Str() + GB(Text));
  }
}

// Steps 1 to 3 of message 211: the exit cells of the supply maps, the flight
// cells of map 9601 and the goal cells of kind 11, for the own fighter.
void CheckOwnCell(TDZ_Fight& Fight) {
  const Human& own = Fight.FFighters1[0];
  const int32_t x = own.FCellX, y = own.FCellY;
  const int32_t map = SceneCtrl ? SceneCtrl->FMapNo : 0;
  if (map == 1750 || map == 1751) {
    const bool exit = (own.FCamp == 1 && x == 117 && y == 113) ||
                      (own.FCamp == 2 && x == 38 && y == 67) ||
                      (own.FCamp >= 3 && x == 70 && y == 54);
    // 0x31 0x1C 0x05: the request to go to the supply ground.
    if (exit) LeaveByCell(own, std::string("\x31\x1C\x05", 3), "传送至补给场");
  }
  if (Fight.FBattleKind == 13 && Fight.FMapId == 9601) {
    const bool flight = (own.FCamp == 1 && x == 85 && InRange(y, 61, 70)) ||
                        (own.FCamp == 2 && x == 27 && InRange(y, 61, 70));
    // 0x9B 0x1B: the request to flee the battle ground.
    if (flight) LeaveByCell(own, std::string("\x9B\x1B", 2), "逃离战场");
  }
  if (Fight.FBattleKind == 11 && own.FCharId == OwnCharacterId()) {
    const bool goal = (own.FCamp == 1 && x == Fight.FGoalCell1X && y == Fight.FGoalCell1Y &&
                       own.FCharId == Fight.FGoalHolder1) ||
                      (own.FCamp == 2 && x == Fight.FGoalCell2X && y == Fight.FGoalCell2Y &&
                       own.FCharId == Fight.FGoalHolder2);
    if (goal) {
      if (MsgSender) MsgSender->SendTournamentCommand(17, std::string());
      DZSetResultCode(Fight, 11);
    }
  }
}

// Steps 4.1 to 4.9 of message 211 for record Index of list Camp: off the old
// cell, the path, the facing, the new cell and the walk started.
void StartMove(TDZ_Fight& Fight, Human& F, int32_t Camp, int32_t Index, uint8_t Footprint,
               const std::string& Body) {
  const uint8_t tx = DZReadByte(Body, 4), ty = DZReadByte(Body, 5);
  // A cell above the grid's highest coordinate is off the map.
  if (tx > Fight.FGridMax || ty > Fight.FGridMax || tx > TDZ_Fight::kGridMax ||
      ty > TDZ_Fight::kGridMax)
    throw ERangeError("battle move: cell outside the grid");
  const uint8_t cx = F.FCellX, cy = F.FCellY;
  Fight.CalcMoveRange(cx, cy, F.FCamp, false, F.FMoveRange);
  Fight.ReleaseCells(1, cx, Footprint, F.FCamp, cy);
  if (tx != cx || ty != cy) F.FReadiness = 0;
  MoveFighterOnGrid(0, tx, ty, Index, Camp, cy, cx);
  const TCellRd& to = Fight.Cell(tx, ty);
  const TCellRd& from = Fight.Cell(cx, cy);
  F.FFacing = BattleDirection8(to.FPixelX, to.FPixelY, F.FFacing, from.FPixelY, from.FPixelX);
  F.FCellX = tx;
  F.FCellY = ty;
  F.FScreenX = to.FPixelX - 81 - Fight.FViewX;
  F.FScreenY = to.FPixelY - 91 - Fight.FViewY;
  if (Body.size() == 7) {
    F.FMoveStyle = DZReadByte(Body, 6);
    F.FPathIndex = 0;
    const double dx = F.FScreenX - F.FMoveFromX, dy = F.FScreenY - F.FMoveFromY;
    F.FMoveDistance = int32_t(std::nearbyint(std::sqrt(dx * dx + dy * dy)));
  }
  F.FActionDone = 0;
  F.FAction = 1;
  F.FArrived = 0;
}

}  // namespace

void DZOnCampOneMove(TDZ_Fight& Fight, const std::string& Body) {
  CheckOwnCell(Fight);
  const int32_t id = DZReadInt32(DZField(Body, 0, 4));
  // From record 1: the own fighter moves by its own commands only.
  for (int32_t i = 1; i < Fight.FSlotCount1 && i < TDZ_Fight::kCampSlots; ++i) {
    Human& f = Fight.FFighters1[i];
    if (!f.FPresent || f.FId != id) continue;
    StartMove(Fight, f, 1, i, 0, Body);
    MoveAttachedCompanion(i);
    if (!f.FDead) Fight.OccupyCells(1, f.FCellX, 0, f.FCamp, f.FCellY);
    Fight.FCamp1Moved = 1;
    break;
  }
  // The marks a fighter of the own camp placed follow it to its new cell.
  for (int32_t i = 0; i < Fight.FSlotCount && i < TDZ_Fight::kCampSlots; ++i) {
    Human& f = Fight.FFighters1[i];
    if (!f.FPresent || f.FId != id || f.FPlacedCode == 0 || f.FCamp != Fight.FFighters1[0].FCamp)
      continue;
    const int32_t kind = f.FPlacedCode / 100 - 4126;
    if (kind < 1 || kind > 4) throw ERangeError("battle move: placed mark kind");
    Fight.LowerArtMarks(f, kind);
    Fight.PlaceArtMarks(i, kind);
    break;
  }
}

void DZOnCampTwoMove(TDZ_Fight& Fight, const std::string& Body) {
  const int32_t id = DZReadInt32(DZField(Body, 0, 4));
  const int32_t index = (id % kFirstCampTwoId) / 100000;
  if (id < kFirstCampTwoId || index >= TDZ_Fight::kCampSlots) return;
  Human& f = Fight.FFighters2[index];
  if (!f.FPresent || f.FId != id) return;
  StartMove(Fight, f, 2, index, f.FFootprint, Body);
  if (!f.FDead) Fight.OccupyCells(1, f.FCellX, f.FFootprint, f.FCamp, f.FCellY);
  Fight.FCamp2Moved = 1;
}

namespace {

// The own character wears the piece that halves the walking range.
bool WearsRangeHalvingPiece() {
  if (!OwnRole) return false;
  for (const TEquipSlot& slot : OwnRole->FEquipment)
    if (slot.ItemId == kRangeHalvingItem) return true;
  return false;
}

// The entry's range; the own fighter wearing the halving piece walks half of
// it, and the stage controller keeps the full one to give back.
void TakeEntryRange(Human& F, int32_t Index, uint8_t Range) {
  F.FMoveRange = Range;
  if (Index == 0 && F.FId == OwnCharacterId() && StageCtrl && StageCtrl->FEquipMarker &&
      WearsRangeHalvingPiece()) {
    StageCtrl->FSavedActionByte = F.FMoveRange;
    StageCtrl->FHasSavedActionByte = 1;
    if (F.FMoveRange > 1) F.FMoveRange = uint8_t(F.FMoveRange / 2);
  }
}

void ApplyCampOneState(TDZ_Fight& Fight, Human& F, int32_t Index, uint8_t State, uint8_t Range) {
  int32_t role = 0;
  if (FindRolePair(F.FId, role)) F.FRoleNo = uint8_t(role);
  F.FState = State;
  F.FStateTicks = 0;
  F.FSavedState = F.FState;
  // The sect-skill charge picture is made once per fighter.
  if (!F.FChargePic) {
    F.FChargePic = new TKImage("014");
    std::fill(std::begin(F.FChargePic->FData), std::end(F.FChargePic->FData), 0);
  }
  KTime*& charge = F.FChargeTimer;
  delete charge;
  charge = new KTime;
  KTime*& gun = F.FGunTimer;
  delete gun;
  gun = new KTime;
  gun->MarkStart();
  gun->FStamp = EncodeDateTime(CurrentClock().Now());
  gun->FSeconds = 5;
  switch (Fight.FBattleKind) {
    case 5:
      if (F.FSpecialRole == 1 || F.FSpecialRole == 2) {
        F.FState = 45;
        F.FStateLimit = 45;
        F.FMoveRange = 6;
        break;
      }
      TakeEntryRange(F, Index, Range);
      break;
    case 11:
      F.FState = 20;
      F.FStateLimit = 20;
      // The role number comes from the server: outside the table the range
      // keeps its value.
      if (F.FRoleNo >= 1 && F.FRoleNo <= 36) F.FMoveRange = ZOV_NpcMartial[F.FRoleNo].Range;
      break;
    case 15:
      F.FMaxLife = 1000;
      F.FState = 20;
      F.FStateLimit = 20;
      F.FMoveRange = 4;
      break;
    case 13: {
      // Without an entry (or with a role outside table B) the fighter keeps
      // its values.
      uint16_t value = 0;
      if (!FindCampaignRole(F.FId, role, value)) break;
      F.FRoleNo = uint8_t(role);
      F.FRoleValue = value;
      if (role < 1 || role > 23) break;
      F.FMaxLife = Eminent_Fight[role].BattleValue;
      F.FState = 20;
      F.FStateLimit = 20;
      F.FMoveRange = Eminent_Fight[role].Speed;
      break;
    }
    default:
      TakeEntryRange(F, Index, Range);
      break;
  }
  if (Index == 0 && F.FTimer) F.FTimer->Start();
}

void ApplyCampTwoState(TDZ_Fight& Fight, Human& F, int32_t Index, uint8_t State, uint8_t Range) {
  const int32_t n = F.FId % 100000;
  const uint8_t kind = Fight.FBattleKind;
  F.FState = State;
  F.FMoveRange = Range;
  if (kind == 14 && InRange(n, 60718, 60723)) F.FState = 1;
  if (kind == 24 && InRange(n, 60681, 60695)) F.FState = 1;
  if (kind == 15 && (InRange(n, 41391, 41393) || InRange(n, 44003, 44007) || InRange(n, 44016, 44018)))
    F.FMaxLife = 100000;
  if (kind == 29 && n == 60991) F.FState = 24;
  if (n == 60236 || n == 60237) FindCompanionLife(F.FLinkId, F.FMaxLife);
  if (kind == 13) {
    if (InRange(n, 58058, 58059) || InRange(n, 58128, 58135)) {
      F.FMoveRange = 6;
      F.FRangeLevel = 6;
    } else if (InRange(n, 58066, 58072)) {
      F.FMoveRange = 5;
      F.FRangeLevel = 6;
    } else if (InRange(n, 58088, 58097)) {
      F.FMoveRange = 5;
      F.FRangeLevel = 5;
    }
  }
  // Kind 3 on maps 19002 and 19003: the fighters' behaviour is set up here
  // unless the controller does it itself.
  if (kind == 3 && (Fight.FMapId == 19002 || Fight.FMapId == 19003) && !(DZ && DZ->FSceneOnly)) {
    InitNpcAI(Index);
    std::memcpy(F.FBehaviour, Fight.FBehaviourBlocks[Index], sizeof(F.FBehaviour));
  }
  if (F.FTimer) F.FTimer->Start();
}

}  // namespace

void DZOnFighterStates(TDZ_Fight& Fight, const std::string& Body) {
  const uint16_t n = DZReadWord16(DZField(Body, 0, 2));
  for (uint16_t e = 0; e < n; ++e) {
    const size_t at = 2 + size_t(e) * 6;
    if (Body.size() < at + 6) return;  // the first missing entry ends it
    const int32_t id = DZReadInt32(DZField(Body, at, 4));
    const uint8_t state = DZReadByte(Body, at + 4), range = DZReadByte(Body, at + 5);
    if (id < kFirstCampTwoId) {
      for (int32_t i = 0; i < Fight.FSlotCount && i < TDZ_Fight::kCampSlots; ++i) {
        Human& f = Fight.FFighters1[i];
        if (!f.FPresent || f.FId != id) continue;
        ApplyCampOneState(Fight, f, i, state, range);
        break;
      }
      continue;
    }
    const int32_t index = (id % kFirstCampTwoId) / 100000;
    if (index >= TDZ_Fight::kCampSlots) return;
    Human& f = Fight.FFighters2[index];
    if (f.FPresent && f.FId == id) ApplyCampTwoState(Fight, f, index, state, range);
  }
}
