// The letter holders, the letter's form, the recipient block and the archive
// of sent letters, through the receive table where a message fills them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/mirt_editmailform.h"
#include "chat/mirt_mail.h"
#include "chat/mirt_mailwindows.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/mail_bodies.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/table_writers.h"

using namespace MailBodies;

namespace {

class MailMessages : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    MakeChatWindow();
  }
  void TearDown() override {
    // A list or letter that arrives opens its window: free those too, so
    // the next test starts without one.
    FreeMailForms();
    FreeMailWindows();
    MailList.reset();
    MailRead.reset();
    FreeChatWindow();
  }
  void Receive(int Code, const std::string& Body) {
    Table.Dispatch(*StageCtrl, Code, Body);
  }
  // Gives an empty string when no notice is queued, so a missing notice fails the comparison
  // instead of calling back() on an empty queue.
  std::string LastNotice() const {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }
  // Members are built in the order they are declared and destroyed in reverse, so as the first
  // member this makes the stage exist before the table and the request builder and outlive both.
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ReceiveTable Table;
  ScopedRequestBuilder Requests;
};

}  // namespace

// Each message starts the list afresh, so the counts below are those of the latest body and not a
// running sum.
TEST_F(MailMessages, TheListReplacesItsLettersRecordByRecord) {
  Receive(62, ListRecord("Ann", 1, Padded("hello")) + ListRecord("Bob", 0, Padded("")));
  ASSERT_TRUE(MailList);
  EXPECT_EQ(MailList->FCount, 2);
  EXPECT_EQ(MailList->FNames, (std::vector<std::string>{"Ann", "Bob"}));
  EXPECT_EQ(MailList->FReadFlags, (std::vector<uint8_t>{1, 0}));
  EXPECT_EQ(MailList->FSubjects[0], Padded("hello"));
  // An empty body empties the list; a body ending right after a sender
  // yields one unread letter with an empty subject.
  Receive(62, "");
  EXPECT_EQ(MailList->FCount, 0);
  // The literal is split because D is a hex digit and would be read as part of the escape. The 4
  // is the length byte and the three letters, with no read flag behind them.
  Receive(62, ListRecord("Cid", 1, Padded("x")) + std::string("\x03" "Dan", 4));
  ASSERT_EQ(MailList->FCount, 2);
  EXPECT_EQ(MailList->FNames[1], "Dan");
  EXPECT_EQ(MailList->FReadFlags[1], 0);
  EXPECT_EQ(MailList->FSubjects[1], "");
}

TEST_F(MailMessages, LettersConsumeTheirLengthAndStopAtADamagedRecord) {
  // L below 30: an empty text, and the record still ends after B + 2 + L.
  const std::string shortRecord = std::string("\x02" "Ab" "\x05", 4) + "abcde";
  // The middle record has a two-byte name and length 5, so it takes 2 + 2 + 5 = 9 bytes. Bob's
  // record is read correctly only if exactly that many are removed.
  Receive(70, LetterRecord("Ann", "Hi", "dear friend") + shortRecord +
                  LetterRecord("Bob", "Re", "ok"));
  ASSERT_TRUE(MailRead);
  ASSERT_EQ(MailRead->FCount, 3);
  EXPECT_EQ(MailRead->FSubjects[0], Padded("Hi"));
  EXPECT_EQ(MailRead->FTexts[0], "dear friend");
  EXPECT_EQ(MailRead->FTexts[1], "");
  EXPECT_EQ(MailRead->FNames[2], "Bob");
  EXPECT_EQ(MailRead->FTexts[2], "ok");
  // A length byte beyond the end abandons the message (the drain drops it
  // on the range error); what came before stays.
  EXPECT_THROW(Receive(70, LetterRecord("Cid", "S", "t") + std::string("\x05" "Dan", 4)),
               ERangeError);
  // The damaged record ends with its name: its length byte would be at offset 4 of a four-byte
  // record. The count of 1 also shows that the three letters of the earlier message were replaced.
  ASSERT_EQ(MailRead->FCount, 1);
  EXPECT_EQ(MailRead->FNames[0], "Cid");
  // A text cut short by the body's end keeps what there is.
  Receive(70, LetterRecord("Eve", "S", "abc", 40));
  // A length of 40 announces ten bytes of text after the 30 of the subject; three arrive.
  EXPECT_EQ(MailRead->FTexts[0], "abc");
}

