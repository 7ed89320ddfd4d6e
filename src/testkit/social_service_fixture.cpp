/*
 * Runs social messages through the receive table against global objects made for each test. SetUp
 * registers the handlers before a test calls Receive, and TearDown frees the objects in reverse
 * order. Item and Put prepare the own character's bags; Notices reads the queue without emptying
 * it.
 */
#include "testkit/social_service_fixture.h"

#include <memory>

#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "ui/wb_menu.h"
#include "world/wb_player.h"

// Stage is declared before Table and Requests, so StageCtrl exists before them and is freed after
// them.
SocialServiceFixture::StageFirst::StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
SocialServiceFixture::StageFirst::~StageFirst() { StageCtrl.reset(); }

void SocialServiceFixture::SetUp() {
  InstallGameSeams();
  RegisterAllHandlers(Table);
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->SetId(1001);
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  MakeChatWindow();
}

void SocialServiceFixture::TearDown() {
  for (uint16_t code : FCodes) {
    // The row is cleared while the map still points to it; with the map zeroed first, row 0 would
    // be cleared instead.
    ItemTable[ItemCodeMap[code]] = TItemRecord{};
    ItemCodeMap[code] = 0;
  }
  FCodes.clear();
  FreeChatWindow();
  PlayerManager.reset();
  OwnRole.reset();
  MenuHandler.reset();
}

void SocialServiceFixture::Receive(uint8_t Code, const std::string& Body) {
  Table.Dispatch(*StageCtrl, Code, Body);
}

void SocialServiceFixture::Item(uint16_t Code, uint8_t Kind) {
  uint16_t row = ItemCodeMap[Code];
  // Row 0 means the code has none yet. New codes get rows from 200 on, the third one 202; a
  // repeated call reuses the row.
  if (row == 0) {
    row = uint16_t(200 + FCodes.size());
    ItemCodeMap[Code] = row;
    FCodes.push_back(Code);
  }
  ItemTable[row] = TItemRecord{};
  ItemTable[row].Code = Code;
  ItemTable[row].Kind = Kind;
}

void SocialServiceFixture::Put(int Bag, int Place, uint16_t Code, uint16_t Durability, uint8_t Charges) {
  TBagSlot& slot = OwnRole->GetBag(Bag)[Place];
  // Bags count from 1 and places from 0. The counts rise only if the place was empty, so replacing
  // a piece leaves them alone.
  if (slot.ItemId == 0) {
    ++OwnRole->FBagItemCount[Bag - 1];
    ++OwnRole->FItemCount;
  }
  slot = TBagSlot{int16_t(Code), Durability, Charges, 1, 0, 0};
  // The top is one past the highest used place: a piece at place 4 raises it to 5, never lowers
  // it.
  if (OwnRole->FBagTop[Bag - 1] <= Place) OwnRole->FBagTop[Bag - 1] = Place + 1;
}

std::vector<std::string> SocialServiceFixture::Notices() const {
  std::vector<std::string> texts;
  for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
  return texts;
}
