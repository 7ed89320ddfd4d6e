// The battle start reports and the movement and position requests.
#include <gtest/gtest.h>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "role/wb_role.h"
#include "testkit/battle_fixture.h"
#include "testkit/request_builder_fixture.h"

namespace {

// Gives each test a fresh own role and drops it afterwards, as OwnRole is a global that would
// otherwise reach the next test.
struct Reports : ::testing::Test {
  ScopedRequestBuilder Requests;
  void SetUp() override { OwnRole = std::make_unique<Twb_Role>(); }
  void TearDown() override { OwnRole.reset(); }
  std::vector<std::string> Sent() {
    // Copied before the queue is cleared, so each call returns just the requests made since the
    // last one.
    std::vector<std::string> sent = Requests.Queued();
    Requests.Clear();
    return sent;
  }
  static std::string Bytes(std::initializer_list<int> Values) {
    std::string s;
    for (int v : Values) s += char(uint8_t(v));
    return s;
  }
};

}  // namespace

TEST_F(Reports, OpeningReportsOfAGridWithOneEscapeStartCell) {
  // Each string is a row y and each character a column x, so the two e cells are (1,1) and (3,2).
  BattleFixture battle(1, 0, {"....", ".e..", "...e"});
  TDZ_Fight& fight = battle.Fight();
  fight.FGridMax = 3;
  DZ->FBattleId = 0x0102;
  // The session value expected for battle id 0x0102: its two bytes and 0x5A combined by xor, 0x59.
  const int s = 0x01 ^ 0x02 ^ 0x5A;
  battle.CampTwo(1, 100100007, 0, 0).FDestX = 9;
  fight.FFighters2[1].FDestY = 8;
  fight.FFighters2[1].FCamp = 2;
  fight.FFighters2[1].FEventObjNo = 0x0304;
  fight.FStartMark = 6;
  for (uint8_t code : {217, 210, 218, 219}) DZSendRequest(code, 0, 0);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 4u);
  // Escape cells listed y outer, x inner.
  EXPECT_EQ(sent[0], Bytes({217, 0x02, 0x01, s, 1, 1, 3, 2}));
  EXPECT_EQ(sent[1], Bytes({210, 0x02, 0x01, 0, 0, 4}));
  // The id 100100007 is 0x05F767A7, written low byte first. The twelve bytes add up to 727, or
  // 0x02D7, so the checksum starts D7 02.
  const std::string block = Bytes({1, s, 0xA7, 0x67, 0xF7, 0x05, 2, 9, 8, s, 0x04, 0x03});
  uint32_t sum = 0;
  for (char c : block) sum += uint8_t(c);
  // Twelve bytes add up to 3060 at most, so the two upper checksum bytes must be 0.
  EXPECT_EQ(sent[2], Bytes({218, int(sum & 0xFF), int(sum >> 8 & 0xFF), 0, 0}) + block);
  EXPECT_EQ(sent[3], Bytes({219, 6}));
}

TEST_F(Reports, RosterWithoutOpponentsIsChecksumCountAndSession) {
  BattleFixture battle(1);
  DZ->FBattleId = 0x0102;
  const int s = 0x01 ^ 0x02 ^ 0x5A;
  DZSendRequest(218, 0, 0);
  // The block is a zero count and the session value, so the sum is the session value itself.
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({218, s, 0, 0, 0, 0, s})});
  BattleFixture none(28);
  DZSendRequest(218, 0, 0);
  DZSendRequest(219, 0, 0);
  EXPECT_TRUE(Sent().empty());
}

TEST_F(Reports, OwnMoveIsSevenBytesOrEightWithAMoveStyle) {
  BattleFixture battle(1);
  TDZ_Fight& fight = battle.Fight();
  // For 211 the mode argument carries x and the value argument y.
  DZSendRequest(211, 5, 6);
  fight.FFighters1[0].FMoveStyle = 1;
  DZSendRequest(211, 5, 6);
  OwnRole->FReadiedArts[7] = 1005;
  DZSendRequest(211, 5, 6);
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].size(), 1u + 7);
  EXPECT_EQ(sent[0].substr(1, 2), Bytes({5, 6}));
  EXPECT_EQ(sent[1].size(), 1u + 8);
  // Index 8 is the style byte, after the code, two cell bytes, the session value and four tick
  // bytes.
  EXPECT_EQ(uint8_t(sent[1][8]), 1);
  EXPECT_EQ(uint8_t(sent[2][8]), 2);
  // Status 10 moves to the own cell instead; kinds 6 and 10 send nothing.
  fight.FFighters1[0].FStatus[10] = 1;
  fight.FFighters1[0].FCellX = 9;
  fight.FFighters1[0].FCellY = 3;
  DZSendRequest(211, 5, 6);
  EXPECT_EQ(Sent()[0].substr(1, 2), Bytes({9, 3}));
}

TEST_F(Reports, CellFacingAndCampChangeLayouts) {
  BattleFixture battle(1);
  // With battle id 0 the session value is plain 0x5A.
  DZ->FBattleId = 0;
  const int s = 0x5A;
  Human& own = battle.CampOne(0, 0x01020304, 7, 8);
  own.FFacing = 5;
  own.FCamp = 3;
  Human& other = battle.CampTwo(2, 100200009, 1, 1);
  other.FDestX = 11;
  other.FDestY = 12;
  other.FFacing = 6;
  other.FMoveStyle = 0;
  DZSendRequest(227, 0, 0);
  DZSendRequest(227, 1, 2);
  DZSendRequest(214, 0, 0);
  DZSendRequest(231, 1, 2);
  DZSendRequest(212, 1, 2);
  // The slot check throws and DZSendRequest swallows it, which leaves five messages from six
  // calls.
  DZSendRequest(227, 1, 250);  // outside camp 2: nothing
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 5u);
  EXPECT_EQ(sent[0], Bytes({227, 4, 3, 2, 1, 7, 8, 5, s}));
  EXPECT_EQ(sent[1], Bytes({227, 0x49, 0xEE, 0xF8, 0x05, 11, 12, 6, s}));
  EXPECT_EQ(sent[2], Bytes({214, 4, 3, 2, 1, 3, s}));
  EXPECT_EQ(sent[3], Bytes({231, 0x49, 0xEE, 0xF8, 0x05, 6}));
  // Only the size is compared, because the payload ends in the running tick count.
  EXPECT_EQ(sent[4].size(), 1u + 11);
  battle.Fight().FSubKind = 6;
  DZSendRequest(227, 0, 0);
  EXPECT_TRUE(Sent().empty());
}
