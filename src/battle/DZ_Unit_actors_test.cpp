// Actor drawing: the composer's action and the tint of a fighter, the
// action mappings, blinking, the kind-15 effect step, the costumes and the
// fighter step's choice of body drawer.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/war_tables.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "platform/tick_clock.h"
#include "testkit/battle_fixture.h"
#include "testkit/kf_effect_fixture.h"
#include "testkit/own_man.h"
#include "testkit/world_bodies.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

// Checks the drawing rules through their visible traces: returned tints and actions, counters and
// flags left in the records, pixels of a real back buffer, and the passes kept by a watching
// controller. Most tests build a battle with BattleFixture, fill camp records, merge them into the
// list that DrawFighter reads and then draw. Changes made to camp records after a merge reach the
// drawn record at the next one, so the order matters. DZ, StageCtrl, PlayerManager, TickClock and
// the NPC and hero tables are globals, and tests that replace them put them back or clear them at
// the end.
TEST(FighterTint, StatusChainRedTintsHoldAndWarFlags) {
  BattleFixture battle(1, 0);
  TDZ_Fight& fight = battle.Fight();
  Human& f = fight.FAllFighters[3];
  struct Case {
    const char* What;
    uint8_t Kind;
    void (*Set)(Human&);
    int32_t Type;
    uint8_t Tint;
  };
  // Neighbouring rows bracket a limit or a priority: template 60399 changes tint between life
  // 1000000 and 1000001, and red A is skipped for character 50003 while red B is not.
  const Case cases[] = {
      {"no status", 1, [](Human&) {}, 0, 0},
      {"24 before 5", 1, [](Human& h) { h.FStatus[24] = 1, h.FStatus[5] = 1; }, 0, 1},
      {"5 alone", 1, [](Human& h) { h.FStatus[5] = 3; }, 0, 2},
      {"19 last", 1, [](Human& h) { h.FStatus[19] = 1; }, 0, 22},
      {"held", 1, [](Human& h) { h.FHoldState = 8, h.FStatus[24] = 1; }, 0, 10},
      {"held, war flag 7", 19, [](Human& h) { h.FHoldState = 8, h.FWarFlags[7] = 1; }, 0, 21},
      {"war flag 15 before 7", 19, [](Human& h) { h.FWarFlags[7] = 1, h.FWarFlags[15] = 1; }, 0, 7},
      {"war flags outside kind 19", 1, [](Human& h) { h.FWarFlags[7] = 1; }, 0, 0},
      {"red A", 1, [](Human& h) { h.FRedTintA = 1; }, 0, 8},
      {"red A on a sea monster", 1, [](Human& h) { h.FRedTintA = 1, h.FCharId = 50003, h.FStatus[4] = 1; }, 0, 5},
      {"red B on a sea monster", 1, [](Human& h) { h.FRedTintB = 1, h.FCharId = 50003; }, 0, 8},
      {"template 60399 weakened", 1, [](Human& h) { h.FId = 100000005, h.FCharId = 60399, h.FLife = 1000000; }, 0, 1},
      {"template 60399 strong", 1, [](Human& h) { h.FId = 100000005, h.FCharId = 60399, h.FLife = 1000001; }, 0, 0},
      {"type 1 red", 1, [](Human& h) { h.FRedTintB = 1; }, 1, 8},
      {"type 1 ignores statuses", 1, [](Human& h) { h.FStatus[5] = 1; }, 1, 0},
      {"type 2 from the owner", 1, [](Human& h) { h.FOwnerIndex = 7; }, 2, 3},
      {"type 2 owner outside the list", 1, [](Human& h) { h.FOwnerIndex = 500; }, 2, 0},
      {"type 2 no owner", 1, [](Human& h) { h.FOwnerIndex = -1; }, 2, 0},
  };
  // Record 7 is the owner in the first type 2 row, and its status 7 gives the expected tint 3. The
  // loop resets record 3 alone, so this setting lasts.
  fight.FAllFighters[7].FStatus[7] = 1;
  for (const Case& c : cases) {
    // A fresh record for each row keeps the flags of one case from deciding the next.
    f = Human{};
    fight.FBattleKind = c.Kind;
    c.Set(f);
    EXPECT_EQ(DZ->GetFighterTint(c.Type, 3), c.Tint) << c.What;
  }
}

TEST(FighterActions, DrawActionAndTheTwoMappings) {
  BattleFixture battle(1, 0);
  TDZ_Fight& fight = battle.Fight();
  Human& f = fight.FAllFighters[2];
  struct Case {
    uint8_t Kind, ActionCode, Hold, Restriction, Action, Expected;
  };
  // Passing action 7 in kind 19 shows that the argument is ignored there, while kind 11 hands 7
  // back. The last three rows give hold 8 in three kinds and expect 1 in each.
  const Case cases[] = {
      {19, 0, 0, 0, 7, 2},  {19, 1, 0, 0, 7, 1}, {19, 175, 0, 0, 7, 3}, {19, 9, 0, 0, 7, 2},
      {11, 0, 0, 0, 7, 7},  {1, 0, 0, 0, 4, 4},   {5, 0, 0, 1, 4, 3},    {5, 0, 0, 2, 7, 1},
      {11, 2, 8, 0, 3, 1},  {19, 2, 8, 0, 3, 1},  {1, 2, 8, 0, 3, 1},
  };
  for (const Case& c : cases) {
    fight.FBattleKind = c.Kind;
    f.FAction = c.ActionCode;
    f.FHoldState = c.Hold;
    f.FSpecialRole = c.Restriction;
    EXPECT_EQ(DZ->GetDrawAction(c.Action, 2), c.Expected) << int(c.Kind) << " " << int(c.ActionCode);
  }
  // The first world-title holder while his look is changed: 3 becomes 5,
  // ahead of the kind-5 restriction; not once the change is over.
  if (!PlayerManager) PlayerManager = std::make_unique<Twb_PlayerManager>();
  // Drops the hold 8 left by the last row, which would answer 1 before the title rule is reached.
  f = Human{};
  f.FCharId = 4004;
  fight.FBattleKind = 5;
  f.FSpecialRole = 1;
  PlayerManager->FWorldTitleIds[0] = PlayerManager->FChangedId = 4004;
  EXPECT_EQ(DZ->GetDrawAction(3, 2), 5);
  // The kind-5 rule would turn 2 into 3; getting 2 back proves that the title holder's branch
  // returns first.
  EXPECT_EQ(DZ->GetDrawAction(2, 2), 2);
  // 130 is not below 128, so the saved look selects figure 131 and the record's own look is not
  // consulted.
  PlayerManager->FSavedLook = 130;
  EXPECT_EQ(DZ->MarkedFigure(2), 131);
  PlayerManager->FSavedLook = 0;
  // With the changed id gone the holder falls through to the kind-5 role, and the same action 2
  // now gives 3.
  PlayerManager->FChangedId = 0;
  EXPECT_EQ(DZ->GetDrawAction(2, 2), 3);
  PlayerManager->FWorldTitleIds[0] = 0;
  int32_t frame = 7;
  EXPECT_EQ(TDZ::CreatureAction(0, frame), 2);
  EXPECT_EQ(frame, 3);
  // Put back to 7 after the wrap to 3, so that the later check can show that codes 5 and 17 leave
  // the frame alone.
  frame = 7;
  EXPECT_EQ(TDZ::CreatureAction(5, frame), 3);
  EXPECT_EQ(TDZ::CreatureAction(17, frame), 2);
  EXPECT_EQ(frame, 7);
  EXPECT_EQ(TDZ::FigureAction(0, 0, 0, frame), 7);
  EXPECT_EQ(TDZ::FigureAction(2, 0, 0, frame), 5);
  EXPECT_EQ(TDZ::FigureAction(6, 0, 0, frame), 4);
  EXPECT_EQ(TDZ::FigureAction(3, 1, 0, frame), 2);
  // Code 172 lies in the range that follows the state; state 2 gives action 4 and takes the frame
  // from the time, 29 mod 12 = 5.
  EXPECT_EQ(TDZ::FigureAction(172, 2, 29, frame), 4);
  EXPECT_EQ(frame, 5);
  EXPECT_EQ(TDZ::FigureAction(20, 9, 0, frame), 7);
  // The table holds 10066 at numbers 22 and 24, so these two checks together with 36 and 37 pin
  // down counting from 1 and the upper end.
  EXPECT_EQ(TDZ::Kind11Costume(22), 10066);
  EXPECT_EQ(TDZ::Kind11Costume(24), 10066);
  EXPECT_EQ(TDZ::Kind11Costume(36), 10358);
  EXPECT_EQ(TDZ::Kind11Costume(37), 0);
}

