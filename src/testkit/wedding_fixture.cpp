/*
 * Sets up and tears down the global objects that wedding messages act on. Receive sends a body
 * through the handler table to StageCtrl, and a test then reads the effects with TakeNotices and
 * TakeRequests, which both empty their queue. Most objects are globals rather than members, so the
 * constructor and destructor bodies fix their lifetimes by hand.
 */
#include "testkit/wedding_fixture.h"

#include "chat/notice_ticker.h"
#include "frame/wb_commandform.h"
#include "world/pets.h"
#include "role/wb_role.h"
#include "role/wb_role_type.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/family/wedding_booking.h"
#include "social/family/wedding_gifts.h"
#include "social/family/wedding_invitations.h"
#include "social/family/wedding_proposal.h"
#include "testkit/chat_window.h"
#include "testkit/own_man.h"
#include "trade/bonus.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// As a member declared before Requests, this makes StageCtrl exist before the request builder and
// the constructor body. It is freed after both the destructor body and Requests are done.
WeddingWorld::StageFirst::StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
WeddingWorld::StageFirst::~StageFirst() { StageCtrl.reset(); }

WeddingWorld::WeddingWorld() {
  InstallGameSeams();
  RegisterAllHandlers(Table);
  OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  MenuHandler->AddForm(OKCancelForm.get());
  TextInputForm = std::make_unique<Twb_TextInputForm>();
  MenuHandler->AddForm(TextInputForm.get());
  CommandForm = std::make_unique<Twb_CommandForm>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->FId = OwnId;
  GameSet = std::make_unique<Twb_GameSet>();
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  wb_Mans = std::make_unique<Twb_ManManager>();
  PlayerRecord(OwnId).SetName("Me");
  PutOwnMan(1, 0, 0, OwnId);
  AddPlayer(LinId, "Lin", false);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FDoubleHour = 3;
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  // Drops whatever the set-up queued, so that a test's first TakeNotices and TakeRequests return
  // only what the test itself caused.
  TakeNotices();
  Requests.Clear();
}

// The Dorv_ windows, which the constructor does not make, go first. The rest follows in reverse
// order of creation, while StageCtrl and the harness with its window manager still live.
WeddingWorld::~WeddingWorld() {
  Dorv_BookWedding.reset();
  Dorv_WedGift.reset();
  Dorv_AskMarry.reset();
  Dorv_SendInvitation.reset();
  Dorv_RcvInvit.reset();
  Dorv_ReadInvit.reset();
  Dorv_Bonus.reset();
  MapCtrl.reset();
  SceneCtrl.reset();
  wb_Mans.reset();
  PlayerManager.reset();
  GameSet.reset();
  OwnRole.reset();
  CommandForm.reset();
  TextInputForm.reset();
  OKCancelForm.reset();
}

void WeddingWorld::Receive(const std::string& Body, uint8_t Code) { Table.Dispatch(*StageCtrl, Code, Body); }

std::vector<std::string> WeddingWorld::TakeNotices() {
  std::vector<std::string> texts;
  for (const TTickerNotice& n : QueuedNotices()) texts.push_back(n.Text);
  QueuedNotices().clear();
  return texts;
}

std::vector<std::string> WeddingWorld::TakeRequests() {
  std::vector<std::string> queued = Requests.Queued();
  Requests.Clear();
  return queued;
}

void WeddingWorld::GiveItems(int32_t Bag, uint16_t Code, int32_t Count, uint16_t Durability,
                             uint8_t Charges) {
  TBagSlot* bags[4] = {OwnRole->FBag1, OwnRole->FBag2, OwnRole->FBag3, OwnRole->FBag4};
  TBagSlot* bag = bags[Bag - 1];
  // A reference, so the loop moves the role's own top. With top 2 and Count 3, places 2, 3 and 4
  // are filled and top ends at 5. Bag must be 1 to 4 and the bag must have Count places left.
  int32_t& top = OwnRole->FBagTop[Bag - 1];
  for (int32_t n = 0; n < Count; ++n) {
    TBagSlot& slot = bag[top++];
    slot = TBagSlot{};
    slot.ItemId = int16_t(Code);
    slot.Durability = Durability;
    slot.Charges = Charges;
    slot.Present = 1;
  }
  OwnRole->FBagItemCount[Bag - 1] += Count;
}

void WeddingWorld::AddPlayer(int32_t Id, const std::string& Name, bool OnMap) {
  PlayerRecord(Id).SetName(Name);
  // Without OnMap the player is known by name only and has no man on the map.
  if (OnMap) wb_Mans->AddMan(Id);
}

void WeddingWorld::GivePet(int32_t Id, int32_t Kind) {
  // The man must already be on the map, since the result is used at once. LinId starts off the
  // map, so call AddPlayer with OnMap true before giving that player a pet. An earlier pet is
  // replaced.
  Twb_Man* man = wb_Mans->FindMan(Id);
  man->FPet = std::make_unique<Ttul_Pet>();
  man->FPet->SetKind(Kind);
}
