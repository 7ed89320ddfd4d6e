/*
 * Checks the ground item and relic managers without a server: slot handling, clearing, pick-up
 * answers, view rectangles, claims and the load limit. GroundItems calls the managers directly and
 * sets the hovered object by hand, while RelicHand draws real frames so that hovering, pressing
 * and releasing follow from what was painted. Both build the global objects in their constructors
 * and take them down again in their destructors. Requests are compared as raw bytes and notices as
 * GB text.
 */
#include "scene/ground_items.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/wb_db.h"
#include "engine/wb_graph.h"
#include "platform/app.h"
#include "shell/tables/item_table.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/game_input.h"
#include "scene/gush_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/effect_fixture.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "testkit/world_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/ItemNpc.h"
#include "world/wb_npc.h"
#include "world/wb_player.h"

namespace {

// The scene on map 1201 with the own man 1001 at (100, 100), a mouse cursor
// and the window manager, and both managers.
class GroundItems : public EffectFixture {
protected:
  // The globals are created per test, so each test starts with empty tables and a cursor that
  // holds nothing.
  GroundItems() {
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    GdItemManager = std::make_unique<Twb_GdItemManager>();
    BodyManager = std::make_unique<Twb_BodyManager>();
  }
  // Also resets the gush and the placed objects, which the constructor does not create: the stall
  // test installs an ItemNpcManager that must not reach the next test.
  ~GroundItems() override {
    GdItemManager.reset();
    BodyManager.reset();
    GushItemMrg.reset();
    ItemNpcManager.reset();
    MouseCursor.reset();
    MenuHandler.reset();
  }
  // Items 1..N in slots 0..N-1.
  void Fill(int32_t N) {
    // The ids start at 100, so slot 3 holds item 103. The slot numbers hold only when the table
    // was empty before.
    for (int32_t i = 0; i < N; ++i) GdItemManager->AddItem(uint16_t(100 + i), 1, 10, 10, 0);
  }
  // The objects the map control collected this frame.
  std::vector<TMapObject*> Collected() const {
    // FDrawCount limits the read, because entries beyond it do not belong to the current
    // collection.
    std::vector<TMapObject*> out;
    for (int32_t n = 0; n < MapCtrl->FDrawCount; ++n) out.push_back(MapCtrl->FDrawList[size_t(n)].Obj);
    return out;
  }
  // Puts the own man under the mouse without drawing a frame; the hover stays set until something
  // changes it.
  void HoverOwnMan() { MenuHandler->FHovered = THoveredRef(wb_Mans->MyRole); }
};

// After the refill of slot 3 the table is full up to mark 10. Removing 7 and 8 leaves the mark
// alone because slot 9 is still used; removing 9 then drops it past all three to 7.
TEST_F(GroundItems, HolesAreFilledFirstAndTheMarkFallsPastTrailingHoles) {
  Fill(10);
  GdItemManager->RemoveAt(3);
  Twb_GroundItem* added = GdItemManager->AddItem(500, 1, 20, 20, 0);
  EXPECT_EQ(GdItemManager->IndexOf(added), 3);
  EXPECT_EQ(GdItemManager->FHighWater, 10);
  GdItemManager->RemoveAt(7);
  GdItemManager->RemoveAt(8);
  GdItemManager->RemoveAt(9);
  EXPECT_EQ(GdItemManager->FHighWater, 7);
  EXPECT_EQ(GdItemManager->FCount, 7);
  // A removal in the middle leaves the mark.
  GdItemManager->RemoveAt(2);
  // Six items remain below mark 7, since slot 6 is still occupied.
  EXPECT_EQ(GdItemManager->FHighWater, 7);
}

// With count and mark both at Capacity the add skips the hole search and is refused by the bound
// check, leaving the count as it was.
TEST_F(GroundItems, FullTablesAddNothing) {
  Fill(Twb_GdItemManager::Capacity);
  EXPECT_EQ(GdItemManager->AddItem(1, 1, 1, 1, 0), nullptr);
  EXPECT_EQ(GdItemManager->FCount, Twb_GdItemManager::Capacity);
  // All these relics share one identity and position: the table keeps duplicates and does not
  // merge them.
  for (int32_t i = 0; i < Twb_BodyManager::Capacity; ++i) BodyManager->AddRelic(0, 1, 1, 1, 1);
  EXPECT_EQ(BodyManager->AddRelic(0, 2, 1, 1, 1), nullptr);
  EXPECT_EQ(BodyManager->FCount, Twb_BodyManager::Capacity);
}

// Taking a carried item away: RemoveAt tells the player; clearing the
// table or an owner's items lets go without a word.
TEST_F(GroundItems, ACarriedItemLeavesTheCursorWhenItGoes) {
  // Each case removes the same kind of item by another route. The index is used by RemoveAt alone;
  // the other two ignore it.
  struct Case {
    const char* Name;
    void (*Remove)(int32_t Index);
    bool Notice;
  } cases[] = {
      {"RemoveAt", [](int32_t i) { GdItemManager->RemoveAt(i); }, true},
      {"ClearAll", [](int32_t) { GdItemManager->ClearAll(); }, false},
      {"RemoveOwnerItems", [](int32_t) { GdItemManager->RemoveOwnerItems(77, -1); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    QueuedNotices().clear();
    // Owner 77 lets RemoveOwnerItems find it, and state 0 makes it an ordinary lying item that
    // BeginDrag can take at once.
    Twb_GroundItem* item = GdItemManager->AddOwnedItem(7, 1, 50, 50, 0, 77, 0);
    item->BeginDrag();
    ASSERT_EQ(MouseCursor->FCarried, item);
    c.Remove(GdItemManager->IndexOf(item));
    EXPECT_EQ(MouseCursor->FCarried, nullptr);
    // Both halves of the carry must be gone: the pointer, and the flag that says something is
    // being carried.
    EXPECT_FALSE(MouseCursor->FCarrying);
    EXPECT_EQ(GdItemManager->FCount, 0);
    EXPECT_EQ(Notices().size(), c.Notice ? 1u : 0u);
    if (c.Notice) { EXPECT_EQ(Notices()[0], GB("物品已被别人捡走")); }
  }
}

// The item is no longer in state Lying, so the removal reaches it through the PickRequested
// search, which settles the bags before freeing.
TEST_F(GroundItems, AnItemGoneWhileItsPickUpWaitsSettlesThePendingCopyFirst) {
  Twb_GroundItem* item = GdItemManager->AddItem(31, 4, 60, 70, 2);
  GdItemManager->MarkPickRequested(item);
  EXPECT_EQ(item->FState, Twb_GroundItem::PickRequested);
  EXPECT_EQ(OwnRole->CountItem(31), 1);  // the pending copy
  GdItemManager->RemoveGroundItem(31, 4, 60, 70, 2);
  EXPECT_EQ(OwnRole->CountItem(31), 0);
  EXPECT_EQ(GdItemManager->FCount, 0);
}

// Both items lie well inside the rectangle, so only the state can explain why one is left out.
TEST_F(GroundItems, APendingPickUpIsNeitherCollectedNorDrawn) {
  Twb_GroundItem* lying = GdItemManager->AddItem(31, 4, 150, 150, 0);
  Twb_GroundItem* pending = GdItemManager->AddItem(32, 4, 160, 150, 0);
  GdItemManager->MarkPickRequested(pending);
  GdItemManager->CollectInView(0, 0);
  EXPECT_EQ(Collected(), std::vector<TMapObject*>{lying});
  // Refused: it lies again.
  GdItemManager->RefusePickUp(32, 4, 160, 150, 0);
  EXPECT_EQ(pending->FState, Twb_GroundItem::Lying);
}

TEST_F(GroundItems, ClearingKeepsStallGoodsOnlyWhileStallsStand) {
  // Fills slots 0, 1 and 2 with states 0, 21 and 20. State 20 is the boundary: it is not above
  // StallGoodsState and counts as an ordinary item when clearing.
  auto lay = [] {
    GdItemManager->AddItem(1, 1, 1, 1, 0);
    GdItemManager->AddOwnedItem(2, 1, 1, 1, 0, 55, 21);
    GdItemManager->AddOwnedItem(3, 1, 1, 1, 0, 55, 20);
  };
  // No placed objects: everything goes.
  lay();
  GdItemManager->ClearAll();
  EXPECT_EQ(GdItemManager->FCount, 0);
  EXPECT_EQ(GdItemManager->FHighWater, 0);
  // Placed objects but no stall place yet: everything goes too.
  ItemNpcManager = std::make_unique<TDorv_ItemNpcManager>();
  lay();
  GdItemManager->ClearAll();
  EXPECT_EQ(GdItemManager->FCount, 0);
  // Stall places on the map: the goods in state 21 stay in their slot, the
  // mark stops above them.
  ItemNpcManager->EnsureLoaded(StallKind);
  lay();
  GdItemManager->ClearAll();
  // Slots 0 and 2 are freed and slot 1 stays, so the mark falls from 3 to 2, one above the
  // survivor, and the index is unchanged.
  EXPECT_EQ(GdItemManager->FCount, 1);
  EXPECT_EQ(GdItemManager->FHighWater, 2);
  ASSERT_NE(GdItemManager->GetItem(1), nullptr);
  EXPECT_EQ(GdItemManager->GetItem(1)->FItemId, 2);
}

TEST_F(GroundItems, BuyingFromAStallAsksOnlyForAnotherPlayersItem) {
  // 1001 is the own id, so no request may go out.
  GdItemManager->BuyFromStall(1001, 3);
  EXPECT_TRUE(TakeRequests().empty());
  GdItemManager->BuyFromStall(0x01020304, 3);
  // 2F is command 47, then the owner id lowest byte first, then slot 3. An id with four different
  // bytes makes a wrong byte order visible.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("A0 2F 04 03 02 01 03")});
  EXPECT_EQ(OwnRole->FStallViewOwner, 0x01020304);
  EXPECT_EQ(OwnRole->FStallViewSlot, 3);
}

TEST_F(GroundItems, TheOwnDropsPlaceholderBecomesTheDroppedItem) {
  // The final 0 asks for state Lying, but owner -1 overrides it.
  Twb_GroundItem* placeholder = GdItemManager->AddOwnedItem(9, 2, 30, 40, 1, -1, 0);
  EXPECT_EQ(placeholder->FState, Twb_GroundItem::Placeholder);
  // The returned pointer is the same object, so the placeholder was converted in place and no
  // second item was added.
  EXPECT_EQ(GdItemManager->AddDroppedItem(1001, 9, 2, 30, 40, 1), placeholder);
  EXPECT_EQ(placeholder->FState, Twb_GroundItem::Lying);
  // Another owner's identical item is a new one.
  EXPECT_NE(GdItemManager->AddDroppedItem(5, 9, 2, 30, 40, 1), placeholder);
  EXPECT_EQ(GdItemManager->FCount, 2);
}

TEST_F(GroundItems, CollectRectanglesFollowTheSceneMode) {
  // With the view at (1000, 2000), open map items span x 986 to 1813 and y 1986 to 2553, relics x
  // 961 to 1838 and y 1985 to 2554. The cases sit on the last pixel inside and the first outside.
  // Town, headquarters and home grounds share the other margins, and battle collects nothing.
  struct Case {
    TSceneMode Mode;
    int32_t X, Y;
    bool Item, Relic;
  } cases[] = {
      {TSceneMode::OpenMap, 1000 - 14, 2000 - 14, true, true},
      {TSceneMode::OpenMap, 1000 - 15, 2000, false, true},
      {TSceneMode::OpenMap, 1000 + 813, 2000 + 553, true, true},
      {TSceneMode::OpenMap, 1000 + 814, 2000, false, true},
      {TSceneMode::OpenMap, 1000 - 39, 2000, false, true},
      {TSceneMode::OpenMap, 1000 - 40, 2000, false, false},
      {TSceneMode::OpenMap, 1000, 2000 + 555, false, false},
      {TSceneMode::Town, 1000 - 18, 2000 - 18, true, true},
      {TSceneMode::HqMap, 1000 + 817, 2000 + 557, true, true},
      {TSceneMode::HomeGrounds, 1000 + 818, 2000, false, true},
      {TSceneMode::Town, 1000 - 53, 2000 - 20, false, true},
      {TSceneMode::Town, 1000 + 853, 2000, false, false},
      {TSceneMode::Battle, 1100, 2100, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.Mode)) + " " + std::to_string(c.X) + "," +
                 std::to_string(c.Y));
    SceneCtrl->FSceneMode = c.Mode;
    GdItemManager->AddItem(1, 1, uint16_t(c.X), uint16_t(c.Y), 0);
    BodyManager->AddRelic(0, 1, 1, uint16_t(c.X), uint16_t(c.Y));
    // Collecting appends to the list, so the count is reset before each manager to see its result
    // alone.
    MapCtrl->FDrawCount = 0;
    GdItemManager->CollectInView(1000, 2000);
    EXPECT_EQ(MapCtrl->FDrawCount, c.Item ? 1 : 0);
    MapCtrl->FDrawCount = 0;
    BodyManager->CollectInView(1000, 2000);
    EXPECT_EQ(MapCtrl->FDrawCount, c.Relic ? 1 : 0);
    // Leaves one item and one relic per case; leftovers would otherwise be counted in the next
    // one.
    GdItemManager->ClearAll();
    BodyManager->ClearAll();
  }
}

// The server's answers to the own pick-up: 168 lets the item lie again and
// drops the pending copy, 16 takes it into the bags; 17 takes another's.
TEST_F(GroundItems, PickUpAnswersSettleTheItemAndTheBags) {
  // The record takes charges before the position, while AddItem takes them last; both describe
  // item 31, durability 4, 2 charges at (60, 70).
  const std::string record = GroundItemRecord(31, 4, 2, 60, 70);
  Twb_GroundItem* item = GdItemManager->AddItem(31, 4, 60, 70, 2);
  GdItemManager->MarkPickRequested(item);
  StageCtrl->Dispatch(168, record);
  EXPECT_EQ(item->FState, Twb_GroundItem::Lying);
  EXPECT_EQ(OwnRole->CountItem(31), 0);
  // The refusal put the item back to Lying, which is what allows it to be requested a second time.
  GdItemManager->MarkPickRequested(item);
  StageCtrl->Dispatch(16, record);
  EXPECT_EQ(GdItemManager->FCount, 0);
  // Confirming removes the item from the map but leaves the copy in the bags, where it must now
  // count as owned.
  EXPECT_EQ(OwnRole->CountItem(31), 1);
  EXPECT_TRUE(OwnRole->RemoveItem(31, 4, 2, 0));  // kept as an ordinary piece
  GdItemManager->AddItem(31, 4, 60, 70, 2);
  // This message has four bytes in front of the record, and the lying item is removed by the
  // record's identity and position.
  StageCtrl->Dispatch(17, std::string(4, '\x07') + record);
  EXPECT_EQ(GdItemManager->FCount, 0);
}

// --- Relics --------------------------------------------------------------------

TEST_F(GroundItems, RelicLabelsNameTheOwner) {
  // Only player 42 is in the list, so 43 shows the label for an unknown owner and 0 the one for no
  // owner.
  PlayerManager->GetPlayer(PlayerManager->Add(42))->FName = GB("张三");
  EXPECT_EQ(BodyManager->AddRelic(42, 1, 1, 5, 5)->FName, GB("张三的遗物"));
  EXPECT_EQ(BodyManager->AddRelic(43, 1, 1, 5, 5)->FName, GB("某人的遗物"));
  EXPECT_EQ(BodyManager->AddRelic(0, 1, 1, 5, 5)->FName, GB("无名遗物"));
}

TEST_F(GroundItems, AClaimDroppedOnTheOwnManIsSentAndARefusalShowsTheRelicAgain) {
  // The owner alone decides the notice: 1001 is the own character, who is told about the load, and
  // 42 is somebody else, whose relic may not be taken.
  struct Case {
    int32_t Owner;
    const char* Notice;
  } cases[] = {{1001, "负重不足无法捡取"}, {42, "你无权捡取此遗物"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Owner);
    QueuedNotices().clear();
    Twb_Body* relic = BodyManager->AddRelic(c.Owner, 0x0102, 3, 0x0110, 0x0120);
    relic->StartCarry();
    EXPECT_EQ(MouseCursor->FCarried, relic);
    HoverOwnMan();
    relic->DropCarried();
    // 0F is code 15, then id 0x0102, value 3, one zero byte for the charges, and the position
    // 0x0110, 0x0120, with each 16-bit number lowest byte first.
    EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("0F 02 01 03 00 00 10 01 20 01")});
    EXPECT_EQ(relic->FState, 1);
    EXPECT_FALSE(MouseCursor->FCarrying);
    MapCtrl->FDrawCount = 0;
    BodyManager->CollectInView(0, 0);
    // The claim is waiting, so the relic is left out although it lies inside the view.
    EXPECT_EQ(MapCtrl->FDrawCount, 0);
    BodyManager->RefuseClaim(0x0102, 3);
    EXPECT_EQ(Notices(), std::vector<std::string>{GB(c.Notice)});
    // The draw count is still 0 from the empty collection above, so the list holds just what this
    // call adds.
    BodyManager->CollectInView(0, 0);
    EXPECT_EQ(Collected(), std::vector<TMapObject*>{relic});
    BodyManager->ClearAll();
  }
}

