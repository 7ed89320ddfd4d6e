// The pet, follower and household commands of the command menu: the pet
// and its trade, the mercenary, the house and its tax, the game tables, the
// refuse-receive list, the porter or servant, the inlay menu and the book
// boy; and the confirmations of the explosive boat and the doll cart.
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "frame/command_table.h"
#include "items/command_choices.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/DrillWugon.h"
#include "social/services/mercenary_form.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"

using namespace CommandMenu;

namespace {

// The own man's pet: missing, or away on an errand or in training.
bool PetMissing() {
  const Twb_Man* own = OwnMan();
  return !own || !own->FPet;
}
bool PetAway() {
  const Twb_Man* own = OwnMan();
  return own && own->FPet && own->FPet->IsAway();
}

void PetStatus(Twb_CommandForm& Menu) {
  if (InWideStaffRange()) return;
  if (PetMissing()) return Notice("目前无Q宝跟随,无法使用此指令");
  if (PetAway()) return Notice("Q宝外出或修行去,无法使用此指令");
  if (!OwnRole || OwnRole->FCurPet == 0) return Notice("目前无Q宝跟随,无法使用此指令");
  Commands().Run(2017, Menu);
}

void PetTrade() {
  if (InWideStaffRange()) return;
  if (StageCtrl && StageCtrl->FInContest) return Notice("比赛中无法使用本指令");
  if (OwnRole && (OwnRole->GetPetMoney() > 0 || OwnRole->PetCarriesItems()))
    return Notice("目前Q宝还有金钱或物品,无法进行Q宝交易");
  if (PetMissing()) return Notice("目前无Q宝跟随,无法使用此指令");
  if (PetAway()) return Notice("Q宝外出或修行去,无法使用此指令");
  if (!GameSet || !GameSet->PetTradeEnabled()) return Notice("请先打开Q宝交易开关");
  PickTarget(PickShape, &Twb_CommandForm::PetTradePickPartner);
}

void MercenaryAttributes() {
  if (InWideStaffRange()) return;
  if (!OwnRole || OwnRole->FCurMercenary == 0) return Notice("目前无佣兵跟随,无法使用此指令");
  if (!MercenaryForm) {
    MercenaryForm = std::make_unique<Ttul_MercenaryForm>();
    if (MenuHandler) MenuHandler->AddForm(MercenaryForm.get());
  }
  // One entry from the current mercenary; the request below asks for its
  // fresh values.
  Ttul_Mercenary entry;
  entry.Kind = OwnRole->GetMercenaryKind();
  entry.Name = OwnRole->GetMercenaryName();
  entry.Level = uint16_t(OwnRole->GetMercenaryLevel());
  entry.Experience = OwnRole->GetMercenaryExp();
  entry.Qi = OwnRole->GetMercenaryQi();
  entry.MaxQi = OwnRole->GetMercenaryMaxQi();
  entry.Mode = uint8_t(OwnRole->GetMercenaryMode());
  MercenaryForm->FEntries.assign(1, entry);
  // While a battle state exists only the action-mode list opens.
  if (!DZ_Fight) MercenaryForm->Open(0);
  else if (MercenaryForm->FModeList) MercenaryForm->FModeList->Open(0);
  if (MsgSender) MsgSender->RequestMercenaryInfo();
}

void EnterGameTables(Twb_CommandForm& Menu) {
  if (InWideStaffRange()) return;
  const Twb_Man* own = OwnMan();
  if (own && own->FGroup) return Notice("组队中 无法进入小游戏");
  if (OwnRole && (OwnRole->FBoatId != 0 || OwnRole->FCartId != 0)) return Notice("目前状态无法使用");
  // A running cursor activity is put aside for the game-kind menu's or the
  // hall's close (or the mini-game's end) to restore. Only the picture goes
  // back to the arrow: the shape and the work state stay, so that the scene
  // tick carries the action on meanwhile and the restore finds it.
  if (MouseCursor) {
    const int32_t shape = MouseCursor->FShape;
    const uint8_t work = MouseCursor->FWorkState;
    const bool skillPractice = shape == 88 && HighLevelSkill && HighLevelSkill->FPracticeMode == 2;
    if (DrillWugon) {
      MouseCursor->CancelMode();
      MouseCursor->FActionMode = 1;
    } else if (shape == 22 || shape == 47 || GoldStoveForm || work == 1 || work == 2 || skillPractice) {
      MouseCursor->FActionMode = shape == 22 ? 2 : 3;
      MouseCursor->ApplyShape(0);
    }
  }
  if (GoldStoveForm && GoldStoveForm->FVisible) GoldStoveForm->SetVisible(false);
  Commands().Run(2024, Menu);
}

void Inlay() {
  TDorv_Form* list = BeginList(280, 120, 238, 130, "add005");
  if (!list) return;
  list->Title = GB("镶嵌强化");
  list->TitleColor = 2113;
  list->TitleTop = 30;
  list->LargeTitle = 1;
  list->RowColor = 31;
  list->AddLine(GB("武防镶嵌"));
  list->AddLine(GB("石头强化"));
  list->OnChoose = InlayModeChoice;
  list->ShowList(1);
  list->SetLineHeight(30);
  list->SetTextTop(75);
}

void HireBookBoy() {
  if (!OwnRole) return;
  if (OwnRole->FMoney <= 999) return Notice("金钱不足 无法雇用书僮");
  if (OwnRole->FBookBoyHired) return Notice("已经有雇用书僮了");
  if (MsgSender) MsgSender->SendHireBookBoy(1);
  OwnRole->FBookBoyHired = 1;
}

void DismissBookBoy() {
  if (!OwnRole || !OwnRole->FBookBoyHired) return;
  if (MsgSender) MsgSender->SendHireBookBoy(2);
  OwnRole->FBookBoyHired = 0;
}

}  // namespace

void Twb_CommandForm::RunHouseholdCommand(int32_t Command) {
  switch (Command) {
    case 2017: PetStatus(*this); break;
    case 2018: PetTrade(); break;
    case 2019: MercenaryAttributes(); break;
    case 2024: EnterGameTables(*this); break;
    case 2025: if (MsgSender) MsgSender->SendFamilyA3(3, std::string()); break;
    case 2035: Inlay(); break;
    case 2036: HireBookBoy(); break;
    case 2037: DismissBookBoy(); break;
    // The house's status and tax, and the porter, belong to their folders.
    default: Commands().Run(Command, *this); break;
  }
}

void Twb_CommandForm::PetTradePickPartner() {
  Twb_Man* man = PickedMan();
  if (!man) {
    if (PickedNpc()) Notice("欲进行Q宝交易请点选玩家");
    return;
  }
  if (man == OwnMan() || man->GetSoloTargetId() < 0) return;
  if (man->FPet && man->FPet->FKind >= 1) return Notice("无法与身上已有Q宝的玩家进行交易");
  if (MsgSender) MsgSender->SendPetTarget(man->FId);
}

void Twb_CommandForm::ExplosiveBoatConfirmed(bool OK, int32_t) {
  if (OK && MsgSender) MsgSender->SendFamily9E48();
}

void Twb_CommandForm::DollCartConfirmed(bool OK, int32_t) {
  if (!OK || !MsgSender) return;
  MsgSender->SendFamily9E52(Twb_MsgSender::WordToLEBytes2(FDollItem.Item) +
                            Twb_MsgSender::WordToLEBytes2(FDollItem.Durability) +
                            char(FDollItem.Charges));
}
