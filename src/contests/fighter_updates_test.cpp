// The special battles' fighters through code 169: lives of both camps,
// points, poison, titles, shields, states and the named stopwatches, with
// and without a battle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/tables/role_tables.h"
#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/msg50_bodies.h"
#include "world/wb_man.h"

namespace {

using Strings = std::vector<std::string>;

// Each test gets its own fixture, so the handlers are registered anew in Table before the test
// body runs. The number given to Msg50Body is the sub-code that tells the messages under 169
// apart.
class SpecialFighters : public Msg50Fixture {
protected:
  SpecialFighters() { Contests::RegisterHandlers(Table); }
  void Receive169(const Msg50Body& Body) { Table.Dispatch(*StageCtrl, 169, Body); }
  ReceiveTable Table;
};

// No BattleFixture is built here, so each message arrives with no battle to act on and must pass
// without a notice or a change to the own character.
TEST_F(SpecialFighters, NothingChangesWithoutABattle) {
  const std::vector<Msg50Body> bodies = {
      Msg50Body(28).Int32(1001).Byte(1),        Msg50Body(29).Word(5),
      Msg50Body(30).Int32(1001).Word(5),        Msg50Body(31).Int32(1001).Byte(0),
      Msg50Body(42).Int32(100258058).Int32(5),  Msg50Body(43).Int32(1001).Byte(20),
      Msg50Body(45).Int32(1001).Byte(1),        Msg50Body(118).Int32(1001).Byte(1),
      Msg50Body(119).Int32(1001).Int32(1001).Byte(3), Msg50Body(191).Int32(1001).Byte(3),
      Msg50Body(196)};
  // A nonzero mark is needed because 196 clears the own character's states during a battle. With 0
  // here the last check could not tell whether it had run.
  OwnRole->FStates[3] = 7;
  for (const Msg50Body& body : bodies) Receive169(body);
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(OwnRole->FStates[3], 7);
}

TEST_F(SpecialFighters, ALivingFighterIsHurtOrHealedAFallenOneOnlyTakesTheLife) {
  BattleFixture battle(14, 1201);
  TDZ_Fight& f = battle.Fight();
  // No life is set for this fighter, and the checks below expect him to count as fallen: he takes
  // the 50, with no hurt, heal or death mark.
  Human& fallen = battle.CampOne(1, 7001, 3, 3);
  Human& hurt = battle.CampOne(2, 7002, 4, 4);
  hurt.FLife = 800;
  hurt.FMaxLife = 1000;
  Human& healed = battle.CampOne(3, 7003, 5, 5);
  healed.FLife = 100;
  healed.FMaxLife = 100;
  // The merged list holds copies of the fighters, so it is built after their lives are set and
  // before the message. The handler then has to write both places.
  f.MergeActorLists();
  f.FLifeUpdated = 0;
  // One message carries several pairs of id and life. The last id, 9999, belongs to nobody and
  // must be passed over without an error.
  Receive169(Msg50Body(30).Int32(7001).Word(50).Int32(7002).Word(500).Int32(7003).Word(300).Int32(9999).Word(1));
  EXPECT_EQ(fallen.FLife, 50);
  EXPECT_EQ(fallen.FHurt + fallen.FHealed + fallen.FLifeChanged, 0);
  EXPECT_EQ(fallen.FDead, 0);
  EXPECT_EQ(hurt.FLife, 500);
  EXPECT_EQ(hurt.FHurt, 1);
  // The delta is the old life less the new one: 800 - 500 = 300 for a hurt, and 100 - 300 = -200
  // for a healing.
  EXPECT_EQ(hurt.FLifeDelta, 300);
  EXPECT_EQ(hurt.FMaxLife, 1000);
  EXPECT_EQ(healed.FHealed, 1);
  EXPECT_EQ(healed.FLifeDelta, -200);
  // A new life above the greatest life raises it, here from 100 to 300, while 500 leaves the hurt
  // fighter's 1000 alone.
  EXPECT_EQ(healed.FMaxLife, 300);
  EXPECT_EQ(f.FLifeUpdated, 1);
  EXPECT_EQ(f.FAllFighters[f.FindById(7002)].FLife, 500);  // the merged copy too
  Receive169(Msg50Body(30).Int32(7002).Word(0));
  EXPECT_EQ(hurt.FDead, 1);
}

TEST_F(SpecialFighters, ABossTakesItsGreatestLifeAndNewBehaviourFromItsLife) {
  BattleFixture battle(13, 9601);
  // A camp-2 id is 100000000 plus the camp index times 100000 plus the character id, so 100258058
  // is index 2 and character 58058.
  Human& boss = battle.CampTwo(2, 100258058, 10, 10);
  boss.FCharId = 58058;
  boss.FLife = 5000;
  boss.FMaxLife = 5000;
  Human& other = battle.CampTwo(3, 100358001, 11, 11);
  other.FCharId = 58001;
  other.FLife = 10;
  other.FMaxLife = 10;
  Human& player = battle.CampOne(1, 7001, 3, 3);
  player.FLife = 100;
  Receive169(Msg50Body(42).Int32(100258058).Int32(4000).Int32(100358001).Int32(20).Int32(7001).Int32(90));
  // The message only brings a life of 4000. The 600000 comes from the handler's own rule for this
  // boss, not from the message.
  EXPECT_EQ(boss.FMaxLife, 600000);
  EXPECT_EQ(boss.FAiReset, 1);
  EXPECT_EQ(boss.FBehaviour[0], 35);  // the boss behaviour of kind 13
  EXPECT_EQ(boss.FLife, 4000);
  EXPECT_EQ(boss.FHurt, 1);
  EXPECT_EQ(other.FMaxLife, 20);  // its own greatest life, raised
  EXPECT_EQ(other.FAiReset, 0);
  EXPECT_EQ(player.FLife, 90);
  // A boss at life 0 still takes its greatest life and behaviour, no life.
  boss.FLife = 0;
  // Lowered on purpose, so that finding 600000 again proves the second message wrote it.
  boss.FMaxLife = 1;
  boss.FAiReset = 0;
  Receive169(Msg50Body(42).Int32(100258058).Int32(300));
  EXPECT_EQ(boss.FMaxLife, 600000);
  EXPECT_EQ(boss.FAiReset, 1);
  // Sub-code 42 leaves a fallen fighter at 0 although the message says 300, unlike 30, which gives
  // him the life.
  EXPECT_EQ(boss.FLife, 0);
  // A camp-2 index past the camp ends the message; what came before stays.
  EXPECT_THROW(Receive169(Msg50Body(42).Int32(7001).Int32(80).Int32(125058058).Int32(1).Int32(7001).Int32(70)),
               ERangeError);
  // 125058058 means index 250, which is out of range. The 80 before it has been applied, and the
  // 70 after it is never reached.
  EXPECT_EQ(player.FLife, 80);
}

TEST_F(SpecialFighters, PointsAreCappedOnlyBy29) {
  BattleFixture battle(14, 1201);
  // Sub-codes 29 and 41 carry no id, so the points go to the own character, 1001, in slot 0.
  Human& own = battle.CampOne(0, 1001, 3, 3);
  Receive169(Msg50Body(29).Word(1500));
  EXPECT_EQ(own.FNeili, 1000);
  Receive169(Msg50Body(41).Word(1500));
  EXPECT_EQ(own.FNeili, 1500);
}

TEST_F(SpecialFighters, PoisonNamesTheRolesArtAndACureEndsIt) {
  BattleFixture battle(14, 1201);
  TDZ_Fight& f = battle.Fight();
  Human& a = battle.CampOne(1, 7001, 3, 3);
  a.FName.Set(GB("张三"));
  // Code 30 is not accepted as a poison: no notice appears and the value stays 0, whereas 29 just
  // below is taken.
  Receive169(Msg50Body(31).Int32(7001).Byte(30));
  EXPECT_TRUE(TakeNotices().empty());
  EXPECT_EQ(a.FPoisonValue, 0);
  Receive169(Msg50Body(31).Int32(7001).Byte(29).Int32(9999).Byte(28));
  EXPECT_EQ(a.FPoisonValue, 200);
  EXPECT_EQ(a.FPoisonLevel, 200);
  ASSERT_NE(f.FExtraTimers[3], nullptr);
  EXPECT_EQ(f.FExtraTimers[3]->FText, "3");
  // The stopwatch in slot 3 is shared: the poison of 43 replaces the text "3" left by 31 with "4".
  Receive169(Msg50Body(43).Int32(7001).Byte(20));
  EXPECT_EQ(f.FExtraTimers[3]->FText, "4");
  Receive169(Msg50Body(43).Int32(7001).Byte(29));  // not a poison of 43
  EXPECT_EQ(f.FExtraTimers[3]->FText, "4");
  // Code 0 is the cure. It clears value and level and also removes the stopwatch, so the slot is
  // null again.
  Receive169(Msg50Body(31).Int32(7001).Byte(0));
  EXPECT_EQ(a.FPoisonValue + a.FPoisonLevel, 0);
  EXPECT_EQ(f.FExtraTimers[3], nullptr);
  // The two refused codes leave no notice. The poison of 31 is named from ZOV_NpcMartial, that of
  // 43 from Eminent_Fight.
  EXPECT_EQ(TakeNotices(), (Strings{GB("张三中了") + GB(ZOV_NpcMartial[29].Name2),
                                    GB("张三中了") + GB(Eminent_Fight[20].ArtName), GB("张三中毒状态已解除")}));
  // The notices keep to their lengths: 34 bytes, 24 before the art name.
  a.FName.Set(std::string(20, 'x'));
  Receive169(Msg50Body(31).Int32(7001).Byte(0).Int32(7001).Byte(32));
  // At two bytes a character the cure text is 14 bytes, so a 20-byte name fills the 34 exactly,
  // and 20 + 4 makes the 24 before the art name.
  EXPECT_EQ(TakeNotices(), (Strings{(std::string(20, 'x') + GB("中毒状态已解除")).substr(0, 34),
                                    std::string(20, 'x') + GB("中了") + GB(ZOV_NpcMartial[32].Name2)}));
}

TEST_F(SpecialFighters, TitlesShieldsAndStates) {
  BattleFixture battle(14, 1201);
  TDZ_Fight& f = battle.Fight();
  Human& a = battle.CampOne(1, 7001, 3, 3);
  a.FScreenX = 200;
  a.FScreenY = 100;
  Human& b = battle.CampOne(2, 7002, 4, 4);
  Receive169(Msg50Body(191).Int32(7001).Byte(3).Int32(7002).Byte(9));
  EXPECT_EQ(a.FArtNameText.Str(), GB("铁甲"));
  EXPECT_EQ(a.FArtNameStep, 1);
  // The title is placed relative to the fighter's screen position: 200 + 120 = 320 and 100 + 30 =
  // 130. Code 9 starts no title for the other fighter.
  EXPECT_EQ(a.FArtNameX, 320);
  EXPECT_EQ(a.FArtNameY, 130);
  EXPECT_EQ(b.FArtNameStep, 0);
  // Both ids are sent, and the shield code decides who carries it: 4 goes to the second fighter, 3
  // to the first.
  Receive169(Msg50Body(119).Int32(7001).Int32(7002).Byte(4));
  EXPECT_EQ(a.FShieldKind, 0);
  EXPECT_EQ(b.FShieldKind, 4);
  EXPECT_EQ(b.FShieldLift, 1);
  Receive169(Msg50Body(119).Int32(7001).Int32(7002).Byte(3));
  EXPECT_EQ(a.FShieldKind, 3);
  Receive169(Msg50Body(118).Int32(7002).Byte(1));
  EXPECT_EQ(b.FShieldKind, 6);
  Receive169(Msg50Body(118).Int32(7002).Byte(2));
  EXPECT_EQ(b.FShieldKind + b.FShieldLift, 0);
  Receive169(Msg50Body(45).Int32(7001).Byte(1));
  EXPECT_EQ(a.FStateStart, 1);
  EXPECT_EQ(a.FStateCounter, 21);
  // Filled by hand so that the end message has something to clear.
  a.FStateValues[0] = 9;
  Receive169(Msg50Body(45).Int32(7001).Byte(2));
  EXPECT_EQ(a.FStateEnd, 1);
  EXPECT_EQ(a.FStateValues[0], 0);
  // 196 ends the players' states, the own character's too; 197 the others'.
  Human& npc = battle.CampTwo(0, 100058001, 9, 9);
  a.FStatus[5] = npc.FStatus[5] = 3;
  OwnRole->FStates[5] = 3;
  // Merged again after the states are set, so the copy of 7001 starts at 3 and its 0 below shows
  // that 196 reaches the copy too.
  f.MergeActorLists();
  Receive169(Msg50Body(196));
  EXPECT_EQ(a.FStatus[5], 0);
  EXPECT_EQ(f.FAllFighters[f.FindById(7001)].FStatus[5], 0);
  EXPECT_EQ(OwnRole->FStates[5], 0);
  EXPECT_EQ(npc.FStatus[5], 3);
  Receive169(Msg50Body(197));
  EXPECT_EQ(npc.FStatus[5], 0);
}

TEST_F(SpecialFighters, NamedStopwatchesTakeTheCharactersNameAndThePaceQuickens) {
  BattleFixture battle(13, 9601);
  TDZ_Fight& f = battle.Fight();
  Human& own = battle.CampOne(0, 1001, 3, 3);
  own.FMoveRange = 4;
  const std::string name = wb_Mans->MyRole->GetName();
  // The stopwatch slot is the byte less one: 2 fills slot 1, 4 would be slot 3 and the 3 sent
  // below would be slot 2.
  Receive169(Msg50Body(28).Int32(1001).Byte(2));
  Receive169(Msg50Body(28).Int32(1001).Byte(4));  // the poison's stopwatch is not named
  ASSERT_NE(f.FExtraTimers[1], nullptr);
  EXPECT_EQ(f.FExtraTimers[1]->FText, name);
  EXPECT_EQ(f.FExtraTimers[3], nullptr);
  Receive169(Msg50Body(40).Int32(424242).Byte(3));  // not on the map: no stopwatch
  EXPECT_EQ(f.FExtraTimers[2], nullptr);
  // The range started at 4. The action value follows the new 8 and may exceed it by less than 0.1.
  EXPECT_EQ(own.FMoveRange, 8);
  EXPECT_GE(f.FActionValue, 8);
  EXPECT_LT(f.FActionValue, 8.1L);
}

}  // namespace
