// The scene-mode table: a registered mode's steps, the plain scene's for an
// unregistered one, the input owners asked in order, and twice is an error.
#include "scene/scene_modes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/errors.h"
#include "scene/wb_scene.h"
#include "ui/wb_menu_type.h"

namespace {

// Create is a plain function pointer and cannot capture, so the kind it was given is recorded in a
// global; -1 means not called yet.
int32_t KindSeen = -1;
void CreateKind(int32_t Kind) { KindSeen = Kind; }
const TMiniGameKind& OneKind(int32_t) {
  // The row is static because KindOf hands out a reference to it.
  static const TMiniGameKind row{.Create = CreateKind};
  return row;
}

}  // namespace

TEST(SceneModes, ARegisteredModeGetsItsStepsAnUnregisteredOneThePlainScenes) {
  TSceneModeTable table;
  std::vector<std::string> calls;
  TSceneModeSteps steps;
  steps.Present = [] { return true; };
  steps.Press = [&](int32_t Button, uint8_t, int32_t X, int32_t) {
    calls.push_back("press " + std::to_string(Button) + " " + std::to_string(X));
  };
  steps.KindOf = OneKind;
  // The steps are moved into the table, so from here on they are reached through table.Steps.
  table.Register(TSceneMode::DiceTable, "dice", std::move(steps));

  table.Steps(TSceneMode::DiceTable).Press(1, 0, 40, 50);
  EXPECT_EQ(calls, std::vector<std::string>{"press 1 40"});
  EXPECT_TRUE(table.Present(TSceneMode::DiceTable));
  // Kind 7 passes through KindOf to the row, whose Create then changes KindSeen from -1 to 7.
  table.Kind(TSceneMode::DiceTable, 7).Create(7);
  EXPECT_EQ(KindSeen, 7);

  // The ship builder is not registered: no steps, absent, no games.
  const TSceneModeSteps& plain = table.Steps(TSceneMode::ShipBuilding);
  // Each step converts to false when empty, so this one expression fails as soon as a single step
  // is set.
  EXPECT_FALSE(plain.Present || plain.Draw || plain.Press || plain.Release || plain.Move ||
               plain.ArrowKey || plain.KindOf);
  EXPECT_FALSE(table.Present(TSceneMode::ShipBuilding));
  EXPECT_TRUE(table.Kind(TSceneMode::ShipBuilding, 7).Empty());
  // A registered mode without a Present step is absent too.
  table.Register(TSceneMode::MiniGame, "games", TSceneModeSteps{});
  EXPECT_FALSE(table.Present(TSceneMode::MiniGame));
}

TEST(SceneModes, InputOwnersAreAskedInOrderAndTheFirstThatTakesItEndsIt) {
  TSceneModeTable table;
  std::vector<std::string> asked;
  const auto owner = [&](const std::string& Name, bool Takes) {
    TInputOwner hooks;
    // Name and Takes are copied because they end with this call to owner, while asked is held by
    // reference so that the hooks write to one shared log.
    hooks.KeyBeforeFocus = [&asked, Name, Takes](Twb_MenuHandler&, uint16_t&, uint8_t) {
      asked.push_back(Name);
      return Takes;
    };
    hooks.TakesActionPress = [&asked, Name, Takes](const Twb_GrBasic*) {
      asked.push_back(Name);
      return Takes;
    };
    return hooks;
  };
  table.RegisterInputOwner("first", owner("first", false));
  table.RegisterInputOwner("map only", TInputOwner{});  // sets no hook: skipped
  table.RegisterInputOwner("second", owner("second", true));
  table.RegisterInputOwner("third", owner("third", true));

  Twb_MenuHandler handler;
  uint16_t key = 13;
  // "first" logs itself and declines, "map only" has no hook to ask, and "second" accepts, so
  // "third" must not appear in the log.
  EXPECT_TRUE(table.KeyBeforeFocus(handler, key, 0));
  EXPECT_EQ(asked, (std::vector<std::string>{"first", "second"}));
  // Without the clear, the second walk would append to the names of the first and the next
  // comparison would see four.
  asked.clear();
  EXPECT_TRUE(table.TakesActionPress(nullptr));
  EXPECT_EQ(asked, (std::vector<std::string>{"first", "second"}));
  // Hooks nobody set answer no.
  EXPECT_FALSE(table.GatesPress(nullptr));
  EXPECT_FALSE(table.IsMapWindow(nullptr));
  // The owner that sets no hook still takes position 2, and each line ends in "-" because SetOwner
  // was not called on this table.
  EXPECT_EQ(table.List(), (std::vector<std::string>{"input owner 1 first -", "input owner 2 map only -",
                                                    "input owner 3 second -", "input owner 4 third -"}));
}

TEST(SceneModes, RegisteringAModeOrAnInputOwnerTwiceIsAnError) {
  TSceneModeTable table;
  // Set before both registrations, so "games" closes both lines of the listing below.
  table.SetOwner("games");
  table.Register(TSceneMode::MiniGame, "mini-games", TSceneModeSteps{});
  EXPECT_THROW(table.Register(TSceneMode::MiniGame, "again", TSceneModeSteps{}), Exception);
  table.RegisterInputOwner("game tables", TInputOwner{});
  EXPECT_THROW(table.RegisterInputOwner("game tables", TInputOwner{}), Exception);
  // The refused calls left nothing behind: "again" is absent and each table has one line. The 3 is
  // the numeric value of TSceneMode::MiniGame, so renumbering that enum changes this text.
  EXPECT_EQ(table.List(),
            (std::vector<std::string>{"scene mode 3 mini-games games", "input owner 1 game tables games"}));
}
