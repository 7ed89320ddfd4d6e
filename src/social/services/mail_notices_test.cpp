// The mail messages' own cases beyond the mail windows' tests: short or
// flag-250 notices, the list while an organisation letter is written, and
// the short-message results.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/mirt_mail.h"
#include "chat/mirt_mailwindows.h"
#include "chat/wb_birdbutton.h"
#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "testkit/chat_window.h"
#include "testkit/mail_bodies.h"
#include "testkit/service_bodies.h"
#include "testkit/social_service_fixture.h"
#include "testkit/wire_frames.h"

using namespace MailBodies;
using ServiceBodies::ShortMessageBody;

namespace {

class MailNotices : public SocialServiceFixture {
protected:
  void SetUp() override {
    SocialServiceFixture::SetUp();
    ControlForm = std::make_unique<Twb_ControlForm>();
    Bird = MailBird();
    ASSERT_TRUE(Bird);
  }
  // Teardown runs against the order of SetUp: the mail holders and windows go first, then the
  // control form, and the base fixture last.
  void TearDown() override {
    MailList.reset();
    MailRead.reset();
    FreeMailWindows();
    ControlForm.reset();
    SocialServiceFixture::TearDown();
  }
  Twb_BirdButton* Bird = nullptr;
};

// The requests are cleared in each round, so the single expected request, option switch 0x15,
// belongs to that sender alone. The pigeon stays down whichever sender the notice carries.
TEST_F(MailNotices, FlagTwoFiftyOnlyAsksTheOptionSwitch) {
  for (int32_t sender : {0, 1001, 100000000, 100000005}) {
    SCOPED_TRACE(sender);
    Requests.Clear();
    Receive(63, NoticeBody(sender, 250));
    EXPECT_EQ(Sent(), std::vector<std::string>{Hex("24 15")});
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(Bird->FNewMail, 0);
  }
}

// FAllRead is preset to 1 so that its fall to 0 is visible. Sender 100000005 is announced as GM5.
TEST_F(MailNotices, AGameMasterLetterIsAnnouncedAndRaisesThePigeon) {
  Bird->FAllRead = 1;
  Receive(63, NoticeBody(100000005, 1));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("客服中心 GM5寄信给你")});
  EXPECT_EQ(Bird->FNewMail, 1);
  EXPECT_EQ(Bird->FAllRead, 0);
}

// The first four bytes hold the sender but not the flag, so the cut notice changes nothing. The
// negative sender throws before a notice is queued.
TEST_F(MailNotices, AShortNoticeIsIgnoredAndANegativeSenderStops) {
  Receive(63, NoticeBody(100000005, 1).substr(0, 4));
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Bird->FNewMail, 0);
  EXPECT_THROW(Receive(63, NoticeBody(-5, 1)), ERangeError);
  EXPECT_TRUE(Notices().empty());
}

// With FState at 3 the list holder is still refilled; only the window and the state change are
// held back.
TEST_F(MailNotices, TheListWaitsWhileAnOrganisationLetterIsWritten) {
  Bird->FState = 3;
  Receive(62, ListRecord("A", 0, Padded("s")) + ListRecord("B", 1, Padded("t")));
  ASSERT_TRUE(MailList);
  EXPECT_EQ(MailList->FCount, 2);
  EXPECT_FALSE(ListMailForm);
  EXPECT_EQ(Bird->FState, 3);
  // An entry whose sender runs past the body ends the list; the first stays.
  Bird->FState = 0;
  // The length byte claims 9 bytes and only 2 follow. The literal is split because B is a hex
  // digit and would otherwise join the escape.
  Receive(62, ListRecord("A", 0, Padded("s")) + std::string("\x09" "Bo", 3));
  ASSERT_TRUE(ListMailForm);
  EXPECT_EQ(MailList->FNames.front(), "A");
  EXPECT_EQ(Bird->FState, 1);
}

TEST_F(MailNotices, ShortMessageResults) {
  const struct {
    std::string Body;
    std::vector<std::string> Shown;
  } cases[] = {
      {ShortMessageBody(1, 30), {GB("简讯发送成功  剩余点数:30点")}},
      {ShortMessageBody(2, 0), {GB("简讯发送失败  剩余点数:0点")}},
      {ShortMessageBody(1, -1), {}},
      {ShortMessageBody(3, 30), {}},
      {ShortMessageBody(10, 30), {}},
  };
  // The queue is emptied for each case, so an empty expectation cannot be met or spoilt by an
  // earlier notice.
  for (const auto& c : cases) {
    QueuedNotices().clear();
    Receive(151, c.Body);
    EXPECT_EQ(Notices(), c.Shown);
  }
}

}  // namespace