TEST_F(GroundItems, ARelicDroppedElsewhereStaysAndSendsNothing) {
  Twb_Body* relic = BodyManager->AddRelic(42, 5, 3, 200, 200);
  relic->StartCarry();
  // An empty hover means the release happened over nothing, so no claim may follow.
  MenuHandler->FHovered = THoveredRef();
  relic->DropCarried();
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(relic->FState, 0);
  EXPECT_EQ(relic->FCarried, 0);
  EXPECT_EQ(MouseCursor->FCarried, nullptr);
}

// Carrying does not change FState, so RemoveRelic finds the relic in its first search, for state
// 0.
TEST_F(GroundItems, RemovingTheCarriedRelicEmptiesTheCursorWithANotice) {
  Twb_Body* relic = BodyManager->AddRelic(42, 5, 3, 200, 200);
  relic->StartCarry();
  BodyManager->RemoveRelic(5, 3, 200, 200);
  EXPECT_EQ(MouseCursor->FCarried, nullptr);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("物品已被别人捡走")});
  EXPECT_EQ(BodyManager->FCount, 0);
}

// The world stage's mouse on a town scene drawn frame by frame: the relic's
// ground picture (RelicColour, its corner see-through) at its place, the own
// man 1001 at (100, 100) drawn as his box (no figures in the data), so that
// the window manager hovers whatever the frame drew under the mouse.
class RelicHand : public EffectFixture {
protected:
  static constexpr uint16_t RelicColour = 0x1234;
  RelicHand() : Row(Twb_Body::PictureItem, 102, 33, "gd033") {
    // The picture is 36 by 36 in one colour, which makes it easy to recognise in the frame;
    // setting the first pixel to 0 gives the see-through corner.
    std::vector<uint16_t> ground(36 * 36, RelicColour);
    ground[0] = 0;
    ItemArchiveBuilder().Ground("gd033", ground).Write("pic\\items.mrg");
    ItemPicDB->SetArchives(DataFolder + "pic\\items.mrg");
    StageCtrl->FStage = TStage::World;
    BodyManager = std::make_unique<Twb_BodyManager>();
    // The test draws into its own 800 by 600 buffer and keeps the previous one, which the
    // destructor puts back.
    FSavedFrame = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    InstallGameInput();
  }
  ~RelicHand() override {
    // The input handlers go first, while the objects they work on still exist.
    RemoveGameInput();
    BodyManager.reset();
    BackBuffer = std::move(FSavedFrame);
  }
  // Moves the mouse to (X, Y) and draws a frame of the map.
  void Over(int32_t X, int32_t Y) {
    // The order matters: the mouse must be in place before BeginFrame and Paint, because painting
    // decides what is hovered at that point.
    H.Move(X, Y);
    MenuHandler->BeginFrame();
    // Clearing the buffer ensures that DrawnAt sees this frame's picture and not what an earlier
    // frame left.
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565(0));
    MapCtrl->Paint();
  }
  // Press and Release act at the current mouse position, so Over has to be called first to choose
  // the place and the hovered object.
  void Press() { MenuHandler->MouseDown(mbLeft, 0, MenuHandler->FMouseX, MenuHandler->FMouseY); }
  void Release() { MenuHandler->MouseUp(mbLeft, 0, MenuHandler->FMouseX, MenuHandler->FMouseY); }
  // The relic's picture drawn centred on (X, Y).
  static bool DrawnAt(int32_t X, int32_t Y) {
    // The picture covers X - 18 to X + 17. The probe starts at -17 because the pixel at -18 is the
    // see-through corner, and +17 is the opposite corner.
    return BackBuffer->ScanLine(Y - 17)[X - 17] == RelicColour &&
           BackBuffer->ScanLine(Y + 17)[X + 17] == RelicColour;
  }

  ToolkitHarness H;
  ScopedItemRow Row;
  std::unique_ptr<Twb_PlainPic> FSavedFrame;
};

