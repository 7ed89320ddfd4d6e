/*
 * Gives service tests a small set of shared windows and short ways to act on the game: Run plays
 * one scene effect, Give puts items in the own role's bag, and Team forms a party. Sent and
 * TakeNotices then report what the action caused. The state is global, so the destructor undoes
 * the item rows and frees the windows. The helpers also use SceneCtrl, OwnRole, wb_Mans and
 * GroupManager, which the constructor here does not make; they must exist before a helper is
 * called.
 */
#include "testkit/service_fixture.h"

#include <cstdio>

#include "battle/DZ_Unit.h"
#include "chat/top_ten_boards.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "contests/king_windows.h"
#include "contests/tournament_windows.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "games/luck/TVW_Lottery_Unit.h"
#include "games/luck/lotteries.h"
#include "games/luck/lotto_window.h"
#include "games/luck/slot_machine.h"
#include "housing/KDraw.h"
#include "housing/house_windows.h"
#include "pets/pet_skill_windows.h"
#include "pets/pet_shop_windows.h"
#include "pets/shark_rooms.h"
#include "pets/shark_windows.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "scene/MovingPic.h"
#include "scene/wb_scene.h"
#include "frame/dorv_form.h"
#include "events/service_windows.h"
#include "games/tables/table_games.h"
#include "skills/windows/ZovExchangePoint.h"
#include "testkit/chat_window.h"
#include "trade/mall.h"
#include "shell/tables/item_table.h"
#include "skills/windows/VW_DelSkill.h"
#include "social/services/mercenary_form.h"
#include "social/services/jail_list.h"
#include "social/service_windows.h"
#include "social/services/bounty_hunter.h"
#include "trade/bank.h"
#include "trade/jobs.h"
#include "trade/shop.h"
#include "travel/service_windows.h"
#include "travel/shipyard.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

// The window manager is made before the dialogs and menus, and the destructor frees it after them.
ServiceFixture::ServiceFixture() {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  MouseCursor = std::make_unique<Twb_Cursor>();
  CommandForm = std::make_unique<Twb_CommandForm>();
  Dorv_Form = std::make_unique<TDorv_Form>();
}

ServiceFixture::~ServiceFixture() {
  // Undoes Give. The row is found through the code map, so the record must be cleared before the
  // code's entry is set to 0.
  for (uint16_t code : FCodes) {
    ItemTable[ItemCodeMap[code]] = TItemRecord{};
    ItemCodeMap[code] = 0;
  }
  // Most of these windows are not made by the constructor; a test may have opened them. Resetting
  // an empty pointer does nothing, so the list can cover them all. A window a new test opens needs
  // a line here, or it outlives the test.
  VW_PostOfficeHandle.reset();
  VW_BodyGaurdHandle.reset();
  VW_BankHandle.reset();
  Mirt_ZoneStoreResForm.reset();
  Pelk_ApplyStrongBox.reset();
  Dorv_billboard.reset();
  Dorv_TenBoard.reset();
  VW_PrizeHunterHandle.reset();
  Dorv_NpcTalk.reset();
  MercenaryForm.reset();
  PureListForm.reset();
  Tul_PetStoreForm.reset();
  Pelk_SelSkillForm.reset();
  Gorp_SharkMenu.reset();
  Gorp_SharkRaceMenu.reset();
  Zov_NpcRaceForm.reset();
  EminentFight_SelectNpc.reset();
  Zov_FamousSelNpc.reset();
  Zov_Famous_BuyItem.reset();
  DotaStore.reset();
  FactionRaceForm.reset();
  FactionHistoryForm.reset();
  WugonRaceForm.reset();
  WugonHistoryForm.reset();
  JoinRaceForm.reset();
  PrizeForm.reset();
  KingForm.reset();
  KingBox.reset();
  VW_LotteryHandle.reset();
  B_SelectNumForm.reset();
  B_SelectNumPop.reset();
  B_Num_Gift_Form.reset();
  Dorv_Laba.reset();
  Dorv_MainSelForm.reset();
  SelReBuildShip.reset();
  DoNewBoat.reset();
  SeaSupply.reset();
  InvitManGetOnShip.reset();
  Dorv_CartTicket.reset();
  Dorv_CartSchedule.reset();
  BoatManager.reset();
  CtrlBoat.reset();
  HomeHandle.reset();
  FaceOffForm.reset();
  VW_DelSKillForm.reset();
  Pop5.reset();
  DZ.reset();
  Dorv_Form.reset();
  Dorv_Casino.reset();
  MovingArrow.reset();
  MovinGjiguan.reset();
  Gorp_Inlay.reset();
  Gorp_LogoutStudy.reset();
  Gorp_SelBallForm.reset();
  ZovExchangePoint.reset();
  Pelk_Game_BoardForm.reset();
  Gorp_store.reset();
  ControlForm.reset();
  CommandForm.reset();
  MouseCursor.reset();
  OKCancelForm.reset();
  TextInputForm.reset();
  MenuHandler.reset();
}