namespace {

struct Players : ::testing::Test {
  std::unique_ptr<BattleFixture> Battle;
  // DrawFighter leaves early for a player without a map character, so both players need one before
  // a battle is drawn.
  void SetUp() override {
    PutOwnMan(7702, 0, 0, 1001);
    wb_Mans->AddMan(2002);
  }
  void TearDown() override { Battle.reset(); }
  // A battle of Kind with the own player 1001 and, for Count 2, player
  // 2002 on camp 1, their actor list merged.
  TDZ_Fight& Fight(uint8_t Kind, int32_t Count) {
    // The new battle is built before the assignment destroys the old one; a test that calls this
    // repeatedly has to reset Battle first.
    Battle = std::make_unique<BattleFixture>(Kind, 0);
    TDZ_Fight& fight = Battle->Fight();
    Battle->CampOne(0, 1001, 1, 1);
    if (Count == 2) Battle->CampOne(1, 2002, 2, 2);
    fight.FSlotCount = Count;
    // The merge comes last because DrawFighter reads the merged list, not the camp records filled
    // above.
    fight.MergeActorLists();
    return fight;
  }
};

}  // namespace

TEST_F(Players, SlotEffectsEndAtTheirLastFramesOnlyWhenDrawn) {
  TDZ_Fight& fight = Fight(1, 2);
  Human& drawn = fight.FAllFighters[1];
  drawn.FLook = 3;
  Human& fx = fight.FFighters1[1];
  fx.FFxOnA = fx.FFxOnB = 1;
  // Each value is one short of its end: the first effect stops above 29, the second at 28 or 21,
  // so this draw must leave both on.
  fx.FFxFrameA = 29, fx.FFxFrameB1 = 27, fx.FFxFrameB2 = 20;
  DZ->DrawFighter(0, 1, 0, 0, 300, 300);
  EXPECT_EQ(fx.FFxOnA, 1);
  EXPECT_EQ(fx.FFxOnB, 1);
  // Frame B1 stays at 27; B2 reaching 21 is enough to end the pair.
  fx.FFxFrameA = 30, fx.FFxFrameB2 = 21;
  drawn.FWatchAction = 1;  // hidden: no layers, the effects go on
  DZ->DrawFighter(0, 1, 0, 0, 300, 300);
  EXPECT_EQ(fx.FFxOnA, 1);
  drawn.FWatchAction = 0;
  DZ->DrawFighter(0, 1, 0, 0, 300, 300);
  EXPECT_EQ(fx.FFxOnA, 0);
  EXPECT_EQ(fx.FFxOnB, 0);
}

TEST_F(Players, AnotherPlayersBlinkShowsThreeDrawsThenEnds) {
  TDZ_Fight& fight = Fight(1, 2);
  // Set after the merge and in the camp record alone, so the draw has to fetch the counter from
  // there and copy it into the merged record.
  fight.FFighters1[1].FBlinkCount = 1;
  Human& drawn = fight.FAllFighters[1];
  drawn.FLook = 3;
  std::vector<int32_t> seen;
  for (int32_t k = 0; k < 5; ++k) {
    DZ->DrawFighter(0, 1, 0, 0, 300, 300);
    seen.push_back(drawn.FBlinkCount);
  }
  // Each draw advances before it shows, so a start of 1 gives 2, 3 and 4 and then 0; the fifth
  // draw finds 0 and no longer counts.
  EXPECT_EQ(seen, (std::vector<int32_t>{2, 3, 4, 0, 0}));
  // The own fighter keeps its counter.
  fight.FFighters1[0].FBlinkCount = 1;
  fight.FAllFighters[0].FLook = 3;
  DZ->DrawFighter(0, 0, 0, 0, 300, 300);
  EXPECT_EQ(fight.FFighters1[0].FBlinkCount, 1);
}

TEST_F(Players, KindFifteenEffectStepRestartsAfter120) {
  TDZ_Fight& fight = Fight(15, 1);
  fight.FAllFighters[0].FLook = 3;
  fight.FKind15EffectOn = 1;
  fight.FKind15Effect = 1;
  // 120 is not above the limit, so the first draw adds 12 and reaches 132. The second draw finds
  // 132, resets to 0 and adds 12 again.
  fight.FKind15EffectStep = 120;
  DZ->DrawFighter(0, 0, 0, 0, 300, 300);
  EXPECT_EQ(fight.FKind15EffectStep, 132);
  EXPECT_EQ(fight.FKind15EffectOn, 1);
  DZ->DrawFighter(0, 0, 0, 0, 300, 300);
  // Ended, yet this draw shows it from step 0.
  EXPECT_EQ(fight.FKind15EffectOn, 0);
  EXPECT_EQ(fight.FKind15EffectStep, 12);
  // Another player's fighter leaves the own effect alone.
  fight.FKind15EffectOn = 1;
  // The record now names player 2002, who has a map character, so it is drawn, but it is no longer
  // the own fighter and the step stays at 12.
  fight.FAllFighters[0].FId = 2002;
  DZ->DrawFighter(0, 0, 0, 0, 300, 300);
  EXPECT_EQ(fight.FKind15EffectStep, 12);
}

