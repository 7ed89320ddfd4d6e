// The quick quit of automatic reconnection: a connection lost while the
// player is busy ends the game at once, without a message box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/client_socket.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/windows/DrillWugon.h"
#include "testkit/fake_socket.h"
#include "testkit/own_man.h"
#include "testkit/stage_fixture.h"
#include "testkit/world_bodies.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"
#include "world/wb_party.h"

namespace {

// Puts the client into one busy state after another, cuts the connection and checks how the game
// ends. Become sets up the state named by TBusy through the real windows, messages and cursor
// where it can, and by setting fields elsewhere. The socket event follows, and the outcome is read
// from the closed form, the recorded message boxes and the stage's reconnect fields. Kind 0 in the
// table means the ordinary box; any other number is the activity a silent quit must record.
enum class TBusy { Idle, Following, LeaderIdle, Practising, BookBoy, Aiming, PickingAPlace, Gathering, Seeding, Stove };

class QuickQuit : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    Stage->FOwnId = 1001;
    EnterWorld();
    Stage->Dispatch(30, EnterWorldBody(500, 1001, "Hero", 1, 100, 200, {}));
    // These globals are made only if missing, since SetUp runs many times within one test.
    if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
    if (!MouseCursor) MouseCursor = std::make_unique<Twb_Cursor>();
    if (!MirtWork) MirtWork = std::make_unique<TMirt_Work>();
    if (!HighLevelSkill) HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    // Boxes opened during the set-up must not count as boxes of the lost connection.
    Boxes.Utf8Texts.clear();
  }
  void TearDown() override {
    // The practice window is a global too; left alive, it would make the next case look busy.
    DrillWugon.reset();
    StageFixture::TearDown();
  }

  // Expects a freshly set up world: it only adds busy marks and never clears those of an earlier
  // state.
  void Become(TBusy Busy) {
    switch (Busy) {
      case TBusy::Idle: break;
      case TBusy::Following:
      case TBusy::LeaderIdle:
        PutTeam(7, {1001});
        // The server's word on the leader: kind 0, state 4 or 0.
        Stage->Dispatch(130, BodyBuilder().I32(7).U8(0).U8(Busy == TBusy::Following ? 4 : 0).Text());
        break;
      case TBusy::Practising:
      case TBusy::BookBoy:
        OpenPracticeWindow(0);
        ASSERT_TRUE(DrillWugon);
        // Stands in for a row click that the practice checks accept.
        if (Busy == TBusy::Practising) DrillWugon->FIdle = 0;
        // The window's idle mark stays as it was, so the hired book boy alone has to count as
        // busy.
        if (Busy == TBusy::BookBoy) OwnRole->FBookBoyHired = 1;
        break;
      case TBusy::Aiming:
      case TBusy::PickingAPlace:
        // An item used from the bag waits for the click on a character; a
        // place pick keeps no item.
        MouseCursor->SetShape(70);
        if (Busy == TBusy::Aiming) MouseCursor->FItemCode = 31001;
        MouseCursor->BeginTargetPick(nullptr);
        break;
      case TBusy::Gathering:
      case TBusy::Seeding:
        // Gathering and seeding share area and cursor; only the work mode set below tells them
        // apart, as kind 6 or 8.
        MirtWork->FWorkArea = 12;
        MouseCursor->SetShape(22);
        if (Busy == TBusy::Seeding) HighLevelSkill->FWorkMode = 2;
        break;
      case TBusy::Stove: HighLevelSkill->FStoveRemaining = 3; break;
    }
  }
};

TEST_F(QuickQuit, ALostConnectionWhileBusyQuitsWithoutABox) {
  struct Case {
    TBusy Busy;
    uint8_t Option21;
    uint8_t Kind;  // 0: the box as without reconnection
    const char* Tag;
  } cases[] = {
      {TBusy::Idle, 1, 0, "idle"},
      {TBusy::Following, 1, 4, "following a busy leader"},
      {TBusy::Following, 0, 0, "reconnection off"},
      {TBusy::LeaderIdle, 1, 0, "the leader stands idle"},
      {TBusy::Practising, 1, 1, "practising"},
      {TBusy::BookBoy, 1, 1, "a hired book boy"},
      {TBusy::Aiming, 1, 2, "an item aimed at a character"},
      {TBusy::Aiming, 0, 0, "aiming with reconnection off"},
      {TBusy::PickingAPlace, 1, 0, "a pick without an item"},
      {TBusy::Gathering, 1, 6, "gathering"},
      {TBusy::Seeding, 1, 8, "work mode 2"},
      {TBusy::Stove, 1, 7, "alchemy chain"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Tag);
    // Every case gets a new world, since the one before has closed the form and perhaps set
    // FQuitting. The framework's own TearDown then ends the last one.
    TearDown();
    SetUp();
    // Has to follow SetUp and precede the disconnect that reads it.
    GameSet->Option(21) = c.Option21;
    Become(c.Busy);
    Socket->FLinked = false;
    Socket->OnDisconnect(*Socket);
    EXPECT_TRUE(FormClosed());
    if (c.Kind) {
      EXPECT_TRUE(Boxes.Utf8Texts.empty());
      EXPECT_EQ(Stage->FQuitting, 1);
    } else {
      // An idle player, or one with option 21 off, still gets exactly one box, and the game is not
      // marked as quitting.
      EXPECT_EQ(Boxes.Utf8Texts, std::vector<std::string>{"server connected broken. type: 12"});
      EXPECT_EQ(Stage->FQuitting, 0);
    }
    EXPECT_EQ(Stage->FReconnect.ActivityKind, c.Option21 ? c.Kind : 0);
    // The book boy is kind 1 as well, but only own practice is checked for the resume mark.
    if (c.Busy == TBusy::Practising) {
      EXPECT_EQ(Stage->FResume.Kind, 1) << "the practice is marked interrupted";
    }
  }
}

TEST_F(QuickQuit, ABrokenConnectionErrorWhileBusyQuitsWithoutABox) {
  GameSet->Option(21) = 1;
  Become(TBusy::Gathering);
  int code = 10054;
  // The error event alone must lead to the same silent quit; OnDisconnect is not called here.
  Socket->OnError(*Socket, SocketErrorEvent::Disconnect, code);
  EXPECT_TRUE(FormClosed());
  EXPECT_TRUE(Boxes.Utf8Texts.empty());
  EXPECT_EQ(Stage->FReconnect.ActivityKind, 6);
}

}  // namespace
