// The NPC services 0-99 of the map scripts: one small function per service,
// its checks in the order of its row, its refusals ending the effect at once.
#include <algorithm>
#include <iterator>
#include <string>

#include "battle/DZ_Unit.h"
#include "battle/battle_joins.h"
#include "chat/top_ten_boards.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "events/EventPack.h"
#include "frame/wb_commandform.h"
#include "games/luck/lotteries.h"
#include "games/tables/table_games.h"
#include "housing/KDraw.h"
#include "items/npc_item_services.h"
#include "net/wb_msgsender.h"
#include "pets/pets.h"
#include "pets/service_windows.h"
#include "platform/code_page.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/windows/VW_DelSkill.h"
#include "social/mercenary.h"
#include "social/pure_list.h"
#include "social/service_windows.h"
#include "trade/service_handlers.h"
#include "travel/service_windows.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "world/wb_party.h"

// The fee of recording a martial art into the notebook, by the first
// third-tier skill's level / 10 + 1 (0 for level 0).
const int32_t RecordArtFees[12] = {50000, 40000, 30000, 25000, 20000, 15000,
                                   10000, 9000,  8000,  7000,  6000,  5000};

namespace {

Twb_Man* Own() { return wb_Mans ? wb_Mans->MyRole : nullptr; }

bool Married() {
  std::string name = Role().FSpouseName;
  name.erase(0, name.find_first_not_of(' '));
  name.erase(name.find_last_not_of(' ') + 1);
  return Role().FSpouseId != 0 || !name.empty();
}

// The sects whose disciples marry only as lay disciples: sect 10 needs
// exactly one piece of 50060, sect 19 one of 50521.
bool LayDiscipleRuleFails() {
  const uint16_t sect = Role().GetSectId();
  return (sect == 10 && Carried(50060) != 1) || (sect == 19 && Carried(50521) != 1);
}

// Sect 23 without exactly one piece of 50606: marrying makes a traitor.
bool MarriageMakesTraitor() { return Role().GetSectId() == 23 && Carried(50606) != 1; }

const char* const TraitorQuestion = "贵门派结婚会触发叛派，确定要结婚吗？";

bool PetFollows() { return Role().FCurPet != 0; }

bool PetAway() {
  const Twb_Man* own = Own();
  return own && own->FPet && own->FPet->IsAway();
}

bool PetObjectFollows() {
  const Twb_Man* own = Own();
  return own && own->FPet && PetFollows();
}

TEffectEnd Service0(const TServiceCall&) {
  Sender()->SendInnRest();
  if (EventPack) EventPack->FWaitServer = 1;
  return TEffectEnd::Waits;
}

TEffectEnd Service1(const TServiceCall&) {
  Sender()->SendEffect56();
  return TEffectEnd::Now;
}

TEffectEnd Service3(const TServiceCall&) {
  CreateWhenMissing(VW_PostOfficeHandle);
  Sender()->SendEffect3B();
  return TEffectEnd::Now;
}

TEffectEnd Service4(const TServiceCall&) {
  if (!Role().ThrottleAction()) return TEffectEnd::Now;
  if (CommandForm) CommandForm->FEscortFlag = 0;
  CreateWhenMissing(VW_BodyGaurdHandle, uint8_t(1)).OpenItemWindow();
  return TEffectEnd::Now;
}

TEffectEnd Service5(const TServiceCall&) {
  if (!Role().ThrottleAction()) return TEffectEnd::Now;
  CreateWhenMissing(VW_BodyGaurdHandle, uint8_t(2)).RequestJobs();
  return TEffectEnd::Now;
}

TEffectEnd Service6(const TServiceCall&) {
  CreateWhenMissing(VW_BodyGaurdHandle, uint8_t(3)).AskEscortKind();
  return TEffectEnd::Now;
}

TEffectEnd Service7(const TServiceCall&) {
  CreateWhenMissing(VW_BankHandle).AskDeposit();
  return TEffectEnd::Now;
}

TEffectEnd BankAccount(uint8_t Mode) {
  Sender()->RequestBankAccount();
  CreateWhenMissing(VW_BankHandle).FAccountMode = Mode;
  return TEffectEnd::Now;
}

TEffectEnd Service8(const TServiceCall&) { return BankAccount(0); }

TEffectEnd Service9(const TServiceCall&) {
  if (Role().ThrottleAction()) CreateWhenMissing(VW_BankHandle).OpenItemBank();
  return TEffectEnd::Now;
}

TEffectEnd Service10(const TServiceCall&) {
  if (Role().ThrottleAction()) BankAccount(1);
  return TEffectEnd::Now;
}

TEffectEnd Service11(const TServiceCall&) {
  CreateWhenMissing(VW_BodyGaurdHandle, uint8_t(4)).DeliverGoods();
  return TEffectEnd::Now;
}

TEffectEnd Service12(const TServiceCall&) {
  CreateWhenMissing(VW_PostOfficeHandle).DeliverJob();
  return TEffectEnd::Now;
}

TEffectEnd Service13(const TServiceCall&) {
  Sender()->RequestTopTenList(9);
  return TEffectEnd::Now;
}

// Services 14, 18 and 19: the boards of group 1, 2 or 3.
TEffectEnd TopTenBoards(int32_t Group) {
  if (Dorv_billboard || Dorv_TenBoard) return TEffectEnd::Now;
  CreateWhenMissing(Dorv_billboard).Open(uint8_t(Group));
  return TEffectEnd::Now;
}

TEffectEnd Service15(const TServiceCall&) {
  CreateWhenMissing(VW_PrizeHunterHandle).AskBountyTarget();
  return TEffectEnd::Now;
}

TEffectEnd Service16(const TServiceCall&) {
  CreateWhenMissing(VW_PrizeHunterHandle).ApplyHunterPermit();
  return TEffectEnd::Now;
}

TEffectEnd Service17(const TServiceCall&) {
  if (VW_DelSKillForm && MenuHandler) MenuHandler->RemoveForm(VW_DelSKillForm.get());
  VW_DelSKillForm = std::make_unique<TVW_DelSKillForm>();
  RegisterOnce(VW_DelSKillForm.get());
  VW_DelSKillForm->SetVisible(true);
  if (MenuHandler) MenuHandler->SetModal(true, VW_DelSKillForm.get());
  return TEffectEnd::Now;
}

TEffectEnd Service20(const TServiceCall&) {
  if (Married()) return Refuse("你已婚");
  if (LayDiscipleRuleFails()) return Refuse("俗家弟子才能结婚");
  if (MarriageMakesTraitor()) {
    AskConfirm(1, GB(TraitorQuestion), [](bool OK) {
      if (OwnRole) OwnRole->OnMarriageConfirm(OK);
    });
    return TEffectEnd::Now;
  }
  PickTarget([] {
    if (CommandForm) CommandForm->ProposalTargetPicked();
  });
  return Refuse("请慎重点选你的结婚对象");
}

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
  if (Role().GetMercenaryKind() == 0) return Refuse("目前无佣兵跟随,无法使用此指令");
  Sender()->SendPetCommand02();
  return TEffectEnd::Now;
}

