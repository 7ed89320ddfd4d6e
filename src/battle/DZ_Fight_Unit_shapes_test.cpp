// The action shape's range kind as the martial-art effects give it, and
// the effects' end with the battle.
#include <gtest/gtest.h>

#include <memory>

#include "battle/DZ_AiUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "testkit/battle_fixture.h"
#include "testkit/kf_effect_fixture.h"

namespace {

struct ArtRangeKinds : KFEffectFixture {
  void TearDown() override { Battle.reset(); }
  std::unique_ptr<BattleFixture> Battle;
};

}  // namespace

TEST_F(ArtRangeKinds, OwnAndCampTwoFightersTakeTheKindOfTheirArtsEffect) {
  AddEffect(1, "100701", KFTestEffect(3, 0, 2));   // mirror images: range kind 2
  AddEffect(1, "120101", KFTestEffect(13, 0, 2));  // range kind 12
  Start();
  Battle = std::make_unique<BattleFixture>(1);
  TDZ_Fight& f = Battle->Fight();
  Human& own = Battle->CampOne(0, 1001, 5, 5);
  own.FArtCode = 100701;
  own.FArtLevel = 1;
  f.FCmd.FCommand = 3;
  f.SelectActionShape(0, 0);
  EXPECT_EQ(own.FActionKind, 2);
  EXPECT_GE(KFManager->FindKFEffect(100701, 0, 0), 0);
  // A camp-2 fighter's effect is loaded for it: its index + 1000 owns it.
  Human& foe = Battle->CampTwo(3, 100000000 + 30001, 8, 8);
  foe.FArtCode = 120101;
  foe.FArtLevel = 1;
  f.SelectActionShape(1, 3);
  EXPECT_EQ(foe.FActionKind, 12);
  EXPECT_GE(KFManager->FindKFEffect(120101, 0, 1003), 0);
  EXPECT_LT(KFManager->FindKFEffect(120101, 0, 0), 0);
  // The battle's end frees the banners and gives the effect slots back.
  ASSERT_TRUE(PureShow);
  Battle.reset();
  EXPECT_FALSE(PureShow);
  EXPECT_EQ(KFManager->EffectCount, 0);
  EXPECT_LT(KFManager->FindKFEffect(100701, 0, 0), 0);
}

// The companion of kind 38520 reaches by the own-side level table (art level
// 129 gives 8, where a camp-2 fighter would get less) and keeps that reach in
// the behaviour record its decisions read.
TEST_F(ArtRangeKinds, TheOwnCompanionKeepsItsOwnSideReachInItsBehaviour) {
  Start();
  Battle = std::make_unique<BattleFixture>(1);
  TDZ_Fight& f = Battle->Fight();
  Battle->CampOne(0, 1001, 5, 5);
  Human& mate = Battle->CampTwo(2, 100000000 + 30002, 6, 6);
  mate.FCharId = 38520;
  mate.FArtLevel = 129;
  mate.FBehaviour[TNpcBehaviour::Reach] = 1;
  f.SelectActionShape(1, 2);
  EXPECT_EQ(mate.FRangeLevel, TDZ_Fight::RangeLevelOfArt(129, 0));
  EXPECT_EQ(mate.FBehaviour[TNpcBehaviour::Reach], mate.FRangeLevel);
  EXPECT_EQ(mate.FRangeLevel, 8);
  // Any other kind leaves its behaviour record alone.
  Human& foe = Battle->CampTwo(3, 100000000 + 30001, 8, 8);
  foe.FArtLevel = 129;
  foe.FBehaviour[TNpcBehaviour::Reach] = 1;
  f.SelectActionShape(1, 3);
  EXPECT_EQ(foe.FBehaviour[TNpcBehaviour::Reach], 1);
}
