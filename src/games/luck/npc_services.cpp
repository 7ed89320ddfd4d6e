// The NPC and event services of the lottery, the lotto, the slot machines and the activities: one
// small function per service, its checks in the order of its row, its refusals ending the effect at
// once; registered in the service tables.
#include <string>

#include "games/luck/TVW_Lottery_Unit.h"
#include "games/luck/lotteries.h"
#include "games/luck/lotto_window.h"
#include "games/luck/prize_choice.h"
#include "games/luck/slot_machine.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/Mirt_Effect.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"

namespace {

TEffectEnd Service27(const TServiceCall&) {
  TVW_LotteryHandle::Open();
  return TEffectEnd::Now;
}

TEffectEnd Service85(const TServiceCall&) {
  Sender()->SendActivityCommand(92, "");
  return TEffectEnd::Now;
}

TEffectEnd Service99(const TServiceCall&) {
  TB_SelectNumForm::Open();
  B_SelectNumForm->Show();
  return TEffectEnd::Waits;
}

// The slot machine in Mode, made, registered and opened when missing; an
// open machine is left as it is.
TEffectEnd SlotMachine(int32_t Mode) {
  if (!Dorv_Laba) CreateWhenMissing(Dorv_Laba).Open(Mode);
  return TEffectEnd::Now;
}

TEffectEnd SlotMachineWithToken(uint16_t Token, const char* Missing, int32_t Mode) {
  if (Carried(Token) == 0) return Refuse(Missing);
  return SlotMachine(Mode);
}

TEffectEnd Service100(const TServiceCall&) {
  TB_Num_Gift_Form::Open();
  B_Num_Gift_Form->Show();
  return TEffectEnd::Waits;
}

// The slot machine's prize choice, for players online long enough; not in
// the editions the main form marks (every edition it starts with).
TEffectEnd Service160(const TServiceCall&) {
  if (Form1 && (Form1->FEditionFlag1 || Form1->FEditionFlag2 || Form1->FEditionFlag3 || Form1->FEditionFlag4))
    return TEffectEnd::Now;
  if (!Online25Hours()) return Refuse(Online25HoursText);
  TZov_Laba_Select2::Open();
  return TEffectEnd::Now;
}

TEffectEnd Service196(const TServiceCall&) {
  if (OwnRoleMoney() < 60000) return Refuse("钱不够");
  return SlotMachine(4);
}

TEffectEnd Service207(const TServiceCall&) {
  ServiceRole().FSlotEventClosed = 0;
  QueueOne(169);
  return SlotMachine(5);
}

TEffectEnd Command50(const TServiceCall& Call) {
  if (Call.Effect.NumA == 1) {
    if (Carried(58988) == 0) return Refuse("身上无拉霸卷");
  } else if (Call.Effect.NumA == 2) {
    if (!StageCtrl || StageCtrl->FOnlineTime < 1200) return Refuse("上线时数不足");
    if (OwnRoleMoney() <= 88887) return Refuse("金钱不足");
  } else {
    return TEffectEnd::Now;
  }
  if (!Dorv_Laba) CreateWhenMissing(Dorv_Laba).Open(Call.Effect.NumA == 1 ? 8 : 9);
  return TEffectEnd::Now;
}

}  // namespace

void Games::RegisterServices(ServiceTables& Tables) {
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  npc.Register(27, "Service27", Service27);
  npc.Register(85, "Service85", Service85);
  npc.Register(99, "Service99", Service99);
  event.Register(100, "Service100", Service100);
  event.Register(101, "Service101", [](const TServiceCall&) {
    return SlotMachineWithToken(58216, "身上无拉霸卷", 1);
  });
  event.Register(104, "Service104", [](const TServiceCall&) {
    return SlotMachineWithToken(58240, "身上无拉霸卷", 2);
  });
  event.Register(110, "Service110", [](const TServiceCall&) {
    Sender()->SendActivityCommand(177, "");
    return TEffectEnd::Now;
  });
  event.Register(129, "Service129", [](const TServiceCall&) {
    Sender()->SendActivityCommand(179, "");
    return TEffectEnd::Now;
  });
  event.Register(155, "Service155", [](const TServiceCall&) {
    return SlotMachineWithToken(63055, "身上无游乐卷", 3);
  });
  event.Register(160, "Service160", Service160);
  event.Register(196, "Service196", Service196);
  event.Register(207, "Service207", Service207);
  event.Register(211, "Service211", [](const TServiceCall&) {
    return SlotMachineWithToken(37287, "身上无拉霸卷", 6);
  });
  event.Register(213, "Service213", [](const TServiceCall&) {
    return SlotMachineWithToken(37293, "身上无天神币", 7);
  });
  Tables.Feature.Register(50, "Command50", Command50);
}
