// Inventory item use for equipment and weapons: the equipment path's scene
// and match-server rules, the weapon items against the server's weapon
// records and the equipment choice lists.
#include "items/item_use.h"

#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "frame/dorv_form.h"
#include "items/wb_itemform.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "ui/wb_dialogs.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"

namespace {

// Right clicks on bag cells are driven here and checked by what they leave behind: notices,
// request bytes, worn places and the rows of the shared choice window. Press picks the bag and
// clicks a cell, Wear and Record set up the worn piece and the server's weapon records, and Equip
// spells the bytes expected for putting a piece on. Notices and Requests hand over what has
// gathered and empty it, so a check covers the clicks since the last read; a bare Requests() call
// throws earlier traffic away. List rows are then picked by a mouse click or by calling OnChoose
// with a row counted from 1.
class EquipmentUse : public ItemWindowsFixture {
protected:
  EquipmentUse() {
    Dorv_Form = std::make_unique<TDorv_Form>();
    MenuHandler->AddForm(Dorv_Form.get());
    TickClock = 100000;
  }
  ~EquipmentUse() override {
    // Hides queued by the presses are dropped before the window they may name goes away. The
    // handler was given a bare pointer, so RemoveForm has to come before the reset.
    MenuHandler->FHideQueue.clear();
    MenuHandler->RemoveForm(Dorv_Form.get());
    Dorv_Form.reset();
  }
  void Press(int Bag, int Cell) {
    TickClock += 1000;  // past the put-on pause
    ItemForm->FTag = Bag;
    // The bag is switched first, then the scroll ranges are refreshed for it, and the click comes
    // last, so that Cell means a place in Bag.
    ItemForm->RefreshScrollRanges();
    ItemForm->FCells[Cell]->RightMouseDown(0, 0, 0);
  }
  // A piece worn in its place (its row made with that place).
  void Wear(uint8_t Place, uint16_t Code, uint16_t Durability = 0) {
    Item(Code, Place).EquipSlot = Place;
    // The codes worn in these tests all lie below 32768, so the signed cast keeps their value.
    // Durability matters for weapons, since the ancient and attribute weapon tests match it
    // against a record's key.
    OwnRole->FEquipment[Place] = TEquipSlot{int16_t(Code), Durability, 0, 0};
  }
  // An ancient-weapon or attribute-weapon record: key at 0, code at 6.
  static void Record(uint8_t* R, uint16_t Key, uint16_t Code) {
    // Both numbers are stored low byte first: key 700 (0x02BC) gives BC 02 at 0 and code 11181
    // (0x2BAD) gives AD 2B at 6. The other bytes are left alone, so a test can fill them
    // separately.
    R[0] = uint8_t(Key), R[1] = uint8_t(Key >> 8), R[6] = uint8_t(Code), R[7] = uint8_t(Code >> 8);
  }
};

std::string Equip(uint8_t Place, uint16_t Code) {
  // The brace list keeps the zero bytes, which a C string would cut off, so the result is seven
  // bytes long. Equip(2, 20047) is 15 02 4F 4E 00 00 00, as 20047 is 0x4E4F.
  return std::string{0x15, char(Place), char(Code & 0xFF), char(Code >> 8), 0, 0, 0};
}

// Both pieces go to place 2, so the code alone decides: on map 1755 20086 is refused with a notice
// and 20047 is sent.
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

// On maps 1706-1721 the banned pieces (the list's and the tournament's) are
// refused; elsewhere, and other pieces there, go on.
TEST_F(EquipmentUse, SpecialScenesRefuseTheirBannedPieces) {
  struct Case {
    int32_t Map;
    uint16_t Code;
    bool Refused;
  };
  // Maps 1706 and 1721 are the two ends of the range and 1713 lies inside; 1705 and 1722 are its
  // nearest neighbours outside. The last case shows that a piece which is not banned passes even
  // on map 1706.
  const Case cases[] = {{1706, 11070, true},  {1721, 12020, true},  {1713, 11070, true},
                        {1722, 11070, false}, {1705, 11070, false}, {1706, 11078, false}};
  for (const Case& c : cases) {
    Item(c.Code, 1).EquipSlot = 1;
    Put(1, 0, c.Code);
    SceneCtrl->FMapNo = uint16_t(c.Map);
    Press(1, 0);
    if (c.Refused) {
      EXPECT_EQ(Notices(), std::vector<std::string>{GB("特殊场景,不得装备此装备")}) << c.Map << " " << c.Code;
      EXPECT_TRUE(Requests().empty()) << c.Map << " " << c.Code;
    } else {
      EXPECT_TRUE(Notices().empty()) << c.Map << " " << c.Code;
      EXPECT_EQ(Requests(), std::vector<std::string>{Equip(1, c.Code)}) << c.Map << " " << c.Code;
    }
    // An accepted piece is written into the worn place at once, so the place is emptied to let the
    // next case start bare.
    OwnRole->FEquipment[1] = TEquipSlot{};
  }
}

// A uniform piece clears the ordinary ones away before it goes on, and while it is worn an
// ordinary piece is refused. The same click passes once contest mode is set.
TEST_F(EquipmentUse, TheMatchServerUniformTakesOrdinaryPiecesOff) {
  Commute->FMatchEntered = true;
  Wear(3, 13001);
  Wear(5, 15001);
  Item(11177, 1).EquipSlot = 1;
  Put(1, 0, 11177);
  Press(1, 0);
  // The take-offs (16 and the place) go out in place order, ahead of the put-on. Sent the other
  // way round, the uniform would join ordinary pieces still worn.
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("16 03"), Hex("16 05"), Equip(1, 11177)}));
  EXPECT_EQ(OwnRole->FEquipment[3].ItemId, 0);
  EXPECT_EQ(OwnRole->FEquipment[1].ItemId, 11177);

  // Resets the state of the place and nothing else: 11177 stays worn, which is why the next press
  // is refused.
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
  // The row's kind is 12 but its place is 0, so there is nowhere to wear the piece.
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
  // The key is 701 while the worn weapon's durability is 700. The code matches, yet one matching
  // half is not enough.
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
  // Index 20 is record 21. Its key and code both fit, so the refusal below can come only from
  // where it stands.
  Record(StageCtrl->FAttrWeapons[20], 700, 11181);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先装备上古武器")});
}

