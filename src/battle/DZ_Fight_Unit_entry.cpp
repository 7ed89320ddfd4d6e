// The battle entry set-up: the own fighter, the roster of computer-controlled
// opponents, the slot counts and the end of a pending command.
#include <algorithm>
#include <cstring>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/battle_ids.h"
#include "shell/tables/role_tables.h"
#include "scene/Mirt_EventObj.h"
#include "net/wb_commute.h"
#include "role/wb_role.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Kinds whose opponents the entry counts and names (steps 3 and 4).
bool BuildsRoster(uint8_t Kind) {
  // Kind 3 is absent because its opponents are read from the grid cells, not from the groups.
  return Kind == 1 || (Kind >= 4 && Kind <= 15) || (Kind >= 17 && Kind <= 27) || Kind == 29 ||
         Kind == 31 || Kind == 32;
}

// Kinds that count one zone-2 cell and its eight neighbours.
bool CountsFirstCellOnly(uint8_t Kind) {
  switch (Kind) {
    case 1: case 7: case 10: case 12: case 14: case 17: case 19: case 20: case 21: case 22:
    case 27: case 29:
      return true;
    default:
      return false;
  }
}

// Kinds whose opponents are camp 2 with their AI set up at entry.
bool SetsUpOpponentAi(uint8_t Kind) {
  switch (Kind) {
    case 1: case 4: case 8: case 9: case 10: case 12: case 17: case 29: case 31:
      return true;
    default:
      return Kind >= 19 && Kind <= 27;
  }
}

const TNpcRecord& NpcRow(int32_t Row) {
  // An out-of-range row falls back to row 0, so callers need no range check of their own.
  return NpcTableA[Row >= 0 && Row < NpcTableRows ? Row : 0];
}

std::string NpcName(int32_t Row) { return NpcRow(Row).Name.Text(); }

// The available start cells of the roster's kinds (step 3), added to Made.
int32_t CountStartCells(const TDZ_Fight& Fight, int32_t Made) {
  int32_t n = Made;
  const uint8_t kind = Fight.FBattleKind;
  const bool everyCell = kind == 4 || kind == 8 || kind == 9;
  const bool firstCell = CountsFirstCellOnly(kind);
  // Kinds with neither counting rule get Made back unchanged. For the roster kinds that is 0, so
  // their opponents are named but none is set up at entry.
  if (!everyCell && !firstCell) return n;
  // Only cells with both coordinates in 1..149 count.
  const int32_t last = std::min<int32_t>(Fight.FGridMax, 149);
  for (int32_t x = 1; x <= last; ++x)
    for (int32_t y = 1; y <= last; ++y) {
      if (!Fight.IsCellOnMap(x, y) || Fight.FTerrain[x][y][1] != 2) continue;
      if (everyCell) {
        ++n;
        continue;
      }
      // A zone-2 cell on the last row or column cannot be the centre, so the scan goes on to the
      // next one.
      if (x >= Fight.FGridMax || y >= Fight.FGridMax) continue;
      // The centre counts as 1 and each neighbour on the map adds 1, whatever its zone. An inner
      // cell thus gives 9, and the return below keeps a second zone-2 cell from adding more.
      n += 1;
      for (int32_t dx = -1; dx <= 1; ++dx)
        for (int32_t dy = -1; dy <= 1; ++dy)
          if ((dx || dy) && Fight.IsCellOnMap(x + dx, y + dy)) ++n;
      return n;
    }
  return n;
}

}  // namespace

int32_t OwnCharacterId() {
  // The map character's id wins over the role's; 0 means that neither exists yet.
  if (wb_Mans && wb_Mans->MyRole) return wb_Mans->MyRole->FId;
  return OwnRole ? OwnRole->FId : 0;
}

uint8_t BattleKind() { return DZ_Fight ? DZ_Fight->FBattleKind : 0; }

int32_t WeaponInHand() { return OwnRole ? uint16_t(OwnRole->FEquipment[6].ItemId) : 0; }

std::string MatchModeName(const std::string& Tag, const std::string& Name) {
  return Twb_StageCtrl::ShortenName(Tag) + " " + Name;
}

// The order matters: the first slot count reads the presence flags that the own fighter and the
// roster set just before it.
void TDZ_Fight::PrepareEntry() {
  SetupCommandButtons();
  FillOwnFighter();
  BuildOpponentRoster();
  RecountActorSlots();
  LayoutCells();
  PlaceFightersAtStart();
  CountCampMembers();
  MergeActorLists();
  // Placement can take out opponents that found no cell, so the slots are counted again. A watched
  // battle keeps its first count.
  if (!IsWatching(FSubKind)) RecountActorSlots();
  EndCommandState(true);
  FEntryDone = 1;
}

