// Scripted battle talk and the small fighter operations.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "scene/Mirt_EventClass.h"
#include "platform/clock.h"
#include "testkit/event_archive_writer.h"
#include "testkit/battle_fixture.h"

namespace {

// Writes the byte layout that TalkSpeaker and TalkTextId read back: speaker 500 becomes F4 01,
// followed by the text id in four bytes, low byte first.
void SetTalkLine(TDZ_Fight& Fight, int Line, uint16_t Speaker, int32_t TextId) {
  uint8_t* b = Fight.FTalk[Line];
  b[0] = uint8_t(Speaker);
  b[1] = uint8_t(Speaker >> 8);
  for (int i = 0; i < 4; ++i) b[2 + i] = uint8_t(uint32_t(TextId) >> (8 * i));
}

}  // namespace

TEST(BattleTalk, ALineStaysThirtyEightMillisecondsAByteAndEightHundredMore) {
  ScopedTestClock clock;
  EventPack = std::make_unique<TMirt_EventPack>();
  // Ten bytes of text, which give the delay of 1180 expected below.
  AddEventText(*EventPack, 70, "0123456789");
  BattleFixture battle(3);
  TDZ_Fight& fight = battle.Fight();
  fight.FTimer3->Start();
  Human& speaker = battle.CampTwo(0, 100000000 + 500, 4, 4);
  speaker.FCharId = 500;
  speaker.FHomeX = 1000;
  // The talk looks for its speaker in the merged copies, so the character id and home position
  // have to be set before this call.
  fight.MergeActorLists();
  fight.FSlotCount = 2;
  SetTalkLine(fight, 0, 500, 70);
  fight.PlayBattleTalk();
  EXPECT_EQ(DZ->FTalkActive, 1);
  EXPECT_EQ(fight.FTalkLine, 0);
  EXPECT_EQ(fight.FTalkDelay, 1180);
  EXPECT_EQ(fight.FCentreDX, 1000 + 81 - 400);
  // The line stays until its time is up; line 1 has no speaker and ends the
  // talk.
  clock->Advance(1180);
  // Exactly 1180 ms have passed, and the delay must be exceeded, so this call returns early and
  // the talk stays active.
  fight.PlayBattleTalk();
  EXPECT_EQ(DZ->FTalkActive, 1);
  clock->Advance(1);
  fight.PlayBattleTalk();
  EXPECT_EQ(DZ->FTalkActive, 0);
  // The pack is a global; dropping it keeps this test's text out of later tests.
  EventPack.reset();
}

TEST(BattleTalk, ALineNumberPastTheTalkEndsIt) {
  ScopedTestClock clock;
  BattleFixture battle(3);
  TDZ_Fight& fight = battle.Fight();
  for (int line = 0; line < 65; ++line) SetTalkLine(fight, line, 65535, 1);
  DZ->FTalkActive = 1;
  fight.FTalkStartOffset = 63;
  // A nonzero delay keeps the 2000 ms default from being applied, so the 10 ms below are enough to
  // get past the wait.
  fight.FTalkDelay = 1;
  clock->Advance(10);
  fight.PlayBattleTalk();
  EXPECT_EQ(DZ->FTalkActive, 0);
}

TEST(BattleOperations, FindByIdSkipsZeroAndFallenRingWraps) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  // This present fighter has id 0, so the search for 0 below fails only because FindById refuses
  // that id.
  battle.CampOne(0, 0, 1, 1);
  battle.CampOne(1, 55, 2, 2);
  fight.MergeActorLists();
  fight.FSlotCount = 2;
  EXPECT_EQ(fight.FindById(0), -1);
  EXPECT_EQ(fight.FindById(55), 1);
  EXPECT_EQ(fight.FindById(56), -1);
  Human& fallen = battle.CampTwo(0, 100000007, 0, 0);
  fallen.FDead = 1;
  // n is stored as the cell's X: 0 to 30 fill the ring's 31 entries, then 31 lands in entry 0 and
  // leaves the next index at 1.
  for (int n = 0; n < 32; ++n) {
    fallen.FCellX = uint8_t(n);
    fight.RecordFallenFighter(2, 0);
  }
  EXPECT_EQ(fight.FFallen[30][1], 30);
  EXPECT_EQ(fight.FFallen[0][1], 31);  // the 32nd overwrote the first
  EXPECT_EQ(fight.FFallenNext, 1);
  // A living fighter is not recorded, so the ring index stays at 1.
  fallen.FDead = 0;
  fight.RecordFallenFighter(2, 0);
  EXPECT_EQ(fight.FFallenNext, 1);
}

