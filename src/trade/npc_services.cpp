// The NPC and event services of the inn, the post office, the escort agency, the bank, the zone
// store, the owl and the strong box: one small function per service, its checks in the order of its
// row, its refusals ending the effect at once; registered in the service tables.
#include <string>

#include "scene/Mirt_EventClass.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "scene/wb_scene.h"
#include "trade/bank.h"
#include "trade/jobs.h"
#include "trade/shop.h"
#include "trade/mall.h"

namespace {

// Reports Waits instead of Now, so sending the request does not finish the effect. The wait check
// is raised only when an event pack exists.
TEffectEnd Service0(const TServiceCall&) {
  Sender()->SendInnRest();
  if (EventPack) EventPack->FWaitCheck = 1;
  return TEffectEnd::Waits;
}

// The post office handler is made before the request goes out, so it is already there when an
// answer comes.
TEffectEnd Service3(const TServiceCall&) {
  CreateWhenMissing(VW_PostOfficeHandle);
  Sender()->SendEffect3B();
  return TEffectEnd::Now;
}

TEffectEnd Service4(const TServiceCall&) {
  // A throttled call still ends the effect normally; it only leaves out the work, with no notice.
  if (!ServiceRole().ThrottleAction()) return TEffectEnd::Now;
  if (CommandForm) CommandForm->FItemWindowAllowed = 0;
  // Services 4, 5, 6 and 11 share this one handler pointer and pass the kinds 1 to 4.
  CreateWhenMissing(VW_BodyGaurdHandle, uint8_t(1)).OpenConsign();
  return TEffectEnd::Now;
}

TEffectEnd Service5(const TServiceCall&) {
  if (!ServiceRole().ThrottleAction()) return TEffectEnd::Now;
  CreateWhenMissing(VW_BodyGaurdHandle, uint8_t(2)).RequestGoods();
  return TEffectEnd::Now;
}

TEffectEnd Service6(const TServiceCall&) {
  CreateWhenMissing(VW_BodyGaurdHandle, uint8_t(3)).ShowJobMenu();
  return TEffectEnd::Now;
}

TEffectEnd Service7(const TServiceCall&) {
  GetBankHandle().AskDeposit();
  return TEffectEnd::Now;
}

// Asks for the account with purpose 0, unthrottled; service 10 makes the same request with 1
// behind the throttle.
TEffectEnd Service8(const TServiceCall&) {
  RequestBankAccountFor(0);
  return TEffectEnd::Now;
}

TEffectEnd Service9(const TServiceCall&) {
  if (ServiceRole().ThrottleAction()) GetBankHandle().OpenItemWindow();
  return TEffectEnd::Now;
}

TEffectEnd Service10(const TServiceCall&) {
  if (ServiceRole().ThrottleAction()) RequestBankAccountFor(1);
  return TEffectEnd::Now;
}

TEffectEnd Service11(const TServiceCall&) {
  CreateWhenMissing(VW_BodyGaurdHandle, uint8_t(4)).DeliverJobItem();
  return TEffectEnd::Now;
}

TEffectEnd Service12(const TServiceCall&) {
  CreateWhenMissing(VW_PostOfficeHandle).DeliverLetter();
  return TEffectEnd::Now;
}

TEffectEnd Service26(const TServiceCall&) {
  // A new handler of kind 3 replaces the current one.
  VW_BodyGaurdHandle = std::make_unique<TVW_BodyGaurdHandle>(uint8_t(3));
  // The new handler was built before the assignment freed the old one, so pointers kept to the old
  // one are dead from here on. The menu shows only when the job may be taken, but the effect ends
  // either way.
  if (VW_BodyGaurdHandle->CanTakeValuableJob()) VW_BodyGaurdHandle->ShowValuableJobMenu();
  return TEffectEnd::Now;
}

// Ends as Waits because the window stays open after this function has returned or shown it.
TEffectEnd Service37(const TServiceCall&) {
  TMirt_ZoneStoreResForm& window = CreateWhenMissing(Mirt_ZoneStoreResForm);
  window.SetVisible(true);
  window.ShowModal();
  // Opened again it is still listed once.
  RegisterOnce(&window);
  return TEffectEnd::Waits;
}

TEffectEnd Service40(const TServiceCall&) {
  GetBankHandle().AskRemitName();
  return TEffectEnd::Now;
}

// The first failing check gives the only notice. The limits are sharp: level 75 is refused and 76
// passes, 299 items pass and 300 are refused. Nothing is added to the bags here; a call that
// passes only sends the request.
TEffectEnd Service114(const TServiceCall&) {
  if (!IsMerchantFigure()) return Refuse("不是商人 无法购买枭");
  if (Carried(58384) >= 1) return Refuse("已经有一支枭了");
  if (ServiceRole().FStoveLevel <= 75) return Refuse("等级过低 无法购买枭");
  if (ServiceRole().CountItemsButBag5() >= 300) return Refuse("空间或负重不足");
  Sender()->SendFamily9E32();
  return TEffectEnd::Now;
}

}  // namespace

void Trade::RegisterServices(ServiceTables& Tables) {
  // Each table has its own numbers: this 10 in the handover table and service 10 in the NPC table
  // do not clash.
  Tables.Handover.Register(10, "ShopEffect", [](const TServiceCall& Call) {
    // A new store replaces the former one before the list is requested, so rows of the last shop
    // cannot mix with the answer.
    MirtStore = std::make_unique<TMirt_Store>();
    if (MsgSender) MsgSender->RequestShopList(uint16_t(Call.Effect.NumB));
    return TEffectEnd::Waits;
  });
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  npc.Register(0, "Service0", Service0);
  npc.Register(3, "Service3", Service3);
  npc.Register(4, "Service4", Service4);
  npc.Register(5, "Service5", Service5);
  npc.Register(6, "Service6", Service6);
  npc.Register(7, "Service7", Service7);
  npc.Register(8, "Service8", Service8);
  npc.Register(9, "Service9", Service9);
  npc.Register(10, "Service10", Service10);
  npc.Register(11, "Service11", Service11);
  npc.Register(12, "Service12", Service12);
  npc.Register(26, "Service26", Service26);
  npc.Register(37, "Service37", Service37);
  npc.Register(40, "Service40", Service40);
  event.Register(114, "Service114", Service114);
  event.Register(149, "Service149", [](const TServiceCall&) {
    // The same Gorp_store as the menu's mall command uses, so whichever comes first creates the
    // form for both.
    CreateWhenMissing(Gorp_store).Open();
    return TEffectEnd::Now;
  });
  event.Register(152, "Service152", [](const TServiceCall&) {
    CreateWhenMissing(Pelk_ApplyStrongBox).Open(3);
    return TEffectEnd::Now;
  });
}
