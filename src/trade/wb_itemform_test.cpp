// The inventory window and its cells: rows and scrolling, drops, the quick
// menu's shortcut-bar answer, the blocking states and the reading tests.
#include "items/wb_itemform.h"

#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "engine/item_rows.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "items/ComChoose.h"
#include "items/wb_iteminfo.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/game_seams.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/menu_pictures.h"
#include "testkit/tab_strips.h"
#include "testkit/wire_frames.h"
#include "trade/bonus.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "world/ItemNpc.h"
#include "world/wb_man.h"

namespace {

class Inventory : public ItemWindowsFixture {
protected:
  Twb_ItemForm& W() { return *ItemForm; }
  TPoint At(const Twb_GrBasic& Control) {
    const TRect r = Control.ScreenRect();
    return {r.Left + 5, r.Top + 5};
  }
  // A left press on a control, a drag to (X, Y) and the release there.
  void Drag(Twb_GrBasic& From, int32_t X, int32_t Y) {
    const TPoint p = At(From);
    Frame(p.X, p.Y);
    MenuHandler->MouseDown(0, 0, p.X, p.Y);
    Frame(X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
  }
  void ClearGround() { GdItemManager.reset(); }
  ~Inventory() override {
    GdItemManager.reset();
    ItemNpcManager.reset();
  }
};

TEST_F(Inventory, RowsFollowTheUsedLengthAndPullPositionsBack) {
  struct Case {
    int32_t Top, LastRow;
  } cases[] = {{0, 0}, {1, 0}, {5, 0}, {6, 1}, {21, 4}, {515, 102}};
  for (const Case& c : cases) {
    OwnRole->FBagTop[1] = c.Top;
    W().RefreshScrollRanges();
    EXPECT_EQ(W().FLastRow[2], c.LastRow) << c.Top;
  }
  // Used length 21: the last first row 4 shows slots 20-39.
  OwnRole->FBagTop[0] = 21;
  W().FScrollPos[1] = 4;
  W().RefreshScrollRanges();
  EXPECT_EQ(W().FScrollPos[1], 4);
  EXPECT_EQ(W().CellSlot(0), 20);
  EXPECT_EQ(W().CellSlot(19), 39);
  // Shrinking bags pulls every tab's position back at once.
  for (int k = 1; k <= 4; ++k) W().FScrollPos[k] = 4;
  OwnRole->FBagTop[0] = 6;
  OwnRole->FBagTop[1] = 0;
  OwnRole->FBagTop[2] = 12;
  OwnRole->FBagTop[3] = 30;
  W().RefreshScrollRanges();
  EXPECT_EQ(W().FScrollPos[1], 1);
  EXPECT_EQ(W().FScrollPos[2], 0);
  EXPECT_EQ(W().FScrollPos[3], 2);
  EXPECT_EQ(W().FScrollPos[4], 4);
}

// Opening the inventory packs the bags; a piece on the bar keeps its link
// on every saved page and on the bar shown, though a later page holds it
// too.
TEST_F(Inventory, OpeningPacksTheBagsAndTheShownBarFollowsTheMovedPiece) {
  if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
  const TBagSlot piece{int16_t(45001), 1, 2, 1, 20};
  OwnRole->FBag3[5] = piece;
  OwnRole->FBagTop[2] = 6;
  const TShortcutSlot linked{int16_t(45001), 1, 2, 1, 5, 1, 3};
  GameSet->FShortcutPage = 3;
  GameSet->FShortcutPages[2][0] = linked;
  GameSet->FShortcutPages[11][4] = linked;
  OwnRole->FShortcuts[0] = linked;
  W().Open();
  EXPECT_EQ(OwnRole->FBag3[0].ItemId, piece.ItemId);
  EXPECT_EQ(GameSet->FShortcutPages[2][0].Bag3Slot, 0);
  EXPECT_EQ(GameSet->FShortcutPages[11][4].Bag3Slot, 0);
  EXPECT_EQ(OwnRole->FShortcuts[0].Bag3Slot, 0);
}

TEST_F(Inventory, MapsOf1750And1751ShowBagOneForTabsThreeAndFour) {
  Item(31001, 20);
  Item(11001, 1);
  Put(3, 0, 31001);
  Put(1, 0, 11001);
  for (uint16_t map : {1750, 1751, 1201}) {
    SceneCtrl->FMapNo = map;
    W().FTag = 3;
    W().TabClick();
    EXPECT_EQ(GetCellItem(*W().FCells[0]).Code, map == 1201 ? 31001 : 11001) << map;
  }
}

TEST_F(Inventory, ASlotBeyondTheBagReadsEmpty) {
  // Used length 515: the last first row 102 addresses slots up to 529.
  OwnRole->FBagTop[0] = 515;
  W().RefreshScrollRanges();
  W().FScrollPos[1] = 102;
  EXPECT_EQ(W().CellSlot(19), 529);
  EXPECT_EQ(GetCellItem(*W().FCells[19]).Code, 0);
  EXPECT_EQ(GetCellItem(*W().FCells[4]).Code, 0);  // slot 514, empty
}

TEST_F(Inventory, GroundLimitByScene) {
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  struct Case {
    TSceneMode Mode;
    uint16_t Map;
    int32_t OnGround;
    bool Allowed;
  } cases[] = {{TSceneMode::OpenMap, 1201, 699, false}, {TSceneMode::OpenMap, 1201, 698, true},
               {TSceneMode::Town, 1200, 359, false},    {TSceneMode::Town, 1200, 358, true},
               {TSceneMode::Town, 1201, 79, false},     {TSceneMode::Town, 1201, 78, true},
               {TSceneMode::HqMap, 9600, 5000, true}};
  for (const Case& c : cases) {
    SceneCtrl->FSceneMode = c.Mode;
    SceneCtrl->FMapNo = c.Map;
    GdItemManager->FCount = c.OnGround;
    EXPECT_EQ(W().CanDropOnGround(1), c.Allowed) << c.Map << " " << c.OnGround;
  }
  GdItemManager->FCount = 0;
}

TEST_F(Inventory, ADropOnTheSceneIsCheckedInOrderThenSent) {
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  Item(11001, 1);
  Put(1, 0, 11001, 77, 3);
  W().RefreshScrollRanges();
  TickClock = 100000;
  Twb_Man& own = *wb_Mans->MyRole;
  // The jail, a cart, a ship and a crowded ground, each with its notice.
  own.NowMap = 1802;
  W().CellDragDrop(W().FCells[0], THoveredRef());
  own.NowMap = 1201;
  OwnRole->FCartId = 5;
  W().CellDragDrop(W().FCells[0], THoveredRef());
  OwnRole->FCartId = 0;
  own.FShipId = 9;
  W().CellDragDrop(W().FCells[0], THoveredRef());
  own.FShipId = 0;
  GdItemManager->FCount = 699;
  W().CellDragDrop(W().FCells[0], THoveredRef());
  GdItemManager->FCount = 0;
  // A stall place whose box meets the 250 x 150 box below the own man; a
  // campfire on the spot has no footprint.
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  ItemNpcManager->AddItem(7001, CampfireKind, own.GetX(), own.GetY(), 255, 0);
  ItemNpcManager->AddItem(2002, StallKind, own.GetX() + 100, own.GetY() + 200, 1, 0);
  W().CellDragDrop(W().FCells[0], THoveredRef());
  ItemNpcManager.reset();
  EXPECT_EQ(Notices(), (std::vector<std::string>{GB("被关在监狱内的玩家，请维护狱中环境清洁，谢谢合作"),
                                                 GB("为维护公共卫生，请勿乱丢东西"),
                                                 GB("为维护公共卫生，请勿在船上乱丢东西"),
                                                 GB("地上物太多，暂时无法丢弃"),
                                                 GB("请留口饭给别人吧")}));
  EXPECT_TRUE(Requests().empty());
  // During a battle nothing happens.
  DZ_Fight = std::make_unique<TDZ_Fight>();
  W().CellDragDrop(W().FCells[0], THoveredRef());
  DZ_Fight.reset();
  EXPECT_TRUE(Requests().empty());
  // Dropped: marked 19, a placeholder on the ground, the request; a stall
  // place whose box stays clear of the own man's does not block.
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  ItemNpcManager->AddItem(2002, StallKind, own.GetX() + 100, own.GetY() + 220, 1, 0);
  W().CellDragDrop(W().FCells[0], THoveredRef());
  ItemNpcManager.reset();
  EXPECT_EQ(OwnRole->FBag1[0].State, 19);
  ASSERT_EQ(GdItemManager->FCount, 1);
  const std::vector<std::string> sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), Hex("0D F9 2A 4D 00 03"));
  // Onto a character nothing happens.
  Put(1, 1, 11001);
  W().CellDragDrop(W().FCells[1], THoveredRef(&own));
  EXPECT_EQ(OwnRole->FBag1[1].State, 0);
  EXPECT_TRUE(Requests().empty());
}

