// The sea-zone switch of the created arts' messages closes the sea zone's
// build and editing windows.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/wb_commandform.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/created_art_messages_fixture.h"
#include "testkit/wire_frames.h"
#include "travel/seazone.h"

namespace {

using Texts = std::vector<std::string>;

TEST_F(CreatedArtMessages, TheSeaZoneSwitchClosesTheBuildWindow) {
  Receive("14 01");
  EXPECT_EQ(CommandForm->FSeaZoneSwitch, 1);
  EXPECT_TRUE(TakeRequests().empty());
  SeaBuild = std::make_unique<TSea_Build>();
  SeaZoneEdit = std::make_unique<TLMT_SeaZoneEdit>();
  Receive("14 01");
  EXPECT_EQ(TakeRequests(), Texts{Hex("A6 03")});
  EXPECT_FALSE(SeaBuild);
  EXPECT_FALSE(SeaZoneEdit);
  Receive("14 07");
  EXPECT_EQ(CommandForm->FSeaZoneSwitch, 0);
}

// The server's lock holds for 3 s: a sea-zone editor opened with its build
// window within them closes on its first frame, one opened after them
// stays.
TEST_F(CreatedArtMessages, TheSeaZoneSwitchEndsAnEditorOpenedWithinThreeSecondsOnly) {
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  auto open = [] {
    SceneCtrl->FSceneMode = TSceneMode::SeaZoneEditor;
    SeaBuild = std::make_unique<TSea_Build>();
    SeaZoneEdit = std::make_unique<TLMT_SeaZoneEdit>();
  };
  TickClock = 50000;
  Receive("14 01");
  TickClock = 52999;
  open();
  MapCtrl->Paint();
  EXPECT_EQ(TakeRequests(), Texts{Hex("A6 03")});
  EXPECT_FALSE(SeaBuild);
  EXPECT_FALSE(SeaZoneEdit);
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::SeaZoneEditor);
  TickClock = 53000;
  open();
  MapCtrl->Paint();
  MapCtrl->Paint();
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_TRUE(SeaBuild);
  EXPECT_TRUE(SeaZoneEdit);
  EXPECT_EQ(CommandForm->FSeaZoneSwitch, 0);
  SeaBuild.reset();
  SeaZoneEdit.reset();
  MapCtrl.reset();
}

}  // namespace
