/*
 * Checks that the kind table runs its rows' callbacks in sequence, refuses a name given twice, and
 * lets a kind claim map objects and a scene mode. Each test fills a table of its own, so no state
 * passes between them. Two tests build rows whose callbacks append to a log vector and then
 * examine that log; the third counts draws and queries the rule directly.
 */
#include "scene/map_object_kinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "scene/wb_scene.h"
#include "ui/map_object.h"

namespace {

// Log is captured by reference and must outlive the table that keeps the row; Name is captured by
// value because the parameter ends with this call.
TMapObjectKind Row(std::string Name, int32_t Order, TMapTickPlace Place, std::vector<std::string>& Log) {
  TMapObjectKind kind{.Name = Name, .Owner = "test", .Order = Order};
  kind.TickPlace = Place;
  kind.Tick = [&Log, Name] { Log.push_back("tick " + Name); };
  kind.Overlay = [&Log, Name](int32_t, int32_t) { Log.push_back("overlay " + Name); };
  return kind;
}

class KindMarker : public TMapObject {};
class Other : public TMapObject {};

}  // namespace

TEST(MapObjectKinds, RowsRunAtTheirPlaceByOrderThenRegistration) {
  std::vector<std::string> log;
  TMapObjectKinds kinds;
  kinds.Register(Row("late", 30, TMapTickPlace::AfterHunters, log));
  kinds.Register(Row("first", 10, TMapTickPlace::AfterGoldStove, log));
  kinds.Register(Row("early", 10, TMapTickPlace::AfterHunters, log));
  kinds.Tick(TMapTickPlace::AfterHunters);
  kinds.Tick(TMapTickPlace::AfterHighLevelSkill);
  // Overlay takes no place, so all three rows run: "first" and "early" tie at 10 and keep their
  // registration order, then "late" at 30.
  kinds.Overlay(0, 0);
  EXPECT_EQ(log, (std::vector<std::string>{"tick early", "tick late", "overlay first", "overlay early",
                                           "overlay late"}));
  EXPECT_EQ(kinds.List(), (std::vector<std::string>{"first test", "early test", "late test"}));
}

TEST(MapObjectKinds, AKindRegisteredTwiceIsAnError) {
  std::vector<std::string> log;
  TMapObjectKinds kinds;
  kinds.Register(Row("ships", 1, TMapTickPlace::AfterHunters, log));
  EXPECT_THROW(kinds.Register(Row("ships", 2, TMapTickPlace::AfterGoldStove, log)), Exception);
  // Ticks the place of the refused row: an empty log shows that it was not kept.
  kinds.Tick(TMapTickPlace::AfterGoldStove);
  EXPECT_TRUE(log.empty());
}

TEST(MapObjectKinds, TheOwnerOfAnObjectOrAModeAnswers) {
  TMapObjectKinds kinds;
  int drawn = 0;
  TMapObjectKind kind{.Name = "markers", .Owner = "test", .Order = 1};
  kind.OwnMode = TSceneMode::ShipBuilding;
  kind.ModeDraw = [&drawn] { ++drawn; };
  kind.Rule = [](TMapObject* Object) -> std::optional<TMapDrawRule> {
    if (!dynamic_cast<KindMarker*>(Object)) return std::nullopt;
    return TMapDrawRule{.Modes = OnScene, .Labelled = true};
  };
  kinds.Register(kind);
  KindMarker marker;
  Other other;
  ASSERT_TRUE(kinds.Rule(&marker));
  EXPECT_EQ(kinds.Rule(&marker)->Modes, unsigned(OnScene));
  EXPECT_FALSE(kinds.Rule(&other));
  EXPECT_TRUE(kinds.DrawMode(TSceneMode::ShipBuilding));
  EXPECT_FALSE(kinds.DrawMode(TSceneMode::MiniGame));
  EXPECT_FALSE(kinds.TickMode(TSceneMode::MiniGame));
  EXPECT_EQ(drawn, 1);
}
