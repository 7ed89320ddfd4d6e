// The shortcut-bar item use: the entry checks in their order, the plain-use
// items, the pills and stores, the tools, the cursor items and the window
// and request items, each through a right press on a bar cell.
#include "items/shortcut_use.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "battle/DZ_Fight_Unit.h"
#include "chat/gift_windows.h"
#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "items/ComChoose.h"
#include "items/clr_learnpt.h"
#include "items/item_preconditions.h"
#include "items/wb_itemform.h"
#include "items/wb_shortcutimage.h"
#include "items/zov_beatifycard.h"
#include "net/wb_commute.h"
#include "world/pets.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "testkit/own_ship_fixture.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

class ShortcutUse : public ItemWindowsFixture {
protected:
  ShortcutUse() { FCell = std::make_unique<Twb_ShortCutImage>(nullptr, 0); }
  ~ShortcutUse() override {
    FCell.reset();
    DZ_Fight.reset();
    if (ReadBeatifyCard) MenuHandler->RemoveForm(ReadBeatifyCard.get());
    ReadBeatifyCard.reset();
    if (ComChooseForm1) MenuHandler->RemoveForm(ComChooseForm1.get());
    if (ComChooseForm2) MenuHandler->RemoveForm(ComChooseForm2.get());
    ComChooseForm1.reset();
    ComChooseForm2.reset();
    ItemNpcManager.reset();
    FreeBoatManager();
    ClrLearnPt.reset();
    MenuHandler->FHideQueue.clear();
    MenuHandler->FShowQueue.clear();
  }
  // Entry 0 holds (Code, Key, Charges); with a piece, bag 3 holds it on the
  // bar (state 20) at Place.
  TShortcutSlot& Bar(uint16_t Code, uint16_t Key = 0, uint8_t Charges = 0, bool Piece = true,
                     int Place = 0, int Bag = 3) {
    if (Piece) Put(Bag, Place, Code, Key, Charges, 20);
    TShortcutSlot& entry = OwnRole->FShortcuts[0];
    entry = TShortcutSlot{};
    entry.ItemId = int16_t(Code);
    entry.Durability = int16_t(Key);
    entry.Charges = Charges;
    entry.Set = 1;
    return entry;
  }
  void Press() { FCell->RightMouseDown(0, 0, 0); }
  std::string UseRequest(uint16_t Code, uint16_t Key = 0, uint8_t Charges = 0) {
    return Hex("0B") + std::string{char(Code & 0xFF), char(Code >> 8), char(Key & 0xFF), char(Key >> 8),
                                   char(Charges)} +
           Hex("01 00 00 00 00");
  }
  void Battle(uint8_t Kind = 1) {
    DZ_Fight = std::make_unique<TDZ_Fight>();
    DZ_Fight->FBattleKind = Kind;
  }
  Twb_Man& Own() { return *wb_Mans->MyRole; }
  std::unique_ptr<Twb_ShortCutImage> FCell;
};

// --- Entry checks -------------------------------------------------------------------

TEST_F(ShortcutUse, TheJailRefusesEverythingAfterTheRequirements) {
  Item(28062, 20);
  TItemRecord& reading = Item(28269, 20);
  reading.ReqBasicSkill = 170;  // reading level 5 asked, 0 held
  reading.ReqBasicSkillMin = 5;
  Own().NowMap = 1802;
  Bar(28269);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("使用条件不符")});
  Bar(28062, 0, 0, true, 1);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("狱中不能使用任何物品")});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(ShortcutUse, MerchantsAndTheMerchantItem) {
  Item(45010, 35);
  Item(58641, 20);
  PlayerRecord(1001);
  Own().FPlayer = &PlayerRecord(1001);
  Own().SetFigure(12);
  ASSERT_EQ(Own().GetFigure(), 12);
  Bar(45010);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("商人,不能使用此指令")});
  Bar(58641, 0, 1, true, 1);
  Press();
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58641, 0, 1)});
  EXPECT_EQ(OwnRole->FEffectInUse, 1);
  Bar(58641, 0, 1, true, 2);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("已经在使用中...")});
  EXPECT_TRUE(Requests().empty());
}

