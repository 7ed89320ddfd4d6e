// The feature commands of the map scripts (effect type 27): the sub-command
// selects the feature, the second parameter carries its argument.
#include <iterator>
#include <string>

#include "contests/service_windows.h"
#include "contests/tournament_windows.h"
#include "engine/rounding.h"
#include "scene/scene_effect_choices.h"
#include "events/service_windows.h"
#include "frame/wb_commandform.h"
#include "games/luck/slot_machine.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/MovingPic.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "shell/tables/mercenary_kinds.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/services/mercenary_form.h"
#include "travel/service_windows.h"
#include "travel/sea_headquarters_choices.h"
#include "ui/server_lists.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_scroll.h"
#include "world/man_helpers.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

int32_t Argument(const TServiceCall& Call) { return Call.Effect.NumA; }

std::string Byte(int32_t Value) { return std::string(1, char(Value & 0xFF)); }

std::string LittleEndian(uint32_t Value, int Bytes) {
  std::string text;
  for (int i = 0; i < Bytes; ++i) text += char((Value >> (8 * i)) & 0xFF);
  return text;
}

TEffectEnd Command1(const TServiceCall&) {
  if (OwnRole->IsMercenaryListFull())
    return Refuse("你目前拥有的佣兵人数已达最大数量,无法再雇用佣兵!");
  Ttul_MercenaryForm& window = CreateWhenMissing(MercenaryForm);
  window.FRequestedPage = 1;
  window.FEntries.assign(MercenaryKindRows, Ttul_Mercenary());
  for (size_t i = 0; i < MercenaryKindRows; ++i) {
    const TMercenaryKind& hire = Ttul_MercenaryKinds[i];
    Ttul_Mercenary& record = window.FEntries[i];
    record.Kind = hire.Kind;
    record.Name = GB(hire.Name);
    record.Level = uint16_t(hire.Level);
    record.Experience = hire.Experience;
    record.Qi = hire.Qi;
    record.MaxQi = hire.MaxQi;
    record.Price = hire.Price;
  }
  window.Open(window.FRequestedPage);
  return TEffectEnd::Now;
}

TEffectEnd Command2(const TServiceCall& Call) {
  Sender()->SendHeadquartersBid(1, uint8_t(Argument(Call)), 0);
  return TEffectEnd::Now;
}

TEffectEnd Command3(const TServiceCall& Call) {
  if (!OrgManager || OrgManager->GetMyRank() != 1) return Refuse("非帮主");
  OrgManager->FBidHq = uint8_t(Argument(Call));
  if (TextInputForm)
    TextInputForm->ShowNumberInput(GB("请输入要竞标的价钱"), 0, [](bool OK, int32_t Price) {
      if (OrgManager) OrgManager->OnBidAmount(OK, Price);
    });
  return TEffectEnd::Now;
}

TEffectEnd Command4(const TServiceCall& Call) {
  if (OwnManOrgId() == 0) return Refuse("你不是组织成员");
  if (const Twb_NPC* npc = Call.Npc(); npc && CommandForm) CommandForm->FTalkTargetId = npc->FNpcId;
  if (OrgManager) OrgManager->FBidHq = uint8_t(Argument(Call));
  Sender()->SendFamily94(8, 0, uint8_t(Argument(Call)), "");
  return TEffectEnd::Now;
}

// A window of the route kind, made, registered and opened when missing.
template <class T>
TEffectEnd OpenOnce(std::unique_ptr<T>& Window, int32_t Argument) {
  if (!Window) CreateWhenMissing(Window).Open(Argument);
  return TEffectEnd::Now;
}

TEffectEnd Command9(const TServiceCall& Call) {
  CreateWhenMissing(FactionRaceForm).Open(Argument(Call));
  return TEffectEnd::Now;
}

TEffectEnd Command10(const TServiceCall& Call) {
  Sender()->SendTournamentCommand(8, Byte(Argument(Call)) + std::string(3, '\0'));
  return TEffectEnd::Now;
}

