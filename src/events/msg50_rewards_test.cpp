// Message 50's rows of the attribute weapons and the results: exchange
// gifts, the two record stores, and the mall, exchange and prize notices.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "platform/errors.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/msg50_bodies.h"
#include "testkit/scoped_item_table.h"
#include "testkit/wire_frames.h"

namespace {

// The fixture puts seven items into the item table, codes 500 to 506 in rows 100 to 106, one more
// than the six gifts a message may list. Its helpers build the wire bytes of gifts and records,
// and the tests then read the stage's slots or the notices taken.
class Rewards : public Msg50Fixture {
protected:
  Rewards() {
    for (const auto& [code, row, name] : {std::tuple<uint16_t, uint16_t, const char*>{500, 100, "人参"},
                                          {501, 101, "当归"}, {502, 102, "a"}, {503, 103, "b"},
                                          {504, 104, "c"}, {505, 105, "d"}, {506, 106, "e"}}) {
      // The code map leads from a code to its row and the row repeats the code, so both are
      // filled: 500 goes to row 100, which holds 500 again.
      ItemCodeMap[code] = row;
      ItemTable[row] = TItemRecord{};
      ItemTable[row].Code = code;
      ItemTable[row].Name.Assign(GB(name));
    }
  }
  // One gift is six bytes: item word, two unused fields and the count. Msg50Body puts the sub-code
  // byte first, and substr(1) takes it off so that several gifts can be joined in one body.
  static std::string Gift(uint16_t Item, uint8_t Count) {
    return Msg50Body(0).Word(Item).Word(0).Byte(0).Byte(Count).Str().substr(1);
  }
  // A record of Size bytes: key, owner, and a marker byte at the end.
  static std::string Record(size_t Size, uint16_t Key, int32_t Owner, uint8_t Marker = 0) {
    std::string r = Msg50Body(0).Word(Key).Int32(Owner).Str().substr(1);
    r.resize(Size, '\0');
    // The last byte lies outside the fields SetWielded writes, so the marker tells which copy of a
    // record a slot holds.
    r[Size - 1] = char(Marker);
    return r;
  }
  static uint16_t Key(const uint8_t* Record) { return uint16_t(Record[0] | Record[1] << 8); }
  // As a member it is constructed before the constructor's body fills the tables.
  ScopedItemTable Items;
};

}  // namespace

TEST_F(Rewards, ExchangeGiftsAreSummedPerItemInOrderOfFirstAppearance) {
  // Item 500 comes twice, 2 + 3 = 5, and keeps its first place; the entry with item 0 is skipped
  // with its count of 9.
  Receive(Msg50Body(16).Bytes(Gift(500, 2) + Gift(501, 1) + Gift(0, 9) + Gift(500, 3)));
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("恭喜你兑换到『人参 X5』！"), GB("恭喜你兑换到『当归 X1』！")}));
  // Six items at most: the seventh is dropped.
  std::string seven;
  for (uint16_t code = 500; code <= 506; ++code) seven += Gift(code, 1);
  Receive(Msg50Body(16).Bytes(seven));
  EXPECT_EQ(TakeNotices().size(), 6u);
  // An item the table does not know stops at its notice.
  EXPECT_THROW(Receive(Msg50Body(16).Bytes(Gift(500, 1) + Gift(999, 1) + Gift(501, 1))), ERangeError);
  // Notices go out one by one while the list is walked, so 500 has had its notice before 999
  // throws, and 501 gets none.
  EXPECT_EQ(TakeNotices().size(), 1u);
}

TEST_F(Rewards, StoredWeaponsTakeTheFirstFreeOwnSlot) {
  Receive(Msg50Body(74).Bytes(Record(24, 11, 1001)));
  EXPECT_EQ(Key(StageCtrl->FOwnAttrWeapons[0]), 11);
  Receive(Msg50Body(74).Word(12));  // the rest reads 0
  EXPECT_EQ(Key(StageCtrl->FOwnAttrWeapons[1]), 12);
  TakeNotices();
  // Keys 11 and 12 hold both own slots, so 13 finds no free one; the notice comes all the same.
  Receive(Msg50Body(74).Bytes(Record(24, 13, 1001)));
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("获得属性武器")});
  for (const auto& slot : StageCtrl->FOwnAttrWeapons) EXPECT_NE(Key(slot), 13);
  // Sub-code 105 fills the other store, whose own range is slots 0 to 19, so the full first store
  // does not matter.
  Receive(Msg50Body(105).Bytes(Record(25, 21, 1001)));
  EXPECT_EQ(Key(StageCtrl->FAttrWeapons[0]), 21);
}

// A second login (the move to the match server) starts both stores afresh.
TEST_F(Rewards, ALoginReplyClearsTheWeaponStores) {
  StageCtrl->Dispatch(50, Msg50Body(74).Bytes(Record(24, 11, 1001)));
  StageCtrl->Dispatch(50, Msg50Body(74).Bytes(Record(24, 12, 1001)));
  StageCtrl->Dispatch(50, Msg50Body(105).Bytes(Record(25, 21, 1001)));
  // In the world and moving to the match server, which answers the login.
  StageCtrl->FStage = TStage::World;
  StageCtrl->FMatchWait = 1;
  StageCtrl->Dispatch(1, Hex("01 11 22 33 44 01") + "A" + Hex("01") + "T" + Hex("01 02 03 04 05 06 07 E9 03 00 00"));
  EXPECT_EQ(Key(StageCtrl->FAttrWeapons[0]), 0);
  // Had the login left 11 and 12 in place, 13 would have been dropped for want of a free own slot.
  StageCtrl->Dispatch(50, Msg50Body(74).Bytes(Record(24, 13, 1001)));
  EXPECT_EQ(Key(StageCtrl->FOwnAttrWeapons[0]), 13);
  EXPECT_EQ(Key(StageCtrl->FOwnAttrWeapons[1]), 0);
}

