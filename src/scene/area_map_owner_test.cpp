// The area map the world map shows in its place: the input owners are asked
// in order and the first that shows one ends it; without an owner none
// shows; hiding and freeing reach every owner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/scene_modes.h"
#include "ui/wb_menu_type.h"

TEST(AreaMapOwner, TheFirstOwnerShowingAnAreaMapEndsTheAskAndNoOwnerShowsNone) {
  TSceneModeTable table;
  EXPECT_FALSE(table.ShowAreaMap(1301));
  std::vector<std::string> calls;
  TInputOwner first, second;
  first.ShowAreaMap = [&](int32_t Map) {
    calls.push_back("first " + std::to_string(Map));
    return Map == 1301;
  };
  first.HideAreaMap = [&](Twb_MenuHandler&) { calls.push_back("hide first"); };
  second.ShowAreaMap = [&](int32_t Map) {
    calls.push_back("second " + std::to_string(Map));
    return true;
  };
  second.FreeAreaMap = [&] { calls.push_back("free second"); };
  table.RegisterInputOwner("first", first);
  table.RegisterInputOwner("second", second);
  EXPECT_TRUE(table.ShowAreaMap(1301));
  EXPECT_TRUE(table.ShowAreaMap(120));
  Twb_MenuHandler handler;
  table.HideAreaMap(handler);
  table.FreeAreaMap();
  EXPECT_EQ(calls, (std::vector<std::string>{"first 1301", "first 120", "second 120", "hide first",
                                              "free second"}));
}
