// The contests' receive handlers: the ring proposal and the summons
// (169/90-93) and the war mode's picture loading (252).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "contests/WCGForm.h"
#include "battle/war_tables.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/le_fields.h"
#include "testkit/mrg_writer.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Holds the table with the contests' handlers and the globals that the war mode test needs around
// it.
class BattleModes : public ::testing::Test {
protected:
  BattleModes() {
    Contests::RegisterHandlers(Table);
    ControlForm = std::make_unique<Twb_ControlForm>();
  }
  // Members are destroyed only after this body, so Stage is reset by hand to go before MsgSender
  // and Commute.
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

TEST_F(BattleModes, TheWarModesLineUpAndReentryLoadTheTwelvePictures) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  MrgWriter twelve;
  // One 4 x 4 picture of a single colour is enough: the test looks only at index 31 of the loaded
  // pictures.
  twelve.Add("twelve31", BuildPic8FromPixels(4, 4, std::vector<uint16_t>(16, 0x07E0)));
  twelve.Write(DataFolder + "pic\\twelve.mrg");
  BattleFixture battle(19, 1700100);
  // The battle must look in the temporary folder, where the archive has just been written.
  DZ->FDataPath = DataFolder;
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(5));
  // 17004 stands for a map on which a re-entry does not load the pictures.
  wb_Mans->MyRole->NowMap = 17004;
  // A re-entry off the three maps loads nothing; the line-up with the own
  // hero in a slot does.
  Table.Dispatch(*Stage, 252, std::string("\x2A\x01\x00\x01\x00\x01", 6));
  EXPECT_EQ(DZ->FPicTwelveN[31], nullptr);
  // The slot's player id must be that of the own man, added above as 5, for the line-up to count
  // as his.
  DotaHeroSlots[1].PlayerId = 5;
  Table.Dispatch(*Stage, 252, std::string("\x04\x01", 2));
  EXPECT_NE(DZ->FPicTwelveN[31], nullptr);
  // The slots, the war form and the man manager are globals that the fixture's destructor does not
  // free.
  ClearDotaHeroSlots();
  Warkind19Form.reset();
  wb_Mans.reset();
}

// --- The ring proposal and the summons (169/90-93) ------------------------

namespace {

// Sets up what the invitation handlers look up: a player directory with Ann as 7, the own man, the
// cursor that keeps the ring, and the question dialogue.
class Invitations : public ::testing::Test {
protected:
  Invitations() {
    Contests::RegisterHandlers(Table);
    MakeChatWindow();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerRecord(7).SetName("Ann");
    OwnRole = std::make_unique<Twb_Role>();
    PutOwnMan(1000);
    MouseCursor = std::make_unique<Twb_Cursor>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
  }
  // The globals go in reverse order of their making.
  ~Invitations() override {
    OKCancelForm.reset();
    MouseCursor.reset();
    wb_Mans.reset();
    OwnRole.reset();
    PlayerManager.reset();
    FreeChatWindow();
  }
  // The sub-code becomes byte 0 of the body, so Rest starts at byte 1, where the handlers read the
  // player's id.
  void Receive(uint8_t Sub, const std::string& Rest) {
    Table.Dispatch(*Stage, 169, std::string(1, char(Sub)) + Rest);
  }
  // Checks for an empty queue first, since back() on an empty container is undefined.
  std::string LastNotice() const {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }
  std::unique_ptr<Twb_StageCtrl> Stage = std::make_unique<Twb_StageCtrl>();
  ScopedRequestBuilder Requests;
  ReceiveTable Table;
};

}  // namespace

TEST_F(Invitations, ARingProposalIsAskedAndTheAnswerCarriesTheRing) {
  Receive(90, Le32(7) + std::string("\x05\x5A", 2));  // ring 23045
  EXPECT_EQ(MouseCursor->FItemCode, 23045);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("『") + "Ann" + GB("』") + GB("询问你是否愿意接受他的对戒"));
  Requests.Clear();
  // The click runs the callback given to ShowConfirm, with the proposer's id as its tag. The
  // request carries that id, 1 for yes, and the ring code the proposal left on the cursor.
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests.Queued(),
            std::vector<std::string>{"\x9B\x34" + Le32(7) + std::string("\x01\x05\x5A", 3)});
  // An unknown proposer is not asked.
  OKCancelForm->FPrompt.clear();
  // Id 99 has no directory record, so the handler returns before the dialogue and the cleared
  // prompt stays empty.
  Receive(90, Le32(99) + std::string("\x05\x5A", 2));
  EXPECT_TRUE(OKCancelForm->FPrompt.empty());
  // The answers to the own proposal.
  Receive(91, Le32(7) + "\x02");
  EXPECT_EQ(LastNotice(), GB("『") + "Ann" + GB("』") + GB("拒绝收下你的对戒"));
}

TEST_F(Invitations, ASummonsIsAskedUnlessThePlayerIsBusy) {
  Receive(92, Le32(7));
  EXPECT_EQ(OKCancelForm->FPrompt, GB("是否愿意接受『") + "Ann" + GB("』") + GB("的召唤"));
  Requests.Clear();
  // A refusal by hand sends 2, while the automatic "busy" answer below sends 3 in the same
  // request.
  OKCancelForm->CancelClick();
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{"\x9B\x36" + Le32(7) + "\x02"});
  // In a team: "busy" goes back at once and nothing is asked.
  OKCancelForm->FPrompt.clear();
  Requests.Clear();
  // Any group id other than 0 counts as being in a team.
  wb_Mans->MyRole->FGroupId = 5;
  Receive(92, Le32(7));
  EXPECT_TRUE(OKCancelForm->FPrompt.empty());
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{"\x9B\x36" + Le32(7) + "\x03"});
  // The answers to the own summons.
  Receive(93, Le32(7) + "\x03");
  EXPECT_EQ(LastNotice(), "Ann" + GB("忙碌中..."));
  // Answer 4 shows a text without the name, but the handler still needs a directory record for the
  // player.
  Receive(93, Le32(7) + "\x04");
  EXPECT_EQ(LastNotice(), GB("场景位置不对"));
}