TEST_F(ShortcutUse, CodesThatDoNothingFromTheBar) {
  for (uint16_t code : {56500, 33555, 57000, 23045, 58518}) {
    Item(code, 25);
    Bar(code, 0, 0, true, int(code % 7));
    Press();
    EXPECT_TRUE(Notices().empty()) << code;
    EXPECT_TRUE(Requests().empty()) << code;
    EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), code) << code;
  }
}

TEST_F(ShortcutUse, ContestModeStopsTheContestItems) {
  Item(37123, 20);
  Bar(37123);
  Commute->FContestMode = 1;
  Press();
  EXPECT_TRUE(Requests().empty());
  Commute->FContestMode = 0;
  Press();  // unlisted: the kind's rule uses it
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(37123)});
}

TEST_F(ShortcutUse, HorseItemAndAGonePiece) {
  Item(40825, 20);
  Bar(40825);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("无马匹跟随")});
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 40825);

  Item(28062, 20);
  TShortcutSlot& entry = Bar(28062, 3, 4, false);
  entry.Linked = 1;
  entry.Bag3Slot = 9;
  Press();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(entry.ItemId, 0);  // blanked: the link stays
  EXPECT_EQ(entry.Charges, 0);
  EXPECT_EQ(entry.Set, 0);
  EXPECT_EQ(entry.Linked, 1);
  EXPECT_EQ(entry.Bag3Slot, 9);
}

// A right press on the control panel's first bar cell, through the window
// manager.
TEST_F(ShortcutUse, APanelCellRightPressedUsesItsMedicineAndWipesAGoneOne) {
  Item(31001, 20, "金创药");
  Bar(31001, 0, 0, true, 2);
  const TRect r = ControlForm->FShortcutCells[0]->ScreenRect();
  auto rightPress = [&] {
    Frame(r.Left + 5, r.Top + 5);
    MenuHandler->MouseDown(mbRight, 0, r.Left + 5, r.Top + 5);
    MenuHandler->MouseUp(mbRight, 0, r.Left + 5, r.Top + 5);
  };
  rightPress();
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(31001)});
  EXPECT_EQ(OwnRole->FShortcuts[0].ItemId, 0);
  // The piece linked to bag-3 slot 9 is gone: the entry is wiped whole.
  TShortcutSlot& entry = Bar(31001, 0, 0, false);
  entry.Linked = 1;
  entry.Bag3Slot = 9;
  entry.Page = 3;
  TickClock += 2000;
  rightPress();
  EXPECT_TRUE(Requests().empty());
  EXPECT_EQ(entry.ItemId, 0);
  EXPECT_EQ(entry.Set, 0);
  EXPECT_EQ(entry.Linked, 0);
  EXPECT_EQ(entry.Bag3Slot, 0);
  EXPECT_EQ(entry.Page, 0);
}

// A double click on a panel bar cell asks how many pieces go back.
TEST_F(ShortcutUse, APanelCellDoubleClickedAsksForTheReturnCount) {
  Item(31001, 20, "金创药");
  Bar(31001, 0, 0, true, 0);
  Put(3, 1, 31001, 0, 0, 20);
  Put(3, 2, 31001, 0, 0, 20);
  const TRect r = ControlForm->FShortcutCells[0]->ScreenRect();
  Frame(r.Left + 5, r.Top + 5);
  MenuHandler->MouseDown(0, 0, r.Left + 5, r.Top + 5);
  MenuHandler->MouseUp(0, 0, r.Left + 5, r.Top + 5);
  MenuHandler->DblClick();
  EXPECT_TRUE(TextInputForm->FVisible);
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入要放置「金创药」的物品到装备栏的数量(1..3)"));
  EXPECT_EQ(ControlForm->FReturnMaximum, 3);
}

// --- Pills, stores and kinds --------------------------------------------------------------

TEST_F(ShortcutUse, PillsOfTheEffectSlots) {
  Item(28250, 20, "丹");
  auto& slots = HighLevelSkill->FEffectItemSlots;
  Bar(28250, 0x0102, 3);
  slots[7].StartTick = 5;
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("丹药药效中...")});
  slots[7].StartTick = 0;
  slots[8].StartTick = 5;
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{EffectSlotRunningText(8)});
  slots[8].StartTick = 0;
  Press();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 50 09 01 5A 6E 02 01 03")});
  EXPECT_EQ(slots[8].ItemCode, 28250);
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 0);  // cleared, the piece released
  EXPECT_EQ(OwnRole->FBag3[0].State, 0);

  Item(28256, 20);
  Bar(28256, 0, 0, true, 1);
  slots[12].StartTick = 9;
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{EffectSlotRunningText(12)});
  slots[12].StartTick = 0;

  Item(28311, 20);
  Bar(28311, 0, 0, true, 2);
  Press();  // stored, then the kind's rule uses it
  EXPECT_EQ(slots[12].ItemCode, 28311);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(28311)});
}

