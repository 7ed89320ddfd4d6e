// The mahjong table fed through message 184 and the player's presses as the
// scene routes them; the win test on hands built into the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>

#include "engine/wb_graph.h"
#include "games/tables/table_games.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/le_fields.h"
#include "testkit/mahjong_pictures.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

namespace {

std::string I32(int32_t V) {
  const uint32_t u = uint32_t(V);
  return std::string{char(u & 0xFF), char(u >> 8 & 0xFF), char(u >> 16 & 0xFF), char(u >> 24 & 0xFF)};
}
std::vector<std::string> Tiles(std::initializer_list<int32_t> Codes) {
  std::vector<std::string> t;
  for (const int32_t c : Codes) t.push_back(MjTile(c));
  return t;
}

class MahjongTable : public testing::Test {
protected:
  void SetUp() override {
    RegisterAllHandlers(FTable);
    MakeChatWindow();
    TickClock = 100000;
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    SceneCtrl->FGameTable.FTablePlayerIds = {2001, 1001, 3001, 4001};
    SceneCtrl->FGameTable.FTableNo = 7;
    SceneCtrl->FGameTable.FTableMoveTime = 15;
  }
  void TearDown() override {
    SceneCtrl.reset();
    ZovMj.reset();
    OwnRole.reset();
    MenuHandler.reset();
    BackBuffer.reset();
    FreeChatWindow();
  }
  TZOV_Mj& Start() {
    SceneCtrl->StartMiniGame(38);
    FRequests.Clear();
    return *ZovMj;
  }
  void Send(const std::string& Body) { FTable.Dispatch(FStage, 184, Body); }
  // The deal: the dealer, round wind 1, scores 0, the own tiles.
  void Deal(int32_t Dealer, std::initializer_list<int32_t> Hand) {
    std::string body = Bytes({52}) + I32(Dealer) + Bytes({1}) + I32(0);
    for (int32_t s = 0; s < 4; ++s) body += I32(60000 + 100 * s);
    for (const int32_t t : Hand) body += char(t);
    Send(body);
  }
  // The start state through: the dice, then 600 ms of frames.
  void Play() {
    Send(Bytes({51, 2, 3, 4}));
    ZovMj->Paint();
    FClock->Advance(600);
    ZovMj->Paint();
    ASSERT_EQ(ZovMj->FState, 0);
    ZovMj->Paint();  // the first frame of play
  }
  void Click(int32_t X, int32_t Y) {
    SceneCtrl->MiniGameMouseMove(0, X, Y);
    SceneCtrl->MiniGameMouseDown(0, 0, X, Y);
  }
  void ClickHandTile(int32_t I) { Click(384 + ZovMj->HandShift() + 21 * I + 5, 410); }
  void ClickButton(int32_t J) { Click(400 + 50 * J + 5, 455); }
  std::string LastNotice() { return QueuedNotices().empty() ? std::string() : QueuedNotices().back().Text; }

  ScopedTestClock FClock;
  ReceiveTable FTable;
  Twb_StageCtrl FStage;
  ScopedRequestBuilder FRequests;
};

}  // namespace

TEST(MahjongSeats, ViewSeatsTurnWithTheOwnSeat) {
  TZOV_Mj mj;
  mj.FOwnSeat = 3;
  const std::map<int32_t, int32_t> want = {{3, 1}, {4, 2}, {1, 3}, {2, 4}};
  for (const auto& [server, view] : want) EXPECT_EQ(mj.ToViewSeat(server), view) << server;
  mj.FOwnSeat = 0;  // not at the table: everything at the bottom
  for (int32_t s = 1; s <= 4; ++s) EXPECT_EQ(mj.ToViewSeat(s), 1);
  const std::map<int32_t, int32_t> avatars = {{2, 3}, {12, 3}, {4, 4}, {138, 5}, {129, 6}, {130, 7}, {131, 8}, {132, 9}, {1, 1}, {200, 1}};
  for (const auto& [figure, avatar] : avatars) EXPECT_EQ(TZOV_Mj::FigureToAvatar(uint8_t(figure)), avatar) << figure;
}

