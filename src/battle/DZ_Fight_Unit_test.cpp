/*
 * Checks the battle's stopwatches against a hand-driven clock, then the life of the battle state
 * from start to end. A BattleFixture starts a battle when built and ends it when it leaves scope,
 * so tests of the ending wrap it in an inner block and look at the results after the brace.
 * Battle, scene, role and sound live in globals such as DZ, DZ_Fight, SceneCtrl and OwnRole. A
 * test that needs the scene or the role creates it before the fixture and resets it at its end, so
 * nothing leaks into the next test.
 */
#include "battle/DZ_Fight_Unit.h"

#include <gtest/gtest.h>

#include "battle/DZ_Unit.h"
#include "engine/SarnSound.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "testkit/battle_bodies.h"
#include "testkit/battle_fixture.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/temp_folder.h"

// --- Stopwatches -------------------------------------------------------------

TEST(BattleStopwatch, FrameCounterWrapsAt3000) {
  ScopedTestClock clock;
  TGTime timer;
  for (int i = 0; i < 2999; ++i) timer.Step();
  EXPECT_EQ(timer.FFrame, 2999);
  timer.Step();
  EXPECT_EQ(timer.FFrame, 0);
  // No Start has been called, yet the 40 ms are measured: a new stopwatch is already running.
  clock->Advance(40);
  EXPECT_EQ(timer.ElapsedMs(), 40u);
  timer.Start();
  EXPECT_EQ(timer.ElapsedMs(), 0u);
}

// MarkStart counts only while the gate is idle. A successful IsDue makes it idle again, so the
// question changes the state: the failing 301 has to be asked before the 300 that reopens the
// gate.
TEST(BattleStopwatch, GateKeepsTheFirstMarkAndReopensWhenDue) {
  ScopedTestClock clock;
  KTime gate;
  EXPECT_EQ(gate.FIdle, 1);
  gate.MarkStart();
  clock->Advance(300);
  gate.MarkStart();  // a wait runs: the mark stays at 0
  EXPECT_EQ(gate.FMark, 0);
  EXPECT_FALSE(gate.IsDue(301));
  EXPECT_TRUE(gate.IsDue(300));
  EXPECT_EQ(gate.FIdle, 1);
  gate.MarkStart();
  EXPECT_TRUE(gate.IsDue(0));  // at once with 0 ms
}

TEST(BattleStopwatch, AWallClockSetBackKeepsNoGateShut) {
  ScopedTestClock clock;
  KTime gate;
  gate.MarkStart();
  clock->SetLocalTime(LocalTime{2020, 1, 1, 0, 0, 0, 0});
  clock->Advance(500);
  EXPECT_TRUE(gate.IsDue(500));
  TGTime timer;
  // The timer was made in 2020 and now reads a clock a year earlier. The elapsed time is unsigned,
  // so the result must be held at 0 instead of wrapping to a huge value.
  clock->SetLocalTime(LocalTime{2019, 1, 1, 0, 0, 0, 0});
  EXPECT_EQ(timer.ElapsedMs(), 0u);
}

TEST(BattleStopwatch, AnnouncementShowsForOneSecond) {
  ScopedTestClock clock;
  TJumpTimeText text;
  EXPECT_FALSE(text.IsShown());
  text.Start(1, 0);  // 0 seconds: never shown
  EXPECT_FALSE(text.IsShown());
  // From an hour on, the minutes and seconds are left out.
  text.Start(1, 3661);
  EXPECT_EQ(text.GetText(), GB("模拟比武再过 1时 即将结束"));
  text.Start(1, 90);
  EXPECT_EQ(text.GetText(), GB("模拟比武再过 1分30秒 即将结束"));
  clock->Advance(1000);
  EXPECT_TRUE(text.IsShown());
  // The limit is inclusive: at 1000 ms the text still shows, at 1001 it is gone. IsShown does the
  // clearing itself, which is why the fields are read after it.
  clock->Advance(1);
  EXPECT_FALSE(text.IsShown());
  EXPECT_EQ(text.FActive, 0);  // cleared itself
  EXPECT_EQ(text.FSeconds, 0);
  text.Start(2, 5);  // kind 2 has no text
  EXPECT_EQ(text.GetText(), "");
}