// The server's 188/55 names the lasting item in use; another of them taken
// from the bar asks first, until the server ends the use with code 0.
TEST_F(ShortcutUse, ALastingItemInUseAsksBeforeTheNextIsTaken) {
  Item(58372, 30, "护身符");
  TickClock = 5000;
  ReceiveTable table;
  RegisterAllHandlers(table);
  table.Dispatch(*StageCtrl, 188, Hex("37 04 E4"));  // 55, item 58372
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("护身符 使用中")});
  Bar(58372);
  Press();
  ASSERT_TRUE(OKCancelForm->FVisible || !MenuHandler->FShowQueue.empty());
  EXPECT_EQ(OKCancelForm->FPrompt, GB("护身符 使用中确定要使用吗?"));
  EXPECT_TRUE(Requests().empty());
  OKCancelForm->CancelClick();

  table.Dispatch(*StageCtrl, 188, Hex("37 00 00"));  // none in use any more
  Bar(58372);
  Press();
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58372)});
}

TEST_F(ShortcutUse, StoresAskOnlyAtTheirLimits) {
  struct Case {
    uint16_t Code;
    int32_t Aura;
    uint16_t Points;
    bool Asked;
  } cases[] = {{58399, 500000, 0, true},      {58399, 499999, 0, false}, {58400, 500000, 0, true},
               {58400, 500001, 0, false},     {48026, 0, 65200, true},   {48026, 0, 65199, false},
               {48027, 0, 0, true},           {48027, 0, 1, false}};
  for (const Case& c : cases) {
    Item(c.Code, 20);
    OwnRole->FEvilAura = c.Aura;
    OwnRole->FLearnPoints = c.Points;
    Bar(c.Code, 0, 0, true, 3);
    OKCancelForm->FAnswerTag = 0;
    Press();
    EXPECT_EQ(OKCancelForm->FAnswerTag, c.Asked ? 3 : 0) << c.Code;  // the piece's bag slot
    // Asked: the entry is cleared and the question waits; refused: a notice.
    EXPECT_EQ(Notices().size(), c.Asked ? 0u : 1u) << c.Code << " " << c.Aura << " " << c.Points;
    EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), c.Asked ? 0 : c.Code) << c.Code;
  }
  EXPECT_TRUE(Requests().empty());
}

TEST_F(ShortcutUse, BattleOnlyPillsAndCaps) {
  Item(28331, 20);
  Bar(28331);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此物品只能在战斗中使用...")});

  Item(28252, 20);
  Bar(28252, 0, 0, true, 1);
  Battle();
  OwnRole->FQi = 9999;
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你的血量太低了, 先治疗一下吧!")});
  DZ_Fight.reset();

  Item(28324, 20);
  OwnRole->FInsight = 100;
  Bar(28324, 0, 0, true, 2);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("悟性已达上限")});
  OwnRole->FInsight = 99;
  Press();
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(28324)});
}

// A training pill taken from the bar in the caves switches its automatic
// use on: once its effect is over, the own man's drawing takes the next
// pill from the bar.
TEST_F(ShortcutUse, ATrainingPillFromTheBarIsTakenAgainWhenItsEffectEnds) {
  for (const uint16_t code : {28203, 28204}) {
    Item(code, 20, "练功丹");
    Own().NowMap = 13001;
    Bar(code);
    Press();
    EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(code)}) << code;
    KTime& timer = *(code == 28203 ? OwnRole->FTimer2 : OwnRole->FTimer3);
    ASSERT_TRUE(timer.FPeriodOn) << code;
    timer.FStamp -= 7201 / 86400.0;  // the effect's two hours are over
    Bar(code, 0, 0, true, 1);
    Own().DrawFigure(0, 0);  // the effect ends
    EXPECT_FALSE(timer.FPeriodOn) << code;
    Own().DrawFigure(0, 0);  // the next pill from the bar
    EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(code)}) << code;
    EXPECT_TRUE(timer.FPeriodOn) << code;
  }
}

