// The NPC and event services of the event entries, the campaigns and challenges, mostly short
// requests of the '1' family after checks of the player's standing: one small function per service,
// its checks in the order of its row, its refusals ending the effect at once; registered in the
// service tables.
#include <iterator>
#include <string>

#include "events/confession.h"
#include "events/service_windows.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/Mirt_Effect.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

// The refusals of the challenge entries (services 176 and 222).
const char* const ChallengeNotices[6] = {"不可组队",         "实战不足500万",   "名声不足5万",
                                         "江湖历练不足5万", "青岚币不足25万", "上线时间不足25小时"};

namespace {

TEffectEnd Service36(const TServiceCall&) {
  // The callback looks CommandForm up itself when it runs, so a command window that is gone by
  // then is passed over instead of being called through a null pointer.
  PickTarget([] {
    if (CommandForm) CommandForm->EventManPicked();
  });
  return TEffectEnd::Now;
}

// Without a stage the time reads 0, so Service217, which wants at least 576, refuses instead of
// dereferencing null.
int32_t OnlineTime() { return StageCtrl ? StageCtrl->FOnlineTime : 0; }

// Index goes straight into the array of six texts, so it must be 0 to 5. Service176 uses all six
// in the order of its checks, Service222 just 0, 1 and 5; a text moved in the array changes what
// both of them say.
TEffectEnd Challenge(int32_t Index) { return Refuse(ChallengeNotices[Index]); }

// The team check comes before the money check, so a grouped player who is also poor hears about
// the team. 1000 is the least sum that passes.
TEffectEnd Service112(const TServiceCall&) {
  if (OwnTeam()) return Refuse("组队状况下,不能使用此指令");
  if (OwnRoleMoney() <= 999) return Refuse("金钱不足");
  return One(8);
}

TEffectEnd Service125(const TServiceCall&) {
  if (!Online25Hours()) return Refuse(Online25HoursText);
  return StartCampaignBattle(999911, 15, Random(113465536));
}

// Four challenge NPCs send request 12 with their own byte, 1 to 4. They are exactly the four
// numbers left out of the list in ChallengeBattle, so an NPC moved from one way to the other has
// to change in both places.
TEffectEnd Service126(const TServiceCall& Call) {
  const Twb_NPC* npc = Call.Npc();
  if (!npc) return TEffectEnd::Now;
  switch (npc->FNpcId) {
    case 59005: return One(12, "\x01");
    case 59009: return One(12, "\x02");
    case 59010: return One(12, "\x03");
    case 59013: return One(12, "\x04");
    default: return TEffectEnd::Now;
  }
}

// The challenge NPCs 59000-59024 but 59005, 59009, 59010 and 59013 start
// battles 57001-57021 in order.
int32_t ChallengeBattle(int32_t NpcNo) {
  // The place in this list decides the battle, and the gaps in the NPC numbers make a plain
  // subtraction wrong: 59006 stands at index 5 and gives 57006, while 59024 at index 20 gives
  // 57021. An entry inserted in the middle shifts the battle of every NPC after it.
  static const int32_t Npcs[] = {59000, 59001, 59002, 59003, 59004, 59006, 59007,
                                 59008, 59011, 59012, 59014, 59015, 59016, 59017,
                                 59018, 59019, 59020, 59021, 59022, 59023, 59024};
  for (int32_t i = 0; i < int32_t(std::size(Npcs)); ++i)
    if (Npcs[i] == NpcNo) return 57001 + i;
  // 0 lies outside 57001-57021, so Service128 can use it for "no battle", both for an NPC not
  // listed and for a call without an NPC.
  return 0;
}

TEffectEnd Service128(const TServiceCall& Call) {
  const Twb_NPC* npc = Call.Npc();
  const int32_t battle = npc ? ChallengeBattle(npc->FNpcId) : 0;
  if (battle == 0) return TEffectEnd::Now;
  return StartCampaignBattle(battle, 3, Random(99999));
}

TEffectEnd Service131(const TServiceCall& Call) {
  const Twb_NPC* npc = Call.Npc();
  // The null test must stay first, as the other tests read through the pointer. The index has to
  // be above 0 because it becomes the single payload byte; an NPC outside 56660-56665 ends the
  // service without a text.
  if (npc && npc->FNpcId >= 56660 && npc->FNpcId <= 56665 && npc->FServerIndex > 0)
    return One(13, std::string(1, char(npc->FServerIndex)));
  return TEffectEnd::Now;
}

TEffectEnd Service136(const TServiceCall&) {
  return One(88);
}

TEffectEnd Service140(const TServiceCall&) {
  if (!Online25Hours()) return Refuse("『参赛资格不符』");
  if (OwnRoleMoney() <= 99999) return Refuse("玩家身上无足够金额！");
  return One(48);
}

TEffectEnd Service150(const TServiceCall&) {
  TGorp_Inlay::OpenAfresh(1);
  return TEffectEnd::Now;
}

// The rest texts of services 154 and 192: the own name, a blank and the
// text.
TEffectEnd RestNotice(const std::string& Text) {
  // The man and his player are tested separately, since either can be missing. The notice then
  // starts with the blank, and the rest text is still shown.
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  return RefuseText((own && own->FPlayer ? own->FPlayer->GetName() : std::string()) + " " + Text);
}

// The included file is expanded through this macro into the constant RestThreeHours. The macro
// therefore has to be defined before the include, and it is undefined right after so that the name
// does not leak into the code below.
#define REST_THREE_HOURS(Text) const char* const RestThreeHours = Text;
#include "events/rest_three_hours.def"
#undef REST_THREE_HOURS
const char* const RestTenMinutes =
    "休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下";

// Services 154 and 192 share these checks with their own pair of items. A charge left on the
// LongRest item is tested first, so a player with charges on both is told of the three hours, not
// of the ten minutes. The rest texts also come before the online time check.
TEffectEnd RestedBattle(uint16_t LongRest, uint16_t ShortRest, uint8_t Third) {
  if (ServiceRole().GetItemCharges(LongRest) > 0) return RestNotice(GB(RestThreeHours));
  if (ServiceRole().GetItemCharges(ShortRest) > 0) return RestNotice(GB(RestTenMinutes));
  if (!Online25Hours()) return Refuse(Online25HoursText);
  // The braces make a string of two bytes, 1 and Third; with parentheses the same arguments would
  // mean one byte of value Third. Service 154 sends 1 1 and service 192 sends 1 4, next to 1 2
  // from service 158 and 1 3 from service 177.
  Sender()->SendCodeAndPayload(209, std::string{1, char(Third)});
  return TEffectEnd::Now;
}

// The first failing check picks the notice, so the order here is what the player sees. The bounds
// are the highest refused values: battle experience passes from 4999999, fame and world experience
// from 49999, money from 249999.
TEffectEnd Service176(const TServiceCall&) {
  const Twb_Role& role = ServiceRole();
  if (OwnTeam()) return Challenge(0);
  if (role.FBattleExpLow <= 4999998) return Challenge(1);
  if (role.FFame <= 49998) return Challenge(2);
  if (role.FWorldExp <= 49998) return Challenge(3);
  if (OwnRoleMoney() <= 249998) return Challenge(4);
  if (!Online25Hours()) return Challenge(5);
  return One(95);
}

TEffectEnd Service177(const TServiceCall&) {
  // The second campaign is asked about just when the first does not wait. Either one ends the
  // service here before the online time is looked at.
  if (CampaignWaits(64480) || CampaignWaits(64481)) return TEffectEnd::Now;
  if (!Online25Hours()) return Refuse(Online25HoursText);
  Sender()->SendCodeAndPayload(209, std::string{1, 3});
  return TEffectEnd::Now;
}

TEffectEnd Service197(const TServiceCall&) {
  if (OwnTeam()) return Refuse("请解散队伍");
  if (OwnRoleMoney() <= 6665) return Refuse("钱不够");
  return One(137);
}

TEffectEnd Service198(const TServiceCall& Call) {
  const Twb_NPC* npc = Call.Npc();
  if (!npc || npc->FNpcId != 60918 || npc->FMapId >= 3) return TEffectEnd::Now;
  // A string built by count keeps a zero byte, so a FMapId of 0 still gives a payload one byte
  // long, where a C string literal would come out empty.
  const std::string instance(1, char(npc->FMapId));
  const int32_t map = Call.Scene.FMapNo;
  if (map < 15935 || map > 15949) return One(138, instance);
  // Maps 15935 to 15949, both ends included, use request 180 instead of 138. Its first byte tells
  // the kinds apart: 1 from service 220, 2 from 221, 3 here and 4 from 199. On map 15940 with
  // FMapId 2 the payload is 3 2.
  return One(180, "\x03" + instance);
}

// The map alone decides: 15933 sends request 139, 15949 sends 180 with byte 4, and elsewhere the
// service ends without a text.
TEffectEnd Service199(const TServiceCall& Call) {
  if (Call.Scene.FMapNo == 15933) return One(139);
  if (Call.Scene.FMapNo == 15949) return One(180, "\x04");
  return TEffectEnd::Now;
}

TEffectEnd Service203(const TServiceCall&) {
  if (ServiceRole().FPrestige < 2) return Refuse("声望值太低..");
  return One(150);
}

// Services 210 and 226: a battle of mode 14 after the event item and online
// time checks.
TEffectEnd EventBattleService(uint16_t ItemA, uint16_t ItemB, uint32_t LeastMoney, int32_t Battle) {
  // A merchant figure leaves without a text, ahead of the checks that do explain their refusal.
  if (IsMerchantFigure()) return TEffectEnd::Now;
  if (ServiceRole().GetItemCharges(ItemA) > 0 || ServiceRole().GetItemCharges(ItemB) > 0)
    return Refuse("玩家条件不符。");
  if (!Online25Hours()) return Refuse(Online25HoursText);
  // Money equal to LeastMoney is enough. Service 210 passes 0, which asks for no money, and
  // service 226 passes 10000.
  if (OwnRoleMoney() < LeastMoney) return Refuse("钱不够");
  return StartCampaignBattle(Battle, 14, Random(113465536));
}

TEffectEnd Service212(const TServiceCall&) {
  if (OwnTeam()) return Refuse("组队不能报名。");
  if (OwnRoleMoney() <= 4999) return Refuse("报名费不足。");
  // Charges on item 64609 count as being signed up already. This is tested after the fee, so a
  // signed-up player who is short of money reads about the fee.
  if (ServiceRole().GetItemCharges(64609) > 0) return Refuse("您已经报名过了。");
  return One(173);
}

TEffectEnd Service217(const TServiceCall&) {
  // The checks go from the player to the team to the items. The team pointer has to be tested
  // before FCount is read below, and a member who is not the leader is refused before the team's
  // size matters.
  if (OnlineTime() < 576) return Refuse("上线时数不足");
  const Twb_Group* team = OwnTeam();
  if (!team) return Refuse("你尚未组队无法报名");
  if (!OwnTeamLeader()) return Refuse("你不是队长");
  // Fewer than six members besides the leader: seven in all are needed.
  if (team->FCount < 6) return Refuse("组队人数未满七人");
  if (!HasItems({58940, 58941, 58942, 58943, 58944, 58945, 58946}, 2)) return Refuse("你身上没有此活动物品");
  return One(176);
}

TEffectEnd Service218(const TServiceCall&) {
  if (OwnTeam()) return Refuse("组队不能进入");
  return One(178);
}

TEffectEnd Service221(const TServiceCall&) {
  if (OwnTeam()) return Refuse("请解散队伍");
  return One(180, "\x02");
}

TEffectEnd Service222(const TServiceCall&) {
  // A holder of item 64637 skips the team, experience, money and online time checks and sends the
  // same request as a player who passes them all.
  if (ServiceRole().GetItemCharges(64637) > 0) return One(182, "\x01");
  if (OwnTeam()) return Challenge(0);
  if (ServiceRole().GetBattleExp() < 5000000) return Challenge(1);
  // This bound is 50000, while the money text among the challenge notices speaks of 250000, so the
  // refusal has its own text instead of Challenge(4).
  if (OwnRoleMoney() <= 49999) return Refuse("钱不够");
  if (!Online25Hours()) return Challenge(5);
  return One(182, "\x01");
}

// The prepared request goes out as it stands; an empty one is nothing to
// send.
TEffectEnd Service223(const TServiceCall&) {
  // The window is tested before its field is read, and the connection before it is used; when one
  // is missing, nothing is sent and no text is shown. The service does not clear the request
  // itself.
  if (ControlForm && !ControlForm->FPendingRequest.empty() && Commute)
    Commute->QueueMessage(ControlForm->FPendingRequest);
  return TEffectEnd::Now;
}

TEffectEnd Service228(const TServiceCall&) {
  if (IsMerchantFigure()) return TEffectEnd::Now;
  if (!Online25Hours()) return Refuse(Online25HoursText);
  if (OwnRoleMoney() <= 99999) return Refuse("钱不够");
  return One(190);
}

TEffectEnd Service232(const TServiceCall&) {
  // The experience check comes first, and exactly 50000000 passes. Organisation number 0 stands
  // for belonging to none.
  if (ServiceRole().FBattleExpLow < 50000000) return Refuse("实战经验不足");
  if (ServiceRole().GetOrgId() == 0) return Refuse("没有组织不能使用");
  return One(200);
}

// NumA of the effect picks the branch: 2 sends its request at once with no money check, 1 needs at
// least 20000 and opens a window without sending anything here, and other values end the effect.
TEffectEnd Command51(const TServiceCall& Call) {
  if (Call.Effect.NumA == 2) return One(192, "\x02");
  if (Call.Effect.NumA != 1) return TEffectEnd::Now;
  if (OwnRoleMoney() <= 19999) return Refuse("金钱不足");
  CreateWhenMissing(Gorp_SelBallForm).Open();
  return TEffectEnd::Now;
}

TEffectEnd Service208(const TServiceCall&) {
  TListSetup setup{"add005", 280, 120, 238, 210, GB("您要使用下列哪一项功能"), {1397, 31}, {-1, 0}, -1,
                   nullptr,
                   {GB("观赏告白功能"), GB("我要刊登告白"), GB("我要帮人加油"), GB("我要删除告白")}};
  // SetUpList may give no list; the menu is then skipped, but the counts are still reset and both
  // requests still go out.
  if (TDorv_Form* list = SetUpList(setup)) {
    // The handler holds the bare pointer of the list it is stored in, so it must not be copied to
    // something that outlives the list.
    list->OnChoose = [list](int32_t Row) { list->ConfessionMenuChoice(Row); };
    list->ShowList(1);
    list->SetLineHeight(30);
    list->SetTextTop(70);
  }
  // Until the desk answers, the board holds nothing of an earlier visit.
  ConfessionBoardCount = 0;
  ConfessionListCount = 0;
  // Both requests follow the reset of the counts, so the reset cannot wipe out what an answer
  // brings.
  Sender()->SendServiceDeskRequest(1);
  Sender()->SendServiceDeskRequest(3);
  return TEffectEnd::Now;
}

}  // namespace

