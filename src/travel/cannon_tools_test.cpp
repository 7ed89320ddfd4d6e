#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/key_owners.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/toolkit_harness.h"
#include "testkit/wire_frames.h"
#include "travel/ship_windows.h"
#include "travel/ships.h"
#include "ui/cursor_tools.h"
#include "ui/wb_cursor.h"

namespace {

// The cannon shapes as the running client has them: travel's own tools,
// a ship panel with weapon 12 on boat 77, on sea map 9801 (harbour
// 10320,1776 to 10512,2016). No map view offset: the pick's point is the map
// point.
class CannonTools : public ::testing::Test {
protected:
  void SetUp() override {
    FSavedTools = CursorTools();
    CursorTools().Clear();
    Travel::RegisterCursorTools(CursorTools());
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FMapNo = 9801;
    BoatManager = std::make_unique<TDorv_BoatManager>();
    BoatManager->OwnShipId = 77;
    CtrlBoat = std::make_unique<TDorv_CtrlBoat>();
    CtrlBoat->FOwnGunDeckJob = 12;
    CtrlBoat->FElevation = 5;
    CtrlBoat->FGunClass = 6;
    AmmuManager.reset();
  }
  void TearDown() override {
    AmmuManager.reset();
    CtrlBoat.reset();
    BoatManager.reset();
    SceneCtrl.reset();
    CursorTools() = FSavedTools;
  }
  // A left press with Shape at the map point.
  void PickAt(int32_t Shape, int32_t MapX, int32_t MapY) {
    C.SetShape(Shape);
    C.Pick(0, 0, MapY, MapX);
  }

  ToolkitHarness H;
  FakeToolkitGame Toolkit;
  ScopedRequestBuilder Requests;
  Twb_Cursor& C = *MouseCursor;
  TCursorTools FSavedTools;
};

}  // namespace

TEST_F(CannonTools, ShotsAreAtMostOneASecond) {
  PickAt(57, 1030, 20);
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("98 A0 06 04 14 00")});  // 1030, 20
  EXPECT_NE(AmmuManager, nullptr);
  EXPECT_EQ(C.FShape, 0);
  EXPECT_EQ(C.FLastPickShape, 0);

  Requests.Clear();
  H.Advance(900);
  PickAt(57, 1030, 20);
  EXPECT_TRUE(Requests.Queued().empty());
  EXPECT_EQ(C.FShape, 57);

  // A right click on nothing brings the pick back.
  C.SetShape(0);
  C.FPicking = 0;
  C.RestorePick();
  EXPECT_EQ(C.FShape, 57);
  EXPECT_EQ(C.FPicking, 1);

  H.Advance(100);
  C.Pick(0, 0, 20, 1030);
  EXPECT_EQ(Requests.Queued().size(), 1u);
}

TEST_F(CannonTools, TheShipsAimIsRefusedInsideTheHarbourAndAllowedOnItsRightEdge) {
  struct Case {
    int32_t Map, X, Y;
    bool Sent;
  } cases[] = {
      {9801, 10320, 1776, false}, {9801, 10511, 2015, false}, {9801, 10400, 1900, false},
      {9801, 10512, 1900, true},  {9801, 10400, 2016, true},  {9801, 10319, 1900, true},
      {9612, 800, 600, true},  // off the sea maps nothing is safe
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.Map) + " " + std::to_string(c.X) + "," + std::to_string(c.Y));
    Requests.Clear();
    Toolkit.Notices.clear();
    SceneCtrl->FMapNo = uint16_t(c.Map);
    CtrlBoat->FLoading = 1;
    PickAt(46, c.X, c.Y);
    EXPECT_EQ(Requests.Queued().size(), c.Sent ? 1u : 0u);
    EXPECT_EQ(Toolkit.Notices,
              c.Sent ? std::vector<std::string>{} : std::vector<std::string>{GB("安全区域不能炮击")});
    EXPECT_EQ(CtrlBoat->FLoading, 0);
    EXPECT_EQ(C.FShape, 0);
    EXPECT_EQ(C.FLastPickShape, 0);
  }

  // Boat, weapon less 9, the point, the panel's two shot bytes.
  Requests.Clear();
  PickAt(46, 1300, 10);
  EXPECT_EQ(Requests.Queued(),
            std::vector<std::string>{Hex("9C 1F 4D 00 00 00 03 14 05 0A 00 05 06")});

  // Without the ship panel nothing is sent.
  Requests.Clear();
  CtrlBoat.reset();
  PickAt(46, 1300, 10);
  EXPECT_TRUE(Requests.Queued().empty());
}

TEST_F(CannonTools, ARightPressOnTheAimClearsItAndLeavesNoPickToBringBack) {
  CtrlBoat->FLoading = 1;
  C.SetShape(46);
  C.CancelPick();
  EXPECT_EQ(CtrlBoat->FLoading, 0);
  EXPECT_EQ(C.FShape, 0);
  EXPECT_EQ(C.FLastPickShape, 0);
  C.RestorePick();
  EXPECT_EQ(C.FShape, 0);

  // The shot keeps its shape for a pick again.
  C.SetShape(57);
  C.CancelPick();
  EXPECT_EQ(C.FLastPickShape, 57);
  EXPECT_TRUE(Requests.Queued().empty());
}
