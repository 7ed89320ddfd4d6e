// The behaviour set-up of camp-2 fighters.
#include <gtest/gtest.h>

#include <string>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "shell/tables/npc_table.h"
#include "testkit/battle_fixture.h"

namespace {

using B = TNpcBehaviour;
constexpr int kRow = 11;

// An NPC row: the value at byte 73, the 15 skills all at Skill and the three
// arts' levels all at ArtLevel.
void SetRow(uint32_t Value73, uint16_t Skill, uint16_t ArtLevel) {
  TNpcRecord& row = NpcTableA[kRow];
  row = TNpcRecord();
  row.Int73 = int32_t(Value73);
  for (uint16_t& s : row.Words93) s = Skill;
  for (int k = 0; k < 3; ++k) row.Longs123[k] = uint32_t(1000 + k) | uint32_t(ArtLevel) << 16;
}

struct Setup : ::testing::Test {
  void TearDown() override { NpcTableA[kRow] = TNpcRecord(); }
  // Camp-2 record 3 of kind Kind on row kRow, behaviour set up.
  const uint8_t* Run(BattleFixture& Battle, int32_t Kind, uint8_t Mode = 0, int32_t LinkId = 0) {
    Human& f = Battle.CampTwo(3, 100000000 + 300000 + Kind, 5, 5);
    f.FCharId = Kind;
    f.FManIndex = kRow;
    f.FBehaviourMode = Mode;
    f.FLinkId = LinkId;
    InitNpcAI(3);
    return Battle.Fight().FBehaviourBlocks[3];
  }
};

}  // namespace

TEST_F(Setup, ReachComesFromTheRowsValueAndItsSkillAndArtMeans) {
  struct Case {
    uint32_t Value73;
    uint16_t Skill, ArtLevel;
    uint8_t Reach;
  } cases[] = {
      {9999, 0, 0, 1},
      {10000, 0, 0, 2},
      {0xFFFFFFFFu, 0, 0, 2},  // the value is unsigned
      {10000, 30, 129, 2},     // art mean below 130 keeps it
      {10000, 30, 130, 5},     // the camp-2 scale: 130-159 give 5
      {10000, 29, 200, 2},     // skill mean below 30 keeps it
      {0, 30, 180, 8},
  };
  for (const Case& c : cases) {
    BattleFixture battle(1);
    SetRow(c.Value73, c.Skill, c.ArtLevel);
    const uint8_t* r = Run(battle, 7);
    EXPECT_EQ(r[B::Reach], c.Reach) << c.Value73 << " " << c.Skill << " " << c.ArtLevel;
    // The rest are the defaults; bytes 13-31 zero.
    const uint8_t head[13] = {20, 1, r[B::Reach], 0, 0, 0, 0, 0, 1, 0, 20, 0, 100};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r), 13), std::string(reinterpret_cast<const char*>(head), 13));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r) + 13, 19), std::string(19, '\0'));
  }
}

TEST_F(Setup, KindRowsEndTheSearchAndModePresetsFollow) {
  struct Case {
    int32_t Kind;
    uint8_t Mode;
    int32_t LinkId;
    uint8_t Search, Roams, Reach, Holds, Passive, Picks, Rule, Chase;
  } cases[] = {
      // 44008 is in neither the 44003-44999 row nor the 41391-41399 one.
      {44008, 0, 0, 60, 1, 6, 0, 0, 1, 0, 10},
      {44005, 0, 0, 20, 1, 17, 1, 0, 1, 0, 20},
      {44001, 0, 0, 60, 1, 3, 0, 0, 1, 0, 10},
      // An ownerless horse keeps the defaults; the presets still apply.
      {40120, 0, 0, 20, 1, 1, 0, 0, 1, 0, 20},
      {40120, 0, 5, 20, 1, 2, 1, 0, 1, 1, 20},
      {40120, 3, 0, 5, 1, 1, 0, 0, 1, 0, 8},
      // A mercenary in mode 4 never attacks, whatever its row says.
      {38286, 4, 7, 30, 1, 0, 0, 1, 1, 0, 20},
      {39036, 0, 0, 20, 1, 1, 0, 0, 0, 1, 20},
      {60330, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1},
      {60326, 6, 0, 2, 1, 1, 0, 0, 1, 1, 2},
      {60444, 7, 0, 20, 1, 0, 0, 1, 0, 0, 20},
      {22075, 8, 0, 20, 0, 0, 0, 1, 0, 0, 1},
      {50002, 0, 0, 20, 1, 1, 0, 0, 1, 0, 20},  // only on its maps
  };
  for (const Case& c : cases) {
    BattleFixture battle(1);
    SetRow(0, 0, 0);
    const uint8_t* r = Run(battle, c.Kind, c.Mode, c.LinkId);
    const uint8_t want[] = {c.Search, c.Roams, c.Reach, c.Holds, c.Passive, c.Picks, c.Rule, c.Chase};
    const uint8_t got[] = {r[B::SearchRange], r[B::Roams],   r[B::Reach],      r[B::HoldsPosition],
                           r[B::Passive],     r[B::PicksTargets], r[B::AttackRule], r[B::ChaseRange]};
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(got), 8), std::string(reinterpret_cast<const char*>(want), 8))
        << "kind " << c.Kind << " mode " << int(c.Mode);
  }
}

TEST_F(Setup, BattleKindsAndMapsOverride) {
  SetRow(0, 0, 0);
  {
    // Kind 29 ends at 40 and 40, also in mode 8.
    BattleFixture battle(29);
    const uint8_t* r = Run(battle, 7, 8);
    EXPECT_EQ(r[B::SearchRange], 40);
    EXPECT_EQ(r[B::ChaseRange], 40);
    EXPECT_EQ(r[B::Passive], 1);
  }
  {
    // The campaign's guards: a fixed record and mode 1; the moving range of
    // the caves' guards.
    BattleFixture battle(13);
    const uint8_t* r = Run(battle, 58090);
    EXPECT_EQ(r[B::SearchRange], 35);
    EXPECT_EQ(r[B::Reach], 5);
    EXPECT_EQ(r[B::ChaseRange], 30);
    EXPECT_EQ(battle.Fight().FFighters2[3].FBehaviourMode, 1);
    Run(battle, 39035);
    EXPECT_EQ(battle.Fight().FFighters2[3].FMoveRange, 2);
  }
  {
    BattleFixture battle(14, 1713400);
    const uint8_t* r = Run(battle, 60736);
    EXPECT_EQ(r[B::Reach], 5);
    EXPECT_EQ(r[B::SearchRange], 40);
    Run(battle, 58120);
    EXPECT_EQ(battle.Fight().FFighters2[3].FBehaviourMode, 8);
    EXPECT_EQ(battle.Fight().FBehaviourBlocks[3][B::Passive], 1);
  }
  {
    BattleFixture battle(8, 990300);
    const uint8_t* r = Run(battle, 50003);
    EXPECT_EQ(r[B::Reach], 20);
    EXPECT_EQ(r[B::SearchRange], 22);
  }
}

TEST_F(Setup, ABehaviourEntryHoldsWholeRecordsOnly) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  ReadMapBehaviours(std::string(31, '\x07'), fight);
  EXPECT_EQ(fight.FBehaviourBlocks[0][0], 0);
  ReadMapBehaviours(std::string(40, '\x07'), fight);
  EXPECT_EQ(fight.FBehaviourBlocks[0][31], 7);
  EXPECT_EQ(fight.FBehaviourBlocks[1][0], 0);
}
