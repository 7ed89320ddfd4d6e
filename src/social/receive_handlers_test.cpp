// Message 185 sub-codes 12 and 30: the player master's teaching list opens the
// study window, one study step feeds it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "skills/windows/StudyWugon.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu.h"

class MasterMessages : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FMasterName = "Ann";
  }
  void TearDown() override {
    StudyWugon.reset();
    OwnRole.reset();
    CommandForm.reset();
    MenuHandler.reset();
  }
  void Receive(const std::string& Body) { Table.Dispatch(*StageCtrl, 185, Body); }
  // The stage controller makes a connection of its own: it comes first, so
  // that the requests stay in the test's.
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ReceiveTable Table;
  ScopedRequestBuilder Requests;
};

TEST_F(MasterMessages, TheTeachingListOpensTheStudyWindowWhileAMasterWasPicked) {
  const std::string list = Hex("0C E9 03 50 00 4E 1F 64 00");
  Receive(list);
  EXPECT_FALSE(StudyWugon);
  CommandForm->FMasterPickPending = 1;
  Receive(list);
  ASSERT_TRUE(StudyWugon);
  EXPECT_EQ(StudyWugon->FMode, 1);
  EXPECT_EQ(StudyWugon->FMasterName, "Ann");
  EXPECT_EQ(StudyWugon->FTeachIds, (std::vector<int32_t>{1001, 8015}));
  EXPECT_EQ(StudyWugon->FTeachMaxLevels, (std::vector<int32_t>{80, 100}));
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("24 05 02")});
  Receive(Hex("1E E9 03 01 00 0A 00 00 00 63 00 50 00"));
  EXPECT_EQ(StudyWugon->FOwnIds, std::vector<int32_t>{1001});
  EXPECT_EQ(OwnRole->FLearnPoints, 99);
  EXPECT_EQ(OwnRole->FJing, 80);
}

TEST_F(MasterMessages, AStudyStepWithoutAWindowIsIgnored) {
  Receive(Hex("1E E9 03 01 00 0A 00 00 00 63 00 50 00"));
  EXPECT_EQ(OwnRole->FLearnPoints, 0);
}
