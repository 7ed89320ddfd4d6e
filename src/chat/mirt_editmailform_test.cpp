// The compose window: what a send addresses and sends for each kind of
// letter, its refusals, the close, the openers and code 152.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/pelk_mailpickers.h"
#include "testkit/mail_compose_fixture.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "social/sect/sect_mail.h"
#include "testkit/mail_bodies.h"
#include "testkit/mail_windows_fixture.h"
#include "testkit/table_writers.h"
#include "text/CVCode.h"
#include "text/CommonIni.h"

using namespace MailBodies;

// The friend picker is never opened here, so the comma in "a,b" separates nothing: the block holds
// a count of 1 and one three-byte name. The empty subject becomes the same default title in the
// request and in the archive, and the archived text carries the blank that ends it.
TEST_F(MailCompose, APersonalLetterGoesToTheEditorTextAsOneNameAndIsArchived) {
  // Set by hand, so that the 0 at the end shows the close left the writing state and is not just
  // the starting value.
  Bird->FState = 3;
  Write("a,b", "", "hello").Send();
  const std::string head = SentLetterRequest(GB("无标题"), "hello");
  EXPECT_EQ(head, "\x37\xFF\x01" + ByteLenString("a,b"));
  const std::vector<TArchivedLetter> archived = ReadMailArchive();
  ASSERT_EQ(archived.size(), 1u);
  EXPECT_EQ(archived[0].Subject, Padded(GB("无标题")));
  EXPECT_EQ(archived[0].Text, "hello ");
  EXPECT_FALSE(PersonalMailForm);
  EXPECT_EQ(Bird->FState, 0);
  EXPECT_EQ(MailSavedText, "");
}

// The simplified display (the players' default) takes the client's GB texts
// and names as they are: through the BIG5 table they would become other
// characters (the table here is the built-in one, which does change them).
TEST_F(MailCompose, TheSimplifiedDisplayKeepsTheGbTextsOfTheMailWindows) {
  ChineseType = 0;
  const std::string friendName = GB("无标题");
  // Guards the test itself: if the conversion left these bytes alone, the checks below would pass
  // even with a wrong conversion in place.
  ASSERT_NE(Big5ToGB(friendName), friendName);
  // The empty subject.
  Write("a", "", "x").Send();
  SentLetterRequest(GB("无标题"), "x");
  // A friend picked from the address book is the name the letter goes to.
  GameSet->FFriendNames = {friendName};
  TMirt_EditMailForm& form = MailFormOf(mkPersonal);
  form.OpenAddressBook();
  ASSERT_TRUE(FriListForm);
  // The point is given from the picker's own corner, so the click lands on the same row wherever
  // the picker opens.
  FriListForm->MouseDown(0, FriListForm->FLeft + 20, FriListForm->FTop + 85);
  EXPECT_EQ(form.FRecipientEdit->FText, friendName + ",");
  FriListForm->Close();
  MenuHandler->FlushQueues();
  form.FSubjectEdit->SetText("s");
  Type(*form.FTextMemo, "y");
  form.Send();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 1u);
  // Three bytes up to and including the count, one length byte, then the name: ten bytes for this
  // six-byte name. The comma shown in the editor is not sent.
  EXPECT_EQ(sent[0].substr(0, 3 + 1 + friendName.size()), "\x37\xFF\x01" + ByteLenString(friendName));
}

// Once the picker has been opened, a name counts only when a comma closes it. "ab,tail" addresses
// ab alone, and "ab" without a comma gives a count of zero, yet the letter is still sent.
TEST_F(MailCompose, AfterTheFriendPickerTheNamesAreThePiecesClosedByCommas) {
  const struct {
    const char* Recipients;
    // A std::string rather than a char pointer, because an expected block can be a single zero
    // byte, which a C string could not hold.
    std::string Block;
  } cases[] = {
      {"ab", std::string(1, '\0')},
      {"", std::string(1, '\0')},
      {"ab,abc,", "\x02" + ByteLenString("ab") + ByteLenString("abc")},
      {"ab,tail", "\x01" + ByteLenString("ab")},
  };
  for (const auto& c : cases) {
    // The send of the previous pass closed its window, and the mark that the picker was opened
    // belongs to the window, so each pass has to open the picker again.
    TMirt_EditMailForm& form = MailFormOf(mkPersonal);
    form.OpenAddressBook();
    ASSERT_TRUE(FriListForm);
    FriListForm->Close();
    MenuHandler->FlushQueues();
    form.FRecipientEdit->SetText(c.Recipients);
    form.FSubjectEdit->SetText("s");
    form.Send();
    EXPECT_EQ(SentLetterRequest("s", ""), "\x37\xFF" + c.Block) << c.Recipients;
    MenuHandler->FlushQueues();
  }
}

