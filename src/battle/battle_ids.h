#pragma once
// The ids, kinds and small tests that many of the battle's files share: the
// fighter id ranges, the proxy creature, the record bounds of buildings and
// objects, the battle kinds and maps of headquarters battles, and the few
// values of the own player that the battle reads.
#include <cstdint>

// Fighter ids: players below, camp two (computer-controlled fighters,
// mercenaries, proxies) from this id on.
constexpr int32_t kFirstCampTwoId = 100000000;
// Whether an id is a computer-controlled fighter's.
constexpr bool IsNpcId(int32_t Id) { return Id > kFirstCampTwoId; }

// The creature kind of the auto-battle proxy, the companion that plays a
// player's character and is attached to its owner's fighter.
constexpr int32_t kProxyKind = 38179;

// Statuses of a fighter record: their places in its FStatus.
constexpr int32_t kInternalInjury = 2, kParalysis = 3, kDerangement = 4, kSealedPoints = 6, kBleeding = 8,
                  kUnconscious = 9, kConfusion = 10, kFracture = 23;

// The highest building index of a battle (TDZ_Fight::FBuildings holds one
// more) and the battle object slots (TDZ_Fight::FObjects).
constexpr int32_t kMaxBuildings = 1500;
constexpr int32_t kObjectSlots = 256;

// The firearms, the items 14901-14911: in the own fighter's hand each fires
// its own art at its own range level and waits for its gun timer. Only some
// of them take bullets (the own character's equipment rules,
// Twb_Role::IsBulletGun).
constexpr int32_t kFirstGun = 14901, kLastGun = 14911;
constexpr bool IsGun(int32_t Item) { return Item >= kFirstGun && Item <= kLastGun; }
// The range level of each firearm, from kFirstGun on.
inline constexpr uint8_t kGunRangeLevels[kLastGun - kFirstGun + 1] = {2, 5, 8, 11, 5, 12, 2, 12, 11, 11, 11};
// The range level the firearm Gun (IsGun) aims at.
constexpr uint8_t GunRangeLevel(int32_t Gun) { return kGunRangeLevels[Gun - kFirstGun]; }

// The maps of the headquarters (9601-9603).
constexpr bool OnHeadquartersMap(int32_t Map) { return Map >= 9601 && Map <= 9603; }
// The battle kinds that are headquarters battles wherever they are fought.
constexpr bool IsHeadquartersKind(uint8_t Kind) { return Kind == 5 || Kind == 11 || Kind == 13 || Kind == 15; }
// The headquarters group of battles: one of those kinds, or kind 12 on a
// headquarters map (TDZ_Fight::IsHeadquartersBattle takes any kind there).
constexpr bool IsHeadquartersGroup(uint8_t Kind, int32_t Map) {
  return IsHeadquartersKind(Kind) || (Kind == 12 && OnHeadquartersMap(Map));
}
// The battles of the tally: kinds 11, 13 and 15, and kind 12 on a
// headquarters map.
constexpr bool IsTallyBattle(uint8_t Kind, int32_t Map) {
  return Kind == 11 || Kind == 13 || Kind == 15 || (Kind == 12 && OnHeadquartersMap(Map));
}
// The battle sub-kinds of a watcher (5, 6 and 8).
constexpr bool IsWatching(uint8_t SubKind) { return SubKind == 5 || SubKind == 6 || SubKind == 8; }
// The battle kinds that play a scripted talk (3, 6, 9, 18, 32).
constexpr bool IsTalkBattleKind(uint8_t Kind) {
  return Kind == 3 || Kind == 6 || Kind == 9 || Kind == 18 || Kind == 32;
}

// The kind of the running battle, 0 outside one (DZ_Fight_Unit_entry.cpp).
uint8_t BattleKind();
// The own player's values; each 0 while its owner is absent (the own man's
// id and map are world/wb_man_type.h's OwnManId and OwnManMap).
// The item code of the own role's weapon (equipment slot 6)
// (DZ_Fight_Unit_entry.cpp).
int32_t WeaponInHand();
// The number of the scene the battle is fought on (DZ_Fight_Unit_buttons.cpp).
uint16_t SceneNumber();
