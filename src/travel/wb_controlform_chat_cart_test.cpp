// The control panel's chat line aboard a carriage: the local line goes to
// the other passengers.
#include <gtest/gtest.h>

#include <string>

#include "frame/wb_controlform.h"
#include "role/wb_role.h"
#include "testkit/chat_line_fixture.h"
#include "testkit/wire_frames.h"
#include "travel/carts.h"
#include "world/wb_man.h"

namespace {

TEST_F(ChatLine, OnACartTheLocalLineGoesToTheOtherPassengers) {
  CartManager = std::make_unique<TDorv_CartManager>();
  wb_Mans->AddMan(2002);
  CartManager->HandleMessage(Hex("01 67 00 00 02 E9 03 00 00 01 D2 07 00 00 03"));
  OwnRole->FCartId = 103;
  CartManager->FInsideView = 1;
  Enter(2, "hi");
  EXPECT_EQ(Sent(), Hex("04 00 01 D2 07 00 00") + "hi");
  EXPECT_EQ(wb_Mans->MyRole->FSayText, "hi");
  // Off board (the cart id left behind) the men in view hear it again.
  CartManager->FInsideView = 0;
  Enter(2, "ho");
  const std::string sent = Sent();
  ASSERT_GE(sent.size(), 2u);
  EXPECT_EQ(sent.substr(2 + 4 * size_t(uint8_t(sent[1]))), Hex("00") + "ho");
  OwnRole->FCartId = 0;
  CartManager.reset();
}

}  // namespace