TEffectEnd Service24(const TServiceCall&) {
  Ttul_MercenaryForm& window = CreateWhenMissing(MercenaryForm);
  window.FRequestedPage = 2;
  if (MenuHandler) MenuHandler->HideForm(&window);
  Sender()->SendPetCommand03();
  return TEffectEnd::Now;
}

TEffectEnd Service25(const TServiceCall&) {
  const Twb_Role& role = Role();
  bool carried = false;
  for (int place = 0; place < role.FBagTop[2] && place < Twb_Role::BagPlaces; ++place)
    carried = carried || uint16_t(role.FBag3[place].ItemId) == 40322;
  if (!carried) return Refuse("您的身上没有字花");
  Sender()->SendFamily85();
  return TEffectEnd::Now;
}

TEffectEnd Service26(const TServiceCall&) {
  // A new handler in mode 3 replaces the current one.
  VW_BodyGaurdHandle = std::make_unique<TVW_BodyGaurdHandle>(uint8_t(3));
  if (VW_BodyGaurdHandle->CanEscort()) VW_BodyGaurdHandle->AskGuardKind();
  return TEffectEnd::Now;
}

TEffectEnd Service27(const TServiceCall&) {
  if (VW_LotteryHandle && MenuHandler) MenuHandler->RemoveForm(VW_LotteryHandle.get());
  VW_LotteryHandle = std::make_unique<TVW_LotteryHandle>();
  RegisterOnce(VW_LotteryHandle.get());
  VW_LotteryHandle->SetVisible(true);
  VW_LotteryHandle->FocusNumberEditor();
  return TEffectEnd::Now;
}

