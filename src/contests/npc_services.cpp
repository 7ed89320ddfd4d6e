// The NPC and event services of the tournaments and races: one small function per service, its
// checks in the order of its row, its refusals ending the effect at once; registered in the service
// tables.
#include <string>

#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "contests/tournament_windows.h"
#include "net/wb_msgsender.h"
#include "role/wb_role.h"
#include "scene/Mirt_Effect.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "text/ChineseCharactersConvert.h"
#include "world/wb_man.h"

namespace {

// Answers a chosen service either by sending a tournament command or by opening a window, and then
// returns how the effect ends. RegisterServices at the end ties the numbers to the functions in
// three tables; small lambdas supply the arguments where several services share one function. The
// windows are globals, and their existence is what several functions test to avoid opening one
// twice. Checks run before anything is sent or created, so a refusal leaves nothing half done.
TEffectEnd Tournament(uint8_t SubCode, const std::string& Payload) {
  Sender()->SendTournamentCommand(SubCode, Payload);
  return TEffectEnd::Now;
}

// Services 51-53: page 1, 0 or 2 of the tournament pop-up.
TEffectEnd TournamentPage(int32_t Page) {
  // Tests for existence, not visibility: as long as a Pop5 exists, even a hidden one, the service
  // does nothing.
  if (Pop5) return TEffectEnd::Now;
  Pop5 = std::make_unique<Tzov_Pop_5>();
  RegisterOnce(Pop5.get());
  Pop5->ShowPage(3, uint8_t(Page));
  return TEffectEnd::Now;
}

// Services 86, 87 and 90: a team tournament request of the own team's
// leader; nothing under the Simplified Chinese system locale.
TEffectEnd TeamTournament(const char* NoTeamText, uint8_t SubCode) {
  // The locale check comes first and ends without a message. The team check precedes the leader
  // check, so a player without a team is told that and not that he is no leader.
  if (IsSimplifiedChinese(true)) return TEffectEnd::Now;
  if (!OwnTeam()) return Refuse(NoTeamText);
  if (!OwnTeamLeader()) return Refuse("你不是队长");
  return Tournament(SubCode, "");
}

TEffectEnd Service88(const TServiceCall&) {
  // Nothing happens under the Simplified Chinese system locale. Otherwise an existing window is
  // opened again, not replaced.
  if (!IsSimplifiedChinese(true)) CreateWhenMissing(Zov_NpcRaceForm).Open();
  return TEffectEnd::Now;
}

// A player-founded sect has an id above 100; others count as 101.
int32_t TournamentSect() {
  const int32_t sect = ServiceRole().GetSectId();
  // Ids up to and including 100 give 101, so 0 and 100 become 101 while 250 stays 250.
  return sect > 100 ? sect : 101;
}

TEffectEnd Service121(const TServiceCall&) {
  Sender()->SendTournamentCommand(8, std::string{char(TournamentSect() & 0xFF), 0, 0, 0});
  return TEffectEnd::Now;
}

TEffectEnd Service122(const TServiceCall&) {
  CreateWhenMissing(FactionRaceForm).Open(TournamentSect());
  return TEffectEnd::Now;
}

TEffectEnd Service123(const TServiceCall&) {
  // This service is for players without a team, the reverse of the team tournament requests.
  if (OwnTeam()) return Refuse("请解散队伍");
  if (!EminentFight_SelectNpc) {
    // The bride contest starts on its first suitor's row.
    CreateWhenMissing(EminentFight_SelectNpc).FChosen = 22;
    // Runs after FChosen was set, so the window already has its starting row when it is shown. An
    // existing window is left untouched.
    EminentFight_SelectNpc->Show(2, 1);
  }
  return TEffectEnd::Now;
}

TEffectEnd Service127(const TServiceCall&) {
  if (!Online25Hours()) return Refuse(Online25HoursText);
  // The smallest amount that passes is 300.
  if (OwnRoleMoney() <= 299) return Refuse("玩家身上无足够金额！");
  Sender()->SendTournamentCommand(41, "");
  return TEffectEnd::Now;
}

TEffectEnd Service156(const TServiceCall&) {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // Away from map 17011, or without an own man, the service ends without a message.
  if (!own || own->NowMap != 17011) return TEffectEnd::Now;
  CreateWhenMissing(DotaStore, uint8_t(0)).Show();
  return TEffectEnd::Now;
}

TEffectEnd Command9(const TServiceCall& Call) {
  // Takes the id from the effect as it stands, without the replacement by 101 that TournamentSect
  // makes.
  CreateWhenMissing(FactionRaceForm).Open(Call.Effect.NumA);
  return TEffectEnd::Now;
}

TEffectEnd Command37(const TServiceCall& Call) {
  // NumA selects the action: 1 and 4 send a request, 2 and 3 open a window, and other values end
  // the effect with nothing done.
  switch (Call.Effect.NumA) {
    case 1: return One(28, "\x01");
    case 2:
      // The outer check keeps Show from running again on a window that already exists.
      if (!Zov_Famous_BuyItem) CreateWhenMissing(Zov_Famous_BuyItem).Show();
      return TEffectEnd::Now;
    case 3:
      if (!Zov_FamousSelNpc) CreateWhenMissing(Zov_FamousSelNpc).Show();
      return TEffectEnd::Now;
    case 4: return One(28, "\x06");
    default: return TEffectEnd::Now;
  }
}

TEffectEnd Command38(const TServiceCall& Call) {
  const int32_t kind = Call.Effect.NumA;
  // Only kinds 1 and 2 open the window. Service123 shares this window, so whichever opens it first
  // keeps it.
  if ((kind == 1 || kind == 2) && !EminentFight_SelectNpc)
    CreateWhenMissing(EminentFight_SelectNpc).Show(uint8_t(kind), 0);
  return TEffectEnd::Now;
}

}  // namespace

