// Carriages end to end: the headless stage on the test clock against the
// local test gateway playing "carriages". On map 1000 carriage 103 docks at
// station 1 and shows its caption; the own man (1001) boards it, it leaves
// with the view following, he looks inside and chats with the passengers,
// and it docks at station 10, where he gets off; the seats run out and the
// carriage leaves the map. Each next message is cued by a chat line; frames
// of the docked carriage with its caption, the moving one and the interior
// are written under the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "role/wb_wugonform.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "travel/carts.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

class CartsLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    // The sample map 1000 with its ground textures, the sample route files,
    // the interior scenes and the vehicles' pictures among the sample figures.
    for (const char* name : {"pic/MapMrg5.mrg", "dat/SeaBK.mrg", "pic/Mirt_J5.mrg", "pic/Mirt_J.mrg",
                             "Dat/CartSta.dat", "Dat/CartRoot.dat", "Dat/CartPath.dat", "Dat/WSG.dat",
                             "pic/SceneBG.mrg", "pic/Scene2.mrg"}) {
      std::string target = name;
      std::replace(target.begin(), target.end(), '/', '\\');
      ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + name), DataFolder + target)) << name;
    }
    LinkSampleFigures(DataFolder);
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
  }
  // The map as the client shows it: the scene, then the overlays with the
  // label of what the mouse points at; build/<preset>/Name when named.
  void WriteScene(const std::string& Name = std::string()) {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    MenuHandler->Paint();
    SceneCtrl->DrawOverlay(FFrame);
    if (!Name.empty()) WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // The mouse on the carriage where it is drawn: the first screen point
  // above its place that the map hands to it; false when none does.
  bool PointAtCart(const TDorv_Cart& Cart) {
    for (int32_t dy = -10; dy >= -60; dy -= 5)
      for (int32_t dx = -30; dx <= 30; dx += 10) {
        FMouseX = Cart.FX - MapCtrl->FViewLeft + dx, FMouseY = Cart.FY - MapCtrl->FViewTop + dy;
        MenuHandler->MouseMove(0, FMouseX, FMouseY);
        WriteScene();
        if (MenuHandler->FHovered.MapObject() == &Cart) return true;
      }
    return false;
  }
  void PressCart(const TDorv_Cart& Cart) {
    ASSERT_TRUE(PointAtCart(Cart));
    MenuHandler->MouseDown(0, 0, FMouseX, FMouseY);
    MenuHandler->MouseUp(0, 0, FMouseX, FMouseY);
  }
  int32_t FMouseX = 0, FMouseY = 0;
  // Pixels of the scene inside R (screen points) that the man changes: the
  // frame with him against the frame with him left undrawn.
  int32_t RiderPixels(Twb_Man& Man, const TRect& R) {
    WriteScene();
    const Surface with = FFrame;
    Man.SetDisplayFlag(0);
    WriteScene();
    Man.SetDisplayFlag(1);
    int32_t n = 0;
    for (int32_t y = R.Top; y < R.Bottom; ++y)
      for (int32_t x = R.Left; x < R.Right; ++x) n += with.Pixel(x, y) != FFrame.Pixel(x, y);
    return n;
  }
  // Pixels of the last frame inside R (screen points) that differ from
  // the colour at R's top left corner.
  int32_t Marked(const TRect& R) const {
    const TColor565 ground = FFrame.Pixel(std::max(R.Left, 0), std::max(R.Top, 0));
    int32_t n = 0;
    for (int32_t y = std::max(R.Top, 0); y < std::min(R.Bottom, 600); ++y)
      for (int32_t x = std::max(R.Left, 0); x < std::min(R.Right, 800); ++x) n += FFrame.Pixel(x, y) != ground;
    return n;
  }
  // A local line typed and sent, 2.5 s after the last one.
  void Say(const std::string& Text) {
    Later(2600);
    ControlForm->FChannelButton->FChannel = 2;
    ControlForm->FChatInput->SetText(Text);
    ControlForm->SendChatLine();
  }
  // The message window shows the notice (GB text).
  static bool Told(const std::string& Text) {
    for (const TTickerNotice& notice : QueuedNotices())
      if (notice.Text == Text) return true;
    return false;
  }
  static TDorv_Cart* Cart() { return CartManager ? CartManager->GetCart(CartManager->IndexOfCart(103)) : nullptr; }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

}  // namespace

