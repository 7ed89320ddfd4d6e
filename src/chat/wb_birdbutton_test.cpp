// The mail pigeon: the new-mail notice, its animation, its click and the
// mail states the mail messages set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/mirt_editmailform.h"
#include "chat/mirt_mailwindows.h"
#include "testkit/chat_window.h"
#include "ui/wb_memo.h"
#include "chat/mirt_mail.h"
#include "chat/wb_birdbutton.h"
#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/mail_bodies.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "shell/wb_stage_type.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

using namespace MailBodies;

namespace {

// Feeds mail messages through the real handler table and watches the pigeon. Player 1001 is added
// so that a notice can name its sender.
class MailPigeon : public ::testing::Test {
protected:
  void SetUp() override {
    InstallGameSeams();
    RegisterAllHandlers(Table);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MakeChatWindow();
    ControlForm = std::make_unique<Twb_ControlForm>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerManager->GetPlayer(PlayerManager->Add(1001))->FName = GB("甲一");
    // The control form holds the pigeon, so this raw pointer is good only until that form is
    // replaced or reset.
    Bird = MailBird();
    ASSERT_TRUE(Bird);
  }
  void TearDown() override {
    // TheClick clears one of these global flags, and a failed check could leave it cleared for
    // later tests.
    SpeechAllowed = PublicSpeechAllowed = 1;
    MailList.reset();
    MailRead.reset();
    FreeMailForms();
    FreeMailWindows();
    PlayerManager.reset();
    ControlForm.reset();
    FreeChatWindow();
    // The handler goes after the windows, because a window may unregister itself while it is
    // destroyed, as the chat window does with its speaker menu.
    MenuHandler.reset();
  }
  void Receive(int Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }
  std::string LastNotice() const {
    return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text;
  }
  // SetNewMail(true) puts the frame back to 0, so the resting frame has to be set after it.
  void Rest() {
    Bird->SetNewMail(true);
    Bird->FFrame = Twb_BirdButton::RestFrame;
  }
  // Being declared before Table and Requests, this member creates the stage controller before they
  // are built and frees it after they are gone.
  struct StageFirst {
    StageFirst() { StageCtrl = std::make_unique<Twb_StageCtrl>(); }
    ~StageFirst() { StageCtrl.reset(); }
  } Stage;
  ReceiveTable Table;
  ScopedRequestBuilder Requests;
  Twb_BirdButton* Bird = nullptr;
};

}  // namespace

