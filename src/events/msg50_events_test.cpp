/*
 * Feeds raw message 50 bodies to HandleMsg50Events and checks what each one leaves behind in the
 * stage, the role, the chat window or the battle object. The first byte of a body is the sub-code
 * and the fields after it are little-endian, so the tests spell bodies out byte by byte. The base
 * fixture owns the stage passed to the handler; the chat fixture adds the global objects that chat
 * lines and role values need. Bodies that end inside a field must raise ERangeError.
 */
#include "events/msg50_events.h"

#include <gtest/gtest.h>

#include "battle/DZ_Unit.h"
#include "chat/wb_noteform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/own_man.h"
#include "world/wb_player.h"

namespace {

class Msg50Test : public ::testing::Test {
protected:
  void TearDown() override {
    Stage.reset();
    MsgSender.reset();
    Form1.reset();
  }
  std::unique_ptr<Twb_StageCtrl> Stage = std::make_unique<Twb_StageCtrl>();
};

}  // namespace

TEST_F(Msg50Test, MatchServerMoveKeepsAtMost15BytesOfHost) {
  HeadlessApp application;
  Form1 = std::make_unique<TForm1>(application, std::vector<std::string>{});
  Commute->FMovePending = true;
  // The length 5 is needed because the marker 7 contains zero bytes, at which a plain literal
  // would end.
  HandleMsg50Events(*Stage, std::string("\x43\x07\x00\x00\x00", 5) + "123.123.123.123:4567");
  EXPECT_EQ(Form1->FMatchMarker, 7);
  EXPECT_EQ(Stage->FHost, "123.123.123.123");
  EXPECT_EQ(Stage->FMatchWait, 1);
  EXPECT_FALSE(Commute->FMovePending);

  HandleMsg50Events(*Stage, "\x45");
  EXPECT_EQ(Stage->FMatchWait, 0);

  // A marker the next login could not send back: the move is not taken.
  Stage->FHost.clear();
  // The host stands in its own literal because its digits would otherwise be read as part of the
  // last hex escape. The marker bytes make -1 as a signed number.
  HandleMsg50Events(*Stage, std::string("\x43\xFF\xFF\xFF\xFF") + "10.0.0.9");
  EXPECT_EQ(Form1->FMatchMarker, 7);
  EXPECT_TRUE(Stage->FHost.empty());
  EXPECT_EQ(Stage->FMatchWait, 0);
  Form1.reset();  // before the application it lives in
}

TEST_F(Msg50Test, ShortOrEmptyBodiesFailWithoutChanges) {
  Stage->FHost = "10.1.1.1";
  // Only two of the marker's four bytes are there; the empty body below lacks even the sub-code.
  EXPECT_THROW(HandleMsg50Events(*Stage, "\x43\x01\x02"), ERangeError);
  EXPECT_THROW(HandleMsg50Events(*Stage, ""), ERangeError);
  EXPECT_EQ(Stage->FHost, "10.1.1.1");
  EXPECT_EQ(Stage->FMatchWait, 0);
}

namespace {

// The chat window, the whisper history and the directory with 甲一 (2001)
// and the blocked 乙二 (2002); the own character is 1001.
class MatchChat : public Msg50Test {
protected:
  MatchChat() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    PlayerRecord(2001).FName = GB("甲一");
    PlayerRecord(2002).FName = GB("乙二");
    NoteForm = std::make_unique<Twb_NoteForm>();
    TalkerPop = std::make_unique<Twb_TalkerPop>();
    GameSet = std::make_unique<Twb_GameSet>();
    GameSet->FBlockIds = {"2002"};
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    Stage->FOwnId = 1001;
  }
  // Runs after TearDown, so the stage is already gone here. The objects go in the reverse of the
  // order in which the constructor made them.
  ~MatchChat() override {
    OwnRole.reset();
    GameSet.reset();
    TalkerPop.reset();
    NoteForm.reset();
    PlayerManager.reset();
  }
  // Sub-code 62 from Sender on Channel; the line it added, empty when none.
  std::string Line(int32_t Sender, uint8_t Channel, const std::string& Text) {
    // The count before the call tells a dropped message from a stored one; without it the line of
    // an earlier message would be returned.
    const int32_t before = NoteForm->StoredLineCount();
    std::string body = "\x3E";
    // Lowest byte first: 2001 is 0x7D1 and goes out as D1 07 00 00.
    for (int i = 0; i < 4; ++i) body += char(uint32_t(Sender) >> (8 * i) & 0xFF);
    HandleMsg50Events(*Stage, body + char(Channel) + Text);
    return NoteForm->StoredLineCount() > before ? NoteForm->LastStoredLine() : std::string();
  }
};

}  // namespace

