// The block and friend list files through the speaker menu's entries and
// the friend notice.
#include <gtest/gtest.h>

#include "chat/chat_list_files.h"
#include "chat/notice.h"
#include "testkit/own_man.h"
#include "chat/wb_noteform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "testkit/data_folder.h"
#include "testkit/table_writers.h"
#include "testkit/temp_folder.h"
#include "testkit/toolkit_harness.h"
#include "testkit/working_folder.h"
#include "world/wb_player.h"

namespace {

class ChatListFiles : public ::testing::Test {
protected:
  ChatListFiles() : FCwd(FWork.Native()) {
    Files::ForceDirectories(Prl());
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 77;
    GameSet = std::make_unique<Twb_GameSet>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    NoteForm = std::make_unique<Twb_NoteForm>();
    MenuHandler->AddForm(NoteForm.get());
    NoteForm->SetVisible(true);
    AddPlayer(1001, "Ann");
    AddPlayer(1002, "Bob");
    AddPlayer(250, "Staff");
  }
  ~ChatListFiles() override {
    MenuHandler->RemoveForm(NoteForm.get());
    NoteForm.reset();
    PlayerManager.reset();
    GameSet.reset();
    OwnRole.reset();
  }
  static void AddPlayer(int32_t Id, const std::string& Name) {
    PlayerRecord(Id).FName = Name;
  }
  // A chat line of the speaker Id, a right press on its row and a press on
  // the speaker menu's entry Entry, as the window manager gets them.
  void PressSpeakerEntry(int32_t Id, int32_t Entry) {
    // Without its background the window lets the mouse through: the mode
    // button's press shows it.
    if (!NoteForm->FShowBackground) {
      NoteForm->FModeButton->FPicture = ToolkitHarness::Picture("strip");
      const TRect mode = NoteForm->FModeButton->ScreenRect();
      H.Move(mode.Left + 4, mode.Top + 4);
      H.Frame();
      H.Press();
      H.Release();
      ASSERT_TRUE(NoteForm->FShowBackground);
    }
    NoteForm->ClearHistory();
    NoteForm->AddChatLine("says hello", 1, Id, false);
    H.Move(NoteForm->FLeft + NoteForm->FTextLeft + 4, NoteForm->FTop + 32 + 5);
    H.Frame();
    H.Press(1);
    H.Release(1);
    H.Tick();
    const TDorv_NotePop& menu = *NoteForm->FSpeakerMenu;
    ASSERT_TRUE(menu.FVisible);
    H.Move(menu.FLeft + 20, menu.FTop + 12 + 18 * (Entry - 1) + 8);
    H.Frame();
    H.Press();
    H.Release();
    H.Tick();
  }
  std::string Prl() const { return FData.Path() + "prlfile\\"; }
  std::vector<TChatNameRecord> StoredBlockList() const {
    std::vector<TChatNameRecord> records;
    EXPECT_TRUE(ParseBlockList(Files::ReadAll(Prl() + "hox0000000077.stp"), records));
    return records;
  }
  std::string LastNotice() const {
    return NoteForm->FNotices.empty() ? std::string() : NoteForm->FNotices.back().Text;
  }
  ToolkitHarness H;
  TempFolder FWork;
  ScopedWorkingFolder FCwd;
  ScopedDataFolder FData;
};

}  // namespace

TEST_F(ChatListFiles, NamesWithAndWithoutTheFolder) {
  EXPECT_EQ(BlockListFileName(false), Prl() + "hox0000000077.stp");
  EXPECT_EQ(BlockListFileName(true), Prl() + "hox0000000077.txt");
  EXPECT_EQ(FriendListFileName(false), Prl() + "hox00000000077.frd");
  EXPECT_EQ(FriendListFileName(true), Prl() + "hox00000000077.txt");
  Files::RemoveDirectory(Files::ToNativePath(FData.Path() + "prlfile"));
  EXPECT_EQ(BlockListFileName(false), "hox0000000077.stp");
  EXPECT_EQ(FriendListFileName(false), "hox00000000077.frd");
}

