// The small sub-codes of 169 through the contests' sub-code table: the
// reward report, the remaining time, the requests sent at the server's
// bidding, the identifier list and the suit records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/battle_fixture.h"
#include "testkit/msg50_bodies.h"
#include "social/org/npc_talk.h"
#include "ui/wb_menu.h"

namespace {

using Strings = std::vector<std::string>;

class RewardMessages : public Msg50Fixture {
protected:
  RewardMessages() { Contests::RegisterHandlers(Table); }
  ~RewardMessages() override {
    SuitRecordCount = 0;
    StageCtrl->FIdCount = 0;
  }
  void Receive169(const Msg50Body& Body) { Table.Dispatch(*StageCtrl, 169, Body); }
  ReceiveTable Table;
};

TEST_F(RewardMessages, TheRewardReportNamesTheBankMoneyOnlyWhenThereIsAny) {
  Receive169(Msg50Body(44).Int32(500).Int32(0));
  EXPECT_EQ(TakeNotices(), Strings{GB("获得奖励金: 500")});
  Receive169(Msg50Body(44).Int32(0).Int32(70).Word(45028).Byte(3));
  const Strings notices = TakeNotices();
  ASSERT_EQ(notices.size(), 3u);
  EXPECT_EQ(notices[1], GB("钱庄获得奖励金: 70"));
  EXPECT_EQ(notices[2], GB("获得: ") + ItemName(45028) + "X3" + GB("个"));
}

TEST_F(RewardMessages, TheRemainingTimeCountsStepsOfFivePointOneSeconds) {
  Receive169(Msg50Body(206).Int32(100));
  Receive169(Msg50Body(52).Byte(10));
  Receive169(Msg50Body(52).Byte(11));
  EXPECT_EQ(TakeNotices(), (Strings{GB("剩余有效时间 8分30秒"), GB("『厨师』技能师,条件或所携物品不符")}));
}

TEST_F(RewardMessages, TheServerHasTheClientStartABattleOnlyOutsideOne) {
  Receive169(Msg50Body(115));
  Receive169(Msg50Body(56));
  const std::string zeros8(8, '\0');
  EXPECT_EQ(TakeRequests(),
            (Strings{std::string("\x30\x00\x00\x00\x00\x01\x01\x00\x03\x00\x01\x5F\x44\x00\x00", 15) + zeros8,
                     std::string(1, '\x0D') + std::string(9, '\0')}));
  BattleFixture battle(3, 1201);
  Receive169(Msg50Body(115));
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(RewardMessages, TheChoiceDialogueOpensOnlyForChoicesOneToTen) {
  Receive169(Msg50Body(46).Byte(3).Byte(0));
  Receive169(Msg50Body(46).Byte(3).Byte(11));
  EXPECT_FALSE(Dorv_NpcTalk);
  Receive169(Msg50Body(46).Byte(250).Byte(2));  // kind 267: none
  EXPECT_FALSE(Dorv_NpcTalk);
  Receive169(Msg50Body(46).Byte(3).Byte(2));
  ASSERT_TRUE(Dorv_NpcTalk);
  EXPECT_EQ(Dorv_NpcTalk->FKind, 20);
  Dorv_NpcTalk->Close();
  MenuHandler->FlushQueues();
}

TEST_F(RewardMessages, SuitRecordsAreReplacedByKeyAndTheIdListIsBounded) {
  auto record = [](uint16_t Key, uint8_t Mark) {
    std::string r(SuitRecordSize, char(Mark));
    r[0] = char(Key & 0xFF);
    r[1] = char(Key >> 8);
    return r;
  };
  Receive169(Msg50Body(209).Bytes(record(7, 1) + record(9, 2) + "\x07"));
  ASSERT_EQ(SuitRecordCount, 2);
  Receive169(Msg50Body(209).Bytes(record(9, 5)));
  EXPECT_EQ(SuitRecordCount, 2);
  EXPECT_EQ(FindSuitRecord(9), 2);
  EXPECT_EQ(SuitRecords[1].Bytes[10], 5);
  Msg50Body ids(208);
  for (int32_t i = 1; i <= 205; ++i) ids.Int32(i);
  Receive169(ids);
  EXPECT_EQ(StageCtrl->FIdCount, 200);
  EXPECT_EQ(StageCtrl->FIdList[199], 200);
}

}  // namespace
