// Spar invitations by name and from the chat speaker menu.
#include <gtest/gtest.h>

#include "chat/spar_invite.h"
#include "testkit/spar_invite_fixture.h"
#include "scene/wb_scene.h"
#include "platform/clipboard.h"
#include "net/wb_netcommon.h"
#include "testkit/mail_windows_fixture.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/wb_party.h"

namespace {

using Sends = std::vector<std::string>;

}  // namespace

// Sent() hands over what was sent since it was last read, so the check after CancelClick sees the
// cancellation alone. The dialog was opened with kind 0, which SparCountdownAnswer turns into
// 0x16.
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

// Each name stops at a different check of InviteSparByName, before any dialog or request. Nothing
// is read from Sent() until after the loop, so one check covers all the refusals and the call
// without OK.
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
  // The leader comes first: the own character, 1001, is a plain member here and leads the second
  // team below.
  PutTeam(2001, {1001});
  InviteSparByName(true, "Trader");
  EXPECT_EQ(LastNotice(), GB("你不是队长"));
  EXPECT_TRUE(Sent().empty());
  GroupManager.reset();
  PutTeam(1001, {2001});
  // The map whose one-to-one prompt names a fee. The team branch builds its own prompt and never
  // reaches InviteSparOneToOne, so the fee must not appear.
  SceneCtrl->FMapNo = 2807;
  CommandForm->FSparKind = 1;
  InviteSparByName(true, "Trader");
  EXPECT_EQ(Sent(), Sends{Spar(0x17, 2002)});
  EXPECT_EQ(CommandForm->FSparKind, 0);
  EXPECT_EQ(Dorv_OKCancelForm->FPrompt, GB("等待对方回应中")) << "no fee in a team's prompt";
  EXPECT_EQ(Dorv_OKCancelForm->FCancelButton->FLeft, 100);
  // Three answers but two messages: OK for kind 0 sends nothing. The last message is given its
  // length, 8, because it holds zero bytes that would end the literal early; its final byte 0x65
  // is the answer 101.
  SparCountdownAnswer(false, 1);
  SparCountdownAnswer(true, 0);
  SparCountdownAnswer(false, 2);
  EXPECT_EQ(Sent(), (Sends{std::string("\x9B\x19"), std::string("\xC1\x07\x02\x02\x00\x00\x00\x65", 8)}));
}

// The line is 76 bytes long and has to wrap for the test to mean anything, hence the row count
// asserted first. Copying from the last row must give the stored line, not that row's piece.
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