TEST_F(ChatListFiles, BlockingAddsOnceAndTakesEffectAtOnce) {
  NoteForm->FSpeakerId = 1002;
  NoteForm->BlockSpeaker();
  ASSERT_EQ(StoredBlockList().size(), 1u);
  EXPECT_EQ(StoredBlockList()[0].Id, 1002);
  EXPECT_EQ(StoredBlockList()[0].Name, "Bob");
  EXPECT_EQ(GameSet->FBlockIds, (std::vector<std::string>{"1002"}));
  const std::string before = Files::ReadAll(Prl() + "hox0000000077.stp");
  NoteForm->BlockSpeaker();
  EXPECT_EQ(LastNotice(), GB("已经设定过"));
  EXPECT_EQ(Files::ReadAll(Prl() + "hox0000000077.stp"), before);
  // A speaker the directory does not hold changes nothing.
  NoteForm->FSpeakerId = 4444;
  NoteForm->BlockSpeaker();
  EXPECT_EQ(StoredBlockList().size(), 1u);
}

TEST_F(ChatListFiles, TheTextFormIsConvertedAndDeleted) {
  // A line without "*" keeps its text as the name under an empty id.
  WriteFixtureFile(Prl() + "hox0000000077.txt", BlockListTextBytes({{5, "old"}, {0, ""}}) +
                                                     "\r\nx7*no number\r\nno star\r\n  \r\n");
  PressSpeakerEntry(1001, 1);
  EXPECT_FALSE(Files::FileExists(Prl() + "hox0000000077.txt"));
  const auto records = StoredBlockList();
  ASSERT_EQ(records.size(), 5u);
  EXPECT_EQ(records[0].Name, "old");
  // An id that is no number is written as 0 and blocks nobody.
  EXPECT_EQ(records[2].Id, 0);
  EXPECT_EQ(records[2].Name, "no number");
  EXPECT_EQ(records[3].Id, 0);
  EXPECT_EQ(records[3].Name, "no star");
  EXPECT_EQ(records[4].Id, 1001);
  EXPECT_EQ(GameSet->FBlockIds, (std::vector<std::string>{"5", "0", "1001"}));
}

TEST_F(ChatListFiles, ADamagedBlockListIsReadWholeRecordsOnly) {
  // Three records declared, two and a half held; a record whose name length
  // is above 16 is skipped.
  std::string data = BlockListFileBytes({{1, "a"}, {2, "b"}, {3, "c"}});
  data[2 + 21 + 4] = char(17);
  data.resize(2 + 21 * 2 + 10);
  std::vector<TChatNameRecord> records;
  EXPECT_FALSE(ParseBlockList(data, records));
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].Id, 1);
  // Blocking a speaker then adds nothing and leaves the file as it is.
  WriteFixtureFile(Prl() + "hox0000000077.stp", data);
  GameSet->FBlockIds = {"1", "3"};
  PressSpeakerEntry(1002, 1);
  EXPECT_EQ(LastNotice(), GB("读档不完整"));
  EXPECT_EQ(Files::ReadAll(Prl() + "hox0000000077.stp"), data);
  EXPECT_EQ(GameSet->FBlockIds, (std::vector<std::string>{"1", "3"}));
}

TEST_F(ChatListFiles, BefriendingWritesTheSettingsList) {
  WriteFixtureFile(Prl() + "hox00000000077.txt", FriendListTextBytes({"Old"}));
  GameSet->FFriendNames = {GB("甲一")};
  GameSet->FFriendMarks = {GB("“")};
  GameSet->FFriendIds = {"x"};
  AddPlayer(1003, std::string(16, 'n'));
  PressSpeakerEntry(1003, 2);
  EXPECT_FALSE(Files::FileExists(Prl() + "hox00000000077.txt"));
  const std::string data = Files::ReadAll(Prl() + "hox00000000077.frd");
  ASSERT_EQ(data.size(), 2u + 2 * FriendRecordSize);
  EXPECT_EQ(data.substr(0, 2), std::string("\x02\x00", 2));
  EXPECT_EQ(data.substr(2, 3), "\x02" + GB("“"));
  EXPECT_EQ(data.substr(2 + 20, 4), std::string(4, '\0')) << "no number: 0";
  const size_t second = 2 + FriendRecordSize;
  EXPECT_EQ(data.substr(second, 3), "\x02__");
  EXPECT_EQ(data.substr(second + 3, 17), "\x10" + std::string(16, 'n')) << "16 bytes stay whole";
  EXPECT_EQ(data.substr(second + 20, 4), std::string("\xEB\x03\x00\x00", 4));
  EXPECT_EQ(GameSet->FFriendIds.back(), "1003");
  // Twice, or a reserved id: refused.
  PressSpeakerEntry(1003, 2);
  EXPECT_EQ(LastNotice(), GB("已经设定过"));
  NoteForm->FSpeakerId = 250;
  NoteForm->BefriendSpeaker();
  EXPECT_EQ(GameSet->FFriendNames.size(), 2u);
}

