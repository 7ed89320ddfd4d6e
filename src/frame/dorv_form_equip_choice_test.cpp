// The equipment choice of the shared list window: which pieces a purpose
// offers and what the chosen piece sends.
#include <gtest/gtest.h>

#include "frame/dorv_form.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

namespace {

// Opens the shared list window for one equipment purpose or another and checks which pieces become
// rows, which bytes a chosen row sends and which notices refuse it. A test defines an item, then
// either puts pieces in and calls ShowEquipChoice, or fills ChoiceItems itself and calls one
// handler with a row counted from 1. Requests and Notices hand back only what came since their
// last call, so the order of the checks matters. Words in the expected bytes are low byte first.
class EquipChoice : public ItemWindowsFixture {
protected:
  EquipChoice() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
  }
  ~EquipChoice() override {
    // The suit records are global and outlive the window; the count goes back to 0 so that one
    // test's record does not reach the next.
    SuitRecordCount = 0;
    // Taken out before it is destroyed, because AddForm was given a bare pointer to it.
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }
};

TEST_F(EquipChoice, PurposesWithoutPiecesOrUnknownBuildNoRows) {
  Item(11001, 1, "铁剑").FullCharges = 100;
  Put(1, 0, 11001, 0, 50);
  // No item has the attribute the repair purposes look up: the list opens
  // with its title and no row.
  Dorv_Form->ShowEquipChoice(1);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Title, GB("请选择武器装备"));
  EXPECT_TRUE(Dorv_Form->Rows.empty());
  // The list is still open from purpose 1. Once closed, the unknown purpose leaves it closed,
  // though ListTag2 already keeps the number.
  Dorv_Form->Close();
  Dorv_Form->ShowEquipChoice(37418);
  EXPECT_FALSE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->ListTag2, 37418);
}

TEST_F(EquipChoice, CraftingTakesWholePiecesOfTheMaterial) {
  Item(11001, 1, "铁剑").FullCharges = 100;
  // Only the second piece qualifies: this one is the right item at 99 of 100 charges, and the
  // third is whole but of code 11002.
  Put(1, 0, 11001, 7, 99);
  Put(2, 3, 11001, 8, 100);
  Put(4, 0, 11002, 0, 100);
  Dorv_Form->ListTag3 = 11001;
  Dorv_Form->ListTag4 = 0x0203;
  Dorv_Form->ShowEquipChoice(2);
  ASSERT_EQ(Dorv_Form->ChoiceItems.size(), 1u);
  EXPECT_EQ(Dorv_Form->RowValues2, std::vector<int32_t>{8});
  Dorv_Form->OnChoose(1);
  // ListTag4 goes out as 03 02, then the code 11001 (F9 2A), durability 8 and 100 charges (64).
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("1B 03 02 F9 2A 08 00 64")});
}

TEST_F(EquipChoice, RepairAndInlayRefuseWithoutSendingAndTheSocketListKeepsItsLimit) {
  Item(11001, 1, "铁剑").FullCharges = 100;
  // The pieces differ only in charges: 100 of 100 leaves nothing to repair, 60 is sent as 3C.
  // Durability 4 means one socket for both.
  Dorv_Form->ChoiceItems = {TListItemRef{11001, 4, 100}, TListItemRef{11001, 4, 60}};
  Dorv_Form->ListTag2 = 37419;
  Dorv_Form->EquipChoiceRepair(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此物品良率完整,无须修复")});
  Dorv_Form->EquipChoiceRepair(2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9F 39 F9 2A 04 00 3C 02")});
  Dorv_Form->EquipChoiceInlay(2);
  Dorv_Form->SocketChoiceAddByTable(2);
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("已经到该物品最大上限无法使用"),
                                                 GB("已经到该物品最大上限无法使用")}));
  Dorv_Form->EquipChoiceRemoveStone(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("无法敲除，没有相对应的镶嵌石")});
  EXPECT_TRUE(Requests().empty());
}