// Starts from an empty effect list, so the count returned comes from this run alone and not from
// effects left by an earlier call. Parameter goes to NumB and Parameter2 to NumA, not the other
// way round.
int32_t ServiceFixture::Run(uint8_t Type, int32_t Parameter, int32_t Parameter2,
                            const TEffectSource& Source) {
  SceneCtrl->ClearEffects();
  TMirt_Effect* effect = SceneCtrl->AddEffect(Source);
  effect->FType = Type;
  effect->NumB = Parameter;
  effect->NumA = Parameter2;
  // A second effect, of type 0, stands behind the tested one when the list is run.
  SceneCtrl->AddEffect({})->FType = 0;
  SceneCtrl->RunEffect();
  return SceneCtrl->FEffectCount;
}

void ServiceFixture::Give(uint16_t Code, int32_t Count, uint8_t Charges, uint8_t Kind) {
  // Entry 0 means that the code has no row yet. A code that already has one keeps its record, so
  // Kind counts only at the first Give, and the destructor leaves rows not made here alone.
  if (ItemCodeMap[Code] == 0) {
    // New codes take rows from 200 upwards: the first gets 200, the third 202. Anything held in
    // those rows has its code and kind overwritten and is cleared at the end.
    const uint16_t row = uint16_t(200 + FCodes.size());
    ItemCodeMap[Code] = row;
    ItemTable[row].Code = Code;
    ItemTable[row].Kind = Kind;
    FCodes.push_back(Code);
  }
  for (int32_t i = 0; i < Count; ++i) OwnRole->AddItem(Code, 0, Charges, 0);
}

// MyRole must be set. When the own man leads, the party is created under his id and the members
// are 6000, 6001 and so on. Otherwise 5000 leads and the own man is the first member: Team(2,
// false) adds him and 6001. With Members 0 and Leads false he is not added at all.
void ServiceFixture::Team(int32_t Members, bool Leads) {
  const int32_t own = wb_Mans->MyRole->FId;
  Twb_Group& team = *GroupManager->GetGroup(GroupManager->CreateGroup(Leads ? own : 5000, "team"));
  for (int32_t i = 0; i < Members; ++i)
    team.AddMember(*wb_Mans->GetMan(wb_Mans->AddMan(i == 0 && !Leads ? own : 6000 + i)));
}

std::vector<std::string> ServiceFixture::Sent() {
  std::vector<std::string> texts;
  for (const std::string& request : TakeRequests()) {
    std::string hex;
    for (const char c : request) {
      // Room for a blank, two digits and the closing zero.
      char byte[4];
      // The first byte has no blank before it, so bytes 1A 05 read "1A 05". The cast to uint8_t
      // keeps bytes from 80 up from being widened as negative numbers, which would print more than
      // two digits.
      std::snprintf(byte, sizeof byte, hex.empty() ? "%02X" : " %02X", unsigned(uint8_t(c)));
      hex += byte;
    }
    texts.push_back(hex);
  }
  return texts;
}

// Copies the texts first and then empties the queue, so a second call returns only newer notices.
std::vector<std::string> ServiceFixture::TakeNotices() {
  std::vector<std::string> texts = Notices();
  QueuedNotices().clear();
  return texts;
}
