// The boss events of 169 through the contests' sub-code table: the place
// lists the battle lights, the boss's mode and stamps, its skill line and
// the notices of its skills and invincibility.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "battle/DZ_Unit.h"
#include "frame/wb_controlform.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/contest_bodies.h"
#include "platform/surface.h"
#include "testkit/font_fixtures.h"
#include "testkit/msg50_bodies.h"

namespace {

using TPlaces = Twb_ControlForm::TEventCell[15];

// Drives the boss handlers with message 169 bodies and checks the panel they write to, then what
// the battle and the score lines make of that panel. The panel, ControlForm, is the shared state:
// messages fill or clear its place lists, its phase and its stamps, and IsEventCellLit and
// PaintEventScores read them. Order matters in many tests, because a mode message or sub-code 127
// wipes lists that earlier messages filled. The derived fixture adds a drawing surface and judges
// the score lines by counting coloured pixels.
class BossEvents : public Msg50Fixture {
protected:
  BossEvents() { Contests::RegisterHandlers(Table); }
  void Receive169(const std::string& Body) { Table.Dispatch(*StageCtrl, 169, Body); }
  // Counts by the Lit flag and not by the coordinates, so a place that is still listed but unlit
  // does not count.
  static int LitCount(const TPlaces& List) {
    int n = 0;
    for (const Twb_ControlForm::TEventCell& place : List) n += place.Lit != 0;
    return n;
  }
  ReceiveTable Table;
};

TEST_F(BossEvents, PairsFillTheFirstListUpToFifteenPlaces) {
  Twb_ControlForm& panel = *ControlForm;
  // Sixteen pairs for fifteen records: AddPlace finds no free record for 16,1 and returns without
  // a change.
  std::initializer_list<std::pair<uint8_t, uint8_t>> pairs = {
      {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1},
      {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}, {16, 1}};
  Receive169(PlacePairsBody(125, pairs));
  EXPECT_EQ(LitCount(panel.FEventCellsA), 15);
  EXPECT_EQ(panel.FEventCellsA[14].Column, 15) << "the sixteenth pair is dropped";
  // A pair held is lit again in its own record; freeing one makes room.
  panel.FEventCellsA[3].Lit = 0;
  // The list is full, so without the search for an equal pair 4,1 would be dropped and record 3
  // would stay dark.
  Receive169(PlacePairsBody(125, {{4, 1}}));
  EXPECT_EQ(panel.FEventCellsA[3].Lit, 1);
  Receive169(PlacePairsBody(126, {{30, 30}}));  // not held: nothing changes
  EXPECT_EQ(LitCount(panel.FEventCellsA), 15);
  // Freeing 2,1 zeroes record 1 and leaves the later records where they are, which is why 16,1
  // lands at index 1 and not at the end.
  Receive169(PlacePairsBody(126, {{2, 1}}));
  EXPECT_EQ(LitCount(panel.FEventCellsA), 14);
  Receive169(PlacePairsBody(125, {{16, 1}}));
  EXPECT_EQ(panel.FEventCellsA[1].Column, 16) << "the first free record takes it";
}

TEST_F(BossEvents, TheBossModeClearsTheFirstThreeListsAndOnlyModeOneActivates) {
  Twb_ControlForm& panel = *ControlForm;
  Receive169(PlacePairsBody(125, {{1, 2}}));
  Receive169(PlacePairsBody(127, {{3, 4}}));
  Receive169(PlacePairsBody(128, {{5, 6}}));
  Receive169(PlacePairsBody(134, {{7, 8}}));
  // Mode 2 is stored as the phase, but the handler returns before it opens the phase or draws a
  // number, so FSelectedRow stays 0.
  Receive169(Msg50Body(124).Byte(2));
  EXPECT_EQ(LitCount(panel.FEventCellsA) + LitCount(panel.FEventCellsB) + LitCount(panel.FEventCellsC), 0);
  EXPECT_EQ(LitCount(panel.FEventCellsD), 1) << "the fourth list stays";
  EXPECT_EQ(panel.FEventPhase, 2);
  EXPECT_EQ(panel.FEventPhaseOpen, 0);
  EXPECT_EQ(panel.FSelectedRow, 0);
  // The number is 1 + Random(20), so one draw proves little; twenty draws give a value outside 1
  // to 20 a chance to show.
  for (int i = 0; i < 20; ++i) {
    Receive169(Msg50Body(124).Byte(1));
    ASSERT_GE(panel.FSelectedRow, 1);
    ASSERT_LE(panel.FSelectedRow, 20);
  }
  EXPECT_EQ(panel.FEventPhaseOpen, 1);
}

TEST_F(BossEvents, ThePlacesAreLitInTheEventBattleByPhase) {
  BattleFixture battle(14, 211400);
  Receive169(Msg50Body(124).Byte(0));
  // The message names the column first and the row second, while IsEventCellLit takes the row
  // first: the pair 9,12 is asked for as 12,9.
  Receive169(PlacePairsBody(127, {{9, 12}}));
  EXPECT_TRUE(DZ->IsEventCellLit(12, 9)) << "phase 0 shows the second list";
  Receive169(PlacePairsBody(128, {{20, 21}}));
  Receive169(Msg50Body(124).Byte(1));
  EXPECT_FALSE(DZ->IsEventCellLit(21, 20)) << "the mode clears the third list";
  // The third list has to be sent again after the mode, since a new mode clears it even when the
  // boss becomes active.
  Receive169(PlacePairsBody(128, {{20, 21}}));
  EXPECT_TRUE(DZ->IsEventCellLit(21, 20)) << "an active boss lights the third list";
  // The boss rests: the second list goes, the third stays lit for 12 s.
  Receive169(PlacePairsBody(127, {{9, 12}}));
  // This has to follow 127, which empties the third list when it fills the second.
  Receive169(PlacePairsBody(128, {{20, 21}}));
  // 129 closes the phase but leaves FEventPhase at 1, so the battle goes on showing the third
  // list, now timed from FEventPhaseStart.
  Receive169(Msg50Body(129));
  EXPECT_EQ(ControlForm->FEventCellsB[0].Lit, 0);
  EXPECT_EQ(ControlForm->FEventPhaseStart, uint32_t(TickClock));
  EXPECT_TRUE(DZ->IsEventCellLit(21, 20));
  // Exactly 12000 ms after the stamp the place is already dark, so the limit itself does not count
  // as lit.
  TickClock += 12000;
  EXPECT_FALSE(DZ->IsEventCellLit(21, 20));
}

TEST_F(BossEvents, TheFourthListShowsItsKindAndStampOnlyWithPairs) {
  Twb_ControlForm& panel = *ControlForm;
  // Moves the clock on so that a fresh stamp differs from one taken at the starting time.
  TickClock += 5000;
  Receive169(PlacePairsBody(137, {{1, 1}, {2, 2}}));
  EXPECT_EQ(LitCount(panel.FEventCellsD), 2);
  EXPECT_EQ(panel.FEventState, 2);
  EXPECT_EQ(panel.FGlowSide, 2);
  const uint32_t stamp = panel.FGlowTime;
  EXPECT_EQ(stamp, uint32_t(TickClock));
  TickClock += 100;
  // The list and its state are cleared before the loop over the pairs, but the stamp is set inside
  // it; an empty body therefore clears without stamping.
  Receive169(PlacePairsBody(134, {}));
  EXPECT_EQ(LitCount(panel.FEventCellsD), 0);
  EXPECT_EQ(panel.FEventState, 0);
  EXPECT_EQ(panel.FGlowTime, stamp) << "no pair, no new stamp";
  Receive169(PlacePairsBody(134, {{3, 3}}));
  EXPECT_EQ(panel.FEventState, 1);
  Receive169(Msg50Body(135));
  EXPECT_EQ(LitCount(panel.FEventCellsD), 0);
  EXPECT_EQ(panel.FEventState, 0);
}

TEST_F(BossEvents, SkillLinesNoticesAndValues) {
  Twb_ControlForm& panel = *ControlForm;
  std::vector<std::string> texts;
  for (uint8_t sub : {133, 135, 136, 140, 141}) {
    // Emptied on each pass, so a sub-code that sets no text cannot pass on the line of the one
    // before.
    panel.FTimedText = {};
    TickClock += 10;
    Receive169(Msg50Body(sub));
    EXPECT_FALSE(panel.FTimedText.Text.empty()) << int(sub);
    EXPECT_EQ(panel.FTimedText.Seconds, 2u);
    EXPECT_EQ(panel.FTimedText.Start, uint32_t(TickClock));
    for (const std::string& earlier : texts) EXPECT_NE(panel.FTimedText.Text, earlier) << int(sub);
    texts.push_back(panel.FTimedText.Text);
  }
  QueuedNotices().clear();
  // The text is picked by the sub-code less 142: 145 gives index 3, and 148 gives index 6, the
  // last entry.
  Receive169(Msg50Body(145));
  Receive169(Msg50Body(148));
  Receive169(Msg50Body(181));
  Receive169(Msg50Body(182));
  const std::vector<TTickerNotice>& notices = QueuedNotices();
  ASSERT_EQ(notices.size(), 4u);
  EXPECT_EQ(notices[0].Text, GB("青龙施展金钟铁甲"));
  EXPECT_EQ(notices[1].Text, GB("风怪无敌时间结束"));
  // The boss's name, then the phase.
  const std::string begins = GB("无敌开始"), ends = GB("无敌时间结束");
  // The name is found by cutting the known ending off the first notice. This check must stop the
  // test first: with a shorter text the unsigned subtraction below would wrap round.
  ASSERT_GT(notices[2].Text.size(), begins.size());
  const std::string name = notices[2].Text.substr(0, notices[2].Text.size() - begins.size());
  EXPECT_EQ(notices[2].Text, name + begins);
  EXPECT_EQ(notices[3].Text, name + ends);
  for (const TTickerNotice& notice : notices) EXPECT_EQ(notice.Colour, 1);
  Receive169(Msg50Body(121).Byte(7));
  // 40000 is above 32767, so a score read as a signed 16-bit value would come back negative.
  Receive169(Msg50Body(123).Word(40000));
  Receive169(Msg50Body(138));
  EXPECT_EQ(panel.FKillCounter, 7);
  EXPECT_EQ(panel.FScore, 40000);
  // The body ends after its sub-code, so reading the value byte throws before the panel is written
  // to.
  EXPECT_THROW(Receive169(Msg50Body(122)), ERangeError);
}

// What the boss messages leave on the panel is what its score lines draw,
// in a frame whose fonts are all ink: the kill counter of map 211200, the
// marks and the rest's seconds of map 211400, the second stage of map
// 1713300 and its end after 10 s.
class BossScoreLines : public BossEvents {
protected:
  // BackSurface only borrows Frame, a member of this fixture, so the destructor sets it back to
  // null before Frame is gone.
  BossScoreLines() { BackSurface = &Frame; }
  ~BossScoreLines() override { BackSurface = nullptr; }
  // Clears the frame, paints the score lines and counts the pixels of exactly this colour; the
  // right and bottom edges are excluded. The painting can change the panel as well, as the crown
  // map's test shows.
  int Count(TColor565 Colour, int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
    Frame.Fill(0);
    ControlForm->PaintEventScores();
    int n = 0;
    for (int32_t y = Top; y < Bottom; ++y)
      for (int32_t x = Left; x < Right; ++x) n += Frame.Pixel(x, y) == Colour;
    return n;
  }
  LoadedFonts Fonts;
  Surface Frame{800, 600};
};

TEST_F(BossScoreLines, TheKillCounterOfTheFirstMapGrowsWithTheBossValue) {
  BattleFixture battle(14, 211200);
  Receive169(Msg50Body(121).Byte(7));
  // With all-ink fonts each digit adds pixels, so the count for 7 can be compared with the count
  // for 123 without knowing any glyph.
  const int one = Count(0xFC00, 460, 14, 800, 38);
  Receive169(Msg50Body(121).Byte(123));
  EXPECT_GT(Count(0xFC00, 460, 14, 800, 38), one) << "three digits stand where one stood";
}

TEST_F(BossScoreLines, TheActiveBossShowsItsMarksAndTheRestCountsItsSeconds) {
  BattleFixture battle(14, 211400);
  // The first place's mark is looked for in a strip from x 200 to 229.
  const int32_t markX = 160 + 40 * 1, restX = 430;
  Receive169(Msg50Body(124).Byte(1));
  // Sent after the mode, which would otherwise have cleared the place whose mark is counted next.
  Receive169(PlacePairsBody(128, {{20, 21}}));
  EXPECT_GT(Count(0xFFE0, markX, 160, markX + 30, 176), 0) << "the first place's mark";
  EXPECT_EQ(Count(0xF800, restX, 240, restX + 30, 256), 0) << "no rest while the boss is active";
  Receive169(Msg50Body(129));
  EXPECT_GT(Count(0xF800, restX, 240, restX + 30, 256), 0) << "the rest's seconds";
  Receive169(Msg50Body(124).Byte(0));
  EXPECT_EQ(Count(0xFFE0, markX, 160, markX + 30, 176), 0) << "mode 0 shows no marks";
}

TEST_F(BossScoreLines, TheSecondStageOfTheCrownMapEndsAfterTenSeconds) {
  BattleFixture battle(14, 1713300);
  // Sub-code 137 sets FEventState to 2, the second stage, and stamps FGlowTime, from which the
  // seconds run.
  Receive169(PlacePairsBody(137, {{1, 1}}));
  EXPECT_GT(Count(0xF800, 430, 240, 460, 256), 0) << "the stage's seconds";
  TickClock += 11000;
  // No message ends the stage: the painting inside this Count finds the ten seconds over and
  // resets the state and the list checked below, so it has to come first.
  EXPECT_EQ(Count(0xF800, 430, 240, 460, 256), 0);
  EXPECT_EQ(ControlForm->FEventState, 0);
  EXPECT_EQ(LitCount(ControlForm->FEventCellsD), 0) << "the stage's places go with it";
}

}  // namespace