TEST_F(CartsLoopback, ACarriageDocksCarriesTheOwnManAndLeaves) {
  GatewayProcess gateway(GatewayScenario("carriages"));
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return Cart() && OwnRole->FCartId == 103 && Flushed(); })) << gateway.Output();
  // Docked on station 1's first dock pair, facing down-right.
  TDorv_Cart& cart = *Cart();
  EXPECT_EQ(cart.FX, 1000);
  EXPECT_EQ(cart.FY, 800);
  EXPECT_EQ(cart.FDirection, 5);
  EXPECT_EQ(cart.FPicture, 42104);
  EXPECT_EQ(cart.FDocked, 1);
  EXPECT_EQ(cart.FSeats[1], 1001);
  EXPECT_EQ(SceneHandle->FSceneName, "0007");
  // Pointed at, it shows its caption above it.
  const TDorv_Cart::TCaption caption = cart.BuildCaption(MapCtrl->FViewLeft, MapCtrl->FViewTop);
  EXPECT_EQ(caption.Lines[0], CartRouteName(1) + GB("  第 3 班"));
  EXPECT_EQ(caption.Lines[1], GB("下一站：") + CartStationName(10));
  const int32_t sx = cart.FX - MapCtrl->FViewLeft, sy = cart.FY - MapCtrl->FViewTop;
  ASSERT_TRUE(PointAtCart(cart));
  WriteScene("carriages_docked.png");
  EXPECT_GT(Marked({sx - 40, sy - 60, sx + 40, sy}), 500) << "the carriage is drawn";
  EXPECT_GT(Marked({caption.X, caption.Y, caption.X + 160, caption.Y + 15}), 100) << "its caption's first line";

  // The departure: 1,000 ms later 350 pixels along the first leg, the view
  // and the own man with it.
  Say("go");
  ASSERT_TRUE(RunUntil([&] { return cart.FMoving == 1 && Flushed(); })) << gateway.Output();
  Later(0);
  Later(1000);
  EXPECT_EQ(cart.FX, 1350);
  EXPECT_EQ(cart.FY, 800);
  EXPECT_EQ(OwnMan()->GetX(), 1350);
  EXPECT_EQ(CartManager->FOwnCartX, 1350);
  WriteScene("carriages_moving.png");
  // A click on the moving carriage: the interior, its buttons shown.
  PressCart(cart);
  EXPECT_EQ(CartManager->FInsideView, 1);
  EXPECT_EQ(CartSwitchButton->FVisible, 1);
  WriteScene("carriages_interior.png");
  // The own man on seat 1 of the interior, the carriage's floor around him.
  EXPECT_EQ(OwnMan()->GetX(), 491);
  EXPECT_EQ(OwnMan()->GetY(), 314);
  EXPECT_GT(Marked({300, 200, 700, 450}), 20000) << "the interior is drawn";
  // He stands there drawn on the floor, and the mouse on him hovers him.
  EXPECT_GT(RiderPixels(*OwnMan(), {491 - 30, 314 - 90, 491 + 30, 314}), 300) << "the own man in the interior";
  FMouseX = 491, FMouseY = 314 - 40;
  MenuHandler->MouseMove(0, FMouseX, FMouseY);
  WriteScene();
  EXPECT_EQ(MenuHandler->FHovered.MapObject(), OwnMan()) << "the own man under the mouse";
  // The chat inside goes to the passengers: nobody but the own man.
  Say("ride");
  ASSERT_TRUE(RunUntil([&] { return cart.FDocked == 1 && Flushed(); })) << gateway.Output();
  // Docked at station 10: the own man off at its alighting point, told.
  EXPECT_EQ(cart.FX, 2400);
  EXPECT_EQ(cart.FStation, 10);
  EXPECT_EQ(cart.FSeats[1], 0);
  EXPECT_EQ(OwnRole->FCartId, 0);
  EXPECT_EQ(CartManager->FInsideView, 0);
  EXPECT_EQ(CartSwitchButton->FVisible, 0);
  EXPECT_EQ(CartLeaveButton->FVisible, 0);
  EXPECT_EQ(OwnMan()->GetX(), 2360);
  EXPECT_TRUE(Told(CartRouteName(1) + GB("的") + CartStationName(10) + GB("已靠站，请把握时间上下车")));

  Say("bye");
  ASSERT_TRUE(RunUntil([] { return !Cart() && Flushed(); })) << gateway.Output();
  EXPECT_TRUE(Told(GB("马车空位不足")));
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}
