// Frames of the world on the sample map 1000 as the stage draws them: the
// own man and another character announced just below him, the lower one
// covering the other; the mouse on him brings his name label in the next
// frame; a press on the ground walks the own man there while the view
// follows him, centred or leading. The frames before and after the walk are
// written as pictures to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "platform/surface.h"
#include "scene/Mirt_Draw.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/frame_pictures.h"
#include "testkit/main_role.h"
#include "testkit/world_bodies.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"
#include "testkit/test_paths.h"

namespace {

constexpr uint16_t OwnX = 1200, OwnY = 1008;
constexpr uint16_t OtherX = 1200, OtherY = 1040;  // just below the own man

void CopySample(const std::string& Name) {
  std::string target = Name;
  std::replace(target.begin(), target.end(), '/', '\\');
  ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + Name),
                              DataFolder + target))
      << Name;
}

class WorldFrames : public ::testing::Test {
protected:
  WorldFrames() {
    EnsureFramePictures();
    for (const char* folder : {"pic", "dat", "role"}) Files::ForceDirectories(DataFolder + folder);
    for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "pic/Mirt_J5.mrg",
                             "pic/Mirt_J.mrg", "pic/Mirt_Com.mrg", "pic/Mirt_Com3.mrg",
                             "pic/Mirt_Com5.mrg", "pic/Comt2.Pos", "pic/S02.pak"})
      CopySample(name);
    LinkSampleFigures(DataFolder);
    MakeMainRole();
    GameSet = std::make_unique<Twb_GameSet>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    SceneCtrl->FMapNo = 1000;
    SceneCtrl->FAmbientLight = 64;
    MirtDraw = std::make_unique<TMirt_Draw>();
    MirtDraw->SetPictureBudget(3145728);
    MirtDraw->LoadMap("1000");
    MapCtrl = std::make_unique<Twb_MapCtrl>();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    Own = wb_Mans->GetMan(wb_Mans->AddMan(1001));
    wb_Mans->MyRole = Own;
    Own->NowMap = 1000;
    Own->FPlayer->SetName("Hero");
    Own->PlaceAt(OwnX, OwnY, 4);
    MapCtrl->SetMapSize(MirtDraw->Width() * TileSize, MirtDraw->Height() * TileSize);
    MapCtrl->CenterOn(OwnX, OwnY);
    // The announcement of the other character.
    Other = wb_Mans->GetMan(wb_Mans->AddMan(2002));
    std::string record = AppearanceRecord(OtherX, OtherY, "Guest", 0, 0, 1, 1);
    Other->ApplyAppearance(record);
    Other->NowMap = 1000;
  }
  ~WorldFrames() override {
    wb_Mans.reset();
    PlayerManager.reset();
    MapCtrl.reset();
    MirtDraw.reset();
    SceneCtrl.reset();
    GameSet.reset();
    MainRole.reset();
  }

  // One frame as the stage draws it.
  void Frame() {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0, 600);
    SceneCtrl->Draw();
    SurfaceLock lock = H.Back.Lock();
    BlitLight565(BackBuffer->Bits, lock.Bits, LightMap->Bits, uint16_t(SceneCtrl->FTint), 600,
                 lock.Pitch);
    H.Back.Unlock();
    SceneCtrl->DrawOverlay(H.Back);
  }
  // The colour buffer of one frame with the view's top-left at (Left, Top),
  // drawn over Outside everywhere but Cover and Inside there, at the same
  // ground step (the water frame) every time.
  std::vector<uint16_t> ColourBuffer(int32_t Left, int32_t Top, const TRect& Cover, uint16_t Outside,
                                     uint16_t Inside) {
    MapCtrl->FViewLeft = Left;
    MapCtrl->FViewTop = Top;
    MirtDraw->FDrawCounter = 0;
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, Outside, 600);
    for (int32_t y = Cover.Top; y < Cover.Bottom; ++y)
      std::fill(BackBuffer->ScanLine(y) + Cover.Left, BackBuffer->ScanLine(y) + Cover.Right, Inside);
    SceneCtrl->Draw();
    SceneCtrl->DrawOverlay(H.Back);
    const uint16_t* bits = static_cast<const uint16_t*>(BackBuffer->Bits);
    return std::vector<uint16_t>(bits, bits + 800 * 600);
  }
  // The own man's walk to a ground point, a tick of 20 ms at a time, the
  // view following as the scene tick has it.
  void WalkTo(int32_t X, int32_t Y) {
    wb_Mans->PlanWalkGround(X, Y);
    for (int i = 0; i < 2000 && (Own->FPosX != X || Own->FPosY != Y); ++i) {
      TickClock += 20;
      wb_Mans->Tick();
      MapCtrl->FollowRole(Own->FPosX, Own->FPosY);
    }
    wb_Mans->Tick();
  }
  int32_t ScreenX(const Twb_Man& Man) const { return Man.FPosX - MapCtrl->FViewLeft; }
  int32_t ScreenY(const Twb_Man& Man) const { return Man.FPosY - MapCtrl->FViewTop; }
  // These frames show the own man's marker box on purpose (his look has no
  // figure): they go to a folder of their own, apart from the frames whose
  // markers the frame check counts as faults.
  void Write(const std::string& Name) {
    const std::string folder = TestBuildDir() + "marked_frames/";
    std::filesystem::create_directories(folder);
    WriteSurfacePng(H.Back, false, folder + Name);
  }

  ToolkitHarness H;
  ScopedMessageRecorder Boxes;
  Twb_Man* Own = nullptr;
  Twb_Man* Other = nullptr;
};

