// The small sub-codes of 169 through the contests' sub-code table: the
// reward report, the remaining time, the requests sent at the server's
// bidding, the identifier list and the suit records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Unit.h"
#include "engine/wb_graph.h"
#include "frame/wb_commandform.h"
#include "net/wb_commute.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_infoform.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/contest_bodies.h"
#include "testkit/font_fixtures.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "world/wb_player.h"
#include "social/org/npc_talk.h"
#include "ui/wb_menu.h"

namespace {

using Strings = std::vector<std::string>;

// These tests feed hand-built bodies of message 169 through a receive table and check what the
// client then shows, sends or stores. Each test goes through Receive169, which dispatches on the
// fixture's own table to the handlers the constructor registered. Results are read back as
// notices, as requests to the server, or as fields of the own role, the stage and other globals,
// some of which are put back by hand. A derived fixture adds a frame and fonts, so that stored
// values can also be checked as drawn pixels.
class RewardMessages : public Msg50Fixture {
protected:
  RewardMessages() { Contests::RegisterHandlers(Table); }
  // The suit records and the identifier list live outside this fixture, so their counts go back to
  // zero here. Otherwise records 7 and 9 of one test could still be found in the next.
  ~RewardMessages() override {
    SuitRecordCount = 0;
    StageCtrl->FIdCount = 0;
  }
  void Receive169(const std::string& Body) { Table.Dispatch(*StageCtrl, 169, Body); }
  ReceiveTable Table;
};

TEST_F(RewardMessages, TheRewardReportNamesTheBankMoneyOnlyWhenThereIsAny) {
  Receive169(RewardsBody(500, 0, {}));
  EXPECT_EQ(TakeNotices(), Strings{GB("获得奖励金: 500")});
  // The second report carries no reward but 70 of bank money and three of one item. Three notices
  // are expected, so the reward line is still given for an amount of 0, while the bank line was
  // absent when its amount was 0.
  Receive169(RewardsBody(0, 70, {{45028, 3}}));
  const Strings notices = TakeNotices();
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[1], GB("钱庄获得奖励金: 70"));
  EXPECT_EQ(notices[2], GB("获得: ") + ItemName(45028) + "X3" + GB("个"));
}

TEST_F(RewardMessages, TheRemainingTimeCountsStepsOfFivePointOneSeconds) {
  // 100 steps of 5.1 seconds are 510 seconds, which reads as 8 minutes 30 seconds.
  Receive169(Msg50Body(206).Int32(100));
  // 706 times 5.1 is 3600.6, rounded to 3601 seconds. The text then leaves out the minutes because
  // they are zero.
  Receive169(Msg50Body(206).Int32(706));  // 3601 s
  Receive169(Msg50Body(206).Int32(0));
  Receive169(Msg50Body(52).Byte(10));
  Receive169(Msg50Body(52).Byte(6));  // the craft name of smithing
  // Craft 11 yields no notice: six messages go in and five texts come out.
  Receive169(Msg50Body(52).Byte(11));
  EXPECT_EQ(TakeNotices(), (Strings{GB("剩余有效时间 8分30秒"), GB("剩余有效时间 1小时1秒"), GB("剩余有效时间 无"),
                                    GB("『厨师』技能师,条件或所携物品不符"),
                                    GB("『炼铁』技能师,条件或所携物品不符")}));
}