// The timed cursor action: the animated cursor for the argument's seconds;
// its end (or a break) ends the effect.
TEffectEnd Command12(const TServiceCall& Call) {
  if (MouseCursor) {
    // The seconds come from the map's effect table: their milliseconds are
    // held to what the cursor's count can take.
    MouseCursor->SetTimedDuration(ClampToInt32(int64_t(Argument(Call)) * 1000));
    MouseCursor->SetActionCursor(2, 53, "cursor\\Cur40_02.ani");
  }
  return TEffectEnd::Waits;
}

// The tool-group list: a scrolled list of the 27 tool groups whose bar
// stands at x 361, its buttons at x 362; the hovered group's items show
// beside it.
TEffectEnd ToolGroupList() {
  TListSetup setup{"get003", 280, 85, 411, 368, GB("请选择工具组"), {65028, 65535}, {22, 45}, -1,
                   ToolGroupChoice, {}};
  for (int32_t group = 1; group <= ToolGroupCount; ++group) setup.Lines.push_back(ToolGroupName(group));
  TDorv_Form* list = SetUpList(setup);
  if (!list) return TEffectEnd::Now;
  list->OnHover = ToolGroupHover;
  list->ScrollBar->SetBounds(361, list->ScrollBar->FUpButton->FTop, 15, 368 - 87);
  list->SetScrollUpButton(362, 0, 0, 0);
  list->SetScrollDownButton(362, 313, 0, 0);
  list->SetScrollThumb(362, 0, 0, 0);
  list->OffsetScrollBar(-2, -28);
  list->ShowList(2);
  return TEffectEnd::Now;
}

TEffectEnd Command33(const TServiceCall& Call) {
  std::string payload;
  switch (Argument(Call)) {
    case 1: payload = "\x01"; break;
    case 2: payload = "\x02"; break;
    case 4: payload = "\x1E"; break;
    case 5: payload = "\x1F"; break;
    case 6: payload = "\x20"; break;
    case 3: return ToolGroupList();
    default: break;
  }
  if (!payload.empty()) payload = LittleEndian(58239, 2) + std::string(2, '\0') + char(200) + payload;
  // The effect ends before the request goes.
  Call.Scene.EndEffect();
  Sender()->SendFamilyA3(18, payload);
  return TEffectEnd::Ended;
}

TEffectEnd Command36(const TServiceCall& Call) {
  switch (Argument(Call)) {
    case 1: Sender()->SendDepositItems(); break;
    case 2: Sender()->RequestDepositPlayers(); if (HighLevelSkill) HighLevelSkill->FDepositMode = 1; break;
    case 3: Sender()->RequestDepositPlayers(); if (HighLevelSkill) HighLevelSkill->FDepositMode = 2; break;
    case 6: Sender()->RequestDepositPlayers(); if (HighLevelSkill) HighLevelSkill->FDepositMode = 3; break;
    case 4: Sender()->SendCollectDepositedItems(); break;
    case 5: Sender()->RequestDepositedItems(); break;
    default: break;
  }
  return TEffectEnd::Now;
}