// The knock-out items read the piece's suit record, keyed by its
// durability: 37415 the first slot, 37416 the second, 37417 the third.
TEST_F(EquipChoice, KnockingOutAStoneWantsAStoneInTheItemsOwnSlot) {
  Item(11001, 1, "铁剑").FullCharges = 100;
  TSuitRecord suit;
  // The key the record is found by: the durability of the piece in row 1.
  suit.Bytes[0] = 4;
  suit.Bytes[2] = 2;
  suit.Bytes[5] = 0x73;  // slot 2: stone 61811
  suit.Bytes[6] = 0xF1;
  SuitRecords[0] = suit;
  SuitRecordCount = 1;
  Dorv_Form->ChoiceItems = {TListItemRef{11001, 4, 100}, TListItemRef{11001, 8, 100}};
  // The request ends in the purpose itself, 28 92 for 37416. Only slot 2 is filled, so 37415 and
  // 37417 find no stone.
  const struct {
    int32_t Purpose, Row;
    const char* Sent;  // nullptr: refused
  } cases[] = {{37416, 1, "31 BB 02 F9 2A 04 00 64 28 92"},
               {37415, 1, nullptr},
               {37417, 1, nullptr},
               {37416, 2, nullptr}};  // no suit record for durability 8
  for (const auto& c : cases) {
    Dorv_Form->ListTag2 = c.Purpose;
    Dorv_Form->EquipChoiceRemoveStone(c.Row);
    if (c.Sent) {
      EXPECT_EQ(Requests(), std::vector<std::string>{Hex(c.Sent)}) << c.Purpose;
      EXPECT_TRUE(Notices().empty());
    } else {
      EXPECT_TRUE(Requests().empty()) << c.Purpose << " row " << c.Row;
      EXPECT_EQ(Notices(), std::vector<std::string>{GB("无法敲除，没有相对应的镶嵌石")});
    }
  }
}

TEST_F(EquipChoice, RefiningStopsAtLevel18AndEveryAttributePurposeOpensEmpty) {
  Item(25086, 1, "精钢剑").FullCharges = 100;
  // The durability word is the level here. Both pieces are listed; the limit is checked only when
  // a row is chosen.
  Put(1, 0, 25086, 17, 90);
  Put(1, 1, 25086, 18, 90);
  Dorv_Form->ShowEquipChoice(37512);
  ASSERT_EQ(Dorv_Form->Rows.size(), 2u);
  EXPECT_EQ(Dorv_Form->Title, GB("请选择武器装备"));
  // A press on the first row: the list closes, then the piece is sent.
  const TPoint first = Dorv_Form->RowPoint(0, 0);
  Dorv_Form->MouseDown(0, first.X + 1, first.Y + 1);
  EXPECT_FALSE(Dorv_Form->FVisible);
  // 88 92 is the purpose 37512, FE 61 the code 25086, 11 00 level 17 and 5A the 90 charges.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 BF 88 92 FE 61 11 00 5A")});
  // ChoiceItems outlasts the closed list, so the second piece can still be chosen.
  Dorv_Form->EquipChoiceRefine(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已达上限")});
  EXPECT_TRUE(Requests().empty());
  Dorv_Form->EquipChoiceRefine(3);
  EXPECT_TRUE(Notices().empty()) << "a row past the pieces does nothing";

  for (int32_t purpose : {37407, 37414, 37415, 37417, 37419}) {
    Dorv_Form->Close();
    Dorv_Form->ShowEquipChoice(purpose);
    EXPECT_TRUE(Dorv_Form->Shown) << purpose;
    EXPECT_TRUE(Dorv_Form->Rows.empty()) << purpose;
  }
}

TEST_F(EquipChoice, ExchangeWantsAWholePieceAndSocketsAreBitsTwoAndThree) {
  // 34841: exchange grade 7, at most 3 sockets.
  Item(34841, 1, "玄铁剑").FullCharges = 100;
  // 34841 does not fit a signed 16-bit code, so the cast stores the negative value with the same
  // bits; it still goes out as 19 88.
  Dorv_Form->ChoiceItems = {TListItemRef{int16_t(34841), 12, 99}, TListItemRef{int16_t(34841), 16 + 8, 100}};
  Dorv_Form->EquipChoiceExchange(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("完整物品方可置换")});
  EXPECT_TRUE(Requests().empty());
  Dorv_Form->EquipChoiceExchange(2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 B9 07 19 88 18 00 64")});
  // Durability 12 holds 3 sockets: the limit; 24 holds 2 (bit 4 is not read).
  Dorv_Form->SocketChoiceAddByGrade(1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已经到该物品最大上限无法使用")});
  Dorv_Form->SocketChoiceAddByGrade(2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 B8 19 88 18 00 64")});
}

}  // namespace