// Pressed where it lies, the relic goes with the mouse and is not drawn;
// let go over the own man it is claimed (code 15 with its identity and
// place) and waits for the answer, let go anywhere else it lies again and
// nothing is sent.
TEST_F(RelicHand, ARelicPressedAndLetGoOverTheOwnManIsClaimed) {
  // The drop at (100, 80) falls on the own man's box, the one at (500, 400) on bare ground. In the
  // request, 2C 01 is x 300 and C8 00 is y 200, the place where the relic lies and not where it
  // was let go.
  struct Case {
    const char* Name;
    int32_t DropX, DropY;
    std::vector<std::string> Requests;
    uint8_t State;
  } cases[] = {
      {"on the own man", 100, 80, {Hex("0F 02 01 03 00 00 2C 01 C8 00")}, 1},
      {"on the ground", 500, 400, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Twb_Body* relic = BodyManager->AddRelic(42, 0x0102, 3, 300, 200);
    // A little off the centre but on the picture, so the frame reports the relic as hovered and
    // the press reaches it.
    Over(305, 205);
    ASSERT_TRUE(DrawnAt(300, 200));
    ASSERT_EQ(MenuHandler->FHovered.MapObject(), relic);
    Press();
    EXPECT_EQ(MouseCursor->FCarried, relic);
    EXPECT_EQ(relic->FCarried, 1);
    // Draws a frame at the drop place, which updates the hover that the release will judge by.
    Over(c.DropX, c.DropY);
    EXPECT_FALSE(DrawnAt(300, 200)) << "carried, it is not drawn at its place";
    Release();
    EXPECT_EQ(TakeRequests(), c.Requests);
    EXPECT_EQ(relic->FState, c.State);
    EXPECT_EQ(relic->FCarried, 0);
    EXPECT_EQ(MouseCursor->FCarried, nullptr);
    EXPECT_FALSE(MouseCursor->FCarrying);
    EXPECT_EQ(wb_Mans->MyRole->FDestX, 100) << "neither the press nor the release walks";
    // Claimed it waits unseen; otherwise it lies where it was.
    Over(c.DropX, c.DropY);
    EXPECT_EQ(DrawnAt(300, 200), c.State == 0);
    BodyManager->ClearAll();
  }
}

}  // namespace

