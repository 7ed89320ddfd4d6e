// The NPC and event services of the pet shop and pet care, pet training and the shark: one small
// function per service, its checks in the order of its row, its refusals ending the effect at once;
// registered in the service tables.
#include <string>

#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "pets/pet_skill_windows.h"
#include "pets/pet_shop_windows.h"
#include "pets/shark_rooms.h"
#include "pets/shark_windows.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/service_table.h"
#include "shell/wb_stage.h"
#include "world/wb_man.h"

namespace {

bool PetFollows() { return ServiceRole().FCurPet != 0; }

// False also when there is no character or no pet object, so callers ask whether a pet follows
// before they ask this.
bool PetAway() {
  const Twb_Man* own = OwnMan();
  return own && own->FPet && own->FPet->IsAway();
}

// Stricter than PetFollows: the role must name a current pet and the pet object must exist in the
// world as well. Services 79 and 80 use it.
bool PetObjectFollows() {
  const Twb_Man* own = OwnMan();
  return own && own->FPet && PetFollows();
}

// Shows the refusal itself and returns true, so a caller only has to stop. With a full list and a
// following pet, the full list is the reason shown.
bool PetShopRefused() {
  if (ServiceRole().IsPetListFull()) {
    Refuse("你目前拥有的Q宝已达最大数量,无法再雇用!");
    return true;
  }
  if (PetFollows()) {
    Refuse("身上已有一只Q宝,无法再购买,请先寄养");
    return true;
  }
  return false;
}

TEffectEnd Service38(const TServiceCall&) {
  if (!PetShopRefused()) CreateWhenMissing(Tul_PetStoreForm).Open();
  return TEffectEnd::Now;
}

// Money or items on the pet are refused before anything else, even before asking whether a pet
// follows. 1000 is the least money that passes; the amount is only checked here, not deducted.
TEffectEnd Service42(const TServiceCall&) {
  if (ServiceRole().GetPetMoney() != 0 || ServiceRole().PetCarriesItems())
    return Refuse("目前Q宝还有金钱或物品,无法寄养");
  if (!PetFollows()) return Refuse("目前无Q宝跟随,无法使用此指令");
  if (PetAway()) return Refuse("目前Q宝外出,无法寄放Q宝");
  if (OwnRoleMoney() <= 999) return Refuse("银两不足,无法使用此功能");
  Sender()->SendFosterQPet();
  return TEffectEnd::Now;
}

// Passing needs HasPetWithMe true while no pet follows, so HasPetWithMe cannot be read as a test
// for a following pet.
TEffectEnd Service43(const TServiceCall&) {
  if (!ServiceRole().HasPetWithMe()) return Refuse("目前无Q宝可供领取");
  if (PetFollows()) return Refuse("身上已有一只Q宝,无法再领取,请先寄养");
  Sender()->SendCollectQPet();
  return TEffectEnd::Now;
}

TEffectEnd Service44(const TServiceCall&) {
  if (!PetShopRefused()) Sender()->SendQPetShop(2, 0);
  return TEffectEnd::Now;
}

// Services 45 and 46: heal or rest the following pet.
TEffectEnd PetCare(const char* AwayText, uint32_t LeastMoney, void (Twb_MsgSender::*Send)()) {
  if (!PetFollows()) return Refuse("目前无Q宝跟随,无法使用此指令");
  if (PetAway()) return Refuse(AwayText);
  // The bound itself passes: with 500 needed, 499 is refused and 500 is sent. Send is a member
  // pointer, so services 45 and 46 differ only in text, amount and message.
  if (OwnRoleMoney() < LeastMoney) return Refuse("银两不足,无法使用此功能");
  (Sender()->*Send)();
  return TEffectEnd::Now;
}

TEffectEnd Service45(const TServiceCall&) {
  return PetCare("目前Q宝外出,无法治疗", 500, &Twb_MsgSender::SendHealQPet);
}

TEffectEnd Service46(const TServiceCall&) {
  return PetCare("目前Q宝外出,无法休息", 100, &Twb_MsgSender::SendRestQPet);
}

// One text for four causes, growth, money, mood and fatigue, so the player is not told which one
// failed.
const char* const PetTrainingRefusal = "Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行";

// Passes once per pet, as any skill experience refuses it. It needs at least 30000 growth, 30000
// money and 50 mood, and fatigue of at most 199.
TEffectEnd Service79(const TServiceCall&) {
  const Twb_Role& role = ServiceRole();
  if (!PetObjectFollows()) return Refuse("目前无Q宝跟随,无法使用此指令");
  if (PetAway()) return Refuse("Q宝外出或修行去,无法使用此指令");
  if (role.GetPetKind() == 52009) return Refuse("猫头鹰和蝙蝠不能开发职业技能");
  if (role.GetPetSkillExp() > 0) return Refuse("你的Q宝已开发过职业技能");
  if (role.GetPetGrowth() < 30000 || OwnRoleMoney() < 30000 || role.GetPetMood() < 50 ||
      role.GetPetFatigue() > 199)
    return Refuse(PetTrainingRefusal);
  // Built by count because the string must hold one zero byte; made from a literal it would come
  // out with no bytes.
  Sender()->SendPetSkillChoice(std::string(1, '\0'));
  return TEffectEnd::Now;
}

// Needs at least 5000 growth, 3000 money and 50 mood, and fatigue of at most 199. It sends nothing
// itself but opens the skill window.
TEffectEnd Service80(const TServiceCall&) {
  const Twb_Role& role = ServiceRole();
  if (!PetObjectFollows()) return Refuse("目前无Q宝跟随,无法使用此指令");
  if (PetAway()) return Refuse("Q宝外出或修行去,无法使用此指令");
  if (role.GetPetGrowth() <= 4999 || OwnRoleMoney() <= 2999 || role.GetPetMood() <= 49 ||
      role.GetPetFatigue() >= 200)
    return Refuse(PetTrainingRefusal);
  CreateWhenMissing(Pelk_SelSkillForm).Show();
  return TEffectEnd::Now;
}

TEffectEnd Service81(const TServiceCall&) {
  Sender()->SendPetCommand21();
  return TEffectEnd::Now;
}

// False also without StageCtrl, so Service148 may read the shark's satiety through StageCtrl once
// this has passed.
bool SharkKept() { return StageCtrl && StageCtrl->FShark.SharkId != 0; }

TEffectEnd Service146(const TServiceCall&) {
  if (OwnRoleMoney() <= 9999) return Refuse("金钱不足！");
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
  // Satiety of 10 is still refused; 11 is the least that may race.
  if (StageCtrl->FShark.Satiety <= 10) return Refuse("饱食度不足，无法参与比赛...");
  Sender()->SendFamily9F(std::string(1, char(19)));
  CreateWhenMissing(Gorp_SharkRaceMenu).FillRooms(std::string());
  return TEffectEnd::Now;
}

}  // namespace

// The number is the key a service is called by. Pet services go into the NPC table and the three
// shark services into the event table, so a number has to be registered in the table that will be
// searched for it.
void Pets::RegisterServices(ServiceTables& Tables) {
  ServiceTable& event = Tables.Event;
  ServiceTable& npc = Tables.Npc;
  npc.Register(38, "Service38", Service38);
  npc.Register(42, "Service42", Service42);
  npc.Register(43, "Service43", Service43);
  npc.Register(44, "Service44", Service44);
  npc.Register(45, "Service45", Service45);
  npc.Register(46, "Service46", Service46);
  npc.Register(79, "Service79", Service79);
  npc.Register(80, "Service80", Service80);
  npc.Register(81, "Service81", Service81);
  event.Register(146, "Service146", Service146);
  event.Register(147, "Service147", Service147);
  event.Register(148, "Service148", Service148);
}
