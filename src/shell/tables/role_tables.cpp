/*
 * Builds the constant role tables by expanding .def lists through macros, each of which passes a
 * row's fields on in the order of the struct's members. An empty row 0 lets role numbers from 1 up
 * index the rows directly.
 */
#include "shell/tables/role_tables.h"

#include "shell/tables/event_role_names.def"

// The macro drops No, so a row's position in the .def file decides its index.
const TEminentRole Eminent_Fight[24] = {
    {"", 0, "", 0, 0, 0, 0, 0, 0, 0},
#define EMINENT_ROLE(No, Name, Picture, ArtName, ArtId, RoleType, Speed, HP, BattleValue, Spare, AttackRange) \
  {Name, Picture, ArtName, ArtId, RoleType, Speed, HP, BattleValue, Spare, AttackRange},
#include "shell/tables/Eminent_Fight.def"
#undef EMINENT_ROLE
};

const TFamousRole Famous_NpcMartial[21] = {
    {"", "", "", "", 0, 0, 0, 0},
#define FAMOUS_ROLE(No, Name, ArtName, Range1, Range2, HP, Price, Picture, ArtId) \
  {Name, ArtName, Range1, Range2, HP, Price, Picture, ArtId},
#include "shell/tables/Famous_NpcMartial.def"
#undef FAMOUS_ROLE
};

const int16_t ZOV_NpcPictures[37] = {GRAND_DUEL_PICTURES};

const char* const EventCampNames[3] = {EVENT_CAMP_NAMES};
const char* const BrideSuitorNames[3] = {BRIDE_SUITOR_NAMES};
const char* const BrideName = BRIDE_NAME;

#undef EVENT_CAMP_NAMES
#undef BRIDE_SUITOR_NAMES
#undef BRIDE_NAME
#undef GRAND_DUEL_PICTURES
