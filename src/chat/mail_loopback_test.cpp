// Mail end to end: the headless stage against the local test gateway on the
// scenario "mail" after the world entry, with 甲一 on the friend list. The
// pigeon flies in and is clicked, the mail list and the letter arrive, the
// reply is written and sent, the results come back, the organisation letter
// is written from an archived letter, and the friend picker picks 甲一.
// The gateway checks every request; frames of the pigeon and the five
// windows are written as pictures.
#include <gtest/gtest.h>

#include <string>

#include "chat/mirt_editmailform.h"
#include "chat/mirt_mail.h"
#include "chat/mirt_mailwindows.h"
#include "chat/pelk_mailpickers.h"
#include "chat/wb_birdbutton.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/table_writers.h"
#include "testkit/window_loopback.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_featurelists.h"
#include "ui/wb_memo.h"

namespace {

class MailLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    FGround = 0x4208;
    const std::string prl = DataFolder + "prlfile\\";
    Files::ForceDirectories(prl);
    WriteFixtureFile(prl + "hox00000001001.frd", FriendListFileBytes({{GB("“"), GB("甲一"), 2001}}));
  }
  // Characters typed into the focused control.
  static void Type(const std::string& Text) {
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
  }
  // Moves the test clock on a frame step at a time until the pigeon shows
  // frame Target, drawing each step; false after Steps steps.
  bool AnimateTo(int32_t Target, int Steps) {
    for (int i = 0; i < Steps && MailBird()->FFrame != Target; ++i) {
      Later(Twb_BirdButton::FrameStepMs + 10);
      Frame();
    }
    return MailBird()->FFrame == Target;
  }
};

}  // namespace

TEST_F(MailLoopback, PigeonListLetterReplyResultsAndOrganisationLetter) {
  const std::string scenario = GatewayScenario("mail");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  GameSet = std::make_unique<Twb_GameSet>();
  LoadCharacterSettings();
  ASSERT_EQ(GameSet->FFriendNames, std::vector<std::string>{GB("甲一")});

  // The pigeon flies in over 13 frames and rests; a click asks for the list.
  ASSERT_TRUE(RunUntil([] { return MailBird() && MailBird()->FFlight == 1; })) << gateway.Output();
  Twb_BirdButton& bird = *MailBird();
  EXPECT_EQ(bird.FNewMail, 1);
  // With the second message window hidden the pigeon takes the panel's
  // fixed place.
  ControlForm->CycleNoteForm2();
  ASSERT_TRUE(AnimateTo(Twb_BirdButton::RestFrame, 20));
  WriteFrame("mail_pigeon.png");
  Press(bird.HotSpot());
  ASSERT_TRUE(RunUntil([] { return ListMailForm != nullptr; })) << gateway.Output();

  // The list: two letters, one unread; the pigeon loops frames 6 to 9.
  EXPECT_EQ(ListMailForm->FCountLabel->FCaption, "2");
  EXPECT_EQ(ListMailForm->FUnreadLabel->FCaption, "1");
  EXPECT_EQ(bird.FState, 1);
  for (int i = 0; i < 8; ++i) {
    Later(Twb_BirdButton::FrameStepMs + 10);
    Frame();
    EXPECT_GE(bird.FFrame, 6);
    EXPECT_LE(bird.FFrame, 9);
  }
  WriteFrame("mail_list.png");
  const TMirt_ListBox& box = *ListMailForm->FLetters;
  const TPoint origin = ListMailForm->GetClientOrigin();
  Press(origin.X + box.FLeft + 45, origin.Y + box.FTop + 12);
  ASSERT_TRUE(RunUntil([] { return ReadMailForm != nullptr; })) << gateway.Output();

  // The letter, its reply and the send.
  EXPECT_EQ(ReadMailForm->FSenderLabel->FCaption, GB("甲一"));
  EXPECT_EQ(bird.FState, 2);
  WriteFrame("mail_read.png");
  Press(ReadMailForm->FReplyButton->ScreenRect());
  ASSERT_TRUE(PersonalMailForm);
  EXPECT_EQ(PersonalMailForm->FSubjectEdit->FText, "Re:hello" + std::string(22, ' '));
  EXPECT_EQ(bird.FState, 1);
  Type("ok");
  WriteFrame("mail_compose.png");
  Press(PersonalMailForm->FSendButton->ScreenRect());
  ASSERT_TRUE(RunUntil([] { return Noticed("信件已成功寄给：甲一"); })) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return Noticed("没有新信件"); })) << gateway.Output();
  EXPECT_EQ(bird.FNewMail, 0);
  ASSERT_EQ(ReadMailArchive().size(), 1u);

  // The organisation letter, its text copied from the archived letter.
  ASSERT_TRUE(RunUntil([] { return OrganisationMailForm != nullptr; })) << gateway.Output();
  EXPECT_EQ(OrganisationMailForm->FRecipientEdit->FText, GB("全组织人员"));
  EXPECT_TRUE(Noticed("寄信给全组织人员，共需花费：5"));
  Type("notice");
  Press(OrganisationMailForm->FArchiveButton->ScreenRect());
  ASSERT_TRUE(MailListForm);
  WriteFrame("mail_archived_letters.png");
  Press(MailListForm->FLeft + 12, MailListForm->FTop + 72);
  EXPECT_EQ(ArchiveText, "ok ");
  Press(MailListForm->FCloseButton->ScreenRect());
  ASSERT_TRUE(RunUntil([] { return MailListForm == nullptr; }));
  WriteFrame("mail_compose_organisation.png");
  Press(OrganisationMailForm->FSendButton->ScreenRect());
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_FALSE(OrganisationMailForm);

  // A new letter from the list; the friend picker picks 甲一.
  Press(ListMailForm->FNewButton->ScreenRect());
  ASSERT_TRUE(PersonalMailForm);
  Press(PersonalMailForm->FAddressButton->ScreenRect());
  ASSERT_TRUE(FriListForm);
  Press(FriListForm->FLeft + 20, FriListForm->FTop + 85);
  EXPECT_EQ(MailRecipients, GB("甲一") + ",");
  WriteFrame("mail_friend_picker.png");
  Press(FriListForm->FCloseButton->ScreenRect());
  ASSERT_TRUE(RunUntil([] { return FriListForm == nullptr; }));
  Press(PersonalMailForm->FCloseButton->ScreenRect());
  Press(ListMailForm->FCloseButton->ScreenRect());
  EXPECT_EQ(bird.FState, 0);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
