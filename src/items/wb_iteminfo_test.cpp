// The item information panel: placement, kind and price, attribute lines,
// requirement lines and the personal weapons.
#include "items/wb_iteminfo.h"

#include <gtest/gtest.h>

#include "testkit/slot_machine_window.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/wb_menu_controls.h"

namespace {

class InfoPanel : public ItemWindowsFixture {
protected:
  Twb_ItemInfoForm& P() { return *ItemInfoForm; }
  void ShowAt(uint16_t Code, int32_t X = 400, int32_t Y = 300, uint8_t Charges = 0,
              int32_t Price = -1, uint16_t Durability = 0) {
    P().ShowItemInfo(Code, Durability, Charges, X, Y, Price);
  }
  // The mouse comes onto inventory cell Index of the shown bag and rests
  // there for more than 400 ms: the cell's hint shows the panel.
  void RestOnCell(int Index) {
    const TRect r = ItemForm->FCells[Index]->ScreenRect();
    Frame(r.Left + 5, r.Top + 5);
    Frame(r.Left + 5, r.Top + 5);
    TickClock += 401;
    Frame(r.Left + 5, r.Top + 5);
  }
  // Bag 3 shown with the pieces the test put there.
  void ShowBag3() {
    ItemForm->FTag = 3;
    ItemForm->RefreshScrollRanges();
  }
  // A first-group record of id 5: strength 300 + 2 x 50, durability 900 of 1200.
  static void FirstGroupRecord(uint8_t* Rec) {
    Rec[0] = 5;
    Rec[8] = 1;
    Rec[9] = 15;
    Rec[10] = 2;
    Rec[15] = 900 & 0xFF;
    Rec[16] = 900 >> 8;
    Rec[17] = 1200 & 0xFF;
    Rec[18] = 1200 >> 8;
    Rec[21] = 300 & 0xFF;
    Rec[22] = 300 >> 8;
  }
  ~InfoPanel() override { CloseOnlineSlotMachine(); }
};

TEST_F(InfoPanel, PlacementStaysOnTheScreen) {
  Item(31001, 20);
  struct Case {
    int32_t X, Y, Left, Top;
  } cases[] = {{0, 300, 20, 156}, {790, 300, 464, 156}, {400, 590, 242, 292}, {400, 0, 242, 20},
               {178, 164, 20, 20}, {179, 165, 21, 21}};
  for (const Case& c : cases) {
    ShowAt(31001, c.X, c.Y);
    EXPECT_EQ(P().FLeft, c.Left) << c.X;
    EXPECT_EQ(P().FTop, c.Top) << c.Y;
  }
  EXPECT_EQ(MenuHandler->FPopup, &P());
  EXPECT_EQ(P().FHeight, 288);
}

TEST_F(InfoPanel, KindOrPrice) {
  TItemRecord& goods = Item(40001, 51);
  goods.Price = 100;
  goods.FullCharges = 10;
  Item(40002, 32);
  Item(40003, 20);
  struct Case {
    uint16_t Code;
    uint8_t Charges;
    int32_t Price;
    std::string Text;
  } cases[] = {{40001, 5, -1, GB("卖价 35 两")},   {40001, 199, -1, GB("卖价 70 两")},
               {40001, 10, -1, GB("价格 100 两")}, {40001, 0, -1, GB("价格 100 两")},
               {40002, 0, -1, GB("用毒物")},       {40003, 0, -1, ""},
               {40003, 0, 250, GB("价格 250 两")}};
  for (const Case& c : cases) {
    ShowAt(c.Code, 400, 300, c.Charges, c.Price);
    EXPECT_EQ(P().LKind->FCaption, c.Text) << c.Code << " " << int(c.Charges);
  }
}

TEST_F(InfoPanel, AttributeLinesTakeTheirSignAndColour) {
  TItemRecord& r = Item(40010, 20);
  r.Attr1Kind = 30;
  r.Attr1Value = -3;
  r.Attr2Kind = 30;
  r.Attr2Value = 0;
  r.Attr3Kind = 6205;
  r.Attr3Value = 0;
  ShowAt(40010);
  EXPECT_EQ(P().LAttr1->FCaption, GB("臂力 ") + " -3");
  EXPECT_EQ(P().LAttr1->FFontColor, 0x07E0);
  EXPECT_EQ(P().LAttr2->FCaption, GB("臂力 ") + "+0");
  EXPECT_EQ(P().LAttr2->FFontColor, 0xFFE0);
  EXPECT_EQ(P().LAttr3->FCaption, GB("中毒 0"));
  // Lines go down the right column, then the weight.
  EXPECT_EQ(P().LAttr2->FTop, 158);
  EXPECT_EQ(P().LWeight->FTop, 194);
  // An unnamed code gives an empty line that takes no place.
  r.Attr1Kind = 9999;
  ShowAt(40010);
  EXPECT_EQ(P().LAttr1->FCaption, "");
  EXPECT_EQ(P().LAttr2->FTop, 140);
}

TEST_F(InfoPanel, RequirementLinesAndTheUnusableWarning) {
  TItemRecord& r = Item(40020, 20);
  r.ReqBasicSkill = 51;  // basic skill 5 by level
  r.ReqBasicSkillMin = 30;
  r.ReqGender = 2;
  OwnRole->FGender = 2;
  OwnRole->FBasicSkills[5].Level = 30;
  ShowAt(40020);
  EXPECT_NE(P().LReq2->FCaption.find(GB(" 30 级")), std::string::npos);
  EXPECT_EQ(P().LWarn1->FCaption, "");
  OwnRole->FGender = 1;
  ShowAt(40020);
  EXPECT_EQ(P().LWarn1->FCaption, GB("无法使用此道具"));
  // A skill index past the 15 basic skills makes no line.
  r.ReqBasicSkill = 151;
  r.ReqGender = 0;
  ShowAt(40020);
  EXPECT_EQ(P().LReq2->FCaption, "");
  EXPECT_EQ(P().LWarn1->FCaption, "");
}

// A guardian item whose god is entrusted to a shrine shows when the
// entrustment ends; another god of the same shrines does not.
TEST_F(InfoPanel, AnEntrustedGuardianShowsItsEndTime) {
  Item(37188, 20);
  Item(37189, 20);
  StageCtrl->FShrines[1].Kind = 3;
  StageCtrl->FShrines[1].RitualTime = 46000.5;
  ShowAt(37188);
  EXPECT_EQ(P().LWarn1->FCaption, GB("托管结束时间") + DateTimeToDisplayText(46000.5));
  ShowAt(37189);
  EXPECT_EQ(P().LWarn1->FCaption, "");
  StageCtrl->FShrines[1].RitualTime = 0;
  ShowAt(37188);
  EXPECT_EQ(P().LWarn1->FCaption, "");
  StageCtrl->FShrines[1] = {};
}

TEST_F(InfoPanel, GameMastersSeeThePieceAfterTheName) {
  Item(40030, 20, "剑");
  OwnRole->FGameMaster = 1;
  ShowAt(40030, 400, 300, 4, -1, 77);
  EXPECT_EQ(P().LName->FCaption, GB("剑") + "(40030-77-4)");
}

TEST_F(InfoPanel, PersonalWeapons) {
  TItemRecord& r = Item(11180, 1, "神兵");
  r.Description.Assign(GB("说明"));
  r.Weight = 12;
  // Without a record only the name and the description.
  ShowAt(11180, 400, 300, 0, -1, 5);
  EXPECT_EQ(P().LName->FCaption, GB("神兵"));
  EXPECT_EQ(P().FText, GB("说明"));
  EXPECT_EQ(P().LWeight->FCaption, "");
  EXPECT_EQ(P().LWeapon[4]->FCaption, "");
  FirstGroupRecord(StageCtrl->FAttrWeapons[3]);
  ShowAt(11180, 400, 300, 0, -1, 5);
  EXPECT_EQ(P().LWeapon[4]->FCaption, GB("武器强度   +") + "400");
  EXPECT_EQ(P().LWeapon[2]->FCaption, "900");
  EXPECT_EQ(P().LWeapon[2]->FLeft, 219);
  EXPECT_EQ(P().LWeapon[3]->FLeft, 258);
  EXPECT_EQ(P().LWeapon[1]->FTop, 168);
  EXPECT_EQ(P().LWeapon[5]->FCaption, GB("重量 12"));
  EXPECT_EQ(P().LWeapon[7]->FCaption, GB("无毁水晶效果存在"));
}

// A coated weapon's poison lines do not stay on the panel of the personal
// weapon rested on next, with or without its record.
TEST_F(InfoPanel, APersonalWeaponKeepsNoPoisonLinesOfTheItemBefore) {
  Item(11001, 1);
  Item(11180, 1, "神兵");
  OwnRole->FBasicSkills[8].Level = 100;
  Put(3, 0, 11001, 1 << 12 | 3 << 8 | 5 << 2);  // poison 1, 3 doses, level 5
  Put(3, 1, 11180, 5);
  Put(3, 2, 11001, 1 << 12 | 3 << 8 | 5 << 2);
  Put(3, 3, 11180, 5);
  ShowBag3();
  TickClock = 100000;
  RestOnCell(0);
  ASSERT_EQ(P().LPoison3->FCaption, GB("毒等级 ") + "5");
  RestOnCell(1);  // no record of id 5
  EXPECT_EQ(P().FCode, 11180);
  for (Twb_FixedLabel* l : {P().LPoison1, P().LPoison2, P().LPoison3}) EXPECT_EQ(l->FCaption, "");
  RestOnCell(2);
  ASSERT_NE(P().LPoison1->FCaption, "");
  FirstGroupRecord(StageCtrl->FAttrWeapons[0]);
  RestOnCell(3);
  EXPECT_EQ(P().LWeapon[4]->FCaption, GB("武器强度   +") + "400");
  for (Twb_FixedLabel* l : {P().LPoison1, P().LPoison2, P().LPoison3}) EXPECT_EQ(l->FCaption, "");
}

// While the slot machine is open a first-group weapon shows the prize
// strength and durability; a second-group weapon keeps its own.
TEST_F(InfoPanel, TheSlotMachineShowsThePrizeWeaponValues) {
  Item(11180, 1);
  Item(15901, 1);
  FirstGroupRecord(StageCtrl->FAttrWeapons[0]);
  uint8_t* own = StageCtrl->FOwnAttrWeapons[0];
  own[0] = 7;
  own[14] = 800 & 0xFF;
  own[15] = 800 >> 8;
  own[16] = 900 & 0xFF;
  own[17] = 900 >> 8;
  own[20] = 200;
  Put(3, 0, 11180, 5);
  Put(3, 1, 15901, 7);
  ShowBag3();
  OpenOnlineSlotMachine();
  TickClock = 100000;
  RestOnCell(0);
  EXPECT_EQ(P().LWeapon[4]->FCaption, GB("武器强度   +") + "610");
  EXPECT_EQ(P().LWeapon[2]->FCaption, "1000");
  EXPECT_EQ(P().LWeapon[3]->FCaption, "1000");
  EXPECT_EQ(P().LWeapon[2]->FLeft, 215);
  EXPECT_EQ(P().LWeapon[3]->FLeft, 258);
  RestOnCell(1);
  EXPECT_EQ(P().LWeapon[4]->FCaption, GB("武器强度   +") + "200");
  EXPECT_EQ(P().LWeapon[2]->FCaption, "800");
  EXPECT_EQ(P().LWeapon[3]->FCaption, "900");
}

}  // namespace
