// The festival shows end to end: the headless stage plays the gateway
// scenario "festival_shows" after the world entry on map 2808. The server
// puts up the riddle lanterns and gives them their riddles, one is asked and
// its riddle answered; the server's firework burst flies and its character
// firework writes "AB"; the server takes the lanterns away and moves the own
// character to map 2802, where the world map command shows the area map.
// Frames of the quiz, the lantern street, the fireworks, the text firework
// and the area map are left in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/mmxutil.h"
#include "engine/wb_db.h"
#include "events/map_shows.h"
#include "events/Gorp_MapForm.h"
#include "events/StitchQA.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_particles.h"
#include "scene/wb_scene.h"
#include "scene/world_map.h"
#include "shell/wb_game.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/quiz_bank_writer.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

class FestivalShowsLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();  // the world entry sends its switches
    std::vector<TQuizRecord> riddles;
    for (int n = 1; n <= 6; ++n)
      riddles.push_back({GB("灯谜第") + std::to_string(n) + GB("题：一口咬掉牛尾巴"), {GB("告"), GB("生"), GB("吾"), GB("舌")}});
    WriteQuizBank(DataFolder, 2, riddles);
  }
  // The shows' pictures and the lights' masks are there when the picture
  // cache is made, as at the program's start.
  void BeforeCoreWindows() override {
    CopySample("pic/menu9.mrg");
    CopySample("pic/mask.mrg");
    NpcSceneLoopback::BeforeCoreWindows();
  }
  void TearDown() override {
    DorvStitchQA.reset();
    GuessLightHandler.reset();
    for (auto& slot : CharFireworks.FSlots) slot.reset();
    CharFireworks.FRunning = 0;
    ParticleSystem.reset();
    NpcSceneLoopback::TearDown();
  }
  // A frame of the map control's show passes over a night sky: the
  // lanterns about the view (their frames into the colour buffer, the one
  // under the mouse hovered), the firework shells and the text fireworks
  // onto the frame, the hovered lantern's labels over them.
  void ShowFrame() {
    MenuHandler->BeginFrame();
    FillRows800(BackBuffer->Bits, 0x0008, 600);
    const int32_t left = MapCtrl->FViewLeft, top = MapCtrl->FViewTop;
    if (GuessLightHandler)
      for (int32_t n = 1; n <= TDorv_GuessLightHandler::LanternCount; ++n)
        GuessLightHandler->Lantern(n)->PaintOnMap(left, top);
    BackSurface = &FFrame;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) FFrame.SetPixel(x, y, BackBuffer->ScanLine(y)[x]);
    MapCtrl->DrawFireworks();
    if (ParticleSystem) ParticleSystem->Paint(left, top);
    if (TMapObject* hovered = MenuHandler->FHovered.MapObject()) hovered->PaintLabel();
  }
  void WriteShow(const std::string& Name) {
    ShowFrame();
    WriteSurfacePng(FFrame, false, TestBuildDir() + Name);
  }
  // The mouse over lantern N of the street, hovered after a frame.
  void HoverLantern(int32_t N) {
    const TDorv_GuessLight& lantern = *GuessLightHandler->Lantern(N);
    MenuHandler->MouseMove(0, lantern.FX - MapCtrl->FViewLeft + 47, lantern.FY - MapCtrl->FViewTop + 100);
    ShowFrames(2);
    ASSERT_EQ(MenuHandler->FHovered.MapObject(), &lantern);
  }
  // The player's left press where the mouse is: the map passes it to the
  // hovered lantern.
  void PressHoveredLantern() {
    const int32_t x = MenuHandler->FMouseX, y = MenuHandler->FMouseY;
    MenuHandler->MouseDown(mbLeft, 0, x, y);
    MenuHandler->MouseUp(mbLeft, 0, x, y);
  }
  // Frames of 20 ms.
  void ShowFrames(int32_t Count) {
    for (int32_t n = 0; n < Count; ++n) {
      TickClock += 20;
      ShowFrame();
    }
  }
};

