// The NPC and event services of the top-ten boards: one small function per service, its checks in
// the order of its row, its refusals ending the effect at once; registered in the service tables.
#include <string>

#include "chat/top_ten_boards.h"
#include "net/wb_msgsender.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"

namespace {

TEffectEnd Service13(const TServiceCall&) {
  Sender()->RequestTopTenList(9);
  return TEffectEnd::Now;
}

// Services 14, 18 and 19: the boards of group 1, 2 or 3.
TEffectEnd TopTenBoards(int32_t Group) {
  if (Dorv_billboard || Dorv_TenBoard) return TEffectEnd::Now;
  CreateWhenMissing(Dorv_billboard).Open(uint8_t(Group));
  return TEffectEnd::Now;
}

}  // namespace

void Chat::RegisterServices(ServiceTables& Tables) {
  ServiceTable& npc = Tables.Npc;
  npc.Register(13, "Service13", Service13);
  npc.Register(14, "Service14", [](const TServiceCall&) { return TopTenBoards(1); });
  npc.Register(18, "Service18", [](const TServiceCall&) { return TopTenBoards(2); });
  npc.Register(19, "Service19", [](const TServiceCall&) { return TopTenBoards(3); });
}
