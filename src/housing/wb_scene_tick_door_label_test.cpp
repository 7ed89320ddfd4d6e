// The door label of a house on the scene's tick: hidden again once the own
// man's team moves him.
#include <gtest/gtest.h>

#include "housing/home_handle.h"
#include "scene/wb_mapctrl.h"
#include "testkit/own_man.h"
#include "testkit/scene_tick_fixture.h"
#include "world/wb_party.h"

namespace {

TEST_F(SceneTick, AMemberWhoIsNotTheLeaderIsFollowedButActivatesNothing) {
  Scene.SetGameClockExact(0);
  PutTeam(99, {7});
  HomeHandle->FHoverShown = 1;
  Scene.Tick();
  EXPECT_EQ(MapCtrl->FCenterX, 480);
  EXPECT_EQ(HomeHandle->FHoverShown, 1);
  GroupManager->Clear();
  Scene.Tick();
  EXPECT_EQ(HomeHandle->FHoverShown, 0);
}

}  // namespace
