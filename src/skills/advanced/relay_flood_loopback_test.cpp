// A server that repeats the advanced skills' relayed lists end to end: the
// headless stage against the local test gateway after the world entry. The
// client asks for the workers of area 42; the answer comes 2,000 times over
// and then once with a fifth player, and the permit window keeps the newest
// four names. A repair deal opens and the other side's item, crystal and
// given piece come 2,000 times each: every grid stops at its bound, and a
// crystal taken away makes room for the next. None of these messages
// carries a text (the names come from the player directory), so the flood
// is 2,000 short messages of each kind.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "net/wb_msgsender.h"
#include "skills/advanced/HighLevelSkillRepair.h"
#include "skills/advanced/PermitWorkerForm.h"
#include "testkit/gateway_process.h"
#include "testkit/own_man.h"
#include "testkit/world_loopback.h"
#include "ui/dorv_grid.h"
#include "world/wb_player.h"

namespace {

// Area 42's workers 2002-2005, 2,000 times, then 2006 alone. The repair
// deal of player 2002; his sword 11190 (key 0x0102, charges 5), crystal
// 44080 and given crystal 44080 (key 1, charges 1), 2,000 times each; then
// one crystal taken back and crystal 61002 placed.
const std::string FloodScenario = WorldEntryOn1201() + R"(
  {"expect": {"code": 160, "body": "07 2a 00"}},
  {"send": [{"code": 189, "body": "09 2a 00 d2 07 00 00 d3 07 00 00 d4 07 00 00 d5 07 00 00"}],
   "repeat": 2000},
  {"send": [{"code": 189, "body": "09 2a 00 d6 07 00 00"}]},
  {"send": [{"code": 189, "body": "0b d2 07 00 00"}]},
  {"send": [{"code": 189, "body": "0c b6 2b 02 01 05 01"},
            {"code": 189, "body": "0d 30 ac 01 00 01 01"},
            {"code": 189, "body": "0f 01 30 ac 01 00 01 01"}],
   "repeat": 2000},
  {"send": [{"code": 189, "body": "0e 30 ac 01 00 01"}, {"code": 189, "body": "0d 4a ee 01 00 01 01"}]},
  {"expect_close": {}}
]})";

bool GridHolds(const TDorv_Grid* Grid, uint16_t Code) {
  if (!Grid || Grid->FPages.empty()) return false;
  const std::vector<TGridItemEntry>& page = Grid->FPages[0];
  return std::any_of(page.begin(), page.end(),
                     [Code](const TGridItemEntry& E) { return E.Code == Code; });
}

size_t GridEntries(const TDorv_Grid* Grid) {
  return Grid && !Grid->FPages.empty() ? Grid->FPages[0].size() : 0;
}

class RelayFloodLoopback : public WorldLoopback {
protected:
  void TearDown() override {
    if (PermitWorkerForm) PermitWorkerForm->CloseForm();
    if (HighLevelSkillRepair) HighLevelSkillRepair->CloseWindow();
    WorldLoopback::TearDown();
  }
};

TEST_F(RelayFloodLoopback, RepeatedWorkerListsAndRepairPlacementsStayBounded) {
  GatewayProcess gateway(FloodScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  const char* const names[] = {"Ann", "Bo", "Cy", "Di", "Ed"};
  for (int32_t i = 0; i < 5; ++i) PlayerRecord(2002 + i).SetName(names[i]);
  MsgSender->SendWork07(42);

  const uint16_t lastCrystal = 61002;
  ASSERT_TRUE(RunUntil([&] {
    return HighLevelSkillRepair && GridHolds(HighLevelSkillRepair->FCrystalGrid, lastCrystal);
  })) << gateway.Output();

  // The window shows the newest four names: the last list's one after
  // three of the list before.
  ASSERT_TRUE(PermitWorkerForm);
  EXPECT_EQ(PermitWorkerForm->FNames, (std::vector<std::string>{"Bo", "Cy", "Di", "Ed"}));

  // Each grid holds its bound of the other side's pieces, the first ones
  // among them; the crystal taken back left its entry to the last one.
  const Tpelk_HighLevelSkillRepair& repair = *HighLevelSkillRepair;
  const size_t most = Tpelk_HighLevelSkillRepair::MaxRelayedPieces;
  EXPECT_EQ(GridEntries(repair.FItemCell), most);
  EXPECT_EQ(GridEntries(repair.FCrystalGrid), most);
  EXPECT_EQ(GridEntries(repair.FGivenGrid), most);
  EXPECT_TRUE(GridHolds(repair.FItemCell, 11190));
  EXPECT_TRUE(GridHolds(repair.FGivenGrid, 44080));
  EXPECT_EQ(repair.FCrystalGrid->FPages[0][0].Code, lastCrystal);
  EXPECT_EQ(repair.FCrystalGrid->FPages[0][1].Code, 44080);

  ASSERT_TRUE(RunUntil(Flushed));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
