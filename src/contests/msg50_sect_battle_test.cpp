// Message 50's sect battle and battle mode rows: event battles, the sect
// battle windows, the fighters' marks, the tournament pop-up and the engine's
// switch.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "contests/WCGForm.h"
#include "contests/service_windows.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "shell/wb_stage.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

// Feeds hand-built message bodies through Receive and checks what they leave behind: the battle
// windows, the fighters' records, the notices and the requests sent back. Receive works on global
// windows and the global DZ_Fight, so tests look at those globals directly, and the destructor
// empties them between tests. TakeNotices and TakeRequests also serve to discard what earlier
// steps produced, so that an exact comparison sees only the step under test. Opened gives the camp
// test a bout whose opener is the own man, 1001.
class SectBattle : public Msg50Fixture {
protected:
  SectBattle() {
    Twb_Man* other = wb_Mans->GetMan(wb_Mans->AddMan(2002));
    other->FPlayer = &PlayerRecord(2002);
    other->FPlayer->FName = GB("乙");
  }
  ~SectBattle() override {
    Zov_FamousFight.reset();
    Zov_SelFamousFight_Num.reset();
    Zov_RankPop.reset();
    Pop5.reset();
    DZ_Fight.reset();
  }
  // The battle window of a bout opened by the own man.
  Tzov_FamousFight& Opened() {
    // The body carries match 4 and 90 seconds. The opening's own notices are dropped here, so
    // callers can compare later notices exactly.
    Receive(Msg50Body(32).Byte(1).Byte(4).Word(90));
    TakeNotices();
    return *Zov_FamousFight;
  }
};

}  // namespace

TEST_F(SectBattle, EventBattlesAskForTheirEnemyGroup) {
  struct Case {
    uint8_t Kind;
    int32_t Group;  // 0: no request
  } cases[] = {{1, 12021}, {4, 12021}, {5, 12022}, {24, 12026}, {25, 0}, {0, 0}};
  // Kinds 1 and 4 share group 12021, while 25 and 0 must send nothing at all.
  for (const Case& c : cases) {
    Receive(Msg50Body(22).Byte(c.Kind));
    // Taking the requests inside the loop keeps one case's request from being counted in the next.
    const std::vector<std::string> sent = TakeRequests();
    if (c.Group == 0) {
      EXPECT_TRUE(sent.empty()) << int(c.Kind);
      continue;
    }
    // The assertion is fatal because the lines below index sent[0]. The cast prints the kind as a
    // number, since a uint8_t would stream as a character.
    ASSERT_EQ(sent.size(), 1u) << int(c.Kind);
    // The kind bytes 1, 1, 0, 3, 0, 0 after the target 0, then the group.
    EXPECT_NE(sent[0].find(std::string("\x00\x00\x00\x00\x01\x01\x00\x03\x00\x00", 10)), std::string::npos);
    // Msg50Body is used only as an encoder here: substr(1) drops the leading row byte and leaves
    // the bytes of the group number to search for.
    EXPECT_NE(sent[0].find(Msg50Body(0).Int32(c.Group).Str().substr(1)), std::string::npos) << int(c.Kind);
  }
}

TEST_F(SectBattle, MatchChoiceOpensOnceAndKeepsTheRecordsBeforeABadOne) {
  // One record without its row byte: match 2, opener 2002, then four bytes. The MemberCount of 6
  // expected below equals 3 + 2 + 1 of them.
  const std::string match = Msg50Body(0).Byte(2).Int32(2002).Byte(3).Byte(2).Byte(1).Byte(7).Str().substr(1);
  // The second record is the same one with match number 11, which is out of range. The throw comes
  // after the first record was stored, so match 2 must still be filled in.
  EXPECT_THROW(Receive(Msg50Body(31).Bytes(match + "\x0B" + match.substr(1))), ERangeError);
  ASSERT_TRUE(Zov_SelFamousFight_Num);
  EXPECT_EQ(Zov_SelFamousFight_Num->FMatches[2].MemberCount, 6);
  EXPECT_EQ(Zov_SelFamousFight_Num->FMatches[2].OpenerName, GB("乙"));
  // Open: a further list changes nothing.
  Receive(Msg50Body(31).Bytes(Msg50Body(0).Byte(5).Int32(2002).Byte(1).Byte(0).Byte(0).Byte(0).Str().substr(1)));
  // Match 5 was named only by the second list, so an opener of 0 shows that the list was not
  // applied to the open window.
  EXPECT_EQ(Zov_SelFamousFight_Num->FMatches[5].OpenerId, 0);
}

