// Followers and the own horse end to end: the headless stage on the test
// clock against the local test gateway playing "followers_horse", the own
// man on map 1000. Another man walks with his escort cart and mercenary in
// their formation places; the own horse arrives with its label, follows the
// own walk, comes to be mounted on a click (the gateway checks 9F 02 01),
// is dismounted by a click where it shows under its rider (9F 02 02),
// dies, and the stable window takes the listed horse (9F 06 03).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "pets/horse_windows.h"
#include "world/pets.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/main_role.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

std::string FollowersScenario() {
  return Files::ReadAll(
      Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/followers_horse.json"));
}

Twb_Man* Abc() { return wb_Mans ? wb_Mans->FindMan(7001) : nullptr; }
Twb_Horse* OwnHorse() { return OwnMan() ? OwnMan()->FHorse.get() : nullptr; }

class FollowersLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    LinkSampleFigures(DataFolder);
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    WindowLoopback::TearDown();
    HorseForm.reset();
    HorseNameForm.reset();
    GameSet.reset();
    BackBuffer = std::move(FPreviousBackBuffer);
    MainRole.reset();
  }
  void DrawMap() {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
  }
  // The map as the client shows it, written as build/<preset>/Name.
  void WriteScene(const std::string& Name) {
    DrawMap();
    WriteDrawn(Name);
  }
  // The map just drawn (the hovered object as it found it), with its
  // overlays and the windows.
  void WriteDrawn(const std::string& Name) {
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    SceneCtrl->DrawOverlay(FFrame);
    MenuHandler->Paint();
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  TPoint OnScreen(int32_t X, int32_t Y) const { return TPoint{X - MapCtrl->FViewLeft, Y - MapCtrl->FViewTop}; }
  bool HoverOver(TMapObject* Object, int32_t X, int32_t Y) {
    return HoverOverMapObject(Object, OnScreen(X, Y), [this] { DrawMap(); });
  }
  // Frame pixels of Colour inside R.
  int32_t PixelsOf(TColor565 Colour, const TRect& R) const {
    int32_t n = 0;
    for (int32_t y = std::max(R.Top, 0); y < std::min(R.Bottom, 600); ++y)
      for (int32_t x = std::max(R.Left, 0); x < std::min(R.Right, 800); ++x) n += FFrame.Pixel(x, y) == Colour;
    return n;
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

}  // namespace

TEST_F(FollowersLoopback, FollowersWalkAndTheHorseIsRiddenDiesAndIsTaken) {
  GatewayProcess gateway(FollowersScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return Abc() && Abc()->FMercenary && OwnHorse() && Flushed(); })) << gateway.Output();
  Twb_Man& abc = *Abc();
  ASSERT_TRUE(abc.FFollower);
  EXPECT_EQ(abc.FFollower->FPicture, 42101);
  EXPECT_EQ(abc.FFollower->FName, GB("到大理的镖车"));
  EXPECT_EQ(abc.FMercenary->FName, GB("甲一"));
  // He walks to (700, 400); his cart and mercenary end at their places of
  // two behind a man facing right.
  ASSERT_TRUE(RunUntil([] {
    TickClock += 20;
    return Abc()->FActionState == Twb_Man::Idle && !Abc()->FFollower->FMoving && !Abc()->FMercenary->FMoving;
  }));
  EXPECT_EQ(abc.FPosX, 700);
  EXPECT_EQ(abc.FDirection, 6);
  EXPECT_LE(std::abs(abc.FFollower->FPosX - (700 - 22)) + std::abs(abc.FFollower->FPosY - (400 - 14)), 40)
      << abc.FFollower->FPosX << "," << abc.FFollower->FPosY << " dest " << abc.FFollower->FDestX << ","
      << abc.FFollower->FDestY;
  EXPECT_LE(std::abs(abc.FMercenary->FPosX - (700 - 27)) + std::abs(abc.FMercenary->FPosY - (400 + 15)), 40)
      << abc.FMercenary->FPosX << "," << abc.FMercenary->FPosY;
  EXPECT_EQ(int(SceneCtrl->FSceneMode), 0);
  // Hovering the cart shows its name; a click on the mercenary his line.
  ASSERT_TRUE(HoverOver(abc.FFollower.get(), abc.FFollower->FPosX, abc.FFollower->FPosY));
  WriteDrawn("followers_formation.png");
  const TPoint cart = OnScreen(abc.FFollower->FPosX, abc.FFollower->FPosY);
  EXPECT_GT(PixelsOf(0xFFFF, TRect{cart.X - 60, cart.Y - 120, cart.X + 60, cart.Y - 100}), 10) << "到大理的镖车";
  ASSERT_TRUE(HoverOver(abc.FMercenary.get(), abc.FMercenary->FPosX, abc.FMercenary->FPosY));
  PressOnMap();
  EXPECT_FALSE(abc.FMercenary->FSayText.empty());
  Later(2001);
  abc.FMercenary->Tick();
  EXPECT_TRUE(abc.FMercenary->FSayText.empty()) << "2000 ms";

  // The own horse: its label with attack, life and stamina.
  Twb_Horse& horse = *OwnHorse();
  EXPECT_EQ(horse.FPicture, 20582);
  EXPECT_EQ(horse.FName, GB("追风"));
  EXPECT_EQ(horse.FStamina, 500);
  // The own man walks down; the horse follows to its place behind him.
  Press(OnScreen(400, 480).X, OnScreen(400, 480).Y);
  ASSERT_TRUE(RunUntil([] {
    TickClock += 20;
    return OwnMan()->FActionState == Twb_Man::Idle && OwnHorse()->FState == Twb_Horse::StandingState &&
           (OwnHorse()->FPosX != OwnMan()->FPosX || OwnHorse()->FPosY != OwnMan()->FPosY);
  })) << gateway.Output();
  ASSERT_TRUE(HoverOver(&horse, horse.FPosX, horse.FPosY));
  WriteDrawn("followers_horse_label.png");
  const int32_t lx = horse.FPosX - MapCtrl->FViewLeft - 4 * int32_t(horse.FName.size());
  const int32_t ly = horse.FPosY - MapCtrl->FViewTop - 118;
  EXPECT_EQ(PixelsOf(0x07FF, TRect{lx + 18, ly + 46, lx + 100, ly + 49}), 25 * 3) << "the life bar";
  EXPECT_EQ(PixelsOf(0xFFE0, TRect{lx, ly + 56, lx + 100, ly + 59}), 31 * 3) << "the stamina bar";
  EXPECT_GT(PixelsOf(0xFC00, TRect{lx, ly + 60, lx + 100, ly + 76}), 10) << "500/800";

  // A click: it comes to the standing rider, who is asked for once (the
  // gateway checks 9F 02 01), and the server mounts him.
  PressOnMap();
  EXPECT_EQ(horse.FState, Twb_Horse::ComingState);
  ASSERT_TRUE(RunUntil([] {
    TickClock += 20;
    return OwnMan()->FRiding && Flushed();
  })) << gateway.Output();
  EXPECT_EQ(horse.FState, Twb_Horse::RiddenState);
  // A click on the ridden horse, where it shows under its rider, asks to
  // dismount (the gateway checks 9F 02 02); the horse then dies under him.
  ASSERT_TRUE(HoverOver(&horse, horse.FPosX, horse.FPosY)) << "no pixel of the ridden horse shows";
  WriteDrawn("followers_ridden.png");
  PressOnMap();
  ASSERT_TRUE(RunUntil([] { return !OwnHorse() && HorseForm && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(Noticed("马儿死亡"));
  EXPECT_FALSE(OwnMan()->FRiding);
  // The stable list of one horse; its take button asks for slot 3.
  EXPECT_EQ(HorseForm->PageText(), "1/1");
  WriteScene("followers_stable.png");
  EXPECT_EQ(OwnRole->FMoney, 5000u);  // from the world entry (123)
  PressMiddle(*HorseForm->FTakeButton);
  ASSERT_TRUE(RunUntil([] { return Flushed(); }));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