// Another seat's discard: the claims the sorted hand allows; with none the
// player passes at once.
TEST_F(MahjongTable, ADiscardEnablesTheClaimsOfNeighbouringTilesOrPassesAtOnce) {
  struct Case {
    std::initializer_list<int32_t> Hand;
    int32_t Discard;
    bool Chow, Pong, Kong;
  };
  const Case cases[] = {
      {{12, 13, 25, 26, 31, 32, 33, 34, 35, 36, 37, 5, 6}, 11, true, false, false},
      {{12, 13, 25, 27, 31, 32, 33, 34, 35, 36, 37, 5, 7}, 14, true, false, false},
      {{12, 13, 25, 27, 31, 32, 33, 34, 35, 36, 37, 5, 7}, 12, false, false, false},
      {{12, 14, 25, 27, 31, 32, 33, 34, 35, 36, 37, 5, 7}, 13, true, false, false},
      // 12 and 14 are no neighbours with a 13 between them.
      {{12, 13, 14, 27, 31, 32, 33, 34, 35, 36, 37, 5, 7}, 13, false, false, false},
      {{12, 12, 25, 27, 31, 32, 33, 34, 35, 36, 37, 5, 7}, 12, false, true, false},
      {{12, 12, 12, 27, 31, 32, 33, 34, 35, 36, 37, 5, 7}, 12, false, true, true},
      // Honours make no runs.
      {{32, 33, 25, 27, 11, 17, 19, 1, 3, 5, 7, 21, 23}, 31, false, false, false},
  };
  for (const Case& c : cases) {
    ZovMj.reset();
    TZOV_Mj& mj = Start();
    Deal(3001, c.Hand);
    Play();
    Send(Bytes({61, 2, 60}));  // the own turn is next
    FRequests.Clear();
    Send(Bytes({59, 1, 1, c.Discard}));
    const std::string hand = testing::PrintToString(std::vector<int32_t>(c.Hand)) + " " + std::to_string(c.Discard);
    EXPECT_EQ(mj.FClaims[4], c.Chow) << hand;
    EXPECT_EQ(mj.FClaims[3], c.Pong) << hand;
    EXPECT_EQ(mj.FClaims[8], c.Kong) << hand;
    const bool any = c.Chow || c.Pong || c.Kong;
    EXPECT_EQ(FRequests.Queued(), any ? std::vector<std::string>{} : std::vector<std::string>{Hex("98 34 03 07 02")})
        << hand;
  }
}

// Two ways to chow: the player picks the pair; a tile of the picked code
// drops the pick; a pair that is no run with the discard is refused.
TEST_F(MahjongTable, TheChowButtonWithTwoWaysPicksThePair) {
  TZOV_Mj& mj = Start();
  Deal(3001, {11, 12, 14, 15, 31, 32, 33, 34, 35, 36, 37, 5, 7});
  Play();
  Send(Bytes({61, 2, 60}));
  Send(Bytes({59, 1, 1, 13}));
  ASSERT_EQ(mj.FClaims[4], 1);
  FRequests.Clear();
  ClickButton(4);
  EXPECT_EQ(LastNotice(), GB("请先按\"吃牌钮\" ,再选出2张牌"));
  EXPECT_TRUE(FRequests.Queued().empty());
  // The hand: 05 07 11 12 14 15 31 ...; pick 12, then 12 again drops it.
  ClickHandTile(3);
  EXPECT_EQ(mj.FChowPick, Tiles({12}));
  EXPECT_EQ(mj.FChowMarks[3], 1);
  ClickHandTile(3);
  EXPECT_TRUE(mj.FChowPick.empty());
  // 11 and 15 are no run with 13.
  ClickHandTile(2);
  ClickHandTile(5);
  EXPECT_EQ(LastNotice(), GB("吃牌方式不合理"));
  EXPECT_TRUE(mj.FChowPick.empty());
  EXPECT_TRUE(FRequests.Queued().empty());
  ClickHandTile(3);
  ClickHandTile(4);
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 32 03 07 0D 0C 0E")});
  // The server's chow: the run is exposed, the discard leaves the pool.
  Send(Bytes({60, 1, 2, 13, 12, 14}));
  EXPECT_EQ(mj.FExposed[1], Tiles({12, 13, 14}));
  EXPECT_EQ(mj.FHands[1], Tiles({5, 7, 11, 15, 31, 32, 33, 34, 35, 36, 37}));
  EXPECT_EQ(mj.LatestDiscard(), 0);
  EXPECT_EQ(mj.FMeldKinds[0], 3);
  EXPECT_EQ(mj.FMeldTiles[0], 12);
}