// Only a stall place refuses a drop: a piece dragged onto the scene while
// the own man stands inside a sand castle's footprint goes to the ground.
TEST_F(Inventory, OnlyAStallPlaceRefusesADropOnTheScene) {
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  Item(11001, 1);
  Put(1, 0, 11001, 77, 3);
  W().RefreshScrollRanges();
  TickClock = 100000;
  Twb_Man& own = *wb_Mans->MyRole;
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  ItemNpcManager->AddItem(7001, SandCastleKind, own.GetX(), own.GetY(), 0, 0);
  ASSERT_TRUE(ItemNpcManager->IsPointBlocked(own.GetX(), own.GetY()));
  Drag(*W().FCells[0], 60, 60);
  EXPECT_TRUE(Notices().empty());
  EXPECT_EQ(OwnRole->FBag1[0].State, 19);
  const std::vector<std::string> sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 6), Hex("0D F9 2A 4D 00 03"));
  // A stall place beside him still refuses the next one.
  Put(1, 1, 11001, 77, 3);
  ItemNpcManager->AddItem(2002, StallKind, own.GetX() + 100, own.GetY() + 200, 1, 0);
  TickClock += 2000;
  Drag(*W().FCells[1], 60, 60);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请留口饭给别人吧")});
  EXPECT_EQ(OwnRole->FBag1[1].State, 0);
  EXPECT_TRUE(Requests().empty());
}

