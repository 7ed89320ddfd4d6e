// The special battles' tallies, the second mark list and the war god's
// mark through code 169.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "contests/war_tables.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/contest_bodies.h"
#include "testkit/msg50_bodies.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

class BattleMarks : public ::testing::Test {
protected:
  BattleMarks() { Contests::RegisterHandlers(Table); }
  ~BattleMarks() override {
    for (TKindScoreList& list : KindScoreLists) list = {};
    wb_Mans.reset();
    PlayerManager.reset();
  }
  void Receive169(const std::string& Body) { Table.Dispatch(Stage, 169, Body); }
  Twb_StageCtrl Stage;
  ReceiveTable Table;
};

TEST_F(BattleMarks, TalliesAddUpAndTheLeaderIsTheLastOneAheadOfItsNeighbour) {
  Receive169(TallyBody(11, 60721, 4));
  Receive169(TallyBody(11, 60721, 6));
  Receive169(TallyBody(12, 60721, 3));
  Receive169(TallyBody(13, 60721, 5));
  Receive169(TallyBody(14, 60724, 50));  // no tally
  const TKindScoreList& tally = KindScoreLists[1];
  EXPECT_EQ(tally.Scores[0], 10);
  EXPECT_EQ(tally.Ids[2], 13);
  EXPECT_EQ(tally.LeadingId, 13);  // 10, 3, 5: not the highest
  for (const TKindScoreList& other : {KindScoreLists[0], KindScoreLists[2], KindScoreLists[3]})
    EXPECT_EQ(other.Ids[0], 0);
}

TEST_F(BattleMarks, TheSecondMarkListKeepsItsOrderWhenAMarkGoes) {
  BattleFixture battle(28, 1736603);
  TDZ_Fight& f = battle.Fight();
  for (uint8_t x : {3, 4, 5}) Receive169(Msg50Body(202).Byte(0).Byte(9).Byte(x));
  ASSERT_EQ(f.FMarkCounts[1], 3);
  Receive169(Msg50Body(202).Byte(1).Byte(9).Byte(3));
  EXPECT_EQ(f.FMarkCounts[1], 2);
  EXPECT_EQ(f.FMarks2[0].FMarkX, 5);  // the last took the place
  EXPECT_EQ(f.FMarks2[0].FValue, 37283);
  EXPECT_EQ(f.FMarks2[2].FUsed, 0);
  Receive169(Msg50Body(207).Byte(6));
  EXPECT_EQ(f.FMarkCounts[1], 0);
  EXPECT_EQ(f.FMarks2[0].FUsed, 0);
}

TEST_F(BattleMarks, TheWarGodsMarkMovesToTheNewOne) {
  PlayerManager = std::make_unique<Twb_PlayerManager>();
  PlayerRecord(7);
  PlayerRecord(8);
  Twb_Man& first = PutOwnMan(1000, 0, 0, 7);
  Twb_Man& second = *wb_Mans->GetMan(wb_Mans->AddMan(8));
  Receive169(Msg50Body(207).Byte(7).Int32(7));
  EXPECT_EQ(first.FFlashEffects[7].Active, 1);
  Receive169(Msg50Body(207).Byte(7).Int32(7));
  EXPECT_EQ(first.FFlashEffects[7].Active, 1);  // already marked: kept
  Receive169(Msg50Body(207).Byte(7).Int32(8));
  EXPECT_EQ(first.FFlashEffects[7].Active, 0);
  EXPECT_EQ(second.FFlashEffects[7].Active, 1);
  EXPECT_EQ(PlayerManager->FWarGodId, 8);
}

}  // namespace