TEST_F(WorldFrames, TheLowerManCoversTheOtherAndShowsHisNameUnderTheMouse) {
  Frame();
  ASSERT_EQ(MapCtrl->FDrawCount, 0);  // the frame's list is gone after it
  // The ground fills the view; the own man (no figure in the sample data) is
  // a marker, the other one the sample figure drawn over the lower part of it.
  const int32_t ox = ScreenX(*Own), oy = ScreenY(*Own);
  EXPECT_EQ(ox, 400);
  EXPECT_EQ(oy, 300);
  EXPECT_EQ(H.Pixel(ox, oy - 50), ManMarker);
  int32_t covered = 0;
  for (int32_t y = oy - 55; y < oy - 4; ++y)  // above the black foot mark
    for (int32_t x = ox - 11; x <= ox + 11; ++x) covered += H.Pixel(x, y) != ManMarker;
  EXPECT_GT(covered, 0) << "the lower man covers part of the marker";
  EXPECT_NE(H.Pixel(10, 10), 0);
  Write("world_before.png");

  // The mouse on the lower man, where he covers the marker: he is hovered
  // and the next frame draws his name above him.
  int32_t hx = -1, hy = -1;
  for (int32_t y = oy - 55; y < oy - 4 && hx < 0; ++y)
    for (int32_t x = ox - 11; x <= ox + 11 && hx < 0; ++x)
      if (H.Pixel(x, y) != ManMarker) {
        hx = x;
        hy = y;
      }
  ASSERT_GE(hx, 0);
  const Surface unlabelled = H.Back;
  H.Move(hx, hy);
  Frame();
  EXPECT_EQ(MenuHandler->FHovered.MapObject(), Other);
  Frame();
  // The plate's first line stands 118 px above his feet, from 40 px left of
  // them: his nickname's, empty; his name is the line below it.
  const auto changedFrom = [&](int32_t Above) {
    int32_t changed = 0;
    for (int32_t y = ScreenY(*Other) - Above; y < ScreenY(*Other) - Above + 16; ++y)
      for (int32_t x = ScreenX(*Other) - 40; x < ScreenX(*Other) + 40; ++x)
        changed += H.Pixel(x, y) != unlabelled.Pixel(x, y);
    return changed;
  };
  EXPECT_EQ(changedFrom(118), 0) << "no nickname";
  EXPECT_GT(changedFrom(100), 20) << "the name label over the hovered man";
  Write("world_hover.png");
}