// An ordinary own man sees neither id nor name of a directory sender. Senders 250 and 400 are
// shown as GM although the directory lacks them, while 3000 is dropped for that reason.
TEST_F(MatchChat, LinesByChannelAndSenderAndWhisperersJoinTheHistory) {
  const struct {
    int32_t Sender;
    uint8_t Channel;
    const char* Shown;  // nullptr: dropped
  } cases[] = {
      {2001, 1, "<全> : hi"}, {2001, 2, "<桌> : hi"}, {2001, 3, "<队> : hi"},
      {250, 1, "<全>GM:: hi"}, {400, 4, "<密>GM:: hi"},
      {1001, 1, nullptr},  // the own man
      {2002, 4, nullptr},  // blocked
      {3000, 1, nullptr},  // not in the directory
      {2001, 5, nullptr},  // no such channel
  };
  for (const auto& c : cases)
    EXPECT_EQ(Line(c.Sender, c.Channel, "hi"), c.Shown ? GB(c.Shown) : std::string())
        << c.Sender << " " << int(c.Channel);
  // Only the whisper of the game master joined the history so far.
  ASSERT_EQ(TalkerPop->FCount, 1);
  EXPECT_EQ(TalkerPop->FIds[0], 400);
  // The shown line hides the name, yet the history takes it from the directory.
  EXPECT_EQ(Line(2001, 4, "yo"), GB("<密> : yo"));
  ASSERT_EQ(TalkerPop->FCount, 2);
  EXPECT_EQ(TalkerPop->FNames[1], GB("甲一"));

  // A game master up to id 1100 reads the senders' ids and names, above it
  // the names alone.
  OwnRole->FGameMaster = 1;
  EXPECT_EQ(Line(2001, 1, "hi"), GB("<全> 2001 甲一: hi"));
  OwnRole->FId = 1101;
  EXPECT_EQ(Line(2001, 1, "hi"), GB("<全> 甲一: hi"));
  EXPECT_THROW(HandleMsg50Events(*Stage, "\x3E\x01\x02"), ERangeError);
}

TEST_F(MatchChat, SpecialSkillValuesAndPointsLeftGoToTheRole) {
  // Five one-byte values follow the sub-code, one for each index from 0: 0x50 is 80 at index 2 and
  // the last byte is 9 at index 4.
  HandleMsg50Events(*Stage, std::string("\x2B\x01\x02\x50\x00\x09", 6));
  EXPECT_EQ(OwnRole->FResistPoints[2], 80);
  EXPECT_EQ(OwnRole->FResistPoints[4], 9);
  HandleMsg50Events(*Stage, std::string("\x2C\x34\x12", 3));
  EXPECT_EQ(OwnRole->FFreeResistPoints, 0x1234);
  // Four values instead of five.
  EXPECT_THROW(HandleMsg50Events(*Stage, std::string("\x2B\x01\x02\x03\x04", 5)), ERangeError);
  EXPECT_THROW(HandleMsg50Events(*Stage, "\x2C\x01"), ERangeError);
  EXPECT_EQ(OwnRole->FResistPoints[0], 1);
}

TEST_F(Msg50Test, SubCode91SwitchesTheSceneOnlyLoadOfTheScriptedBattles) {
  DZ = std::make_unique<TDZ>();
  struct Case {
    std::string Body;
    uint8_t SceneOnly;
  } cases[] = {
      {std::string("\x5B\x01", 2), 1},
      {std::string("\x5B\x02", 2), 1},  // neither on nor off: kept
      {std::string("\x5B\x00", 2), 0},
  };
  // The cases run in order on one object, so the second finds the 1 that the first has set.
  for (const Case& c : cases) {
    HandleMsg50Events(*Stage, c.Body);
    EXPECT_EQ(DZ->FSceneOnly, c.SceneOnly);
  }
  EXPECT_THROW(HandleMsg50Events(*Stage, "\x5B"), ERangeError);
  DZ.reset();
}

TEST_F(Msg50Test, TheDropSwitchLocksAndUnlocksDropping) {
  HandleMsg50Events(*Stage, std::string("\x47\x01", 2));
  EXPECT_EQ(Stage->FActionLock, 1);
  HandleMsg50Events(*Stage, std::string("\x47\x03", 2));
  EXPECT_EQ(Stage->FActionLock, 1) << "an unknown value leaves it";
  HandleMsg50Events(*Stage, std::string("\x47\x02", 2));
  EXPECT_EQ(Stage->FActionLock, 0);
  EXPECT_THROW(HandleMsg50Events(*Stage, "\x47"), ERangeError);
}
