// Children on the map end to end: the headless stage on the test clock
// against the local test gateway playing "children_on_map", the own man on
// map 1000 with players 7 and 8 beside him. Message 191/82 brings their
// children (7's with him, 8's busy in mode 1 under its icon), 191/101 a walker
// of location 121 that has walked 3 s, 186/82 puts 8 aboard a ship without his
// busy child; then 7 walks, 191/83 sends the walker
// on to 122, 191/76 sends 8's child travelling (it fades out) and 191/78
// takes it away; each of the two is cued by the own man's walk. The gateway checks every request in order; the test checks
// where the children stand and go, what the frames show of them (among the
// men, under the icon, fading, riding with a parent on a cart) and that the
// walker's record goes 155 s after its last report.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "social/family/children.h"
#include "testkit/child_route_writer.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/main_role.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_fill.h"
#include "testkit/table_writers.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "testkit/cart_view_fixture.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// The scenario as the gateway plays it, from its file.
std::string ChildrenScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/children_on_map.json"));
}

// A colour added onto another, channel by channel, each held at its top.
TColor565 AddedColour(TColor565 Under, TColor565 Over) {
  const int32_t r = std::min(31, (Under >> 11) + (Over >> 11));
  const int32_t g = std::min(63, (Under >> 5 & 63) + (Over >> 5 & 63));
  const int32_t b = std::min(31, (Under & 31) + (Over & 31));
  return TColor565(r << 11 | g << 5 | b);
}

class ChildrenLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    // The character's settings, which the world entry sends.
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteFixtureFile(DataFolder + "dat\\ChildLine.dat",
                     ChildLineFileBytes({StraightRouteLine(2, 1000, 642, 200, 300, 120, 20)}));
    WriteFixtureFile(DataFolder + "dat\\CityChild.dat", CityChildFileBytes({}));
    // The sample figures, so the frame shows the children among the men.
    LinkSampleFigures(DataFolder);
    // The light and the whirl of a child's fade ("207" of the martial-art
    // pictures the start keeps open, "wind"), and the mode icons of the
    // interface pictures.
    for (const char* name : {"ItemNpc2.mrg", "KongFu3.mrg"})
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/" + name),
                                  DataFolder + "pic\\" + name));
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    WindowLoopback::TearDown();
    GameSet.reset();
    BackBuffer = std::move(FPreviousBackBuffer);
    MainRole.reset();
    KFManager.reset();
  }
  // The map as the client shows it: the scene into the back buffer, which
  // goes onto the frame, and the overlays (icons, names) over it; written
  // as build/<preset>/Name.
  void WriteScene(const std::string& Name) {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    FGroundColour = BackBuffer->ScanLine(595)[5];
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    SceneCtrl->DrawOverlay(FFrame);
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // A left press on the map pixel (X, Y), where nobody stands: the walk.
  void ClickGround(int32_t X, int32_t Y) { Press(X - MapCtrl->FViewLeft, Y - MapCtrl->FViewTop); }
  static TPoint OnScreen(const TDorv_ChildMan& Child) {
    return TPoint{Child.X - MapCtrl->FViewLeft, Child.Y - MapCtrl->FViewTop};
  }
  // How many pixels of the last scene differ from the ground in the band
  // Half px either side of the child's point, from 100 px above it to 5 px
  // below, and the height above its point of the topmost of them (0 none).
  int32_t FigurePixels(const TDorv_ChildMan& Child, int32_t Half, int32_t* Height = nullptr) const {
    const TPoint at = OnScreen(Child);
    int32_t drawn = 0, top = -1;
    for (int32_t y = std::max(at.Y - 100, 0); y < std::min(at.Y + 5, 600); ++y)
      for (int32_t x = std::max(at.X - Half, 0); x < std::min(at.X + Half + 1, 800); ++x)
        if (BackBuffer->ScanLine(y)[x] != FGroundColour) {
          ++drawn;
          if (top < 0) top = y;
        }
    if (Height) *Height = top < 0 ? 0 : at.Y - top;
    return drawn;
  }
  // Pixels of the frame's overlay inside R that are not ground.
  int32_t OverlayPixels(const TRect& R) const {
    int32_t shown = 0;
    for (int32_t y = std::max(R.Top, 0); y < std::min(R.Bottom, 600); ++y)
      for (int32_t x = std::max(R.Left, 0); x < std::min(R.Right, 800); ++x) shown += FFrame.Pixel(x, y) != FGroundColour;
    return shown;
  }
  // The share of the visible pixels of a fade frame (Picture 0 "207", 1
  // "wind", rows Top on, Size square) that the last scene shows added onto
  // the ground with their top left at (AtX, AtY); 0 for an empty picture.
  double FadeFrameShown(int32_t Picture, int32_t Top, int32_t Size, int32_t AtX, int32_t AtY) const {
    const Twb_Mem8bit* fade = ChildManager->FadePicture(Picture);
    if (!fade || fade->Width < Size || fade->Height < Top + Size) return 0;
    int32_t visible = 0, added = 0;
    for (int32_t y = 0; y < Size; ++y)
      for (int32_t x = 0; x < Size; ++x) {
        const TColor565 p = fade->ScanLine(Top + y)[x];
        const int32_t sx = AtX + x, sy = AtY + y;
        if (p == 0 || sx < 0 || sy < 0 || sx >= 800 || sy >= 600) continue;
        ++visible;
        added += BackBuffer->ScanLine(sy)[sx] == AddedColour(FGroundColour, p);
      }
    return visible < 100 ? 0 : double(added) / visible;
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
  TColor565 FGroundColour = 0;
  static TDorv_ChildMan* Child(int32_t Parent) {
    return ChildManager ? ChildManager->GetChild(ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(Parent)))
                        : nullptr;
  }
};

}  // namespace

