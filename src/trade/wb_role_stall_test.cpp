// The portable stall of the own character: its counts, limits and the
// prices each stall variant takes from its own pending list.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/wb_graph.h"
#include "net/race_routes.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/place_names.h"
#include "testkit/data_folder.h"
#include "testkit/own_role_fixture.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"
#include "testkit/wire_frames.h"
#include "trade/stall_windows.h"
#include "world/wb_man.h"

namespace {

using Travel = OwnRoleFixture;

TEST_F(Travel, PortableStallCountsAndLimits) {
  TStallEntry e;
  e.ItemId = 500;
  e.Durability = 3;
  e.Count = 500;
  R().AddStallItem(e);
  e.Count = 600;
  R().AddStallItem(e);
  ASSERT_EQ(R().FindPortableStallItem(500, 3), 0);
  EXPECT_EQ(R().FStallItems[0]->Count, 1000);
  EXPECT_EQ(LastNotice(), GB("再也放不下这样物品"));
  // Another durability is another kind; prices follow the price list.
  e.Durability = 4;
  e.Count = 1;
  R().AddStallItem(e);
  EXPECT_EQ(R().CountStallItems(), 2);
  EXPECT_EQ(R().CountPricedStallItems(), 0);
  // Each variant answers from its own pending list.
  StallPendingPrices[size_t(TStallVariant::K)] = {TStallPendingPrice{500, 4, 0, 0, 70}};
  R().SetStallItemPriceFromList(TStallVariant::B, 500, 4);
  EXPECT_EQ(R().CountPricedStallItems(), 0);
  R().SetStallItemPriceFromList(TStallVariant::K, 500, 4);
  EXPECT_EQ(R().CountPricedStallItems(), 1);
  StallPendingPrices[size_t(TStallVariant::K)].clear();
  // Taking the last pieces frees the entry; the next kind reuses it.
  R().TakeStallItems(500, 3, 9, 2000, false);
  EXPECT_EQ(R().FirstFreeStallEntry(), 0);
  EXPECT_EQ(R().CountStallItems(), 1);
  for (int i = 0; i < Twb_Role::StallEntries; ++i) {
    e.ItemId = int16_t(600 + i);
    R().AddStallItem(e);
  }
  EXPECT_EQ(R().CountStallItems(), Twb_Role::StallEntries);
  EXPECT_EQ(LastNotice(), GB("随身摊内的物品种类已达上限"));
  TStallEntry missing;
  missing.ItemId = 999;
  R().SetStallItemPrice(missing);
  EXPECT_EQ(LastNotice(), GB("随身摊内无此样物品"));
}

}  // namespace