TEST_F(RewardMessages, TheServerHasTheClientStartABattleOnlyOutsideOne) {
  Receive169(Msg50Body(115));
  Receive169(Msg50Body(56));
  const std::string zeros8(8, '\0');
  // Both expected requests contain zero bytes, so their lengths are given explicitly. Built from a
  // plain literal, the first string would end after its opening byte.
  EXPECT_EQ(TakeRequests(),
            (Strings{std::string("\x30\x00\x00\x00\x00\x01\x01\x00\x03\x00\x01\x5F\x44\x00\x00", 15) + zeros8,
                     std::string(1, '\x0D') + std::string(9, '\0')}));
  // From here a battle exists for the rest of the test, and the same sub-code 115 must now send
  // nothing.
  BattleFixture battle(3, 1201);
  Receive169(Msg50Body(115));
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(RewardMessages, TheChoiceDialogueOpensOnlyForChoicesOneToTen) {
  // The second byte is the number of choices; 0 and 11 lie just outside the accepted range on
  // either side.
  Receive169(Msg50Body(46).Byte(3).Byte(0));
  Receive169(Msg50Body(46).Byte(3).Byte(11));
  EXPECT_FALSE(Dorv_NpcTalk);
  // The kind is the first byte plus 17, so 250 gives 267. The sum must not wrap to a byte, where
  // it would become 11.
  Receive169(Msg50Body(46).Byte(250).Byte(2));  // kind 267: none
  EXPECT_FALSE(Dorv_NpcTalk);
  Receive169(Msg50Body(46).Byte(3).Byte(2));
  ASSERT_TRUE(Dorv_NpcTalk);
  // 3 plus 17 is 20, the kind the open dialogue must carry.
  EXPECT_EQ(Dorv_NpcTalk->FKind, 20);
  // The dialogue is a global, so it is closed and the menu queues are flushed before the test
  // ends.
  Dorv_NpcTalk->Close();
  MenuHandler->FlushQueues();
}

TEST_F(RewardMessages, SuitRecordsAreReplacedByKeyAndTheIdListIsBounded) {
  // The lone byte after the two records is too short to be a third one and must not raise the
  // count.
  Receive169(Msg50Body(209).Bytes(SuitRecordBytes(7, 1) + SuitRecordBytes(9, 2) + "\x07"));
  ASSERT_EQ(SuitRecordCount, 2);
  Receive169(Msg50Body(209).Bytes(SuitRecordBytes(9, 5)));
  EXPECT_EQ(SuitRecordCount, 2);
  // FindSuitRecord counts from 1 while the array counts from 0, so record 9 is number 2 and sits
  // at index 1. Key 9 came again with 5 in place of 2, and it took over its old place instead of
  // being appended.
  EXPECT_EQ(FindSuitRecord(9), 2);
  EXPECT_EQ(SuitRecords[1].Bytes[10], 5);
  Msg50Body ids(208);
  for (int32_t i = 1; i <= 205; ++i) ids.Int32(i);
  Receive169(ids);
  // Of 205 identifiers the first 200 stay, so the last slot, index 199, holds the value 200.
  EXPECT_EQ(StageCtrl->FIdCount, 200);
  EXPECT_EQ(StageCtrl->FIdList[199], 200);
}

}  // namespace

// --- The values kept for other features ------------------------------------

namespace {

TEST_F(RewardMessages, KillValuesTheTripleAndPrestigeKeepWhatCameWhole) {
  Receive169(Msg50Body(59).Word(11));
  Receive169(Msg50Body(192).Word(22));
  // 65535 is the largest word. It must come back unchanged, which a signed 16-bit value would turn
  // into -1.
  Receive169(Msg50Body(204).Word(65535));
  EXPECT_EQ(OwnRole->FHqKillValue, 11);
  EXPECT_EQ(OwnRole->FBombKillValue, 22);
  EXPECT_EQ(OwnRole->FKind26KillValue, 65535);
  Receive169(Msg50Body(94).Word(1).Word(2).Byte(3));
  EXPECT_EQ(OwnRole->FOwnTriple.Second, 2);
  EXPECT_EQ(OwnRole->FOwnTriple.Third, 3);
  // Two words without the closing byte are a short triple. The handler must read all of it before
  // storing, or First would already be 9 when the exception leaves.
  EXPECT_THROW(Receive169(Msg50Body(94).Word(9).Word(9)), ERangeError);
  EXPECT_EQ(OwnRole->FOwnTriple.First, 1) << "a short triple changes nothing";
  // Prestige, rank and knowledge points: the rank with five bytes, the
  // knowledge points only whole.
  Receive169(Msg50Body(150).Int32(-5).Byte(200).Int32(70000));
  EXPECT_EQ(OwnRole->FPrestige, -5);
  EXPECT_EQ(OwnRole->FOfficialRank, 200);
  EXPECT_EQ(OwnRole->FKnowledgePoints, 70000);
  // Four bytes of prestige, one of rank and three more make eight, one short of a whole message.
  // Prestige and rank change, and the knowledge points keep their 70000.
  Receive169(Msg50Body(150).Int32(8).Byte(1).Word(1).Byte(0));
  EXPECT_EQ(OwnRole->FPrestige, 8);
  EXPECT_EQ(OwnRole->FOfficialRank, 1);
  EXPECT_EQ(OwnRole->FKnowledgePoints, 70000);
  Receive169(Msg50Body(150).Int32(9).Byte(2));
  EXPECT_EQ(OwnRole->FOfficialRank, 2);
  // With four bytes there is prestige alone, so the rank stays at 2.
  Receive169(Msg50Body(150).Int32(10));
  EXPECT_EQ(OwnRole->FPrestige, 10);
  EXPECT_EQ(OwnRole->FOfficialRank, 2);
  Receive169(Msg50Body(116).Word(4).Word(5).Word(6));
  EXPECT_EQ(CommandForm->FCommandValues[2], 6);
}

// What the small sub-codes leave on the own character is what the battle
// and the character window draw, in a frame whose fonts are all ink.
class DrawnRewardValues : public RewardMessages {
protected:
  DrawnRewardValues() { BackSurface = &Frame; }
  // BackSurface points into this object, so it is cleared before the Frame member is destroyed.
  ~DrawnRewardValues() override { BackSurface = nullptr; }
  // Counts the pixels of exactly this colour; the right and bottom edges are not part of the area.
  int Count(TColor565 Colour, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) const {
    int n = 0;
    for (int32_t y = Top; y < Bottom; ++y)
      for (int32_t x = Left; x < Right; ++x) n += Frame.Pixel(x, y) == Colour;
    return n;
  }
  // The battle's text of mode 1 goes to the back buffer.
  int KillLine(int32_t Top) {
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) BackBuffer->ScanLine(y)[x] = 0;
    DZ->DrawMapDecorations();
    int n = 0;
    for (int32_t y = Top; y < Top + 20; ++y)
      for (int32_t x = 60; x < 800; ++x) n += BackBuffer->ScanLine(y)[x] == 0xFFE0;
    BackBuffer.reset();
    return n;
  }
  LoadedFonts Fonts;
  Surface Frame{800, 600};
};