TEST_F(ChildrenLoopback, ChildrenStandWalkFadeRideAndLeaveWithTheirParents) {
  GatewayProcess gateway(ChildrenScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return Child(7) && Child(8) && Child(9) && Flushed(); })) << gateway.Output();
  // Beside their parents, 8's busy with its icon.
  for (int32_t parent : {7, 8}) {
    const Twb_Man* man = wb_Mans->FindMan(parent);
    ASSERT_TRUE(man);
    EXPECT_EQ(man->FHasChild, 1);
    EXPECT_LE(std::abs(Child(parent)->X - man->GetX()), 60) << parent;
    EXPECT_LE(std::abs(Child(parent)->Y - man->GetY()), 120) << parent;
  }
  EXPECT_EQ(Child(8)->Mode, 1);
  // Eight goes aboard a ship (186/82): his busy child does not follow, and
  // stays drawn on the ground where it stood, where Eight no longer is.
  ASSERT_TRUE(RunUntil([] { return (wb_Mans->FindMan(8)->FShipId & 0xFF) == 1; })) << gateway.Output();
  EXPECT_EQ(Child(8)->BoatId, 0);
  EXPECT_EQ(Child(7)->BoatId, 0);
  WriteScene("children_on_map.png");
  int32_t smallHeight = 0;
  EXPECT_GT(FigurePixels(*Child(7), 20, &smallHeight), 50) << "the child is drawn";
  EXPECT_GT(FigurePixels(*Child(8), 20), 50) << "the busy child stays drawn where it stood";
  // The mode-1 icon over 8's child (a 32 px square 120 px above it in the
  // open map), none over 7's, which is with its parent.
  const auto iconSquare = [](const TDorv_ChildMan& Child) {
    const TPoint at = OnScreen(Child);
    return TRect{at.X - 16, at.Y - 120, at.X + 16, at.Y - 92};
  };
  EXPECT_GT(OverlayPixels(iconSquare(*Child(8))), 100) << "the busy child's icon";
  EXPECT_EQ(OverlayPixels(iconSquare(*Child(7))), 0);
  // The walker on line 2 of map 1000, where 3 s of walking put it.
  uint8_t found = 0, index = 0;
  ChildRoute->RouteProgress(121, 3, found, index);
  ASSERT_EQ(found, 1);
  const TDorv_ChildMan* walker = Child(9);
  EXPECT_EQ(walker->Map, 1000);
  EXPECT_EQ(walker->Route.Line, 2);
  EXPECT_EQ(walker->RoutePos, index);
  EXPECT_EQ(walker->StartX, 200 + 120 * index);
  EXPECT_EQ(walker->Action, TDorv_ChildMan::Walk);

  // 7 boards a cart (the carts put the child of a man who boards on it, as
  // the client's own placing of a child beside a man on a cart does; the
  // carts' boarding stands in here): his child rides with him, unseen on
  // the map, and shows at full size once the player himself rides in a
  // carriage.
  Twb_Man* seven = wb_Mans->FindMan(7);
  seven->FCartId = 5;
  ChildManager->BoardCart(wb_Mans->IndexOf(7), -1);
  EXPECT_EQ(Child(7)->CartId, 5);
  WriteScene("children_on_map_cart_outside.png");
  EXPECT_EQ(FigurePixels(*Child(7), 20), 0) << "the riding child is unseen from outside";
  SetCartInsideView(true);
  WriteScene("children_on_map_cart.png");
  int32_t fullHeight = 0;
  EXPECT_GT(FigurePixels(*Child(7), 6, &fullHeight), 50) << "the riding child is seen from a carriage";
  // The small figures are drawn at three quarters.
  EXPECT_NEAR(fullHeight * 3, smallHeight * 4, 9) << "at full size: " << fullHeight << " px, small " << smallHeight;
  // The ride ends.
  SetCartInsideView(false);
  seven->FCartId = 0;
  Child(7)->CartId = 0;

  // The player clicks the ground below the own man; his walk request is
  // the gateway's cue.
  ClickGround(400, 560);
  ASSERT_TRUE(RunUntil([] { return Child(8) && Child(8)->IsFading() && Flushed(); })) << gateway.Output();
  // 7 walks to (1200, 600): his child follows to within 60 px of it.
  ASSERT_TRUE(Child(7));
  EXPECT_EQ(Child(7)->Action, TDorv_ChildMan::Walk);
  EXPECT_LE(std::abs(Child(7)->DestX - 1200), 60);
  EXPECT_LE(std::abs(Child(7)->DestY - 600), 120);
  EXPECT_EQ(KidManager->Record(KidManager->IndexOfKid(TDorv_ChildMan::ChildIdOf(9))).LocationCode, 122);
  // 8's child sets off travelling: it fades out in the light of "207", a
  // 200 px frame a step, then in the whirl of "wind", 120 px frames.
  EXPECT_EQ(Child(8)->Mode, 5);
  for (int32_t n = 0; n < 100 && Child(8)->EffectStep < 14; ++n) Later(101);
  ASSERT_EQ(Child(8)->EffectStep, 14);
  WriteScene("children_on_map_fade.png");
  const TPoint eight = OnScreen(*Child(8));
  EXPECT_GT(FadeFrameShown(0, 2800, 200, eight.X - 100, eight.Y - 150), 0.9) << "rows 2800-2999 of the light";
  EXPECT_LT(FadeFrameShown(0, 2400, 200, eight.X - 100, eight.Y - 150), 0.5) << "not an earlier frame";
  Later(101);
  ASSERT_EQ(Child(8)->EffectStep, 15);
  WriteScene("children_on_map_whirl.png");
  EXPECT_GT(FadeFrameShown(1, 0, 120, eight.X - 60, eight.Y - 60), 0.9) << "the first frame of the whirl";
  EXPECT_LT(FadeFrameShown(0, 2800, 200, eight.X - 100, eight.Y - 150), 0.5) << "the light is over";

  // Once he stands there, a click halfway back is the next cue.
  ASSERT_TRUE(RunUntil([] { return OwnMan()->GetX() == 400 && OwnMan()->GetY() == 560; })) << gateway.Output();
  ClickGround(400, 480);
  ASSERT_TRUE(RunUntil([] { return !Child(8) && Flushed(); })) << gateway.Output();
  // The walker's record goes 155 s after its last report.
  const uint32_t reported = KidManager->Record(KidManager->IndexOfKid(TDorv_ChildMan::ChildIdOf(9))).Stamp;
  Later(reported + 155000 - TickClock);
  EXPECT_GE(KidManager->IndexOfKid(TDorv_ChildMan::ChildIdOf(9)), 0);
  Later(1);
  EXPECT_EQ(KidManager->IndexOfKid(TDorv_ChildMan::ChildIdOf(9)), -1);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
