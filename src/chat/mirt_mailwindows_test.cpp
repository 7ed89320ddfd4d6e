// The read and mail list windows: what codes 62 and 70 show, the shown
// sender's edges, answers, deleting, and the pigeon's state around them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/mail_list_fixture.h"
#include "platform/errors.h"
#include "testkit/mail_bodies.h"
#include "testkit/mail_windows_fixture.h"
#include "text/CVCode.h"
#include "ui/wb_featurelists.h"

using namespace MailBodies;

// Covers single-byte and double-byte edges, a name of one character, a cut character and the empty
// name. Names with a NUL inside are built with an explicit length, as a plain literal would end at
// the NUL.
TEST(MailReadWindow, TheSendersEdgesAreMarkedAndItsMiddleNever) {
  const std::string suspect = "\xA1\xA3", marked = "\xA1\xB7";
  const struct {
    std::string Name, Shown;
  } cases[] = {
      {" abc", "\nabc"},
      {"abc ", "abc\n"},
      {std::string("a\0c", 3), std::string("a\0c", 3)},
      {std::string("\0bc", 3), "\nbc"},
      {"ab" + suspect, "ab" + marked},
      {suspect + "b", marked + "b"},
      {"a" + suspect + "b", "a" + suspect + "b"},
      {suspect, marked},
      {"\xB0\xA1", "\xB0\xA1"},
      {"ab\xA1", "ab\xA1"},  // a lead byte alone at the end ends no character
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TMirt_ReadMailForm::MarkNameEdges(c.Name), c.Shown) << c.Name;
  // 0xFC61 is the table's last entry, so the search has to reach the end; 0xB0A1 is not in the
  // table.
  EXPECT_TRUE(TMirt_ReadMailForm::IsSuspectChar(0xFC, 0x61));
  EXPECT_FALSE(TMirt_ReadMailForm::IsSuspectChar(0xB0, 0xA1));
}

TEST_F(MailWindows, TheListShowsItsLettersCountsAndReadState) {
  TwoLetters();
  ASSERT_TRUE(ListMailForm);
  EXPECT_EQ(ListMailForm->FCountLabel->FCaption, "2");
  EXPECT_EQ(ListMailForm->FUnreadLabel->FCaption, "1");
  // The expected rows repeat the layout of Fill: blank, state, blank, the first 22 bytes of the
  // padded subject, three blanks, sender.
  const std::vector<std::string> rows = {" " + GB("未读") + " " + Padded("one").substr(0, 22) + "   " + GB("甲一"),
                                         " " + GB("已读") + " " + Padded("two").substr(0, 22) + "   " + GB("乙二")};
  EXPECT_EQ(ListMailForm->FLetters->FLines, rows);
  EXPECT_EQ(ListMailForm->FLetters->FFlags, (std::vector<std::string>{"0", "0"}));
  // One unread letter out of two is enough to clear the flag.
  EXPECT_EQ(Bird->FAllRead, 0);
  EXPECT_EQ(Bird->FState, 1);
  // A further list replaces the former one: its single letter is read, so the unread count falls
  // to 0 and the flag returns to 1.
  Receive(62, ListRecord("x", 1, Padded("r")));
  EXPECT_EQ(ListMailForm->FUnreadLabel->FCaption, "0");
  EXPECT_EQ(Bird->FAllRead, 1);
  Receive(62, "");
  EXPECT_EQ(ListMailForm->FCountLabel->FCaption, "0");
  // A record cut after its sender counts as one unread letter.
  Receive(62, "\x01z");
  EXPECT_EQ(ListMailForm->FUnreadLabel->FCaption, "1");
}

TEST_F(MailWindows, AListWhileReadingOrWritingOnlyUpdatesTheHolder) {
  // State 2 is reading and 3 is writing; in both the list window must not open over the player's
  // work, and the state must stay as it was.
  for (const uint8_t state : {2, 3}) {
    Bird->FState = state;
    TwoLetters();
    EXPECT_FALSE(ListMailForm);
    ASSERT_TRUE(MailList);
    EXPECT_EQ(MailList->FCount, 2);
    EXPECT_EQ(Bird->FState, state);
  }
}