TEffectEnd Service28(const TServiceCall&) {
  if (LayDiscipleRuleFails()) return Refuse("俗家弟子才能结婚");
  if (OwnMoney() <= 1999) return Refuse("钱不够");
  if (Married()) return Refuse("已婚者不能预约婚礼");
  if (MarriageMakesTraitor()) {
    AskConfirm(0, GB(TraitorQuestion), [](bool OK) {
      if (OwnRole) OwnRole->OnMarriageConfirm(OK);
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
  if (window.FTitle.empty()) window.FTitle = GB("狱中玩家名单");
  window.FMode = Mode;
  if (const Twb_NPC* npc = Call.Npc()) {
    window.FListIndex = Ttul_PureListForm::JailListIndex(npc->FJailNo);
    Sender()->RequestJailList(window.FListIndex);
  }
  return TEffectEnd::Now;
}

TEffectEnd Service35(const TServiceCall&) {
  const Twb_Man* own = Own();
  if (own) CreateWhenMissing(FaceOffForm).Open(own->GetFigure(), own->GetLook(), 0);
  return TEffectEnd::Now;
}

TEffectEnd Service36(const TServiceCall&) {
  PickTarget([] {
    if (CommandForm) CommandForm->EventManPicked();
  });
  return TEffectEnd::Now;
}

TEffectEnd Service37(const TServiceCall&) {
  TMirt_ZoneStoreResForm& window = CreateWhenMissing(Mirt_ZoneStoreResForm);
  window.SetVisible(true);
  window.Open();
  // Opened again it is still listed once.
  RegisterOnce(&window);
  return TEffectEnd::Waits;
}

bool PetShopRefused() {
  if (Role().IsPetListFull()) {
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

TEffectEnd Service39(const TServiceCall&) {
  Sender()->SendFamily8A(std::string(1, char(13)));
  return TEffectEnd::Now;
}

TEffectEnd Service40(const TServiceCall&) {
  CreateWhenMissing(VW_BankHandle).AskTransferTarget();
  return TEffectEnd::Now;
}

bool InRanges(uint16_t Id, std::initializer_list<std::pair<uint16_t, uint16_t>> Ranges) {
  for (const auto& [low, high] : Ranges)
    if (Id >= low && Id <= high) return true;
  return false;
}

// Removes every piece among the first Count places of Bag whose id lies in
// Ranges, without a request.
void RemoveExpired(const TBagSlot* Bag, int32_t Count,
                   std::initializer_list<std::pair<uint16_t, uint16_t>> Ranges) {
  std::vector<uint16_t> expired;
  for (int32_t place = 0; place < Count && place < Twb_Role::BagPlaces; ++place) {
    const uint16_t id = uint16_t(Bag[place].ItemId);
    if (id != 0 && InRanges(id, Ranges)) expired.push_back(id);
  }
  int row = 0;
  for (const uint16_t id : expired) Role().RemoveItem(id, 0, GetItemRecord(id, row).FullCharges, 0);
}

TEffectEnd Service41(const TServiceCall&) {
  Twb_Role& role = Role();
  RemoveExpired(role.FBag3, role.FBagTop[2], {{40544, 40718}});
  RemoveExpired(role.FBag5, role.FBagItemCount[4], {{50805, 50999}, {53001, 53047}});
  return TEffectEnd::Now;
}

TEffectEnd Service42(const TServiceCall&) {
  if (Role().GetPetMoney() != 0 || Role().PetCarriesItems())
    return Refuse("目前Q宝还有金钱或物品,无法寄养");
  if (!PetFollows()) return Refuse("目前无Q宝跟随,无法使用此指令");
  if (PetAway()) return Refuse("目前Q宝外出,无法寄放Q宝");
  if (OwnMoney() <= 999) return Refuse("银两不足,无法使用此功能");
  Sender()->SendFosterQPet();
  return TEffectEnd::Now;
}

TEffectEnd Service43(const TServiceCall&) {
  if (!Role().HasPetWithMe()) return Refuse("目前无Q宝可供领取");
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
  if (OwnMoney() < LeastMoney) return Refuse("银两不足,无法使用此功能");
  (Sender()->*Send)();
  return TEffectEnd::Now;
}

TEffectEnd Service45(const TServiceCall&) {
  return PetCare("目前Q宝外出,无法治疗", 500, &Twb_MsgSender::SendHealQPet);
}

TEffectEnd Service46(const TServiceCall&) {
  return PetCare("目前Q宝外出,无法休息", 100, &Twb_MsgSender::SendRestQPet);
}

TEffectEnd Service47(const TServiceCall& Call) {
  if (Dorv_NpcTalk && Dorv_NpcTalk->FVisible) return TEffectEnd::Now;
  if (const Twb_NPC* npc = Call.Npc(); npc && CommandForm) CommandForm->FServiceNpc = npc->FNpcId;
  const uint8_t mode = DZ ? DZ->FTalkMode : 0;
  if (mode == 1) OpenNpcTalk(3);
  else if (mode == 0 && Carried(53071) >= 1) JoinScriptedBattle();
  else if (mode == 0) OpenNpcTalk(4);
  return TEffectEnd::Now;
}

TEffectEnd Service48(const TServiceCall&) {
  Sender()->SendFamily94(8, 0, 0, "");
  return TEffectEnd::Now;
}

TEffectEnd Tournament(uint8_t SubCode, const std::string& Payload) {
  Sender()->SendTournamentCommand(SubCode, Payload);
  return TEffectEnd::Now;
}

// Services 51-53: page 1, 0 or 2 of the tournament pop-up.
TEffectEnd TournamentPage(int32_t Page) {
  if (Pop5 && Pop5->FVisible) return TEffectEnd::Now;
  if (Pop5 && MenuHandler) MenuHandler->RemoveForm(Pop5.get());
  Pop5 = std::make_unique<Tzov_Pop_5>();
  RegisterOnce(Pop5.get());
  Pop5->ShowPage(3, Page);
  return TEffectEnd::Now;
}

TEffectEnd Service57(const TServiceCall&) {
  if (Carried(40787) == 0) return Refuse("身上无武功手札");
  const int32_t level = Role().FTierThreeSkills[0].Level;
  // Levels of 110 and above pay the last fee rather than reading past it.
  const int32_t index = std::min<int32_t>(level == 0 ? 0 : level / 10 + 1, 11);
  const int32_t fee = RecordArtFees[index];
  if (int64_t(OwnMoney()) < fee) return RefuseText(GB("钱不够，纪录费用：") + std::to_string(fee));
  AskConfirm(0, GB("记录武功要花银两") + std::to_string(fee) + GB("，要记录吗？"), OnRecordArtConfirm);
  return TEffectEnd::Now;
}

TEffectEnd Service58(const TServiceCall& Call) {
  if (OwnTeam()) return TEffectEnd::Now;
  Twb_SceneCtrl& scene = Call.Scene;
  Tpelk_homeHandle& home = CreateWhenMissing(HomeHandle);
  home.SetStreetOfHouseMap(scene.FMapNo);
  home.SetHouseExit(scene.FMapNo);
  Sender()->SendAvailability(2);
  scene.FSceneChangePending = 1;
  scene.FPendingTime = TickClock;
  if (Twb_Man* own = Own()) own->StopMove();
  if (StageCtrl) StageCtrl->Sd_ChangeScene(home.FStreetMap, home.FDoorX, home.FDoorY, home.FDoorDir);
  return TEffectEnd::Now;
}

// Services 59-62 use the ship manager and the captain panel, which exist
// only once a ship was taken out: without them nothing is sent. A ship
// request ends the effect itself.
TEffectEnd ShipCommand(uint8_t SubCode, const std::string& Payload) {
  Sender()->SendShipCommand(SubCode, Payload);
  return TEffectEnd::Ended;
}

TEffectEnd ShipService(uint8_t Payload) {
  if (!BoatManager || BoatManager->FShipKind == 7) return TEffectEnd::Now;
  return ShipCommand(50, std::string(1, char(Payload)));
}

TEffectEnd Service61(const TServiceCall&) {
  if (!BoatManager || BoatManager->FAreaFlag || BoatManager->FShipKind == 7) return TEffectEnd::Now;
  BoatManager->SetShipArea();
  return ShipCommand(50, std::string(1, char(3)));
}

TEffectEnd Service62(const TServiceCall& Call) {
  if (!CtrlBoat) return TEffectEnd::Now;
  if (Call.Scene.FMapNo == 9857 && CommandForm && CommandForm->FSeaBattle) return TEffectEnd::Now;
  if (CtrlBoat->FRequestFlag) return TEffectEnd::Now;
  CtrlBoat->FRequestFlag = 1;
  return ShipCommand(19, "");
}

bool ShipyardBarred() { return OwnTeam() || Dorv_MainSelForm; }

TEffectEnd OpenShipyard(uint8_t Mode1, uint8_t Mode2) {
  Dorv_MainSelForm = std::make_unique<TDorv_MainSelForm>(Mode1, Mode2);
  RegisterOnce(Dorv_MainSelForm.get());
  Dorv_MainSelForm->Fill(nullptr);
  return TEffectEnd::Now;
}

// Services 63 and 64 first send the player out of the board-game hall.
bool InEntertainmentPlace(const TServiceCall&) { return Dorv_Casino != nullptr; }

TEffectEnd Service63(const TServiceCall& Call) {
  if (InEntertainmentPlace(Call)) return Refuse("请先离开娱乐场");
  if (ShipyardBarred()) return TEffectEnd::Now;
  return OpenShipyard(1, 2);
}

TEffectEnd Service64(const TServiceCall& Call) {
  if (InEntertainmentPlace(Call)) return Refuse("请先离开娱乐场");
  if (ShipyardBarred()) return TEffectEnd::Now;
  return OpenShipyard(2, Call.Scene.FMapNo == 66 ? 5 : 3);
}

TEffectEnd Service67(const TServiceCall&) {
  const Twb_Man* own = Own();
  if (own && own->FHorse) return Refuse("已有马匹跟随");
  Sender()->SendTakeHorse();
  return TEffectEnd::Now;
}

TEffectEnd Service68(const TServiceCall&) {
  const Twb_Man* own = Own();
  if (!own || !own->FHorse) return Refuse("无马匹跟随");
  if (own->FRiding) Sender()->SendHorseRide(2);
  Sender()->SendStableHorse();
  return TEffectEnd::Now;
}

TEffectEnd Service69(const TServiceCall&) {
  if (ShipyardBarred()) return TEffectEnd::Now;
  return OpenShipyard(2, 4);
}

TEffectEnd Service78(const TServiceCall& Call) {
  Twb_SceneCtrl* scene = &Call.Scene;
  if (TextInputForm)
    TextInputForm->ShowTextInput(GB("请输入船名"), [scene](bool OK, const std::string& Text) {
      if (SceneCtrl.get() == scene) scene->OnShipNameInput(OK, Text);
    });
  return TEffectEnd::Now;
}

const char* const PetTrainingRefusal = "Q宝成长值不足或修行学费不足也有可能太疲劳或情绪不好 无法修行";

TEffectEnd Service79(const TServiceCall&) {
  const Twb_Role& role = Role();
  if (!PetObjectFollows()) return Refuse("目前无Q宝跟随,无法使用此指令");
  if (PetAway()) return Refuse("Q宝外出或修行去,无法使用此指令");
  if (role.GetPetKind() == 52009) return Refuse("猫头鹰和蝙蝠不能开发职业技能");
  if (role.GetPetSkillExp() > 0) return Refuse("你的Q宝已开发过职业技能");
  if (role.GetPetGrowth() < 30000 || OwnMoney() < 30000 || role.GetPetMood() < 50 ||
      role.GetPetFatigue() > 199)
    return Refuse(PetTrainingRefusal);
  Sender()->SendPetSkillChoice(std::string(1, '\0'));
  return TEffectEnd::Now;
}

TEffectEnd Service80(const TServiceCall&) {
  const Twb_Role& role = Role();
  if (!PetObjectFollows()) return Refuse("目前无Q宝跟随,无法使用此指令");
  if (PetAway()) return Refuse("Q宝外出或修行去,无法使用此指令");
  if (role.GetPetGrowth() <= 4999 || OwnMoney() <= 2999 || role.GetPetMood() <= 49 ||
      role.GetPetFatigue() >= 200)
    return Refuse(PetTrainingRefusal);
  CreateWhenMissing(Pelk_SelSkillForm).Open();
  return TEffectEnd::Now;
}

TEffectEnd Service81(const TServiceCall&) {
  Sender()->SendPetCommand21();
  return TEffectEnd::Now;
}

TEffectEnd Service83(const TServiceCall&) {
  if (OwnMoney() <= 2999999) return Refuse("身上钱不够");
  AskDivorce(&Twb_CommandForm::PaidDivorceConfirmed);
  return TEffectEnd::Now;
}

TEffectEnd Service84(const TServiceCall&) {
  if (Role().GetOrgId() == 0) return Refuse("你不是组织成员");
  Sender()->SendActivityCommand(94, "");
  return TEffectEnd::Now;
}

TEffectEnd Service85(const TServiceCall&) {
  Sender()->SendActivityCommand(92, "");
  return TEffectEnd::Now;
}

// Services 86, 87 and 90: a team tournament request of the own team's
// leader; nothing under the Simplified Chinese system locale.
TEffectEnd TeamTournament(const char* NoTeamText, uint8_t SubCode) {
  if (IsSimplifiedChinese()) return TEffectEnd::Now;
  if (!OwnTeam()) return Refuse(NoTeamText);
  if (!OwnTeamLeader()) return Refuse("你不是队长");
  return Tournament(SubCode, "");
}

TEffectEnd Service88(const TServiceCall&) {
  if (!IsSimplifiedChinese()) CreateWhenMissing(Zov_NpcRaceForm).Open();
  return TEffectEnd::Now;
}

TEffectEnd Service99(const TServiceCall&) {
  TB_SelectNumForm::CreateOnce();
  ShowLottoNumberForm();
  return TEffectEnd::Waits;
}

}  // namespace

TEffectEnd RunNpcServiceBelow100(int32_t Service, const TServiceCall& Call) {
  if (!OwnRole || !MsgSender) return TEffectEnd::Now;
  switch (Service) {
    case 0: return Service0(Call);
    case 1: return Service1(Call);
    case 3: return Service3(Call);
    case 4: return Service4(Call);
    case 5: return Service5(Call);
    case 6: return Service6(Call);
    case 7: return Service7(Call);
    case 8: return Service8(Call);
    case 9: return Service9(Call);
    case 10: return Service10(Call);
    case 11: return Service11(Call);
    case 12: return Service12(Call);
    case 13: return Service13(Call);
    case 14: return TopTenBoards(1);
    case 15: return Service15(Call);
    case 16: return Service16(Call);
    case 17: return Service17(Call);
    case 18: return TopTenBoards(2);
    case 19: return TopTenBoards(3);
    case 20: return Service20(Call);
    case 21: return Service21(Call);
    case 23: return Service23(Call);
    case 24: return Service24(Call);
    case 25: return Service25(Call);
    case 26: return Service26(Call);
    case 27: return Service27(Call);
    case 28: return Service28(Call);
    case 29: return Service29(Call);
    case 32: return JailList(Call, 0);
    case 34: return JailList(Call, 2);
    case 35: return Service35(Call);
    case 36: return Service36(Call);
    case 37: return Service37(Call);
    case 38: return Service38(Call);
    case 39: return Service39(Call);
    case 40: return Service40(Call);
    case 41: return Service41(Call);
    case 42: return Service42(Call);
    case 43: return Service43(Call);
    case 44: return Service44(Call);
    case 45: return Service45(Call);
    case 46: return Service46(Call);
    case 47: return Service47(Call);
    case 48: return Service48(Call);
    case 49: return Tournament(1, std::string(1, char(1)));
    case 50: return Tournament(2, std::string(1, char(1)));
    case 51: return TournamentPage(1);
    case 52: return TournamentPage(0);
    case 53: return TournamentPage(2);
    case 57: return Service57(Call);
    case 58: return Service58(Call);
    case 59: return ShipService(1);
    case 60: return ShipService(2);
    case 61: return Service61(Call);
    case 62: return Service62(Call);
    case 63: return Service63(Call);
    case 64: return Service64(Call);
    case 67: return Service67(Call);
    case 68: return Service68(Call);
    case 69: return Service69(Call);
    case 78: return Service78(Call);
    case 79: return Service79(Call);
    case 80: return Service80(Call);
    case 81: return Service81(Call);
    case 83: return Service83(Call);
    case 84: return Service84(Call);
    case 85: return Service85(Call);
    case 86: return TeamTournament("你尚未组队无法报名", 11);
    case 87: return TeamTournament("你尚未组队无法取消报名", 12);
    case 88: return Service88(Call);
    case 90: return TeamTournament("你尚未组队无法报名", 16);
    case 99: return Service99(Call);
    default: return TEffectEnd::Now;
  }
}
