// The chat-list editor: its three pages, the list files and the server's
// refuse-receive list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/chat_lists.h"
#include "testkit/mail_windows_fixture.h"
#include "testkit/table_writers.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"

namespace {

using Names = std::vector<std::string>;

// Each test gets the input and confirm dialogs and the cursor that the editor's labels and rows
// call on, plus two known players: 5000 passes as an ordinary friend, while 200 is an id the
// friends page drops.
class ListEditor : public MailWindowsFixture {
protected:
  void SetUp() override {
    MailWindowsFixture::SetUp();
    TextInputForm = std::make_unique<Twb_TextInputForm>();
    OKCancelForm = std::make_unique<Twb_OKCancelForm>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    PlayerRecord(5000).FName = "online";
    PlayerRecord(200).FName = "staff";
  }
  // The menu handler was given a bare pointer to the editor, so the editor is unregistered before
  // it is destroyed. The queues run while the cursor and the dialogs still exist, and those go in
  // the reverse order of SetUp.
  void TearDown() override {
    if (Dorv_StopListen) MenuHandler->RemoveForm(Dorv_StopListen.get());
    Dorv_StopListen.reset();
    MenuHandler->FlushQueues();
    MouseCursor.reset();
    OKCancelForm.reset();
    TextInputForm.reset();
    MailWindowsFixture::TearDown();
  }
  // Replaces an editor left from an earlier call, so a reference returned before is dead
  // afterwards. Data carries the names of page 3, which come from the server; pages 1 and 2 are
  // filled from the list files.
  TDorv_StopListen& Open(uint8_t Page, const std::string& Data = {}) {
    Dorv_StopListen = std::make_unique<TDorv_StopListen>();
    MenuHandler->AddForm(Dorv_StopListen.get());
    Dorv_StopListen->OpenPage(Page, Data);
    return *Dorv_StopListen;
  }
  // The queue flush completes the closing, so checks on a closed editor belong after this call.
  void Close() {
    Dorv_StopListen->Close();
    MenuHandler->FlushQueues();
  }
  // A press on the set label, the pick label, or shown row Row.
  void PressSet() { Dorv_StopListen->MouseDown(0, 290 + 50, 85 + 55); }
  void PressPick() { Dorv_StopListen->MouseDown(0, 290 + 150, 85 + 55); }
  // Rows are 21 px high: row 2 is pressed at 85 + 85 + 42 = 212. Row is the place on the screen,
  // not the index in the list.
  void PressRow(int32_t Row, int32_t X = 100) { Dorv_StopListen->MouseDown(0, 290 + X, 85 + 85 + 21 * Row); }
  // An offset of 5 px hits the mark left of the name, which toggles instead of asking for a
  // removal.
  void PressMark(int32_t Row) { Dorv_StopListen->MouseDown(0, 290 + 5, 85 + 85 + 21 * Row); }
  // One length byte stands before each name, with no terminator: {"abc", "de"} becomes 3, abc, 2,
  // de.
  static std::string RefuseBody(const Names& List) {
    std::string body;
    for (const std::string& name : List) body += char(name.size()) + name;
    return body;
  }
};

}  // namespace

TEST_F(ListEditor, TheRecordFileWinsAndClosingReplacesTheTextFile) {
  WriteFixtureFile(BlockListFileName(false), BlockListFileBytes({{5000, "online"}, {7, "gone"}}));
  WriteFixtureFile(BlockListFileName(true), BlockListTextBytes({{9, "older"}}));
  // The two files hold different entries, so the names tell which one was read. Entry 7 is no
  // player set up here and still keeps the name from its file.
  TDorv_StopListen& editor = Open(1);
  EXPECT_EQ(editor.FNames, (Names{"online", "gone"}));
  EXPECT_EQ(editor.FIds, (Names{"5000", "7"}));
  EXPECT_EQ(MenuHandler->FModalForm, &editor);
  Close();
  EXPECT_FALSE(Dorv_StopListen);
  EXPECT_FALSE(Files::FileExists(BlockListFileName(true)));
  EXPECT_EQ(GameSet->FBlockIds, (Names{"5000", "7"}));
  std::vector<TChatNameRecord> records;
  ASSERT_TRUE(ParseBlockList(Files::ReadAll(BlockListFileName(false)), records));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[1].Name, "gone");

}