void TDZ_Fight::FillOwnFighter() {
  Human& own = FFighters1[0];
  own.FPresent = 1;
  if (own.FTimer) own.FTimer->Start();
  if (FBattleKind == 19) {
    // The war window of this kind fills the rest of the record.
    for (int s = 1; s <= 27; ++s) own.FStatus[s] = 0;
    // This kind keeps the id already in the record and returns before the name, the gauges and the
    // role's statuses are touched.
    own.FCharId = own.FId;
    BuildSkillCommandLists();
    return;
  }
  const Twb_Man* man = wb_Mans ? wb_Mans->MyRole : nullptr;
  own.FCharId = own.FId = OwnCharacterId();
  const std::string name = man ? man->GetName() : std::string();
  const bool matchMode = Commute && Commute->FUseMatchSocket;
  own.FName.Set(matchMode && PlayerManager ? MatchModeName(OwnServerTag(), name) : name);
  own.FOrgId = man && man->FPlayer ? man->FPlayer->FOrgId : 0;
  if (OwnRole) {
    own.FLife = OwnRole->FQi;
    own.FMaxLife = OwnRole->FMaxQi;
    own.FLook = OwnRole->FLook;
    own.FFigure = OwnRole->FFigure;
    own.FMoneySeen = OwnRole->FMoney;
    own.FNeili = OwnRole->FNeili;
  }
  own.FNpcSize = 0;
  // These kinds overwrite the gauges just copied from the role, so they must come after that copy.
  // Where no fixed value applies the role's stay: in kind 13, role number 24 is outside 1..23 and
  // keeps the role's life.
  if (FBattleKind == 15) {
    own.FNeili = own.FLife = own.FMaxLife = 1000;
  } else if (FBattleKind == 13) {
    if (own.FRoleNo >= 1 && own.FRoleNo <= 23) {
      const TEminentRole& role = Eminent_Fight[own.FRoleNo];
      own.FNeili = role.BattleValue;
      own.FLife = own.FMaxLife = role.HP;
    }
  } else if (FBattleKind == 11) {
    own.FNeili = 1000;
    // A negative result means no fixed life for this role number; only FNeili is then replaced.
    const int32_t qi = NpcTournamentQi(own.FRoleNo, -1);
    if (qi >= 0) own.FLife = own.FMaxLife = qi;
  }
  if (FSubKind == 6) own.FOffGrid = 1;
  if (OwnRole)
    for (int s = 1; s <= 27; ++s) own.FStatus[s] = OwnRole->FStates[s];
  BuildSkillCommandLists();
}

std::string OwnServerTag() {
  if (!PlayerManager) return std::string();
  const Twb_Player* player = PlayerManager->GetPlayer(PlayerManager->IndexOf(OwnCharacterId()));
  return player ? player->FTag : std::string();
}

// Naming and setting up are separate passes. The groups fill in ids and names for all their
// members up to kCampSlots, while the last loop gives presence and gauges only to the first
// FSpawnCount records. In kind 4, five members with three start cells give five names but three
// present fighters.
void TDZ_Fight::BuildOpponentRoster() {
  const uint8_t kind = FBattleKind;
  int32_t made = 0;
  if (kind == 3) {
    for (int32_t x = 0; x <= FGridMax; ++x)
      for (int32_t y = 0; y <= FGridMax && made < kCampSlots; ++y) {
        const TCellRd& cell = Cell(x, y);
        if (!cell.FNpcCode) continue;
        Human& f = FFighters2[made];
        f.FCharId = cell.FNpcCode;
        // The slot is worked into the id so that opponents of one kind stay distinct: slot 2 with
        // code 4321 gives 100204321.
        f.FId = kFirstCampTwoId + made * 100000 + cell.FNpcCode;
        f.FManIndex = NpcIdMap[cell.FNpcCode];
        f.FCamp = cell.FNpcCamp;
        RaiseMaxCamp(cell.FNpcCamp);
        ++made;
      }
    // The count found on the grid replaces any earlier spawn count, so a grid without fighter
    // cells sets up nobody.
    FSpawnCount = made;
  }
  // This must come before the count below, because kind 8 counts every zone-2 cell and would
  // include this one.
  if (kind == 8 && FMapId == 990300) FTerrain[27][34][1] = 0;
  if (BuildsRoster(kind)) {
    // With any other spread mode the count stays at made, which is 0 for these kinds, so no
    // opponent is set up here.
    const int32_t n = FSpreadMode == 0 || FSpreadMode == 2 ? CountStartCells(*this, made) : made;
    // The start cells can only lower the spawn count: 10 wanted with 3 cells gives 3, while 2
    // wanted stays 2.
    if (n < FSpawnCount) FSpawnCount = n;
    int32_t i = 0;
    for (int32_t g = 0; g < FGroupCount; ++g) {
      const TNpcGroupRd& group = FGroups[g];
      for (int32_t m = 0; m < group.FMemberCount && group.FNpcCode; ++m) {
        // This leaves only the member loop, but i stays at the limit, so later groups stop at
        // their first member too.
        if (i >= kCampSlots) break;
        Human& f = FFighters2[i];
        f.FId = kFirstCampTwoId + i * 100000 + group.FNpcCode;
        f.FCharId = group.FNpcCode;
        f.FEventObjNo = group.FEventObjNo;
        f.FManIndex = NpcIdMap[group.FNpcCode];
        f.FName.Set(f.FEventObjNo && MirtObjArray ? MirtObjArray->GetName(f.FEventObjNo)
                                                  : NpcName(f.FManIndex));
        // A custom name, when the group has one, replaces the event object's or the table's name
        // set above.
        if (group.FCustomNames.Len) f.FName = group.FCustomNames;
        ++i;
      }
    }
  }
  // The clamp keeps k inside FFighters2 even when the spawn count is negative or above kCampSlots.
  const int32_t spawn = std::min<int32_t>(std::max<int32_t>(FSpawnCount, 0), kCampSlots);
  for (int32_t k = 0; k < spawn; ++k) {
    Human& f = FFighters2[k];
    if (kind == 3) {
      f.FManIndex = NpcIdMap[uint16_t(f.FCharId)];
      f.FName.Set(NpcName(f.FManIndex));
    }
    // Kind 9 and watched battles leave presence and gauges as they are, but the AI set-up below
    // still runs for kind 9.
    if (kind != 9 && !IsWatching(FSubKind)) {
      const TNpcRecord& row = NpcRow(f.FManIndex);
      f.FPresent = 1;
      f.FLife = row.Int29;
      f.FMaxLife = row.Int37;
      f.FNpcSize = row.Bytes47[7];  // the size byte at row byte 54
      // The size byte holds two values in its decimal digits: 31 gives size rest 1 and footprint
      // 3.
      f.FNpcSizeRest = f.FNpcSize % 10;
      f.FFootprint = f.FNpcSize / 10;
      if (f.FTimer) f.FTimer->Start();
    }
    if (f.FCharId == 60236 || f.FCharId == 60237) FindCompanionLife(f.FLinkId, f.FMaxLife);
    if (SetsUpOpponentAi(kind)) {
      f.FCamp = 2;
      RaiseMaxCamp(2);
      InitNpcAI(k);
    }
    std::memcpy(f.FBehaviour, FBehaviourBlocks[k], sizeof(f.FBehaviour));
    // The footprint has to be split out of the size byte before the extents are set.
    if (f.FPresent && !f.FDead) SetFootprintExtents(k);
  }
}