TEST_F(MailPigeon, NewMailNotices) {
  // Resting cases start at frame 12. The cleared one stays there, since only flag and picture
  // change, while the player's new mail sends the pigeon back to frame 0. Marker 250 raises no
  // mail but queues a request, and marker 255 gives just the notice.
  const struct {
    const char* Name;
    int32_t Sender;
    uint8_t Marker;
    bool Resting;  // the pigeon rests with mail before the notice
    const char* Notice;
    uint8_t NewMail, Flight;
    int32_t Frame;
    const char* Picture;
    std::vector<std::string> Sent;
  } cases[] = {
      // No sender, marker 0: the flag goes, the resting pigeon stays put.
      {"cleared", 0, 0, true, "", 0, 1, 12, "yu030", {}},
      {"raised", 0, 1, false, "", 1, 1, 0, "yu029", {}},
      {"option only", 1001, 250, false, "", 0, 0, 0, "yu029", {Hex("24 15")}},
      {"service desk", 100000005, 1, false, "客服中心 GM5寄信给你", 1, 1, 0, "yu029", {}},
      {"system", 100000000, 1, false, "系统寄信给你", 1, 1, 0, "yu029", {}},
      {"mailbox full", 1001, 255, false, "甲一想寄信给你，但信箱已满", 0, 0, 0, "yu029", {}},
      {"a player", 1001, 1, true, "", 1, 1, 0, "yu029", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    ControlForm = std::make_unique<Twb_ControlForm>();
    // The new control form brings a new pigeon, and the old pointer died with the form it
    // replaced.
    Bird = MailBird();
    QueuedNotices().clear();
    Requests.Clear();
    if (c.Resting) Rest();
    Bird->FAllRead = 1;
    Receive(63, NoticeBody(c.Sender, c.Marker));
    EXPECT_EQ(LastNotice(), GB(c.Notice));
    EXPECT_EQ(Bird->FNewMail, c.NewMail);
    EXPECT_EQ(Bird->FFlight, c.Flight);
    EXPECT_EQ(Bird->FFrame, c.Frame);
    EXPECT_EQ(Bird->FPictureName, c.Picture);
    EXPECT_EQ(Requests.Queued(), c.Sent);
  }
  // A negative sender is refused by an exception; only 0 stands for no sender.
  EXPECT_THROW(Receive(63, NoticeBody(-1, 1)), ERangeError);
}

TEST_F(MailPigeon, TheAnimationStepsStopsAndLoops) {
  Bird->SetNewMail(true);
  Bird->FFrameTime = 1000;
  Bird->Animate(1120);  // not more than 120 ms: no step
  EXPECT_EQ(Bird->FFrame, 0);
  uint32_t now = 1000;
  // The refused call at 1120 left the frame time at 1000, so the first call here, at 1121, does
  // step. Twelve of the twenty steps reach the resting frame and the other eight hold it there.
  for (int i = 0; i < 20; ++i) Bird->Animate(now += 121);
  EXPECT_EQ(Bird->FFrame, 12);
  // Resting with unread mail shows the whole "yu058"; all read, the strip.
  Bird->FAllRead = 0;
  EXPECT_EQ(Bird->FramePicture(), "yu058");
  EXPECT_EQ(Bird->FrameSource().Left, 0);
  Bird->FAllRead = 1;
  EXPECT_EQ(Bird->FramePicture(), "yu029");
  EXPECT_EQ(Bird->FrameSource().Left, 12 * 132);
  // A list opened at rest goes back into the loop of frames 6 to 9.
  Bird->FState = 1;
  std::vector<int32_t> frames;
  for (int i = 0; i < 6; ++i) {
    Bird->Animate(now += 121);
    frames.push_back(Bird->FFrame);
  }
  // From 12 the first step gives 13, which is past 9 and falls back to 6; later 10 falls back the
  // same way.
  EXPECT_EQ(frames, (std::vector<int32_t>{6, 7, 8, 9, 6, 7}));
  // Leaving stops at the departure strip's last frame.
  Bird->FState = 0;
  Bird->FFlight = 2;
  Bird->FFrame = 0;
  for (int i = 0; i < 12; ++i) Bird->Animate(now += 121);
  EXPECT_EQ(Bird->FFrame, 7);
}

TEST_F(MailPigeon, OnlyTheRestingPigeonIsHovered) {
  Rest();
  Bird->FVisible = 1;
  const TRect spot = Bird->HotSpot();
  MenuHandler->FMouseX = spot.Left;
  MenuHandler->FMouseY = spot.Top;
  // An equal time stamp makes the difference 0, so painting takes no step and the frame under test
  // stays as set.
  Bird->FFrameTime = TickClock;
  Bird->PaintAndHitTest(*MenuHandler);
  EXPECT_TRUE(MenuHandler->FHovered.Is(Bird));
  // PaintAndHitTest sets the hovered control but does not clear it, so the earlier hit would hide
  // a miss.
  MenuHandler->FHovered = nullptr;
  Bird->FFrame = 5;
  Bird->FFrameTime = TickClock;
  Bird->PaintAndHitTest(*MenuHandler);
  EXPECT_TRUE(MenuHandler->FHovered.Empty());
  // Folded second message window: the spot moves to y 525.
  ControlForm->FNoteForm2State = 1;
  EXPECT_EQ(Bird->HotSpot().Top, 525);
  EXPECT_EQ(Bird->PaintTop(), 408);
}

TEST_F(MailPigeon, TheClick) {
  // Rest also raises the new-mail flag, so the click that gets past the speech and state checks
  // asks for the list.
  Rest();
  PublicSpeechAllowed = 0;
  Bird->MouseDown(0, 0, 0);
  EXPECT_EQ(LastNotice(), GB("您已经被禁言了"));
  EXPECT_TRUE(Requests.Queued().empty());
  PublicSpeechAllowed = 1;
  Bird->FState = 2;
  Bird->MouseDown(0, 0, 0);
  EXPECT_TRUE(Requests.Queued().empty());
  Bird->FState = 0;
  Bird->MouseDown(0, 0, 0);
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{"8"});
  // Without mail waiting it opens an empty letter.
  Bird->SetNewMail(false);
  Bird->MouseDown(0, 0, 0);
  ASSERT_TRUE(PersonalMailForm);
  EXPECT_TRUE(PersonalMailForm->FVisible);
  EXPECT_EQ(PersonalMailForm->FRecipientEdit->FText, "");
  EXPECT_EQ(Bird->FState, 3);
}

TEST_F(MailPigeon, MailMessagesSetTheStates) {
  std::string subject(30, ' ');
  Receive(62, ListRecord("A", 1, subject));
  EXPECT_EQ(Bird->FState, 1);
  EXPECT_EQ(Bird->FAllRead, 1);
  // One unread letter among the read ones is enough to clear FAllRead.
  Receive(62, ListRecord("A", 1, subject) + ListRecord("B", 0, subject));
  EXPECT_EQ(Bird->FAllRead, 0);
  Receive(70, LetterRecord("A", "s", "t"));
  EXPECT_EQ(Bird->FState, 2);
  // While reading a new list updates the holder alone.
  Receive(62, ListRecord("C", 1, subject));
  EXPECT_EQ(Bird->FState, 2);
  EXPECT_EQ(MailList->FNames, std::vector<std::string>{"C"});
  // Rest raises the new-mail flag first, so the 0 below can only come from message 26.
  Rest();
  Receive(26, ResultBody(5, ""));
  EXPECT_EQ(Bird->FNewMail, 0);
}
