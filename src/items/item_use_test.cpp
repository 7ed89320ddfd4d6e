// The inventory item-use dispatcher: the entry's refusals in their order,
// the plain-use items, the consumables and the rules by kind.
#include "items/item_use.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include "battle/DZ_Fight_Unit.h"
#include "frame/dorv_form.h"
#include "ui/wb_scroll.h"
#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/pill_timers.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/msg50_bodies.h"
#include "testkit/wire_frames.h"
#include "world/wb_man.h"
#include "ui/wb_dialogs.h"

namespace {

class InventoryUse : public ItemWindowsFixture {
protected:
  // A right press on grid cell Cell of tab Bag (first row shown).
  void Press(int Bag, int Cell) {
    ItemForm->FTag = Bag;
    ItemForm->RefreshScrollRanges();
    ItemForm->FCells[Cell]->RightMouseDown(0, 0, 0);
  }
  bool HideQueued() {
    for (Twb_GrBasic* w : MenuHandler->FHideQueue)
      if (w == ItemForm.get()) return true;
    return false;
  }
  std::string UseRequest(uint16_t Code, uint16_t Durability = 0, uint8_t Charges = 0) {
    return Hex("0B") + std::string{char(Code & 0xFF), char(Code >> 8), char(Durability & 0xFF),
                                   char(Durability >> 8), char(Charges)} +
           Hex("01 00 00 00 00");
  }
  ~InventoryUse() override { MenuHandler->FHideQueue.clear(); }
};

TEST_F(InventoryUse, APlainItemIsUsedAndTheWindowHides) {
  Item(28409, 20);
  Put(3, 0, 28409, 5, 2);
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(28409, 5, 2)});
  EXPECT_TRUE(HideQueued());
}

// The server's count of message 50 sub-code 70 closes the event item at 50.
TEST_F(InventoryUse, TheEventItemWaitsWhileTheServersCountIsFifty) {
  Item(28263, 20);
  Put(3, 0, 28263);
  ReceiveMsg50(*StageCtrl, Msg50Body(70).Word(49));
  Press(3, 0);
  EXPECT_EQ(Requests().size(), 1u);
  ReceiveMsg50(*StageCtrl, Msg50Body(70).Word(50));
  Press(3, 0);
  EXPECT_TRUE(Requests().empty()) << "the press goes no further";
}

// The provisions 31142 fill hunger and thirst and keep them full: the
// server's recovery steps take nothing from them afterwards.
TEST_F(InventoryUse, TheProvisionsKeepHungerAndThirstFull) {
  Item(31142, 20);
  Put(3, 0, 31142);
  OwnRole->FBattleExpLow = 101;  // past the beginners' grace
  OwnRole->FSatiety = OwnRole->FThirst = 50;
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(31142)});
  EXPECT_EQ(OwnRole->FSatiety, 100);
  StageCtrl->Dispatch(138, Hex("02"));  // a recovery step
  EXPECT_EQ(OwnRole->FSatiety, 100);
  EXPECT_EQ(OwnRole->FThirst, 100);
}

// The French bread holds satiety and the mineral water thirst through the
// recovery steps until the server ends their day (190/27, 190/28).
TEST_F(InventoryUse, BreadAndWaterHoldSatietyAndThirstForTheirDay) {
  Item(31128, 20);
  Item(31129, 20);
  Put(3, 0, 31128);
  Put(3, 1, 31129);
  OwnRole->FBattleExpLow = 101;  // past the beginners' grace
  OwnRole->FSatiety = OwnRole->FThirst = 50;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("吃了法国面包 饱食度将维持一天")});
  StageCtrl->Dispatch(138, Hex("02"));
  EXPECT_EQ(OwnRole->FSatiety, 50);
  EXPECT_EQ(OwnRole->FThirst, 46);
  Press(3, 1);
  StageCtrl->Dispatch(138, Hex("02"));
  EXPECT_EQ(OwnRole->FSatiety, 50);
  EXPECT_EQ(OwnRole->FThirst, 46);
  StageCtrl->Dispatch(190, Hex("1B"));  // the bread's day is over
  StageCtrl->Dispatch(138, Hex("02"));
  EXPECT_EQ(OwnRole->FSatiety, 46);
  EXPECT_EQ(OwnRole->FThirst, 46);
  StageCtrl->Dispatch(190, Hex("1C"));
  StageCtrl->Dispatch(138, Hex("02"));
  EXPECT_EQ(OwnRole->FThirst, 42);
}