// 256 names are one more than the count byte can carry. That no archive file appears shows the
// refusal comes before the letter is archived, so a refused letter leaves no trace on disk.
TEST_F(MailCompose, MoreThan255RecipientsSendNothingAndKeepTheWindow) {
  TMirt_EditMailForm& form = MailFormOf(mkPersonal);
  form.OpenAddressBook();
  FriListForm->Close();
  std::string many;
  for (int i = 0; i < 256; ++i) many += "n,";
  form.FRecipientEdit->SetText(many);
  form.Send();
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(PersonalMailForm);
  EXPECT_FALSE(Files::FileExists(ArchivePath()));
}

// The bytes in front of the letter tell the kinds apart. The service desk, organisation and sect
// requests hold no recipient block: the "x" in the editor does not show up in them.
TEST_F(MailCompose, EachKindSendsItsRequest) {
  // The flag turns the letter of an ordinary personal window into a service desk request; the slot
  // stays the personal one.
  CommandForm->FMailToService = 1;
  Write(GB("客服中心"), "s", "t").Send();
  EXPECT_EQ(SentLetterRequest("s", "t"), "\xC7\x03");
  // The flag must fall with the window, or the next personal letter would go to the service desk
  // too.
  EXPECT_EQ(CommandForm->FMailToService, 0);
  Write("x", "s", "t", mkOrganisation).Send();
  EXPECT_EQ(SentLetterRequest("s", "t"), "U");
  Write("x", "s", "t", mkSect).Send();
  EXPECT_EQ(SentLetterRequest("s", "t"), "\xA1\x0E");
}

// A refused confession still ends like a sent letter: the window closes and the letter is in the
// archive, with a notice in place of the request.
TEST_F(MailCompose, ANewConfessionWithoutItsItemAndMoneyIsRefusedClosedAndArchived) {
  OwnRole->FMoney = 99999;
  Write("jy", GB("情人节告白信"), "t", mkConfession).Send();
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(LastNotice(), GB("您的条件不符合，请参考月老的刊登告白教学。"));
  EXPECT_FALSE(ConfessionMailForm);
  EXPECT_EQ(ReadMailArchive().size(), 1u);
}

TEST_F(MailCompose, AnArchiveThatCannotBeWrittenSendsNothingAndKeepsTheText) {
  // A plain file takes the folder's name, so no archive can be written below it and the send fails
  // at that step.
  Files::RemoveDirectory(FData.Path() + "prlfile");
  WriteFixtureFile(FData.Path() + "prlfile", "a file where the folder was");
  MailRecipients = "ab,";
  TMirt_EditMailForm& form = Write("x", "s", "kept");
  form.Send();
  EXPECT_TRUE(Sent().empty());
  ASSERT_TRUE(PersonalMailForm);
  EXPECT_EQ(JoinMemoLines(PersonalMailForm->FTextMemo->FLines), "kept");
  // The close, which would empty this text, has not run.
  EXPECT_EQ(MailSavedText, "kept");
  // A compose window made later starts with the kept text.
  Write("x", "s", "", mkOrganisation);
  EXPECT_EQ(OrganisationMailForm->FTextMemo->FLines, std::vector<std::string>{"kept"});
}

// Closing one window empties every slot but releases only itself. The organisation window lives on
// without a slot, so its kind is mkNone and its letter goes out as a personal one.
TEST_F(MailCompose, TheCloseClearsAllFourSlotsAndTheOthersStayOpenAsPersonalLetters) {
  TMirt_EditMailForm& personal = MailFormOf(mkPersonal);
  // Held as a pointer because the close below clears the slot, after which MailFormIn could no
  // longer find the window.
  TMirt_EditMailForm* organisation = &MailFormOf(mkOrganisation);
  CommandForm->FMailToService = 1;
  Bird->FState = 3;
  MailRecipients = "ab,";
  personal.Close();
  EXPECT_FALSE(PersonalMailForm);
  EXPECT_FALSE(OrganisationMailForm);
  EXPECT_EQ(CommandForm->FMailToService, 0);
  EXPECT_EQ(Bird->FState, 0);
  EXPECT_EQ(MailRecipients, "");
  MenuHandler->FlushQueues();
  ASSERT_TRUE(MenuHandler->IsRegistered(organisation));
  EXPECT_EQ(organisation->Kind(), mkNone);
  organisation->FRecipientEdit->SetText("x");
  // A weak token watches for the window's destruction without keeping it alive.
  const std::weak_ptr<const void> sent = organisation->LifeToken();
  const int32_t forms = MenuHandler->FForms.Count();
  organisation->Send();
  EXPECT_EQ(SentLetterRequest(GB("无标题"), ""), "\x37\xFF\x01" + ByteLenString("x"));
  // The closed window is freed by this flush and not by Send itself, so the token is checked after
  // it.
  MenuHandler->FlushQueues();
  EXPECT_TRUE(sent.expired());
  EXPECT_EQ(MenuHandler->FForms.Count(), forms - 1);
}