// The command menu's block-list entry opens the older text form when the
// record file is missing: "id*name" lines, and a line without "*" shows its
// text as the name under an empty id. The close button's press keeps it.
TEST_F(ListEditor, AnOlderLineWithoutAStarKeepsItsTextThroughAClose) {
  // Three lines make two entries: the middle one holds only blanks and is skipped.
  WriteFixtureFile(BlockListFileName(true), "12*ann\r\n  \r\nnoid\r\n");
  CommandForm->RunCommand(1007);
  ASSERT_TRUE(Dorv_StopListen);
  EXPECT_EQ(Dorv_StopListen->FNames, (Names{"ann", "noid"}));
  EXPECT_EQ(Dorv_StopListen->FIds, (Names{"12", ""}));
  Dorv_StopListen->FCloseButton->MouseDown(0, 0, 0);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(Dorv_StopListen);
  EXPECT_FALSE(Files::FileExists(BlockListFileName(true)));
  // An id that is no number is kept as 0 with its text and costs no other
  // entry.
  std::vector<TChatNameRecord> records;
  ASSERT_TRUE(ParseBlockList(Files::ReadAll(BlockListFileName(false)), records));
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(records[0].Id, 12);
  EXPECT_EQ(records[1].Id, 0);
  EXPECT_EQ(records[1].Name, "noid");
}

TEST_F(ListEditor, FriendsOnlineWithReservedIdsDisappear) {
  WriteFixtureFile(FriendListFileName(false),
                   FriendListFileBytes({{"__", "online", 5000}, {"__", "staff", 200},
                                        {GB("“"), "away", 77}, {"__", "  ", 0},
                                        {"__", std::string(17, 'x'), 0}}));
  // Of five records two stay: staff is online under a reserved id, one name is blank and one has
  // 17 bytes. The stored id alone does not drop a record, as 77 shows.
  TDorv_StopListen& editor = Open(2);
  EXPECT_EQ(editor.FFriendNames, (Names{"online", "away"}));
  EXPECT_EQ(editor.FFriendMarks, (Names{"__", GB("“")}));
  EXPECT_EQ(editor.FFriendIds, (Names{"5000", "77"}));
  // Closing writes the filtered list back, so what the page dropped on opening is lost from the
  // file too.
  Close();
  EXPECT_EQ(GameSet->FFriendNames, (Names{"online", "away"}));
  std::vector<TFriendRecord> records;
  ASSERT_TRUE(ParseFriendList(Files::ReadAll(FriendListFileName(false)), records));
  ASSERT_EQ(records.size(), 2u) << "the staff record left the file";

  // The older text form: offline names get id "0", every mark "__".
  Files::DeleteFile(FriendListFileName(false));
  WriteFixtureFile(FriendListFileName(true), FriendListTextBytes({" bob ", "online", "staff"}));
  // Open has replaced the editor, so the reference from the first half must not be used from here
  // on.
  TDorv_StopListen& text = Open(2);
  EXPECT_EQ(text.FFriendNames, (Names{"bob", "online"}));
  EXPECT_EQ(text.FFriendIds, (Names{"0", "5000"}));
  EXPECT_EQ(text.FFriendMarks, (Names{"__", "__"}));
}

// Page 1 takes only names of players online, since it needs their id; page 2 also takes others,
// under id 0. A reserved id is dropped there without a notice.
TEST_F(ListEditor, TypedNames) {
  struct Case {
    uint8_t Page;
    std::string Typed;
    Names Shown;  // the page's names afterwards
    Names Ids;
    std::string Notice;
  };
  // 6 + 14 = 20 bytes, of which 16 are kept: "online" and ten z. The cut name is no longer that of
  // player 5000, hence id 0.
  const std::string longName = "online" + std::string(14, 'z');
  const Case cases[] = {
      {1, "  online ", {"online"}, {"5000"}, ""},
      {1, "nobody", {}, {}, GB("此人目前不在线上")},
      {1, "   ", {}, {}, GB("姓名不能空白")},
      {2, "nobody", {"nobody"}, {"0"}, ""},
      {2, "staff", {}, {}, ""},
      {2, longName, {longName.substr(0, 16)}, {"0"}, ""},
  };
  for (const Case& c : cases) {
    TDorv_StopListen& editor = Open(c.Page);
    // Cleared after opening, so that only a notice caused by the typed name is compared.
    NoteForm->FNotices.clear();
    PressSet();
    EXPECT_EQ(TextInputForm->FPrompt, GB(c.Page == 1 ? "请输入拒听者名字" : "请输入好友名字"));
    editor.AddTypedName(true, c.Typed);
    EXPECT_EQ(c.Page == 1 ? editor.FNames : editor.FFriendNames, c.Shown) << c.Typed;
    EXPECT_EQ(c.Page == 1 ? editor.FIds : editor.FFriendIds, c.Ids) << c.Typed;
    if (c.Page == 2 && !c.Shown.empty()) { EXPECT_EQ(editor.FFriendMarks, Names{"__"}); }
    EXPECT_EQ(LastNotice(), c.Notice) << c.Typed;
    EXPECT_EQ(MenuHandler->FModalForm, &editor);
    // The editor is dropped without Close, which would write the list file and let the next case
    // start with this case's name.
    MenuHandler->RemoveForm(&editor);
    Dorv_StopListen.reset();
  }
  // Blocking takes effect at once; a name held already is refused.
  GameSet->FBlockIds.clear();
  TDorv_StopListen& editor = Open(1);
  editor.AddTypedName(true, "online");
  // The first case has blocked 5000 already, so the ids had to be emptied before this check could
  // show anything.
  EXPECT_EQ(GameSet->FBlockIds, Names{"5000"});
  // The lookup ignores letter case, so this is the player already held.
  editor.AddTypedName(true, "ONLINE");
  EXPECT_EQ(LastNotice(), GB("已经设定过"));
  EXPECT_EQ(editor.FNames.size(), 1u);
}