// A friend text list longer than a stored list can hold is read up to what
// it holds.
TEST_F(ChatListFiles, AFriendTextListIsReadUpToWhatAStoredListHolds) {
  std::string text;
  for (size_t i = 0; i < Twb_GameSet::MaxFriends + 10; ++i) text += "f" + std::to_string(i) + "\r\n";
  WriteFixtureFile(Prl() + "hox00000000077.txt", text);
  GameSet->LoadFriendList();
  EXPECT_EQ(GameSet->FFriendNames.size(), Twb_GameSet::MaxFriends);
  EXPECT_EQ(GameSet->FFriendNames.back(), "f" + std::to_string(Twb_GameSet::MaxFriends - 1));
}

TEST_F(ChatListFiles, FriendsAreAnnouncedWhenTheyComeAndGo) {
  GameSet->FFriendNames = {"Ann", "Staff"};
  NotifyFriendOnline(1001, 1);
  EXPECT_EQ(LastNotice(), GB("好友：") + "Ann" + GB("  上线罗！"));
  PlayerManager->Remove(1001);
  EXPECT_EQ(LastNotice(), GB("好友：") + "Ann" + GB("  下线罗！"));
  const size_t notices = NoteForm->FNotices.size();
  NotifyFriendOnline(250, 1);   // a game master is never announced
  NotifyFriendOnline(1002, 1);  // not a friend
  NotifyFriendOnline(5555, 1);  // unknown
  EXPECT_EQ(NoteForm->FNotices.size(), notices);
}

TEST_F(ChatListFiles, TheFriendsChannelGoesToMarkedFriendsOnline) {
  const std::string partner = GB("“");
  // Marked and online; unmarked; marked but unknown to the directory.
  GameSet->FFriendNames = {"Bob", "Ann", "Gone"};
  GameSet->FFriendMarks = {partner, "__", partner};
  EXPECT_EQ(FriendChatRecipients(), std::vector<int32_t>({1002}));
  // 300 marked friends online: the first 255, in list order.
  GameSet->FFriendNames.clear();
  GameSet->FFriendMarks.clear();
  for (int32_t i = 0; i < 300; ++i) {
    AddPlayer(5000 + i, "f" + std::to_string(i));
    GameSet->FFriendNames.push_back("f" + std::to_string(i));
    GameSet->FFriendMarks.push_back(partner);
  }
  const std::vector<int32_t> ids = FriendChatRecipients();
  ASSERT_EQ(ids.size(), 255u);
  EXPECT_EQ(ids.front(), 5000);
  EXPECT_EQ(ids.back(), 5254);
}

// The older block list text: an entry per line that is not blank, the name
// alone kept under an empty id, and no more entries than the record file can
// count however long the text.
TEST(BlockListText, EntriesPerLineUpToWhatTheRecordFileCounts) {
  std::vector<std::string> ids, names;
  ReadBlockListText("12*Jia\r\n  \r\nOld Friend\r\n7*\r\n", ids, names);
  EXPECT_EQ(ids, (std::vector<std::string>{"12", "", "7"}));
  EXPECT_EQ(names, (std::vector<std::string>{"Jia", "Old Friend", ""}));
  std::string text;
  for (size_t i = 0; i < MaxBlockListEntries + 5; ++i) text += "1*a\n";
  ids.clear(), names.clear();
  ReadBlockListText(text, ids, names);
  EXPECT_EQ(ids.size(), MaxBlockListEntries);
  EXPECT_EQ(names.size(), MaxBlockListEntries);
}
