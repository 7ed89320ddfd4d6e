/*
 * Builds the global state that rules for the own character work on and clears it again after each
 * test. SetUp makes the role with id 7 and the notice window; the helpers then fill the item
 * tables, the player directory and the bags as a test asks. Item notes each code it maps in
 * FCodes, and TearDown walks that list to blank the rows.
 */
#include "testkit/own_role_fixture.h"

#include <memory>

#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "testkit/chat_window.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

void OwnRoleFixture::SetUp() {
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->SetId(7);
  MakeChatWindow();
  TickClock = 100000;
}

void OwnRoleFixture::TearDown() {
  for (uint16_t code : FCodes) {
    // The row goes first because it is found through the code map entry that the next line zeroes.
    ItemTable[ItemCodeMap[code]] = TItemRecord{};
    ItemCodeMap[code] = 0;
  }
  OwnRole.reset();
  FreeChatWindow();
  wb_Mans.reset();
  PlayerManager.reset();
  TickClock = 0;
}

TItemRecord& OwnRoleFixture::Item(uint16_t Code, uint8_t Kind, uint8_t EquipSlot) {
  uint16_t row = ItemCodeMap[Code];
  if (row == 0) {
    // New rows run from 200 up: the first code gets 200, the second 201.
    row = uint16_t(200 + FCodes.size());
    ItemCodeMap[Code] = row;
    FCodes.push_back(Code);
  }
  TItemRecord& r = ItemTable[row];
  // A second call for the same Code starts the row afresh, dropping fields set before.
  r = TItemRecord{};
  r.Code = Code;
  r.Kind = Kind;
  r.EquipSlot = EquipSlot;
  return r;
}

void OwnRoleFixture::OwnSect(uint16_t Sect) {
  if (!PlayerManager) PlayerManager = std::make_unique<Twb_PlayerManager>();
  if (PlayerManager->IndexOf(7) < 0) PlayerManager->Add(7);
  OwnRole->SetSectId(Sect);
}

void OwnRoleFixture::Put(int Bag, int Place, uint16_t Code, uint16_t Durability, uint8_t Charges,
                         uint8_t State) {
  TBagSlot& slot = OwnRole->GetBag(Bag)[Place];
  // Only filling an empty place adds to the counts; replacing a piece leaves them alone.
  if (slot.ItemId == 0) {
    ++OwnRole->FBagItemCount[Bag - 1];
    ++OwnRole->FItemCount;
  }
  slot = TBagSlot{int16_t(Code), Durability, Charges, 1, State, 0};
  // The top is one past the highest filled place: a piece at place 4 raises a lower top to 5.
  if (OwnRole->FBagTop[Bag - 1] <= Place) OwnRole->FBagTop[Bag - 1] = Place + 1;
}

std::vector<std::string> OwnRoleFixture::Notices() const {
  std::vector<std::string> texts;
  for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
  return texts;
}

std::string OwnRoleFixture::LastNotice() const {
  return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
}

Twb_Role& OwnRoleFixture::R() { return *OwnRole; }