TEST_F(SectBattle, CampsFillUpAndTheOwnMansJoinHidesTheOtherButtons) {
  Tzov_FamousFight& window = Opened();
  EXPECT_EQ(window.OpenerId, 1001);
  EXPECT_EQ(window.Match, 4);
  EXPECT_EQ(window.Seconds, 90);
  // Eight ids, 3001 to 3008, fill camp 2, so 2002 is the ninth to ask for it.
  for (int32_t id = 3001; id <= 3008; ++id) Receive(Msg50Body(34).Byte(1).Int32(id).Byte(2));
  TakeNotices();
  Receive(Msg50Body(34).Byte(1).Int32(2002).Byte(2));
  EXPECT_TRUE(TakeNotices().empty()) << "a full camp places nobody and says nothing";
  Receive(Msg50Body(34).Byte(1).Int32(2002).Byte(3));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("乙已加入")});
  // Camps are numbered from 1 in the message and from 0 in Members, so camp 3 is Members[2].
  EXPECT_EQ(window.Members[2][0].Id, 2002);
  // The own man joins camp 1, which leaves only FCampButtons[0] of the three camp buttons visible.
  Receive(Msg50Body(34).Byte(1).Int32(1001).Byte(1));
  TakeNotices();
  EXPECT_TRUE(window.FCampButtons[0]->FVisible);
  EXPECT_FALSE(window.FCampButtons[1]->FVisible);
  EXPECT_FALSE(window.FCampButtons[2]->FVisible);
  EXPECT_FALSE(window.FJoinButton->FVisible);
  EXPECT_EQ(window.FJoinButton->FWidth, 0);
  // Camp 4 lies just past the three camps and must throw.
  EXPECT_THROW(Receive(Msg50Body(34).Byte(1).Int32(2002).Byte(4)), ERangeError);
  window.Members[2][1] = window.Members[2][0];  // held twice: the first seat goes
  // Row 35 names only the player. The search stops at the first seat holding 2002, so the copy in
  // the next seat survives.
  Receive(Msg50Body(35).Int32(2002));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("乙已离开")});
  EXPECT_EQ(window.Members[2][0].Id, 0);
  EXPECT_EQ(window.Members[2][1].Id, 2002);
  Receive(Msg50Body(36).Word(1751));
  EXPECT_EQ(window.BattleField, 2);
  // The opener closes the bout.
  TakeRequests();
  Receive(Msg50Body(37));
  EXPECT_FALSE(Zov_FamousFight);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x31\x1B\x04\x01", 4)});
}