// The server's item-action lock (50/71) holds a drop back until it is
// lifted.
TEST_F(Inventory, TheServersActionLockHoldsADropBack) {
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  Item(11001, 1);
  Put(1, 0, 11001, 77, 3);
  W().RefreshScrollRanges();
  TickClock = 100000;
  ReceiveTable table;
  RegisterAllHandlers(table);
  table.Dispatch(*StageCtrl, 50, std::string("\x47\x01", 2));
  W().CellDragDrop(W().FCells[0], THoveredRef());
  EXPECT_EQ(OwnRole->FBag1[0].State, 0);
  EXPECT_EQ(GdItemManager->FCount, 0);
  EXPECT_TRUE(Requests().empty());
  table.Dispatch(*StageCtrl, 50, std::string("\x47\x02", 2));
  TickClock += 5000;
  W().CellDragDrop(W().FCells[0], THoveredRef());
  EXPECT_EQ(OwnRole->FBag1[0].State, 19);
  EXPECT_EQ(Requests().size(), 1u);
}

TEST_F(Inventory, EquipmentComesOffOnlyOntoAnEmptyCell) {
  Item(11001, 1).EquipSlot = 6;
  Item(11002, 1);
  OwnRole->FEquipment[6] = TEquipSlot{11001, 50, 0, 0};
  Put(1, 0, 11002);
  W().RefreshScrollRanges();
  Frame(0, 0);  // the cells draw what they show
  Twb_EquipImage* weapon = W().FEquipCells[4];
  ASSERT_EQ(weapon->FTag, 6);
  W().EquipDragDrop(weapon, THoveredRef(W().FCells[0]));  // shows 11002
  EXPECT_EQ(OwnRole->FEquipment[6].ItemId, 11001);
  EXPECT_TRUE(Requests().empty());
  W().EquipDragDrop(weapon, THoveredRef(W().FCells[5]));
  EXPECT_EQ(OwnRole->FEquipment[6].ItemId, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("16 06")});
  // It went to the first free slot of its bag, waiting (state 2).
  EXPECT_EQ(OwnRole->FBag1[1].ItemId, 11001);
  EXPECT_EQ(OwnRole->FBag1[1].State, 2);
}

