// The handlers of trade built so far.
#include <gtest/gtest.h>

#include "items/ComChoose.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"

TEST(StorePrices, NewPricesReplaceTheOldMarks) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  OwnRole = std::make_unique<Twb_Role>();
  ItemCodeMap[31] = 100;
  ItemTable[100].Kind = 20;  // bag 3
  OwnRole->AddItem(31, 2, 1, 0);
  OwnRole->AddItem(31, 3, 1, 0x80);  // priced by the shop opened before
  // One record: item 31, durability 2, charges 1, price 500; a cut record
  // after it is not read.
  table.Dispatch(stage, 27, std::string("\x1F\x00\x02\x00\x01\xF4\x01\x00\x00\x1F\x00", 11));
  EXPECT_TRUE(OwnRole->IsSlotPriced(3, 0));
  EXPECT_EQ(OwnRole->FBag3[0].StorePrice, 500);
  EXPECT_FALSE(OwnRole->IsSlotPriced(3, 1));
  ItemTable[100] = TItemRecord{};
  ItemCodeMap[31] = 0;
  OwnRole.reset();
}

TEST(ToolUseAnswer, AFailureHidesTheCompositionWindowsUntilTheNextAnswer) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  Twb_StageCtrl stage;
  MakeChatWindow();
  // [code:2][durability:2][charges][result]
  table.Dispatch(stage, 106, std::string("\x01\x02\x03\x04\x05\x02", 6));
  EXPECT_TRUE(ToolUseFailed);
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("使用工具失败"));
  table.Dispatch(stage, 106, std::string("\x01\x02\x03\x04\x05\x01", 6));
  EXPECT_FALSE(ToolUseFailed);
  EXPECT_EQ(QueuedNotices().size(), 1u);
  FreeChatWindow();
}
