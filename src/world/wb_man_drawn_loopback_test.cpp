// What characters show, end to end: the headless stage on the test clock
// gets the messages of the gateway scenario "characters_drawn" (on map 1201
// beside the own man) with the sample pictures and fonts. ABC (sect "测试派", organisation "测试帮", status marks 2 and 7, kind
// 3, good) speaks, gets the duel marker; Bee (evil) shows an emote. Frames
// of the map are written at the arrival and 2.1, 4.1 and 8.1 s later; the
// test checks the plates' colours in them and that the speech (2 s), the
// emote face (4 s) and the duel marker (8 s) end on time while the marks
// take turns.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "net/wb_msgsender.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/main_role.h"
#include "testkit/picture_fill.h"
#include "testkit/window_loopback.h"
#include "world/wb_man.h"
#include "testkit/test_paths.h"

namespace {

constexpr TColor565 Red = 0xF800, White = 0xFFFF, Cyan = 0x07FF, Green = 0x07E0;

// Sect 101 "测试派" with master 7001, organisation 5 "测试帮" with 7001 in
// place 1; ABC (7001, of both) and Bee (7002) at (600, 400) and (720, 400):
// ABC with status flags 0 and 1, kind 3 and good/evil +400, Bee -400; ABC
// says "你好" on channel 7, Bee shows emote 0, ABC gets the duel marker.
const std::string DrawnScenario = WorldEntrySentOnMap(1201, 660, 460) + R"(
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"expect": {"code": 36, "body": "05 02"}},
  {"send": [
    {"code": 67, "fields": [["u16", 1], ["i32", 7001], ["u16", 101], ["fstr", [9, "测试派"]], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0]]},
    {"code": 68, "fields": [["u16", 5], ["i32", 7001], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["i32", 0], ["bstr", "测试帮"]]},
    {"code": 64, "fields": [["i32", 7001], ["bstr", "ABC"], ["bstr", ""], ["u8", 1], ["u8", 2], ["u16", 101], ["u16", 5], ["u16", 0], ["i32", 7002], ["bstr", "Bee"], ["bstr", ""], ["u8", 1], ["u8", 2], ["u16", 0], ["u16", 0], ["u16", 0]]},
    {"code": 2, "fields": [["i32", 7001], ["u16", 1201], ["u16", 600], ["u16", 400], ["u8", 4], ["fstr", [17, "ABC"]], ["fstr", [17, ""]], ["u16", 101], ["u16", 5], ["u16", 0], ["u8", 1], ["u8", 2], ["u16", 0], ["u16", 0], ["u16", 0], ["u16", 2400], ["u8", 0], ["u8", 3], ["u8", 3], ["u8", 0], ["u8", 0], ["u16", 0], ["u8", 0], ["u16", 0], ["fstr", [11, ""]], ["u16", 0], ["fstr", [11, ""]], ["u8", 20],
                           ["i32", 7002], ["u16", 1201], ["u16", 720], ["u16", 400], ["u8", 4], ["fstr", [17, "Bee"]], ["fstr", [17, ""]], ["u16", 0], ["u16", 0], ["u16", 0], ["u8", 1], ["u8", 2], ["u16", 0], ["u16", 0], ["u16", 0], ["u16", 1600], ["u8", 0], ["u8", 0], ["u8", 0], ["u8", 0], ["u8", 0], ["u16", 0], ["u8", 0], ["u16", 0], ["fstr", [11, ""]], ["u16", 0], ["fstr", [11, ""]], ["u8", 20]]},
    {"code": 4, "fields": [["u8", 7], ["i32", 7001], ["u8", 0], ["text", "你好"]]},
    {"code": 19, "fields": [["i32", 7002], ["i32", 0], ["u8", 0]]},
    {"code": 126, "fields": [["i32", 7001]]}]},
  {"expect_close": {}}
]})";

class DrawnLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "role");
    for (const char* name : {"pic/KongFu3.mrg", "pic/ItemNpc1.mrg"}) CopySample(name);
    LinkSampleFigures(DataFolder);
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
  static void CopySample(const std::string& Name) {
    std::string target = Name;
    std::replace(target.begin(), target.end(), '/', '\\');
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + Name), DataFolder + target))
        << Name;
  }
  // The map and the overlays over it, as the frame shows them, written as
  // build/<preset>/Name.
  void WriteScene(const std::string& Name) {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0x2945, 600);
    SceneCtrl->Draw();
    if (!BackSurface) BackSurface = &FFrame;
    CopyPicture(*BackBuffer, FFrame);
    SceneCtrl->DrawOverlay(FFrame);
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // Pixels of Colour in the plate line of Man that starts Line x 18 pixels
  // below the plate's first line.
  int PlateLinePixels(const Twb_Man& Man, int Line, TColor565 Colour) const {
    const int32_t left = Man.GetX() - MapCtrl->FViewLeft - 40;
    const int32_t top = Man.GetY() - MapCtrl->FViewTop - 118 + 18 * Line;
    int n = 0;
    for (int32_t y = std::max(top, 0); y < std::min(top + 18, 600); ++y)
      for (int32_t x = std::max(left, 0); x < std::min(left + 160, 800); ++x) n += FFrame.Pixel(x, y) == Colour;
    return n;
  }
  std::unique_ptr<Twb_PlainPic> FPreviousBackBuffer;
};

TEST_F(DrawnLoopback, PlatesMarksSpeechEmoteAndDuelMarkerShowAndEndOnTime) {
  GatewayProcess gateway(DrawnScenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  // Every name and the emotes shown; then the client tells the gateway
  // it is ready for the characters.
  if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
  GameSet->FOptions[64] = 1;
  GameSet->Option(7) = 1;
  MsgSender->SendAvailability(2);
  Twb_Man* abc = nullptr;
  Twb_Man* bee = nullptr;
  ASSERT_TRUE(RunUntil([&] {
    abc = wb_Mans->FindMan(7001);
    bee = wb_Mans->FindMan(7002);
    return abc && bee && abc->FFightMarkOn && bee->FEmoteOn && !abc->FSayText.empty() && Flushed();
  })) << gateway.Output();
  const uint32_t arrival = TickClock;

  WriteScene("characters_drawn_0s.png");
  EXPECT_EQ(abc->FShownMark, 2);
  EXPECT_EQ(abc->FSayText, GB("你好"));
  // ABC: the founded sect in green, the organisation in red, the good
  // name in white; Bee's evil name in cyan.
  EXPECT_GT(PlateLinePixels(*abc, 0, Green), 10);
  EXPECT_GT(PlateLinePixels(*abc, 1, Red), 10);
  // Neither has a nickname: its line stays empty and the name sits below it.
  EXPECT_EQ(PlateLinePixels(*abc, 2, White), 0);
  EXPECT_GT(PlateLinePixels(*abc, 3, White), 10);
  EXPECT_EQ(PlateLinePixels(*abc, 3, Cyan), 0);
  EXPECT_EQ(PlateLinePixels(*bee, 0, Cyan), 0);
  EXPECT_GT(PlateLinePixels(*bee, 1, Cyan), 10);

  Later(arrival + 2100 - TickClock);
  WriteScene("characters_drawn_2s.png");
  EXPECT_TRUE(abc->FSayText.empty());
  EXPECT_EQ(abc->FShownMark, 7);
  EXPECT_EQ(bee->FEmoteOn, 1);
  EXPECT_EQ(abc->FFightMarkOn, 1);

  Later(arrival + 4100 - TickClock);
  WriteScene("characters_drawn_4s.png");
  EXPECT_EQ(bee->FEmoteOn, 0);
  EXPECT_EQ(abc->FFightMarkOn, 1);

  Later(arrival + 8100 - TickClock);
  WriteScene("characters_drawn_8s.png");
  EXPECT_EQ(abc->FFightMarkOn, 0);
  EXPECT_EQ(abc->FShownMark, 2);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