void Contests::RegisterServices(ServiceTables& Tables) {
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  // Services 49 and 50 send the same single byte 1 and differ only in the sub-code, 1 or 2.
  npc.Register(49, "Service49", [](const TServiceCall&) {
    return Tournament(1, std::string(1, char(1)));
  });
  npc.Register(50, "Service50", [](const TServiceCall&) {
    return Tournament(2, std::string(1, char(1)));
  });
  npc.Register(51, "Service51", [](const TServiceCall&) { return TournamentPage(1); });
  npc.Register(52, "Service52", [](const TServiceCall&) { return TournamentPage(0); });
  npc.Register(53, "Service53", [](const TServiceCall&) { return TournamentPage(2); });
  npc.Register(86, "Service86", [](const TServiceCall&) {
    return TeamTournament("你尚未组队无法报名", 11);
  });
  npc.Register(87, "Service87", [](const TServiceCall&) {
    return TeamTournament("你尚未组队无法取消报名", 12);
  });
  npc.Register(88, "Service88", Service88);
  // Shares its refusal text with service 86; only the sub-code differs, 16 instead of 11.
  npc.Register(90, "Service90", [](const TServiceCall&) {
    return TeamTournament("你尚未组队无法报名", 16);
  });
  event.Register(115, "Service115", [](const TServiceCall&) {
    Sender()->SendTournamentCommand(16, "\x01");
    return TEffectEnd::Now;
  });
  event.Register(121, "Service121", Service121);
  event.Register(122, "Service122", Service122);
  event.Register(123, "Service123", Service123);
  event.Register(127, "Service127", Service127);
  event.Register(156, "Service156", Service156);
  // The feature table is separate from the other two, and its rows read their argument from the
  // effect's NumA.
  ServiceTable& feature = Tables.Feature;
  feature.Register(9, "Command9", Command9);
  feature.Register(37, "Command37", Command37);
  feature.Register(38, "Command38", Command38);
}
