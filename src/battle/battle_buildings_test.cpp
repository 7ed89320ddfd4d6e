/*
 * Checks how the battle modes hand out the buildings object. A fresh TBattleModes answers through
 * a default with no list, drawer or entries, and after registration the same call returns the
 * registered object itself. Registration happens once: a second object, or a null one, raises an
 * exception.
 */
#include "battle/battle_buildings.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/battle_modes.h"
#include "platform/errors.h"

namespace {

// A list of one building on cell (5, 6) whose state the battle sets.
class TOneBuilding final : public TBattleBuildings {
public:
  bool HasList() const override { return true; }
  int32_t LiveCount() const override { return 1; }
  TBattleBuilding Live(int32_t) const override { return TBattleBuilding{45001, 7, 5, 6, 1, 0, 2, 3}; }
  // Packs slot and state into one number, so that slot 3 with state 4 is recorded as 34.
  void SetState(int32_t Slot, uint8_t S) override { States.push_back(Slot * 10 + S); }
  bool HasDrawer() const override { return true; }
  std::vector<int32_t> LiveAt(int32_t X, int32_t Y) override {
    return X == 5 && Y == 6 ? std::vector<int32_t>{0} : std::vector<int32_t>{};
  }
  std::vector<int32_t> States;
};

TEST(BattleBuildings, WithoutTheHousingThereAreNoBuildings) {
  TBattleModes modes;
  TBattleBuildings& none = modes.Buildings();
  EXPECT_FALSE(none.HasList());
  EXPECT_FALSE(none.HasDrawer());
  EXPECT_EQ(none.LiveCount(), 0);
  EXPECT_EQ(none.EntryCount(), 0);
  EXPECT_EQ(none.StandingCount(), 0);
  EXPECT_TRUE(none.LiveAt(5, 6).empty());
  TBattleBuildingEntry entry;
  EXPECT_FALSE(none.Entry(0, entry));
  EXPECT_TRUE(modes.BuildingsName().empty());
}

TEST(BattleBuildings, TheRegisteredBuildingsAnswerAndASecondIsAnError) {
  TBattleModes modes;
  auto owned = std::make_unique<TOneBuilding>();
  // Taken before the pointer is moved away; it stays valid because modes then owns the object.
  TOneBuilding& one = *owned;
  modes.RegisterBuildings("headquarters buildings", std::move(owned));
  TBattleBuildings& buildings = modes.Buildings();
  EXPECT_EQ(&buildings, &one);
  EXPECT_EQ(buildings.Live(0).NpcId, 45001);
  EXPECT_EQ(buildings.LiveAt(5, 6), std::vector<int32_t>{0});
  buildings.SetState(0, 2);
  EXPECT_EQ(one.States, std::vector<int32_t>{2});
  EXPECT_EQ(modes.BuildingsName(), "headquarters buildings");
  EXPECT_THROW(modes.RegisterBuildings("again", std::make_unique<TOneBuilding>()), Exception);
  // A fresh TBattleModes is used so that the null pointer, and not an earlier registration, causes
  // the exception.
  EXPECT_THROW(TBattleModes().RegisterBuildings("empty", nullptr), Exception);
}

}  // namespace