// The stage clears the colour buffer only outside the ground's cover: what
// lay under the cover before the frame must not show in it. Views at every
// kind of offset inside a tile, the lower rows left bare past half a tile,
// and views left of or above the map, where the tiles start inside the screen.
TEST_F(WorldFrames, TheGroundOverwritesAllItCoversWhateverLayThere) {
  // A view on a tile's corner near the own man, and offsets from it.
  const int32_t left = MapCtrl->FViewLeft / TileSize * TileSize, top = MapCtrl->FViewTop / TileSize * TileSize;
  ASSERT_GT(left, 0);
  ASSERT_GT(top, 0);
  struct Case {
    int32_t Left, Top, CoverTop, CoverBottom;  // an empty cover as 0, 0
  } cases[] = {
      {left, top, 0, 600},           {left + 1, top + 1, 0, 600},   {left + 47, top + 24, 0, 600},
      {left + 17, top + 25, 0, 599}, {left + 5, top + 47, 0, 577},  {left, -30, 30, 600},
      {left + 30, -47, 47, 600},     {-10, top, 0, 0},              {-47, -1, 0, 0},
  };
  for (const Case& c : cases) {
    const TRect cover = TMirt_Draw::GroundCover(c.Left, c.Top);
    SCOPED_TRACE(testing::Message() << "view " << c.Left << ", " << c.Top);
    if (c.CoverBottom == 0) {
      EXPECT_TRUE(cover.IsEmpty());
      continue;
    }
    EXPECT_EQ(cover.Left, 0);
    EXPECT_EQ(cover.Right, 800);
    EXPECT_EQ(cover.Top, c.CoverTop);
    EXPECT_EQ(cover.Bottom, c.CoverBottom);
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    const std::vector<uint16_t> cleared = ColourBuffer(c.Left, c.Top, cover, 0, 0);
    EXPECT_EQ(SceneCtrl->GroundCover(), cover);
    for (uint16_t stale : {uint16_t(0xFFFF), uint16_t(0xA5A5)})
      EXPECT_TRUE(ColourBuffer(c.Left, c.Top, cover, 0, stale) == cleared) << stale;
  }
  // Outside the open map no ground is drawn, so nothing is covered.
  SceneCtrl->FSceneMode = TSceneMode::Town;
  EXPECT_TRUE(SceneCtrl->GroundCover().IsEmpty());
}

TEST_F(WorldFrames, TheOwnManWalksWhereThePressWasAndTheViewFollows) {
  H.Move(400, 300);  // away from the edges, which push a leading view
  // Without the lead the view keeps him in the middle.
  WalkTo(OwnX + 300, OwnY + 150);
  EXPECT_EQ(ScreenX(*Own), 400);
  EXPECT_EQ(ScreenY(*Own), 300);
  Frame();
  EXPECT_EQ(H.Pixel(400, 300 - 50), ManMarker);
  Write("world_after.png");
  // Near the map's corner the clamp holds the view.
  WalkTo(100, 120);
  EXPECT_EQ(MapCtrl->FViewLeft, 0);
  EXPECT_EQ(MapCtrl->FViewTop, 0);
  EXPECT_EQ(ScreenX(*Own), 100);

  // With the lead the view waits until he nears an edge, then keeps the
  // lead margin ahead of him.
  GameSet->FOptions[89] = 1;
  Own->PlaceAt(2000, 1500, 4);
  MapCtrl->CenterOn(2000, 1500);
  WalkTo(2200, 1500);
  EXPECT_EQ(ScreenX(*Own), 600);  // in the middle part nothing moves
  // Walking right he comes back to 700 each time he passes 760: at least
  // 40 pixels stay ahead of him.
  int32_t most = 0, least = 800;
  wb_Mans->PlanWalkGround(2700, 1500);
  for (int i = 0; i < 200; ++i) {
    TickClock += 20;
    wb_Mans->Tick();
    MapCtrl->FollowRole(Own->FPosX, Own->FPosY);
    most = std::max(most, ScreenX(*Own));
    if (Own->FPosX > 2400) least = std::min(least, ScreenX(*Own));
  }
  EXPECT_EQ(Own->FPosX, 2700);
  EXPECT_LE(most, 760);
  EXPECT_EQ(least, 700);
  // The mouse at the left edge pushes the view while he stands.
  MapCtrl->CenterOn(Own->FPosX, Own->FPosY);
  H.Move(0, 300);
  MapCtrl->FollowRole(Own->FPosX, Own->FPosY);
  EXPECT_EQ(ScreenX(*Own), 432);
}

}  // namespace