// A proficiency doubler refuses a second one until the server ends its
// effect (190/24-26, 29); the status line tells it meanwhile.
TEST_F(InventoryUse, AProficiencyDoublerLastsUntilTheServerEndsIt) {
  Item(28176, 20);
  Put(3, 0, 28176);
  Put(3, 1, 28176);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你现在是熟练度加倍加成状态!")});
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(28176)});
  EXPECT_EQ(HighLevelSkill->FProficiencyBonus, 1);
  Press(3, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("药效尚未消除 无法使用此物品")});
  StageCtrl->Dispatch(190, Hex("19"));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你的熟练度加倍加成状态 已经结束了")});
  Press(3, 1);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(28176)});
}

TEST_F(InventoryUse, MapRefusalsComeBeforeTheItem) {
  Item(28408, 20);
  Item(28409, 20);
  Put(3, 0, 28408);
  Put(3, 1, 28409);
  struct Case {
    uint16_t Map;
    int Cell;
    bool Refused;
  } cases[] = {{6457, 0, true}, {15933, 1, true}, {15935, 1, true}, {15934, 1, false}};
  for (const Case& c : cases) {
    SceneCtrl->FMapNo = c.Map;
    Press(3, c.Cell);
    EXPECT_EQ(Notices().size(), c.Refused ? 1u : 0u) << c.Map;
    EXPECT_EQ(Requests().size(), c.Refused ? 0u : 1u) << c.Map;
  }
}

TEST_F(InventoryUse, SlotStatesAndTheUnconsciousRefusal) {
  Item(28409, 20);
  Put(3, 0, 28409, 0, 0, 3);
  Put(3, 1, 28409, 0, 0, 4);
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(Requests().empty());
  Press(3, 1);
  EXPECT_EQ(Requests().size(), 1u);
  OwnRole->FStates[9] = 31;
  SceneCtrl->FMapNo = 1802;  // the jail's refusal comes later
  wb_Mans->MyRole->NowMap = 1802;
  OwnRole->FStates[9] = 31;
  Press(3, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("狱中不能使用任何物品")});
  wb_Mans->MyRole->NowMap = 1201;
  Press(3, 1);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("昏迷状态下无法使用")});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(InventoryUse, RoomForTheBoxContents) {
  Item(37174, 20);
  Put(3, 0, 37174);
  OwnRole->FLoadBonus = 110;
  const int32_t room = OwnRole->GetMaxLoad() - OwnRole->GetLoad();
  ASSERT_GE(room, 10);
  Item(50, 20).Weight = uint8_t(room - 10);
  Put(3, 1, 50);
  Press(3, 0);
  EXPECT_EQ(Requests().size(), 1u);  // capacity exactly load + 10
  ItemTable[ItemCodeMap[50]].Weight = uint8_t(room - 9);
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("空间或负重不足")});
  EXPECT_TRUE(Requests().empty());
}

// An exchange box lists what it holds, up to its first empty content, and
// the row picked goes out with the box's code; the box is not used.
TEST_F(InventoryUse, AnExchangeBoxListsItsContentsAndSendsThePick) {
  Dorv_Form = std::make_unique<TDorv_Form>();
  MenuHandler->AddForm(Dorv_Form.get());
  TItemRecord& box = Item(50000, 40, "宝箱");
  box.UseCategory = 1;
  box.UseSubType = 4;
  const uint8_t contents[] = {0x39, 0x6F, 2, 0, 0x3A, 0x6F, 5, 0};  // 28473 x2, 28474 x5
  std::copy(std::begin(contents), std::end(contents), box.Carried472);
  Item(28473, 20, "甲");
  Item(28474, 20, "乙");
  Put(3, 0, 50000);
  Press(3, 0);
  EXPECT_TRUE(Requests().empty());
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Title, GB("请选择兑换物品"));
  EXPECT_EQ(Dorv_Form->Rows, (std::vector<std::string>{GB("甲x2"), GB("乙x5")}));
  EXPECT_EQ(Dorv_Form->LineHeight, 21) << "the list's own layout does not take the rows back to 20";
  const int32_t pageRows = Dorv_Form->ScrollBar->FPageRows;
  Dorv_Form->SetLineHeight(21);
  EXPECT_EQ(Dorv_Form->ScrollBar->FPageRows, pageRows) << "the page is counted on 21";
  Dorv_Form->OnChoose(2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A2 33 50 C3 02")});
  MenuHandler->RemoveForm(Dorv_Form.get());
  Dorv_Form.reset();
}