TEST_F(Inventory, ADroppedGridItemIsEquippedIntoItsSlot) {
  Item(11001, 1).EquipSlot = 6;
  Put(1, 0, 11001, 40, 1);
  W().RefreshScrollRanges();
  TickClock = 200000;
  W().CellDragDrop(W().FCells[0], THoveredRef(W().FEquipCells[4]));
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("15 06 F9 2A 28 00 01")});
  EXPECT_EQ(OwnRole->FEquipment[6].ItemId, 11001);
  EXPECT_EQ(OwnRole->FEquipment[6].State, 18);
  EXPECT_EQ(OwnRole->FBag1[0].ItemId, 0);
}

TEST_F(Inventory, PuttingPiecesOnTheBarKeepsTheShownPage) {
  Item(31001, 20);
  for (int i = 0; i < 3; ++i) Put(3, i, 31001);
  Put(3, 3, 31001, 0, 0, 20);  // already on the bar
  GameSet->FShortcutPage = 4;
  W().FQuickId = 31001;
  W().FQuickCount = 10;
  W().PutOnShortcutBar(true, 10);
  EXPECT_EQ(GameSet->FShortcutPage, 4);
  int onBar = 0;
  for (const TShortcutSlot& s : OwnRole->FShortcuts) onBar += s.ItemId == 31001;
  EXPECT_EQ(onBar, 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(OwnRole->FBag3[i].State, 20);
  // A cancelled prompt or a count below 1 puts nothing.
  Put(3, 4, 31001);
  W().PutOnShortcutBar(false, 5);
  W().PutOnShortcutBar(true, 0);
  EXPECT_EQ(OwnRole->FBag3[4].State, 0);
}

TEST_F(Inventory, BlockingStatesInTheirOrder) {
  Twb_Man& own = *wb_Mans->MyRole;
  EXPECT_EQ(W().GetBlockingState(1), 0);
  EXPECT_EQ(W().GetBlockingState(2), 0);
  OwnRole->FBoatId = 3;
  EXPECT_EQ(W().GetBlockingState(1), 3);
  OwnRole->FCartId = 2;
  EXPECT_EQ(W().GetBlockingState(1), 2);
  own.FRiding = 1;
  EXPECT_EQ(W().GetBlockingState(1), 1);
  own.FRiding = 0;
  OwnRole->FCartId = OwnRole->FBoatId = 0;
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  EXPECT_EQ(W().GetBlockingState(1), 4);
  own.FGroupId = 1001;
  EXPECT_EQ(W().GetBlockingState(2), 6);
  OwnRole->FCurMercenary = 1;
  EXPECT_EQ(W().GetBlockingState(2), 4);
  OwnRole->FCurPet = 2;
  EXPECT_EQ(W().GetBlockingState(2), 3);
  EXPECT_EQ(W().GetBlockingState(3), 0);
}

TEST_F(Inventory, TheEssentialOilWaivesTheLearningPointsAndGoesWithTheBook) {
  InstallGameSeams();  // the bag search goes through the game's item grids
  Twb_Role& r = *OwnRole;
  r.FArts[0] = TWugonSlot{0, 150, 0, 3607};
  r.FArtCount = 1;
  r.FBattleExpLow = 10000000;
  r.FMaxQi = 9000;
  for (int s : {5, 7, 12, 13}) r.FBasicSkills[s].Level = 100;
  r.FSectSkillLevel = 100;
  Item(33550, 20, "书").TaughtArt = 3607;
  Put(3, 2, 33550, 7, 9);
  OKCancelForm->FBookCode = 33550;
  OKCancelForm->FBookDurability = 7;
  OKCancelForm->FBookCharges = 9;
  struct Case {
    bool OK;
    int32_t LearnPoints;
    const char* Sent;  // nullptr: the book is not read
  } cases[] = {{true, 0, "F8 6E 00 00"}, {false, 0, nullptr}, {false, 65200, "00 00 00 00"}};
  for (const Case& c : cases) {
    r.FLearnPoints = c.LearnPoints;
    r.FMaxJing = r.FJing = r.FMaxShen = r.FShen = 900;
    OKCancelForm->FLearnPointWaiver = 0;
    CommandForm->FUseItemCode = 0;
    ConfirmArtBookOil(c.OK, 0);
    const std::vector<std::string> sent = Requests();
    if (!c.Sent) {
      EXPECT_TRUE(sent.empty()) << c.OK;
      EXPECT_EQ(Notices().back(), GB("学点不足"));
      continue;
    }
    ASSERT_EQ(sent.size(), 1u) << c.OK << " " << c.LearnPoints;
    EXPECT_EQ(sent[0].substr(sent[0].size() - 4), Hex(c.Sent)) << "the oil is the use's target";
    EXPECT_EQ(uint16_t(CommandForm->FUseItemCode), 33550);
    EXPECT_EQ(CommandForm->FUseItemCharges, 9);
  }
  // A book gone from the bag is not used.
  Put(3, 2, 0);
  ConfirmArtBookOil(true, 0);
  EXPECT_TRUE(Requests().empty());
}

TEST_F(Inventory, ReadingTests) {
  Twb_Role& r = *OwnRole;
  r.FArts[0] = TWugonSlot{0, 150, 0, 3607};
  r.FArtCount = 1;
  r.FBattleExpLow = 10000000;
  r.FLearnPoints = 65199;
  r.FMaxJing = r.FJing = 900;
  r.FMaxShen = r.FShen = 900;
  r.FMaxQi = 9000;
  for (int s : {5, 7, 12, 13}) r.FBasicSkills[s].Level = 100;
  r.FSectSkillLevel = 100;
  EXPECT_FALSE(W().CheckArtManual(3607));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("学点不足")});
  OKCancelForm->FLearnPointWaiver = 1;
  EXPECT_TRUE(W().CheckArtManual(3607));
  EXPECT_EQ(r.FJing, 0);
  EXPECT_EQ(r.FShen, 0);
  EXPECT_TRUE(Notices().empty());
  // Grade 1 training: shen needs 80 % of 900.
  r.FLearnPoints = 2000;
  r.FJing = 900;
  r.FShen = 700;
  EXPECT_FALSE(W().CheckTrainingBook(1));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("「神」必须720以上")});
  r.FShen = 720;
  r.FReadingLevel = 40;
  r.FBattleExpLow = 4999999;
  EXPECT_FALSE(W().CheckTrainingBook(1));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("实战经验必须500万以上")});
  r.FBattleExpLow = 5000000;
  EXPECT_TRUE(W().CheckTrainingBook(1));
  EXPECT_EQ(r.FJing, 180);
  EXPECT_EQ(r.FShen, 0);
  EXPECT_FALSE(W().CheckTrainingBook(3));
  // Transcripts of the own sect only.
  W().CheckSectTranscript(58184);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此抄本非所属门派的物品")});
  EXPECT_TRUE(Requests().empty());
}