// A chow needs the discard before the first free slot: an emptied pool
// has none, and a full pool's is its last slot.
TEST(MahjongChow, ThePickIsCheckedAgainstTheDiscardBeforeTheFirstFreeSlot) {
  TZOV_Mj mj;
  mj.FChowPick = Tiles({12, 14});
  EXPECT_FALSE(mj.IsValidChow(mj.FirstEmptySlot()));  // empty pool: slot 0 is free
  for (int32_t i = 0; i < TZOV_Mj::PoolSlots; ++i) mj.AddDiscard(i == TZOV_Mj::PoolSlots - 1 ? 13 : 5);
  EXPECT_EQ(mj.FirstEmptySlot(), TZOV_Mj::PoolSlots);
  EXPECT_TRUE(mj.IsValidChow(mj.FirstEmptySlot()));
  mj.AddDiscard(15);  // no room: dropped
  EXPECT_EQ(mj.LatestDiscard(), 13);
  mj.RemoveClaimedDiscard(13);
  EXPECT_EQ(mj.FLatestDiscard, 5);
  mj.FChowPick = Tiles({4, 6});
  EXPECT_EQ(mj.FirstEmptySlot(), TZOV_Mj::PoolSlots - 1);
  EXPECT_TRUE(mj.IsValidChow(mj.FirstEmptySlot()));
  mj.FPool = {};
  EXPECT_FALSE(mj.IsValidChow(1));
}

// The own turn: a discard click needs 14 tiles, or 13 and a drawn one;
// the drawn tile is clicked where it lies.
TEST_F(MahjongTable, DiscardsNeedAFullHandAndGoByTheClickedTile) {
  TZOV_Mj& mj = Start();
  Deal(3001, {1, 2, 3, 5, 6, 11, 13, 15, 22, 24, 26, 31, 32});
  Play();
  Send(Bytes({61, 2, 60}));
  ClickHandTile(0);
  EXPECT_TRUE(FRequests.Queued().empty());
  Send(Bytes({58, 1, 2, 17}));
  EXPECT_EQ(mj.FDrawnTile, 17);
  EXPECT_EQ(LastNotice(), GB("已摸牌"));
  ClickHandTile(12);
  Click(384 + 21 * 13 + 5, 410);  // the drawn tile
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 31 03 07 20"), Hex("98 31 03 07 11")}));
  // The echo of a hand tile: the drawn tile joins the hand.
  Send(Bytes({59, 1, 2, 32}));
  EXPECT_EQ(mj.FDrawnTile, 0);
  EXPECT_EQ(mj.FHands[1], Tiles({1, 2, 3, 5, 6, 11, 13, 15, 17, 22, 24, 26, 31}));
  EXPECT_EQ(mj.LatestDiscard(), 32);
}