// A medicine from the bar in battle becomes the healing command of the own
// fighter only while the battle waits for the own command; the piece goes.
TEST_F(ShortcutUse, AMedicineInBattleWaitsForTheOwnCommand) {
  Item(31001, 20);
  Battle();
  DZ_Fight->FFighters1[0].FReadiness = 43;
  Bar(31001, 7, 3);
  Press();
  EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItem, 0);
  EXPECT_EQ(uint16_t(OwnRole->FBag3[0].ItemId), 31001);
  DZ_Fight->FCmd.FMenuOpen = 1;
  Press();
  EXPECT_EQ(DZ_Fight->FCmd.FCommand, 6);
  EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItem, 31001);
  EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItemValue, 7);
  EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItemFlag, 3);
  EXPECT_EQ(OwnRole->FBag3[0].ItemId, 0);
  DZ_Fight.reset();
}

// In the battles of maps 1741-1743, 1750 and 1751 the item is used directly
// and the first saved entry holding it is emptied; the bar keeps its page.
TEST_F(ShortcutUse, ADirectBattleUseEmptiesTheFirstEntryAndKeepsThePage) {
  Item(31001, 20);
  Battle();
  DZ_Fight->FFighters1[0].FReadiness = 43;
  DZ_Fight->FCmd.FMenuOpen = 1;
  Own().NowMap = 1741;
  GameSet->FShortcutPage = 3;
  const TShortcutSlot held{31001, 7, 3, 1, 4, 1, 1};
  GameSet->FShortcutPages[0][2] = held;
  GameSet->FShortcutPages[2][0] = held;
  Bar(31001, 7, 3);
  Press();
  EXPECT_EQ(DZ_Fight->FFighters1[0].FActionItem, 31001);
  EXPECT_EQ(GameSet->FShortcutPage, 3);
  const TShortcutSlot& first = GameSet->FShortcutPages[0][2];
  EXPECT_EQ(first.ItemId, 0);
  EXPECT_EQ(first.Bag3Slot, 0);
  EXPECT_EQ(first.Linked, 0);
  EXPECT_EQ(first.Page, 0);
  EXPECT_EQ(OwnRole->FShortcuts[0].ItemId, 31001) << "page 3 shown again, its entry kept";
  DZ_Fight.reset();
}

TEST_F(ShortcutUse, AKindThirtyItemIsUsedOnce) {
  TItemRecord& row = Item(28314, 30);
  row.UseCategory = 1;
  Bar(28314);
  Press();
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(28314)});
}

// --- Tools ----------------------------------------------------------------------------------

TEST_F(ShortcutUse, SpotToolsFollowTheWorkGroundMaps) {
  Item(45010, 35);
  Own().NowMap = 9122;
  Bar(45010);
  Press();
  EXPECT_EQ(OwnRole->FWorkTool, 0u);
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 45010);
  Own().NowMap = 9123;
  Press();
  EXPECT_EQ(OwnRole->FWorkTool, 45010u);
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 0);
  EXPECT_EQ(OwnRole->FBag3[0].State, 4);
  EXPECT_EQ(MouseCursor->FShortcutSlot, 0);
}