TEST_F(EquipmentUse, AttributeWeaponItemsCompareRecordsOneAndTwo) {
  Wear(6, 12050, 333);
  Item(44048, 34);
  Put(4, 0, 44048);
  // The key equals the worn durability 333 and the record's code is 0, not 12050. The same values
  // in index 1 are accepted below, so the position decides here and the code is not compared.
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
  // A plain comparison would find 0 equal to 0 for key and code alike and let the item through, so
  // bare hands have to be refused apart from the match.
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
  EXPECT_FALSE(Dorv_Form->Shown);
  // Key 1 differs from durability 700. Opening the list is therefore looser than using 37111,
  // which needs key and code together.
  Record(StageCtrl->FAttrWeapons[7], 1, 11181);  // the code alone is enough
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Rows.size(), 2u);
  EXPECT_EQ(Dorv_Form->Title, GB("上古武器属性"));
}

TEST_F(EquipmentUse, GemListsTakePiecesWithTheirSocketNibble) {
  Item(37159, 30);
  Item(37160, 30);
  Put(3, 0, 37159);
  Put(3, 1, 37160);
  Item(34362, 1, "宝石剑");
  Item(34503, 12, "宝石衣");
  Item(11001, 1, "铁剑");
  // In hex the second digit from the right is 1 here and 3 in the 0x0230 piece, and the third
  // digit is 0 here and 2 there. The first gem item lists both pieces, the second just the 0x0230
  // one.
  Put(1, 0, 34362, 0x0010);
  Put(1, 1, 11001, 0x0010);  // no gem piece
  Put(2, 0, 34503, 0x0230);
  Press(3, 0);
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{GB("宝石剑"), GB("宝石衣")}));
  EXPECT_EQ(Dorv_Form->ListTag, 37159);
  ASSERT_EQ(Dorv_Form->RowItems.size(), 2u);
  EXPECT_EQ(Dorv_Form->RowItems[1].Key, 0x0230);
  // Closed so that the rows read next can come only from the second press.
  Dorv_Form->Close();
  Press(3, 1);
  EXPECT_EQ(Dorv_Form->Rows, std::vector<std::string>{GB("宝石衣")});
}

TEST_F(EquipmentUse, AncientAttributeRowRaisesItsKind) {
  Wear(6, 11181, 700);
  Item(44097, 30);
  Put(3, 0, 44097);
  uint8_t* r = StageCtrl->FAttrWeapons[2];
  Record(r, 700, 11181);
  // The first row sends r[9] as its kind, 3. The second row is refused although r[11] is 5; the
  // one zero among the four bytes is r[12].
  r[9] = 3, r[10] = 2, r[11] = 5, r[12] = 0;
  Press(3, 0);
  ASSERT_TRUE(Dorv_Form->Shown);
  Requests();
  const TPoint second = Dorv_Form->RowPoint(1, 1);
  Dorv_Form->MouseDown(0, second.X, second.Y);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("尚未设定武器属性")});
  EXPECT_TRUE(Dorv_Form->Shown) << "the list stays after a refusal";
  const TPoint first = Dorv_Form->RowPoint(0, 0);
  Dorv_Form->MouseDown(0, first.X, first.Y);
  // After 31 72 come the worn weapon 11181 as AD 2B, the item 44097 as 41 AC and the kind 03.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 72 AD 2B 41 AC 03")});
  EXPECT_FALSE(Dorv_Form->Shown);
}