// Two concealed kongs shift the hand 136 pixels, and its click areas too.
TEST_F(MahjongTable, ConcealedKongsShiftTheHandAndItsClicks) {
  TZOV_Mj& mj = Start();
  Deal(1001, {5, 5, 5, 5, 6, 6, 6, 6, 11, 13, 15, 22, 24, 26});
  Play();
  Send(Bytes({61, 2, 60}));
  Send(Bytes({56, 1, 2, 5, 31}));
  Send(Bytes({56, 1, 2, 6, 32}));
  EXPECT_EQ(mj.FConcealedKongs[1], Tiles({5, 6}));
  EXPECT_EQ(mj.FHands[1], Tiles({11, 13, 15, 22, 24, 26, 31, 32}));
  EXPECT_EQ(mj.HandShift(), 136);
  FRequests.Clear();
  Click(384 + 5, 410);  // where the first tile lay: a kong's back now
  EXPECT_TRUE(FRequests.Queued().empty());
  Click(384 + 136 + 5, 410);
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 31 03 07 0B")});
}

// Flowers: a replacement that is itself a flower is reported at once and
// by the next frame's reveal; a drawn flower never enters the hand.
TEST_F(MahjongTable, FlowersAreReportedAndLeaveTheHand) {
  TZOV_Mj& mj = Start();
  Deal(3001, {1, 2, 3, 5, 6, 11, 13, 15, 22, 24, 26, 31, 41});
  Play();
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 2B 03 07 02 29")});
  EXPECT_EQ(mj.FHands[1].size(), 12u);
  FRequests.Clear();
  Send(Bytes({53, 2, 1, 42, 41}));
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 2B 03 07 02 2A")});
  EXPECT_EQ(mj.FExposed[1], Tiles({41}));
  mj.Paint();
  EXPECT_EQ(FRequests.Queued(), (std::vector<std::string>{Hex("98 2B 03 07 02 2A"), Hex("98 2B 03 07 02 2A")}));
  FRequests.Clear();
  Send(Bytes({61, 2, 60}));
  Send(Bytes({58, 1, 2, 43}));
  EXPECT_EQ(mj.FDrawnTile, 0);
  mj.Paint();
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 2B 03 07 02 2B")});
}

// The start: the host's countdown asks for the dice once, a click first
// makes the countdown send nothing, a guest never asks.
TEST_F(MahjongTable, TheStartCountdownRollsTheDiceOnceFromTheHost) {
  struct Case {
    std::vector<int32_t> Ids;
    bool ClickFirst;
    size_t Requests;
  };
  const Case cases[] = {{{1001, 2001, 3001, 4001}, false, 1},
                        {{1001, 2001, 3001, 4001}, true, 1},
                        {{2001, 1001, 3001, 4001}, false, 0},
                        {{2001, 1001, 3001, 4001}, true, 0}};
  for (const Case& c : cases) {
    ZovMj.reset();
    SceneCtrl->FGameTable.FTablePlayerIds = c.Ids;
    TZOV_Mj& mj = Start();
    mj.Paint();
    if (c.ClickFirst) Click(510, 270);
    for (int32_t frame = 0; frame < 80; ++frame) {
      FClock->Advance(100);
      mj.Paint();
    }
    const std::vector<std::string> want(c.Requests, Hex("98 29 03 07"));
    EXPECT_EQ(FRequests.Queued(), want) << c.Ids[0] << " " << c.ClickFirst;
    EXPECT_EQ(mj.FState, 1);  // the dice are not known yet
  }
}

