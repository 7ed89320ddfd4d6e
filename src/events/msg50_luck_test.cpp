// Message 50's luck game rows: the slot machine, the poke board, the
// online slot machine, the treasure box and its ranking.
#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "games/luck/ZOV_HappyPoke.h"
#include "games/luck/slot_machine.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/msg50_bodies.h"
#include "testkit/scoped_item_table.h"

namespace {

// The handlers throw for a prize without a row in the item table, so the fixture enters each item
// whose name the tests expect: 37505 is the word put between prize name and count.
class Luck : public Msg50Fixture {
protected:
  Luck() {
    for (const auto& [code, row, name] : {std::tuple<uint16_t, uint16_t, const char*>{37276, 100, "金钥匙"},
                                          {37505, 101, "卡片"}, {500, 102, "人参"}}) {
      // Code and row must be entered together, since a name is found by going from the item code
      // to its row.
      ItemCodeMap[code] = row;
      ItemTable[row] = TItemRecord{};
      ItemTable[row].Code = code;
      ItemTable[row].Name.Assign(GB(name));
    }
  }
  ~Luck() override {
    ZovLaba.reset();
    HappyPoke.reset();
    QN_Online_Laba.reset();
    WJD_Laba.reset();
    WJD_KeyKing.reset();
    // Tests set the seed to get repeatable deals; it is put back so that later tests do not depend
    // on them.
    RandSeed = FSeed;
  }
  static std::string Cell(uint8_t TagA, uint16_t Item, uint8_t TagB) {
    // Borrows the body writer for the byte order and cuts off the sub-code, leaving the four bytes
    // of one record.
    return Msg50Body(0).Byte(TagA).Word(Item).Byte(TagB).Str().substr(1);
  }
  static std::string Cells(int32_t Count) {
    std::string cells;
    // The items run from 1001 upward, all different, so a test can tell which records were dealt.
    for (int32_t i = 1; i <= Count; ++i) cells += Cell(1, uint16_t(1000 + i), 2);
    return cells;
  }
  ScopedItemTable Items;
  // Initialised before the constructor body runs, so it holds the seed from before the test.
  const uint32_t FSeed = RandSeed;
};

}  // namespace

TEST_F(Luck, TheSlotMachineLightRunsToThePrizesCell) {
  Receive(Msg50Body(96).Byte(3));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("资格不符")});
  EXPECT_FALSE(ZovLaba);
  Receive(Msg50Body(96).Byte(1));
  ASSERT_TRUE(ZovLaba);
  // Index 6 is cell 7 and index 9 is cell 10; both hold the prize, and the lower one must win.
  OwnRole->FGameValues[6] = 500;
  OwnRole->FGameValues[9] = 500;
  Receive(Msg50Body(97).Word(500));
  EXPECT_EQ(ZovLaba->FSpinState, 1);
  EXPECT_EQ(ZovLaba->FTargetCell, 7) << "the first cell with the prize";
  // Set back by hand so that a wrongly started light would show in the next check.
  ZovLaba->FSpinState = 0;
  Receive(Msg50Body(97).Word(501));  // no cell
  EXPECT_EQ(ZovLaba->FSpinState, 0);
  Receive(Msg50Body(97).Word(0));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("点数不足")});
  // The 9 is a word the handler skips; the 4 after it is the result.
  Receive(Msg50Body(98).Word(9).Byte(4));
  EXPECT_EQ(ZovLaba->FSpinState, 3);
  EXPECT_EQ(ZovLaba->FResultByte, 4);
}

TEST_F(Luck, OnlineSlotMachineDealsItsRecordsIntoRandomCells) {
  std::vector<uint16_t> placesOne;
  for (uint32_t seed : {1u, 2u}) {
    RandSeed = seed;
    Receive(Msg50Body(112).Bytes(Cells(5)));
    ASSERT_TRUE(QN_Online_Laba);
    std::vector<uint16_t> items;
    for (const auto& cell : OwnRole->FOnlineLabaCells) items.push_back(cell.Item);
    // Five records for 22 cells leave 17 empty, and empty cells have item 0.
    EXPECT_EQ(std::count(items.begin(), items.end(), 0), 17);
    std::vector<uint16_t> sorted = items;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::vector<uint16_t>(sorted.end() - 5, sorted.end()), (std::vector<uint16_t>{1001, 1002, 1003, 1004, 1005}));
    if (placesOne.empty())
      placesOne = items;
    else
      EXPECT_NE(items, placesOne) << "another seed deals other places";
  }
  // A result for a cell that is there starts the light; another item not.
  const auto* cells = OwnRole->FOnlineLabaCells;
  // A 0-based place, so the target cell expected below is one more.
  const int32_t at = int32_t(std::find_if(cells, cells + 22, [](const auto& c) { return c.Item == 1003; }) - cells);
  // Item 999 was never dealt, so neither the light nor the spin count may move.
  Receive(Msg50Body(113).Bytes(Cell(1, 999, 2)));
  EXPECT_EQ(QN_Online_Laba->FSpinState, 0);
  EXPECT_EQ(QN_Online_Laba->FSpinCount, 0);
  Receive(Msg50Body(113).Bytes(Cell(1, 1003, 2)));
  EXPECT_EQ(QN_Online_Laba->FTargetCell, at + 1);
  EXPECT_EQ(QN_Online_Laba->FSpinCount, 1);
  // At 255 the next spin must throw, even though its cell exists.
  QN_Online_Laba->FSpinCount = 255;
  EXPECT_THROW(Receive(Msg50Body(113).Bytes(Cell(1, 1003, 2))), ERangeError);
}