TEST_F(Players, CostumesOfKindElevenAndTheWeaponCheck) {
  TDZ_Fight& fight = Fight(11, 1);
  Human& f = fight.FAllFighters[0];
  f.FTeamLook = 24;
  // Differs from the worn item, which raises the refresh flag; the kept weapon then becomes 0
  // because kind 11 shows none.
  fight.FFighters1[0].FWeaponId = 77;
  fight.FFighters1[0].FFigure = 3;
  DZ->DrawFighter(0, 0, 0, 0, 300, 300);
  EXPECT_EQ(f.FLook, 10066);
  EXPECT_EQ(fight.FSceneRefresh, 1);
  EXPECT_EQ(fight.FFighters1[0].FWeaponId, 0);
  EXPECT_EQ(fight.FFighters1[0].FFigure, 3);  // the figure code is not the weapon
  // A player with no character on the map is not drawn: nothing changes.
  fight.FSceneRefresh = 0;
  // Id 3003 has no map character, so the draw returns before the costume step. Otherwise team look
  // 22 would have replaced look 1 by 10066.
  f.FId = 3003;
  f.FTeamLook = 22;
  f.FLook = 1;
  DZ->DrawFighter(0, 0, 0, 0, 300, 300);
  EXPECT_EQ(f.FLook, 1);
  EXPECT_EQ(fight.FSceneRefresh, 0);
}

// The flash effects of a player's map character go on in every battle kind
// while the fighter is shown, the costumed and bomb battles included: each
// draw advances the frame and adds it centred 54 pixels above the fighter.
TEST_F(Players, FlashEffectsOfTheMapCharacterGoOnInEveryKind) {
  constexpr TColor565 kFlash = 0x0841;
  std::unique_ptr<Twb_PlainPic> savedBack = std::move(BackBuffer);
  std::unique_ptr<Twb_SceneCtrl> savedScene = std::move(SceneCtrl);
  // A real 800 x 600 buffer is needed because the test reads the drawn pixel back.
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  // The test pairs this table entry 6 with slot 7 of the character; both numbers have to change
  // together.
  Twb_ManManager::TFlashEffect& effect = wb_Mans->FlashTable[6];
  Twb_ManManager::TFlashEffect saved = std::move(effect);
  // Ten 4 x 4 frames one below the other, a frame every draw.
  effect.Picture = std::make_unique<Twb_Mem8bit>();
  effect.Picture->AllocPixels(4, 40);
  // Ten frames share one colour, so the pixel check does not depend on which frame was drawn.
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 4; ++x) effect.Picture->ScanLine(y)[x] = kFlash;
  effect.FrameCount = 10, effect.PlayMode = 2, effect.Width = effect.Height = 4, effect.Interval = -1;
  Twb_Man* other = wb_Mans->FindMan(2002);
  ASSERT_NE(other, nullptr);
  auto clear = [] {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565(0));
  };
  // Reads the upper left pixel of a 4 x 4 frame centred on (300, 246). Additive drawing gives the
  // exact colour only over black, hence the clearing before each draw.
  auto flashDrawn = [] { return BackBuffer->ScanLine(300 - 2 - 54)[300 - 2] == kFlash; };
  for (const uint8_t kind : {uint8_t(1), uint8_t(11), uint8_t(13), uint8_t(15)}) {
    for (const uint16_t look : {uint16_t(3), uint16_t(0)}) {
      SCOPED_TRACE(testing::Message() << "kind " << int(kind) << " look " << look);
      // Outside the costumed and bomb battles no look draws nothing more.
      const bool shown = look || kind != 1;
      Battle.reset();  // the battle ends before the next one starts
      TDZ_Fight& fight = Fight(kind, 2);
      Human& drawn = fight.FAllFighters[1];
      drawn.FLook = look;
      // Starts the effect afresh at frame 0, so one shown draw must bring it to 1.
      other->FFlashEffects[7] = TFlashEffectSlot{1, 0, 0, 0};
      clear();
      DZ->DrawFighter(0, 1, 0, 0, 300, 300);
      EXPECT_EQ(other->FFlashEffects[7].Frame, shown ? 1 : 0);
      EXPECT_EQ(flashDrawn(), shown);
      drawn.FWatchAction = 1;  // a hidden fighter's effects wait
      clear();
      DZ->DrawFighter(0, 1, 0, 0, 300, 300);
      // The frame is still 1 after the second draw, so hiding stopped the advance as well as the
      // picture.
      EXPECT_EQ(other->FFlashEffects[7].Frame, shown ? 1 : 0);
      EXPECT_FALSE(flashDrawn());
    }
  }
  // The battle ends while the test's buffer and scene are still in place; the saved ones return
  // after that.
  Battle.reset();
  other->FFlashEffects[7] = TFlashEffectSlot{};
  effect = std::move(saved);
  SceneCtrl = std::move(savedScene);
  BackBuffer = std::move(savedBack);
}

TEST(FighterStep, SlotEffectFramesCycleEveryHundredMilliseconds) {
  BattleFixture battle(1, 0);
  TDZ_Fight& fight = battle.Fight();
  // The one entry of the depth list refers to fighter 4, whose camp-1 record carries the effects
  // set below.
  fight.FDrawList[0] = TBattleDrawEntry{0, 0, 4};
  Human& effects = fight.FFighters1[4];
  effects.FFxOnA = effects.FFxOnB = 1;
  effects.FFxFrameA = 30;
  effects.FFxFrameB1 = 28;
  effects.FFxFrameB2 = 20;
  const uint32_t saved = TickClock;
  TickClock = 1000;
  // 1000 - 900 is exactly 100 ms and must not step; at 1001 the difference of 101 does.
  effects.FFxTime = 900;  // exactly 100 ms: not yet
  DZ->DrawDepthFighter(0);
  EXPECT_EQ(effects.FFxFrameA, 30);
  TickClock = 1001;
  DZ->DrawDepthFighter(0);
  // The first effect runs back to frame 20, not to 0, after 30, so it loops over its tail. B1
  // returns from 28 to 0 while B2 just moves on to 21.
  EXPECT_EQ(effects.FFxFrameA, 20);
  EXPECT_EQ(effects.FFxFrameB1, 0);
  EXPECT_EQ(effects.FFxFrameB2, 21);
  EXPECT_EQ(effects.FFxTime, 1001u);
  // 101 ms after the time stored at the last step, so one more step follows: B2 wraps from 21 to 0
  // and A goes from 20 to 21.
  TickClock = 1102;
  DZ->DrawDepthFighter(0);
  EXPECT_EQ(effects.FFxFrameB2, 0);
  EXPECT_EQ(effects.FFxFrameA, 21);
  TickClock = saved;
}

