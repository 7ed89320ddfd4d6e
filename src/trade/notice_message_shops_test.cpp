// Message 93's shop lists open the mall; its pick-up box fills and gives
// out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/notice_message.h"
#include "chat/notice_texts.h"
#include "chat/wb_noteform.h"
#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/effect_manager.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/tables/role_sync_info.h"
#include "shell/wb_stage.h"
#include "testkit/notice_bodies.h"
#include "testkit/notice_message_fixture.h"
#include "testkit/own_man.h"
#include "testkit/stage_fixture.h"
#include "testkit/temp_folder.h"
#include "testkit/world_bodies.h"
#include "trade/bank.h"
#include "trade/mall.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

using namespace NoticeBodies;

namespace {

// The first message holds a count of 2 and then pairs of item and price, (Medicine, 30) and
// (40331, 5), so row 1 must cost 5. The second carries a single catalogue entry and must also
// create and show the mall form.
TEST_F(NoticeMessage, ShopListsFillTheListsAndOpenTheMall) {
  Recv(std::string("\x09\x01", 2) + U16(2) + U16(Medicine) + U16(30) + U16(40331) + U16(5));
  ASSERT_EQ(ExchangeList.size(), 2u);
  EXPECT_EQ(ExchangeList[1].Price, 5);
  Recv(std::string("\x09\x02", 2) + "\x01" + WordText("B") + U16(0));
  ASSERT_TRUE(Gorp_store);
  EXPECT_TRUE(Gorp_store->FVisible);
  EXPECT_EQ(MallCatalogue.size(), 1u);
}

// Keys 11, 12 and 13 hold 2, 3 and 4 pieces. Giving out key 12 must name its three pieces and
// close the gap: 13 moves up to entry 2, which shows that the entries count from 1. A key no
// longer held must give no notice, and an empty list must clear the rest and leave one row of
// text.
TEST_F(NoticeMessage, ThePickUpBoxFillsAndGivesOut) {
  Recv(PickUpList({{11, Medicine, 2}, {12, Medicine, 3}, {13, Medicine, 4}}));
  EXPECT_EQ(BackHandle->FCount, 3);
  Recv(std::string("\x01\x03", 2) + U32(12) + "\x00");
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("恭喜您领取了") + GB("金创药") + "*3"}));
  EXPECT_EQ(BackHandle->FCount, 2);
  EXPECT_EQ(BackHandle->FEntries[2].Key, 13u);  // packed in order
  Recv(std::string("\x01\x03", 2) + U32(12) + "\x00");  // not held any more
  EXPECT_TRUE(Notices().empty());
  Recv(PickUpList({}));
  EXPECT_EQ(BackHandle->FCount, 0);
  EXPECT_EQ(BackHandle->FWindow->FList->FRows, (std::vector<std::string>{GB("您没有任何物品")}));
}

}  // namespace
