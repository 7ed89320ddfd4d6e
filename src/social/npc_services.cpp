// The NPC and event services of the bounty hunters, marriage and divorce, the mercenary, the jail
// list, the NPC talk and the organisations: one small function per service,
// its checks in the order of its row, its refusals ending the effect at once; registered in the
// service tables.
#include <string>

#include "battle/DZ_Unit.h"
#include "battle/battle_joins.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "social/services/mercenary_form.h"
#include "social/services/jail_list.h"
#include "social/service_windows.h"
#include "social/services/bounty_hunter.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_org.h"
#include "world/wb_player.h"

namespace {

bool Married() {
  std::string name = ServiceRole().FSpouseName;
  // In a name of blanks only the search finds nothing and returns npos, so this erases the whole
  // name. The next line then gets npos + 1, which is 0, and has nothing left to erase.
  name.erase(0, name.find_first_not_of(' '));
  name.erase(name.find_last_not_of(' ') + 1);
  return ServiceRole().FSpouseId != 0 || !name.empty();
}

// The sects whose disciples marry only as lay disciples: sect 10 needs
// exactly one piece of 50060, sect 19 one of 50521.
bool LayDiscipleRuleFails() {
  const uint16_t sect = ServiceRole().GetSectId();
  return (sect == 10 && Carried(50060) != 1) || (sect == 19 && Carried(50521) != 1);
}

// Sect 23 without exactly one piece of 50606: marrying makes a traitor.
bool MarriageMakesTraitor() { return ServiceRole().GetSectId() == 23 && Carried(50606) != 1; }

const char* const TraitorQuestion = "贵门派结婚会触发叛派，确定要结婚吗？";

TEffectEnd Service15(const TServiceCall&) {
  CreateWhenMissing(VW_PrizeHunterHandle).PostBounty();
  return TEffectEnd::Now;
}

TEffectEnd Service16(const TServiceCall&) {
  CreateWhenMissing(VW_PrizeHunterHandle).RequestLicence();
  return TEffectEnd::Now;
}

// The checks that forbid the marriage come before the traitor question, so nobody is asked to
// betray a sect for a marriage that would be refused anyway.
TEffectEnd Service20(const TServiceCall&) {
  if (Married()) return Refuse("你已婚");
  if (LayDiscipleRuleFails()) return Refuse("俗家弟子才能结婚");
  if (MarriageMakesTraitor()) {
    AskConfirm(1, GB(TraitorQuestion), [](bool OK) {
      // The 1 tells OnMarriageConfirm that a proposal is meant; the wedding booking in Service28
      // passes 0.
      if (OwnRole) OwnRole->OnMarriageConfirm(OK, 1);
    });
    return TEffectEnd::Now;
  }
  // The pick is started first and outlives this effect, so its callback checks CommandForm again
  // when it runs.
  PickTarget([] {
    if (CommandForm) CommandForm->ProposalTargetPicked();
  });
  // Refuse serves as a hint here: it shows the request to choose the partner with care and ends
  // the effect while the pick goes on.
  return Refuse("请慎重点选你的结婚对象");
}

// The member pointer lets the plain and the paid divorce share one question. CommandForm is looked
// up only when the answer comes, so a form that is gone by then is not called.
void AskDivorce(void (Twb_CommandForm::*Answer)(bool, int32_t)) {
  AskConfirm(0, GB("你确定要离婚吗？"), [Answer](bool OK) {
    if (CommandForm) (CommandForm.get()->*Answer)(OK, 0);
  });
}

TEffectEnd Service21(const TServiceCall&) {
  if (!Married()) return Refuse("你不是已婚者");
  AskDivorce(&Twb_CommandForm::DivorceConfirmed);
  return TEffectEnd::Now;
}

TEffectEnd Service23(const TServiceCall&) {
  // Kind 0 means that no mercenary follows.
  if (ServiceRole().GetMercenaryKind() == 0) return Refuse("目前无佣兵跟随,无法使用此指令");
  Sender()->SendPetCommand02();
  return TEffectEnd::Now;
}

TEffectEnd Service24(const TServiceCall&) {
  Ttul_MercenaryForm& window = CreateWhenMissing(MercenaryForm);
  // Stored before the request goes out, because it decides which page the server's list will open.
  // The window is hidden until then.
  window.FRequestedPage = 2;
  if (MenuHandler) MenuHandler->HideForm(&window);
  Sender()->SendPetCommand03();
  return TEffectEnd::Now;
}

TEffectEnd Service28(const TServiceCall&) {
  if (LayDiscipleRuleFails()) return Refuse("俗家弟子才能结婚");
  // 1999 is refused and 2000 is enough. The money is only checked here, not taken.
  if (OwnRoleMoney() <= 1999) return Refuse("钱不够");
  if (Married()) return Refuse("已婚者不能预约婚礼");
  // The booking request below goes out only when no betrayal is at stake; otherwise the choice is
  // left to OnMarriageConfirm.
  if (MarriageMakesTraitor()) {
    AskConfirm(0, GB(TraitorQuestion), [](bool OK) {
      if (OwnRole) OwnRole->OnMarriageConfirm(OK, 0);
    });
    return TEffectEnd::Now;
  }
  Sender()->SendFamily8A(std::string(1, char(1)));
  return TEffectEnd::Now;
}

TEffectEnd Service29(const TServiceCall&) {
  Sender()->SendFamily8A(std::string(1, char(9)));
  return TEffectEnd::Now;
}

// Services 32 and 34: the jail list in mode 0 or 2.
TEffectEnd JailList(const TServiceCall& Call, uint8_t Mode) {
  Ttul_PureListForm& window = CreateWhenMissing(PureListForm);
  // The window is kept between calls, so the title is filled in once, while the mode is set each
  // time because both services share the window.
  if (window.FTitle.empty()) window.FTitle = GB("狱中玩家名单");
  window.FMode = Mode;
  // A keeper whose index has no jail asks for nothing.
  if (const Twb_NPC* npc = Call.Npc()) {
    const int32_t map = Ttul_PureListForm::JailMapOfIndex(npc->FJailNo);
    if (map >= 0) {
      window.FJailMap = map;
      Sender()->RequestJailList(uint16_t(map));
    }
  }
  return TEffectEnd::Now;
}

TEffectEnd Service39(const TServiceCall&) {
  Sender()->SendFamily8A(std::string(1, char(13)));
  return TEffectEnd::Now;
}

TEffectEnd Service47(const TServiceCall& Call) {
  // Checked before the talk target is set, so a talk already open keeps its own NPC.
  if (Dorv_NpcTalk && Dorv_NpcTalk->FVisible) return TEffectEnd::Now;
  if (const Twb_NPC* npc = Call.Npc(); npc && CommandForm) CommandForm->FTalkTargetId = npc->FNpcId;
  // Without DZ the mode counts as 0. Mode 1 opens talk 3; mode 0 joins the scripted battle when at
  // least one piece of 53071 is carried and opens talk 4 when none is. Other modes do nothing.
  const uint8_t mode = DZ ? DZ->FTalkMode : 0;
  if (mode == 1) OpenNpcTalk(3);
  else if (mode == 0 && Carried(53071) >= 1) JoinScriptedBattle();
  else if (mode == 0) OpenNpcTalk(4);
  return TEffectEnd::Now;
}

TEffectEnd Service83(const TServiceCall&) {
  // 2999999 is refused and 3000000 passes. The confirmed answer goes to PaidDivorceConfirmed
  // instead of the plain divorce.
  if (OwnRoleMoney() <= 2999999) return Refuse("身上钱不够");
  AskDivorce(&Twb_CommandForm::PaidDivorceConfirmed);
  return TEffectEnd::Now;
}

TEffectEnd Service84(const TServiceCall&) {
  // An organisation id of 0 means the player belongs to none.
  if (ServiceRole().GetOrgId() == 0) return Refuse("你不是组织成员");
  Sender()->SendActivityCommand(94, "");
  return TEffectEnd::Now;
}

}  // namespace

void Social::RegisterServices(ServiceTables& Tables) {
  ServiceTable& npc = Tables.Npc;
  npc.Register(15, "Service15", Service15);
  npc.Register(16, "Service16", Service16);
  npc.Register(20, "Service20", Service20);
  npc.Register(21, "Service21", Service21);
  npc.Register(23, "Service23", Service23);
  npc.Register(24, "Service24", Service24);
  npc.Register(28, "Service28", Service28);
  npc.Register(29, "Service29", Service29);
  // JailList needs a mode that a service call does not carry, so small lambdas supply it.
  npc.Register(32, "Service32", [](const TServiceCall& Call) { return JailList(Call, 0); });
  npc.Register(34, "Service34", [](const TServiceCall& Call) { return JailList(Call, 2); });
  npc.Register(39, "Service39", Service39);
  npc.Register(47, "Service47", Service47);
  npc.Register(83, "Service83", Service83);
  npc.Register(84, "Service84", Service84);
}