TEST_F(SectBattle, FighterMarksAndAmounts) {
  Receive(Msg50Body(79).Int32(1001).Byte(1).Word(0).Int32(0).Word(0));  // no battle: ignored
  DZ_Fight = std::make_unique<TDZ_Fight>();
  TDZ_Fight& fight = *DZ_Fight;
  // With no slots in use the message throws, whereas without a battle the same message was
  // ignored.
  EXPECT_THROW(Receive(Msg50Body(79).Int32(1001).Byte(1).Word(0).Int32(0).Word(0)), ERangeError) << "no fighters";
  // Three slots are in use but only 0 and 2 are filled, so a search for the second fighter has to
  // go past slot 1.
  fight.FSlotCount1 = 3;
  Human& own = fight.FFighters1[0];
  Human& other = fight.FFighters1[2];
  own.FPresent = other.FPresent = 1;
  own.FId = own.FCharId = 1001;
  // The two ids differ on purpose: rows 79 and 85 find this fighter by FCharId 2002, rows 81, 84
  // and 87 by FId 77.
  other.FId = 77;
  other.FCharId = 2002;
  fight.FButtons[1].FPressed = 1;
  // Two records in one body. Mark 3 of fighter 2002 lands in FEventMarks[2], and mark 2 of the own
  // man in FEventMarks[1] and also in the battle's FOwnMarks[1].
  Receive(Msg50Body(79).Int32(2002).Byte(3).Word(5).Int32(500).Word(6).Int32(1001).Byte(2).Word(0).Int32(0).Word(0));
  EXPECT_EQ(other.FEventMarks[2], 1);
  EXPECT_EQ(other.FMarkAmount, 500);
  EXPECT_EQ(other.FMarkValue2, 6);
  EXPECT_EQ(own.FEventMarks[1], 1);
  EXPECT_EQ(fight.FOwnMarks[1], 1);
  EXPECT_EQ(fight.FButtons[1].FPressed, 0) << "the command buttons were set up again";

  Receive(Msg50Body(81).Int32(77).Int32(800));
  EXPECT_EQ(other.FMarkAmount, 800) << "a larger amount is only stored";
  EXPECT_EQ(other.FDrop, 0);
  other.FDropFlag = 1;
  // The stored amount is 800, so 300 gives a drop of 800 - 300 = 500 and clears the flag set
  // above.
  Receive(Msg50Body(81).Int32(77).Int32(300));
  EXPECT_EQ(other.FDrop, 500);
  EXPECT_EQ(other.FDropFlag, 0);

  // The first id receives the flag and the second the value 42.
  Receive(Msg50Body(84).Int32(1001).Int32(77).Int32(42));
  EXPECT_EQ(own.FPairFlag, 1);
  EXPECT_EQ(other.FPairValue, 42);
  Receive(Msg50Body(87).Int32(77).Byte(9));
  EXPECT_EQ(other.FEventByte, 9);
  Receive(Msg50Body(85).Int32(2002).Byte(3).Byte(2).Int32(1001).Byte(2).Byte(1));
  EXPECT_EQ(other.FEventMarks[2], 0);
  EXPECT_EQ(other.FMarkAmount, 0);
  EXPECT_EQ(fight.FOwnMarks[1], 0);
  // Mark 5 is out of range even though the fighter exists.
  EXPECT_THROW(Receive(Msg50Body(85).Int32(2002).Byte(5).Byte(1)), ERangeError);
  Receive(Msg50Body(88).Byte(4));
  EXPECT_EQ(fight.FEventState, 4);

  // The count is a byte, the list 250 records: a search for a player who
  // is not there ends at the list's last record, which is reached.
  fight.FSlotCount1 = 255;
  Human& last = fight.FFighters1[TDZ_Fight::kCampSlots - 1];
  last.FPresent = 1;
  last.FCharId = 5005;
  // The unknown 6006 must be passed over without ending the message, so that the second record
  // still reaches 5005 in slot 249.
  Receive(Msg50Body(79).Int32(6006).Byte(1).Word(0).Int32(0).Word(0).Int32(5005).Byte(1).Word(0).Int32(0).Word(0));
  EXPECT_EQ(last.FEventMarks[0], 1);
}

TEST_F(SectBattle, TournamentPages) {
  Receive(Msg50Body(86).Byte(3).Word(12).Word(5));
  ASSERT_TRUE(Pop5);
  EXPECT_EQ(Pop5->FPage, 254);
  EXPECT_EQ(Pop5->FOptionCount, 0);
  EXPECT_EQ(Pop5->FLines, (std::vector<std::string>{GB("比赛已举办 12 届"), GB(" 第 5 届 比赛成绩")}));
  // Texts after the two words become numbered lines, so "B", the second, reads "   2 B".
  Receive(Msg50Body(86).Byte(3).Word(1).Word(1).LenText("A").LenText("B"));
  EXPECT_EQ(Pop5->FLines.back(), "   2 B");
  // The double counts days from 30 December 1899: 45000 is 15 March 2023 and the half day is noon.
  Receive(Msg50Body(86).Byte(1).Double(45000.5).Bytes("news"));
  EXPECT_EQ(Pop5->FDateText, "2023/3/15 , 12:00:00");
  EXPECT_EQ(Pop5->FLines, std::vector<std::string>{"news"});
  // Two Int32 of -1 give eight 0xFF bytes, which read as a double are NaN, so the date text must
  // be empty.
  Receive(Msg50Body(86).Byte(1).Int32(-1).Int32(-1).Bytes("x"));  // not a number
  EXPECT_EQ(Pop5->FDateText, "");
  Receive(Msg50Body(86).Byte(2).LenText("a").LenText("b"));
  EXPECT_EQ(Pop5->FLines, (std::vector<std::string>{"a", "b"}));
  EXPECT_THROW(Receive(Msg50Body(86).Byte(5)), ERangeError);
  EXPECT_EQ(Pop5->FPage, 253);
}

TEST_F(SectBattle, TheEngineSwitchSetsTheSceneOrRepliesToThree) {
  DZ = std::make_unique<TDZ>();
  Receive(Msg50Body(91).Byte(1));
  EXPECT_EQ(DZ->FSceneOnly, 1);
  EXPECT_TRUE(TakeRequests().empty());
  // Value 3 only answers with a request. FSceneOnly keeps the 1 set by the message before.
  Receive(Msg50Body(91).Byte(3));
  EXPECT_EQ(DZ->FSceneOnly, 1);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{std::string("\x31\x09\x05", 3)});
  // SectBattle's destructor does not reset DZ, so the test that made it does.
  DZ.reset();
}
