// The NPC tournament's role table, its qi, and the look-ups of the scene's role lists.
#include "battle/DZ_ConnectUnit.h"
#include "frame/wb_controlform.h"
#include "scene/wb_scene.h"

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

namespace {

int32_t ReadListInt32(const uint8_t* P) {
  return int32_t(uint32_t(P[0]) | uint32_t(P[1]) << 8 | uint32_t(P[2]) << 16 | uint32_t(P[3]) << 24);
}

// Role numbers are kept in a byte of the fighter record; a number above 255
// (no role table has one) reads as 0, no role.
int32_t RoleByteValue(int32_t RoleNo) { return RoleNo >= 0 && RoleNo <= 255 ? RoleNo : 0; }

}  // namespace

bool FindRolePair(int32_t Id, int32_t& RoleNo) {
  if (!SceneCtrl) return false;
  const auto& pairs = SceneCtrl->FBattleList1;  // 10 x (id, role number)
  for (size_t p = 0; p + 8 <= pairs.size(); p += 8) {
    if (ReadListInt32(&pairs[p]) != Id) continue;
    RoleNo = RoleByteValue(ReadListInt32(&pairs[p + 4]));
    return true;
  }
  return false;
}

bool FindCampaignRole(int32_t Id, int32_t& RoleNo, uint16_t& RoleValue) {
  if (!SceneCtrl) return false;
  const auto& entries = SceneCtrl->FBattleList2;  // 80 x (id, role number, value)
  for (size_t p = 0; p + 10 <= entries.size(); p += 10) {
    if (ReadListInt32(&entries[p]) != Id) continue;
    RoleNo = RoleByteValue(ReadListInt32(&entries[p + 4]));
    RoleValue = uint16_t(entries[p + 8] | entries[p + 9] << 8);
    return true;
  }
  return false;
}

bool FindCompanionLife(int32_t LinkId, int32_t& Life) {
  if (!ControlForm || LinkId == 0) return false;
  // Every pair is looked at: the last one of the owner gives the life.
  bool found = false;
  for (const auto& pair : ControlForm->FCompanionTable)
    if (pair.OwnerId != 0 && pair.OwnerId == LinkId) {
      Life = pair.Life;
      found = true;
    }
  return found;
}