TEST_F(Rewards, PlayersWeaponsOverwriteByKeyInTheirRange) {
  // Owners 2002 and 2003 are not the own id, so their records start at slot 2; the one of 1001
  // goes to slot 0 although it comes last.
  Receive(Msg50Body(75).Word(0).Bytes(Record(24, 31, 2002, 1) + Record(24, 32, 2003, 1) + Record(24, 33, 1001, 1)));
  EXPECT_EQ(Key(StageCtrl->FOwnAttrWeapons[2]), 31);
  EXPECT_EQ(Key(StageCtrl->FOwnAttrWeapons[3]), 32);
  EXPECT_EQ(Key(StageCtrl->FOwnAttrWeapons[0]), 33);
  // Key 32 now has another owner, but the match is by key within the range, so it replaces slot 3.
  // Key 34 finds neither its key nor a free slot.
  Receive(Msg50Body(75).Word(0).Bytes(Record(24, 32, 2004, 7) + Record(24, 34, 2005, 1)));
  EXPECT_EQ(StageCtrl->FOwnAttrWeapons[3][23], 7);  // slot 4 overwritten by key
  for (const auto& slot : StageCtrl->FOwnAttrWeapons) EXPECT_NE(Key(slot), 34);  // full range
  Receive(Msg50Body(106).Word(0).Bytes(Record(25, 41, 2002)));
  EXPECT_EQ(Key(StageCtrl->FAttrWeapons[20]), 41);
  // Player records must be whole: 20 of 25 bytes throw, where a single stored record would be
  // padded with zeros.
  EXPECT_THROW(Receive(Msg50Body(106).Word(0).Bytes(Record(25, 42, 2002).substr(0, 20))), ERangeError);
}

TEST_F(Rewards, TheWieldedWeaponsValuesAndRemoval) {
  Receive(Msg50Body(107).Word(5).Word(6).Byte(7));  // no record, no weapon
  for (const auto& slot : StageCtrl->FAttrWeapons) EXPECT_EQ(Key(slot), 0);
  // The wielded slot's Durability holds the key of the weapon's record.
  OwnRole->FEquipment[6].Durability = 21;
  Receive(Msg50Body(105).Bytes(Record(25, 21, 1001)));
  // The body's order is second, current, state, and the words differ in both bytes, so swapped
  // fields or bytes would show.
  Receive(Msg50Body(107).Word(0x0102).Word(0x0304).Byte(9));
  const uint8_t* r = StageCtrl->FAttrWeapons[0];
  EXPECT_EQ(r[19] | r[20] << 8, 0x0102);
  EXPECT_EQ(r[15] | r[16] << 8, 0x0304);
  EXPECT_EQ(r[14], 9);
  // Both stores look up the same equipment slot, so its key changes from 21 to 11 before the first
  // store's turn.
  OwnRole->FEquipment[6].Durability = 11;
  Receive(Msg50Body(74).Bytes(Record(24, 11, 1001)));
  Receive(Msg50Body(77).Word(0x0102).Word(0x0304).Byte(9));
  const uint8_t* w = StageCtrl->FOwnAttrWeapons[0];
  EXPECT_EQ(w[18] | w[19] << 8, 0x0102);
  EXPECT_EQ(w[14] | w[15] << 8, 0x0304);
  EXPECT_EQ(w[13], 9);
  Receive(Msg50Body(83).Word(11));
  Receive(Msg50Body(108).Word(21));
  EXPECT_EQ(Key(StageCtrl->FOwnAttrWeapons[0]), 0);
  // The state byte was 9, so a 0 here shows that removal wipes the record and not just its key.
  EXPECT_EQ(StageCtrl->FAttrWeapons[0][14], 0);
}

TEST_F(Rewards, ResultNotices) {
  // The cases sit at the ends of the text lists. Sub-code 95 has eight texts counted from 1, so 8
  // is the last and 9 gives none; 125 counts three from 0, so 3 gives none; 72 starts at 2.
  const struct {
    std::string Body;
    const char* Notice;  // nullptr: none
  } cases[] = {
      {Msg50Body(95).Byte(1), "购买成功"},       {Msg50Body(95).Byte(8), "物品信息有误"},
      {Msg50Body(95).Byte(9), nullptr},          {Msg50Body(125).Byte(0), "兑换成功！"},
      {Msg50Body(125).Byte(2), "物品信息有误"},  {Msg50Body(125).Byte(3), nullptr},
      {Msg50Body(78).Byte(6), "合成失败"},       {Msg50Body(78).Byte(0), nullptr},
      {Msg50Body(72).Byte(2), "资格不符"},       {Msg50Body(72).Byte(3), "已领过奖品.."},
  };
  for (const auto& c : cases) {
    Receive(c.Body);
    EXPECT_EQ(TakeNotices(), c.Notice ? std::vector<std::string>{GB(c.Notice)} : std::vector<std::string>{})
        << int(uint8_t(c.Body[0])) << "/" << int(uint8_t(c.Body[1]));
  }
}
