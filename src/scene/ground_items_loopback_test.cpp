// Ground items and relics end to end: the headless stage against the local
// test gateway. The server lays two items and two relics around the own man
// and bursts a gush out of his point; an item carried onto him is picked up
// when the server takes it, another player's relic carried onto him is
// refused with its notice and lies again, the gush lands as ground items.
#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role_type.h"
#include "scene/ground_items.h"
#include "scene/gush_items.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/chat_window.h"
#include "testkit/gateway_process.h"
#include "testkit/world_loopback.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

const std::string GroundScenario = WorldEntryOn1201() + R"(
  {"send": [{"code": 61, "fields": [["u16", 31001], ["u16", 1], ["u8", 0], ["u16", 130], ["u16", 100], ["u16", 31002], ["u16", 1], ["u8", 0], ["u16", 70], ["u16", 100]]},
            {"code": 66, "fields": [["i32", 2002], ["u16", 40937], ["u16", 1], ["u16", 100], ["u16", 60], ["i32", 1001], ["u16", 40937], ["u16", 3], ["u16", 130], ["u16", 140]]},
            {"code": 169, "fields": [["u8", 211], ["u8", 0], ["u16", 100], ["u16", 100], ["u16", 44001], ["u16", 2], ["u8", 0], ["u16", 180], ["u16", 160]]}]},
  {"expect": {"code": 15, "fields": [["u16", 31001], ["u16", 1], ["u8", 0], ["u16", 130], ["u16", 100]]}},
  {"send": [{"code": 16, "fields": [["u16", 31001], ["u16", 1], ["u8", 0], ["u16", 130], ["u16", 100]]}]},
  {"expect": {"code": 15, "fields": [["u16", 40937], ["u16", 1], ["u8", 0], ["u16", 100], ["u16", 60]]}},
  {"send": [{"code": 132, "fields": [["u16", 40937], ["u16", 1]]}]},
  {"expect_close": {}}
]})";

// Player 2002's stall with one goods entry (slot 1, item 31005), then the
// map's item list: the list replaces the lying items, not the stall's goods.
const std::string StallScenario = WorldEntryOn1201() + R"(
  {"send": [{"code": 189, "fields": [["u8", 46], ["i32", 2002], ["i32", 250], ["i32", 200], ["u8", 1], ["u8", 0], ["u8", 1], ["u8", 1], ["u16", 31005], ["u8", 0], ["bstr", "Bob"]]}]},
  {"send": [{"code": 61, "fields": [["u16", 31001], ["u16", 1], ["u8", 0], ["u16", 130], ["u16", 100]]}]},
  {"expect_close": {}}
]})";

class GroundItemsLoopback : public WorldLoopback {
protected:
  // Carries Object with the mouse and lets it go over the own man.
  static void CarryOntoOwnMan(Twb_GroundItem& Item) {
    Item.BeginDrag();
    ASSERT_EQ(MouseCursor->FCarried, &Item);
    MenuHandler->FHovered = THoveredRef(wb_Mans->MyRole);
    Item.EndDrag();
  }
  static void CarryOntoOwnMan(Twb_Body& Relic) {
    Relic.StartCarry();
    ASSERT_EQ(MouseCursor->FCarried, &Relic);
    MenuHandler->FHovered = THoveredRef(wb_Mans->MyRole);
    Relic.DropCarried();
  }
  // Draws map frames until Done (the gush steps once a frame).
  bool FramesUntil(const std::function<bool()>& Done) {
    return RunUntil([&] {
      TickClock += 20;
      if (MapCtrl) MapCtrl->Paint();
      return Done();
    });
  }
};

TEST_F(GroundItemsLoopback, ItemsAndRelicsAroundTheOwnManArePickedUpOrRefused) {
  GatewayProcess gateway(GroundScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return GdItemManager->FCount == 2 && BodyManager->FCount == 2 && GushItemMrg; }))
      << gateway.Output();

  // The gush lands beside the others and the show ends.
  ASSERT_TRUE(FramesUntil([] { return GdItemManager->FCount == 3; })) << gateway.Output();
  EXPECT_GE(GdItemManager->FindItem(44001, 2, 180, 160, 0, Twb_GroundItem::Lying), 0);
  ASSERT_TRUE(FramesUntil([] { return !GushItemMrg; }));

  // An item carried onto the own man is asked for and taken.
  Twb_GroundItem* item =
      GdItemManager->GetItem(GdItemManager->FindItem(31001, 1, 130, 100, 0, Twb_GroundItem::Lying));
  ASSERT_NE(item, nullptr);
  CarryOntoOwnMan(*item);
  ASSERT_TRUE(RunUntil([] { return GdItemManager->FCount == 2; })) << gateway.Output();
  EXPECT_EQ(GdItemManager->FindItem(31001, 1, 130, 100, 0, Twb_GroundItem::PickRequested), -1);
  EXPECT_EQ(OwnRoleItemCount(31001), 1);

  // Another player's relic: the claim is refused and the relic lies again.
  const int32_t relicSlot = BodyManager->FindRelic(40937, 1, 100, 60, 0);
  ASSERT_GE(relicSlot, 0);
  Twb_Body* relic = BodyManager->FRelics[size_t(relicSlot)].get();
  const size_t notices = QueuedNotices().size();
  CarryOntoOwnMan(*relic);
  EXPECT_EQ(relic->FState, 1);
  ASSERT_TRUE(RunUntil([&] { return QueuedNotices().size() > notices; })) << gateway.Output();
  EXPECT_EQ(QueuedNotices().back().Text, GB("你无权捡取此遗物"));
  EXPECT_EQ(relic->FState, 0);
  EXPECT_EQ(BodyManager->FCount, 2);

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

TEST_F(GroundItemsLoopback, TheMapsItemListLeavesAStallsGoodsLying) {
  GatewayProcess gateway(StallScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_TRUE(RunUntil([] { return GdItemManager->FindStallItem(2002, 1) >= 0; })) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return GdItemManager->FindItem(31001, 1, 130, 100, 0, Twb_GroundItem::Lying) >= 0; }))
      << gateway.Output();
  const int32_t goods = GdItemManager->FindStallItem(2002, 1);
  ASSERT_GE(goods, 0);
  EXPECT_EQ(GdItemManager->GetItem(goods)->FItemId, 31005);
  EXPECT_EQ(GdItemManager->FCount, 2);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
