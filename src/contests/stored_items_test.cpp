// The storage box's sub-codes of 169 (177-179) and the reward list kinds of
// 151 with the flag sets they carry.
#include "contests/stored_items.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <tuple>

#include "frame/dorv_form.h"
#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/scoped_item_table.h"
#include "testkit/sect_bodies.h"
#include "testkit/stored_item_bodies.h"
#include "ui/wb_menu_type.h"

namespace {

class StoredItems : public SectFixture {
protected:
  StoredItems() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    // Kind 18 goes to a bag; the names show in the rows.
    for (const auto& [code, row, name] : {std::tuple<uint16_t, uint16_t, const char*>{10, 100, "麻绳"},
                                          {20, 101, "竹篓"}, {30, 102, "陶罐"}}) {
      ItemCodeMap[code] = row;
      ItemTable[row] = TItemRecord{};
      ItemTable[row].Code = code;
      ItemTable[row].Kind = 18;
      ItemTable[row].Name.Assign(GB(name));
    }
  }
  ~StoredItems() override {
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
    StageCtrl->FStoredItems.clear();
    StageCtrl->BoxRow = 0;
    StageCtrl->ClearLoginTables();
    ServerDate = 0;
  }
  TDorv_Form& W() { return *Dorv_Form; }
  static std::string Line(const char* Name, int Count) { return StoredItemLine(GB(Name), uint16_t(Count)); }
  ScopedItemTable Items;
};

// Records are kept sorted by code, equal codes in arrival order; the rows
// show them with the box's name and the number of records; a trailing
// partial record is left out.
TEST_F(StoredItems, TheBoxListsItsRecordsByCode) {
  Receive(169, StoredItemsBody(177, 1, {{30, 1, 0, 3}, {10, 2, 0, 10}, {30, 3, 0, 4}, {20, 4, 0, 20}}) + "\x0A");
  ASSERT_TRUE(W().FVisible);
  EXPECT_EQ(W().Title, GB("按右键可输入数量"));
  EXPECT_EQ(W().Header, GB("大型置物箱"));
  EXPECT_EQ(W().Header2, GB("目前已存放4种物品"));
  EXPECT_EQ(W().ListTag, 1);
  EXPECT_EQ(W().Rows, (std::vector<std::string>{Line("麻绳", 10), Line("竹篓", 20), Line("陶罐", 3), Line("陶罐", 4)}));
  EXPECT_EQ(W().RowValues, (std::vector<int32_t>{10, 20, 30, 30}));
  EXPECT_EQ(StageCtrl->FStoredItems[3].Durability, 3);
  EXPECT_EQ(W().CloseOnChoose, 0);
}

// Box kind 3 stores the records and opens nothing; an empty box shows no
// second header; a 101st record ends the handling with 100 stored.
TEST_F(StoredItems, OtherKindsEmptyAndOverfullBoxes) {
  Receive(169, StoredItemsBody(177, 3, {{10, 0, 0, 1}}));
  EXPECT_FALSE(W().FVisible);
  EXPECT_EQ(StageCtrl->FStoredItems.size(), 1u);
  Receive(169, StoredItemsBody(177, 0, {}));
  ASSERT_TRUE(W().FVisible);
  EXPECT_EQ(W().Header, GB("小型置物箱"));
  EXPECT_TRUE(W().Header2.empty());
  EXPECT_TRUE(StageCtrl->FStoredItems.empty());
  W().Close();
  Receive(169, StoredItemsBody(177, 2, std::vector<TStoredPiece>(101, TStoredPiece{10, 0, 0, 1})));
  EXPECT_EQ(StageCtrl->FStoredItems.size(), 100u);
  EXPECT_FALSE(W().FVisible);
}

// Pieces taken out go into the bags and are told; the chosen record loses
// the count, its row shows what is left, and a record emptied lowers the
// number of records. A count never goes below 0 and lowers the number
// once; without a chosen record no row changes.
TEST_F(StoredItems, TakenPiecesLowerTheChosenRecord) {
  Receive(169, StoredItemsBody(177, 1, {{10, 2, 1, 3}, {20, 4, 0, 20}}));
  StageCtrl->BoxRow = 1;
  TakeNotices();
  Receive(169, StoredItemsBody(178, 0, {{10, 2, 1, 3}}));
  EXPECT_EQ(OwnRole->CountItem(10), 3);
  EXPECT_EQ(LastNotice(), GB("已成功提领出:麻绳x 3"));
  EXPECT_EQ(W().Rows[0], Line("麻绳", 0));
  EXPECT_EQ(W().ListTag3, 1);
  EXPECT_EQ(W().Header2, GB("目前已存放1种物品"));
  Receive(169, StoredItemsBody(178, 0, {{10, 2, 1, 2}}));
  EXPECT_EQ(StageCtrl->FStoredItems[0].Count, 0);
  EXPECT_EQ(W().ListTag3, 1) << "an empty record is not counted twice";
  StageCtrl->BoxRow = 0;
  Receive(169, StoredItemsBody(178, 0, {{20, 4, 0, 5}}));
  EXPECT_EQ(W().Rows[1], Line("竹篓", 20));
  EXPECT_EQ(OwnRole->CountItem(20), 5);
  // 179: pieces leave the bags.
  Receive(169, StoredItemsBody(179, 0, {{20, 4, 0, 2}, {10, 2, 1, 4}}));
  EXPECT_EQ(OwnRole->CountItem(20), 3);
  EXPECT_EQ(OwnRole->CountItem(10), 1) << "3 + 2 taken, 4 given back";
}