// The first deal of a table resets nothing: the start state shows the dice.
// A later deal follows the next-hand request and starts afresh.
TEST_F(MahjongTable, OnlyADealAfterTheNextHandRequestResetsTheHand) {
  TZOV_Mj& mj = Start();
  Send(Bytes({51, 2, 3, 4}));
  Deal(3001, {1, 2, 3});
  EXPECT_EQ(mj.FState, 1);
  EXPECT_EQ(mj.FDice[1], 2);
  EXPECT_EQ(mj.FHands[1], Tiles({1, 2, 3}));
  EXPECT_EQ(mj.FTurnSeat, 3);
  EXPECT_EQ(mj.FDealerSeat, 3);
  EXPECT_EQ(mj.FSeatScores[1], 100);
  // A dealer who is not at the table: nobody's turn.
  Deal(9999, {5});
  EXPECT_EQ(mj.FTurnSeat, 5);
  EXPECT_FALSE(mj.OwnTurn());
  EXPECT_EQ(mj.FHands[1], Tiles({1, 2, 3, 5}));
  // The drawn hand, then the next hand.
  Send(Bytes({54, 0}));
  EXPECT_EQ(mj.FState, 2);
  EXPECT_EQ(mj.FPatterns, Tiles({37}));
  EXPECT_EQ(LastNotice(), GB("流  局"));
  // Play messages wait while the result shows.
  Send(Bytes({58, 1, 2, 9}));
  EXPECT_EQ(mj.FDrawnTile, 0);
  FRequests.Clear();
  Click(650, 340);
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 33 03 07 02 01")});
  Deal(1001, {7, 8});
  EXPECT_EQ(mj.FState, 0);
  EXPECT_EQ(mj.FHands[1], Tiles({7, 8}));
}

// The hand result: every seat's revealed hand, triplets thrice; codes the
// table does not hold are not shown; the winner's name when in view.
TEST_F(MahjongTable, TheHandResultRevealsEveryHand) {
  TZOV_Mj& mj = Start();
  Deal(3001, {1, 2, 3});
  std::string body = Bytes({54, 2, 9, 3, 0, 45, 23});
  body += Bytes({1, 31, 2, 5, 6});  // seat 1: triplet of 31, then 5 and 6
  body += Bytes({0, 1, 9});
  body += Bytes({0, 0});
  body += Bytes({2, 11, 12, 0});
  Send(body);
  EXPECT_EQ(mj.FState, 2);
  EXPECT_EQ(mj.FPatterns, Tiles({0, 23}));
  EXPECT_EQ(mj.FHands[4], Tiles({5, 6, 31, 31, 31}));  // server seat 1 sits left of seat 2
  EXPECT_EQ(mj.FHands[1], Tiles({9}));
  EXPECT_TRUE(mj.FHands[2].empty());
  EXPECT_EQ(mj.FHands[3], Tiles({11, 11, 11, 12, 12, 12}));
  // Scores arrive with 60000 added.
  Send(Bytes({64}) + I32(60010) + I32(59990) + I32(60000) + I32(60000));
  EXPECT_EQ(mj.FSeatGains[0], 10);
  EXPECT_EQ(mj.FSeatGains[1], -10);
  // A replacement of 40 tiles for the own seat stops at the sort buffer's 30.
  Send(Bytes({53, 2, 40}) + std::string(40, char(7)) + std::string(40, char(7)));
  EXPECT_EQ(mj.FHands[1].size(), size_t(TZOV_Mj::SortBufSize));
  EXPECT_EQ(mj.FExposed[1].size(), TZOV_Mj::MostExposed);
}

// Ending: 62 with 2 closes the table through the scene.
TEST_F(MahjongTable, TheServerClosesTheTable) {
  Start();
  MiniGameWon = 5;
  Send(Bytes({62, 1}));
  EXPECT_EQ(FRequests.Queued(), std::vector<std::string>{Hex("98 33 03 07 02 01")});
  Send(Bytes({62, 2}));
  EXPECT_FALSE(ZovMj);
  EXPECT_EQ(MiniGameWon, 0);
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  SceneCtrl->FlushReleasedGames();
  Send(Bytes({59, 1, 1, 5}));  // no table: nothing
}

// The screen: the pool is drawn packed over an emptied slot.
TEST_F(MahjongTable, ThePoolIsDrawnPackedOverAnEmptiedSlot) {
  ScopedDataFolder data;
  WriteMahjongPictures();
  TZOV_Mj& mj = Start();
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  Deal(3001, {1, 2, 3});
  Play();
  mj.AddDiscard(5);
  mj.AddDiscard(12);
  mj.AddDiscard(27);
  mj.RemoveClaimedDiscard(12);
  mj.Paint();
  const auto pixel = [](int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; };
  EXPECT_EQ(pixel(384 + 10, 137 + 10), MahjongTileColour(0, 5));
  EXPECT_EQ(pixel(384 + 21 + 10, 137 + 10), MahjongTileColour(2, 7));
}

