// The action shape of a martial art: range kind, range level and area
// level, for the own fighter and for a camp-2 fighter.
#include <algorithm>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_ids.h"
#include "battle/battle_modes.h"
#include "engine/wb_range.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "world/wb_player.h"

namespace {

// The range kind of an art code, as its effect gives it (the effect is
// loaded for the owner when it is not yet); 0 without the martial-art data.
int32_t ArtRangeKind(int32_t ArtCode, int32_t Owner) {
  int32_t kind = 0;
  if (KFManager) KFManager->LoadKFEffect(ArtCode, kind, 0, Owner);
  return kind;
}

// The player's own character holds a gun.
bool OwnGun(const Human& Own) {
  return Own.FId == OwnCharacterId() && Own.FId < kFirstCampTwoId && IsGun(WeaponInHand());
}

// The range levels of the kind-13 roles 1..23.
constexpr uint8_t kKind13Range[24] = {0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 4, 5, 5,
                                      5, 6, 6, 5, 5, 5, 6, 4, 4, 7, 7};

}  // namespace

int32_t TDZ_Fight::RangeLevelOfArt(int32_t Level, int32_t Mode) {
  if (Mode == 0) {
    static constexpr int32_t kOwn[7] = {2, 4, 8, 16, 32, 64, 128};
    int32_t range = 1;
    for (int32_t top : kOwn)
      if (Level > top) ++range;
    return range;
  }
  static constexpr int32_t kFrom[7] = {1, 70, 100, 130, 160, 170, 180};
  int32_t range = 1;
  for (int32_t from : kFrom)
    if (Level >= from) ++range;
  return range;
}

