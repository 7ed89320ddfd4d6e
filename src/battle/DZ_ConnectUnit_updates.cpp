// The small fighter messages: an action starts (215), lives change (216),
// and the single values of fighters: the action byte (222), the own
// readiness (223), the extra value (224), statuses (225), a fighter put
// down on another cell (227), facings (231), the tally holder (245) and the
// refusal for want of energies (246).
#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_ZoneUnit.h"
#include "battle/battle_ids.h"
#include "chat/notice.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "world/wb_man.h"

namespace {

int32_t IndexIn(const TDZ_Fight& Fight, const Human* F, int32_t Camp) {
  return int32_t(F - (Camp == 1 ? Fight.FFighters1 : Fight.FFighters2));
}

// The hit mark blinks in two phases; its second phase ends it on the record
// and on the fighter's entry of the merged list.
void StepHitMark(TDZ_Fight& Fight, Human& F) {
  if (F.FHitMark != 20) return;
  F.FHitMarkPhase ^= 1;
  if (F.FHitMarkPhase != 0) return;
  F.FHitMark = 0;
  for (int32_t i = 0; i < Fight.FSlotCount && i < 2 * TDZ_Fight::kCampSlots; ++i) {
    Human& merged = Fight.FAllFighters[i];
    if (merged.FPresent && merged.FId == F.FId) {
      merged.FHitMark = 0;
      break;
    }
  }
  F.FHitMarkPhase = 0;
}

// Kind 26 keeps a player alive at life 0: the first computer fighter that
// aims at him lets go.
void ReleaseAimAt(TDZ_Fight& Fight, const Human& F) {
  for (int32_t i = 0; i < Fight.FSlotCount && i < 2 * TDZ_Fight::kCampSlots; ++i) {
    Human& c = Fight.FAllFighters[i];
    if (!c.FPresent || c.FDead || c.FOffGrid != 0 || c.FId <= kFirstCampTwoId || c.FTargetIndex < 0) continue;
    if (c.FTargetIndex >= 2 * TDZ_Fight::kCampSlots || Fight.FAllFighters[c.FTargetIndex].FCharId != F.FId)
      continue;
    c.FTargetIndex = -1;
    c.FTargetMode = 0;
    break;
  }
}

// Differences of lives the server gives wrap in 32 bits.
int32_t WrappedDifference(int32_t A, int32_t B) { return int32_t(uint32_t(A) - uint32_t(B)); }

void ApplyLife(Human& F, int32_t Life) {
  if (F.FLife > Life) F.FHurt = 1;
  if (F.FLife < Life) F.FHealed = 1;
  F.FLifeDelta = WrappedDifference(F.FLife, Life);
  F.FLife = Life;
  F.FLifeChanged = 1;
}

// Camp 1: false when the message ends here (a life of 0 in kind 31).
bool CampOneLife(TDZ_Fight& Fight, Human& F, int32_t Life) {
  if (Life == 0) {
    if (Fight.FBattleKind == 31) return false;
    if (Fight.FBattleKind == 26) {
      Life = F.FLife;
      ReleaseAimAt(Fight, F);
    }
  }
  const int32_t index = IndexIn(Fight, &F, 1);
  if (F.FLife > 0) {
    ApplyLife(F, Life);
    // The absorbing arts take their share of the loss once.
    for (int32_t k = 0; k < 4; ++k)
      if (F.FAbsorbOn[k] != 0) {
        F.FLifeDelta = WrappedDifference(F.FLifeDelta, F.FAbsorbAmount[k]);
        F.FAbsorbAmount[k] = 0;
      }
    if (F.FLife > F.FMaxLife) F.FMaxLife = F.FLife;
    StepHitMark(Fight, F);
    Fight.CheckFighterDeath(index, 1);
  }
  const uint8_t kind = Fight.FBattleKind;
  if (index == 0 && kind != 11 && kind != 13 && kind != 15) {
    if (OwnRole) OwnRole->FQi = Life;
    if (wb_Mans && wb_Mans->MyRole) wb_Mans->MyRole->FHealth = Life;
  }
  Fight.FLifeUpdated = 1;
  return true;
}

void CampTwoLife(TDZ_Fight& Fight, Human& F, int32_t Id, int32_t Life) {
  if (DZTraceAllowed()) WriteBattleTrace(std::to_string(Id) + " " + std::to_string(Life));
  if (F.FLife <= 0) return;
  ApplyLife(F, Life);
  StepHitMark(Fight, F);
  const int32_t index = IndexIn(Fight, &F, 2);
  UpdateBuildingHealth(index, Life);
  CheckBossRage(index);
  Fight.CheckFighterDeath(index, 2);
}

// The camp-1 look-up of a list message with many entries: the first present
// record of each id among the used slots, as the scan finds it, sorted once
// per message. Life messages move no record, so it holds for the message.
class TCampOneIndex {
public:
  explicit TCampOneIndex(TDZ_Fight& Fight) : FFight(Fight) {
    for (int32_t i = 0; i < Fight.FSlotCount && i < TDZ_Fight::kCampSlots; ++i)
      if (Fight.FFighters1[i].FPresent) FIds.push_back({Fight.FFighters1[i].FId, i});
    std::sort(FIds.begin(), FIds.end());
  }
  Human* Find(int32_t Id) const {
    const auto it = std::lower_bound(FIds.begin(), FIds.end(), std::pair<int32_t, int32_t>{Id, INT32_MIN});
    return it != FIds.end() && it->first == Id ? &FFight.FFighters1[it->second] : nullptr;
  }

private:
  TDZ_Fight& FFight;
  std::vector<std::pair<int32_t, int32_t>> FIds;
};

}  // namespace

