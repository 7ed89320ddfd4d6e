// The equipment choice of the shared list window: which pieces a purpose
// offers and what the chosen piece sends.
#include <gtest/gtest.h>

#include "events/dorv_form.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

namespace {

// Runs the equipment choice of a real TDorv_Form held in the global Dorv_Form. The destructor
// takes the form out of MenuHandler before freeing it, so the handler is not left with a pointer
// to a dead form.
class EquipChoice : public ItemWindowsFixture {
protected:
  EquipChoice() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
  }
  ~EquipChoice() override {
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
  ASSERT_TRUE(Dorv_Form->ListShown());
  EXPECT_EQ(Dorv_Form->FTitle, GB("请选择武器装备"));
  EXPECT_TRUE(Dorv_Form->FLines.empty());
  // Closed here so that the check after the next call speaks for that call alone.
  Dorv_Form->CloseList();
  Dorv_Form->ShowEquipChoice(37418);
  EXPECT_FALSE(Dorv_Form->ListShown());
  // The purpose is stored even when it is unknown and no list opens.
  EXPECT_EQ(Dorv_Form->FListTag2, 37418);
}

TEST_F(EquipChoice, CraftingTakesWholePiecesOfTheMaterial) {
  Item(11001, 1, "铁剑").FullCharges = 100;
  // Key 7 has 99 of 100 charges, so it is not whole. Key 8 is full and is offered. The third piece
  // is full but has another code than the material in FListTag3.
  Put(1, 0, 11001, 7, 99);
  Put(2, 3, 11001, 8, 100);
  Put(4, 0, 11002, 0, 100);
  Dorv_Form->FListTag3 = 11001;
  Dorv_Form->FListTag4 = 0x0203;
  Dorv_Form->ShowEquipChoice(2);
  ASSERT_EQ(Dorv_Form->FChoiceItems.size(), 1u);
  EXPECT_EQ(Dorv_Form->FRowValues2, std::vector<int32_t>{8});
  Dorv_Form->FOnChoose(1);
  // After the first byte come FListTag4 (0x0203 as 03 02), the code 11001 (F9 2A), the key 8 (08
  // 00) and the charges 100 (64), low bytes first.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("1B 03 02 F9 2A 08 00 64")});
}

TEST_F(EquipChoice, RepairAndInlayRefuseWithoutSendingAndTheSocketListKeepsItsLimit) {
  Item(11001, 1, "铁剑").FullCharges = 100;
  // The rows are set by hand, without ShowEquipChoice: one full piece and one with 60 of 100
  // charges, which goes out as 3C.
  Dorv_Form->FChoiceItems = {TListItemRef{11001, 4, 100}, TListItemRef{11001, 4, 60}};
  Dorv_Form->FListTag2 = 37419;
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

}  // namespace