TEST_F(InventoryUse, AKindThirtyItemIsUsedOnce) {
  TItemRecord& r = Item(28314, 30);
  r.UseCategory = 1;
  r.UseSubType = 9;
  Put(3, 0, 28314);
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(28314)});
}

TEST_F(InventoryUse, PillsOfTheTimedEffectSlots) {
  Item(28250, 20, "丹");
  Put(3, 0, 28250, 0x0102, 3);
  auto& slots = HighLevelSkill->FEffectItemSlots;
  slots[8].StartTick = 5;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("丹药效中...")});
  slots[8].StartTick = 0;
  for (int other : {7, 9}) {
    slots[other].StartTick = 5;
    Press(3, 0);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("丹药药效中...")});
    slots[other].StartTick = 0;
  }
  EXPECT_TRUE(Requests().empty());
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 50 09 01 5A 6E 02 01 03")});
  EXPECT_EQ(slots[8].ItemCode, 28250);
  EXPECT_TRUE(HideQueued());
}

TEST_F(InventoryUse, ThePillOfSlotTwelveGoesOnToItsKind) {
  Item(28311, 21);
  Put(3, 0, 28311);
  HighLevelSkill->FEffectItemSlots[12].StartTick = 5;
  Press(3, 0);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(28311)});
  HighLevelSkill->FEffectItemSlots[0].StartTick = 5;
  Press(3, 0);
  EXPECT_EQ(Notices().size(), 1u);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(InventoryUse, BattleMedicineChecksQiBeforeTheContest) {
  Item(28252, 18);
  Put(3, 0, 28252);
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FBattleKind = 10;
  OwnRole->FQi = 9999;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你的血量太低了, 先治疗一下吧!")});
  OwnRole->FQi = 10000;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("门派比武,无法食用此丹药")});
  DZ_Fight->FBattleKind = 1;
  DZ_Fight->FFighters1[0].FReadiness = 43;  // ready: the item becomes the aimed command
  Press(3, 0);
  EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItem, 28252);
  EXPECT_EQ(DZ_Fight->FCmd.FCommand, 6);
  EXPECT_EQ(OwnRole->FBag3[0].ItemId, 0);
}

// The kind-30 talismans go into the battle once the own fighter may act,
// not from the war's safe zone; outside a battle they only pass their rule.
TEST_F(InventoryUse, BattleTalismansWaitForTheFighterAndTheSafeZone) {
  Item(58027, 30);
  Put(3, 0, 58027);
  Press(3, 0);
  EXPECT_TRUE(Requests().empty());
  EXPECT_FALSE(HideQueued());
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FBattleKind = 5;
  Press(3, 0);  // not ready yet
  EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItem, 0);
  DZ_Fight->FFighters1[0].FReadiness = 43;
  wb_Mans->MyRole->NowMap = 9606;
  DZ_Fight->FFighters1[0].FCellX = 149;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("安全区内无法使用") + ItemName(58027)});
  EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItem, 0);
  DZ_Fight->FFighters1[0].FCellX = 148;
  Press(3, 0);
  EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItem, 58027);
  EXPECT_TRUE(HideQueued());
}

// The little ghost's item in a battle summons it with the pet request 97 2C.
TEST_F(InventoryUse, TheLittleGhostIsSummonedInABattle) {
  Item(45030, 35);
  Put(3, 0, 45030);
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FBattleKind = 1;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("小鬼己经被召唤")});
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("97 2C")});
}