TEffectEnd Command37(const TServiceCall& Call) {
  switch (Argument(Call)) {
    case 1: return One(28, "\x01");
    case 2:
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
  const int32_t kind = Argument(Call);
  if ((kind == 1 || kind == 2) && !EminentFight_SelectNpc)
    CreateWhenMissing(EminentFight_SelectNpc).Show(uint8_t(kind), 0);
  return TEffectEnd::Now;
}

TEffectEnd Command39(const TServiceCall& Call) {
  if (Argument(Call) != 2) return TEffectEnd::Now;
  return Campaign(51858, 0, 480200, 14);
}

TEffectEnd Command44(const TServiceCall& Call) {
  if (Argument(Call) == 1) {
    if (!OwnOrgHoldsSeaHeadquarters()) return Refuse("你不是海上总坛组织人员");
    Sender()->SendHeadquartersWar(70, "");
    return TEffectEnd::Now;
  }
  if (Argument(Call) == 2) {
    if (!CommandForm || !CommandForm->FSeaBattle) return Refuse("总坛攻防战尚未开始");
    if (OwnManOrgId() == 0) return Refuse("没有组织无法进入海上攻防战");
    TListSetup setup{"cwugon2", 280, 140, 295, 326, GB("总坛攻防战时间已到，欲加入何方？"), {21, 31}, {40, 40},
                     -1, HeadquartersWarSideChoice,
                     {GB("1.加入攻方"), GB("2.加入守方"), GB("3.取消")}};
    if (TDorv_Form* list = SetUpList(setup)) list->ShowList(2);
  }
  return TEffectEnd::Now;
}

TEffectEnd Command45(const TServiceCall& Call) {
  const int32_t side = Argument(Call);
  if (side >= 1 && side <= 3) Sender()->SendSeaZoneCommand(8, Byte(side));
  return TEffectEnd::Now;
}

TEffectEnd Command47(const TServiceCall& Call) {
  Twb_NPC* npc = Call.Npc();
  if (!npc || npc->FNpcId < 41234 || npc->FNpcId > 41243) return TEffectEnd::Now;
  // Only the ten trap kinds make a trap; another kind leaves the NPC shown.
  StartMechanismTrap(Argument(Call) - 2, *npc);
  return TEffectEnd::Now;
}

TEffectEnd Command48(const TServiceCall& Call) {
  const int32_t value = Argument(Call);
  if (value >= 1 && value <= 7) Sender()->SendFamily9E55(Byte(value));
  return TEffectEnd::Now;
}

TEffectEnd Command49(const TServiceCall& Call) {
  if (Argument(Call) != 1) return TEffectEnd::Now;
  return One(174, "\x03" + LittleEndian(uint32_t(OwnRole->FId), 4) + LittleEndian(600, 4) +
                      LittleEndian(uint32_t(Argument(Call)), 2));
}

TEffectEnd Command50(const TServiceCall& Call) {
  if (Argument(Call) == 1) {
    if (Carried(58988) == 0) return Refuse("身上无拉霸卷");
  } else if (Argument(Call) == 2) {
    if (!StageCtrl || StageCtrl->FOnlineTime < 1200) return Refuse("上线时数不足");
    if (OwnRoleMoney() <= 88887) return Refuse("金钱不足");
  } else {
    return TEffectEnd::Now;
  }
  if (!Dorv_Laba) CreateWhenMissing(Dorv_Laba).Open(Argument(Call) == 1 ? 8 : 9);
  return TEffectEnd::Now;
}

TEffectEnd Command51(const TServiceCall& Call) {
  if (Argument(Call) == 2) return One(192, "\x02");
  if (Argument(Call) != 1) return TEffectEnd::Now;
  if (OwnRoleMoney() <= 19999) return Refuse("金钱不足");
  CreateWhenMissing(Gorp_SelBallForm).Open();
  return TEffectEnd::Now;
}

TEffectEnd Command52(const TServiceCall& Call) {
  if (Carried(33250) == 0) return Refuse("身上无聚宝盒");
  const int32_t size = Argument(Call);
  if (size < 1 || size > 3) return TEffectEnd::Now;
  const uint32_t least[4] = {0, 200000, 400000, 800000};
  if (OwnRoleMoney() < least[size]) return Refuse("金钱不足");
  return One(193, Byte(size));
}

}  // namespace

TEffectEnd RunFeatureCommandOf(int32_t Command, const TServiceCall& Call) {
  if (!OwnRole || !MsgSender) return TEffectEnd::Now;
  switch (Command) {
    case 1: return Command1(Call);
    case 2: return Command2(Call);
    case 3: return Command3(Call);
    case 4: return Command4(Call);
    case 5: return OpenOnce(Dorv_CartTicket, Argument(Call));
    case 6: return OpenOnce(Dorv_CartSchedule, Argument(Call));
    case 9: return Command9(Call);
    case 10: return Command10(Call);
    case 12: return Command12(Call);
    case 32: OpenServerListPopup(255, 110, ""); return TEffectEnd::Now;
    case 33: return Command33(Call);
    case 36: return Command36(Call);
    case 37: return Command37(Call);
    case 38: return Command38(Call);
    case 39: return Command39(Call);
    case 44: return Command44(Call);
    case 45: return Command45(Call);
    case 46:
      StartArrowVolley();
      return TEffectEnd::Now;
    case 47: return Command47(Call);
    case 48: return Command48(Call);
    case 49: return Command49(Call);
    case 50: return Command50(Call);
    case 51: return Command51(Call);
    case 52: return Command52(Call);
    default: return TEffectEnd::Now;
  }
}
