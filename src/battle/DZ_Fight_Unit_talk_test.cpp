// Scripted battle talk and the small fighter operations.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "events/EventPack.h"
#include "platform/clock.h"
#include "testkit/battle_fixture.h"

namespace {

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
  EventPack->FTexts[70] = "0123456789";
  BattleFixture battle(3);
  TDZ_Fight& fight = battle.Fight();
  fight.FTimer3->Start();
  Human& speaker = battle.CampTwo(0, 100000000 + 500, 4, 4);
  speaker.FCharId = 500;
  speaker.FHomeX = 1000;
  fight.MergeActorLists();
  fight.FSlotCount = 2;
  SetTalkLine(fight, 0, 500, 70);
  fight.PlayBattleTalk();
  EXPECT_EQ(DZ->FTalkPause, 1);
  EXPECT_EQ(fight.FTalkLine, 0);
  EXPECT_EQ(fight.FTalkDelay, 1180);
  EXPECT_EQ(fight.FCentreDX, 1000 + 81 - 400);
  // The line stays until its time is up; line 1 has no speaker and ends the
  // talk.
  clock->Advance(1180);
  fight.PlayBattleTalk();
  EXPECT_EQ(DZ->FTalkPause, 1);
  clock->Advance(1);
  fight.PlayBattleTalk();
  EXPECT_EQ(DZ->FTalkPause, 0);
  EventPack.reset();
}

TEST(BattleTalk, ALineNumberPastTheTalkEndsIt) {
  ScopedTestClock clock;
  BattleFixture battle(3);
  TDZ_Fight& fight = battle.Fight();
  for (int line = 0; line < 65; ++line) SetTalkLine(fight, line, 65535, 1);
  DZ->FTalkPause = 1;
  fight.FTalkStartOffset = 63;
  fight.FTalkDelay = 1;
  clock->Advance(10);
  fight.PlayBattleTalk();
  EXPECT_EQ(DZ->FTalkPause, 0);
}

TEST(BattleOperations, FindByIdSkipsZeroAndFallenRingWraps) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  battle.CampOne(0, 0, 1, 1);
  battle.CampOne(1, 55, 2, 2);
  fight.MergeActorLists();
  fight.FSlotCount = 2;
  EXPECT_EQ(fight.FindById(0), -1);
  EXPECT_EQ(fight.FindById(55), 1);
  EXPECT_EQ(fight.FindById(56), -1);
  Human& fallen = battle.CampTwo(0, 100000007, 0, 0);
  fallen.FDead = 1;
  for (int n = 0; n < 32; ++n) {
    fallen.FCellX = uint8_t(n);
    fight.RecordFallenFighter(2, 0);
  }
  EXPECT_EQ(fight.FFallen[30][1], 30);
  EXPECT_EQ(fight.FFallen[0][1], 31);  // the 32nd overwrote the first
  EXPECT_EQ(fight.FFallenNext, 1);
  fallen.FDead = 0;
  fight.RecordFallenFighter(2, 0);
  EXPECT_EQ(fight.FFallenNext, 1);
}

TEST(BattleOperations, FootprintExtentsByKind) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  struct Case {
    int32_t CharId;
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
  EXPECT_FALSE(FlagBitSet(9, 0xFF));
  EXPECT_FALSE(FlagBitSet(1, 0xFE));
}
