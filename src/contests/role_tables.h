#pragma once
// The role tables of the famous-role events that only the contest windows
// read: the sect battle's twenty roles, the figures of the grand duel's
// roles, and the names of the camp event and the bride contest. The camp
// event's roles (Eminent_Fight) and the grand duel's (ZOV_NpcMartial) are
// the battle's tables, read here too.
#include <cstdint>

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