// 151 kinds 45-60 store what they carry and open their list with what is
// left; other kinds open their list with the whole payload.
TEST_F(StoredItems, ListKindsStoreTheirValues) {
  Receive(169, ListKindBody(45, "\x03\x02\x01"));
  EXPECT_EQ(OwnRole->FBoostUseCounts[2], 0x0102);
  EXPECT_FALSE(W().FVisible) << "n 3 stops";
  Receive(169, ListKindBody(45, std::string("\x07\x05\x00", 3)));
  EXPECT_EQ(OwnRole->FBoostUseCounts[6], 5);
  EXPECT_TRUE(W().FVisible) << "n 7 opens list 45";
  W().Close();
  // The byte k stays: the treasure list reads it as its first row's use.
  Receive(169, ListKindBody(1, std::string("\x05\x00\x05\x00\x05\x00\x05\x00\x05", 9)));
  ASSERT_TRUE(W().FVisible);
  EXPECT_EQ(W().Rows[0].substr(W().Rows[0].size() - 3), "1/5");
  W().Close();

  Twb_StageCtrl& s = *StageCtrl;
  Receive(169, ListKindBody(46, "\x11\x22\x33\x44\x55"));
  EXPECT_EQ(s.FFlagsA[4], 0x55);
  Receive(169, ListKindBody(47, std::string("\x09\x00\x01", 3)));
  EXPECT_TRUE(s.TestFlagA(9));
  std::memset(s.FFlagsA, 0xFF, sizeof s.FFlagsA);
  Receive(169, ListKindBody(51, ""));
  EXPECT_EQ(std::vector<uint8_t>(s.FFlagsA, s.FFlagsA + 5), (std::vector<uint8_t>{0x01, 0, 0, 0, 0xFE}));
  Receive(169, ListKindBody(49, "\x02\x07\x04\x03"));
  EXPECT_EQ(std::vector<uint8_t>(s.FTableEntries[1], s.FTableEntries[1] + 3), (std::vector<uint8_t>{7, 4, 3}));
  Receive(169, ListKindBody(49, "\x06\x07\x04\x03"));
  EXPECT_EQ(s.FTableEntries[4][0], 0);
  Receive(169, ListKindBody(53, std::string("\x40\x00", 2)));
  EXPECT_TRUE(s.TestFlagB(64));
  Receive(169, ListKindBody(55, std::string("\x0A\x00", 2)));
  EXPECT_TRUE(s.TestFlagC(10));
  Receive(169, ListKindBody(57, "1234567"));
  EXPECT_EQ(std::string(s.FSevenBytes, s.FSevenBytes + 7), "1234567");
  // A block shorter than its size ends the handling with the byte reader's
  // error, which names both lengths.
  try {
    Receive(169, ListKindBody(52, std::string(799, '\x01')));
    ADD_FAILURE() << "a short block was taken";
  } catch (const Exception& e) {
    EXPECT_STREQ(e.what(), "command string size too small: 800 799");
  }
  EXPECT_EQ(s.FFlagsB[0], 0);
  for (const auto& [k, r, text] : {std::tuple<uint8_t, char, const char*>{50, 1, "你已经拿过了!!"},
                                   {56, 0, "领取成功"}, {59, 0, "使用成功"}}) {
    TakeNotices();
    Receive(169, ListKindBody(k, std::string(1, r)));
    EXPECT_EQ(LastNotice(), GB(text));
  }
  // The server date: a calendar date is taken, anything else left out.
  const auto bytes = [](double Value) {
    char b[8];
    std::memcpy(b, &Value, 8);
    return std::string(b, 8);
  };
  Receive(169, ListKindBody(60, bytes(46000.5)));
  EXPECT_EQ(ServerDate, 46000.5);
  Receive(169, ListKindBody(60, bytes(std::nan(""))));
  EXPECT_EQ(ServerDate, 46000.5);
}

}  // namespace
