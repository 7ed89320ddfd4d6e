// The services that share message 188 with the houses, end to end: the
// headless stage against the local test gateway playing "house_services" on
// map 1000. The leaves come at strength 1, ABC (7001) gets his fourth
// follower, the empty logistics centre only tells so, and a token's time
// left is told in hours and minutes. Frames of the weather and of the
// follower are written under the build folder.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "frame/dorv_form.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/main_role.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "world/wb_man.h"

namespace {

std::string HouseServicesScenario() {
  return Files::ReadAll(
      Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/house_services.json"));
}

Twb_Man* Abc() { return wb_Mans ? wb_Mans->FindMan(7001) : nullptr; }

class HouseServicesLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    // The leaves: five rows of six small yellow-brown pieces.
    MrgWriter leaves;
    for (int32_t i = 0; i < 5; ++i)
      for (int32_t j = 0; j < 6; ++j)
        leaves.Add("leaf" + std::to_string(j == 0 ? i + 1 : (i + 1) * 10 + j),
                   BuildPic8FromPixels(6, 4, std::vector<uint16_t>(24, 0xC500)));
    leaves.Write(DataFolder + "pic\\ItemNpc3.mrg");
    LinkSampleFigures(DataFolder);
    UseSampleItems();
    MakeMainRole();
    FPreviousBackBuffer = std::move(BackBuffer);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    WindowLoopback::TearDown();
    BackBuffer = std::move(FPreviousBackBuffer);
    MainRole.reset();
  }
  // The map as the client shows it, written as build/<preset>/Name.
  void WriteScene(const std::string& Name) {
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    CopyPicture(*BackBuffer, FFrame);
    BackSurface = &FFrame;
    SceneCtrl->DrawOverlay(FFrame);
    MenuHandler->Paint();
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

TEST_F(HouseServicesLoopback, WeatherFollowerEmptyCentreAndTokenTime) {
  GatewayProcess gateway(HouseServicesScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] {
    for (const TTickerNotice& notice : QueuedNotices())
      if (notice.Text.find(GB("效果剩余约2小时5分")) != std::string::npos) return true;
    return false;
  })) << gateway.Output();

  // The leaves at strength 1, with their elements.
  EXPECT_EQ(AnnouncedWeather.Kind, 4);
  EXPECT_EQ(AnnouncedWeather.Density, 1);
  ASSERT_TRUE(WeatherManager);
  EXPECT_EQ(WeatherManager->FKind, 4);
  EXPECT_FALSE(WeatherManager->FElements.empty());
  WriteScene("house_services_weather.png");

  // ABC's fourth follower.
  ASSERT_TRUE(Abc());
  EXPECT_TRUE(Abc()->FFollower4);
  EXPECT_FALSE(Abc()->FFollower3);
  WriteScene("house_services_follower.png");

  // The empty logistics centre: its notice and no list.
  EXPECT_TRUE(Noticed("物流中心没有任何物品"));
  EXPECT_FALSE(Dorv_Form && Dorv_Form->FVisible);
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
