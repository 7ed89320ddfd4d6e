// The martial-art choice lists of the commands, built from the readied arts
// under the rules of the weapon in hand and of the sect contest, and the
// special attack or unique skill a hot key left pending.
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "shell/tables/role_tables.h"
#include "engine/wb_range.h"
#include "role/wb_role_type.h"
#include "world/wb_player.h"

namespace {

// The command of each readied slot 0..14; 0 none.
constexpr uint8_t kSlotCommand[15] = {3, 3, 3, 3, 3, 17, 19, 18, 5, 6, 16, 3, 0, 0, 4};

// Whether a unique art (5500-5532) suits the weapon W of class C.
bool UniqueArtFits(int32_t Art, int32_t W, int32_t C) {
  // Each group takes one weapon class or the special weapon that counts as that class: 5507 fits
  // class 11 and also weapon 15902.
  switch (Art) {
    case 5501: case 5503: case 5505: case 5512: case 5514: case 5516: case 5526:
      return C == 12 || W == 15904;
    case 5507: case 5517:
      return C == 11 || W == 15902;
    // Class 15 leaves out the special weapons that count for other groups; 15905 is not excluded.
    case 5509: case 5519: case 5528:
      return C == 15 && !InRange(W, 15901, 15904) && W != 15906;
    case 5510: case 5520: case 5521:
      return C == 13 || W == 15906;
    case 5522:
      return C == 14 || W == 15903;
    case 5506:
      return false;
    default:
      // The range test keeps ids outside 5500-5532 from passing as unique arts when the weapon
      // class is 0.
      return InRange(Art, 5500, 5532) && (C == 0 || W == 15901);
  }
}

// The special weapon W belongs in slot I.
bool IsGunSlot(int32_t W, int32_t I) {
  // Each special weapon opens one slot, whatever its own class is: 15902 opens slot 0, which
  // otherwise needs class 11.
  return (W == 15901 && I == 11) || (W == 15902 && I == 0) || (W == 15903 && I == 1) ||
         (W == 15904 && I == 2) || (W == 15905 && I == 3) || (W == 15906 && I == 4);
}

}  // namespace

bool IsArtBarredInSectContest(int32_t ArtId, int32_t SectId) {
  if (!DZ_Fight || DZ_Fight->FBattleKind != 10) return false;
  // The group is the id without its last two digits, so art 1905 belongs to group 19.
  const int32_t group = ArtId / 100;
  auto among = [group](std::initializer_list<int> List) {
    for (int g : List)
      if (g == group) return true;
    return false;
  };
  switch (SectId) {
    case 12: return among({10, 11, 15, 19, 23, 25, 26, 32, 33, 36});
    case 15: return among({10, 11, 12, 19, 23, 25, 26, 32, 33, 36});
    // Sect 19 may use its own group alone; the other listed sects lose only the groups named, and
    // their own is not among them.
    case 19: return group != 19;
    case 26: return among({10, 11, 12, 15, 19, 23, 25, 32, 33, 36});
    case 32: return among({10, 11, 12, 15, 19, 23, 25, 26, 33, 36});
    default: return false;
  }
}

