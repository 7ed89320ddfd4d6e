// The pet trade's partner pick of the command menu: a player with a pet is
// refused, one without is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "world/pets.h"
#include "platform/gb_text.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

using Strings = std::vector<std::string>;

class PetTradePick : public ItemWindowsFixture {};

TEST_F(PetTradePick, APetTradeIsAskedOnlyOfAPlayerWithoutAPet) {
  Twb_Man& other = *wb_Mans->GetMan(wb_Mans->AddMan(7));
  other.FId = 7;
  AttachManPet(other, 52002, "Hui");
  MenuHandler->FHovered = THoveredRef(static_cast<TMapObject*>(&other));
  CommandForm->PetTradePickPartner();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(Notices(), Strings{GB("无法与身上已有Q宝的玩家进行交易")});
  DetachManPet(other);
  CommandForm->PetTradePickPartner();
  EXPECT_EQ(Requests(), Strings{Hex("97 15 07 00 00 00")});
}

}  // namespace
