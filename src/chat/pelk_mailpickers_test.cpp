// The friend picker and the archived-letters list of the compose window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/pelk_mailpickers.h"
#include "testkit/mail_windows_fixture.h"

namespace {

// Drives the pickers through the compose window's own methods, so the tests also cover what
// opening and closing do to the recipient field. The two friends used are "ab" in row 0 and "abc"
// in row 1: one name starts the other, which a plain substring removal would get wrong.
class MailPickers : public MailWindowsFixture {
protected:
  TMirt_EditMailForm& OpenPicker() {
    TMirt_EditMailForm& form = MailFormOf(mkPersonal);
    form.OpenAddressBook();
    EXPECT_TRUE(FriListForm);
    return form;
  }
  // A click on shown row Row of the picker.
  void Click(int32_t Row) {
    // Rows start 85 below the window's top and are 21 high: row 1 is clicked at FTop + 106.
    FriListForm->MouseDown(0, FriListForm->FLeft + 20, FriListForm->FTop + 85 + 21 * Row);
  }
  void ClosePicker() {
    FriListForm->Close();
    MenuHandler->FlushQueues();
  }
};

}  // namespace

// An entry counts only from the text's start or a "," up to its own ",". So "xab," and "abc," keep
// their text, "ab" without the closing comma is no entry, and of "ab,ab," just the first goes.
TEST(MailFriendPicker, RemoveNameTakesTheWholeEntryOnly) {
  const struct {
    const char *Text, *Name, *Left;
  } cases[] = {
      {"", "ab", ""},          {"ab,abc,", "ab", "abc,"}, {"abc,ab,", "ab", "abc,"},
      {"abc,", "ab", "abc,"},  {"xab,", "ab", "xab,"},    {"ab", "ab", "ab"},
      {"ab,ab,", "ab", "ab,"},
  };
  for (const auto& c : cases) EXPECT_EQ(Tpelk_FriListForm::RemoveName(c.Text, c.Name), c.Left) << c.Text;
}

// Two friends fill two rows; fifteen fill the page of 12 and leave three to scroll to, so LineDown
// can move the top row to 1.
TEST_F(MailPickers, AShortListShowsEveryRowWithTheThumbAtTheTop) {
  OpenPicker();
  EXPECT_EQ(FriListForm->FShownRows, 2);
  EXPECT_EQ(FriListForm->FThumb->FTop, 78);
  EXPECT_EQ(MenuHandler->FModalForm, FriListForm.get());
  ClosePicker();
  GameSet->FFriendNames.assign(15, "f");
  OpenPicker();
  EXPECT_EQ(FriListForm->FShownRows, 12);
  FriListForm->LineDown();
  EXPECT_EQ(FriListForm->FTopRow, 1);
}

// Unpicking "ab" from "ab,abc," has to leave "abc,". The recipient field stays locked after the
// close because one picked name remains.
TEST_F(MailPickers, PickingAndUnpickingKeepsTheLongerNameWhole) {
  TMirt_EditMailForm& form = OpenPicker();
  EXPECT_EQ(form.FRecipientEdit->FInputEnabled, 0);
  Click(0);
  Click(1);
  EXPECT_EQ(MailRecipients, "ab,abc,");
  EXPECT_EQ(form.FRecipientEdit->FText, "ab,abc,");
  Click(0);
  EXPECT_EQ(MailRecipients, "abc,");
  EXPECT_EQ(FriendMarks, (std::vector<uint8_t>{0, 1}));
  ClosePicker();
  EXPECT_EQ(form.FRecipientEdit->FInputEnabled, 0);
}

// The marks are emptied whenever the picker is made, so {0, 1} after reopening must come from the
// recipients text. New names join at the end, in click order and not in row order: "abc," becomes
// "abc,ab,".
TEST_F(MailPickers, TheSecondOpeningKnowsTheNamesPickedBefore) {
  OpenPicker();
  Click(1);
  ClosePicker();
  OpenPicker();
  EXPECT_EQ(FriendMarks, (std::vector<uint8_t>{0, 1}));
  Click(0);
  EXPECT_EQ(MailRecipients, "abc,ab,");
  Click(1);
  EXPECT_EQ(MailRecipients, "ab,");
}

// The counterpart of closing with a name picked: with no recipients left, the close gives typing
// back.
TEST_F(MailPickers, ClosingWithNothingPickedLetsThePlayerTypeAgain) {
  TMirt_EditMailForm& form = OpenPicker();
  ClosePicker();
  EXPECT_EQ(form.FRecipientEdit->FInputEnabled, 1);
  EXPECT_FALSE(FriListForm);
  EXPECT_EQ(MenuHandler->FModalForm, nullptr);
}

TEST_F(MailPickers, OnlyThePersonalWindowHasAnAddressBook) {
  MailFormOf(mkOrganisation).OpenAddressBook();
  EXPECT_FALSE(FriListForm);
}

TEST_F(MailPickers, AnArchivedSubjectCopiesItsWholeText) {
  ArchiveSentLetter(std::string(30, 's'), "first text ");
  ArchiveSentLetter(std::string(30, 't'), "second ");
  TMirt_EditMailForm& form = MailFormOf(mkPersonal);
  form.FSubjectEdit->SetText("mine");
  form.OpenArchive();
  ASSERT_TRUE(MailListForm);
  EXPECT_EQ(form.FArchiveOpen, 1);
  EXPECT_EQ(form.FArchiveSubjects.size(), 2u);
  EXPECT_EQ(MailListForm->FRowCount, 12);
  EXPECT_EQ(MailListForm->FLastIndex, 1);
  // The second subject: the rows start at 70, one row of 20 is passed, and 5 more lands inside it.
  MailListForm->MouseDown(0, MailListForm->FLeft + 20, MailListForm->FTop + 70 + 20 + 5);
  EXPECT_EQ(ArchiveText, "second ");
  // The memo receives the text with its trailing space; JoinMemoLines is what drops it. The
  // subject typed before stays.
  EXPECT_EQ(form.FTextMemo->FLines, std::vector<std::string>{"second "});
  EXPECT_EQ(JoinMemoLines(form.FTextMemo->FLines), "second");
  EXPECT_EQ(form.FSubjectEdit->FText, "mine");
  MailListForm->Close();
  EXPECT_EQ(form.FArchiveOpen, 0);
  EXPECT_FALSE(MailListForm);
}

TEST_F(MailPickers, AnEmptyArchiveListsNoLetterAndAClosedOneNothing) {
  TMirt_EditMailForm& form = MailFormOf(mkPersonal);
  form.OpenArchive();
  ASSERT_TRUE(MailListForm);
  EXPECT_EQ(MailListForm->FLastIndex, -1);
  MenuHandler->FlushQueues();
  MenuHandler->FMouseX = MailListForm->FLeft + 5;
  MenuHandler->FMouseY = MailListForm->FTop + 5;
  // Cleared before each paint, so that a hover found afterwards was set by this paint and not left
  // by an earlier one.
  MenuHandler->FHovered = nullptr;
  MailListForm->PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(MenuHandler->FHovered.Control(), MailListForm.get());
  // While its compose window does not show the archive it is not there.
  form.FArchiveOpen = 0;
  MenuHandler->FHovered = nullptr;
  MailListForm->PaintAndHitTest(*MenuHandler);
  EXPECT_TRUE(MenuHandler->FHovered.Empty());
}