// The poison-mark remover needs the mark; with it the medicine is used.
TEST_F(InventoryUse, ThePoisonMarkRemoverNeedsTheMark) {
  Item(28169, 20, "解毒丹");
  Put(3, 0, 28169);
  OwnRole->FStates[12] = 0;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你没有解毒丹可以解除的状态")});
  EXPECT_TRUE(Requests().empty());
  OwnRole->FStates[12] = 3;
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(28169)});
}

TEST_F(InventoryUse, StoresAskBeforeMovingPoints) {
  Item(58399, 20);
  Item(58400, 20);
  Item(63523, 20);
  Put(3, 0, 58399);
  Put(3, 1, 58400);
  Put(3, 2, 63523);
  OwnRole->FEvilAura = 500000;
  Press(3, 1);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("确定现在要把煞气取出？"));
  EXPECT_EQ(OKCancelForm->FAnswerTag, 1);
  OwnRole->FEvilAura = 499999;
  Press(3, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("煞气需大于500000才能储存")});
  OwnRole->FLearnPoints = 24999;
  Press(3, 2);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("学点为25000以上才能记忆")});
  OwnRole->FLearnPoints = 25000;
  Press(3, 2);
  EXPECT_TRUE(Notices().empty());
  OKCancelForm->OKClick();
  EXPECT_EQ(OwnRole->FLearnPoints, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(63523)});
}

// In battle as outside one, a pill whose timer still runs is refused and
// stays in the bag; with the timer run out it is taken and its battle
// byte cleared.
TEST_F(InventoryUse, BattlePillsWaitForTheirTimers) {
  struct Case {
    uint16_t Code;
    KTime* Timer;
    uint8_t* BattleByte;
  };
  uint8_t none = 0;
  const Case cases[] = {{28202, OwnRole->FTimer1.get(), &none},
                        {28203, OwnRole->FTimer2.get(), &OwnRole->FBattlePill1},
                        {28204, OwnRole->FTimer3.get(), &OwnRole->FBattlePill2}};
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FBattleKind = 1;
  DZ_Fight->FFighters1[0].FReadiness = 43;
  wb_Mans->MyRole->NowMap = 13000;  // where the training pill may be taken
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    Item(c.Code, 18, "丹");
    Put(3, 0, c.Code);
    *c.BattleByte = 1;
    ASSERT_TRUE(c.Timer);
    StartStopwatch(*c.Timer, 7200);
    Press(3, 0);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("丹的时间还没到")});
    EXPECT_EQ(OwnRole->FBag3[0].ItemId, c.Code);
    EXPECT_EQ(*c.BattleByte, 1);
    c.Timer->FPeriodOn = 0;
    Press(3, 0);
    EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItem, c.Code);
    EXPECT_EQ(OwnRole->FBag3[0].ItemId, 0);
    if (c.BattleByte != &none) EXPECT_EQ(*c.BattleByte, 0);
  }
}

// The fireworks item starts the show on the map view as it is used.
TEST_F(InventoryUse, TheFireworksItemStartsTheShow) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  Item(58258, 21);
  Put(3, 0, 58258);
  Press(3, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58258)});
  EXPECT_EQ(MapCtrl->FShowOn, 1);
  EXPECT_EQ(MapCtrl->FShowStep, 70);
  MapCtrl.reset();
}

// A jade is used with its own notice and hides the window; while a jade's
// effect lasts, each is refused with the notice of its kind.
TEST_F(InventoryUse, JadesWaitWhileAJadeWorks) {
  for (const uint16_t code : {48034, 48037, 58636, 63064}) {
    SCOPED_TRACE(code);
    Item(code, 20, "玉");
    Put(3, 0, code);
    StageCtrl->FJadeOn = 1;
    Press(3, 0);
    EXPECT_EQ(Notices(), std::vector<std::string>{
                             GB(code == 63064 ? "精玉的效力还在,无法使用" : "七彩玉的效力还在,无法使用")});
    EXPECT_TRUE(Requests().empty());
    EXPECT_FALSE(HideQueued());
    StageCtrl->FJadeOn = 0;
    Press(3, 0);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB("玉开始发挥效力")});
    EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(code)});
    EXPECT_TRUE(HideQueued());
    MenuHandler->FHideQueue.clear();
  }
}

