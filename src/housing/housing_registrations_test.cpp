// The entries the housing registers in the core's tables reach its drawers.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "battle/battle_modes.h"
#include "frame/command_table.h"
#include "housing/KDraw.h"
#include "items/item_use_table.h"
#include "shell/battle_mode_owners.h"
#include "shell/handler_listing.h"

namespace {

// Looks up the layout edit command 5024 and the tax item 63063 in the shared tables and checks
// that both name the housing as their owner. The second test reaches the headquarters' building
// list through the battle's interface.
TEST(HousingRegistrations, TheLayoutEditCommandAndTheTaxItemAreTheHousings) {
  const CommandEntry& arrange = Commands().Entry(5024);
  EXPECT_EQ(arrange.Kind, CommandEntryKind::Command);
  EXPECT_EQ(arrange.Owner, "housing");
  const TItemUse* tax = ItemUses().Find(TItemUseStage::FeatureWindows, 63063);
  ASSERT_TRUE(tax);
  EXPECT_EQ(tax->Owner, "housing");
}

TEST(HousingRegistrations, TheBattleSeesTheHeadquartersListWhileItExists) {
  InstallBattleModes();
  TBattleBuildings& buildings = BattleModes().Buildings();
  // Taking the global list away gives the test a start without one; it is moved back at the end,
  // so other tests find the list they had.
  std::unique_ptr<TMirt_KBuildingNPC> saved = std::move(HqBuildings);
  EXPECT_FALSE(buildings.HasList());
  EXPECT_EQ(buildings.LiveCount(), 0);
  buildings.LoadZone(2);
  ASSERT_TRUE(HqBuildings) << "the zone's load makes the list";
  HqBuildings->ZoneCounts[0] = 1;
  HqBuildings->ZoneLists[0][0].NpcId = 45001;
  EXPECT_TRUE(buildings.HasList());
  EXPECT_EQ(buildings.LiveCount(), 1);
  EXPECT_EQ(buildings.Live(0).NpcId, 45001);
  // Set through the battle's interface and read from the housing's own record, which shows that
  // both work on the same data.
  buildings.SetState(0, 2);
  EXPECT_EQ(HqBuildings->ZoneLists[0][0].State, 2);
  HqBuildings = std::move(saved);
  EXPECT_NE(ListAllHandlers().find("battle buildings headquarters buildings\n"), std::string::npos);
}

}  // namespace