TEST_F(ListEditor, MarksToggleWithoutAskingAndRemovingReturnsToTheTop) {
  Names many;
  std::vector<FriendListEntry> entries;
  // 13 entries against 12 visible rows leave exactly one step to scroll.
  for (int i = 0; i < 13; ++i) entries.push_back({"__", "f" + std::to_string(i), 1000 + i});
  WriteFixtureFile(FriendListFileName(false), FriendListFileBytes(entries));
  TDorv_StopListen& editor = Open(2);
  EXPECT_EQ(editor.FVisibleRows, 12);
  PressMark(1);
  EXPECT_EQ(editor.FFriendMarks[1], GB("“"));
  EXPECT_EQ(editor.FSelectedRow, -1) << "no removal asked";
  PressMark(1);
  EXPECT_EQ(editor.FFriendMarks[1], "__");

  // 13 rows: the thumb has two places, the view two top rows.
  editor.ScrollDown();
  EXPECT_EQ(editor.FTopRow, 1);
  EXPECT_EQ(editor.FThumb->FTop, 300);
  // The last top row is 13 - 12 = 1, so a second step changes nothing.
  editor.ScrollDown();
  EXPECT_EQ(editor.FTopRow, 1);
  PressRow(2);
  // FSelectedRow is a list index: shown row 2 under top row 1 is entry 3.
  EXPECT_EQ(editor.FSelectedRow, 3);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定要移除「") + "f3" + GB("」"));
  OKCancelForm->OKClick();
  EXPECT_EQ(editor.FFriendNames.size(), 12u);
  EXPECT_EQ(editor.FFriendIds.size(), 12u);
  // The entries behind the removed one move up, in the names and the ids alike.
  EXPECT_EQ(editor.FFriendNames[3], "f4");
  EXPECT_EQ(editor.FTopRow, 0);
  EXPECT_EQ(editor.FThumb->FTop, 78);
  editor.ScrollDown();
  EXPECT_EQ(editor.FTopRow, 0) << "12 rows do not scroll";
}

