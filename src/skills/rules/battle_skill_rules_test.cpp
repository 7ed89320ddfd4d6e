/*
 * Pins down the numbers of the art rules: costs, refusal texts and their order, class bytes,
 * weapon fit and animation times. The fixture makes an own role and a battle, and its helpers set
 * the energy and aura the checks read and return the refusal text. The expected values sit on the
 * edges of the rules, one unit short and just enough. Tests that need the stage controller or the
 * art manager create these globals themselves and drop them at the end, because a leftover would
 * change the following tests.
 */
#include "skills/rules/battle_skill_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/data_folder.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/table_writers.h"

class BattleSkillRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    DZ_Fight = std::make_unique<TDZ_Fight>();
    // Kind 14 is not the contest kind 10, in which CheckBattleArtItemUse refuses before it looks
    // at any cost.
    DZ_Fight->FBattleKind = 14;
  }
  void TearDown() override {
    DZ_Fight.reset();
    OwnRole.reset();
  }
  std::string Cost(int32_t Art, int32_t Level) {
    std::string text;
    CheckSpecialArtCost(Art, Level, text);
    return text;
  }
  void Have(int32_t Energy, int32_t Aura) {
    DZ_Fight->FFighters1[0].FNeili = Energy;
    OwnRole->FEvilAura = Aura;
  }
  // The costs the check asks for, found as the least energy and aura it
  // accepts.
  std::pair<int32_t, int32_t> CostsOf(int32_t Art, int32_t Level) {
    // Each search keeps the other value plentiful, so only the one under test can refuse. A cost
    // never met would end at 1001 or 100001, which no expectation names. The limits must stay
    // above the dearest cost tested.
    int32_t energy = 0, aura = 0;
    for (energy = 0; energy <= 1000; ++energy) {
      Have(energy, 1000000);
      if (Cost(Art, Level).empty()) break;
    }
    for (aura = 0; aura <= 100000; aura += 1) {
      Have(1000, aura);
      if (Cost(Art, Level).empty()) break;
    }
    return {energy, aura};
  }
};

TEST_F(BattleSkillRulesTest, SpecialArtCostsByLevel) {
  using P = std::pair<int32_t, int32_t>;
  EXPECT_EQ(CostsOf(5500, 1), P(200, 2000)) << "level 1 counts as 150";
  EXPECT_EQ(CostsOf(5500, 120), P(200, 2000));
  EXPECT_EQ(CostsOf(5500, 300), P(350, 14000));
  // 101 levels above 150: 101 + 200 = 301 energy and 101 x 80 + 2000 = 10080 aura.
  EXPECT_EQ(CostsOf(5500, 251), P(301, 10080)) << "without the meridian state";
  OwnRole->FVeinsFreed = 1;
  EXPECT_EQ(CostsOf(5500, 251), P(100, 10000));
  EXPECT_EQ(CostsOf(5508, 400), P(75, 11000));
  // The flat costs differ from the ones by level, which would be 351 and 2520 here, so the test
  // shows which branch was taken.
  EXPECT_EQ(CostsOf(5505, 251), P(150, 2500));
  Have(0, 0);
  EXPECT_EQ(Cost(5511, 300), "") << "no flat cost: nothing asked";
  // Back to the costs by level, now with state 23 set; only the energy rises.
  OwnRole->FVeinsFreed = 0;
  OwnRole->FStates[23] = 1;
  EXPECT_EQ(CostsOf(5500, 300), P(367, 14000)) << "350 raised by 5 %";
}

TEST_F(BattleSkillRulesTest, SpecialArtRefusals) {
  Have(0, 0);
  EXPECT_EQ(Cost(5500, 300), GB("煞气不足")) << "both short: the aura text";
  Have(0, 100000);
  EXPECT_EQ(Cost(5500, 300), GB("内力不足"));
  Have(1000, 100000);
  // Art 5506 has no cost family, so the default minimum level of 600 applies, and from there on it
  // costs nothing.
  EXPECT_EQ(Cost(5506, 599), GB("等级不符"));
  EXPECT_EQ(Cost(5506, 600), "");
  EXPECT_EQ(Cost(5500, 0), GB("等级不符")) << "0 stays 0";
  Have(0, 0);
  // Only the battle goes and the role stays. Energy and aura are still 0, so any check of the
  // costs would have refused.
  DZ_Fight.reset();
  EXPECT_EQ(Cost(5500, 300), "") << "outside a battle";
}

TEST_F(BattleSkillRulesTest, SpecialArtClassBytes) {
  struct Case {
    int16_t Art;
    uint8_t Class;
  } cases[] = {{5500, 11}, {5501, 2}, {5506, 99}, {5507, 0}, {5509, 3}, {5510, 4},
               {5521, 4},  {5522, 1}, {5526, 2},  {5528, 3}, {5532, 11}, {5533, 99}, {1001, 99}};
  for (const Case& c : cases) {
    // No class has the value 99, so it shows an id that leaves the byte alone. 5533 lies just past
    // the table.
    uint8_t b = 99;
    GetSpecialArtClass(b, c.Art);
    EXPECT_EQ(b, c.Class) << c.Art;
  }
}