TEST_F(GroundItems, ThePickUpWaitsForRoomUnderTheLoadLimit) {
  // Item 31 is mapped to table row 100, which gives it a weight of 30 against a limit of 25.
  ItemCodeMap[31] = 100;
  ItemTable[100].Kind = 20;
  ItemTable[100].Weight = 30;
  OwnRole->FStrength = 5;  // capacity 25
  Twb_GroundItem* item = GdItemManager->AddItem(31, 4, 60, 70, 2);
  item->BeginDrag();
  HoverOwnMan();
  item->EndDrag();
  // The release over the own man is stopped by the load check, so nothing is sent and the item
  // keeps lying there.
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(QueuedNotices().back().Text, GB("负重不足"));
  EXPECT_EQ(item->FState, Twb_GroundItem::Lying);
  // The limit is inclusive: a weight of 30 under a limit of 30 is accepted.
  OwnRole->FStrength = 6;  // 30: room for exactly this piece
  // The hover set above still points at the own man, so a new drag and release are enough to try
  // again.
  item->BeginDrag();
  item->EndDrag();
  EXPECT_EQ(TakeRequests().size(), 1u);
  EXPECT_EQ(item->FState, Twb_GroundItem::PickRequested);
  EXPECT_EQ(OwnRole->CountItem(31), 1);
  // The item tables are global and not reset by the fixture's own destructor, so the changed
  // entries are put back by hand.
  ItemTable[100] = TItemRecord{};
  ItemCodeMap[31] = 0;
}
