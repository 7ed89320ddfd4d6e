// Battle kind 19's small-map click, as the war window's map item sends it.
#include "contests/warkind19_battle_mode.h"

#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "battle/battle_test_support.h"
#include "role/wb_role.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"

namespace {

struct MapClick : ::testing::Test {
  ScopedRequestBuilder Requests;
  std::unique_ptr<BattleFixture> Battle;
  Human* Own = nullptr;
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = kOwnId;
    MakeChatWindow();
    Start(1);
  }
  void TearDown() override {
    Battle.reset();
    FreeChatWindow();
    OwnRole.reset();
  }
  void Start(uint8_t Kind) {
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind, 0, std::vector<std::string>(12, "............"));
    TDZ_Fight& f = Battle->Fight();
    f.FGridMax = 11;
    Own = &Battle->CampOne(0, kOwnId, 5, 5);
    Battle->CampTwo(0, 100000201, 6, 5);
    f.MergeActorLists();
  }
  TDZ_Fight& F() { return Battle->Fight(); }
  std::vector<std::string> Sent() {
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
};

TEST_F(MapClick, TheSmallMapRowsAndTheNeighbourTest) {
  // dy 1..13 is row 23; dx above 30 adds one; outside kind 19 nothing goes out.
  SendMiniMapTarget(F(), 10, 13, 4089);
  EXPECT_TRUE(Sent().empty());
  Start(19);
  Own->FId = kOwnId;
  SendMiniMapTarget(F(), 31, 1, 4089);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], Hex("D1 07 E9 03 00 00 F9 0F 05 00 05 00 05 00 05 00"));
  ASSERT_EQ(sent[1].size(), 3u);
  const int32_t row = uint8_t(sent[1][2]);
  EXPECT_GE(row, 24 * 4 - 3);
  EXPECT_LE(row, 24 * 4);
  // On the edge of the grid the neighbours stay in int.
  Own->FCellX = 0;
  EXPECT_TRUE(F().IsNextToOwnCell(-1, 5));
  EXPECT_FALSE(F().IsNextToOwnCell(255, 5));
}

}  // namespace