TEST(FighterOverlays, GainTextClimbsAfter200MsAndEndsAtStep25) {
  BattleFixture battle(1, 0);
  TDZ_Fight& fight = battle.Fight();
  PutOwnMan(7702, 0, 0, 1001);
  battle.CampOne(0, 1001, 1, 1);
  fight.FSlotCount = 1;
  fight.MergeActorLists();
  // The gain text finds its fighter by this character id, which has to match FGainFighterId.
  fight.FAllFighters[0].FCharId = 1001;
  const uint32_t saved = TickClock;
  DZ->FGainOn = 1;
  DZ->FGainFighterId = 1001;
  DZ->FGainText = "50";
  DZ->FGainStart = 5000;
  DZ->FGainStep = 0;
  // 5200 - 5000 is exactly 200 ms, still too early; one millisecond later each draw climbs one
  // step.
  TickClock = 5200;
  DZ->DrawOverlays();
  EXPECT_EQ(DZ->FGainStep, 0);
  TickClock = 5201;
  // 24 draws bring the step to 24 with the text still on; the draw after the loop reaches 25,
  // which switches it off and returns the step to 0.
  for (int32_t frame = 1; frame <= 24; ++frame) DZ->DrawOverlays();
  EXPECT_EQ(DZ->FGainStep, 24);
  EXPECT_EQ(DZ->FGainOn, 1);
  DZ->DrawOverlays();
  EXPECT_EQ(DZ->FGainOn, 0);
  EXPECT_EQ(DZ->FGainStep, 0);
  TickClock = saved;
}

TEST(FighterOverlays, CounterEndsAtRiseThirtyAndKind28EffectsAfterThirtySeconds) {
  BattleFixture battle(28, 0);
  TDZ_Fight& fight = battle.Fight();
  battle.CampOne(0, 1001, 1, 1);
  fight.FSlotCount = 1;
  fight.MergeActorLists();
  Human& r = fight.FAllFighters[0];
  // One below the limit, so the first draw must leave it; the second part sets 30 and expects both
  // rise and value to be cleared.
  r.FCounterRise = 29;
  r.FCounterValue = 0;
  const uint32_t saved = TickClock;
  TickClock = 100000;
  DZ->FBuffTimes[2] = 70000;  // exactly 30 s: still on
  // 30001 ms old at the tick of 100000, just past the limit, so its time is cleared to 0 while the
  // one at exactly 30000 ms stays.
  DZ->FBuffTimes[5] = 69999;
  DZ->DrawOverlays();
  EXPECT_EQ(r.FCounterRise, 29);
  EXPECT_EQ(DZ->FBuffTimes[2], 70000u);
  EXPECT_EQ(DZ->FBuffTimes[5], 0u);
  r.FCounterRise = 30;
  r.FCounterValue = 12;
  DZ->DrawOverlays();
  EXPECT_EQ(r.FCounterRise, 0);
  EXPECT_EQ(r.FCounterValue, 0);
  TickClock = saved;
}

TEST(FighterServices, HitNumberGlyphsByFontAndSheets) {
  struct Case {
    uint8_t Mode;
    const char* Text;
    int32_t Style;
    bool Pictures;
    std::vector<int32_t> Xs;
    std::string Chars;
  };
  // The rows show glyphs 10 apart without pictures and 15 apart with them. The minus sign of -45
  // is not among the glyphs, yet without pictures the row still starts at 115, as the
  // three-character row does. Empty text gives no glyphs.
  const Case cases[] = {
      {100, "123", 4, false, {115, 125, 135}, "123"},
      {100, "123", 3, false, {123, 133, 143}, "123"},
      {0, "-45", 4, true, {115, 130}, "45"},
      {0, "-45", 4, false, {115, 125}, "45"},  // centred on the text as given
      {100, "7@", 13, true, {115, 130}, "7@"},
      {1, "", 4, true, {}, ""},
  };
  for (const Case& c : cases) {
    const TDZ::THitGlyphs g = TDZ::HitNumberGlyphs(100, c.Mode, c.Text, c.Style, c.Pictures);
    // Just the first Count entries of the glyph arrays are compared.
    EXPECT_EQ(std::vector<int32_t>(g.X, g.X + g.Count), c.Xs) << c.Text << " " << c.Pictures;
    EXPECT_EQ(std::string(g.Chars, size_t(g.Count)), c.Chars) << c.Text;
  }
}

TEST(FighterServices, GuardOffsetsByLevelAndMarkedItems) {
  std::unique_ptr<Twb_StageCtrl> saved = std::move(StageCtrl);
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  struct Case {
    uint16_t Template;
    int32_t Record;
    uint8_t Level;
    int32_t X, Y;
  };
  // Each row starts from (100, 200), so 44007 at level 5 moves by 80 and 40. Levels 0 and 6 and
  // template 44008 leave the point where it was.
  const Case cases[] = {{44007, 4, 5, 180, 240}, {44007, 4, 1, 120, 270}, {44007, 4, 0, 100, 200},
                        {44007, 4, 6, 100, 200}, {44006, 5, 3, 160, 220}, {41392, 7, 3, 120, 250},
                        {44008, 5, 3, 100, 200}};
  for (const Case& c : cases) {
    // Emptying the records first makes the row's record the only one with a level, so a wrong
    // record number would show as an unmoved point.
    for (auto& guard : StageCtrl->FHqGuards) guard = {};
    StageCtrl->FHqGuards[c.Record].Level = c.Level;
    int32_t x = 100, y = 200;
    TDZ::AdjustBeastOffset(c.Template, x, y);
    EXPECT_EQ(x, c.X) << c.Template << " " << int(c.Level);
    EXPECT_EQ(y, c.Y) << c.Template << " " << int(c.Level);
  }
  StageCtrl = std::move(saved);
  EXPECT_TRUE(TDZ::HasMarkItem(0, 0, 18137));
  EXPECT_TRUE(TDZ::HasMarkItem(12847, 0, 0));
  EXPECT_FALSE(TDZ::HasMarkItem(0, 0, 0));
  EXPECT_FALSE(TDZ::HasMarkItem(18138, 1, 2));
}

