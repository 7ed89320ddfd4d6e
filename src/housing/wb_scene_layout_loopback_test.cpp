// The building-grid maps end to end: the headless stage on the test clock
// against the local test gateway. From the tile map 3000 (8,640 x 2,880
// pixels) the server moves the own man to a headquarters map, back to the
// tile map, then to a home-layout map, each time near the far corner of the
// new map. A frame on each shows the view bounded by that map's own size,
// not by the tile map's it came from.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "housing/KDraw.h"
#include "platform/files.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/world_loopback.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

constexpr uint16_t TileMap = 3000, HqMap = 9650, HomeLayoutMap = 23003;
// Near the far corner of the building-grid maps, beyond the tile map's.
constexpr uint16_t FarX = 9300, FarY = 9400;
// Near the bottom right of a house floor's default 1536 x 1024 scene.
constexpr uint16_t HomeFarX = 1400, HomeFarY = 950;

const std::string LayoutMapsScenario = WorldEntrySentOnMap(TileMap, 7980, 2290) + R"(
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"send": [{"code": 8, "fields": [["u16", 9650], ["u16", 9300], ["u16", 9400], ["u8", 4]]}, {"code": 49, "body": ""}]},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"send": [{"code": 8, "fields": [["u16", 3000], ["u16", 7980], ["u16", 2290], ["u8", 4]]}, {"code": 49, "body": ""}]},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"send": [{"code": 8, "fields": [["u16", 23003], ["u16", 1400], ["u16", 950], ["u8", 4]]}, {"code": 49, "body": ""}]},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"listen": {}, "ms": 600000}
]})";

class LayoutMapsLoopback : public WorldLoopback {
protected:
  void SetUp() override {
    WorldLoopback::SetUp();
    // Map 3000: a tile map of 180 x 60 free tiles of 48 pixels.
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("3000", PackGroundEntry(BuildGroundFile(GroundFileFields(180, 60))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    WorldLoopback::TearDown();
    BackBuffer.reset();
  }
  void DrawSceneFrame() {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
  }
  // The view after a frame lies inside a map of Width x Height and shows
  // the own man.
  static void ExpectViewWithin(int32_t Width, int32_t Height, const char* Where) {
    SCOPED_TRACE(Where);
    EXPECT_EQ(MapCtrl->FMapWidth, Width);
    EXPECT_EQ(MapCtrl->FMapHeight, Height);
    EXPECT_EQ(MapCtrl->FMaxLeft, Width - 800);
    EXPECT_EQ(MapCtrl->FMaxTop, Height - 600);
    EXPECT_GE(MapCtrl->FViewLeft, 0);
    EXPECT_GE(MapCtrl->FViewTop, 0);
    EXPECT_LE(MapCtrl->FViewLeft, Width - 800);
    EXPECT_LE(MapCtrl->FViewTop, Height - 600);
    const Twb_Man& own = *wb_Mans->MyRole;
    EXPECT_GE(own.FPosX - MapCtrl->FViewLeft, 0);
    EXPECT_LT(own.FPosX - MapCtrl->FViewLeft, 800);
    EXPECT_GE(own.FPosY - MapCtrl->FViewTop, 0);
    EXPECT_LT(own.FPosY - MapCtrl->FViewTop, 600);
  }
};

TEST_F(LayoutMapsLoopback, HeadquartersAndHomeLayoutMapsAfterATileMapBoundTheViewByTheirOwnSize) {
  GatewayProcess gateway(LayoutMapsScenario);
  ASSERT_TRUE(EnteredWorld(gateway, TileMap));
  DrawSceneFrame();
  ExpectViewWithin(180 * 48, 60 * 48, "tile map");

  ASSERT_TRUE(RunUntil([] { return Arrived(HqMap); })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HqMap);
  ASSERT_EQ(wb_Mans->MyRole->FPosY, FarY);
  DrawSceneFrame();
  ExpectViewWithin(HqLayout->MapWidth(), HqLayout->MapHeight(), "headquarters");
  // Near the far corner the view stops at the map's edge.
  EXPECT_EQ(MapCtrl->FViewLeft, HqLayout->MapWidth() - 800);
  EXPECT_EQ(MapCtrl->FViewTop, HqLayout->MapHeight() - 600);

  ASSERT_TRUE(RunUntil([] { return Arrived(TileMap); })) << gateway.Output();
  DrawSceneFrame();
  ExpectViewWithin(180 * 48, 60 * 48, "tile map again");

  ASSERT_TRUE(RunUntil([] { return Arrived(HomeLayoutMap); })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::HomeGrounds);
  ASSERT_EQ(wb_Mans->MyRole->FPosX, HomeFarX);
  ASSERT_EQ(wb_Mans->MyRole->FPosY, HomeFarY);
  DrawSceneFrame();
  ExpectViewWithin(HomeLayout->MapWidth(), HomeLayout->MapHeight(), "home layout");
  EXPECT_EQ(MapCtrl->FViewTop, HomeLayout->MapHeight() - 600);

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