// A tool taken from the bar leaves its slot empty while its pick runs. A
// right press that cancels the pick puts the tool back on the bar; a right
// press on nothing that takes the pick up again empties the slot again,
// when the slot belongs to the page shown, and holds the tool again.
TEST_F(ShortcutUse, ACancelledToolPickPutsTheToolBackOnTheBar) {
  InstallGameSeams();  // the cursor's game side and the tools, as the client installs them
  InstallGameInput();
  const auto rightPress = [] {
    MenuHandler->FHovered = THoveredRef();
    MenuHandler->MouseDown(mbRight, 0, 400, 300);
    MenuHandler->MouseUp(mbRight, 0, 400, 300);
  };
  Item(45010, 35);
  Own().NowMap = 9123;
  TShortcutSlot& entry = Bar(45010);
  entry.Linked = 1;
  entry.Bag3Slot = 0;
  entry.Page = 1;
  Press();
  ASSERT_EQ(MouseCursor->FPicking, 1);
  ASSERT_EQ(OwnRole->FBag3[0].State, 4);
  ASSERT_EQ(entry.ItemId, 0);

  rightPress();
  EXPECT_EQ(MouseCursor->FPicking, 0);
  EXPECT_EQ(uint16_t(entry.ItemId), 45010);
  EXPECT_EQ(entry.Set, 1);
  EXPECT_EQ(OwnRole->FBag3[0].State, 20);

  rightPress();
  EXPECT_EQ(MouseCursor->FPicking, 1);
  EXPECT_EQ(MouseCursor->FShape, 20);
  EXPECT_EQ(entry.ItemId, 0);
  EXPECT_EQ(entry.Set, 0);
  EXPECT_EQ(entry.Linked, 1);
  EXPECT_EQ(OwnRole->FBag3[0].State, 4);

  // A slot of another page keeps what it shows.
  rightPress();
  entry.Page = 2;
  rightPress();
  EXPECT_EQ(MouseCursor->FPicking, 1);
  EXPECT_EQ(uint16_t(entry.ItemId), 45010);
  RemoveGameInput();
}

TEST_F(ShortcutUse, AFreshSpotToolRestartsTheWorkCount) {
  Own().NowMap = 1201;
  OwnRole->FHighSkills[0] = {1, 9, 1, 0};  // the fishing skill these tools need
  for (const uint16_t code : {45269, 45010}) {
    Item(code, 35);
    Bar(code);
    OwnRole->FWorkCounter = 7;
    Press();
    EXPECT_EQ(OwnRole->FWorkTool, code);
    EXPECT_EQ(OwnRole->FWorkCounter, code == 45010 ? 7 : 0) << code;
  }
}

TEST_F(ShortcutUse, ExploringAndCompositionTools) {
  Item(45206, 35);
  // The exploring tool wants the logging record of its grade.
  OwnRole->FHighSkills[0].Id = 1;
  OwnRole->FHighSkills[0].Kind = 1;
  OwnRole->FHighSkills[0].Level = 10;
  OwnRole->FCartId = 3;
  Bar(45206);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("在渡轮上无法探勘")});
  OwnRole->FCartId = 0;

  Item(45404, 35);
  Bar(45404, 0, 0, true, 1);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("无此进阶技能 无法使用此工具")});
  EXPECT_FALSE(ComChooseForm2);
  OwnRole->FTierThreeSkills[0].Level = 1;
  Press();
  ASSERT_TRUE(ComChooseForm2);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("5F 5C B1 00 00 00")});
  EXPECT_EQ(OwnRole->FBag3[1].State, 0);  // taken over, then freed

  Item(45020, 35);
  Bar(45020, 0, 0, true, 2);
  Press();
  ASSERT_TRUE(ComChooseForm1);  // the class choice of 45006's categories
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("5F DC AF 00 00 00")});
}

TEST_F(ShortcutUse, TheSectCompositionItem) {
  TItemRecord& row = Item(58098, 30);
  row.UseCategory = 1;
  Bar(58098);
  PlayerRecord(1001).FSectId = 5;
  ASSERT_EQ(OwnRole->GetSectId(), 5);
  Press();  // the sect notice, then the kind's rule uses it
  ASSERT_EQ(Notices().size(), 1u);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(58098)});
  EXPECT_FALSE(ComChooseForm2);
  PlayerRecord(1001).FSectId = 0;
  Bar(58098, 0, 0, true, 1);
  Press();
  ASSERT_TRUE(ComChooseForm2);
  EXPECT_EQ(OwnRole->FShortcuts[0].Linked, 1);
  EXPECT_EQ(OwnRole->FShortcuts[0].Bag3Slot, 1);
}

// --- Cursor and placement items ---------------------------------------------------------

TEST_F(ShortcutUse, AreaFireworks) {
  Item(37009, 30);
  Bar(37009, 0, 50);
  Battle();
  Press();
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 37009);
  DZ_Fight.reset();
  Press();
  EXPECT_EQ(MouseCursor->FShape, 44);
  EXPECT_EQ(uint16_t(MouseCursor->FAreaX), 37009);
  EXPECT_EQ(MouseCursor->FShortcutSlot, 0);
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 0);

  MouseCursor->CancelMode();
  Bar(37009, 0, 50, false);  // the piece is gone
  Press();
  EXPECT_EQ(MouseCursor->FShape, 0);
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 0);
}

