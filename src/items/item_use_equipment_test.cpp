// Inventory item use for equipment and weapons: the equipment path's scene
// and match-server rules, the weapon items against the server's weapon
// records and the equipment choice lists.
#include "items/item_use.h"

#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "events/dorv_form.h"
#include "items/wb_itemform.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu.h"

namespace {

class EquipmentUse : public ItemWindowsFixture {
protected:
  EquipmentUse() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    TickClock = 100000;
  }
  ~EquipmentUse() override {
    MenuHandler->FHideQueue.clear();
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }
  void Press(int Bag, int Cell) {
    TickClock += 1000;  // past the put-on pause
    ItemForm->FTag = Bag;
    ItemForm->RefreshScrollRanges();
    ItemForm->FCells[Cell]->RightMouseDown(0, 0, 0);
  }
  // A piece worn in its place (its row made with that place).
  void Wear(uint8_t Place, uint16_t Code, uint16_t Durability = 0) {
    Item(Code, Place).EquipSlot = Place;
    OwnRole->FEquipment[Place] = TEquipSlot{int16_t(Code), Durability, 0, 0};
  }
  // An ancient-weapon or attribute-weapon record: key at 0, code at 6.
  static void Record(uint8_t* R, uint16_t Key, uint16_t Code) {
    R[0] = uint8_t(Key), R[1] = uint8_t(Key >> 8), R[6] = uint8_t(Code), R[7] = uint8_t(Code >> 8);
  }
};

std::string Equip(uint8_t Place, uint16_t Code) {
  return std::string{0x15, char(Place), char(Code & 0xFF), char(Code >> 8), 0, 0, 0};
}

TEST_F(EquipmentUse, SpecialScenesTakeOnlyTheirUniform) {
  Item(20047, 2).EquipSlot = 2;
  Item(20086, 2).EquipSlot = 2;
  Put(1, 0, 20047);
  Put(1, 1, 20086);
  SceneCtrl->FMapNo = 1755;
  Press(1, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("特殊场景,请装备统一装备")});
  EXPECT_TRUE(Requests().empty());
  Press(1, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests(), std::vector<std::string>{Equip(2, 20047)});
}

TEST_F(EquipmentUse, TheMatchServerUniformTakesOrdinaryPiecesOff) {
  Commute->FMatchEntered = true;
  Wear(3, 13001);
  Wear(5, 15001);
  Item(11177, 1).EquipSlot = 1;
  Put(1, 0, 11177);
  Press(1, 0);
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("16 03"), Hex("16 05"), Equip(1, 11177)}));
  EXPECT_EQ(OwnRole->FEquipment[3].ItemId, 0);
  EXPECT_EQ(OwnRole->FEquipment[1].ItemId, 11177);

  OwnRole->FEquipment[1].State = 0;
  Item(12001, 2).EquipSlot = 2;
  Put(1, 5, 12001);
  Press(1, 5);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先卸下统一装备")});
  EXPECT_TRUE(Requests().empty());
  // In contest mode the match-server rule is off.
  Commute->FContestMode = true;
  Press(1, 5);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests(), std::vector<std::string>{Equip(2, 12001)});
}

TEST_F(EquipmentUse, ContestBlockedAndUnwearablePiecesDoNothing) {
  Item(11181, 1).EquipSlot = 1;
  Item(22001, 12).EquipSlot = 0;
  Put(1, 0, 11181);
  Put(2, 0, 22001);
  Commute->FContestMode = true;
  Press(1, 0);
  Press(2, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EquipmentUse, AncientWeaponItemsNeedTheRecordsKeyAndCode) {
  Wear(6, 11181, 700);
  Item(37111, 30);
  Put(3, 0, 37111);
  Record(StageCtrl->FAttrWeapons[4], 701, 11181);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先装备上古武器")});
  EXPECT_TRUE(Requests().empty());
  Record(StageCtrl->FAttrWeapons[4], 700, 11181);
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests().size(), 1u);
  // Record 21 on is not searched for the match.
  Record(StageCtrl->FAttrWeapons[4], 0, 0);
  Record(StageCtrl->FAttrWeapons[20], 700, 11181);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先装备上古武器")});
}

TEST_F(EquipmentUse, AttributeWeaponItemsCompareRecordsOneAndTwo) {
  Wear(6, 12050, 333);
  Item(44048, 34);
  Put(4, 0, 44048);
  Record(StageCtrl->FOwnAttrWeapons[2], 333, 0);  // record 3 is not tested
  Press(4, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先装备属性武器")});
  Record(StageCtrl->FOwnAttrWeapons[1], 333, 0);
  Press(4, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(EquipmentUse, EmptyRecordsDescribeNoWeapon) {
  // Bare hands (code 0, durability 0) against all-empty records.
  Item(37111, 30);
  Put(3, 0, 37111);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先装备上古武器")});
  Item(44048, 34);
  Put(4, 0, 44048);
  Press(4, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先装备属性武器")});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(EquipmentUse, AncientAttributesWithoutARecordOpenNoList) {
  Wear(6, 11181, 700);
  Item(44097, 30);
  Put(3, 0, 44097);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("尚未装备上古武器")});
  EXPECT_FALSE(Dorv_Form->ListShown());
  Record(StageCtrl->FAttrWeapons[7], 1, 11181);  // the code alone is enough
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Dorv_Form->ListShown());
  EXPECT_EQ(Dorv_Form->FLines.size(), 2u);
  EXPECT_EQ(Dorv_Form->FTitle, GB("上古武器属性"));
}

TEST_F(EquipmentUse, GemListsTakePiecesWithTheirSocketNibble) {
  Item(37159, 30);
  Item(37160, 30);
  Put(3, 0, 37159);
  Put(3, 1, 37160);
  Item(34362, 1, "宝石剑");
  Item(34503, 12, "宝石衣");
  Item(11001, 1, "铁剑");
  Put(1, 0, 34362, 0x0010);
  Put(1, 1, 11001, 0x0010);  // no gem piece
  Put(2, 0, 34503, 0x0230);
  Press(3, 0);
  EXPECT_EQ(Dorv_Form->FLines, (std::vector<std::string>{GB("宝石剑"), GB("宝石衣")}));
  EXPECT_EQ(Dorv_Form->FListTag, 37159);
  ASSERT_EQ(Dorv_Form->FRowItems.size(), 2u);
  EXPECT_EQ(Dorv_Form->FRowItems[1].Key, 0x0230);
  Dorv_Form->CloseList();
  Press(3, 1);
  EXPECT_EQ(Dorv_Form->FLines, std::vector<std::string>{GB("宝石衣")});
}

}  // namespace