TEST_F(ListEditor, TheRefusePageAsksTheServerAndWaitsForItsAnswer) {
  Receive(190, "\x04" + RefuseBody({"abc", "de"}));
  ASSERT_TRUE(Dorv_StopListen);
  TDorv_StopListen& editor = *Dorv_StopListen;
  EXPECT_EQ(editor.FPage, 3);
  EXPECT_EQ(editor.FNames, (Names{"abc", "de"}));
  // The handler of subcode 4 returns at once while an editor exists, so an open list is not
  // replaced under the user.
  Receive(190, "\x04" + RefuseBody({"zz"}));
  EXPECT_EQ(editor.FNames, (Names{"abc", "de"})) << "ignored while open";

  // Adding: the typed text is cut to 16 bytes but not trimmed.
  PressSet();
  editor.AddRefuseName(true, " xyz" + std::string(20, 'q'));
  // 24 bytes were typed: the leading blank and xyz take four of the 16 kept, which leaves twelve
  // q.
  const std::string sent = " xyz" + std::string(12, 'q');
  EXPECT_EQ(Sent(), Names{"\xA3\x04" + sent});
  // The server's answer carries no name, so the name sent is held here until the answer comes.
  EXPECT_EQ(CommandForm->FRefusePendingName, sent);
  // After the subcode come the kind, 1 for adding and 2 for removing, and the result, 0 for
  // failure. The explicit length keeps the zero byte that a plain literal would end at.
  Receive(190, std::string("\x05\x01\x01", 3));
  EXPECT_EQ(editor.FNames.back(), sent);

  // Removing: the row stays until the server confirms.
  PressRow(1);
  OKCancelForm->OKClick();
  // The pieces are joined at run time because "\x05de" in one literal would be read as a single
  // hex escape, d and e being hex digits.
  EXPECT_EQ(Sent(), Names{std::string("\xA3\x05") + "de"});
  EXPECT_EQ(editor.FNames.size(), 3u);
  Receive(190, std::string("\x05\x02\x00", 3));
  EXPECT_EQ(LastNotice(), GB("新增失败"));
  EXPECT_EQ(editor.FNames.size(), 3u);
  Receive(190, std::string("\x05\x02\x01", 3));
  EXPECT_EQ(editor.FNames, (Names{"abc", sent}));
  // A pending row no longer on the list, or no pending name, changes nothing.
  CommandForm->FRefusePendingRow = 9;
  // Row 9 lies beyond the two names left, so even a success answer removes nothing.
  Receive(190, std::string("\x05\x02\x01", 3));
  CommandForm->FRefusePendingName.clear();
  Receive(190, std::string("\x05\x01\x01", 3));
  EXPECT_EQ(editor.FNames.size(), 2u);
  Close();
  EXPECT_EQ(CommandForm->FRefusePendingRow, 0);
}

TEST_F(ListEditor, ThirtyRefusedNamesAreTheMostAndACutNameIsDropped) {
  Names thirty;
  for (int i = 0; i < 30; ++i) thirty.push_back("n" + std::to_string(i));
  // The last entry promises five bytes and brings two. Its length byte is a literal of its own,
  // since a and b would extend the hex escape.
  TDorv_StopListen& editor = Open(3, RefuseBody(thirty) + "\x05" + "ab");
  EXPECT_EQ(editor.FCount, 30) << "the name cut short is not taken";
  PressSet();
  EXPECT_EQ(LastNotice(), GB("设定人数已满"));
  NoteForm->FNotices.clear();
  PressPick();
  EXPECT_EQ(LastNotice(), GB("设定人数已满"));
  // A full list must refuse before the cursor starts a pick.
  EXPECT_EQ(MouseCursor->FPicking, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(ListEditor, AnAddAnswerRepeatedAtWillKeepsThirtyNames) {
  TDorv_StopListen& editor = Open(3, RefuseBody({"abc", "de"}));
  CommandForm->FRefusePendingName = "late";
  // The pending name survives each answer, as an empty one would add nothing. After 28 answers the
  // list holds 30 names; the next two push out "abc" and "de".
  for (int i = 0; i < 2000; ++i) Receive(190, std::string("\x05\x01\x01", 3));
  ASSERT_EQ(editor.FNames.size(), size_t(TDorv_StopListen::MaxRefuseNames));
  EXPECT_EQ(editor.FCount, TDorv_StopListen::MaxRefuseNames);
  EXPECT_EQ(editor.FNames.front(), "late") << "the names from the server went first";
  EXPECT_EQ(editor.FNames.back(), "late");
}

TEST_F(ListEditor, TheLabelsPressAreasAreEightyWideButOnTheFriendsPage) {
  // A press 70 px into a label: inside the 80-px areas of pages 1 and 3,
  // beyond the 64-px ones of page 2.
  for (uint8_t page : {uint8_t(1), uint8_t(2), uint8_t(3)}) {
    SCOPED_TRACE(int(page));
    Open(page);
    TextInputForm->FPrompt.clear();
    // The first label starts at 44, so this press at 114 lies within 44 + 80 = 124 but past 44 +
    // 64 = 108. The second label, at 140, is tested the same way.
    Dorv_StopListen->MouseDown(0, 290 + 44 + 70, 85 + 55);
    EXPECT_EQ(!TextInputForm->FPrompt.empty(), page != 2);
    // Ends a pick that may be running, so that FPicking below reflects the second press alone.
    MouseCursor->CancelMode();
    Dorv_StopListen->MouseDown(0, 290 + 140 + 70, 85 + 55);
    EXPECT_EQ(MouseCursor->FPicking != 0, page != 2);
    MouseCursor->CancelMode();
    Close();
    MenuHandler->RemoveForm(Dorv_StopListen.get());
    Dorv_StopListen.reset();
  }
}