TEST_F(ShortcutUse, ThrowsAndPlantsAreRefusedByState) {
  Item(58107, 30);
  Bar(58107);
  Own().FRiding = 1;
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("骑马不能进行雪球pk")});
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 58107);

  Item(44232, 30);
  Bar(44232, 0, 0, true, 1);
  OwnRole->FLifeSkills[8].Level = 4;
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("农夫技能等级必须5级以上")});
  OwnRole->FLifeSkills[8].Level = 5;
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你不是组织成员")});

  Item(45028, 30);
  Bar(45028, 0, 0, true, 2);
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  ItemNpcManager->AddItem(1001, 1, 300, 300, 0, 0);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("你已经有一个营火堆")});
}

TEST_F(ShortcutUse, FireworksAtTheMouseStartWithoutAPiece) {
  Item(37130, 30);
  Bar(37130, 0, 0, false);
  Press();
  EXPECT_TRUE(Requests().empty());
  Bar(37130);
  Press();
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(37130)});
}

// --- Window and request items -------------------------------------------------------------

TEST_F(ShortcutUse, WindowItemsWhosePieceIsGoneOrRefused) {
  Item(40305, 30);
  Bar(40305, 0, 0, false);
  Press();
  EXPECT_FALSE(GiveFlowerForm);
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 0);

  Item(40759, 30);
  Item(40785, 30, "盟主令");
  Put(3, 5, 40785);
  Bar(40759);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先卸下盟主令")});
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 40759);
}

TEST_F(ShortcutUse, WeaponItemsCompareTheWornWeapon) {
  Item(44049, 30);
  Item(37116, 30);
  Item(44097, 30);
  OwnRole->FEquipment[6].ItemId = 18122;
  OwnRole->FEquipment[6].Durability = 77;
  Bar(44049);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先装备属性武器")});
  StageCtrl->FOwnAttrWeapons[1][0] = 77;
  Press();
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(44049)});

  // Only the first 20 ancient-weapon records count.
  uint8_t* record21 = StageCtrl->FAttrWeapons[20];
  record21[0] = 77;
  record21[6] = 18122 & 0xFF;
  record21[7] = 18122 >> 8;
  Bar(37116, 0, 0, true, 1);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先装备上古武器")});

  // 44097 lists the first record of the weapon's code; a weapon with no
  // record gets the notice and no list.
  Bar(44097, 0, 0, true, 2);
  OwnRole->FEquipment[6].ItemId = 18123;
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("尚未装备上古武器")});
  EXPECT_FALSE(Dorv_Form && Dorv_Form->FVisible);
  OwnRole->FEquipment[6].ItemId = 18122;
  Dorv_Form = std::make_unique<TDorv_Form>();
  MenuHandler->AddForm(Dorv_Form.get());
  Press();
  EXPECT_TRUE(Notices().empty());
  ASSERT_TRUE(Dorv_Form->Shown);
  EXPECT_EQ(Dorv_Form->Rows.size(), 2u);
  // The inventory's list: its title colour and row indent, and it stays
  // open after a refused row.
  EXPECT_EQ(Dorv_Form->Title, GB("上古武器属性"));
  EXPECT_EQ(Dorv_Form->TitleColor, 2113);
  EXPECT_EQ(Dorv_Form->RowLeft, 25);
  const TPoint first = Dorv_Form->RowPoint(0, 0);
  Dorv_Form->MouseDown(0, first.X, first.Y);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("尚未设定武器属性")});
  EXPECT_TRUE(Dorv_Form->Shown);
  // Its first row raises the record's first attribute kind and closes it.
  record21[9] = 4;
  record21[10] = 3;
  Requests();
  Dorv_Form->MouseDown(0, first.X, first.Y);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("31 72 CA 46 41 AC 04")});
  EXPECT_FALSE(Dorv_Form->Shown);
  MenuHandler->RemoveForm(Dorv_Form.get());
  Dorv_Form.reset();
}

