// The needle tattoo end to end: the headless stage on the test clock against
// the local test gateway playing "needle_flies_blade" on map 1000. The game
// starts from a map effect whose row the test puts into the map's effect
// table (no server message starts it), and is won as a player wins it, the
// needle dragged by the mouse. Frames are left in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/wb_graph.h"
#include "events/Mirt_EventClass.h"
#include "games/action/tul_CarveBee.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/battle_pictures.h"
#include "testkit/event_archive_writer.h"
#include "testkit/gateway_process.h"
#include "testkit/ground_writer.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"

namespace {

std::string Scenario() {
  return Files::ReadAll(
      Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/needle_flies_blade.json"));
}

class NeedleFliesBladeLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteMiniGamePictures(DataFolder);
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    BackBuffer.reset();
    WindowLoopback::TearDown();
    GameSet.reset();
  }
  static void GameFrame() {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565{0});
    if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame) SceneCtrl->PaintMiniGame();
  }
  static void WriteGameFrame(const std::string& Name) {
    GameFrame();
    WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Name);
  }
  void Tick(int32_t Count = 1) {
    for (int32_t i = 0; i < Count; ++i) {
      Later(20);
      GameFrame();
    }
  }
  // Stands in for the map script: the effect of Type starting the game of
  // Number, its won event a notice.
  void StartEffect(uint8_t Type, int32_t Number) {
    FEvent += 2;
    TMirt_Effect row;
    row.FType = Type;
    row.NumB = Number;
    const int32_t n = AddEventEffect(*EventPack, FEvent, row);
    TMirt_Effect notice;
    notice.FType = 14;
    notice.NumB = 40;
    AddEventText(*EventPack, 40, "won");
    AddEventEffect(*EventPack, FEvent + 1, notice);
    EventPack->Effects.At(n)->FBattle.WinEvent = FEvent + 1;
    EventPack->TriggerEvent(FEvent, {});
    Tick();
  }
  // Drags the needle from the start through the six checkpoints. A
  // creature's touch or a slip puts the needle back: the player waits until
  // it may be moved, grabs it again and goes on from where it lies.
  void DragThroughCheckpoints() {
    const int32_t path[6][2] = {{116, 196}, {196, 367}, {446, 399}, {251, 117}, {452, 114}, {647, 205}};
    int32_t offsetX = 0, offsetY = 0;
    for (int32_t tries = 0; tries < 200 && CarveBee && CarveBee->State != 88; ++tries) {
      Ttul_CarveBee& game = *CarveBee;
      if (!game.Dragging) {
        for (int32_t i = 0; i < 500 && ((game.State != 0 && game.State != 4) || game.HitFlag); ++i) Tick();
        const TRect grab = CarveNeedle->GrabRect;
        const int32_t pressX = (grab.Left + grab.Right) / 2, pressY = (grab.Top + grab.Bottom) / 2;
        offsetX = CarveNeedle->X - pressX;
        offsetY = CarveNeedle->Y - pressY;
        MenuHandler->MouseMove(0, pressX, pressY);
        MenuHandler->MouseDown(mbLeft, 0, pressX, pressY);
      }
      // The first checkpoint not reached yet.
      size_t next = 0;
      while (next < 5 && game.Reached[next]) ++next;
      MenuHandler->MouseMove(0, path[next][0] - offsetX, path[next][1] - offsetY);
      Tick();
    }
    MenuHandler->MouseUp(mbLeft, 0, 0, 0);
  }
  // The game ends by itself (the test clock runs on) and its requests go out.
  void UntilLeft() {
    for (int32_t i = 0; i < 1000 && SceneCtrl->FSceneMode == TSceneMode::MiniGame; ++i) Tick();
    EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
    ASSERT_TRUE(RunUntil([] { return Flushed(); }));
  }
  int32_t FEvent = 0;
};

}  // namespace

TEST_F(NeedleFliesBladeLoopback, TheTattooOfAServerEffectIsWonAndReported) {
  GatewayProcess gateway(Scenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1000)) << gateway.Output();
  Later(10100);

  // The tattoo of a server effect: played after its ten seconds.
  StartEffect(18, 10);
  ASSERT_TRUE(CarveBee) << gateway.Output();
  Tick(520);
  DragThroughCheckpoints();
  EXPECT_EQ(CarveBee->State, 88);
  WriteGameFrame("needle_flies_blade_tattoo.png");
  UntilLeft();

  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
}