void TDZ_Fight::SelectActionShape(int32_t Mode, int32_t Index) {
  if (Mode == 1) {
    SelectCampTwoShape(Index);
    return;
  }
  Human& own = FFighters1[0];
  const uint8_t command = FCmd.FCommand;
  const bool gun = OwnGun(own) && FCmd.FHoverButton == 3;
  const int32_t weapon = WeaponInHand();
  // 1-2. The gun's art; a form change remembers the art and takes the item's.
  if (gun) {
    static constexpr int32_t kGunArts[kLastGun - kFirstGun + 1] = {
        397401, 397501, 397601, 397701, 397801, 397901, 398001, 398101, 401301, 401401, 401501};
    own.FArtCode = kGunArts[weapon - kFirstGun];
    own.FArtLevel = 1;
  }
  const bool transformed = InRange(FTransformItem, 58603, 58635);
  if (transformed) {
    static constexpr int32_t kFormArts[11] = {550001, 550801, 550401, 550101, 550301, 550501,
                                              550701, 551001, 552101, 550201, 550901};
    FTransformArt = own.FArtCode;
    FTransformLevel = own.FArtLevel;
    FTransformRange[0] = uint8_t(ArtRangeKind(own.FArtCode, 0));
    const int32_t n = FTransformItem - 58603;
    own.FArtCode = kFormArts[n / 3];
    own.FArtLevel = uint16_t(200 + 50 * (n % 3));
  }
  // 3-4.
  own.FActionKind = ArtRangeKind(own.FArtCode, 0);
  int32_t level = RangeLevelOfArt(own.FArtLevel, 0);
  if (transformed) {
    own.FActionKind = 0;
    level = 8;
  }
  if (own.FArtCode == 398001) {
    own.FActionKind = 8;
    own.FArtLevel = 10;
  }
  // 5. By battle kind. Roles outside the kinds' tables keep the plain rule.
  const uint8_t role = own.FRoleNo;
  if (FBattleKind == 11) {
    own.FActionKind = InRange(role, 1, 24) ? 10 : role == 30 || role == 33 ? 0 : 4;
    own.FArtLevel = 100;
    own.FRangeLevel = role == 30 || InRange(role, 33, 36) ? 5 : 7;
  } else if (FBattleKind == 13) {
    own.FActionKind = InRange(role, 1, 9) || InRange(role, 13, 19) || role == 22 || role == 23 ? 10 : 4;
    own.FArtLevel = 100;
    own.FRangeLevel = InRange(role, 1, 23) ? kKind13Range[role] : uint8_t(level);
  } else if (FBattleKind == 19) {
    own.FActionKind = 8;
  } else {
    own.FRangeLevel = uint8_t(level);
  }
  // 6-7.
  own.FAreaLevel = 0;
  const int32_t art = own.FArtCode / 100;
  if (own.FActionItem == 0) {
    switch (own.FArtCode) {
      case 101901: case 111301: case 230601: case 261501: case 190701: case 121201:
      case 361101: case 212301: case 223301:
        own.FActionKind = 5;
        own.FRangeLevel = uint8_t(std::min(own.FRangeLevel * 2, 10));
        own.FAreaLevel = 4;
        break;
      default: {
        bool skipArea = false;
        if (art == 1905 || art == 1906 || art == 1322 || art == 1314) {
          // Message 50's sub-code 42 sets the role flag that widens them too.
          if (OwnSectId() == 19 || (OwnRole && OwnRole->FContestFlag)) {
            const int32_t l = own.FArtLevel;
            own.FAreaLevel = l < 10 ? 0 : l < 40 ? 1 : l < 80 ? 2 : l < 120 ? 3 : 4;
          } else if (own.FArtLevel < 61 || art == 1905 || art == 1314) {
            own.FRangeLevel = 0;
            own.FAreaLevel = 0;
          } else {
            own.FAreaLevel = 1;
          }
        } else if (command == 19) {
          own.FRangeLevel = uint8_t(level / 2 + 1);
        } else if (command == 17) {
          own.FRangeLevel = uint8_t(level / 2 + 1);
          const uint8_t row = FCmd.FSubChoice;
          static constexpr int32_t kRowOne[12] = {1000, 1101, 2202, 2300, 2600, 2702,
                                                  2801, 3004, 3200, 3402, 3900, 3909};
          static constexpr int32_t kRowTwo[14] = {1200, 1500, 1900, 1905, 2202, 2300, 2500,
                                                  2702, 2801, 2802, 3004, 3402, 3910, 3921};
          if ((row == 1 && std::count(kRowOne, kRowOne + 12, art)) ||
              (row == 2 && std::count(kRowTwo, kRowTwo + 14, art)))
            own.FRangeLevel = 0;
        } else if ((command == 3 || command == 27) &&
                   (InRange(own.FActionKind, 0, 3) || own.FActionKind == 6 || own.FActionKind == 7 ||
                    own.FActionKind == 9)) {
          own.FAreaLevel = own.FRangeLevel;
          skipArea = true;
        } else if (command == 20) {
          own.FAreaLevel = 0;
        } else if (own.FArtLevel >= 9 && command != 4) {
          own.FAreaLevel = 1;
        }
        const bool hq = FBattleKind == 11 || FBattleKind == 13 || FBattleKind == 15;
        if (!skipArea && (art == 2613 || art == 3306) && own.FArtLevel >= 9 && !hq) {
          own.FAreaLevel = 1;
          own.FRangeLevel = uint8_t(std::min(own.FRangeLevel * 2, 8));
        }
        break;
      }
    }
  }
  // 8-11.
  if (gun) own.FRangeLevel = GunRangeLevel(weapon);
  if (FBattleKind == 11 || FBattleKind == 13) {
    switch (art) {
      case 3926: case 2107: case 3306: case 2509: case 3833: case 2613: case 2930: case 3827:
      case 3957:
        own.FAreaLevel = 1;
        own.FRangeLevel = std::min<uint8_t>(own.FRangeLevel, 8);
        break;
      default:
        break;
    }
  }
  if (FBattleKind == 15) {
    own.FActionKind = 5;
    own.FArtCode = 800901;
    own.FArtLevel = 300;
    own.FRangeLevel = 1;
    own.FAreaLevel = 0;
  }
  if (FBattleKind == 5 && (own.FSpecialRole == 1 || own.FSpecialRole == 2)) {
    const bool first = own.FSpecialRole == 1;
    own.FArtCode = 100601;
    own.FActionKind = 1;
    own.FRangeLevel = first ? 2 : 8;
    own.FAreaLevel = first ? 2 : 8;
    own.FArtLevel = first ? 10 : 300;
  }
  // 12. The battle kind's own shape, where it has one (the war window of
  // kind 19).
  BattleModes().For(FBattleKind).AttackShape(*this);
}

void TDZ_Fight::SelectCampTwoShape(int32_t Index) {
  if (Index < 0 || Index >= kCampSlots) return;
  Human& f = FFighters2[Index];
  if (f.FCharId == 44008) {
    f.FArtCode = 380601;
    f.FArtLevel = 1;
    f.FName.Set(std::string());
  }
  f.FActionKind = ArtRangeKind(f.FArtCode, Index + 1000);
  int32_t m = RangeLevelOfArt(f.FArtLevel, 1);
  if ((InRange(f.FCharId, 44003, 44999) && f.FCharId != 44008) || InRange(f.FCharId, 41391, 41399)) m = 17;
  // The own character's companion reaches as far as the own art level lets
  // the own fighter, and its behaviour record follows so that its next
  // decision aims at that distance.
  if (f.FCharId == 38520) {
    m = RangeLevelOfArt(f.FArtLevel, 0);
    f.FBehaviour[TNpcBehaviour::Reach] = uint8_t(m);
  }
  f.FRangeLevel = uint8_t(m);
  f.FAreaLevel = 0;
  if (f.FActionItem != 0) return;
  const int32_t k = f.FActionKind;
  if (f.FAction == 4)
    f.FAreaLevel = 1;
  else if (f.FAction == 3 && (InRange(k, 0, 3) || k == 6 || k == 7))
    f.FAreaLevel = f.FRangeLevel;
  else if (f.FArtLevel >= 60 || (f.FCharId == kProxyKind && f.FOwnerIndex != -1))
    f.FAreaLevel = 1;
}