// --- State -----------------------------------------------------------------

namespace {

// Gives a test a sound form with music on and "Town" playing as the piece to return to. The
// destructor also empties the global piece name, which would otherwise outlive the form.
struct MusicOn {
  MusicOn() {
    SoundForm = std::make_unique<TsoundForm>();
    // ToggleMusic flips the setting, so calling it unasked would switch music off where it is
    // already on.
    if (!SoundForm->MusicOn()) SoundForm->ToggleMusic();
    PlayMusic("Town");
  }
  ~MusicOn() {
    SoundForm.reset();
    CurrentMusicName.clear();
  }
};

}  // namespace

TEST(BattleState, BattleMusicByKindAndTheMapPieceAfterwards) {
  MusicOn music;
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  struct Case {
    uint8_t Kind;
    const char* Piece;
  };
  for (const Case& c : {Case{1, "Fight"}, Case{40, "Fight"}, Case{3, "Fight3"},
                        Case{5, "Fight3"}, Case{14, "Fight"}, Case{32, "Fight3"}}) {
    {
      BattleFixture battle(c.Kind);
      EXPECT_EQ(CurrentMusicName, c.Piece) << int(c.Kind);
    }
    // The fixture has left scope here, so this is the piece chosen by the battle's end.
    EXPECT_EQ(CurrentMusicName, "Town");
  }
  SceneCtrl->FMapNo = 9812;
  { BattleFixture battle(3); }
  EXPECT_EQ(CurrentMusicName, "sea");
  // The keep-music flag leaves the music alone both ways.
  DZ = std::make_unique<TDZ>();
  DZ->FKeepMusic = 1;
  { BattleFixture battle(3); }
  EXPECT_EQ(CurrentMusicName, "sea");
  DZ.reset();
  SceneCtrl.reset();
}

TEST(BattleState, SlotPresetByKindAndMap) {
  struct Case {
    uint8_t Kind;
    int32_t Map;
    int Slots;
  };
  // In kind 3 the map decides too: 21208 gives 55 slots, 5602 and 16017 give 250, while 0 and 5604
  // stay at 50.
  for (const Case& c : {Case{1, 0, 50}, Case{40, 0, 50}, Case{3, 0, 50}, Case{3, 21208, 55},
                        Case{3, 5602, 250}, Case{3, 16017, 250}, Case{3, 5604, 50},
                        Case{5, 0, 250}, Case{11, 0, 250}, Case{15, 0, 250}, Case{16, 0, 50},
                        Case{28, 0, 250}, Case{29, 0, 250}}) {
    BattleFixture battle(c.Kind, c.Map);
    EXPECT_EQ(battle.Fight().FSlotCount, c.Slots) << int(c.Kind) << " " << c.Map;
  }
}

TEST(BattleState, StartValuesAndASecondStartKeepsTheState) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  EXPECT_EQ(fight.FMouseX, 400);
  EXPECT_EQ(fight.FMouseY, 300);
  EXPECT_EQ(fight.FFighters1[249].FCompanionIndex, -1);
  EXPECT_EQ(fight.FFighters2[0].FOwnerIndex, -1);
  EXPECT_EQ(fight.FFighters2[7].FMercenarySlot, -1);
  EXPECT_EQ(fight.FMultiplier, 1);
  ASSERT_NE(fight.FTimer4, nullptr);
  EXPECT_NE(fight.FNpcCtrl, nullptr);
  ASSERT_NE(fight.FFighters2[249].FTimer, nullptr);
  EXPECT_EQ(fight.FFighters1[1].FTimer, nullptr);  // only the own fighter's
  fight.FMapWidth = 2000;
  fight.FMapHeight = 1600;
  fight.FMouseX = 5;
  fight.FFighters1[3].FId = 77;
  // A different kind and number make the second start visible: the slot preset moves from 50 to 55
  // and the mouse returns to the centre, while the state object and its fighters stay.
  DZ->FBattleKind = 3;
  DZ->FBattleNumber = 21208;
  DZ->StartBattle();
  ASSERT_EQ(DZ_Fight.get(), &fight);
  EXPECT_EQ(fight.FMouseX, 400);
  EXPECT_EQ(fight.FSlotCount, 55);
  EXPECT_EQ(fight.FFighters1[3].FId, 77);  // fighters stay
  EXPECT_EQ(fight.FViewLeft, 904);
  EXPECT_EQ(fight.FViewTop, -800);
  EXPECT_EQ(fight.FGridMax, 100);
}

