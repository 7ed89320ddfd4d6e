/*
 * Finds the own character, other players and sect records through the global managers, giving
 * nullptr, 0 or false while a manager or the own man does not exist yet.
 */
#include "social/sect/sect_own.h"

#include "role/wb_role_type.h"
#include "world/wb_faction.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

Twb_Man* SectOwnMan() { return wb_Mans ? wb_Mans->MyRole : nullptr; }

Twb_Player* SectOwnPlayer() {
  Twb_Man* own = SectOwnMan();
  return own ? own->FPlayer : nullptr;
}

int32_t SectOwnId() {
  const Twb_Man* own = SectOwnMan();
  return own ? own->FId : 0;
}

Twb_Faction* SectRecord(uint16_t SectId) {
  // The id is passed on as a signed 16-bit number, so 40000 is looked up as -25536.
  return FactionManager ? FactionManager->GetFaction(FactionManager->IndexOf(int16_t(SectId))) : nullptr;
}

bool OwnIsSectMaster() {
  // Without the own man SectOwnId gives 0, so the man is checked first to keep 0 from being
  // compared as a master's id.
  return FactionManager && SectOwnMan() && FactionManager->IsMaster(int16_t(OwnSectId()), SectOwnId());
}

Twb_Player* SectPlayer(int32_t Id) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOf(Id)) : nullptr;
}

Twb_Player* SectPlayerByName(const std::string& Name) {
  return PlayerManager ? PlayerManager->GetPlayer(PlayerManager->IndexOfName(Name)) : nullptr;
}
