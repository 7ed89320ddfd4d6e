// Work with a tool end to end: the headless stage on the test clock against
// the local test gateway, the own man on the tile map 3000 beside wood area 11. A
// click with the axe starts the gathering, the gathering timer reports every
// eight seconds keeping what ran over, a cursor change stops it; a practice
// book starts the practice and repeats it; a click on the own resource
// object starts the automatic work. The gateway checks every request in
// order.
#include <gtest/gtest.h>

#include <string>

#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "items/wb_itemform.h"
#include "platform/files.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/gateway_process.h"
#include "testkit/mrg_writer.h"
#include "testkit/ground_writer.h"
#include "testkit/window_loopback.h"
#include "testkit/world_bodies.h"
#include "ui/wb_cursor.h"
#include "world/ItemNpc.h"

namespace {

constexpr uint16_t Axe = 45010, Book = 58679;
// Inside wood area 11 of the maps 3000-3999, a step from the own man.
constexpr int32_t WoodX = 7975, WoodY = 2290;
constexpr TPoint SpotTile{166, 47};  // the wood point on its opaque half

// Gathering (5A), its timer, its end; the book's practice twice (A0 06);
// the own wood object 42 at (8040, 2320), its area query (A0 07) and the
// automatic work (A0 04).
const std::string WorkScenario = WorldEntrySentOnMap(3000, 7980, 2290) + R"(
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"expect": {"code": 90, "body": "01 01 0b d2 af 64 00 05"}},
  {"expect": {"code": 90, "body": "02 01 0b d2 af 64 00 05"}},
  {"expect": {"code": 90, "body": "03 00 00 00 00 00 00 00"}},
  {"expect": {"code": 160, "body": "06 01 07"}},
  {"expect": {"code": 160, "body": "06 01 07"}},
  {"send": [{"code": 189, "fields": [["u8", 2], ["u16", 59301], ["i32", 1001], ["u16", 42], ["u16", 8040], ["u16", 2320], ["u8", 1]]}]},
  {"expect": {"code": 160, "body": "07 2a 00"}},
  {"expect": {"code": 160, "body": "04 01 01 2a 00 d2 af 64 00 05"}},
  {"expect_close": {}}
]})";

class WorkLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    // Map 3000: a tile map of 180 x 60 free tiles of 48 pixels.
    Files::ForceDirectories(DataFolder + "pic");
    // A wood spot (picture 3545, work kind 1) stands on the tile of the
    // wood point, its left half opaque.
    GroundFileFields ground(180, 60);
    ground.Lists[0] = {{0, SpotTile.X, SpotTile.Y}};
    MrgWriter grounds;
    grounds.Add("3000", PackGroundEntry(BuildGroundFile(ground)));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    std::vector<uint16_t> spot(48 * 48);
    for (size_t i = 0; i < spot.size(); ++i) spot[i] = i % 48 < 24 ? 0x07E0 : 0;
    MrgWriter objects;
    objects.Add("Spot", BuildPic8FromPixels(48, 48, spot));
    objects.Write(DataFolder + "pic\\Mirt_Com.mrg");
    const ObjectDefinitionFiles definitions =
        BuildObjectDefinitions({ObjectDefinition(0, "Spot.bmp", 3545, 48, 48)});
    Files::WriteAllAtomic(DataFolder + "pic\\Comt2.Pos", definitions.Pos);
    Files::WriteAllAtomic(DataFolder + "Pic\\S02.pak", definitions.Pak);
  }
  // A frame of the world and its windows; the cursor then follows what the
  // frame put under the mouse, as after every frame the client draws.
  void WorldFrame() {
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    Frame();
    MouseCursor->Update();
  }
  // The mouse onto the map point (X, Y): a frame finds what lies there, the
  // next tick sets the cursor by it, the next frame shows it; then a left
  // press there through the window manager. Answers the cursor's shape
  // under the press.
  int32_t PressOnMap(int32_t X, int32_t Y) {
    const int32_t sx = X - MapCtrl->FViewLeft, sy = Y - MapCtrl->FViewTop;
    MenuHandler->MouseMove(0, sx, sy);
    WorldFrame();
    Later(20);
    WorldFrame();
    const int32_t shape = MouseCursor->FShape;
    MenuHandler->MouseDown(0, 0, sx, sy);
    MenuHandler->MouseUp(0, 0, sx, sy);
    return shape;
  }
  // The mouse over a map point.
  static void MouseAt(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X - MapCtrl->FViewLeft;
    MenuHandler->FMouseY = Y - MapCtrl->FViewTop;
  }
};

TEST_F(WorkLoopback, GatheringPracticeAndAutomaticWork) {
  GatewayProcess gateway(WorkScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 3000));
  ScopedItemKinds kinds({{Axe, 30}, {Book, 20}});
  OwnRole->FJing = 40;
  OwnRole->FHighSkills[0] = THighSkillSlot{1, 7, 35, 0};

  // The axe taken in hand from the third bag; a press on the drawn wood
  // spot, whose hover gives the work kind.
  OwnRole->FBag3[0] = TBagSlot{int16_t(Axe), 100, 5, 1, 0, 0};
  OwnRole->FBagTop[2] = 1;
  UseFromBag3(Axe);
  EXPECT_EQ(MouseCursor->FShape, 20);
  EXPECT_EQ(PressOnMap(WoodX, WoodY), 21) << "the work cursor over a spot its tool fits";
  EXPECT_TRUE(Noticed("砍树..."));
  EXPECT_EQ(MouseCursor->FShape, 22);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The timer: eight seconds and what ran over, up to two.
  Later(9500);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(MirtWork->FWorkCarry, 1500u);

  // Another cursor stops the gathering; with the axe worn out of the bag
  // no automatic work takes it up again.
  OwnRole->FBag3[0] = TBagSlot{};
  MouseCursor->SetShape(0);
  Later(20);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(MirtWork->FWorkStart, 0u);
  OwnRole->FWorkTool = 0;

  // The book, used from the third bag, starts the practice; the cursor is
  // locked on the practice shape and the practice goes again after eight
  // seconds.
  OwnRole->FBag3[0] = TBagSlot{int16_t(Book), 1, 1, 1, 0, 0};
  OwnRole->FBagTop[2] = 1;
  ItemForm->FTag = 3;
  ItemForm->RefreshScrollRanges();
  ItemForm->FCells[0]->RightMouseDown(0, 0, 0);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(MouseCursor->FShape, 88);
  EXPECT_NE(MouseCursor->FLocked, 0);
  Later(8001);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  OwnRole->FBusyMode = 0;
  HighLevelSkill->FPracticeTime = 0;
  MouseCursor->SetLocked(false);
  MouseCursor->SetShape(0);

  // The own wood object: a click starts the automatic work with the axe.
  OwnRole->FWorkTool = Axe;
  ASSERT_TRUE(RunUntil([] { return ItemNpcManager && ItemNpcManager->IndexOf(42, WorkAreaKind) >= 0; }))
      << gateway.Output();
  TDorv_ItemNpc& wood = *ItemNpcManager->GetItem(ItemNpcManager->IndexOf(42, WorkAreaKind));
  EXPECT_EQ(wood.Value, 1);
  MouseAt(8040, 2320);
  wood.Click();
  EXPECT_TRUE(Noticed("工作中... 自动做进阶技能启动"));
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