TEST(FighterServices, WarStatusOnlyInKindNineteenForAGroup) {
  BattleFixture battle(19, 0);
  TDZ_Fight& fight = battle.Fight();
  DotaHeroSlots[3] = TDotaHeroSlot();
  // The first field switches an entry on. Entry 11 is on and must be found far from the start of
  // the list, while entry 2 holds its code switched off and must not count.
  DotaHeroSlots[3].Entries[11] = {1, 4110, 0, {}};
  DotaHeroSlots[3].Entries[2] = {0, 4082, 0, {}};
  fight.FAllFighters[5].FHeroSlot = 3;
  EXPECT_TRUE(DZ->HasWarStatus(5, 4110));
  EXPECT_FALSE(DZ->HasWarStatus(5, 4082));
  // Slot 0 means no group, so the status entered above no longer answers; the battle kind is
  // tested separately afterwards.
  fight.FAllFighters[5].FHeroSlot = 0;
  EXPECT_FALSE(DZ->HasWarStatus(5, 4110));
  fight.FAllFighters[5].FHeroSlot = 3;
  fight.FBattleKind = 1;
  EXPECT_FALSE(DZ->HasWarStatus(5, 4110));
  DotaHeroSlots[3] = TDotaHeroSlot();
}

namespace {

// A controller that keeps the actor passes instead of drawing them.
class ActorWatch : public TDZ {
public:
  // Keeps the fields the tests compare; the body and shadow switches are dropped, so the two
  // passes of a jump differ here by position alone.
  struct TSprite {
    int32_t Picture, X, Y, Tint;
    bool operator==(const TSprite&) const = default;
  };
  // Pictures are compared by address and their pixels are not read, so a test can use an empty
  // picture object or even a null one.
  struct TEffect {
    const Twb_Mem8bit* Picture;
    int32_t Left, Top, X, Y;
    bool Additive;
    bool operator==(const TEffect&) const = default;
  };
  // The composer's action and frame of each sprite, in the order drawn.
  struct TPose {
    uint8_t Action;
    int32_t Frame;
    bool operator==(const TPose&) const = default;
  };
  std::vector<TSprite> Sprites;
  std::vector<TPose> Poses;
  std::vector<TEffect> Effects;
  void DrawActorSprite(int32_t Picture, int32_t X, int32_t Y, uint8_t Action, uint8_t, int32_t Frame, int32_t Tint,
                       uint8_t, uint8_t, uint8_t) override {
    // Both lists grow together, so entry i of Poses belongs to entry i of Sprites. Figures drawn
    // through MainRole do not pass here and are not listed.
    Sprites.push_back({Picture, X, Y, Tint});
    Poses.push_back({Action, Frame});
  }
  void DrawActorEffect(const Twb_Mem8bit* Picture, int32_t Left, int32_t Top, int32_t, int32_t, int32_t X, int32_t Y,
                       bool Additive, bool) override {
    Effects.push_back({Picture, Left, Top, X, Y, Additive});
  }
  void Clear() { Sprites.clear(), Poses.clear(), Effects.clear(); }
};

// Fighter 0 of camp 1 in a battle of Kind, drawn by a watching controller
// that stands in for the program's; the creature row 7 draws picture 777.
struct WatchedActors : ::testing::Test {
  static constexpr int32_t kRow = 7;
  std::unique_ptr<TDZ> Saved;
  // Points into the controller that DZ owns, so it is valid until TearDown puts the saved
  // controller back.
  ActorWatch* W = nullptr;
  std::unique_ptr<BattleFixture> Battle;
  std::unique_ptr<Twb_ControlForm> SavedForm;

  void SetUp() override {
    auto watch = std::make_unique<ActorWatch>();
    W = watch.get();
    Saved = std::move(DZ);
    DZ = std::move(watch);
    NpcTableA[kRow] = TNpcRecord();
    NpcTableA[kRow].Figure = 777;
    PutOwnMan(7702, 0, 0, 1001);
  }
  void TearDown() override {
    // The battle goes while the watching controller is still installed; restoring DZ afterwards
    // destroys that controller.
    Battle.reset();
    NpcTableA[kRow] = TNpcRecord();
    DZ = std::move(Saved);
  }
  // Returns a reference into the merged list of a new battle. Calling it again replaces that
  // battle, so the earlier reference must not be used after that.
  Human& Fighter(uint8_t Kind, int32_t Id, int32_t Map = 0) {
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind, Map);
    TDZ_Fight& fight = Battle->Fight();
    Battle->CampOne(0, Id, 1, 1);
    fight.FSlotCount = 1;
    fight.MergeActorLists();
    fight.FMapId = Map;
    Human& f = fight.FAllFighters[0];
    // Set on the merged record after the merge, and a later merge may overwrite it.
    f.FManIndex = kRow;
    return f;
  }
};

}  // namespace

TEST_F(WatchedActors, TemplateSixtyFourFortyThreeUnderTheKindTwentyOneStrip) {
  Human& f = Fighter(1, 100000001);
  f.FCharId = 60443;
  W->FPicTwelve9 = std::make_unique<Twb_Mem8bit>();
  const Twb_Mem8bit* strip = W->FPicTwelve9.get();
  struct Case {
    int32_t Anim;
    std::vector<ActorWatch::TSprite> Sprites;
    std::vector<ActorWatch::TEffect> Effects;
  };
  // Step 23 gives k = 3, so the strip's left edge is 3 * 250 - 250 = 500, and the effect lands at
  // 300 - 130 = 170 and 200 - 330 = -130.
  const Case cases[] = {
      {0, {{777, 300, 200, 0}}, {}},
      {23, {{10694, 300, 200, 0}}, {{strip, 500, 0, 170, -130, true}}},  // frame 3 of the strip
      {40, {{10694, 300, 200, 0}}, {}},                                   // frame 0 lies left of the strip
  };
  for (const Case& c : cases) {
    W->FKind21Anim = c.Anim;
    W->Clear();
    // The last two arguments are Y and then X, so the actor stands at X 300, Y 200.
    W->DrawFighter(1, 0, 0, 0, 200, 300);
    EXPECT_EQ(W->Sprites, c.Sprites) << c.Anim;
    EXPECT_EQ(W->Effects, c.Effects) << c.Anim;
  }
}

