#pragma once
// The role tables of the famous-role events: the event battles' roles
// (the camp event's and the bride contest's, which the battle reads too),
// the sect battle's twenty roles, the figures of the grand duel's roles, and
// the names of the camp event and the bride contest. The grand duel's role
// rows (ZOV_NpcMartial) are the battle's table.
#include <cstdint>

// A role of the event battles (battle kind 13).
struct TEminentRole {
  const char* Name;      // UTF-8 in this source, shown as GB
  int16_t Picture;       // creature figure
  const char* ArtName;
  int32_t ArtId;         // the role's martial art in battle
  uint8_t RoleType;      // 1-6
  uint8_t Speed;         // the battle's movement range
  int32_t HP;            // the battle's qi
  int16_t BattleValue;   // the battle's neili and maximum life
  uint16_t Spare;
  uint8_t AttackRange;
};
// Rows 1-23 (the camp event 1-21, the bride contest's suitors 22 and 23);
// row 0 is empty.
extern const TEminentRole Eminent_Fight[24];

// A role of the sect battle, bought with spoils money.
struct TFamousRole {
  const char* Name;      // UTF-8 in this source, shown as GB
  const char* ArtName;
  const char* Range1;    // "min~max", read by the battle side
  const char* Range2;
  int32_t HP;
  uint8_t Price;         // spoils money
  int16_t Picture;       // creature figure
  int32_t ArtId;
};
// Rows 1-20; row 0 is empty.
extern const TFamousRole Famous_NpcMartial[21];

// The creature figures of the grand duel's roles 1-36; row 0 is empty.
extern const int16_t ZOV_NpcPictures[37];

// The camp event's two camps (1, 2) and the bride contest's suitors (1, 2)
// and bride; index 0 is empty.
extern const char* const EventCampNames[3];
extern const char* const BrideSuitorNames[3];
extern const char* const BrideName;
