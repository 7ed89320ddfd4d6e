// Spar invitations by name and from the chat speaker menu.
#include <gtest/gtest.h>

#include "chat/spar_invite.h"
#include "games/tables/table_games.h"
#include "scene/wb_scene.h"
#include "platform/clipboard.h"
#include "net/wb_netcommon.h"
#include "testkit/mail_windows_fixture.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_party.h"

namespace {

using Sends = std::vector<std::string>;

class SparInvite : public MailWindowsFixture {
protected:
  void SetUp() override {
    MailWindowsFixture::SetUp();
    Dorv_OKCancelForm = std::make_unique<TDorv_OKCancelForm>();
    MenuHandler->AddForm(Dorv_OKCancelForm.get());
    MouseCursor = std::make_unique<Twb_Cursor>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 1201;
    PlayerRecord(2001).FName = GB("甲一");
    PlayerRecord(2002).FName = "Trader";
  }
  void TearDown() override {
    GroupManager.reset();
    Dorv_Casino.reset();
    SceneCtrl.reset();
    MouseCursor.reset();
    MenuHandler->RemoveForm(Dorv_OKCancelForm.get());
    Dorv_OKCancelForm.reset();
    MailWindowsFixture::TearDown();
  }
  // The speaker menu's entry Entry for the speaker Id.
  void MenuEntry(int32_t Entry, int32_t Id) {
    NoteForm->FSpeakerId = Id;
    NoteForm->FSpeakerMenu->RunEntry(Entry);
  }
  static std::string Spar(uint8_t Sub, int32_t Id) {
    return std::string("\x9B", 1) + char(Sub) + IntToLEBytes4(Id);
  }
};

}  // namespace

TEST_F(SparInvite, OneToOneWaitsSixtySecondsWithOnlyCancel) {
  CommandForm->FSparKind = 1;  // a team's invitation before
  InviteSparByName(true, GB("甲一"));
  EXPECT_EQ(Sent(), Sends{Spar(0x14, 2001)});
  EXPECT_EQ(CommandForm->FSparKind, 0);
  EXPECT_EQ(StageCtrl->FSparInvitePending, 1);
  TDorv_OKCancelForm& dialog = *Dorv_OKCancelForm;
  EXPECT_EQ(dialog.FPrompt, GB("等待对方回应中"));
  EXPECT_EQ(dialog.FStartCount, 60);
  EXPECT_EQ(dialog.FShowCount, 1);
  EXPECT_FALSE(dialog.FOKButton->FVisible);
  EXPECT_EQ(dialog.FCancelButton->FLeft, 70);
  dialog.CancelClick();
  EXPECT_EQ(Sent(), Sends{std::string("\x9B\x16")});
}

TEST_F(SparInvite, RefusalsSendNothing) {
  const struct {
    std::string Name;
    const char* Notice;
  } cases[] = {{"", "姓名不可为空白"},
               {"nobody", "输入名称错误或玩家不在线上"},
               {"hero", "切磋对象不能是自己"}};
  for (const auto& c : cases) {
    InviteSparByName(true, c.Name);
    EXPECT_EQ(LastNotice(), GB(c.Notice)) << c.Name;
  }
  InviteSparByName(false, GB("甲一"));
  EXPECT_TRUE(Sent().empty());
  // A merchant off the map is not known as one: invited.
  InviteSparByName(true, "Trader");
  EXPECT_EQ(Sent(), Sends{Spar(0x14, 2002)});
}

TEST_F(SparInvite, TeamsInviteFromTheirLeaderOnly) {
  PutTeam(2001, {1001});
  InviteSparByName(true, "Trader");
  EXPECT_EQ(LastNotice(), GB("你不是队长"));
  EXPECT_TRUE(Sent().empty());
  GroupManager.reset();
  PutTeam(1001, {2001});
  SceneCtrl->FMapNo = 2807;
  CommandForm->FSparKind = 1;
  InviteSparByName(true, "Trader");
  EXPECT_EQ(Sent(), Sends{Spar(0x17, 2002)});
  EXPECT_EQ(CommandForm->FSparKind, 0);
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, GB("等待对方回应中")) << "no fee in a team's prompt";
  EXPECT_EQ(Dorv_OKCancelForm->FCancelButton->FLeft, 100);
  SparCountdownAnswer(false, 1);
  SparCountdownAnswer(true, 0);
  SparCountdownAnswer(false, 2);
  EXPECT_EQ(Sent(), (Sends{std::string("\x9B\x19"), std::string("\xC1\x07\x02\x02\x00\x00\x00\x65", 8)}));
}

TEST_F(SparInvite, TheSpeakerMenu) {
  // Notices and continuation rows have no speaker: blocking does nothing.
  MenuEntry(1, -1);
  EXPECT_FALSE(Files::FileExists(BlockListFileName(false)));
  // With an action cursor only the first two entries act.
  MouseCursor->FShape = 6;
  MenuEntry(4, 2001);
  EXPECT_TRUE(Sent().empty());
  MouseCursor->FShape = 0;
  for (const uint16_t map : {1742, 6457, 2106}) {
    SceneCtrl->FMapNo = map;
    MenuEntry(4, 2001);
  }
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), GB("此场景不能使用此指令"));
  SceneCtrl->FMapNo = 2807;
  Dorv_Casino = std::make_unique<TDorv_Casino>();
  MenuEntry(4, 2001);
  EXPECT_TRUE(Sent().empty());
  Dorv_Casino.reset();
  CommandForm->FSparKind = 1;
  MenuEntry(4, 2001);
  EXPECT_EQ(Sent(), Sends{Spar(0x14, 2001)});
  EXPECT_EQ(CommandForm->FSparKind, 0);
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, GB("等待对方回应中") + GB("，需扣除一张生死帖"));
  // A leader with members invites the group by the speaker's name.
  PutTeam(1001, {2002});
  MenuEntry(4, 2001);
  EXPECT_EQ(Sent(), Sends{Spar(0x17, 2001)});
}

TEST_F(SparInvite, CopyTakesTheWholeStoredLineOfAWrappedRow) {
  const std::string line = "Hero: " + std::string(70, 'a');
  NoteForm->AddChatLine(line, 1, 2001, false);
  ASSERT_GE(NoteForm->RowCount(), 2);
  NoteForm->FSpeakerRow = NoteForm->RowCount() - 1;  // the continuation row
  Clipboard::SetText("");
  NoteForm->FSpeakerMenu->RunEntry(5);
  EXPECT_EQ(Clipboard::GetText(), line);
  NoteForm->FSpeakerRow = 500;  // a row no longer held copies nothing
  Clipboard::SetText("kept");
  NoteForm->FSpeakerMenu->RunEntry(5);
  EXPECT_EQ(Clipboard::GetText(), "kept");
}