// Kind 1 opens the window and puts the pigeon in the writing state; kind 2 takes it back to 0. The
// number in the body is a cost for kinds 1 and 2 and a count of people for kind 3.
TEST_F(MailCompose, OrganisationMailMessages) {
  Receive(152, OrganisationBody(1, 5));
  ASSERT_TRUE(OrganisationMailForm);
  EXPECT_EQ(OrganisationMailForm->FRecipientEdit->FText, GB("全组织人员"));
  EXPECT_EQ(OrganisationMailForm->FRecipientEdit->FEnabled, 0);
  EXPECT_EQ(LastNotice(), GB("寄信给全组织人员，共需花费：5"));
  EXPECT_EQ(Bird->FState, 3);
  Receive(152, OrganisationBody(2, 9));
  EXPECT_EQ(LastNotice(), GB("组织里的钱不够，需花费：9"));
  EXPECT_EQ(Bird->FState, 0);
  Receive(152, OrganisationBody(3, 7));
  EXPECT_EQ(LastNotice(), GB("已经成功寄给7人"));
  EXPECT_THROW(Receive(152, OrganisationBody(1, -1)), ERangeError);
}

TEST_F(MailCompose, TheSectAnswerAlwaysMakesANewWindow) {
  OnSectMailAnswer(*StageCtrl, false);
  EXPECT_FALSE(SectMailForm);
  OnSectMailAnswer(*StageCtrl, true);
  ASSERT_TRUE(SectMailForm);
  // Kept to compare with the second window. The last check shows the first is still registered, so
  // the second cannot merely have been given its address.
  const TMirt_EditMailForm* first = SectMailForm.get();
  EXPECT_EQ(first->FRecipientEdit->FText, GB("全门派人员"));
  EXPECT_EQ(Bird->FState, 3);
  OnSectMailAnswer(*StageCtrl, true);
  EXPECT_NE(SectMailForm.get(), first);
  EXPECT_TRUE(MenuHandler->IsRegistered(first));
}

TEST_F(MailCompose, OpenersSetRecipientSubjectAndTyping) {
  OpenServiceDeskMail();
  EXPECT_EQ(PersonalMailForm->FRecipientEdit->FText, GB("客服中心"));
  // The recipient is fixed by switching off typing, whereas the organisation window disables its
  // editor altogether.
  EXPECT_EQ(PersonalMailForm->FRecipientEdit->FInputEnabled, 0);
  EXPECT_EQ(PersonalMailForm->FArchiveButton->FEnabled, 0);
  EXPECT_EQ(CommandForm->FMailToService, 1);
  EXPECT_EQ(MenuHandler->FFocused, PersonalMailForm->FSubjectEdit);
  // Readers of simplified and of traditional characters get the same GB
  // subject, the bytes the reply's reader recognises.
  const int32_t chineseType = ChineseType;
  for (int32_t type : {0, 1}) {
    ChineseType = type;
    OpenConfessionMail();
    EXPECT_EQ(ConfessionMailForm->FSubjectEdit->FText, GB("情人节告白信")) << type;
  }
  // The display type is a global, so it is put back before the remaining checks.
  ChineseType = chineseType;
  EXPECT_EQ(ConfessionMailForm->FSubjectEdit->FInputEnabled, 0);
  Type(*PersonalMailForm->FTextMemo, "keep");
  // The two openers differ in the text: this one keeps what was typed, while OpenNewLetter below
  // clears it.
  OpenPersonalMail();
  EXPECT_EQ(JoinMemoLines(PersonalMailForm->FTextMemo->FLines), "keep");
  OpenNewLetter();
  EXPECT_EQ(JoinMemoLines(PersonalMailForm->FTextMemo->FLines), "");
  EXPECT_EQ(MenuHandler->FFocused, PersonalMailForm->FRecipientEdit);
}

TEST_F(MailCompose, TheMemoPageAndItsThumbFollowEachOther) {
  TMirt_EditMailForm& form = MailFormOf(mkPersonal);
  TMirt_Memo& memo = *form.FTextMemo;
  // 480 letters wrap into more lines than a page shows; with fewer there would be nothing to
  // scroll and no thumb travel to check.
  memo.SetText(std::string(24 * 20, 'a'));
  const int32_t n = memo.FLineCount, v = memo.FRowsPerPage;
  ASSERT_GT(n, v);
  form.SyncThumb();
  EXPECT_EQ(form.FThumb->FTop, 111);
  form.ScrollUp();
  EXPECT_EQ(memo.FTopLine, 0);
  // The last top line is n - v, so n steps are more than enough and the surplus ones must leave
  // the page at the end.
  for (int32_t i = 0; i < n; ++i) form.ScrollDown();
  EXPECT_EQ(memo.FTopLine, n - v);
  EXPECT_EQ(form.FThumb->FTop, 233);
  form.FThumb->SetTop(111 + (233 - 111) / 2);
  form.ThumbDragged();
  EXPECT_EQ(memo.FTopLine, (233 - 111) / 2 * (n - v) / (233 - 111));
}