// The castration manual warns as it does from the inventory.
TEST_F(ShortcutUse, TheCastrationManualAsksWithItsWarning) {
  Item(58005, 30, "葵花宝典");
  Bar(58005);
  Twb_Role& r = *OwnRole;
  r.FCourage = 30;
  r.FInsight = 40;
  r.FAgility = 50;
  r.FWorldExp = 46000;
  r.FBasicSkills[5].Level = 100;
  Press();
  EXPECT_TRUE(Notices().empty());
  ASSERT_TRUE(OKCancelForm->FVisible);
  EXPECT_EQ(OKCancelForm->FPrompt, GB("欲练此功，必先自宫。确定要使用吗？"));
  OKCancelForm->CancelClick();
  EXPECT_TRUE(Requests().empty());
}

TEST_F(ShortcutUse, BareHandsMatchNoEmptyWeaponRecord) {
  Item(37111, 30);
  Item(44048, 34);
  Bar(37111);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先装备上古武器")});
  Bar(44048, 0, 0, true, 1, 4);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请先装备属性武器")});
  EXPECT_TRUE(Requests().empty());
}

// The bar and the bag share the invitation's 5 s: whichever sent last
// holds the other back.
TEST_F(ShortcutUse, TheInvitationWaitsFiveSecondsFromTheBagOrTheBar) {
  const std::string invite = Hex("8A 0A C2 9D 00 00 00");
  auto sent = [&] {
    const std::vector<std::string> r = Requests();
    return std::count(r.begin(), r.end(), invite);
  };
  auto pressBag = [] {
    ItemForm->FTag = 3;
    ItemForm->RefreshScrollRanges();
    ItemForm->FCells[1]->RightMouseDown(0, 0, 0);
  };
  Item(40386, 30).UseCategory = 1;
  Bar(40386);
  Put(3, 1, 40386);
  TickClock = 100000;
  Press();
  EXPECT_EQ(sent(), 1);
  TickClock += 4999;
  pressBag();
  EXPECT_EQ(sent(), 0) << "the bar's request holds the bag's back";
  TickClock += 1;
  pressBag();
  EXPECT_EQ(sent(), 1);
  TickClock += 4999;
  Press();
  EXPECT_EQ(sent(), 0) << "the bag's request holds the bar's back";
}

// The bounty item asks the target's name with the entry marked; the name
// typed and OK send the bounty with the item's own key and charges.
TEST_F(ShortcutUse, TheBountyItemAsksTheTargetsNameAndSendsIt) {
  Item(48036, 30);
  Bar(48036, 5, 1);
  PlayerRecord(2002).SetName("Target");
  Press();
  EXPECT_EQ(TextInputForm->FPrompt, GB("输入要追杀的玩家名字"));
  EXPECT_EQ(MouseCursor->FShortcutSlot, 0);
  EXPECT_EQ(OwnRole->FBountyItem.Code, 48036);
  TextInputForm->FEditor->SetText("Target");
  TextInputForm->FOKButton->MouseDown(0, 0, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9E 57 D2 07 00 00 A4 BB 05 00 01")});
}

// The wish item asks at most 32 bytes with the entry marked; the wish
// typed and OK arm the wish cursor's pick.
TEST_F(ShortcutUse, TheWishItemAsksTheWishThenArmsItsPick) {
  Item(58108, 30);
  Bar(58108);
  Press();
  EXPECT_EQ(TextInputForm->FPrompt, GB("请输入你的许愿语"));
  EXPECT_EQ(TextInputForm->FEditor->FMaxLength, 32);
  EXPECT_EQ(MouseCursor->FShortcutSlot, 0);
  TextInputForm->FEditor->SetText("wish");
  TextInputForm->FOKButton->MouseDown(0, 0, 0);
  EXPECT_EQ(CommandForm->FWishText, "wish");
  EXPECT_EQ(MouseCursor->FShape, 58);
  EXPECT_EQ(MouseCursor->FPicking, 1);
}

// The refusals of the window items by skill, sect and trade, each with its
// own notice and nothing opened or sent.
TEST_F(ShortcutUse, WindowItemsRefusedBySkillSectAndTrade) {
  struct Case {
    uint16_t Code;
    const char* Refusal;
  } cases[] = {{45016, "基本毒术需达20级以上"},
               {45030, "基毒等级未达二十级，不能饲养小鬼"},
               {58257, "商道等级不足"},
               {58099, "基本医术必须80级以上"}};
  PlayerRecord(1001).FSectId = 19;
  OwnRole->FBasicSkills[8].Level = 19;
  OwnRole->FBasicSkills[9].Level = 79;
  OwnRole->FTradeLevel = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Code);
    Item(c.Code, 30);
    Bar(c.Code);
    Press();
    EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Refusal)});
    EXPECT_TRUE(Requests().empty());
  }
  PlayerRecord(1001).FSectId = 18;
  Press();  // 58099 of another sect
  ASSERT_EQ(Notices().size(), 1u);
}