void DZOnAction(TDZ_Fight& Fight, const std::string& Body) {
  int32_t camp = 0;
  Human* f = DZFindFighter(Fight, DZReadInt32(DZField(Body, 0, 4)), camp);
  if (!f) return;
  const uint8_t action = DZReadByte(Body, 4);
  if (camp == 1) {
    const int32_t group = Fight.FMapId / 100;
    if (Fight.FBattleKind == 14 && (group == 3802 || group == 3803 || group == 3809)) ++f->FActionCount;
    if (f->FWatchAction) f->FActionSeen = 1;
    if (f != &Fight.FFighters1[0]) f->FActionDone = 0;
    // The formation art's action is the plain attack for players.
    f->FAction = action == 16 ? 3 : action;
  } else {
    f->FActionDone = 0;
    f->FAction = action;
  }
  f->FActionArg = DZReadByte(Body, 5);
  f->FArtCode = DZReadInt32(DZField(Body, 6, 4));
  f->FActionKind = DZReadByte(Body, 10);
  f->FTargetX = DZReadByte(Body, 11);
  f->FTargetY = DZReadByte(Body, 12);
  f->FAimX = DZReadByte(Body, 13);
  f->FAimY = DZReadByte(Body, 14);
  f->FFacing = DZReadByte(Body, 15);
  if (camp == 2) f->FReadiness = 0;
}

void DZOnLives(TDZ_Fight& Fight, const std::string& Body) {
  if (Body.empty()) return;
  // A leading byte, then 8-byte entries.
  const size_t entries = (Body.size() - 1) / 8;
  const TCampOneIndex players(Fight);
  for (size_t e = 0; e < entries; ++e) {
    const int32_t id = DZReadInt32(DZField(Body, 1 + 8 * e, 4));
    const int32_t life = DZReadInt32(DZField(Body, 5 + 8 * e, 4));
    int32_t camp = 1;
    Human* f = id < kFirstCampTwoId ? players.Find(id) : DZFindFighter(Fight, id, camp);
    if (!f) continue;
    if (camp == 1) {
      if (!CampOneLife(Fight, *f, life)) return;
    } else {
      CampTwoLife(Fight, *f, id, life);
    }
  }
  Human& own = Fight.FFighters1[0];
  if (OwnRole && own.FMoneySeen > 0 && uint32_t(own.FMoneySeen) < OwnRole->FMoney && !own.FDead) {
    const uint32_t gain = OwnRole->FMoney - uint32_t(own.FMoneySeen);
    Notice(GB("得到金钱") + std::to_string(gain) + GB("两"));
    own.FMoneySeen = int32_t(OwnRole->FMoney);
  }
  const uint8_t kind = Fight.FBattleKind;
  if (!IsHeadquartersKind(kind) && !OnHeadquartersMap(Fight.FMapId))
    Fight.FDecisionDue = 1;
}

void DZOnActionDone(TDZ_Fight& Fight, const std::string& Body) {
  int32_t camp = 0;
  Human* f = DZFindFighter(Fight, DZReadInt32(DZField(Body, 0, 4)), camp);
  const uint8_t value = DZReadByte(Body, 4);
  if (f) f->FActionDone = value;
}

void DZOnOwnReadiness(TDZ_Fight& Fight, const std::string&) { Fight.FFighters1[0].FReadiness = 43; }