// Adds a worn weapon to the fixture, since the item check ends with the question whether the
// weapon in slot 6 suits the item.
class SpecialItemTest : public BattleSkillRulesTest {
protected:
  void SetUp() override {
    BattleSkillRulesTest::SetUp();
    sword = std::make_unique<ScopedItemRow>(13001, 120, 1, "x");
    ItemTable[120].Kind = 3;  // weapon class 3: weapon kind 13
    OwnRole->FEquipment[6] = TEquipSlot{13001, 1, 1, 0};
  }
  void TearDown() override {
    sword.reset();
    BattleSkillRulesTest::TearDown();
  }
  std::string Use(int32_t Code) {
    std::string text;
    CheckBattleArtItemUse(Code, text);
    return text;
  }
  std::unique_ptr<ScopedItemRow> sword;
};

TEST_F(SpecialItemTest, CostsRepeatInThreesAndTheWeaponMustSuit) {
  // Code 58605 lies 2 after 58603 and has the highest price, 350 and 20000. Each try is one unit
  // short of one of the two.
  Have(349, 20000);
  EXPECT_EQ(Use(58605), GB("内力不足"));
  Have(350, 19999);
  EXPECT_EQ(Use(58605), GB("煞气不足"));
  // The codes from here on lie a multiple of 3 after 58603 (58624 is 21 after it), so 250 and
  // 10000 pay for each of them. The answer then depends on the weapon or the battle kind alone.
  Have(250, 10000);
  EXPECT_EQ(Use(58606), GB("手上武器不符")) << "58606 costs 250 and 10000 again; kind 13 is no free kind";
  EXPECT_EQ(Use(58624), "") << "58624-58629 want kind 13";
  EXPECT_EQ(Use(58612), GB("手上武器不符"));
  OwnRole->FEquipment[6] = TEquipSlot{};
  EXPECT_EQ(Use(58603), "") << "bare hands suit the free items";
  OwnRole->FEquipment[6] = TEquipSlot{15902, 1, 1, 0};
  EXPECT_EQ(Use(58621), "") << "the special weapon 15902 counts as class 11";
  EXPECT_EQ(Use(58603), GB("手上武器不符"));
  // The weapon would be refused here as well; the contest text shows that the battle kind is asked
  // first.
  DZ_Fight->FBattleKind = 10;
  EXPECT_EQ(Use(58603), GB("门派比武,无法使用"));
}

TEST_F(SpecialItemTest, EitherContestSwitchMakesTheItemsCostATenthOfTheirStrength) {
  // The switches live in the stage controller. Without one, as in the test before, the full price
  // holds.
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  Have(24, 10000);
  StageCtrl->FContestSwitchB = 1;
  EXPECT_EQ(Use(58624), GB("内力不足")) << "250 / 10 is 25";
  Have(25, 10000);
  EXPECT_EQ(Use(58624), "");
  Have(25, 9999);
  EXPECT_EQ(Use(58624), GB("煞气不足")) << "the aura is asked in full";
  Have(25, 10000);
  StageCtrl->FContestSwitchB = 0;
  StageCtrl->FContestSwitchA = 1;
  EXPECT_EQ(Use(58624), "");
  // With both switches off the same 25 energy falls short of the full 250.
  StageCtrl->FContestSwitchA = 0;
  EXPECT_EQ(Use(58624), GB("内力不足"));
  StageCtrl.reset();
}

TEST_F(BattleSkillRulesTest, AnimationTimes) {
  EXPECT_EQ(GetArtAnimationTimeAt(100608, 10, 49), 800);
  // At rate 49 a frame takes 20 ms. Slowness 0 removes the share of pace and held frames, which
  // leaves 18 x 20.
  EXPECT_EQ(GetArtAnimationTimeAt(100608, 0, 49), 360);
  // 19 frames of pace 25, 9 of them held: the ten moving ones take 20 + 5 ms, the held ones 20 +
  // 30.
  EXPECT_EQ(GetArtAnimationTimeAt(100601, 10, 49), 10 * 25 + 9 * 50);
  EXPECT_EQ(GetArtAnimationTimeAt(110807, 10, 49), 0) << "frame count 0, pace 40";
  EXPECT_EQ(GetArtAnimationTimeAt(100699, 10, 49), 300) << "a code the table lacks";
  // 13 frames of pace 200 at slowness 10 and frame rate 0: 13 x (1000 + 180).
  EXPECT_EQ(GetArtAnimationTimeAt(900005, 10, 0), 15340);
  EXPECT_EQ(GetArtAnimationTimeAt(900005, 250, 0), 65500) << "13 x 5500 = 71500 is capped";
}

TEST_F(BattleSkillRulesTest, FixedArtsLastThreeHundredWhateverTheirRow) {
  const TArtTiming row = GetArtTiming(392601);
  // Without this row the time would be 300 anyway, as for any unknown code, and the check below
  // would prove nothing.
  ASSERT_GT(row.Frames, 0) << "the table holds a row of art 3926";
  EXPECT_EQ(GetArtAnimationTimeAt(392601, 10, 49), 300);
}