// --- Cells -------------------------------------------------------------------

TEST_F(Inventory, APieceOnTheBarIsDrawnEmptyWithoutHintOrDrag) {
  Item(31001, 20);
  Put(3, 0, 31001, 0, 0, 20);
  Put(3, 1, 31001);
  W().FTag = 3;
  W().RefreshScrollRanges();
  Twb_ItemImage& onBar = *W().FCells[0];
  const TPoint p = At(onBar);
  TickClock = 50000;
  Frame(p.X, p.Y);
  Frame(p.X, p.Y);
  TickClock += 1000;
  Frame(p.X, p.Y);
  EXPECT_TRUE(onBar.FEmpty);
  EXPECT_NE(MenuHandler->FPopup, ItemInfoForm.get());
  MenuHandler->MouseDown(0, 0, p.X, p.Y);
  EXPECT_FALSE(onBar.FDragging);
  MenuHandler->MouseUp(0, 0, p.X, p.Y);
  // The free piece beside it shows its panel after more than 400 ms.
  const TPoint q = At(*W().FCells[1]);
  Frame(q.X, q.Y);
  Frame(q.X, q.Y);
  TickClock += 401;
  Frame(q.X, q.Y);
  EXPECT_EQ(MenuHandler->FPopup, ItemInfoForm.get());
  EXPECT_EQ(ItemInfoForm->FCode, 31001);
}