TEST_F(MailWindows, ARowsTextAsksForItsLetterAndItsMarkColumnMarksIt) {
  TwoLetters();
  // Empties the record of sent messages, so the check below sees only what pressing the row sends.
  Sent();
  PressRow(1, false);
  // The request is a colon followed by the row number as one raw byte.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string(":\x01")});
  EXPECT_EQ(ListMailForm->FLetters->FItemIndex, 1);
  PressRow(0, true);
  EXPECT_EQ(ListMailForm->FLetters->FFlags[0], "1");
  // Marking is local: the server hears nothing until the delete.
  EXPECT_TRUE(Sent().empty());
}

TEST_F(MailWindows, DeletingSendsTheMarkedRowsAndDropsThemFromTheList) {
  Receive(62, ListRecord("a", 0, Padded("1")) + ListRecord("b", 0, Padded("2")) + ListRecord("c", 0, Padded("3")));
  Sent();
  // With nothing marked, the request still goes out as a bare "B" and the three letters stay.
  ListMailForm->DeleteMarked();
  EXPECT_EQ(Sent(), std::vector<std::string>{"B"});
  EXPECT_EQ(MailList->FCount, 3);
  PressRow(0, true);
  PressRow(2, true);
  ListMailForm->DeleteMarked();
  // The explicit length is needed because row 0 is sent as a NUL byte, which would otherwise end
  // the string.
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("B\x00\x02", 3)});
  // Only the middle letter is left, which shows that removing one marked row did not shift the
  // other.
  EXPECT_EQ(MailList->FNames, std::vector<std::string>{"b"});
  EXPECT_EQ(ListMailForm->FCountLabel->FCaption, "1");
  EXPECT_EQ(ListMailForm->FLetters->FFlags, std::vector<std::string>{"0"});
}

TEST_F(MailWindows, AMarkedRowBeyond255EndsTheDeleteBeforeItsRequest) {
  std::string body;
  // 257 letters make rows 0 to 256, and row 256 is the first whose number does not fit in one
  // byte.
  for (int i = 0; i < 257; ++i) body += ListRecord("n", 1, Padded("s"));
  Receive(62, body);
  Sent();
  ListMailForm->FLetters->FFlags[256] = "1";
  ListMailForm->DeleteMarked();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(MailList->FCount, 257);
}

TEST_F(MailWindows, ALetterOpensTheReadWindowFiltered) {
  ALetter(" Sender", "hello", "line  date ");
  ASSERT_TRUE(ReadMailForm);
  // The leading blank of the sender is shown as a line feed, the mark for a blank edge.
  EXPECT_EQ(ReadMailForm->FSenderLabel->FCaption, "\nSender");
  EXPECT_EQ(ReadMailForm->FSubjectLabel->FCaption, Padded("hello"));
  EXPECT_EQ(ReadMailForm->FTextMemo->FLines, std::vector<std::string>{"line  date "});
  EXPECT_EQ(Bird->FState, 2);
  // A second letter refreshes the same window.
  TMirt_ReadMailForm* window = ReadMailForm.get();
  ALetter("other", "next");
  // The same address shows that the window was refreshed and not made anew.
  EXPECT_EQ(ReadMailForm.get(), window);
  EXPECT_EQ(ReadMailForm->FSenderLabel->FCaption, "other");
}

TEST_F(MailWindows, AMessageWithoutALetterShowsNothing) {
  EXPECT_THROW(Receive(70, ""), ERangeError);
  EXPECT_FALSE(ReadMailForm);
  ALetter("a", "kept");
  // The failing message arrives while a window is open; the letter shown before has to stay.
  EXPECT_THROW(Receive(70, "\x01"), ERangeError);
  EXPECT_EQ(ReadMailForm->FSubjectLabel->FCaption, Padded("kept"));
}

TEST_F(MailWindows, ClosingTheReadWindowLeavesTheReadingState) {
  ALetter("a", "s");
  ReadMailForm->Close();
  EXPECT_EQ(Bird->FState, 0);
  // The slot is empty at once, but the window itself, and MailRead with it, lives until the queues
  // are flushed.
  EXPECT_FALSE(ReadMailForm);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(MailRead);
  TwoLetters();
  ALetter("a", "s");
  ReadMailForm->Close();
  // With the list window open, closing the letter returns to state 1 and not to 0.
  EXPECT_EQ(Bird->FState, 1);
  ListMailForm->Close();
  EXPECT_EQ(Bird->FState, 0);
  MenuHandler->FlushQueues();
  EXPECT_FALSE(MailList);
}

