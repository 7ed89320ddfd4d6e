/*
 * Plays the greeting locally, then sends it and records it as done; without an own man or own role
 * all three are skipped and the flag stays as it was.
 */
#include "world/greet_master.h"

#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "role/wb_role_type.h"
#include "world/wb_man.h"

namespace {

// The emote of the greeting.
constexpr uint8_t GreetingEmote = 27;

}  // namespace

void GreetMaster() {
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || !OwnRole) return;
  const int32_t master = OwnRolePlayerMasterId();
  own->DoEmote(GreetingEmote, master);
  if (MsgSender) MsgSender->SendEmote(master, GreetingEmote, wb_Mans->CollectIdsInView());
  if (CommandForm) CommandForm->MasterGreeted = true;
}