// Another seat's discard completes the hand: the win button sends the
// hand with the discard appended, no concealed kong, and the codes.
TEST_F(MahjongTable, TheWinButtonDeclaresTheHandWithTheDiscard) {
  TZOV_Mj& mj = Start();
  Deal(3001, {22, 22, 23, 23, 24, 24, 25, 25, 26, 26, 27, 27, 28});
  Play();
  Send(Bytes({59, 1, 1, 28}));
  EXPECT_EQ(mj.FClaims[1], 1);
  EXPECT_TRUE(FRequests.Queued().empty());  // a claim is possible: no pass
  ClickButton(1);
  EXPECT_EQ(FRequests.Queued(),
            std::vector<std::string>{Hex("98 2C 03 07 10 0E 16 16 17 17 18 18 19 19 1A 1A 1B 1B 1C 1C 00 07 17 0D 0F 0A 26")});
  EXPECT_EQ(mj.FWinReady, 0);
  FRequests.Clear();
  ClickButton(1);  // pressed once only
  EXPECT_TRUE(FRequests.Queued().empty());
}

// A pong made a kong keeps its place: its middle tile turns face down; a
// tile added to a pong a seat does not hold changes nothing.
TEST_F(MahjongTable, AnAddedKongTurnsThePongsMiddleTile) {
  TZOV_Mj& mj = Start();
  Deal(3001, {5, 5, 5, 6, 7, 11, 13, 15, 22, 24, 26, 31, 32});
  Play();
  Send(Bytes({59, 1, 1, 5}));
  Send(Bytes({57, 1, 2, 5}));
  EXPECT_EQ(mj.FExposed[1], Tiles({5, 5, 5}));
  EXPECT_EQ(mj.FHands[1], Tiles({5, 6, 7, 11, 13, 15, 22, 24, 26, 31, 32}));
  EXPECT_EQ(mj.LatestDiscard(), 0);
  Send(Bytes({63, 2, 5, 33}));
  EXPECT_EQ(mj.FExposed[1], Tiles({5, 51, 5}));
  EXPECT_EQ(mj.FHands[1], Tiles({6, 7, 11, 13, 15, 22, 24, 26, 31, 32, 33}));
  Send(Bytes({57, 1, 3, 9}));
  Send(Bytes({63, 3, 8, 0}));
  EXPECT_EQ(mj.FExposed[2], Tiles({9, 9, 9}));
}

// A pong that can take the held fourth tile enables the kong button on the
// own turn, unless the player was the last to discard.
TEST_F(MahjongTable, TheCheckAfterTheOwnDiscardClearsTheDiscardKong) {
  for (const bool ownDiscardLast : {false, true}) {
    ZovMj.reset();
    TZOV_Mj& mj = Start();
    Deal(3001, {5, 5, 5, 6, 7, 11, 13, 15, 22, 24, 26, 31, 32});
    Play();
    Send(Bytes({59, 1, 1, 5}));
    Send(Bytes({57, 1, 2, 5}));
    Send(Bytes({61, 2, 60}));
    if (ownDiscardLast) Send(Bytes({59, 1, 2, 32}));
    Send(Bytes({53, 2, 1, 9, 41}));  // a replacement: the claims are checked again
    EXPECT_EQ(mj.FClaims[8], ownDiscardLast ? 0 : 1) << ownDiscardLast;
    EXPECT_EQ(mj.FAddKongReady, 1) << ownDiscardLast;
    EXPECT_EQ(mj.FAddKongTile, 5) << ownDiscardLast;
  }
}