TEST(BattleOperations, FootprintExtentsByKind) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  struct Case {
    int32_t CharId;
    // The first case shows the id overruling the footprint code; the last shows code 6, which has
    // no case, falling back to 0.
    uint8_t Footprint, Width, Height, After;
  } cases[] = {{50003, 0, 21, 21, 4}, {7, 3, 2, 2, 3}, {7, 5, 2, 1, 5}, {7, 8, 0, 7, 8}, {7, 6, 0, 0, 0}};
  for (const Case& c : cases) {
    Human& f = fight.FFighters2[0];
    f.FCharId = c.CharId;
    f.FFootprint = c.Footprint;
    fight.SetFootprintExtents(0);
    EXPECT_EQ(f.FFootWidth, c.Width) << c.CharId << " " << int(c.Footprint);
    EXPECT_EQ(f.FFootHeight, c.Height);
    EXPECT_EQ(f.FFootprint, c.After);
  }
  EXPECT_TRUE(FlagBitSet(8, 0x80));
  // A kind above 8 is false even with every bit set.
  EXPECT_FALSE(FlagBitSet(9, 0xFF));
  EXPECT_FALSE(FlagBitSet(1, 0xFE));
}

TEST(BattleOperations, FacingTowardAFighterOnlyInSubKindEleven) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  Human& turned = battle.CampOne(0, 1001, 0, 0);
  turned.FHomeX = 100;
  turned.FHomeY = 100;
  // A starting value that differs from the expected 1, so both the untouched and the turned case
  // can be told apart.
  turned.FFacing = 6;
  Human& other = battle.CampOne(1, 2002, 0, 0);
  other.FHomeX = 0;
  other.FHomeY = 0;
  // The id stands at the sixth byte of the body.
  const std::string body = std::string(5, '\0') + std::string("\xD2\x07\x00\x00", 4);
  fight.FaceFighterToward(0, 10, 0, body);
  EXPECT_EQ(turned.FFacing, 6);
  // The bytes D2 07 00 00 read low byte first are 0x07D2 = 2002, the id of the fighter in slot 1.
  fight.FaceFighterToward(0, 11, 0, body);
  EXPECT_EQ(turned.FFacing, 1);  // from (0, 0) down to the right
}

TEST(BattleOperations, CaughtHorseRunsToTheNearestEscapeCell) {
  // Rows are y and columns x, so the escape cells are (0, 0) and (4, 2). From (3, 3) the second is
  // nearer.
  BattleFixture battle(1, 0, {"e.....", "......", "....e.", "......"});
  TDZ_Fight& fight = battle.Fight();
  // The search includes FGridMax itself, so 5 covers all six columns.
  fight.FGridMax = 5;
  Human& horse = battle.CampTwo(0, 100040118, 3, 3);
  horse.FCharId = 40118;
  fight.HandleHorseCapture(13, 0);
  EXPECT_EQ(horse.FFleeing, 1);
  EXPECT_EQ(horse.FFleeX, 4);
  EXPECT_EQ(horse.FFleeY, 2);
  Human& wolf = battle.CampTwo(1, 100100007, 3, 3);
  // Id 7 lies outside 40116 to 40122, so the same code leaves this fighter alone.
  wolf.FCharId = 7;
  fight.HandleHorseCapture(13, 1);
  EXPECT_EQ(wolf.FFleeing, 0);
}

TEST(BattleOperations, FighterCountsByCampAndLife) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  // The own fighter is in camp 3, which makes camp 3 the own side and camp 4 the other among the
  // camps above 2.
  battle.CampOne(0, 1001, 1, 1, 3);
  battle.CampOne(1, 1002, 1, 2, 1);
  battle.CampOne(2, 1003, 1, 3, 4).FOffGrid = 1;  // a watcher: not counted
  battle.CampTwo(0, 100100007, 2, 2).FLife = 1;
  battle.CampTwo(1, 100200007, 2, 3).FDead = 1;
  battle.CampTwo(2, 100300007, 2, 4, 4).FLife = 5;
  fight.MergeActorLists();
  // Preset to 9 so that an output the function never wrote can be recognised.
  uint8_t one = 9, two = 9, own = 9, other = 9;
  fight.CountAllFighters(one, two, own, other);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(two, 1);
  EXPECT_EQ(own, 1);
  EXPECT_EQ(other, 1);
  // The camp-2 fighter with 1 life now drops out and the other one is dead, so camp 2 falls from 1
  // to 0.
  fight.FEndRules[0][16] = 1;  // alive means life above 1
  fight.CountAllFighters(one, two, own, other);
  EXPECT_EQ(two, 0);
  BattleFixture siege(15);
  one = 9;
  siege.Fight().CountAllFighters(one, two, own, other);
  // Kind 15 returns before writing, so the preset 9 survives.
  EXPECT_EQ(one, 9);
}