TEST(BattleState, AStartAfterAnEndFindsEveryListZeroAgain) {
  BattleFixture battle(1);
  {
    // Dirt across the whole state, first record to last cell.
    TDZ_Fight& fight = battle.Fight();
    fight.FFighters1[0].FLife = 9;
    fight.FFighters2[249].FLinkId = 7;
    fight.FAllFighters[499].FPresent = 1;
    fight.FBuildings[1500].Present = 1;
    fight.FTerrain[250][250][3] = 4;
    // Cell takes coordinates from -1 to 250, so the grid has a border before index 0; this and the
    // next line touch its two extreme corners.
    fight.Cell(-1, -1).InMoveRange = 1;
    fight.Cell(250, 250).ObjectKind = 45023;
    fight.Cell(125, 7).FOccupancy[254] = 3;
    fight.FMarks2[99].FUsed = 1;
    fight.FCellEffects[250][250][2] = 1;
    fight.FSlotCount1 = 3;
  }
  // The block above closes first because its reference points into the state that is released
  // here.
  DZ->EndBattle();
  ASSERT_EQ(DZ_Fight, nullptr);
  DZ->StartBattle();
  ASSERT_NE(DZ_Fight, nullptr);
  const TDZ_Fight& fight = *DZ_Fight;
  EXPECT_EQ(fight.FFighters1[0].FLife, 0);
  EXPECT_EQ(fight.FFighters2[249].FLinkId, 0);
  // Index fields start at -1, since 0 is a valid slot; a state that was merely zeroed would fail
  // here.
  EXPECT_EQ(fight.FFighters2[249].FOwnerIndex, -1);
  EXPECT_EQ(fight.FAllFighters[499].FPresent, 0);
  EXPECT_EQ(fight.FBuildings[1500].Present, 0);
  EXPECT_EQ(fight.FTerrain[250][250][3], 0);
  EXPECT_EQ(fight.Cell(-1, -1).InMoveRange, 0);
  EXPECT_EQ(fight.Cell(250, 250).ObjectKind, 0);
  EXPECT_EQ(fight.Cell(125, 7).FOccupancy[254], 0);
  EXPECT_EQ(fight.FMarks2[99].FUsed, 0);
  EXPECT_EQ(fight.FCellEffects[250][250][2], 0);
  EXPECT_EQ(fight.FSlotCount1, 0);
  EXPECT_NE(fight.FFighters2[0].FTimer, nullptr);
}

TEST(BattleState, GridMaxForHeightRefusesHeightsBeyondTheGrid) {
  struct Case {
    int32_t Height;
    int32_t GridMax;
  };
  // A grid row is 16 high and 250 is the last row: 1600 / 16 = 100, 4015 / 16 = 250 after rounding
  // down, and 4016 / 16 = 251 is refused with -1, as is a negative height.
  for (const Case& c : {Case{0, 0}, Case{1600, 100}, Case{4015, 250}, Case{4016, -1},
                        Case{4095, -1}, Case{4096, -1}, Case{-16, -1}})
    EXPECT_EQ(TDZ::GridMaxForHeight(c.Height), c.GridMax) << c.Height;
  BattleFixture battle;
  battle.Fight().FMapHeight = 4090;  // beyond the grid: its own edge
  battle.Fight().StartView();
  EXPECT_EQ(battle.Fight().FGridMax, 250);
}

