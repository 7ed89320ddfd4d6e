// The role tables of the campaign battles and the NPC tournament.
#include "battle/DZ_ConnectUnit.h"

const TEminentRole Eminent_Fight[24] = {
    {"", "", 0, 0, 0, 0, 0, 0},
#define EMINENT_ROLE(No, Name1, Name2, Number, Byte1, Range, Life1, Life2, Byte2) \
  {Name1, Name2, Number, Byte1, Range, Life1, Life2, Byte2},
#include "battle/Eminent_Fight.def"
#undef EMINENT_ROLE
};

const TNpcMartialRole ZOV_NpcMartial[37] = {
    {"", "", 0, 0, 0},
#define NPC_MARTIAL_ROLE(No, Name1, Name2, Number, Group, Range) {Name1, Name2, Number, Group, Range},
#include "battle/ZOV_NpcMartial.def"
#undef NPC_MARTIAL_ROLE
};

int32_t NpcTournamentQi(int32_t RoleNo, int32_t Current) {
  if (RoleNo >= 1 && RoleNo <= 12) return 40000;
  if (RoleNo >= 13 && RoleNo <= 24) return 30000;
  switch (RoleNo) {
    case 25: case 26: case 27: case 30: case 33: return 20000;
    case 28: return 12000;
    case 29: return 15000;
    case 31: return 18000;
    case 32: return 21000;
    case 34: case 35: case 36: return 50000;
    default: return Current;
  }
}
