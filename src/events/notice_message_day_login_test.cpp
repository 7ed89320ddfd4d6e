// The daily login state of message 93 opens the login gift and asks the
// PK notice once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/notice_message.h"
#include "chat/notice_texts.h"
#include "chat/wb_noteform.h"
#include "events/day_login.h"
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
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

using namespace NoticeBodies;

namespace {

TEST_F(NoticeMessage, TheDailyLoginStateOffersTheGiftAndThePkNoticeOnce) {
  Recv(std::string("\x04\x01", 2) + U16(0x0003) + U16(42));
  EXPECT_EQ(OwnRole->FDailyLoginState, 3);
  EXPECT_EQ(OwnRole->FDailyLoginDay, 42);
  ASSERT_TRUE(DayLogin);
  EXPECT_TRUE(DayLogin->FVisible);
  ASSERT_TRUE(OKCancelFormBig);
  EXPECT_TRUE(OKCancelFormBig->FVisible);
  EXPECT_EQ(Stage->FPkAgreed, 1);
  OKCancelFormBig->FPrompt.clear();
  DayLogin->SetVisible(false);
  Recv(std::string("\x04\x01", 2) + U16(0x0003) + U16(42));
  EXPECT_FALSE(DayLogin->FVisible);
  // A move to a match server makes a new command window; the notice is
  // still asked only once in the run.
  MenuHandler->RemoveForm(CommandForm.get());
  CommandForm = std::make_unique<Twb_CommandForm>();
  Recv(std::string("\x04\x01", 2) + U16(0x0003) + U16(42));
  EXPECT_TRUE(OKCancelFormBig->FPrompt.empty());
}

TEST_F(NoticeMessage, ATakenGiftOpensNoWindowButIsStillOffered) {
  Recv(std::string("\x04\x01", 2) + U16(0x0103) + U16(1));
  EXPECT_FALSE(DayLogin && DayLogin->FVisible);
  EXPECT_EQ(OwnRole->FDailyLoginOffered, 1);
}

}  // namespace