TEST_F(MailWindows, AReplyFromTheReadWindowWritesToTheSenderAndClosesIt) {
  // Longer than the 27 bytes a reply keeps, so the cut is visible in the new subject.
  const std::string subject = std::string(30, 'x');
  ALetter(GB("客服中心"), subject);
  ReadMailForm->Reply();
  EXPECT_FALSE(ReadMailForm);
  ASSERT_TRUE(PersonalMailForm);
  EXPECT_EQ(PersonalMailForm->FRecipientEdit->FText, GB("客服中心"));
  EXPECT_EQ(PersonalMailForm->FSubjectEdit->FText, "Re:" + std::string(27, 'x'));
  EXPECT_EQ(CommandForm->FMailToService, 1);
  EXPECT_EQ(MenuHandler->FFocused, PersonalMailForm->FTextMemo);
  EXPECT_EQ(Bird->FState, 0);
}

// On the simplified display (the players' default) the answer goes to the
// sender's GB name as it came, as an ordinary reply does.
TEST_F(MailWindows, AConfessionAnswerOnTheSimplifiedDisplayKeepsTheSendersName) {
  ChineseType = 0;
  const std::string sender = GB("无标题");
  // Makes sure the name is one that a conversion would alter; otherwise the test would pass even
  // if the reply converted it.
  ASSERT_NE(Big5ToGB(sender), sender);  // the BIG5 table would change it
  ALetter(sender, GB("情人节告白信"));
  ReadMailForm->Reply();
  ASSERT_TRUE(ConfessionMailForm);
  EXPECT_EQ(ConfessionMailForm->FRecipientEdit->FText, sender);
  // The 27 bytes are the 12 of the title and the first 15 of the padding after it.
  EXPECT_EQ(ConfessionMailForm->FSubjectEdit->FText, "Re:" + Padded(GB("情人节告白信")).substr(0, 27));
}

TEST_F(MailWindows, TheListAnswersTheSelectedLetterAndStaysOpen) {
  TwoLetters();
  // No row is selected yet, so the reply must not open a compose window.
  ListMailForm->Reply();
  EXPECT_FALSE(PersonalMailForm);
  PressRow(1, false);
  ListMailForm->Reply();
  ASSERT_TRUE(PersonalMailForm);
  EXPECT_EQ(PersonalMailForm->FRecipientEdit->FText, GB("乙二"));
  EXPECT_EQ(PersonalMailForm->FSubjectEdit->FText, "Re:" + Padded("two").substr(0, 27));
  EXPECT_EQ(MenuHandler->FFocused, PersonalMailForm->FRecipientEdit);
  EXPECT_EQ(CommandForm->FMailToService, 0);
  EXPECT_TRUE(ListMailForm);
  ListMailForm->NewLetter();
  // The new letter uses the same personal form and must not keep the recipient of the reply.
  EXPECT_EQ(PersonalMailForm->FRecipientEdit->FText, "");
}

TEST_F(MailWindows, TheListScrollsEightRowsAPage) {
  std::string body;
  for (int i = 0; i < 12; ++i) body += ListRecord("n", 1, Padded("s"));
  Receive(62, body);
  ListMailForm->ScrollUp();
  EXPECT_EQ(ListMailForm->FLetters->FTopIndex, 0);
  // Ten steps are more than the list allows: 12 rows less the 8 visible stop it at row 4, with the
  // thumb at the end of its track.
  for (int i = 0; i < 10; ++i) ListMailForm->ScrollDown();
  EXPECT_EQ(ListMailForm->FLetters->FTopIndex, 4);
  EXPECT_EQ(ListMailForm->FThumb->FTop, 280);
  // Halfway along the track is 203, which converts back to 77 * 4 / 154 = 2.
  ListMailForm->FThumb->SetTop(126 + (280 - 126) / 2);
  ListMailForm->ThumbDragged();
  EXPECT_EQ(ListMailForm->FLetters->FTopIndex, 2);
}