// The middle letter alone is marked read, so the flags 0, 0 afterwards show that the flag array
// lost the same element as the names.
TEST_F(MailMessages, DeleteMovesTheLaterLettersDown) {
  Receive(62, ListRecord("A", 0, Padded("1")) + ListRecord("B", 1, Padded("2")) +
                  ListRecord("C", 0, Padded("3")));
  MailList->Delete(1);
  EXPECT_EQ(MailList->FCount, 2);
  EXPECT_EQ(MailList->FNames, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(MailList->FReadFlags, (std::vector<uint8_t>{0, 0}));
  // An index past the end changes nothing.
  MailList->Delete(5);
  EXPECT_EQ(MailList->FCount, 2);
}

TEST_F(MailMessages, TheSixResultsOfALetterAreNotices) {
  const struct {
    uint8_t SubCode;
    const char* Expected;
  } cases[] = {
      {3, "信件已成功寄给：Ann"}, {4, "对方信箱已满,无法寄信给：Ann"},
      {5, "没有新信件"},          {7, "钱不够,无法发信"},
      {8, "寄件失败,查无以下玩家：Ann"}, {9, "Server空间已满,寄件失败"},
  };
  for (const auto& c : cases) {
    Receive(26, ResultBody(c.SubCode, "Ann"));
    EXPECT_EQ(LastNotice(), GB(c.Expected)) << int(c.SubCode);
  }
  // Sub-code 6 must stay silent. The queue's size is compared because the last notice would still
  // be the one from the case before.
  const size_t before = QueuedNotices().size();
  Receive(26, ResultBody(6, "Ann"));
  EXPECT_EQ(QueuedNotices().size(), before);
}

TEST(MailLetter, SubjectTextAndRecipients) {
  // The default title is six bytes in GB, which leaves 24 blanks to reach 30.
  EXPECT_EQ(PadMailSubject(""), GB("无标题") + std::string(24, ' '));
  EXPECT_EQ(PadMailSubject(std::string(40, 'x')), std::string(30, 'x'));
  EXPECT_EQ(JoinMemoLines({"ab\n", "c\n", ""}), "abc");
  // Three blanks end up before the date: one joined to the text ahead of the word filter, two
  // added after it.
  EXPECT_EQ(MailLetterBytes(Padded("s"), "text", "2024/1/2 3:04:05"),
            Padded("s") + "text " + "  2024/1/2 3:04:05 ");

  // A marker value, so that a refusal which still touched the block would show.
  std::string block = "unchanged";
  ASSERT_TRUE(MailRecipientBlock({"Ann", "Bo"}, block));
  EXPECT_EQ(block, std::string("\x02\x03" "Ann" "\x02" "Bo"));
  // 256 is the first number a one-byte count or length cannot carry; the next list tries the same
  // limit on the length of a name.
  const std::vector<std::string> tooMany(256, "a");
  const std::vector<std::string> tooLong{std::string(256, 'a')};
  // Both limits at once: 255 names of 255 bytes, a block of 1 + 255 * 256 = 65281 bytes.
  const std::vector<std::string> atTheLimit(255, std::string(255, 'a'));
  block = "unchanged";
  EXPECT_FALSE(MailRecipientBlock(tooMany, block));
  EXPECT_FALSE(MailRecipientBlock(tooLong, block));
  EXPECT_EQ(block, "unchanged");
  ASSERT_TRUE(MailRecipientBlock(atTheLimit, block));
  // The cast is needed because char may be signed, and the byte would then compare as -1.
  EXPECT_EQ(static_cast<uint8_t>(block[0]), 255);
  EXPECT_EQ(static_cast<uint8_t>(block[1]), 255);
}

namespace {

// Gives the archive what its name depends on: a data folder of the test's own, the prlfile folder
// inside it and an own role with id 1001.
class MailArchive : public ::testing::Test {
protected:
  MailArchive() {
    Files::ForceDirectories(FData.Path() + "prlfile");
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
  }
  // OwnRole is a global and would otherwise carry its id into the next test.
  ~MailArchive() override { OwnRole.reset(); }
  // Spelled out by hand instead of asking MailArchiveFileName, so the name itself is under test.
  std::string Archive() const { return FData.Path() + "prlfile\\hox0000001001_mail.lst"; }
  ScopedDataFolder FData;
};

}  // namespace

TEST_F(MailArchive, NamesAndTheOldFormDeletedOnEverySend) {
  EXPECT_EQ(MailArchiveFileName(false), Archive());
  // Eleven digits, one zero more than the current form.
  const std::string old = FData.Path() + "prlfile\\hox00000001001_mail.lst";
  EXPECT_EQ(MailArchiveFileName(true), old);
  WriteFixtureFile(old, "old");
  ArchiveSentLetter(Padded("s"), "t ");
  EXPECT_FALSE(Files::FileExists(old));
  const auto letters = ReadMailArchive();
  ASSERT_EQ(letters.size(), 1u);
  EXPECT_EQ(letters[0].Subject, Padded("s"));
  EXPECT_EQ(letters[0].Text, "t ");
}

TEST_F(MailArchive, TheTextIsStoredScrambledAndCutTo255) {
  // 301 bytes, of which the archive keeps the first 255; the closing blank is among those lost.
  const std::string text = std::string(300, 'a') + " ";
  ArchiveSentLetter(Padded("long"), text);
  const std::string file = Files::ReadAll(Archive());
  ASSERT_EQ(file.size(), 2u + 512u);
  // The record starts after the two count bytes and its subject string fills 256, so this is the
  // length byte of the text. The text itself begins one byte later.
  EXPECT_EQ(static_cast<uint8_t>(file[2 + 256]), 255);
  EXPECT_NE(file.substr(2 + 257, 255), std::string(255, 'a'));
  EXPECT_EQ(ScrambleText(ScrambleText(text)), text);
  EXPECT_EQ(ReadMailArchive()[0].Text, std::string(255, 'a'));
}

TEST_F(MailArchive, TheEleventhLetterDropsTheOldest) {
  // The subjects run from 0 to 10, so after the eleventh letter the oldest one left is 1.
  for (int i = 0; i < 11; ++i) ArchiveSentLetter(Padded(std::to_string(i)), "t");
  const auto letters = ReadMailArchive();
  ASSERT_EQ(letters.size(), 10u);
  EXPECT_EQ(letters.front().Subject, Padded("1"));
  EXPECT_EQ(letters.back().Subject, Padded("10"));
  // Records have a fixed size, so the file stops growing at ten letters: 5122 bytes.
  EXPECT_EQ(Files::FileSize(Archive()), 2 + 10 * 512);
}

TEST_F(MailArchive, TheCountIsNeverTrusted) {
  // Records written straight to a file must hold the text already scrambled, as the parser undoes
  // the mask.
  const StoredLetter one{Padded("a"), ScrambleText("x")};
  const struct {
    uint16_t Count;
    std::vector<StoredLetter> Records;
    std::string Tail;
    size_t Expected;
  } cases[] = {
      {5, {one, one}, "", 2},                    // fewer records than counted
      {60000, std::vector<StoredLetter>(12, one), "", 10},  // above ten
      {2, {one}, std::string(100, '\0'), 1},     // a part record
      {0, {one}, "", 0},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ParseMailArchive(ArchiveFile(c.Count, c.Records) + c.Tail).size(), c.Expected)
        << c.Count;
  // One byte is too short even for the count.
  EXPECT_TRUE(ParseMailArchive("\x01").empty());
  // A damaged archive above ten still rotates to ten.
  WriteFixtureFile(Archive(), ArchiveFile(300, std::vector<StoredLetter>(12, one)));
  // Reading takes the first ten of the twelve records; the first of these is dropped and the new
  // letter becomes the tenth.
  ArchiveSentLetter(Padded("new"), "t");
  EXPECT_EQ(ReadMailArchive().size(), 10u);
  EXPECT_EQ(ReadMailArchive().back().Subject, Padded("new"));
}

TEST_F(MailArchive, AWriteErrorIsRaised) {
  // A folder must be empty to be removed, so an archive in it goes first. The result is ignored,
  // as there may be none.
  Files::DeleteFile(Archive());
  Files::RemoveDirectory(FData.Path() + "prlfile");
  WriteFixtureFile(FData.Path() + "prlfile", "a file where the folder was");
  // The failure has to reach the caller, because the compose window relies on it to hold back the
  // request.
  EXPECT_THROW(ArchiveSentLetter(Padded("s"), "t"), EInOutError);
}
