// The pet, follower and household commands of the command menu: the pet
// and its trade, the mercenary, the house and its tax, the game tables, the
// refuse-receive list, the porter or servant, the inlay menu and the book
// boy; and the confirmations of the explosive boat and the doll cart.
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "chat/notice.h"
#include "items/command_choices.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_commandform_util.h"
#include "games/tables/table_games.h"
#include "housing/KDraw.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "pets/pet_status_window.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/DrillWugon.h"
#include "social/services/mercenary_form.h"
#include "trade/bank.h"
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

void PetStatus() {
  if (InWideStaffRange()) return;
  if (PetMissing()) return Notice("目前无Q宝跟随,无法使用此指令");
  if (PetAway()) return Notice("Q宝外出或修行去,无法使用此指令");
  if (!OwnRole || OwnRole->FCurPet == 0) return Notice("目前无Q宝跟随,无法使用此指令");
  if (!PetForm) {
    PetForm = std::make_unique<Ttul_PetForm>();
    if (MenuHandler) MenuHandler->AddForm(PetForm.get());
  }
  if (MsgSender) MsgSender->SendPetCommand19();
  PetForm->Open();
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

void HouseStatus() {
  const Twb_Man* own = OwnMan();
  const int32_t map = own ? own->NowMap : 0;
  if (!InRanges({{23001, 23946}, {24001, 24644}}, map))
    return Notice("目前你不在家里面或没有任何房子 无法使用此指令");
  const int32_t owner = HomeHandle ? HomeHandle->FOwnerId : 0;
  const int32_t renter = HomeHandle ? HomeHandle->FTenantId : 0;
  if (renter != 0) {
    if (renter != OwnId()) return Notice("此屋已出租...你不是租贷人 无法使用此指令");
  } else if (owner != OwnId()) {
    return Notice("你不是屋主 无法使用此指令");
  }
  if (!HomeAttForm) {
    HomeAttForm = std::make_unique<Tpelk_homeAttForm>();
    if (MenuHandler) MenuHandler->AddForm(HomeAttForm.get());
  }
  HomeAttForm->Show();
}

void HouseTax() {
  if (MsgSender) MsgSender->RequestHouseInfo();
  if (HomeHandle) HomeHandle->FTaxMenuPending = 1;
}

bool BusyTravelling() {
  const Twb_Man* own = OwnMan();
  return (OwnRole && (OwnRole->FBoatId != 0 || OwnRole->FCartId != 0)) || (own && own->FHorse);
}

void EnterGameTables() {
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
  if (!Dorv_CasinoMenu) {
    Dorv_CasinoMenu = std::make_unique<TDorv_CasinoMenu>(1);
    if (MenuHandler) MenuHandler->AddForm(Dorv_CasinoMenu.get());
  }
  Dorv_CasinoMenu->Open();
}

void HirePorter() {
  const Twb_Man* own = OwnMan();
  if (own && IsMerchantCode(own->GetLook())) {
    if (HighLevelSkill && HighLevelSkill->FServantHired) return Notice("已经有雇用仆人了");
    if (MsgSender) MsgSender->SendOwlQuery();
    if (HighLevelSkill) HighLevelSkill->FServantHired = 1;
    return Notice("已经成功雇用仆人了");
  }
  if (PorterHired()) return Notice("脚夫雇用中...");
  if (InRanges({{2885, 2885}, {9116, 9124}, {9134, 9134}, {9140, 9141}, {9801, 9825},
                {10100, 10109}, {10200, 10201}, {10300, 10311}, {10400, 10404}},
               SceneMap()))
    return Notice("此处不可使用脚夫指令");
  const bool battle = SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle;
  if (battle || (own && own->FGroup) || BusyTravelling()) return Notice("目前状态无法使用");
  if (TDorv_Form* list = BeginList(300, 200, 194, 133, "add009")) {
    list->Title = GB("请选择要存放的方式");
    list->TitleColor = 31;
    list->RowColor = 2113;
    list->AddLine(GB("1.") + GB("存放钱庄"));
    list->AddLine(GB("2.") + GB("存放保险箱"));
    list->OnChoose = PorterStoreChoice;
    list->ShowList(1);
    list->SetTextTop(56);
    list->SetLineHeight(30);
  }
  if (MsgSender) MsgSender->RequestPorterInfo();
}

void DismissPorter() {
  const Twb_Man* own = OwnMan();
  if (own && IsMerchantCode(own->GetLook())) {
    if (HighLevelSkill && HighLevelSkill->FServantHired) Notice("脚夫功能已取消");
    if (HighLevelSkill) HighLevelSkill->FServantHired = 0;
    if (MsgSender) MsgSender->SendFamily9E35();
    return;
  }
  if (!PorterHired()) return;
  DismissPorterState();
  if (MsgSender) MsgSender->SendCancelPorter();
  Notice("成功取消雇用脚夫");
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
    case 2017: PetStatus(); break;
    case 2018: PetTrade(); break;
    case 2019: MercenaryAttributes(); break;
    case 2022: HouseStatus(); break;
    case 2023: HouseTax(); break;
    case 2024: EnterGameTables(); break;
    case 2025: if (MsgSender) MsgSender->SendFamilyA3(3, std::string()); break;
    case 2033: HirePorter(); break;
    case 2034: DismissPorter(); break;
    case 2035: Inlay(); break;
    case 2036: HireBookBoy(); break;
    case 2037: DismissBookBoy(); break;
    default: break;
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