TEST_F(DrawnRewardValues, EachBattleKindDrawsTheKillValueOfItsOwnMessage) {
  struct Case {
    uint8_t Sub, Kind;
    int32_t Map, Top;
  };
  for (const Case& c : {Case{59, 13, 9601, 40}, Case{192, 15, 1201, 40}, Case{204, 26, 1201, 50}}) {
    BattleFixture battle(c.Kind, c.Map);
    // All three values start as the single digit 7. Only the message under test then grows to five
    // digits, so a battle that drew one of the other two values would show no more ink than
    // before.
    for (uint8_t other : {uint8_t(59), uint8_t(192), uint8_t(204)}) Receive169(Msg50Body(other).Word(7));
    const int one = KillLine(c.Top);
    EXPECT_GT(one, 0) << int(c.Sub);
    Receive169(Msg50Body(c.Sub).Word(12345));
    EXPECT_GT(KillLine(c.Top), one) << int(c.Sub) << ": five digits stand where one stood";
  }
}

TEST_F(DrawnRewardValues, TheCharacterWindowShowsTheRankAndKnowledgeOfTheContestMessage) {
  Twb_InfoForm window;
  // The frame is cleared before each painting, so the count holds the ink of this one painting in
  // a field 192 pixels wide and 20 high.
  const auto drawn = [&](int32_t Top) {
    Frame.Fill(0);
    window.Paint();
    return Count(0xFFFF, window.FLeft + 78, window.FTop + Top, window.FLeft + 270, window.FTop + Top + 20);
  };
  EXPECT_EQ(drawn(72), 0) << "no rank, no line";
  // Taken before the message arrives, as the amount of ink that the longer number has to exceed.
  const int knowledge = drawn(370);
  Receive169(Msg50Body(150).Int32(5).Byte(3).Int32(123456));
  EXPECT_GT(drawn(72), 0) << "the rank's name";
  EXPECT_GT(drawn(370), knowledge) << "six digits stand where one stood";
}

TEST_F(RewardMessages, AMatchsEndFillsThePoolsAndClearsAllStatusesBut17) {
  // Every status starts at 3, so both a cleared one and the kept number 17 can be told from their
  // starting value.
  for (int16_t& state : OwnRole->FStates) state = 3;
  OwnRole->FMaxJing = 100, OwnRole->FMaxShen = 200, OwnRole->FMaxQi = 300, OwnRole->FMaxNeili = 400;
  OwnRole->FJing = OwnRole->FShen = 1;
  OwnRole->FQi = OwnRole->FNeili = 40;
  Receive169(Msg50Body(10));
  for (int i = 0; i < Twb_Role::StateCount; ++i) EXPECT_EQ(OwnRole->FStates[i], i == 17 ? 3 : 0) << i;
  EXPECT_EQ(OwnRole->FJing, 100);
  EXPECT_EQ(OwnRole->FShen, 200);
  EXPECT_EQ(OwnRole->FQi, 300);
  EXPECT_EQ(OwnRole->FNeili, 400);
}

TEST_F(RewardMessages, TheContestSwitchesAndTheMatchMode) {
  const struct {
    uint8_t Command, A, B;
  } steps[] = {{1, 1, 0}, {3, 1, 1}, {2, 0, 1}, {5, 0, 1}, {4, 0, 0}};
  for (const auto& step : steps) {
    Receive169(Msg50Body(47).Byte(step.Command));
    EXPECT_EQ(StageCtrl->FContestSwitchA, step.A) << int(step.Command);
    EXPECT_EQ(StageCtrl->FContestSwitchB, step.B) << int(step.Command);
  }
  EXPECT_FALSE(Commute->FContestMode);
  Receive169(Msg50Body(195));
  EXPECT_TRUE(Commute->FContestMode);
  // The mode is set back by hand because no message in this test clears it.
  Commute->FContestMode = false;
}