TEST_F(FestivalShowsLoopback, LanternsARiddleFireworksATextAndTheAreaMap) {
  GatewayProcess gateway(GatewayScenario("festival_shows"));
  LoadMaskPictures();
  ASSERT_TRUE(EnteredWorld(gateway, 2808));
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();

  // The lanterns (181/17) and their riddles (181/19).
  ASSERT_TRUE(RunUntil([] { return GuessLightHandler && GuessLightHandler->Lantern(1)->FQuestionNo == 5; }))
      << gateway.Output();
  TDorv_GuessLight& first = *GuessLightHandler->Lantern(1);
  EXPECT_EQ(first.FOpen, 1);
  EXPECT_EQ(first.FRiddle, GB("灯谜第5题：一口咬掉牛尾巴"));
  EXPECT_EQ(GuessLightHandler->Lantern(2)->FRiddle, GB("已被答过！"));
  // The street about lantern 1, where the view follows the own man at
  // (400, 800); its label under the mouse.
  ASSERT_EQ(MapCtrl->FViewLeft, 0);
  ASSERT_EQ(MapCtrl->FViewTop, 500);
  ASSERT_NO_FATAL_FAILURE(HoverLantern(1));
  WriteShow("festival_lanterns.png");
  PressHoveredLantern();

  // The variants (181/22) open the riddle; the second answer goes back.
  ASSERT_TRUE(RunUntil([] { return DorvStitchQA != nullptr; })) << gateway.Output();
  EXPECT_EQ(DorvStitchQA->FKind, 2);
  EXPECT_EQ(GuessLightHandler->FBusy, 1);
  Press(DorvStitchQA->FLeft + 100, DorvStitchQA->FTop + 160 + 35);
  WriteFrame("festival_quiz.png");
  PressMiddle(*DorvStitchQA->FAnswerButton);
  EXPECT_FALSE(DorvStitchQA);
  EXPECT_EQ(GuessLightHandler->FBusy, 0);
  // The server's burst of shells over the street (177 kind 1): they rise,
  // burst and come to rest.
  ParticleSystem = std::make_unique<TParticleSystem>();
  ASSERT_TRUE(RunUntil([] { return CharFireworks.FSlots[1] != nullptr; })) << gateway.Output();
  EXPECT_EQ(MapCtrl->FShowStep, 1000);
  ASSERT_EQ(MapCtrl->FFireSlots[0].Fires.size(), 30u);
  const TDorv_Fire& shell = *MapCtrl->FFireSlots[0].Fires[0];
  int32_t highest = shell.FY0;
  for (int n = 0; n < 15; ++n) {
    TickClock += 40;
    MapCtrl->AdvanceFireworks();
    highest = std::min(highest, shell.FY);
  }
  EXPECT_LT(highest, shell.FY0);  // it rose
  WriteShow("festival_fireworks.png");
  while (shell.FRising == 1 && MapCtrl->FFireSteps[0] < 99) {
    TickClock += 40;
    MapCtrl->AdvanceFireworks();
  }
  EXPECT_EQ(shell.FRising, 0);  // it burst before its slot's end
  for (int n = 0; n < 120 && MapCtrl->FShowOn; ++n) {
    TickClock += 40;
    MapCtrl->AdvanceFireworks();
  }
  EXPECT_EQ(MapCtrl->FFireSlots[0].Kind, 0);  // faded and freed

  // The server's character firework of "AB" (177 kind 2), in colour 3: one
  // group of 20 columns.
  EXPECT_EQ(CharFireworks.FSlots[1]->FGroupWidths, std::vector<int16_t>{20});
  EXPECT_EQ(CharFireworks.FSlots[1]->FStyle, 1);
  EXPECT_EQ(CharFireworks.FSlots[1]->FColour, 3);
  // The wait, the launch, the flight at 60 pixels a second.
  for (int n = 0; n < 1000 && CharFireworks.FSlots[1]->FArrived == 0; ++n) ShowFrames(1);
  EXPECT_EQ(CharFireworks.FSlots[1]->FArrived, 1);
  ShowFrames(20);
  WriteShow("festival_text_firework.png");
  for (int n = 0; n < 2000 && CharFireworks.FSlots[1]; ++n) {
    TickClock += 20;
    ParticleSystem->Paint(0, 0);
  }
  EXPECT_FALSE(CharFireworks.FSlots[1]);  // the slot came back

  // Lantern 3 is asked; the server takes the lanterns away (181/18) and
  // moves the own character to 2802; the world map command shows the area
  // map in its place.
  HoverLantern(3);
  PressHoveredLantern();
  ASSERT_TRUE(RunUntil([] { return OwnMan() && OwnMan()->NowMap == 2802; })) << gateway.Output();
  EXPECT_FALSE(GuessLightHandler);
  uint16_t key = 'M';
  Form1->FormKeyDown(key, ssCtrl);
  Frame();
  ASSERT_TRUE(GorpMapForm);
  EXPECT_TRUE(GorpMapForm->FVisible);
  EXPECT_EQ(GorpMapForm->OwnX, 624);
  EXPECT_EQ(GorpMapForm->OwnY, 636);
  EXPECT_EQ(GorpMapForm->Region, 2);
  WriteFrame("festival_area_map.png");
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}

}  // namespace