TEST_F(WatchedActors, TheCrownedSideGlowsFiveSecondsOnItsMap) {
  SavedForm = std::move(ControlForm);
  const uint32_t savedTick = TickClock;
  ControlForm = std::make_unique<Twb_ControlForm>();
  wb_Mans->KingPic = std::make_unique<Twb_Mem8bit>();
  const Twb_Mem8bit* king = wb_Mans->KingPic.get();
  Human& f = Fighter(14, 100000001, 1713300);
  W->FMapFrameB = 2;
  TickClock = 100000;
  struct Case {
    int32_t Template;
    uint8_t Side;
    uint32_t Since;  // ms before now
    bool Glows, Cleared;
  };
  // 5999 ms divides to 5 and still glows, 6000 gives 6 and clears. In the third row side 2 is
  // valid but belongs to the other template, so nothing glows and the side is kept; side 3 is
  // cleared at once.
  const Case cases[] = {
      {60718, 1, 0, true, false},     {60719, 2, 5999, true, false}, {60718, 2, 0, false, false},
      {60719, 2, 6000, false, true},  {60718, 3, 0, false, true},
  };
  for (const Case& c : cases) {
    f.FCharId = c.Template;
    ControlForm->FGlowSide = c.Side;
    ControlForm->FGlowTime = TickClock - c.Since;
    W->Clear();
    W->DrawFighter(1, 0, 0, 0, 200, 300);
    // Frame 2 of the 180 pixel high frames starts at row 360, and the place is 300 - 80 = 220 and
    // 200 - 150 = 50.
    const std::vector<ActorWatch::TEffect> glow = {{king, 0, 360, 220, 50, true}};
    EXPECT_EQ(W->Effects, c.Glows ? glow : std::vector<ActorWatch::TEffect>{}) << c.Template << " " << int(c.Side);
    EXPECT_EQ(ControlForm->FGlowSide, c.Cleared ? 0 : c.Side) << c.Template << " " << int(c.Side);
    // The creature itself is drawn once in every row, whether or not the glow is.
    EXPECT_EQ(W->Sprites.size(), 1u);
  }
  // Another map shows no crown and keeps the side.
  Fighter(14, 100000001, 1713301).FCharId = 60718;
  ControlForm->FGlowSide = 1;
  ControlForm->FGlowTime = TickClock;
  W->Clear();
  W->DrawFighter(1, 0, 0, 0, 200, 300);
  EXPECT_TRUE(W->Effects.empty());
  ControlForm = std::move(SavedForm);
  TickClock = savedTick;
  wb_Mans->KingPic.reset();
}

TEST_F(WatchedActors, WarFigureStatusesHidingAndOverlays) {
  // Distinct picture objects give each effect its own address, which is how the expected lists
  // tell them apart.
  for (auto& p : W->FPicTwelveN) p = std::make_unique<Twb_Mem8bit>();
  for (auto& p : W->FPicTwelveU) p = std::make_unique<Twb_Mem8bit>();
  W->FPicWarMarks[1] = std::make_unique<Twb_Mem8bit>();
  const Twb_Mem8bit* aura52 = W->FPicTwelveN[52].get();
  const Twb_Mem8bit* aura51 = W->FPicTwelveN[51].get();
  const Twb_Mem8bit* marks = W->FPicWarMarks[1].get();
  W->FKind19FrameC = 2;
  using S = ActorWatch::TSprite;
  using E = ActorWatch::TEffect;
  struct Case {
    const char* What;
    int32_t Id;
    std::vector<uint16_t> Statuses;  // slots switched on, in order
    std::vector<S> Sprites;
    std::vector<E> Effects;
  };
  const int32_t X = 300, Y = 200;
  // The two auras are entered as 4121 and then 4102 and drawn as pictures 51 and 52 in that order.
  // The stealth rows differ by viewer: another player vanishes, while the own one stays with tint
  // 10.
  const Case cases[] = {
      {"no group status", 1001, {}, {{40, X, Y, 0}}, {}},
      {"auras in slot order", 1001, {4121, 4102}, {{40, X, Y, 0}},
       {{aura51, 580, 0, X - 150, Y - 190, true}, {aura52, 580, 0, X - 150, Y - 190, true}}},
      {"marker", 2002, {4245}, {{40, X, Y, 0}}, {{marks, 0, 0, X - 162, Y - 240, true}}},
      {"changed shape", 2002, {4110}, {{10686, X, Y, 0}}, {}},
      {"stealth, another player", 2002, {4222}, {}, {}},
      {"stealth, own player", 1001, {4167}, {{40, X, Y, 10}}, {}},
  };
  wb_Mans->AddMan(2002);
  for (const Case& c : cases) {
    Human& f = Fighter(19, c.Id);
    f.FCharId = c.Id;
    f.FLook = 40;
    f.FHeroSlot = 3;
    DotaHeroSlots[3] = TDotaHeroSlot();
    for (size_t k = 0; k < c.Statuses.size(); ++k) DotaHeroSlots[3].Entries[k] = {1, c.Statuses[k], 0, {}};
    W->Clear();
    // DrawFighterFigure takes X before Y, the reverse of DrawFighter, followed by the frame, the
    // direction, the unmapped action 7 and the index.
    W->DrawFighterFigure(X, Y, 0, 0, 7, 0);
    EXPECT_EQ(W->Sprites, c.Sprites) << c.What;
    EXPECT_EQ(W->Effects, c.Effects) << c.What;
  }
  // Clears the statuses of the last row, so the overlay part below is not mixed with their auras.
  DotaHeroSlots[3] = TDotaHeroSlot();
  // The war-mode overlays, the last only over the own fighter.
  W->FKind19AnimA = 2, W->FKind19LoopAnim = 1, W->FKind19AnimB = 3;
  for (const int32_t id : {1001, 2002}) {
    Fighter(19, id).FCharId = id;
    W->Clear();
    W->DrawFighterFigure(X, Y, 0, 0, 7, 0);
    std::vector<E> expected = {{W->FPicTwelveU[8].get(), 640, 0, 0, 0, false},
                               {W->FPicTwelveN[62].get(), 0, 0, 210, 50, true}};
    if (id == 1001) expected.push_back({W->FPicTwelveU[9].get(), 500, 0, X - 130, Y - 330, true});
    EXPECT_EQ(W->Effects, expected) << id;
  }
}

TEST_F(WatchedActors, GuardBeastsTakeTheirHeadquartersGuardAndItsOffset) {
  std::unique_ptr<Twb_StageCtrl> savedStage = std::move(StageCtrl);
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  // The first field is the level and the second the picture.
  StageCtrl->FHqGuards[3] = {4, 5555};  // headquarters 3: level 4
  StageCtrl->FHqGuards[2] = {0, 6666};  // no guard
  struct Case {
    uint8_t Kind;
    uint16_t OwnMap;
    int32_t Template;
    std::vector<ActorWatch::TSprite> Sprites;
  };
  // Picture and offset come from different records: the own map selects the picture, the template
  // the offset. So 44004 on map 9603 shows picture 5555, but its own record 2 has level 0 and
  // moves nothing.
  const Case cases[] = {
      {1, 9603, 44005, {{5555, 320, 250, 0}}},  // record 3 at level 4: +20, +50
      {1, 9608, 44005, {{5555, 320, 250, 0}}},  // 9608 is headquarters 3 too
      {1, 9603, 44004, {{5555, 300, 200, 0}}},  // record 2 has no level: unmoved
      {1, 9602, 44005, {{777, 300, 200, 0}}},   // headquarters 2 has no guard
      {1, 9615, 44005, {{777, 300, 200, 0}}},   // headquarters 10 does not exist
      {15, 9603, 44005, {{777, 300, 200, 0}}},  // the siege draws the creature
  };
  for (const Case& c : cases) {
    // The own man's map decides the headquarters, so he is moved before each row is drawn.
    PutOwnMan(c.OwnMap, 0, 0, 1001);
    Fighter(c.Kind, 100000001).FCharId = c.Template;
    W->Clear();
    W->DrawFighter(1, 0, 0, 0, 200, 300);
    EXPECT_EQ(W->Sprites, c.Sprites) << int(c.Kind) << " " << c.OwnMap << " " << c.Template;
  }
  StageCtrl = std::move(savedStage);
}