void TDZ_Fight::RecountActorSlots() {
  // Gives the highest present index plus one, not the number of fighters, so gaps count: a camp
  // with only record 3 present uses 4 slots.
  auto usedSlots = [](const Human* Camp) {
    for (int32_t i = kCampSlots - 1; i >= 0; --i)
      if (Camp[i].FPresent) return i + 1;
    return 0;
  };
  int32_t one = usedSlots(FFighters1), two = usedSlots(FFighters2);
  const int32_t sum = one + two;
  // The total is capped while each camp keeps its own count: 4 and 241 give 245, but 4 and 250
  // give 250.
  if (sum > kCampSlots) {
    FSlotCount = kCampSlots;
  } else if (sum > 0) {
    FSlotCount = uint8_t(sum);
  } else {
    // With nobody present in either camp, the kind alone decides the size, and both camps get the
    // full count rather than a share of it.
    const bool large = FBattleKind == 5 || FBattleKind == 11 || FBattleKind == 13 ||
                       FBattleKind == 15 || FBattleKind == 28 ||
                       (FBattleKind == 12 && OnHeadquartersMap(FMapId));
    FSlotCount = large ? kCampSlots : 50;
    one = two = FSlotCount;
  }
  FSlotCount1 = uint8_t(std::min<int32_t>(one, kCampSlots));
  FSlotCount2 = uint8_t(std::min<int32_t>(two, kCampSlots));
  if (FBattleKind == 29 && DZ) {
    int32_t living = 0;
    // This goes through the whole camp and also asks for life above 0, so it can be lower than
    // FSlotCount2.
    for (const Human& f : FFighters2)
      if (f.FPresent && f.FLife > 0) ++living;
    DZ->FLiveCount = living;
  }
}

void TDZ_Fight::EndCommandState(bool Flag) {
  Human& own = FFighters1[0];
  const bool gun = IsGun(own.FWeaponId);
  // A loaded gun (its timer marked) keeps its pending gun attack.
  if (own.FId == OwnCharacterId() && own.FId < kFirstCampTwoId && gun && own.FGunTimer &&
      own.FGunTimer->FIdle == 0 && FCmd.FCommand == 3)
    return;
  // Without Flag only the pending command is dropped; the readiness and the saved repeat stay as
  // they were.
  if (Flag) {
    const uint8_t command = FCmd.FCommand;
    const bool repeatable = (command >= 1 && command <= 6) || (command >= 17 && command <= 20) ||
                            (command >= 22 && command <= 25) || command == 27;
    if (GameSet && GameSet->RepeatBattleCommand() && repeatable) {
      FCmd.FRepeatSaved[0] = FCmd.FMenuLevel;
      FCmd.FRepeatSaved[1] = command;
      FCmd.FRepeatSaved[2] = FCmd.FSubChoice;
      // During a repeat the saved command is refreshed, but no further repeat is marked as due.
      if (!FRepeating) FCmd.FRepeatDue = 1;
    }
    own.FReadiness = 0;
  }
  // Cleared last, since both the gun check and the repeat save above read the command.
  FCmd.FCommand = 0;
}