// The companion's cards are refused with a word; other cards are not.
TEST_F(InventoryUse, CompanionCardsAreRefusedWithANotice) {
  for (const uint16_t code : {54001, 54106, 54107}) {
    SCOPED_TRACE(code);
    Item(code, 44);
    Put(3, 0, code);
    Press(3, 0);
    EXPECT_EQ(Notices().size(), code <= 54106 ? 1u : 0u);
  }
}

TEST_F(InventoryUse, HiddenWeaponsOnlyInBattle) {
  // Bag-1 pieces reach the kind rules through the equipment path.
  TInventoryUse p;
  p.Window = ItemForm.get();
  p.Bag = 1;
  p.Code = 16001;
  p.Row = &Item(16001, 6);
  bool used = false;
  EXPECT_TRUE(UseItemByKind(p, used));
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FBattleKind = 5;
  DZ_Fight->FSafeZone = 90;
  EXPECT_TRUE(UseItemByKind(p, used));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("安全区内无法使用暗器")});
  DZ_Fight->FSafeZone = 89;
  DZ_Fight->FFighters1[0].FReadiness = 43;
  EXPECT_FALSE(UseItemByKind(p, used));
  EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItem, 16001);
  EXPECT_EQ(DZ_Fight->FCmd.FCommand, 4);
  EXPECT_TRUE(HideQueued());
}

// A row of use class 1 is used by its class only when its kind's rule let
// it pass: a refused medicine or card sends nothing after its notice, and a
// medicine taken in a battle goes out as the battle's command alone.
TEST_F(InventoryUse, ARefusedOrBattleTakenPieceIsNotUsedAgainByItsClass) {
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FBattleKind = 1;
  DZ_Fight->FFighters1[0].FReadiness = 43;
  struct Case {
    uint16_t Code;
    uint8_t Kind;
    const char* Refusal;  // null: taken in the battle
  };
  const Case cases[] = {{28202, 18, "丹的时间还没到"},
                        {28165, 18, "战斗中不能使用此物品"},
                        {28252, 19, "你的血量太低了, 先治疗一下吧!"},
                        {54001, 44, "此物品请到伙伴自己的页面使用"},
                        {28204, 20, nullptr}};
  OwnRole->FQi = 9999;
  StartStopwatch(*OwnRole->FTimer1, 1200);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    Item(c.Code, c.Kind, "丹").UseCategory = 1;
    Put(3, 0, c.Code);
    Press(3, 0);
    EXPECT_TRUE(Requests().empty());
    if (c.Refusal) {
      EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Refusal)});
      EXPECT_EQ(uint16_t(OwnRole->FBag3[0].ItemId), c.Code);
    } else {
      EXPECT_TRUE(Notices().empty());
      EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItem, c.Code);
      EXPECT_EQ(OwnRole->FBag3[0].ItemId, 0);
    }
  }
}

// The battle's map is the one its start gave: on the headquarters maps a
// group spar (kind 12) refuses the medicines, elsewhere they go on.
TEST_F(InventoryUse, GroupSparOnTheHeadquartersMapsRefusesMedicine) {
  TInventoryUse p;
  p.Window = ItemForm.get();
  p.Bag = 1;
  p.Code = 20001;
  p.Row = &Item(20001, 18);
  bool used = false;
  DZ_Fight = std::make_unique<TDZ_Fight>();
  DZ_Fight->FBattleKind = 12;
  for (const int32_t map : {9601, 9603, 9604}) {
    SCOPED_TRACE(map);
    DZ_Fight->FMapId = map;
    UseItemByKind(p, used);
    const bool refused = Notices() == std::vector<std::string>{GB("团体切磋模式不可使用")};
    EXPECT_EQ(refused, map != 9604);
  }
}

}  // namespace