TEST_F(WatchedActors, ThePetWalksBesideItsPlayerAndJumpsWithIt) {
  // The pet NPC 555 has the creature row: its picture 777.
  NpcTableA[kRow].Id = 555;
  const uint16_t savedCount = NpcCountA;
  // Lets the table's count take in row 7, so that the pet's lookup by id 555 can find it; the old
  // count returns at the end.
  NpcCountA = kRow;
  wb_Mans->AddMan(2002);
  using S = ActorWatch::TSprite;
  struct Case {
    const char* What;
    int32_t Index, Id, Master;
    uint8_t Jump, Hide;
    uint16_t Pet;
    uint8_t Shown;
    int32_t Life;
    std::vector<S> Sprites;
  };
  const int32_t X = 300, Y = 200;
  const S standing{777, X + 10, Y + 25, 8};
  // The first pass is the shadow on the ground at Y + 35, the second the body lifted by 30, at 200
  // - 30 + 25 = 195.
  const std::vector<S> jump = {{777, X + 10, Y + 35, 8}, {777, X + 10, Y - 30 + 25, 8}};
  // The players' own figures do not reach the sprite list, so these rows show the pet alone. An
  // own record with another master counts as hidden and, standing, loses its pet, yet keeps it in
  // a jump; another player's pet stays while its player is hidden.
  const Case cases[] = {
      {"own, standing", 0, 1001, 1001, 0, 0, 555, 1, 50, {standing}},
      {"own, jumping", 0, 1001, 1001, 30, 0, 555, 1, 50, jump},
      {"own, hidden", 0, 1001, 1001, 0, 1, 555, 1, 50, {standing}},
      {"own record of another master, hidden", 0, 1001, 5, 0, 1, 555, 1, 50, {}},
      {"own record of another master, hidden, jumping", 0, 1001, 5, 30, 1, 555, 1, 50, jump},
      {"another player", 1, 2002, 2002, 0, 0, 555, 1, 50, {standing}},
      {"another player, hidden", 1, 2002, 2002, 0, 1, 555, 1, 50, {standing}},
      {"pet not shown", 1, 2002, 2002, 0, 0, 555, 0, 50, {}},
      {"pet without life", 1, 2002, 2002, 0, 0, 555, 1, 0, {}},
      {"no pet", 1, 2002, 2002, 0, 0, 0, 1, 50, {}},
      {"a figure copy without its flag", 1, 2002, 2002, 0, 0, 65535, 1, 50, {}},
  };
  for (const Case& c : cases) {
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(1, 0);
    TDZ_Fight& fight = Battle->Fight();
    Battle->CampOne(0, 1001, 1, 1);
    Battle->CampOne(1, 2002, 2, 2);
    fight.FSlotCount = 2;
    fight.MergeActorLists();
    // Edits the merged record after the merge, so the values are drawn as given without passing
    // through the camp records.
    Human& f = fight.FAllFighters[c.Index];
    f.FId = c.Id;
    f.FCharId = c.Master;
    f.FLook = 40;
    f.FMoveStyle = c.Jump ? 1 : 0;
    f.FJumpHeight = c.Jump;
    f.FWatchAction = c.Hide;
    f.FPetNpc = c.Pet;
    f.FPetShown = c.Shown;
    f.FPetLife = c.Life;
    W->Clear();
    W->DrawFighter(0, c.Index, 0, 0, Y, X);
    EXPECT_EQ(W->Sprites, c.Sprites) << c.What;
  }
  NpcCountA = savedCount;
}

TEST_F(WatchedActors, CostumedKindsDrawTheSlotEffectsBeforeTheFigure) {
  using E = ActorWatch::TEffect;
  const int32_t X = 300, Y = 200;
  for (uint8_t kind : {uint8_t(11), uint8_t(13)}) {
    SCOPED_TRACE(int(kind));
    Human& f = Fighter(kind, 1001);
    f.FLook = 40;
    Human& fx = Battle->Fight().FFighters1[0];
    fx.FFxOnA = fx.FFxOnB = 1;
    // Frame 30 is past the first effect's limit, so it is drawn once more, from row 30 * 350 =
    // 10500, and then switched off. Frames 3 and 4 leave the second effect running.
    fx.FFxFrameA = 30, fx.FFxFrameB1 = 3, fx.FFxFrameB2 = 4;
    W->Clear();
    W->DrawFighter(0, 0, 0, 0, Y, X);
    const std::vector<E> expected = {{wb_Mans->AuraPic[1].get(), 0, 30 * 350, X - 150, Y - 200, true},
                                     {wb_Mans->AuraPic[2].get(), 0, 3 * 200, X - 100, Y - 150, true},
                                     {wb_Mans->AuraPic[3].get(), 0, 4 * 200, X - 100, Y - 150, true}};
    EXPECT_EQ(W->Effects, expected);
    EXPECT_EQ(fx.FFxOnA, 0);  // past its last frame
    EXPECT_EQ(fx.FFxOnB, 1);
    ASSERT_EQ(W->Sprites.size(), 1u);
    EXPECT_EQ(W->Sprites[0].Picture, 40);
  }
}

// The action message's phase is what the figure strikes with: phase 2 (the
// hit) draws the attack at the action frame mod 12, and the phases after
// the launch draw the follow-through; a kind-5 role shows both as its
// strike.
TEST_F(WatchedActors, TheActionMessagesPhaseDrivesTheFigure) {
  Fighter(5, 1001);
  TDZ_Fight& fight = Battle->Fight();
  // The message writes to the camp record, so the test sets up that one and merges again for each
  // phase before it draws.
  Human& f = fight.FFighters1[0];
  f.FSpecialRole = 1;
  f.FLook = 40;
  f.FActionFrame = 17;
  // The body starts with the fighter's id, the action code 3 and the phase, which are the values
  // this test depends on.
  const auto action = [](uint8_t Phase) {
    return BodyBuilder().I32(1001).U8(3).U8(Phase).I32(100101).U8(5).U8(4).U8(3).U8(6).U8(7).U8(1).Text();
  };
  using P = ActorWatch::TPose;
  // Phase 2 maps to action 4 with frame 17 mod 12 = 5, and the kind-5 role turns 4 into 3. Phase 3
  // gives action 3 and keeps frame 0. Phase 0 maps to 7, which the role turns into 1.
  for (const auto& [phase, pose] : {std::pair{uint8_t(2), P{3, 5}}, std::pair{uint8_t(3), P{3, 0}},
                                    std::pair{uint8_t(0), P{1, 0}}}) {
    SCOPED_TRACE(int(phase));
    DZReceiveMessage(215, action(phase));
    ASSERT_EQ(f.FAction, 3);
    fight.MergeActorLists();
    W->Clear();
    W->DrawFighter(0, 0, 0, 0, 200, 300);
    ASSERT_EQ(W->Sprites.size(), 1u);
    // Special role 1 draws picture 42014 + 1.
    EXPECT_EQ(W->Sprites[0].Picture, 42015);
    EXPECT_EQ(W->Poses[0], pose);
  }
}