TEST_F(Inventory, CtrlPressLinksTheItemIntoTheChatInput) {
  Item(31001, 20);
  Item(37186, 20);
  Put(3, 0, 31001, 0x0102, 3);
  Put(3, 1, 37186);
  W().FTag = 3;
  W().RefreshScrollRanges();
  Frame(0, 0);
  Twb_Editor& input = *ControlForm->FChatInput;
  W().FCells[0]->MouseDown(4, 0, 0);
  W().FCells[0]->MouseUp(0, 0, 0);
  EXPECT_EQ(input.FLinkCount, 1);
  EXPECT_EQ(input.FText, std::string(1, '\0') + Hex("19 79 02 01 03"));
  W().FCells[1]->MouseDown(4, 0, 0);
  W().FCells[1]->MouseUp(0, 0, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此类物品无法使用此功能")});
  // With five links neither a link nor the refusal.
  for (int k = 0; k < 4; ++k) {
    W().FCells[0]->MouseDown(4, 0, 0);
    W().FCells[0]->MouseUp(0, 0, 0);
  }
  EXPECT_EQ(input.FLinkCount, 5);
  W().FCells[1]->MouseDown(4, 0, 0);
  W().FCells[1]->MouseUp(0, 0, 0);
  EXPECT_TRUE(Notices().empty());
}

TEST_F(Inventory, NoLinkJoinsAChatLineWhoseShownTextHasNoRoomForOne) {
  // Links are named from the item table, as the program installs it at start.
  struct NamedLinks {
    TItemRows* Saved = ItemRows;
    NamedLinks() { ItemRows = &ItemTableRowsView(); }
    ~NamedLinks() { ItemRows = Saved; }
  } named;
  Item(31001, 20);
  Put(3, 0, 31001, 0x0102, 3);
  W().FTag = 3;
  W().RefreshScrollRanges();
  Twb_Editor& input = *ControlForm->FChatInput;
  const TPoint cell = At(*W().FCells[0]);
  const auto ctrlPress = [&] {
    Frame(cell.X, cell.Y);
    MenuHandler->MouseDown(0, 4, cell.X, cell.Y);
    MenuHandler->MouseUp(0, 4, cell.X, cell.Y);
  };
  ctrlPress();
  ASSERT_EQ(input.FLinkCount, 1);
  // "【物品】" shows 8 bytes for the link's 6; 71 letters more leave the
  // shown line at 79 of 84 bytes while the raw text would still take a link.
  MenuHandler->FocusControl(&input);
  for (int k = 0; k < 71; ++k) MenuHandler->CharInput('a');
  ASSERT_EQ(input.FDisplayLength, 79);
  const std::string typed = input.FText;
  ctrlPress();
  EXPECT_EQ(input.FLinkCount, 1);
  EXPECT_EQ(input.FText, typed);
  EXPECT_LE(input.FDisplayLength, input.FMaxLength);
}

TEST_F(Inventory, SummonTokens) {
  Item(23045, 10);
  SceneCtrl->FMapNo = 1000;
  // A token without a target picks one on the grid.
  Put(2, 0, 23045, 0, 200);
  W().FTag = 2;
  W().RefreshScrollRanges();
  Frame(0, 0);
  W().FCells[0]->MouseDown(0, 0, 0);
  W().FCells[0]->MouseUp(0, 0, 0);
  EXPECT_EQ(MouseCursor->FPicking, 1);
  EXPECT_EQ(MouseCursor->FItemCode, 23045);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("请选择要赠与的对象")});
  // In the equipment slot the same token has no target.
  OwnRole->FEquipment[1] = TEquipSlot{23045, 0, 200, 0};
  W().FEquipCells[0]->MouseDown(0, 0, 0);
  W().FEquipCells[0]->MouseUp(0, 0, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("尚未指定召唤对象")});
  // With a target the question goes out.
  OwnRole->FEquipment[1].Durability = 7;
  W().FEquipCells[0]->MouseDown(0, 0, 0);
  W().FEquipCells[0]->MouseUp(0, 0, 0);
  EXPECT_EQ(Requests(), std::vector<std::string>{Hex("9B 35 05 5A 07 00 C8")});
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("要求召唤询问讯息已送出")});
  // Outside the summon maps the token is refused.
  SceneCtrl->FMapNo = 1201;
  W().FEquipCells[0]->MouseDown(0, 0, 0);
  W().FEquipCells[0]->MouseUp(0, 0, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("此场景无法使用此物品")});
}

