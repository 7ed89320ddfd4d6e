// The NPC and event services of expired items, the martial-arts notebook, the attribute and ancient
// weapons, the five-element pills and the token query: one small function per service, its checks
// in the order of its row, its refusals ending the effect at once; registered in the service
// tables.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "scene/scene_effect_choices.h"
#include "frame/wb_commandform.h"
#include "items/item_use_table.h"
#include "items/item_list_popup.h"
#include "items/weapon_items.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"

// The fee of recording a martial art into the notebook, by the first
// third-tier skill's level / 10 + 1 (0 for level 0).
const int32_t RecordArtFees[12] = {50000, 40000, 30000, 25000, 20000, 15000,
                                   10000, 9000,  8000,  7000,  6000,  5000};

namespace {

TEffectEnd Service25(const TServiceCall&) {
  // The hook decides whether a ticket is carried; only then is the request sent.
  if (!ItemUses().Hooks.CarriesLotteryTicket()) return Refuse("您的身上没有字花");
  Sender()->SendFamily85();
  return TEffectEnd::Now;
}

// Removes every piece of the bag whose id lies in Ranges, without a request.
void RemoveExpired(int Bag, std::initializer_list<std::pair<uint16_t, uint16_t>> Ranges) {
  const Twb_Role& role = ServiceRole();
  const TBagSlot* slots = role.GetBag(Bag);
  // The ids are gathered first and removed afterwards, so the walk over the slots never runs while
  // the bag is being changed.
  std::vector<uint16_t> expired;
  for (int32_t place = 0, top = role.BagLength(Bag); place < top; ++place) {
    const uint16_t id = uint16_t(slots[place].ItemId);
    if (id == 0) continue;
    for (const auto& [low, high] : Ranges)
      if (id >= low && id <= high) {
        // One entry is added per matching slot, so an id held in two slots is removed twice. The
        // break keeps a slot from counting again if ranges overlap.
        expired.push_back(id);
        break;
      }
  }
  int row = 0;
  for (const uint16_t id : expired) ServiceRole().RemoveItem(id, 0, GetItemRecord(id, row).FullCharges, 0);
}

TEffectEnd Service41(const TServiceCall&) {
  // Both ends of each range are included. The two calls cover different bags, so an id from one
  // list lying in the other bag is left alone.
  RemoveExpired(3, {{40544, 40718}});
  RemoveExpired(5, {{50805, 50999}, {53001, 53047}});
  return TEffectEnd::Now;
}

TEffectEnd Service57(const TServiceCall&) {
  if (Carried(40787) == 0) return Refuse("身上无武功手札");
  // Higher levels pay less: level 0 takes entry 0 (50000), levels 1-9 entry 1 (40000), and level
  // 57 gives 57 / 10 + 1 = 6, which is 10000. Level 110 would give 12, one past the table, hence
  // the cap at 11.
  const int32_t level = ServiceRole().FTierThreeSkills[0].Level;
  // Levels of 110 and above pay the last fee rather than reading past it.
  const int32_t index = std::min<int32_t>(level == 0 ? 0 : level / 10 + 1, 11);
  const int32_t fee = RecordArtFees[index];
  if (int64_t(OwnRoleMoney()) < fee) return RefuseText(GB("钱不够，纪录费用：") + std::to_string(fee));
  // Nothing is charged here. The answer arrives later, so the command form is tested again inside
  // the callback, and a refusal is passed on as well as an OK.
  AskConfirm(0, GB("记录武功要花银两") + std::to_string(fee) + GB("，要记录吗？"), [](bool OK) {
    if (CommandForm) CommandForm->OnRecordArtAnswer(OK, 0);
  });
  return TEffectEnd::Now;
}

// Low byte first: 0x1234 becomes 0x34, 0x12. The string always has two characters, and a zero byte
// is kept as one of them.
std::string Word(uint16_t Value) { return {char(Value & 0xFF), char(Value >> 8)}; }

TEffectEnd Service214(const TServiceCall&) {
  TListSetup setup{"add004", 302, 228, 196, 144, "", {-1, 31}, {-1, -1}, -1, ForgeChoice,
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
TEffectEnd PillList(const char* Title, std::function<void(int32_t)> Choice, bool Conversion) {
  TListSetup setup{"add005", 280, 120, 238, 210, GB(Title), {2113, 31}, {16, -1}, -1, std::move(Choice), {}};
  // With only 37311 carried this is 3, and the conversion list holds 37309, 37310, 37312 and
  // 37313. Its third line is then 37312, so a line number alone does not name the pill; ListTag
  // keeps the gap. Without conversion all five are listed and the tag stays 0.
  int32_t carried = 0;  // the number of the pill carried
  for (uint16_t pill = 37309; pill <= 37313; ++pill) {
    if (Conversion && Carried(pill) > 0) carried = pill - 37308;
    else setup.Lines.push_back(ItemName(pill));
  }
  if (TDorv_Form* list = SetUpList(setup)) {
    list->ListTag = carried;
    list->ShowList(1);
    list->SetLineHeight(30);
    list->SetTextTop(50);
  }
  return TEffectEnd::Now;
}

TEffectEnd Service216(const TServiceCall&) {
  const Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  // One active effect among 2-6 is enough to refuse. Without an own figure the loop does not run
  // and the list opens.
  for (int effect = 2; own && effect <= 6; ++effect)
    if (own->FFlashEffects[effect].Active) return Refuse("请先卸劲");
  return PillList("选择要转换的五行内丹", InnerPillConvertChoice, true);
}

TEffectEnd Service227(const TServiceCall&) {
  TListSetup setup{"cwugon2", 280, 140, 295, 326, GB("请点选要查询的物品效用"), {2113, 31}, {42, -1}, -1,
                   ItemEffectQueryChoice, {GB("根骨令牌"), GB("胆识令牌")}};
  if (TDorv_Form* list = SetUpList(setup)) list->ShowList(2);
  return TEffectEnd::Now;
}

TEffectEnd Service142(const TServiceCall&) {
  if (!Online25Hours()) return Refuse("上线时数不足");
  if (::IsMerchantFigure()) return Refuse("商人不能拥有此武器");
  // One free record of the two is enough to go on. The materials are only counted here, not taken.
  if (AttributeWeaponRecordTaken(1) && AttributeWeaponRecordTaken(2))
    return Refuse("养成武器数量上限已满");
  if (Carried(44025) < 2 || Carried(44015) < 3 || Carried(44170) < 5) return Refuse("所需原料不足");
  OpenItemListPopup(0, 5, std::string());
  return TEffectEnd::Now;
}

const TEquipSlot& Weapon() { return ServiceRole().FEquipment[6]; }

// True means the refusal has already been given, so callers just end the effect and must not
// refuse a second time.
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
  // The weapon's durability field holds its serial here, not wear. If no record has that serial,
  // the service ends with neither a request nor a message.
  if (FindAttributeWeaponRecord(uint16_t(Weapon().Durability), 4) != 0)
    return One(SubCode, Word(Weapon().Durability));
  return TEffectEnd::Now;
}

TEffectEnd Service143(const TServiceCall&) {
  if (RaisedWeaponRefused()) return TEffectEnd::Now;
  // Exactly 300000 is enough. The weapon is checked before money and materials, so its refusal
  // comes first.
  if (OwnRoleMoney() <= 299999) return Refuse("金钱不足");
  if (Carried(44015) == 0) return Refuse("所需原料不足");
  return RaisedWeaponRequest(57);
}

TEffectEnd Service144(const TServiceCall&) {
  if (RaisedWeaponRefused()) return TEffectEnd::Now;
  if (OwnRoleMoney() <= 499999) return Refuse("金钱不足");
  const Twb_Role& role = ServiceRole();
  // Each value must be at least a third of its maximum: with a maximum of 100, 33 gives 99 and is
  // refused, 34 passes. FQi is widened first so that tripling it cannot overflow 32 bits. The last
  // test catches a zero FQi whose maximum is also zero, which the comparison would let through.
  if (role.FJing * 3 < role.FMaxJing || int64_t(role.FQi) * 3 < role.FMaxQi ||
      role.FShen * 3 < role.FMaxShen || role.FQi < 1)
    return Refuse("精气神不足");
  return RaisedWeaponRequest(58);
}

TEffectEnd Service183(const TServiceCall&) {
  // Unlike the raised weapons, the serial is sent without looking for a record first.
  if (WearsAncientWeapon()) return One(117, Word(Weapon().Durability));
  return Refuse("请先装备上古武器");
}

TEffectEnd Service201(const TServiceCall&) {
  // The three conditions share one refusal, so the player is not told which one failed. Exactly
  // 3600000 is enough.
  if (Carried(44091) < 10 || Carried(37185) < 3 || OwnRoleMoney() < 3600000) return Refuse("条件不足");
  OpenItemListPopup(0, 34, std::string());
  return TEffectEnd::Now;
}

TEffectEnd Service202(const TServiceCall&) {
  // This starts false so that a missing stage is refused like an empty shrine. An entry counts
  // only with ritual time left and a kind set.
  bool kept = false;
  if (StageCtrl)
    for (const auto& guardian : StageCtrl->FShrines) kept = kept || (guardian.RitualTime > 0 && guardian.Kind);
  if (!kept) return Refuse("没有寄祀的守护神");
  OpenItemListPopup(0, 35, std::string());
  return TEffectEnd::Now;
}

}  // namespace

// The number given to Register is the key within its table, and the event and NPC tables are
// separate, so a service must be entered in the right one.
void Items::RegisterServices(ServiceTables& Tables) {
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  npc.Register(25, "Service25", Service25);
  npc.Register(41, "Service41", Service41);
  npc.Register(57, "Service57", Service57);
  event.Register(142, "Service142", Service142);
  event.Register(143, "Service143", Service143);
  event.Register(144, "Service144", Service144);
  event.Register(183, "Service183", Service183);
  event.Register(201, "Service201", Service201);
  event.Register(202, "Service202", Service202);
  event.Register(214, "Service214", Service214);
  // The lambda supplies the title, choice and mode that PillList needs, since a service takes only
  // the call.
  event.Register(215, "Service215", [](const TServiceCall&) {
    return PillList("选择五行内丹", InnerPillChoice, false);
  });
  event.Register(216, "Service216", Service216);
  event.Register(224, "Service224", [](const TServiceCall&) {
    if (OwnRoleMoney() <= 499999) return Refuse("钱不够");
    if (Carried(44015) < 3) return Refuse("条件不足");
    if (Dorv_Form) Dorv_Form->ShowEquipChoice(1);
    return TEffectEnd::Now;
  });
  event.Register(227, "Service227", Service227);
}