// The functions above are local to this file, so a service can be reached just through its entry
// here. Short services without checks of their own are written in place; the number is the key,
// and the table matters too, as 36 goes to the NPC table and 51 to the feature table.
void Events::RegisterServices(ServiceTables& Tables) {
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  npc.Register(36, "Service36", Service36);
  event.Register(112, "Service112", Service112);
  event.Register(117, "Service117", [](const TServiceCall&) { return One(21); });
  event.Register(124, "Service124", [](const TServiceCall&) {
    return Campaign(51869, 51870, 819100, 14);
  });
  event.Register(125, "Service125", Service125);
  event.Register(126, "Service126", Service126);
  event.Register(128, "Service128", Service128);
  event.Register(131, "Service131", Service131);
  event.Register(134, "Service134", [](const TServiceCall&) {
    return Campaign(51934, 0, 380200, 14);
  });
  event.Register(135, "Service135", [](const TServiceCall&) {
    return Campaign(51953, 0, 127505, 14);
  });
  event.Register(136, "Service136", Service136);
  event.Register(140, "Service140", Service140);
  event.Register(141, "Service141", [](const TServiceCall&) { return One(49); });
  event.Register(145, "Service145", [](const TServiceCall&) {
    Sender()->SendFamily9E(86, "");
    return TEffectEnd::Now;
  });
  event.Register(150, "Service150", Service150);
  // Charges on item 64012 end the service without a text, before Campaign gets to do anything.
  event.Register(153, "Service153", [](const TServiceCall&) {
    if (ServiceRole().GetItemCharges(64012) > 0) return TEffectEnd::Now;
    return Campaign(64011, 0, 491300, 14);
  });
  event.Register(154, "Service154", [](const TServiceCall&) {
    return RestedBattle(64019, 64020, 1);
  });
  // Code 209 is shared with services 154, 158, 177 and 192, but this payload is the single byte
  // 15, where theirs are two bytes starting with 1.
  event.Register(157, "Service157", [](const TServiceCall&) {
    Sender()->SendCodeAndPayload(209, "\x0F");
    return TEffectEnd::Now;
  });
  event.Register(158, "Service158", [](const TServiceCall&) {
    Sender()->SendCodeAndPayload(209, std::string{1, 2});
    return TEffectEnd::Now;
  });
  event.Register(174, "Service174", [](const TServiceCall&) {
    return Campaign(64109, 0, 211200, 14);
  });
  event.Register(175, "Service175", [](const TServiceCall&) {
    return Campaign(64110, 64111, 1713100, 14);
  });
  event.Register(176, "Service176", Service176);
  event.Register(177, "Service177", Service177);
  event.Register(178, "Service178", [](const TServiceCall&) { return One(96); });
  event.Register(179, "Service179", [](const TServiceCall&) { return One(97); });
  event.Register(180, "Service180", [](const TServiceCall&) {
    return Campaign(64494, 64495, 251200, 14);
  });
  event.Register(181, "Service181", [](const TServiceCall&) { return One(101); });
  event.Register(182, "Service182", [](const TServiceCall&) { return One(107); });
  event.Register(192, "Service192", [](const TServiceCall&) {
    return RestedBattle(64572, 64573, 4);
  });
  event.Register(193, "Service193", [](const TServiceCall&) { return One(98); });
  event.Register(194, "Service194", [](const TServiceCall&) { return One(134); });
  event.Register(195, "Service195", [](const TServiceCall&) { return One(135); });
  event.Register(197, "Service197", Service197);
  event.Register(198, "Service198", Service198);
  event.Register(199, "Service199", Service199);
  event.Register(200, "Service200", [](const TServiceCall&) { return One(99); });
  event.Register(203, "Service203", Service203);
  event.Register(204, "Service204", [](const TServiceCall&) { return One(165); });
  event.Register(205, "Service205", [](const TServiceCall&) { return One(166); });
  event.Register(206, "Service206", [](const TServiceCall&) {
    CreateWhenMissing(Gorp_LogoutStudy).Open();
    return TEffectEnd::Now;
  });
  event.Register(210, "Service210", [](const TServiceCall&) {
    return EventBattleService(64597, 64598, 0, 1736404);
  });
  event.Register(212, "Service212", Service212);
  event.Register(217, "Service217", Service217);
  event.Register(218, "Service218", Service218);
  event.Register(220, "Service220", [](const TServiceCall&) { return One(180, "\x01"); });
  event.Register(221, "Service221", Service221);
  event.Register(222, "Service222", Service222);
  event.Register(223, "Service223", Service223);
  event.Register(225, "Service225", [](const TServiceCall&) { return One(188); });
  event.Register(226, "Service226", [](const TServiceCall&) {
    return EventBattleService(64644, 64645, 10000, 1739700);
  });
  event.Register(228, "Service228", Service228);
  // Services 229 and 230 share request 194 and differ just in the byte, 1 or 2.
  event.Register(229, "Service229", [](const TServiceCall&) { return One(194, "\x01"); });
  event.Register(230, "Service230", [](const TServiceCall&) { return One(194, "\x02"); });
  event.Register(232, "Service232", Service232);
  event.Register(233, "Service233", [](const TServiceCall&) { return One(201); });
  event.Register(235, "Service235", [](const TServiceCall&) { return One(202); });
  event.Register(236, "Service236", [](const TServiceCall&) { return One(204); });
  event.Register(237, "Service237", [](const TServiceCall&) { return One(205); });
  event.Register(208, "Service208", Service208);
  // Command51 reads the effect's NumA, unlike the services above, which go by their number, the
  // NPC or the map.
  Tables.Feature.Register(51, "Command51", Command51);
}