TEST_F(WatchedActors, AJointArtStartsTheJointLightOverTheFighterOnce) {
  // Starting without a light shows that the draw creates the object itself.
  CooperateLight.reset();
  Fighter(1, 1001);
  TDZ_Fight& fight = Battle->Fight();
  fight.FFighters1[0].FLook = 40;
  fight.FFighters1[0].FJointArt = fight.FFighters1[0].FJointLightStart = 1;
  fight.MergeActorLists();
  W->DrawFighter(0, 0, 0, 0, 200, 300);
  ASSERT_TRUE(CooperateLight);
  EXPECT_TRUE(CooperateLight->Active);
  EXPECT_EQ(CooperateLight->LightType, 1);
  // The fighter stands at (300, 200) and the light starts 40 to the left and 100 above, at (260,
  // 100).
  EXPECT_EQ(CooperateLight->LightX, 260);
  EXPECT_EQ(CooperateLight->LightY, 100);
  EXPECT_EQ(fight.FFighters1[0].FJointLightStart, 0);
  // The next step's merge carries the cleared flag: the light that the
  // effects have moved stays where it is.
  CooperateLight->LightX = 5;
  fight.MergeActorLists();
  W->DrawFighter(0, 0, 0, 0, 200, 300);
  EXPECT_EQ(CooperateLight->LightX, 5);
  CooperateLight.reset();
}

namespace {

// The ability banners over a player: the event message sets the codes, the
// fighter step shows them, and the banner's end clears them.
struct EventBanners : KFEffectFixture {
  std::unique_ptr<BattleFixture> Battle;
  void SetUp() override {
    AddPicture(3, "048", 150, 0x001F, 18);
    Start();
    Load(100601);  // the first effect request makes the banner object
    Battle = std::make_unique<BattleFixture>(1, 0);
    Battle->CampOne(0, 1001, 1, 1);
    Battle->CampOne(1, 2002, 2, 2);
    Battle->Fight().FSlotCount = 2;
    // Player 2002 in view, the one entry of the depth list.
    Battle->Fight().FFighters1[1].FHomeX = Battle->Fight().FFighters1[1].FHomeY = 200;
    // The depth list names slot 1, so Step draws player 2002 and not the own player.
    Battle->Fight().FDrawList[0].FRef = 1;
  }
  void TearDown() override { Battle.reset(); }
  void Step() {
    // The message leaves its code in the camp record, so each step merges before it draws.
    Battle->Fight().MergeActorLists();
    DZ->DrawDepthFighter(0);
  }
  // Builds the five-byte body: the id with its lowest byte first, then the kind. Id 2002 becomes
  // D2 07 00 00 in hex.
  static std::string Event(int32_t Id, uint8_t Kind) {
    std::string body(5, '\0');
    for (int k = 0; k < 4; ++k) body[size_t(k)] = char(uint32_t(Id) >> (8 * k));
    body[4] = char(Kind);
    return body;
  }
  // Fighter steps of player 2002 (slot 1) until its banner ends or Limit.
  int StepUntilEnded(const uint8_t& Code, int Limit) {
    int steps = 0;
    // Code is a reference into the camp record and is read anew at each turn, so the loop sees the
    // step clear it. The limit ends the loop if that does not happen; at 20 ms a step, 200 steps
    // cover 4 seconds.
    for (; Code != 0 && steps < Limit; ++steps) {
      Step();
      Clock->Advance(20);
    }
    return steps;
  }
};

}  // namespace

// While the battle holds its drawing back no fighter is drawn, nor what
// belongs to his body.
TEST_F(EventBanners, NothingOfAFighterIsDrawnWhileDrawingIsHeldBack) {
  ASSERT_TRUE(PureShow);
  DZReceiveMessage(239, Event(2002, 21));
  // Set after the event has arrived, so the code is already waiting while drawing is held back.
  Battle->Fight().FSuspendDrawing = 1;
  Clear();
  Step();
  EXPECT_FALSE(PureShow->IsShowing(2002));
  EXPECT_EQ(DrawnCentre().first, -1);
  Battle->Fight().FSuspendDrawing = 0;
  // No second event is sent: the banner appears now because the held step left the code in place.
  Step();
  EXPECT_TRUE(PureShow->IsShowing(2002));
}

TEST_F(EventBanners, AnAbilityEventShowsItsBannerUntilItEnds) {
  ASSERT_TRUE(PureShow);
  DZReceiveMessage(239, Event(2002, 21));
  // Refers to the camp record, where the code is set and cleared; the merged copy would lag by a
  // step.
  const Human& player = Battle->Fight().FFighters1[1];
  ASSERT_EQ(player.FEffectA, 21);
  Clear();
  Step();
  EXPECT_TRUE(PureShow->IsShowing(2002));
  EXPECT_NE(DrawnCentre().first, -1) << "the banner picture over the fighter";
  const int steps = StepUntilEnded(player.FEffectA, 200);
  // 17 steps of 20 ms mean that the banner lasts at least 340 ms after the first step.
  EXPECT_GE(steps, 17);
  EXPECT_LT(steps, 200) << "the banner ends and clears the code";
  EXPECT_FALSE(PureShow->IsShowing(2002));
}

TEST_F(EventBanners, AnInnerArtEventShowsItsNameBanner) {
  DZReceiveMessage(239, Event(2002, 40));
  const Human& player = Battle->Fight().FFighters1[1];
  // Kind 40 arrives in FEffectE, while kind 21 in the test before used FEffectA, so the wait below
  // has to watch this field.
  ASSERT_EQ(player.FEffectE, 40);
  Step();
  EXPECT_TRUE(PureShow->IsShowing(2002));
  EXPECT_LT(StepUntilEnded(player.FEffectE, 200), 200);
  // Kind 20 is no banner: the hit mark only.
  DZReceiveMessage(239, Event(2002, 20));
  Step();
  // The name banner has already ended above, so a banner seen here could come from kind 20 alone.
  EXPECT_FALSE(PureShow->IsShowing(2002));
}
