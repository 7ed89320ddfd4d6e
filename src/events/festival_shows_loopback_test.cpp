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

#include "engine/wb_db.h"
#include "events/map_shows.h"
#include "events/Gorp_MapForm.h"
#include "events/StitchQA.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/fire_shells.h"
#include "scene/wb_mapctrl.h"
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
    for (auto& slot : CharFireworks.FLaunchers) slot.reset();
    CharFireworks.FActive = 0;
    NpcSceneLoopback::TearDown();
  }
  // One tick of the program (20 ms on the test clock) and its frame as the
  // program draws it: the map with its lanterns and firework show, then the
  // overlay with the hovered label and the particles. Only a frame written
  // out is copied from the map's buffer.
  void ShowFrame() {
    Later(20);
    MenuHandler->BeginFrame();
    SceneCtrl->Draw();
    BackSurface = &FFrame;
    SceneCtrl->DrawOverlay(FFrame);
  }
  void WriteShow(const std::string& Name) {
    SceneFrame();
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
  void ShowFrames(int32_t Count) {
    for (int32_t n = 0; n < Count; ++n) ShowFrame();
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
  // burst and come to rest as the program's ticks and frames run them.
  ASSERT_TRUE(RunUntil([] { return CharFireworks.FLaunchers[1] != nullptr; })) << gateway.Output();
  EXPECT_EQ(MapCtrl->FShowStep, 1000);
  ASSERT_EQ(MapCtrl->FFireSlots[0].Fires.size(), 30u);
  const TDorv_Fire& shell = *MapCtrl->FFireSlots[0].Fires[0];
  int32_t highest = shell.FY0;
  for (int n = 0; n < 15; ++n) {
    ShowFrame();
    highest = std::min(highest, shell.FY);
  }
  EXPECT_LT(highest, shell.FY0);  // it rose
  WriteShow("festival_fireworks.png");
  while (shell.FRising == 1 && MapCtrl->FFireSteps[0] < 99) ShowFrame();
  EXPECT_EQ(shell.FRising, 0);  // it burst before its slot's end
  for (int n = 0; n < 120 && MapCtrl->FShowOn; ++n) ShowFrame();
  EXPECT_EQ(MapCtrl->FFireSlots[0].Kind, 0);  // faded and freed

  // The server's character firework of "AB" (177 kind 2), in colour 3: one
  // group of 20 columns.
  EXPECT_EQ(CharFireworks.FLaunchers[1]->FGroupWidths, std::vector<int16_t>{20});
  EXPECT_EQ(CharFireworks.FLaunchers[1]->FStyle, 1);
  EXPECT_EQ(CharFireworks.FLaunchers[1]->FColour, 3);
  // The wait, the launch, the flight at 60 pixels a second.
  for (int n = 0; n < 1000 && CharFireworks.FLaunchers[1]->FArrived == 0; ++n) ShowFrames(1);
  EXPECT_EQ(CharFireworks.FLaunchers[1]->FArrived, 1);
  ShowFrames(20);
  WriteShow("festival_text_firework.png");
  for (int n = 0; n < 2000 && CharFireworks.FLaunchers[1]; ++n) ShowFrame();
  EXPECT_FALSE(CharFireworks.FLaunchers[1]);  // the slot came back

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