// The two guardian gods, field by field; a short payload leaves zeros, an
// empty one changes nothing, a ritual time that is no number is none.
TEST_F(RewardMessages, TheGuardianGodsFillTheShrines) {
  // Each god takes 24 bytes: kind, level, six effects, experience, devotion, free points and
  // flowers as single bytes, then an eight-byte ritual time and a four-byte possession.
  Msg50Body body(186);
  body.Byte(2).Byte(5).Bytes("\x03\x0d\x17\x21\x2b\x35").Byte(60).Byte(85).Byte(4).Byte(7);
  body.Double(46000.5).Int32(-2);
  body.Byte(6).Byte(10).Bytes(std::string(6, '\x01')).Byte(100).Byte(79).Byte(0).Byte(9);
  body.Double(0).Int32(1);
  Receive169(body);
  const Twb_StageCtrl::TShrineRecord& first = StageCtrl->FShrines[0];
  EXPECT_EQ(first.Kind, 2);
  EXPECT_EQ(first.Level, 5);
  EXPECT_EQ(first.Effects[0], 3);
  EXPECT_EQ(first.Effects[5], 53);
  EXPECT_EQ(first.Experience, 60);
  EXPECT_EQ(first.Devotion, 85);
  EXPECT_EQ(first.FreePoints, 4);
  EXPECT_EQ(first.Flowers, 7);
  EXPECT_EQ(first.RitualTime, 46000.5);
  EXPECT_EQ(first.Possession, -2);
  const Twb_StageCtrl::TShrineRecord& second = StageCtrl->FShrines[1];
  EXPECT_EQ(second.Kind, 6);
  EXPECT_EQ(second.Effects[5], 1);
  EXPECT_EQ(second.Experience, 100);
  EXPECT_EQ(second.Devotion, 79);
  EXPECT_EQ(second.Flowers, 9);
  EXPECT_EQ(second.RitualTime, 0);
  EXPECT_EQ(second.Possession, 1);

  Receive169(Msg50Body(186));
  EXPECT_EQ(StageCtrl->FShrines[1].Kind, 6) << "an empty payload changes nothing";
  // Twelve plain bytes are followed by eight of 0xFF, which read as a double are not a number. The
  // payload ends there, 20 bytes in, so the first possession and the whole second god become zero,
  // replacing the earlier kind 6.
  Receive169(Msg50Body(186).Byte(3).Byte(1).Bytes(std::string(10, '\x00')).Bytes(std::string(8, '\xff')));
  EXPECT_EQ(StageCtrl->FShrines[0].Kind, 3);
  EXPECT_EQ(StageCtrl->FShrines[0].RitualTime, 0) << "a ritual time that is no number";
  EXPECT_EQ(StageCtrl->FShrines[0].Possession, 0) << "missing bytes are zeros";
  EXPECT_EQ(StageCtrl->FShrines[1].Kind, 0);
  EXPECT_EQ(StageCtrl->FShrines[1].Possession, 0);
}

TEST_F(RewardMessages, TitlesGoToKnownPlayersAndFamousSlotsOneToFive) {
  // Player 7 gets a record and 8 does not, so one title of the list has an owner and the other has
  // none.
  PlayerRecord(7);
  Receive169(PlayerTitlesBody({{7, "Hero"}, {8, "Ghost"}}));
  EXPECT_EQ(PlayerManager->GetPlayer(PlayerManager->IndexOf(7))->FTitle, "Hero");
  EXPECT_EQ(PlayerManager->FLatestTitle, "Hero") << "an unknown player's title is not kept";
  // Slot n is stored at index n - 1. Slot 1 follows the refused slot 6, which shows that reading
  // goes on after a bad slot number.
  Receive169(FamousSlotsBody({{0, 1, "zero"}, {5, 0x12345, "five"}, {6, 2, "six"}, {1, 3, "one"}}));
  EXPECT_EQ(OwnRole->rAltarFamous2[4].Text, "five");
  // The value keeps its low 16 bits: 0x12345 becomes 0x2345.
  EXPECT_EQ(OwnRole->rAltarFamous2[4].Value, 0x2345);
  EXPECT_EQ(OwnRole->rAltarFamous2[0].Text, "one") << "slots outside 1-5 are read past";
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(OwnRole->rAltarFamous2[i].Text.empty());
  // A value past 2^31 - 1 is no value: the message ends there.
  EXPECT_THROW(Receive169(FamousSlotsBody({{2, 0x80000001u, "two"}, {3, 4, "three"}})), ERangeError);
  // Neither the slot with the bad value nor slot 3 behind it may have been written.
  EXPECT_TRUE(OwnRole->rAltarFamous2[1].Text.empty());
  EXPECT_TRUE(OwnRole->rAltarFamous2[2].Text.empty());
}

}  // namespace
