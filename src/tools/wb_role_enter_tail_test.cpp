// The world entry's tail reaches the stage controller, the assistant and
// the payment options, and stops where it is cut.
#include <gtest/gtest.h>

#include "frame/wb_controlform.h"
#include "items/wb_itemform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/role_fixture.h"
#include "testkit/world_bodies.h"
#include "tools/account/wb_ctrl_expand.h"
#include "tools/assistant/plug_in.h"
#include "ui/wb_cursor.h"
#include "world/pets.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

TEST_F(RoleTest, TheWorldEntryTailReachesTheStageControllerAndStopsWhereItIsCut) {
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  BodyBuilder items;
  items.U16(0);
  for (int slot = 1; slot <= 9; ++slot) items.U16(0).U16(0).U8(0);
  BodyBuilder tail;
  tail.U8(2).U8(1).U8(0);
  for (int i = 0; i < 8; ++i) tail.U8(0xFF);  // the double nothing reads
  tail.I32(77).I32(1304).U16(12).U8(5);
  const std::string full = tail.Text();
  R().LoadEnterState(items.Text() + StateBlock() + full);
  EXPECT_EQ(StageCtrl->FOrgWarCalendar, 2);
  EXPECT_EQ(R().FGameMaster, 1);
  EXPECT_EQ(AssistantEnabled, 77);
  EXPECT_EQ(StageCtrl->FServerNo, 1304);
  EXPECT_EQ(PaymentOptions, 12);
  EXPECT_EQ(StageCtrl->FEnterByte, 5);
  // Cut inside the server number: the fields before it are taken, the rest
  // keep what they held.
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  AssistantEnabled = 0;
  PaymentOptions = 0;
  EXPECT_THROW(R().LoadEnterState(items.Text() + StateBlock() + full.substr(0, 17)), EReadError);
  EXPECT_EQ(AssistantEnabled, 77);
  EXPECT_EQ(StageCtrl->FServerNo, 0);
  EXPECT_EQ(PaymentOptions, 0);
  StageCtrl.reset();
  AssistantEnabled = 0;
}

}  // namespace