TEST(BattleState, LeavingReportsTheKeyItemOnlyForAHighRoleValue) {
  ScopedRequestBuilder requests;
  OwnRole = std::make_unique<Twb_Role>();
  struct Case {
    uint16_t RoleValue;
    bool HasItem;
    bool Reported;
  };
  for (const Case& c : {Case{10000, true, true}, Case{9999, true, false}, Case{65535, false, false}}) {
    OwnRole->FBattleTally = c.RoleValue;
    // 58494 does not fit a signed 16-bit id and is stored as -7042, so a comparison has to go back
    // through the unsigned type.
    OwnRole->FBag1[0].ItemId = c.HasItem ? int16_t(uint16_t(58494)) : 0;
    OwnRole->FBagTop[0] = 1;
    // Drops what the previous case queued, so the count below belongs to this battle's end alone.
    requests.Clear();
    { BattleFixture battle; }
    const std::vector<std::string> sent = requests.Queued();
    EXPECT_EQ(sent.size(), c.Reported ? 1u : 0u) << c.RoleValue;
    if (c.Reported && !sent.empty()) { EXPECT_EQ(sent[0], std::string("1\x0F")); }
  }
  OwnRole.reset();
}

TEST(BattleState, LeavingRestoresTheWeatherAndFreesWhatWasMade) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  for (uint8_t mode : {1, 2}) {
    // The season starts at the opposite of what the mode restores: mode 1 must turn 0 into 1, mode
    // 2 must turn 1 into 0.
    SceneCtrl->FWeatherSeason = mode == 1 ? 0 : 1;
    {
      BattleFixture battle;
      SceneCtrl->FWeatherRestore = mode;
      // Timers made during the battle go with it; nil ones are skipped.
      battle.Fight().FFighters1[4].FGunTimer = new KTime;
      battle.Fight().FFighters2[9].FChargeTimer = new KTime;
      battle.Fight().FExtraTimers[2] = new TGTime;
      delete battle.Fight().FTimer3;
      // Without the null, the battle's end would delete the same timer a second time.
      battle.Fight().FTimer3 = nullptr;
    }
    EXPECT_EQ(SceneCtrl->FWeatherSeason, mode == 1 ? 1 : 0);
    EXPECT_EQ(SceneCtrl->FWeatherRestore, 0);
  }
  SceneCtrl.reset();
}

TEST(BattleState, ResetClearsTheWholeMarkLists) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  fight.FMarks1[99].FMarkX = 7;  // beyond the first 400 bytes
  fight.FMarks3[50].FUsed = 1;
  fight.FMarkCounts[1] = 9;
  fight.FFighters1[0].FCharging = 1;
  fight.Reset();
  EXPECT_EQ(fight.FMarks1[99].FMarkX, 0);
  EXPECT_EQ(fight.FMarks3[50].FUsed, 0);
  EXPECT_EQ(fight.FMarkCounts[1], 0);
  EXPECT_EQ(fight.FFighters1[0].FCharging, 0);
}

TEST(BattleState, MergedListHoldsTheUsedSlotsOfBothCamps) {
  BattleFixture battle;
  TDZ_Fight& fight = battle.Fight();
  battle.CampOne(0, 5, 1, 1);
  battle.CampOne(1, 6, 2, 2);
  battle.CampTwo(2, CampTwoId(2, 1), 3, 3);
  fight.MergeActorLists();
  EXPECT_EQ(fight.FAllFighters[1].FId, 6);
  EXPECT_EQ(fight.FAllFighters[1].FListCamp, 1);
  // Camp two follows directly after camp one's two used slots, so its slot 2 lands at 2 + 2 = 4.
  // Its empty slots 0 and 1 keep their places, and FListIndex leads back to the slot in the camp's
  // own list.
  EXPECT_EQ(fight.FAllFighters[4].FId, CampTwoId(2, 1));
  EXPECT_EQ(fight.FAllFighters[4].FListIndex, 2);
  EXPECT_EQ(fight.FAllFighters[4].FListCamp, 2);
  // The copy is the record's own: a change in the camp stays out of it.
  fight.FFighters1[1].FName.Set("Ann");
  EXPECT_EQ(fight.FAllFighters[1].FName.Str(), "");
}