void DZOnExtraValues(TDZ_Fight& Fight, const std::string& Body) {
  for (size_t e = 0; e < Body.size() / 8; ++e) {
    int32_t camp = 0;
    Human* f = DZFindFighter(Fight, DZReadInt32(DZField(Body, 8 * e, 4)), camp);
    if (f) f->FExtraValue = DZReadInt32(DZField(Body, 8 * e + 4, 4));
  }
}

void DZOnStatuses(TDZ_Fight& Fight, const std::string& Body) {
  Human& own = Fight.FFighters1[0];
  for (size_t e = 0; e < Body.size() / 7; ++e) {
    const int32_t id = DZReadInt32(DZField(Body, 7 * e, 4));
    const uint8_t status = DZReadByte(Body, 7 * e + 4);
    const int32_t value = int32_t(DZReadWord16(DZField(Body, 7 * e + 5, 2))) - 30000;
    if (status > 27 || value > 32767) throw ERangeError("battle message: status");
    int32_t camp = 0;
    Human* f = DZFindFighter(Fight, id, camp);
    if (!f) continue;
    if (camp == 2) {
      if (Fight.FBattleKind != 9 && (f->FCharId < 57000 || f->FCharId > 57038)) f->FStatus[status] = int16_t(value);
      continue;
    }
    f->FStatus[status] = int16_t(value);
    // The proxy's acting state ended: the own fighter takes its camp back.
    if (status == 10 && value == 0 && Fight.FProxyActive && own.FCompanionIndex >= 0 &&
        own.FCompanionIndex < TDZ_Fight::kCampSlots &&
        Fight.FFighters2[own.FCompanionIndex].FCharId == kProxyKind) {
      own.FCamp = own.FSavedCamp;
      DZSendRequest(214, 0, 0);
      Fight.FProxyActive = 0;
    }
    if (f->FId == own.FId && OwnRole) OwnRole->FStates[status] = int16_t(value);
    Fight.FLifeUpdated = 1;
  }
}

void DZOnPutDown(TDZ_Fight& Fight, const std::string& Body) {
  Fight.FCamp1Moved = Fight.FDecisionDue = Fight.FCampsDirty = 1;
  int32_t camp = 0;
  const int32_t id = DZReadInt32(DZField(Body, 0, 4));
  Human* f = DZFindFighter(Fight, id, camp);
  const uint8_t x = DZReadByte(Body, 4), y = DZReadByte(Body, 5), facing = DZReadByte(Body, 6);
  if (!f) return;
  // Cells past the grid have no record: such a cell is refused.
  if (x > Fight.FGridMax || y > Fight.FGridMax) throw ERangeError("battle message: cell");
  const int32_t footprint = camp == 1 ? 0 : f->FFootprint;
  if (camp == 1) f->FOffGrid = 0;
  Fight.ReleaseCells(1, f->FCellX, footprint, f->FCamp, f->FCellY);
  f->FCellX = x;
  f->FCellY = y;
  f->FFacing = facing;
  const TCellRd& cell = Fight.Cell(x, y);
  f->FHomeX = f->FScreenX = cell.FPixelX - 81 - Fight.FViewX;
  f->FHomeY = f->FScreenY = cell.FPixelY - 91 - Fight.FViewY;
  if (!f->FDead) Fight.OccupyCells(1, x, footprint, f->FCamp, y);
  if (camp == 1 && Fight.FBattleKind == 20 && id == OwnCharacterId()) {
    Fight.FCentreDX = 3508;
    Fight.FCentreDY = 92;
    Fight.FViewX = -1400;
  }
}

void DZOnFacings(TDZ_Fight& Fight, const std::string& Body) {
  for (size_t e = 0; e < Body.size() / 5; ++e) {
    int32_t camp = 0;
    Human* f = DZFindFighter(Fight, DZReadInt32(DZField(Body, 5 * e, 4)), camp);
    const uint8_t facing = DZReadByte(Body, 5 * e + 4);
    if (f) f->FFacing = facing;
  }
}

void DZOnTallyHolder(TDZ_Fight& Fight, const std::string& Body) {
  const int32_t id = DZReadInt32(DZField(Body, 0, 4));
  if (id >= kFirstCampTwoId) return;
  int32_t camp = 0;
  if (Human* f = DZFindFighter(Fight, id, camp)) f->FTallyHolder = 1;
}

void DZOnEnergyRefusal(TDZ_Fight& Fight, const std::string& Body) {
  static const char* const kNotices[6] = {nullptr, "精不足,无法使用", "气不足,无法使用", "神不足,无法使用",
                                          "内力不足,无法使用", "使用药品失败"};
  const uint8_t reason = DZReadByte(Body, 0);
  if (reason < 6 && kNotices[reason]) Notice(kNotices[reason]);
  Fight.FListsDirty = 0;
}
