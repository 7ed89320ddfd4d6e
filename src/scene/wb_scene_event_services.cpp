// The NPC services 100-237 of the map scripts: the entries of events,
// campaigns and luck games, mostly short requests of the '1' family after
// checks of the player's standing.
#include <string>

#include "contests/service_windows.h"
#include "events/service_windows.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "games/luck/lotteries.h"
#include "games/luck/slot_machine.h"
#include "housing/KDraw.h"
#include "housing/house_windows.h"
#include "items/npc_item_services.h"
#include "items/weapon_items.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "pets/service_windows.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/windows/ZovExchangePoint.h"
#include "trade/service_handlers.h"
#include "trade/store.h"
#include "ui/wb_deleterole.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_party.h"
#include "world/wb_player.h"

// The refusals of the challenge entries (services 176 and 222).
const char* const ChallengeNotices[6] = {"不可组队",         "实战不足500万",   "名声不足5万",
                                         "江湖历练不足5万", "青岚币不足25万", "上线时间不足25小时"};

namespace {

// Without a stage the time counts as 0, so service 217, which asks for at least 576, refuses.
int32_t OnlineTime() { return StageCtrl ? StageCtrl->FOnlineTime : 0; }

// Index must be 0 to 5, the places in ChallengeNotices. The array order is therefore part of the
// code: moving a text changes what services 176 and 222 say.
TEffectEnd Challenge(int32_t Index) { return Refuse(ChallengeNotices[Index]); }

// Two bytes, low byte first: 300 is 012C in hex and becomes 2C 01. The braces build the string
// from the two characters, so a zero byte is kept.
std::string Word(uint16_t Value) { return {char(Value & 0xFF), char(Value >> 8)}; }

// The slot machine in Mode, made, registered and opened when missing; an
// open machine is left as it is.
TEffectEnd SlotMachine(int32_t Mode) {
  if (!Dorv_Laba) CreateWhenMissing(Dorv_Laba).Open(Mode);
  return TEffectEnd::Now;
}

// Carrying one token is enough to open the machine. It is only looked for here, not taken away.
TEffectEnd SlotMachineWithToken(uint16_t Token, const char* Missing, int32_t Mode) {
  if (Carried(Token) == 0) return Refuse(Missing);
  return SlotMachine(Mode);
}

// Ends with Waits where the other handlers written out here name Now, so the caller can tell that
// this service is not over when the function returns.
TEffectEnd Service100(const TServiceCall&) {
  TB_Num_Gift_Form::CreateOnce();
  ShowLottoGiftForm();
  return TEffectEnd::Waits;
}

TEffectEnd Service102(const TServiceCall&) {
  CreateWhenMissing(DeleteRoleForm).SetMode(6);
  return TEffectEnd::Now;
}

TEffectEnd Service112(const TServiceCall&) {
  if (OwnTeam()) return Refuse("组队状况下,不能使用此指令");
  // 1000 is the least that passes. Like many limits here it is written as "at most one less", so a
  // changed price must be lowered by one in the test.
  if (OwnMoney() <= 999) return Refuse("金钱不足");
  return One(8);
}

// The refusals run from who the player is to what he can hold, and the first that applies is the
// one shown. At least level 76 and fewer than 300 counted items are needed; the request goes out
// after the last check.
TEffectEnd Service114(const TServiceCall&) {
  if (!IsMerchantFigure()) return Refuse("不是商人 无法购买枭");
  if (Carried(58384) >= 1) return Refuse("已经有一支枭了");
  if (Role().FStoveLevel <= 75) return Refuse("等级过低 无法购买枭");
  if (Role().CountItemsButBag5() >= 300) return Refuse("空间或负重不足");
  Sender()->SendFamily9E32();
  return TEffectEnd::Now;
}

// Every condition is only read, and the request is sent when none refuses. Three of the basic
// skill checks share one text, so skills 5, 12 and 13 cannot be told apart by the notice.
TEffectEnd Service118(const TServiceCall&) {
  const Twb_Role& role = Role();
  // The basic skills are numbered from 1.
  auto basic = [&role](int Number) { return role.FBasicSkills[Number - 1].Level; };
  if (role.FMeridiansActive) return Refuse("你已经是舒精活脉状态 还来找我做什么");
  if (role.FBattleExpLow < 20000000) return Refuse("实战经验不足 无法舒精活脉");
  if (role.FFame < 500) return Refuse("名声不足 无法舒精活脉");
  if (role.FWorldExp < 500) return Refuse("江湖历练不足 无法舒精活脉");
  if (basic(5) < 120) return Refuse("基本内功等级不足 无法舒精活脉");
  if (basic(7) < 120) return Refuse("基本身法等级不足 无法舒精活脉");
  if (basic(12) < 120 || basic(13) < 120) return Refuse("基本内功等级不足 无法舒精活脉");
  const uint16_t inner = role.FReadiedArts[5];
  // Refuses four single arts and the whole run 4023 to 4032, both ends included.
  if (inner == 2202 || inner == 2203 || inner == 3004 || inner == 3843 || (inner >= 4023 && inner <= 4032))
    return Refuse("勾选影响精气神的内功,无法舒精活脉");
  Sender()->SendFamily9E38();
  return TEffectEnd::Now;
}

// A player-founded sect has an id above 100; others count as 101.
int32_t TournamentSect() {
  const int32_t sect = Role().GetSectId();
  return sect > 100 ? sect : 101;
}

TEffectEnd Service121(const TServiceCall&) {
  // The braces make a string of four characters, zeros included: sect 101 gives 65 00 00 00. A
  // quoted literal passed as a C string would end at its first zero.
  Sender()->SendTournamentCommand(8, std::string{char(TournamentSect() & 0xFF), 0, 0, 0});
  return TEffectEnd::Now;
}

TEffectEnd Service122(const TServiceCall&) {
  CreateWhenMissing(FactionRaceForm).Open(TournamentSect());
  return TEffectEnd::Now;
}

TEffectEnd Service123(const TServiceCall&) {
  if (OwnTeam()) return Refuse("请解散队伍");
  // The kind is set before Open and only on a newly made window. One that already exists keeps its
  // kind and is not opened again.
  if (!EminentFight_SelectNpc) {
    CreateWhenMissing(EminentFight_SelectNpc).FKind = 22;
    EminentFight_SelectNpc->Open(2, 1);
  }
  return TEffectEnd::Now;
}

TEffectEnd Service125(const TServiceCall&) {
  if (!Online25Hours()) return Refuse(Online25HoursText);
  return StartCampaignBattle(999911, 15, Random(113465536));
}

// Serves just the four NPCs that ChallengeBattle leaves out, each with its own choice byte from 1
// to 4. For a missing or different NPC the service ends without a notice.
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

TEffectEnd Service127(const TServiceCall&) {
  if (!Online25Hours()) return Refuse(Online25HoursText);
  if (OwnMoney() <= 299) return Refuse("玩家身上无足够金额！");
  Sender()->SendTournamentCommand(41, "");
  return TEffectEnd::Now;
}

// The challenge NPCs 59000-59024 but 59005, 59009, 59010 and 59013 start
// battles 57001-57021 in order.
int32_t ChallengeBattle(int32_t NpcNo) {
  static const int32_t Npcs[] = {59000, 59001, 59002, 59003, 59004, 59006, 59007,
                                 59008, 59011, 59012, 59014, 59015, 59016, 59017,
                                 59018, 59019, 59020, 59021, 59022, 59023, 59024};
  for (int32_t i = 0; i < int32_t(std::size(Npcs)); ++i)
    if (Npcs[i] == NpcNo) return 57001 + i;
  return 0;
}

TEffectEnd Service128(const TServiceCall& Call) {
  const Twb_NPC* npc = Call.Npc();
  // A missing NPC and an unlisted one both become 0, so one test covers them.
  const int32_t battle = npc ? ChallengeBattle(npc->FNpcId) : 0;
  if (battle == 0) return TEffectEnd::Now;
  return StartCampaignBattle(battle, 3, Random(99999));
}

TEffectEnd Service131(const TServiceCall& Call) {
  const Twb_NPC* npc = Call.Npc();
  // The NPC must be one of 56660 to 56665 and have an index above 0, which is then sent as a
  // single byte.
  if (npc && npc->FNpcId >= 56660 && npc->FNpcId <= 56665 && npc->FServerIndex > 0)
    return One(13, std::string(1, char(npc->FServerIndex)));
  return TEffectEnd::Now;
}

using TListCallback = TDorv_Form::TListCallback;

// True when the own man's organisation holds place 8 of the headquarters list. The test against 0
// is needed because a player without an organisation also counts as 0 and would otherwise match an
// unheld headquarters.
bool OwnOrgHoldsSeaHeadquarters() {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  const int32_t org = own && own->FPlayer ? own->FPlayer->FOrgId : 0;
  return OrgManager && OrgManager->FHqOrgIds[8] != 0 && OrgManager->FHqOrgIds[8] == org;
}

TEffectEnd Service132(const TServiceCall&) {
  if (CommandForm && CommandForm->FSeaBattle) return Refuse("你码帮帮忙!外面打得火热,您跑来里面乘凉...");
  if (!OwnOrgHoldsSeaHeadquarters()) return Refuse("你不是海上总坛组织人员");
  TListSetup setup{"cwugon2", 280, 140, 295, 326, GB("海上总坛"), {1344, 31}, {-1, 40}, 1,
                   TListCallback::SeaHeadquarters,
                   {GB("1.布置海上总坛"), GB("2.蛟龙特殊合成"), GB("3.圣兽喂养"), GB("4.") + GB("设定收购金额")}};
  // SetUpList may give no window; the service then ends quietly. What a chosen line does is
  // decided through the callback value in the setup, not here.
  if (TDorv_Form* list = SetUpList(setup)) list->ShowList(2);
  return TEffectEnd::Now;
}

TEffectEnd Service208(const TServiceCall&) {
  TListSetup setup{"add005", 280, 120, 238, 210, GB("您要使用下列哪一项功能"), {1397, 31}, {-1, 0}, -1,
                   TListCallback::ConfessionBoard,
                   {GB("观赏告白功能"), GB("我要刊登告白"), GB("我要帮人加油"), GB("我要删除告白")}};
  if (TDorv_Form* list = SetUpList(setup)) {
    list->ShowList(1);
    list->SetLineHeight(30);
    list->SetTextTop(70);
  }
  // Both requests go out even when no list window could be set up, as they stand outside the test.
  Sender()->SendServiceDeskRequest(1);
  Sender()->SendServiceDeskRequest(3);
  return TEffectEnd::Now;
}

TEffectEnd Service214(const TServiceCall&) {
  TListSetup setup{"add004", 302, 228, 196, 144, "", {-1, 31}, {-1, -1}, -1, TListCallback::WeaponCraft,
                   {GB("制作天勤武器"), GB("强化天勤武器")}};
  if (TDorv_Form* list = SetUpList(setup)) {
    list->ShowList(1);
    list->SetLineHeight(30);
    list->SetTextTop(50);
  }
  return TEffectEnd::Now;
}

// Services 215 and 216: the five-element pills 37309-37313; the conversion
// lists those not carried and remembers the last carried one.
TEffectEnd PillList(const char* Title, TListCallback Callback, bool Conversion) {
  TListSetup setup{"add005", 280, 120, 238, 210, GB(Title), {2113, 31}, {16, -1}, -1, Callback, {}};
  uint16_t remembered = 0;
  for (uint16_t pill = 37309; pill <= 37313; ++pill) {
    if (Conversion && Carried(pill) > 0) remembered = pill;
    else setup.Lines.push_back(ItemName(pill));
  }
  if (TDorv_Form* list = SetUpList(setup)) {
    // Stored in the window because the line chosen later names the wanted pill, while the carried
    // one is no longer in the list.
    list->FRememberedItem = remembered;
    list->ShowList(1);
    list->SetLineHeight(30);
    list->SetTextTop(50);
  }
  return TEffectEnd::Now;
}

TEffectEnd Service216(const TServiceCall&) {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // Any active effect from 2 to 6 refuses the conversion. Without an own man the loop does not run
  // and the list is shown.
  for (int effect = 2; own && effect <= 6; ++effect)
    if (own->FFlashEffects[effect].Active) return Refuse("请先卸劲");
  return PillList("选择要转换的五行内丹", TListCallback::PillConversion, true);
}

TEffectEnd Service227(const TServiceCall&) {
  TListSetup setup{"cwugon2", 280, 140, 295, 326, GB("请点选要查询的物品效用"), {2113, 31}, {42, -1}, -1,
                   TListCallback::TokenQuery, {GB("根骨令牌"), GB("胆识令牌")}};
  if (TDorv_Form* list = SetUpList(setup)) list->ShowList(2);
  return TEffectEnd::Now;
}

TEffectEnd Service133(const TServiceCall&) {
  // The answer comes after this function has returned, so the callback holds nothing from here and
  // looks again whether CommandForm still exists.
  AskConfirm(0, GB("要买爆炸船吗?(一艘2万)"), [](bool OK) {
    if (CommandForm) CommandForm->ExplosiveBoatConfirmed(OK, 0);
  });
  return TEffectEnd::Now;
}

TEffectEnd Service136(const TServiceCall&) {
  // Either flag closes the service. With no GameSet loaded nothing closes it.
  if (GameSet && (GameSet->FServiceOff1 || GameSet->FServiceOff2)) return Refuse("此功能暂不开放");
  return One(88);
}

TEffectEnd Service140(const TServiceCall&) {
  if (!Online25Hours()) return Refuse("『参赛资格不符』");
  if (OwnMoney() <= 99999) return Refuse("玩家身上无足够金额！");
  return One(48);
}

TEffectEnd Service142(const TServiceCall&) {
  if (!Online25Hours()) return Refuse("上线时数不足");
  if (IsMerchantFigure()) return Refuse("商人不能拥有此武器");
  // One free record of the two is enough. The materials below are counted, 2, 3 and 5 of them, and
  // then the item list is opened; nothing is taken here.
  if (AttributeWeaponRecordTaken(1) && AttributeWeaponRecordTaken(2))
    return Refuse("养成武器数量上限已满");
  if (Carried(44025) < 2 || Carried(44015) < 3 || Carried(44170) < 5) return Refuse("所需原料不足");
  OpenItemListPopup(0, 5);
  return TEffectEnd::Now;
}

// Slot 6 of the equipment. It returns a reference into the own role, which RunNpcServiceFrom100
// has checked before any handler runs.
const TEquipSlot& Weapon() { return Role().FEquipment[6]; }

// Returns true once it has shown the refusal, so the caller ends without a second notice. Items
// 15901 to 15906 pass, both ends included.
bool RaisedWeaponRefused() {
  const uint16_t weapon = uint16_t(Weapon().ItemId);
  if (weapon < 15901 || weapon > 15906) {
    Refuse("请先装备属性武器");
    return true;
  }
  return false;
}

// The raised weapon in the weapon slot: '1' SubCode and its serial (the
// key of the own attribute-weapon record 1-4 holding it); nothing without one.
TEffectEnd RaisedWeaponRequest(uint8_t SubCode) {
  // The serial is kept in the slot's Durability. A weapon of the right kind whose serial is in
  // none of the records 1 to 4 ends the service without a request or a notice.
  if (FindAttributeWeaponRecord(uint16_t(Weapon().Durability), 4) != 0)
    return One(SubCode, Word(Weapon().Durability));
  return TEffectEnd::Now;
}

TEffectEnd Service143(const TServiceCall&) {
  if (RaisedWeaponRefused()) return TEffectEnd::Now;
  if (OwnMoney() <= 299999) return Refuse("金钱不足");
  if (Carried(44015) == 0) return Refuse("所需原料不足");
  return RaisedWeaponRequest(57);
}

TEffectEnd Service144(const TServiceCall&) {
  if (RaisedWeaponRefused()) return TEffectEnd::Now;
  if (OwnMoney() <= 499999) return Refuse("金钱不足");
  const Twb_Role& role = Role();
  // Each value must be at least a third of its maximum: with a maximum of 900, 300 passes since
  // 900 is not below 900, and 299 gives 897 and fails. The 64 bit product keeps a large FQi, such
  // as 800 million, from overflowing. FQi below 1 is tested apart, because with a maximum of 0 the
  // third would accept 0.
  if (role.FJing * 3 < role.FMaxJing || int64_t(role.FQi) * 3 < role.FMaxQi ||
      role.FShen * 3 < role.FMaxShen || role.FQi < 1)
    return Refuse("精气神不足");
  return RaisedWeaponRequest(58);
}

// False without a stage. Services 147 and 148 return on false, so reading StageCtrl after that
// check in service 148 needs no test of its own.
bool SharkKept() { return StageCtrl && StageCtrl->FShark.Set; }

TEffectEnd Service146(const TServiceCall&) {
  if (OwnMoney() <= 9999) return Refuse("金钱不足！");
  if (SharkKept()) return Refuse("你已经有鲨鱼了！");
  Sender()->SendFamily9F(std::string(1, char(8)));
  return TEffectEnd::Now;
}

TEffectEnd Service147(const TServiceCall&) {
  if (!SharkKept()) return Refuse("你没有鲨鱼了！");
  CreateWhenMissing(Gorp_SharkMenu).Open();
  return TEffectEnd::Now;
}

TEffectEnd Service148(const TServiceCall&) {
  if (!SharkKept()) return Refuse("你没有鲨鱼了！");
  // At least 11 is needed to race. The request is sent before the race window is opened.
  if (StageCtrl->FShark.Satiety <= 10) return Refuse("饱食度不足，无法参与比赛...");
  Sender()->SendFamily9F(std::string(1, char(19)));
  CreateWhenMissing(Gorp_SharkRaceMenu).Open();
  return TEffectEnd::Now;
}

TEffectEnd Service150(const TServiceCall&) {
  // Closing comes first because CreateWhenMissing keeps a window that is still there, and the
  // argument 1 would then go unused.
  TGorp_Inlay::CloseCurrent();
  CreateWhenMissing(Gorp_Inlay, uint8_t(1)).Open();
  return TEffectEnd::Now;
}

// The rest texts of services 154 and 192: the own name, a blank and the
// text.
TEffectEnd RestNotice(const std::string& Text) {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  return RefuseText((own && own->FPlayer ? own->FPlayer->GetName() : std::string()) + " " + Text);
}

// The included file calls this macro with the text, which turns the call into the definition of
// RestThreeHours. The macro is removed right after, so the name is free again for other users of
// the file.
#define REST_THREE_HOURS(Text) const char* const RestThreeHours = Text;
#include "scene/rest_three_hours.def"
#undef REST_THREE_HOURS
const char* const RestTenMinutes =
    "休息是为了走更长远的路，请等现实时间10分钟再来打吧！被人打那么惨还不检讨一下";

// The long rest is looked at first, so a player with charges of both items gets the three hour
// text. Services 154 and 192 share this and differ in their two items and the last byte sent.
TEffectEnd RestedBattle(uint16_t LongRest, uint16_t ShortRest, uint8_t Third) {
  if (Role().GetItemCharges(LongRest) > 0) return RestNotice(GB(RestThreeHours));
  if (Role().GetItemCharges(ShortRest) > 0) return RestNotice(GB(RestTenMinutes));
  if (!Online25Hours()) return Refuse(Online25HoursText);
  // Braces give two characters, the byte 1 and Third. With round brackets the same arguments would
  // mean Third repeated once, and the first byte would be lost.
  Sender()->SendCodeAndPayload(209, std::string{1, char(Third)});
  return TEffectEnd::Now;
}

TEffectEnd Service156(const TServiceCall&) {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // The store opens on map 17011 alone; elsewhere, or without an own man, nothing happens and
  // nothing is said.
  if (!own || own->NowMap != 17011) return TEffectEnd::Now;
  CreateWhenMissing(Zov_DotaStore, uint8_t(0)).Open();
  return TEffectEnd::Now;
}

// The checks follow the order of ChallengeNotices, 0 to 5, so a player who fails several sees the
// first.
TEffectEnd Service176(const TServiceCall&) {
  const Twb_Role& role = Role();
  if (OwnTeam()) return Challenge(0);
  if (role.FBattleExpLow <= 4999998) return Challenge(1);
  if (role.FFame <= 49998) return Challenge(2);
  if (role.FWorldExp <= 49998) return Challenge(3);
  if (OwnMoney() <= 249998) return Challenge(4);
  if (!Online25Hours()) return Challenge(5);
  return One(95);
}

TEffectEnd Service177(const TServiceCall&) {
  // Either campaign waiting ends the service before the online time is looked at. The request is
  // the one RestedBattle sends, with 3 as its last byte, but without the rest notices.
  if (CampaignWaits(64480) || CampaignWaits(64481)) return TEffectEnd::Now;
  if (!Online25Hours()) return Refuse(Online25HoursText);
  Sender()->SendCodeAndPayload(209, std::string{1, 3});
  return TEffectEnd::Now;
}

TEffectEnd Service183(const TServiceCall&) {
  if (WearsAncientWeapon()) return One(117, Word(Weapon().Durability));
  return Refuse("请先装备上古武器");
}

TEffectEnd Service196(const TServiceCall&) {
  if (OwnMoney() < 60000) return Refuse("钱不够");
  return SlotMachine(4);
}

TEffectEnd Service197(const TServiceCall&) {
  if (OwnTeam()) return Refuse("请解散队伍");
  if (OwnMoney() <= 6665) return Refuse("钱不够");
  return One(137);
}

// Only NPC 60918 with FMapId below 3 is served. On maps 15935 to 15949 the request is 180 with 3
// and the instance, elsewhere 138 with the instance alone: instance 2 on map 15940 sends 180 with
// 03 02.
TEffectEnd Service198(const TServiceCall& Call) {
  const Twb_NPC* npc = Call.Npc();
  if (!npc || npc->FNpcId != 60918 || npc->FMapId >= 3) return TEffectEnd::Now;
  // Built by count and character so that instance 0 still makes a string of one zero byte.
  const std::string instance(1, char(npc->FMapId));
  const int32_t map = Call.Scene.FMapNo;
  if (map < 15935 || map > 15949) return One(138, instance);
  return One(180, "\x03" + instance);
}

TEffectEnd Service199(const TServiceCall& Call) {
  if (Call.Scene.FMapNo == 15933) return One(139);
  if (Call.Scene.FMapNo == 15949) return One(180, "\x04");
  return TEffectEnd::Now;
}

TEffectEnd Service201(const TServiceCall&) {
  if (Carried(44091) < 10 || Carried(37185) < 3 || OwnMoney() < 3600000) return Refuse("条件不足");
  OpenItemListPopup(0, 34);
  return TEffectEnd::Now;
}

TEffectEnd Service202(const TServiceCall&) {
  bool kept = false;
  if (StageCtrl)
    for (const auto& guardian : StageCtrl->FGuardians) kept = kept || (guardian.Date > 0 && guardian.Set);
  if (!kept) return Refuse("没有寄祀的守护神");
  OpenItemListPopup(0, 35);
  return TEffectEnd::Now;
}

TEffectEnd Service203(const TServiceCall&) {
  if (Role().FPrestige < 2) return Refuse("声望值太低..");
  return One(150);
}

TEffectEnd Service207(const TServiceCall&) {
  // The state is cleared and request 169 queued before the machine opens. Both happen even when a
  // machine is already open, which then stays as it is.
  Role().FSlotMachineState = 0;
  QueueOne(169);
  return SlotMachine(5);
}

TEffectEnd Service209(const TServiceCall&) {
  CreateWhenMissing(Pelk_Game_BoardForm).Open();
  CreateWhenMissing(HomeHandle).FBoardFlag = 1;
  return TEffectEnd::Now;
}

// Services 210 and 226: a battle of mode 14 after the event item and online
// time checks.
TEffectEnd EventBattle(uint16_t ItemA, uint16_t ItemB, uint32_t LeastMoney, int32_t Battle) {
  if (IsMerchantFigure()) return TEffectEnd::Now;
  if (Role().GetItemCharges(ItemA) > 0 || Role().GetItemCharges(ItemB) > 0)
    return Refuse("玩家条件不符。");
  if (!Online25Hours()) return Refuse(Online25HoursText);
  if (OwnMoney() < LeastMoney) return Refuse("钱不够");
  return StartCampaignBattle(Battle, 14, Random(113465536));
}

TEffectEnd Service212(const TServiceCall&) {
  if (OwnTeam()) return Refuse("组队不能报名。");
  if (OwnMoney() <= 4999) return Refuse("报名费不足。");
  if (Role().GetItemCharges(64609) > 0) return Refuse("您已经报名过了。");
  return One(173);
}

TEffectEnd Service217(const TServiceCall&) {
  if (OnlineTime() < 576) return Refuse("上线时数不足");
  // The team is fetched once and tested before FCount is read. The leader check comes before the
  // head count, so an ordinary member is told that he is not the leader whatever the team's size.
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

TEffectEnd Service219(const TServiceCall& Call) {
  if (!Online25Hours()) return Refuse("上线时数不足");
  if (OwnMoney() <= 9998) return Refuse("钱不够");
  // The target is picked after this function has returned, when another scene controller may have
  // taken over. The callback therefore keeps the address and calls through it only while SceneCtrl
  // still holds that same object.
  Twb_SceneCtrl* scene = &Call.Scene;
  PickTarget([scene] {
    if (SceneCtrl.get() == scene) scene->OnPickTarget();
  });
  return TEffectEnd::Now;
}

TEffectEnd Service221(const TServiceCall&) {
  if (OwnTeam()) return Refuse("请解散队伍");
  return One(180, "\x02");
}

TEffectEnd Service222(const TServiceCall&) {
  // A charge of item 64637 skips the team, experience, money and time checks. Both ways send the
  // same request, so from here on there is no difference between them.
  if (Role().GetItemCharges(64637) > 0) return One(182, "\x01");
  if (OwnTeam()) return Challenge(0);
  if (Role().GetBattleExp() < 5000000) return Challenge(1);
  if (OwnMoney() <= 49999) return Refuse("钱不够");
  if (!Online25Hours()) return Challenge(5);
  return One(182, "\x01");
}

// The prepared request goes out as it stands; an empty one is nothing to
// send.
TEffectEnd Service223(const TServiceCall&) {
  // Nothing here empties FPendingRequest, so whoever prepares the request also has to replace or
  // clear it.
  if (ControlForm && !ControlForm->FPendingRequest.empty() && Commute)
    Commute->QueueMessage(ControlForm->FPendingRequest);
  return TEffectEnd::Now;
}

TEffectEnd Service228(const TServiceCall&) {
  if (IsMerchantFigure()) return TEffectEnd::Now;
  if (!Online25Hours()) return Refuse(Online25HoursText);
  if (OwnMoney() <= 99999) return Refuse("钱不够");
  return One(190);
}

TEffectEnd Service232(const TServiceCall&) {
  if (Role().FBattleExpLow < 50000000) return Refuse("实战经验不足");
  if (Role().GetOrgId() == 0) return Refuse("没有组织不能使用");
  return One(200);
}

}  // namespace

// Runs one service by its number. The own role and the sender are checked once here, so the
// handlers use Role() and Sender() freely, while they test other globals such as the stage, the
// own man and the forms themselves. A number without a case, 103 for example, ends at once.
TEffectEnd RunNpcServiceFrom100(int32_t Service, const TServiceCall& Call) {
  if (!OwnRole || !MsgSender) return TEffectEnd::Now;
  switch (Service) {
    case 100: return Service100(Call);
    case 101: return SlotMachineWithToken(58216, "身上无拉霸卷", 1);
    // The token services open the machine in modes 1, 2, 3, 6 and 7. Mode 4 is entered with money
    // by service 196 and mode 5 by service 207.
    case 102: return Service102(Call);
    case 104: return SlotMachineWithToken(58240, "身上无拉霸卷", 2);
    case 110: Sender()->SendActivityCommand(177, ""); return TEffectEnd::Now;
    case 112: return Service112(Call);
    case 114: return Service114(Call);
    case 115: Sender()->SendTournamentCommand(16, "\x01"); return TEffectEnd::Now;
    case 117: return One(21);
    case 118: return Service118(Call);
    case 121: return Service121(Call);
    case 122: return Service122(Call);
    case 123: return Service123(Call);
    case 124: return Campaign(51869, 51870, 819100, 14);
    case 125: return Service125(Call);
    case 126: return Service126(Call);
    case 127: return Service127(Call);
    case 128: return Service128(Call);
    case 129: Sender()->SendActivityCommand(179, ""); return TEffectEnd::Now;
    case 130: OpenExchangePoint(); return TEffectEnd::Now;
    case 131: return Service131(Call);
    case 132: return Service132(Call);
    case 133: return Service133(Call);
    case 134: return Campaign(51934, 0, 380200, 14);
    case 135: return Campaign(51953, 0, 127505, 14);
    case 136: return Service136(Call);
    case 140: return Service140(Call);
    case 141: return One(49);
    case 142: return Service142(Call);
    case 143: return Service143(Call);
    case 144: return Service144(Call);
    case 145: Sender()->SendFamily9E(86, ""); return TEffectEnd::Now;
    case 146: return Service146(Call);
    case 147: return Service147(Call);
    case 148: return Service148(Call);
    case 149: CreateWhenMissing(Gorp_store).Open(); return TEffectEnd::Now;
    case 150: return Service150(Call);
    case 152: CreateWhenMissing(Pelk_ApplyStrongBox).Open(3); return TEffectEnd::Now;
    case 153:
      // A charge of item 64012 ends the service without a notice before the campaign is tried.
      if (Role().GetItemCharges(64012) > 0) return TEffectEnd::Now;
      return Campaign(64011, 0, 491300, 14);
    case 154: return RestedBattle(64019, 64020, 1);
    case 155: return SlotMachineWithToken(63055, "身上无游乐卷", 3);
    case 156: return Service156(Call);
    // One byte is sent here, while the next case sends two under the same code 209.
    case 157: Sender()->SendCodeAndPayload(209, "\x0F"); return TEffectEnd::Now;
    case 158: Sender()->SendCodeAndPayload(209, std::string{1, 2}); return TEffectEnd::Now;
    case 174: return Campaign(64109, 0, 211200, 14);
    case 175: return Campaign(64110, 64111, 1713100, 14);
    case 176: return Service176(Call);
    case 177: return Service177(Call);
    case 178: return One(96);
    case 179: return One(97);
    case 180: return Campaign(64494, 64495, 251200, 14);
    case 181: return One(101);
    case 182: return One(107);
    case 183: return Service183(Call);
    case 192: return RestedBattle(64572, 64573, 4);
    case 193: return One(98);
    case 194: return One(134);
    case 195: return One(135);
    case 196: return Service196(Call);
    case 197: return Service197(Call);
    case 198: return Service198(Call);
    case 199: return Service199(Call);
    case 200: return One(99);
    case 201: return Service201(Call);
    case 202: return Service202(Call);
    case 203: return Service203(Call);
    case 204: return One(165);
    case 205: return One(166);
    case 206: CreateWhenMissing(Gorp_LogoutStudy).Open(); return TEffectEnd::Now;
    case 207: return Service207(Call);
    case 208: return Service208(Call);
    case 209: return Service209(Call);
    case 210: return EventBattle(64597, 64598, 0, 1736404);
    case 211: return SlotMachineWithToken(37287, "身上无拉霸卷", 6);
    case 212: return Service212(Call);
    case 213: return SlotMachineWithToken(37293, "身上无天神币", 7);
    case 214: return Service214(Call);
    // False lists all five pills whether carried or not, and unlike service 216 there is no check
    // for active effects first.
    case 215: return PillList("选择五行内丹", TListCallback::PillChoice, false);
    case 216: return Service216(Call);
    case 217: return Service217(Call);
    case 218: return Service218(Call);
    case 219: return Service219(Call);
    // Request 180 is shared and its first byte tells the uses apart: 1 here, 2 in service 221, 3
    // with an instance in 198 and 4 in 199.
    case 220: return One(180, "\x01");
    case 221: return Service221(Call);
    case 222: return Service222(Call);
    case 223: return Service223(Call);
    case 224:
      if (OwnMoney() <= 499999) return Refuse("钱不够");
      if (Carried(44015) < 3) return Refuse("条件不足");
      // Money and materials are only compared before the choice opens. Without Dorv_Form the
      // service ends with nothing shown.
      if (Dorv_Form) Dorv_Form->ShowEquipChoice(1);
      return TEffectEnd::Now;
    case 225: return One(188);
    case 226: return EventBattle(64644, 64645, 10000, 1739700);
    case 227: return Service227(Call);
    case 228: return Service228(Call);
    case 229: return One(194, "\x01");
    case 230: return One(194, "\x02");
    case 232: return Service232(Call);
    case 233: return One(201);
    case 234: Sender()->SendFamily94(21, 0, 0, ""); return TEffectEnd::Now;
    case 235: return One(202);
    case 236: return One(204);
    case 237: return One(205);
    default: return TEffectEnd::Now;
  }
}