TEST_F(Inventory, DoubleClickOpensTheQuickMenu) {
  Item(11180, 1, "刀");
  Item(31001, 20, "药");
  for (int i = 0; i < 4; ++i) Put(1, i, 11180);
  for (int i = 0; i < 3; ++i) Put(3, i, 31001);
  W().RefreshScrollRanges();
  Frame(0, 0);
  W().FCells[0]->DblClick();
  EXPECT_EQ(W().FLastDblClickId, 11180);
  EXPECT_EQ(W().FQuickCount, 1);
  ASSERT_TRUE(Dorv_Bonus);
  EXPECT_EQ(Dorv_Bonus->FMode, 4);
  EXPECT_EQ(Dorv_Bonus->FPromptShortcut, GB("请输入要放置「刀」的物品到快捷列的数量(1..1)"));
  EXPECT_EQ(Dorv_Bonus->FCountText, "1");
  MenuHandler->RemoveForm(Dorv_Bonus.get());
  Dorv_Bonus.reset();
  // With the control panel hidden only the code is recorded.
  W().FTag = 3;
  W().RefreshScrollRanges();
  Frame(0, 0);
  ControlForm->FVisible = false;
  W().FCells[1]->DblClick();
  EXPECT_EQ(W().FLastDblClickId, 31001);
  EXPECT_FALSE(Dorv_Bonus);
  ControlForm->FVisible = true;
  W().FCells[1]->DblClick();
  EXPECT_EQ(W().FQuickCount, 3);
  EXPECT_EQ(W().FQuickTab, 3);
}

TEST_F(Inventory, TheSystemButtonWaitsForARunningPractice) {
  CreateSysButtons();
  MenuHandler->SetFormVisible(&W(), false);
  HighLevelSkill->FPracticeTime = 5;
  SysButtons[2]->MouseDown(0, 0, 0);
  EXPECT_FALSE(W().FVisible);
  HighLevelSkill->FPracticeTime = 0;
  SysButtons[2]->MouseDown(0, 0, 0);
  EXPECT_TRUE(W().FVisible);
  for (auto& button : SysButtons) button.reset();
}

// The bag tabs overlap their neighbours: the tab of the shown bag lies over
// both, the others from tab 4 down.
TEST_F(Inventory, TheShownBagsTabLiesOverItsNeighbours) {
  const ScopedMenuPictures pictures({}, TabStripPictures());
  Surface frame{800, 600};
  BackSurface = &frame;
  // Made again, as the stage makes it, where its tab pictures are.
  MenuHandler->RemoveForm(ItemForm.get());
  ItemForm = std::make_unique<Twb_ItemForm>();
  MenuHandler->AddForm(ItemForm.get());
  W().SetVisible(true);
  PressMiddleOf(*W().FTabs[2]);
  ASSERT_EQ(W().FTag, 2);
  Frame(0, 0);
  EXPECT_EQ(TabOverlapPixels(frame, std::span(W().FTabs).subspan(1)),
            (std::vector<uint16_t>{TabStripColour(2, true), TabStripColour(2, true), TabStripColour(3, false)}));
  BackSurface = nullptr;
}

}  // namespace