TEST_F(BattleSkillRulesTest, CreatedArtsCountTheirLights) {
  ScopedDataFolder data;
  WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  KFManager = std::make_unique<TVW_KFManager>();
  TCreatedArtRecord small, large;
  small.Id = 10001;
  // 80 is the highest light that still counts 6 frames, so four of them give 24.
  for (uint8_t& l : small.Lights) l = 80;
  large.Id = 10002;
  large.Lights[0] = 81;
  // One light above 80 and three below: 12 + 3 x 6 = 30.
  large.Lights[1] = large.Lights[2] = large.Lights[3] = 5;
  LoadCreatedArtTable(*KFManager, {small, large});
  StageCtrl->FCreatedArtCount = 2;
  EXPECT_EQ(GetCreatedArtFrameCount(10001), 24);
  EXPECT_EQ(GetCreatedArtFrameCount(10002), 30);
  // The code is the art id times 100 plus 1. With 24 frames the held time applies: 24 x (20 + 30)
  // = 1200.
  EXPECT_EQ(GetArtAnimationTimeAt(1000101, 10, 49), 1200);
  EXPECT_EQ(GetArtAnimationTimeAt(1000201, 10, 49), 600) << "30 frames: no held time";
  // An unknown created art lasts 0 ms, unlike an unknown code of the timing table, which lasts
  // 300.
  EXPECT_EQ(GetArtAnimationTimeAt(1000301, 10, 49), 0) << "not in the table";
  // The second record stays in the table, but the count no longer covers it.
  StageCtrl->FCreatedArtCount = 1;
  EXPECT_EQ(GetCreatedArtFrameCount(10002), 0) << "only the valid records";
  KFManager.reset();
  StageCtrl.reset();
}

TEST(ArtTimingTable, GivenRowsAndMissingCodes) {
  struct Row {
    int32_t Code, Frames, Pace, Held;
  } rows[] = {{100601, 19, 25, 9}, {100602, 26, 25, 21}, {100605, 13, 66, 9},
              {100608, 18, 25, 14}, {110807, 0, 40, 0},  {330306, 19, 15, 9},
              {900005, 13, 200, 0}};
  for (const Row& r : rows) {
    const TArtTiming t = GetArtTiming(r.Code);
    EXPECT_EQ(t.Frames, r.Frames) << r.Code;
    EXPECT_EQ(t.Pace, r.Pace) << r.Code;
    EXPECT_EQ(t.Held, r.Held) << r.Code;
  }
  // These must not pick up a neighbour's row: the search for 100600 stops at a row with a greater
  // code. 6553599 is the highest code whose art id fits 16 bits.
  for (int32_t code : {0, 100600, 900006, 6553599}) {
    const TArtTiming t = GetArtTiming(code);
    EXPECT_TRUE(t.Frames == 0 && t.Pace == 0 && t.Held == 0) << code;
  }
}

TEST(BattleSkillRules, SlownessAndUnslowedArts) {
  struct Case {
    // Both sides of most steps are named, for the inclusive upper end at 600 is easily lost.
    int32_t Level, Slowness;
  } cases[] = {{0, 10}, {19, 10}, {20, 9}, {59, 8}, {60, 6}, {99, 4}, {100, 2},
               {299, 2}, {300, 0}, {600, 0}, {601, 10}};
  for (const Case& c : cases) EXPECT_EQ(GetSlownessByLevel(c.Level), c.Slowness) << c.Level;
  // A listed art, the last art of the range 5500-5532, and 1051, which lies between listed ids.
  EXPECT_TRUE(IsUnslowedArt(105001));
  EXPECT_TRUE(IsUnslowedArt(553201));
  EXPECT_FALSE(IsUnslowedArt(105101));
}

TEST(BattleSkillRules, RoleInBattleAndWeather) {
  OwnRole = std::make_unique<Twb_Role>();
  DZ = std::make_unique<TDZ>();
  EXPECT_FALSE(IsRoleInBattle());
  DZ_Fight = std::make_unique<TDZ_Fight>();
  EXPECT_TRUE(IsRoleInBattle());
  // A fight object alone is not enough: in kind 11 the role does not count as being in battle.
  DZ_Fight->FBattleKind = 11;
  EXPECT_FALSE(IsRoleInBattle());
  EXPECT_FALSE(HasPaceArt());
  // The id is the last value of the slot. Place 7 shows that the search goes past the first arts.
  OwnRole->FArts[7] = TWugonSlot{0, 1, 0, 3004};
  EXPECT_TRUE(HasPaceArt());
  DZ->FBattleKind = 3;
  DZ->FBattleNumber = 5640;
  EXPECT_EQ(GetBattleStartWeather(), 3);
  DZ->FBattleNumber = 5641;
  EXPECT_EQ(GetBattleStartWeather(), 0);
  DZ->FBattleKind = 4;
  // The number is back inside the range, so the 0 comes from the battle kind.
  DZ->FBattleNumber = 5625;
  EXPECT_EQ(GetBattleStartWeather(), 0);
  DZ_Fight.reset();
  DZ.reset();
  OwnRole.reset();
}
