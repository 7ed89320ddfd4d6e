// The contests' receive handlers that are built: the control panel's two
// battle modes of 169/107 and 169/108, the maze pieces of 169/95 and the
// war mode's picture loading (252).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "world/wb_man.h"

namespace {

class BattleModes : public ::testing::Test {
protected:
  BattleModes() {
    Contests::RegisterHandlers(Table);
    ControlForm = std::make_unique<Twb_ControlForm>();
  }
  ~BattleModes() override {
    ControlForm.reset();
    Stage.reset();
    MsgSender.reset();
    Commute.reset();
  }
  std::unique_ptr<Twb_StageCtrl> Stage = std::make_unique<Twb_StageCtrl>();
  ReceiveTable Table;
};

}  // namespace

TEST_F(BattleModes, BothMessagesStoreTheTwoModesAsFlags) {
  // 107: three int32 values and a byte before the modes.
  Table.Dispatch(*Stage, 169, std::string("\x6B") + std::string(13, '\x07') + std::string("\x05\x00", 2));
  EXPECT_EQ(ControlForm->FReinforceInBattle, 1);
  EXPECT_EQ(ControlForm->FActiveMode, 0);
  Table.Dispatch(*Stage, 169, std::string("\x6C\x00\x02", 3));
  EXPECT_EQ(ControlForm->FReinforceInBattle, 0);
  EXPECT_EQ(ControlForm->FActiveMode, 1);
  EXPECT_THROW(Table.Dispatch(*Stage, 169, "\x6C\x01"), ERangeError);
  EXPECT_EQ(ControlForm->FReinforceInBattle, 0);
}

TEST_F(BattleModes, TheMazePiecesReplaceTheFoundFlags) {
  ControlForm->FMazePieces[0] = 1;
  Table.Dispatch(*Stage, 169, std::string("\x5F\x06\x07\x12\x00\x13", 6));
  for (int k = 1; k <= 18; ++k) EXPECT_EQ(ControlForm->FMazePieces[k - 1], k == 6 || k == 7 || k == 18) << k;
}

TEST_F(BattleModes, TheWarModesLineUpAndReentryLoadTheTwelvePictures) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  MrgWriter twelve;
  twelve.Add("twelve31", BuildPic8FromPixels(4, 4, std::vector<uint16_t>(16, 0x07E0)));
  twelve.Write(DataFolder + "pic\\twelve.mrg");
  BattleFixture battle(19, 1700100);
  DZ->FDataPath = DataFolder;
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(5));
  wb_Mans->MyRole->NowMap = 17004;
  // A re-entry off the three maps loads nothing; the line-up does.
  Table.Dispatch(*Stage, 252, std::string("\x2A\x01\x00\x01\x00\x01", 6));
  EXPECT_EQ(DZ->FPicTwelveN[31], nullptr);
  Table.Dispatch(*Stage, 252, std::string("\x04\x01", 2));
  EXPECT_NE(DZ->FPicTwelveN[31], nullptr);
  wb_Mans.reset();
}