// Empties the lists, fills them from the readied slots, then applies the fixed counts and the
// role's art. Pending commands come last, so that they run on finished lists.
void TDZ_Fight::BuildSkillCommandLists() {
  for (int32_t k = 1; k <= 34; ++k) FButtons[k].FChoiceCount = 0;
  const int32_t weapon = OwnRole ? uint16_t(OwnRoleEquipment()[6].ItemId) : 0;
  const int32_t cls = WeaponClass(weapon);
  const int32_t sect = OwnSectId();
  const Human& own = FFighters1[0];
  for (int32_t i = 0; i < 15 && OwnRole; ++i) {
    const int32_t art = OwnRoleReadiedArts()[i];
    int32_t k = kSlotCommand[i];
    if (art == 0 || k == 0) continue;
    const bool unique = InRange(art, 5500, 5532) && UniqueArtFits(art, weapon, cls);
    // A fitting unique art moves to button 27 from any slot that has a command, and needs no
    // further weapon check.
    if (unique) k = 27;
    // Slots 0 to 4 each need their weapon class, 6 and 11 need class 0 or weapon 15901, and 5, 7
    // to 10 and 14 take any weapon.
    const bool used = (i == 0 && cls == 11) || (i == 1 && cls == 14) || (i == 2 && cls == 12) ||
                      (i == 3 && cls == 15 && !InRange(weapon, 15901, 15904) && weapon != 15906) ||
                      (i == 4 && cls == 13) || i == 5 || i == 7 || i == 8 || i == 9 || i == 10 ||
                      i == 14 || IsGunSlot(weapon, i) || unique ||
                      ((i == 6 || i == 11) && (cls == 0 || weapon == 15901));
    if (!used) continue;
    TableStructure& button = FButtons[k];
    bool listed = false;
    // Entries count from 1. Several slots share command 3, so the same art could otherwise be
    // listed twice.
    for (int32_t e = 1; e <= button.FChoiceCount && e <= 16; ++e) listed = listed || button.FChoices[e].FArtId == art;
    if (!listed && button.FChoiceCount < 16 && !IsArtBarredInSectContest(art, sect)) {
      ++button.FChoiceCount;
      button.FChoices[button.FChoiceCount].FArtId = art;
      button.FChoices[button.FChoiceCount].FLevel = uint16_t(OwnRoleSkillLevel(art));
    }
    // Command 17 gets a fixed count in place of the counted one, but only when its slot holds an
    // art.
    if (k == 17)
      button.FChoiceCount = own.FId == OwnCharacterId() && OwnCharacterId() == InnerArtStaffId ? 9 : 7;
  }
  FButtons[21].FChoiceCount = 10;
  FSceneRefresh = 1;
  // The NPC tournament and the campaign: every command's last entry is the
  // role's art (roles outside the tables take none).
  const uint8_t role = own.FRoleNo;
  // -1 stands for no role art. The role ranges below also keep the table index within bounds.
  int32_t roleArt = -1;
  if (FSubKind != 6 && FBattleKind == 11 && InRange(role, 1, 36)) roleArt = ZOV_NpcMartial[role].Number;
  if (FSubKind != 6 && FBattleKind == 13 && InRange(role, 1, 23)) roleArt = Eminent_Fight[role].ArtId;
  if (roleArt >= 0)
    for (int32_t k = 1; k <= 34; ++k) {
      // The art replaces the last entry and the count stays: with 3 choices, entry 3 is
      // overwritten. An empty list gets it in entry 0, outside the counted entries.
      WugonRd& entry = FButtons[k].FChoices[std::min<int32_t>(FButtons[k].FChoiceCount, 16)];
      entry.FArtId = roleArt;
      entry.FLevel = 100;
    }
  if (FSpecialAttackDue) RunPendingSpecialAttack();
  if (FUniqueSkillDue) RunPendingUniqueSkill();
}

// Drops any item in use, so that the command does not run with the item's data, then starts the
// command as if its button had been chosen.
void TDZ_Fight::RunPendingCommand(uint8_t Command) {
  Human& own = FFighters1[0];
  own.FActionItem = 0;
  own.FActionItemB = 0;
  own.FActionItemC = own.FActionItemValue = 0;
  own.FActionItemFlag = own.FActionItemD = 0;
  FPendingItemId = 0;
  // With command 0 no cell qualifies, so the marking pass below wipes old marks around the fighter
  // instead of setting new ones. The real command may be set only after it.
  FCmd.FCommand = 0;
  FCmd.FMenuLevel = 0;
  MarkRangeCells(3, 0);
  FCmd.FMenuLevel = 1;
  FCmd.FCommand = Command;
  FCmd.FHoverButton = Command;
  RunCommand(true);
}

void TDZ_Fight::RunPendingSpecialAttack() {
  RunPendingCommand(3);
  // Lowered so that the next list build does not run the attack again.
  FSpecialAttackDue = 0;
}

void TDZ_Fight::RunPendingUniqueSkill() {
  RunPendingCommand(27);
  FUniqueSkillDue = 0;
}