// The activity request items: 40774 sends its byte and starts the show;
// 58011 sends its sub-code with the charges and the piece leaves the bags.
TEST_F(ShortcutUse, ActivityRequestItemsSendTheirCodes) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  Item(40774, 30);
  Bar(40774);
  Press();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 03 01")});
  EXPECT_EQ(MapCtrl->FShowOn, 1);
  EXPECT_EQ(MapCtrl->FShowStep, 70);
  EXPECT_EQ(OwnRole->FShortcuts[0].Set, 0);
  MapCtrl.reset();
  Item(58011, 30);
  Bar(58011, 0, 3);
  Press();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("98 96 01 00 03")});
  EXPECT_EQ(OwnRole->CountItem(58011), 0);
}

TEST_F(ShortcutUse, RequestItems) {
  TItemRecord& invitation = Item(40386, 30);
  invitation.UseCategory = 1;
  Bar(40386, 2, 1);
  TickClock = 100000;
  Press();
  Press();  // within 5 s: nothing
  EXPECT_EQ(Requests(), (std::vector<std::string>{Hex("8A 0A C2 9D 02 00 01"), UseRequest(40386, 2, 1)}));

  Item(40420, 30);
  Bar(40420, 0, 0, true, 1);
  PlayerRecord(1001).FSectId = 26;
  Own().NowMap = 2000;
  Press();
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("94 04")});
  Own().NowMap = 2001;
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("必须在野外才能使用")});

  Item(48009, 30);
  Bar(48009, 0, 0, true, 2);
  PutBoatManager(2002, true);
  OwnRole->FBoatId = 7;
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("在船上是船长才能使用")});

  Item(37309, 30);
  Bar(37309, 0, 0, true, 3);
  Commute->FUseMatchSocket = 1;
  Press();
  EXPECT_TRUE(Requests().empty());
  Commute->FUseMatchSocket = 0;
}

TEST_F(ShortcutUse, GreetingCard) {
  Item(37125, 30);
  Bar(37125);
  Battle();
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("战斗中不能使用")});
  EXPECT_EQ(uint16_t(OwnRole->FShortcuts[0].ItemId), 37125);
  DZ_Fight.reset();
  Press();
  ASSERT_TRUE(ReadBeatifyCard);
  EXPECT_GE(ReadBeatifyCard->FGreeting, 1);
  EXPECT_LE(ReadBeatifyCard->FGreeting, 6);
  EXPECT_EQ(Requests(), std::vector<std::string>{UseRequest(37125)});
  Bar(37125, 0, 0, true, 1);
  Press();  // a card is open: nothing used
  EXPECT_TRUE(Requests().empty());
  ReadBeatifyCard->MouseDown(0, 0, 0);
  EXPECT_FALSE(ReadBeatifyCard);
  MenuHandler->FlushQueues();
}

TEST_F(ShortcutUse, TheConversionItemAnswersAfterItsObjectWent) {
  Item(48035, 30);
  PlayerRecord(1001);
  Own().FPlayer = &PlayerRecord(1001);
  Own().SetFigure(12);
  Bar(48035);
  Press();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("未持有该道具")});
  EXPECT_FALSE(ClrLearnPt);

  Put(3, 4, 63524);
  Bar(48035, 0, 0, true, 1);
  Press();
  EXPECT_FALSE(ClrLearnPt);
  ASSERT_TRUE(OKCancelForm->FVisible);
  OKCancelForm->CancelClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("取消转换")});
  EXPECT_TRUE(Requests().empty());

  Bar(48035, 0, 0, true, 2);
  Press();
  OKCancelForm->OKClick();
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("开始转换")});
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("A5 01")});
}

}  // namespace
