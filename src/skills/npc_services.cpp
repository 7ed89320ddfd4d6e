// The NPC and event services of forgetting a skill, the meridians and the exchange of points: one
// small function per service, its checks in the order of its row, its refusals ending the effect at
// once; registered in the service tables.
#include <string>

#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "skills/windows/VW_DelSkill.h"
#include "skills/windows/ZovExchangePoint.h"
#include "ui/wb_menu.h"
#include "world/wb_man.h"

namespace {

TEffectEnd Service17(const TServiceCall&) {
  OpenForgetSkillsWindow();
  return TEffectEnd::Now;
}

TEffectEnd Service118(const TServiceCall&) {
  const Twb_Role& role = ServiceRole();
  // By entry: 5 the inner force, 7 the lightness, 12 dodging, 13 parrying.
  auto basic = [&role](int Entry) { return role.FBasicSkills[Entry].Level; };
  if (role.FVeinsFreed) return Refuse("你已经是舒精活脉状态 还来找我做什么");
  if (role.FBattleExpLow < 20000000) return Refuse("实战经验不足 无法舒精活脉");
  if (role.FFame < 500) return Refuse("名声不足 无法舒精活脉");
  if (role.FWorldExp < 500) return Refuse("江湖历练不足 无法舒精活脉");
  if (basic(5) < 120) return Refuse("基本内功等级不足 无法舒精活脉");
  if (basic(7) < 120) return Refuse("基本身法等级不足 无法舒精活脉");
  if (basic(12) < 120 || basic(13) < 120) return Refuse("基本内功等级不足 无法舒精活脉");
  const uint16_t inner = role.FReadiedArts[5];
  if (inner == 2202 || inner == 2203 || inner == 3004 || inner == 3843 || (inner >= 4023 && inner <= 4032))
    return Refuse("勾选影响精气神的内功,无法舒精活脉");
  Sender()->SendFamily9E38();
  return TEffectEnd::Now;
}

}  // namespace

void Skills::RegisterServices(ServiceTables& Tables) {
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  npc.Register(17, "Service17", Service17);
  event.Register(118, "Service118", Service118);
  event.Register(130, "Service130", [](const TServiceCall&) {
    OpenExchangePoint();
    return TEffectEnd::Now;
  });
}
