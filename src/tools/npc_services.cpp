// The NPC and event services of the horses: one small function per service, its checks in the order
// of its row, its refusals ending the effect at once; registered in the service tables.
#include <string>

#include "net/wb_msgsender.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "world/wb_man.h"

namespace {

TEffectEnd Service67(const TServiceCall&) {
  const Twb_Man* own = OwnMan();
  if (own && own->FHorse) return Refuse("已有马匹跟随");
  Sender()->SendHorseCommand03();
  return TEffectEnd::Now;
}

TEffectEnd Service68(const TServiceCall&) {
  const Twb_Man* own = OwnMan();
  if (!own || !own->FHorse) return Refuse("无马匹跟随");
  if (own->FRiding) Sender()->SendHorseRide(2);
  Sender()->SendHorseCommand04();
  return TEffectEnd::Now;
}

}  // namespace

void Tools::RegisterServices(ServiceTables& Tables) {
  ServiceTable& npc = Tables.Npc;
  npc.Register(67, "Service67", Service67);
  npc.Register(68, "Service68", Service68);
}