TEST_F(Luck, TheTreasureBoxUsesEighteenRecordsAndAnnouncesTheCardBoardsPrize) {
  Receive(Msg50Body(115).Bytes(Cells(20)));
  ASSERT_TRUE(WJD_Laba);
  EXPECT_TRUE(MenuHandler->IsRegistered(WJD_Laba.get()));
  std::vector<uint16_t> items;
  for (const auto& cell : OwnRole->FBoxCells) items.push_back(cell.Item);
  std::sort(items.begin(), items.end());
  // An empty cell would sort first as 0, so 1001 at the front also shows that all 18 cells were
  // filled.
  EXPECT_EQ(items.front(), 1001);
  EXPECT_EQ(items.back(), 1018) << "records 19 and 20 are ignored";

  // Count 10 of the card board announces 37276 whatever item came.
  OwnRole->FLastBoxItem = 37509;
  // Without the window the prize goes out as a notice; with it, the prize goes into FPrizeText.
  WJD_Laba.reset();
  Receive(Msg50Body(116).Byte(1).Word(500).Byte(10));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("恭喜获得金钥匙卡片10个")});
  // With the window the prize is shown and its cell (tag B 1) lit.
  OwnRole->FBoxCells[4] = {3, 37276, 1};
  // This deal clears the 18 cells and puts its single record at a random place, so the check below
  // looks the item up through FTargetCell.
  Receive(Msg50Body(115).Bytes(Cell(3, 37276, 1)));
  // Item 500 is replaced by 37276 and the count 10 by tag B 1, which together with tag A 3 matches
  // the record just dealt.
  Receive(Msg50Body(116).Byte(3).Word(500).Byte(10));
  EXPECT_EQ(WJD_Laba->FPrizeText, GB("恭喜获得金钥匙卡片10个"));
  EXPECT_EQ(WJD_Laba->FPrizeCount, 10);
  EXPECT_EQ(WJD_Laba->FSpinState, 1);
  EXPECT_EQ(OwnRole->FBoxCells[WJD_Laba->FTargetCell - 1].Item, 37276);
  Receive(Msg50Body(119));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("加码成功..")});
}

TEST_F(Luck, PokeBoardHolesResultsAndAnOldBoard) {
  Msg50Body open(101);
  open.Word(30).Int32(77);
  std::string holes(100, '\0');
  // Ten holes to a row, so byte 24 is FHoles[2][4].
  holes[10 * 2 + 4] = 1;  // row 3, column 5
  Receive(open.Bytes(holes));
  ASSERT_TRUE(HappyPoke);
  EXPECT_EQ(HappyPoke->FHoles[2][4], 1);
  EXPECT_EQ(HappyPoke->FStake, 30);
  // Row 1 and column 1, then the three prize counts 4, 5 and 6.
  Receive(Msg50Body(102).Word(0).Int32(77).Byte(1).Byte(1).Byte(4).Byte(5).Byte(6));
  EXPECT_EQ(HappyPoke->FHoles[0][0], 1);
  EXPECT_EQ(HappyPoke->FPrizeCounts[2], 6);
  Receive(Msg50Body(103).Word(0).Int32(77).Byte(10).Byte(10).Byte(3).Word(500).Byte(2));
  EXPECT_EQ(HappyPoke->FHoles[9][9], 1);
  EXPECT_EQ(HappyPoke->FReady, 1);
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("安慰奖.."), GB("获得 人参*2")}));
  // Row 11 is off the board and result 2 would mark it, so the message stops.
  EXPECT_THROW(Receive(Msg50Body(103).Word(0).Int32(77).Byte(11).Byte(1).Byte(2).Word(0).Byte(0)), ERangeError);
  // Drops earlier requests, so that the check at the end sees only what closing sends.
  TakeRequests();
  Receive(Msg50Body(103).Word(0).Int32(76).Byte(1).Byte(1).Byte(2).Word(0).Byte(0));
  EXPECT_FALSE(HappyPoke) << "an old board closes";
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{"1G"});
}

TEST_F(Luck, TheBoxRankingKeepsTwentyRows) {
  const auto row = [](int32_t Boxes) {
    // A row takes 42 bytes: three 32-bit numbers, a byte, 16 bytes of name, a byte and 12 bytes of
    // server. Name and server are filled up with zeros, which must not show in the strings read.
    return Msg50Body(0).Int32(1).Int32(2).Int32(Boxes).Byte(4).Bytes("Name" + std::string(12, '\0')).Byte(2).Bytes("S1" + std::string(10, '\0')).Str().substr(1);
  };
  std::string rows;
  for (int32_t i = 1; i <= 21; ++i) rows += row(i);
  EXPECT_THROW(Receive(Msg50Body(120).Word(9).Bytes(rows)), ERangeError);
  EXPECT_FALSE(WJD_KeyKing) << "a 21st row stops before the window";
  // The 20 rows read before the failure stay; the shorter ranking below replaces them.
  EXPECT_EQ(StageCtrl->FKeyRanking.size(), 20u);
  Receive(Msg50Body(120).Word(9).Bytes(row(5)));
  ASSERT_TRUE(WJD_KeyKing);
  EXPECT_EQ(WJD_KeyKing->FHeaderValue, 9);
  EXPECT_EQ(StageCtrl->FKeyRanking[0].Name, "Name");
  EXPECT_EQ(StageCtrl->FKeyRanking[0].Server, "S1");
  EXPECT_EQ(StageCtrl->FKeyRanking[0].Boxes, 5);
  Receive(Msg50Body(121).Byte(2));
  EXPECT_EQ(StageCtrl->FBattleExpHigh, 2);
}