TEST_F(EquipmentUse, SpecialItemBoxListsKindTwoPiecesOfBagOne) {
  Item(37300, 30, "神秘宝盒");
  Item(11186, 1, "宝甲");
  Item(11001, 1, "铁剑");
  Put(3, 0, 37300);
  Put(1, 0, 11001, 5, 1);
  Put(1, 1, 11186, 0x0203, 8);
  Put(2, 0, 11186, 7, 7);  // bag 2 is not looked at
  // A battle exists as long as DZ_Fight does, so creating and resetting it is enough to enter and
  // leave one.
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Press(3, 0);
  EXPECT_FALSE(Dorv_Form->Shown) << "nothing in a battle";
  DZ_Fight.reset();
  Press(3, 0);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Title, GB("神秘宝盒"));
  EXPECT_EQ(Dorv_Form->Rows, std::vector<std::string>{GB("宝甲")});
  EXPECT_EQ(Dorv_Form->ItemHoverMode, 1);
  ASSERT_EQ(Dorv_Form->HoverItems.size(), 1u);
  Requests();
  const TPoint p = Dorv_Form->RowPoint(0, 0);
  Dorv_Form->MouseDown(0, p.X, p.Y);
  // The chosen piece travels whole: 11186 as B2 2B, durability 0x0203 as 03 02 and 8 charges.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9F 36 B2 2B 03 02 08")});
}

// Bag 4 holds 44501 twice, with different durability, and the list shows it once. The row
// therefore stands for a code and not for a slot, and the request after the question carries the
// code alone: D6 AD is 44502.
TEST_F(EquipmentUse, DoublingMaterialsListEachCodeOnce) {
  Item(58535, 30);
  Item(44501, 34, "原料甲");
  Item(44502, 34, "原料乙");
  Item(44503, 12, "杂物");
  Put(3, 0, 58535);
  Put(4, 0, 44501);
  Put(4, 1, 44503);
  Put(4, 2, 44501, 3);
  Put(4, 3, 44502);
  Press(3, 0);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{GB("原料甲"), GB("原料乙")}));
  EXPECT_EQ(Dorv_Form->RowCodes, (std::vector<uint16_t>{44501, 44502}));
  Requests();
  const TPoint p = Dorv_Form->RowPoint(1, 1);
  Dorv_Form->MouseDown(0, p.X, p.Y);
  ASSERT_TRUE(OKCancelForm->FVisible);
  OKCancelForm->OKClick();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 4F D6 AD")});
}

// Both lists show the same two pieces and test the chosen one when its row is answered, so a
// refusal comes at the choice and not at the press.
TEST_F(EquipmentUse, SocketAndExchangeListsAnswerByTheirPiece) {
  Item(37402, 30);
  Item(37395, 30);
  Item(34485, 1, "一级甲").FullCharges = 200;
  Put(3, 0, 37402);
  Put(3, 1, 37395);
  Put(1, 0, 34485, 0x0000, 150);
  Put(1, 1, 34485, 0x0004, 200);  // one socket, the most a grade-1 piece takes
  Put(1, 2, 11001, 0, 9);
  Press(3, 0);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Title, GB("请选择要加洞装备"));
  ASSERT_EQ(Dorv_Form->ChoiceItems.size(), 2u);
  Requests();
  Dorv_Form->OnChoose(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已经到该物品最大上限无法使用")});
  Dorv_Form->OnChoose(1);
  // The piece is 34485 (B5 86) with durability 0 and 150 charges (96). The other piece was refused
  // because of the socket in its durability 0x0004.
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 B8 B5 86 00 00 96")});
  Dorv_Form->Close();
  Press(3, 1);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Title, GB("请选择武器装备"));
  EXPECT_EQ(Dorv_Form->RowValues, (std::vector<int32_t>{34485, 34485}));
  Requests();
  Dorv_Form->OnChoose(1);
  // The first piece has 150 of its 200 full charges and is not whole; the second has all 200 (C8)
  // and may be exchanged.
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("完整物品方可置换")});
  Dorv_Form->OnChoose(2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 B9 01 B5 86 04 00 C8")});
  Dorv_Form->OnChoose(3);
  EXPECT_TRUE(Requests().empty()) << "no third piece";
}

TEST_F(EquipmentUse, RefiningChoiceOffersPiecesOfItsKindFromEveryBag) {
  Item(37512, 30);
  Item(25086, 1, "精炼甲");
  Put(3, 0, 37512);
  Put(1, 0, 25086, 17, 3);
  Put(1, 1, 26103, 0, 3);  // another refine kind
  Put(3, 1, 25086, 18, 4);
  Press(3, 0);
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->ListTag2, 37512);
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{GB("精炼甲"), GB("精炼甲")}));
  Requests();
  // Durability 18 is already at the limit, while 17 (11 00 in the request below) may still be
  // refined.
  Dorv_Form->OnChoose(2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已达上限")});
  Dorv_Form->OnChoose(1);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 BF 88 92 FE 61 11 00 03")});
}

}  // namespace
