#include "trade/item_transfer.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "testkit/chat_window.h"

namespace {

TEST(ItemTransfer, OnlySwitchedOnActivatableItemsAreRefused) {
  MakeChatWindow();
  struct Case {
    uint16_t Id, Durability;
    uint8_t Charges;
    bool Refused;
  } cases[] = {
      {11178, 3, 232, false},     // (3 & 3) x 256 + 232 = 1000: switched off
      {11178, 7, 232, false},     // only the low two bits of the durability count
      {11178, 3, 231, true},
      {24086, 0, 0, true},
      {26098, 1000, 9, false},    // the durability is the state
      {26099, 999, 232, true},
      {31001, 0, 0, false},       // not an activatable item
  };
  for (const Case& c : cases) {
    QueuedNotices().clear();
    EXPECT_EQ(CheckItemActivated(c.Id, c.Durability, c.Charges), c.Refused) << c.Id << " " << c.Durability;
    ASSERT_EQ(QueuedNotices().size(), c.Refused ? 1u : 0u);
    if (c.Refused) { EXPECT_EQ(QueuedNotices()[0].Text, GB("该物品已启用，无法执行此动作")); }
  }
  FreeChatWindow();
}

}  // namespace
