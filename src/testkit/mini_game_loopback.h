#pragma once
// The action mini-games end to end: the world stage on map 1000 with the
// mini-games' pictures and the sample items, the running game drawn every
// tick into an 800 x 600 back buffer, presses at screen points, and the
// challenge reports the gateway printed and passed over. Inline: the
// sample data and build folders are known to the test programs that use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "events/Mirt_EventClass.h"
#include "games/action/mini_game_kinds.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/battle_pictures.h"
#include "testkit/event_archive_writer.h"
#include "testkit/ground_writer.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"
#include "testkit/window_loopback.h"
#include "ui/wb_menu_type.h"

class MiniGameLoopback : public WindowLoopback {
protected:
  void SetUp() override {
    WindowLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(GroundFileFields(60, 40))));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    WriteMiniGamePictures(DataFolder);
    UseSampleItems();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  void TearDown() override {
    // A game a failed test left running is freed as its end frees it.
    if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame)
      if (const auto free = MiniGameKindOf(SceneCtrl->FMiniGameKind).Free) free();
    FClock.reset();
    BackBuffer.reset();
    WindowLoopback::TearDown();
    GameSet.reset();
  }
  // The scenario of devtools/gateway/scenarios/ called Name.
  static std::string ScenarioFile(const std::string& Name) {
    return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/" + Name + ".json"));
  }
  // The frame of the mini-game mode: the back buffer black, the light map
  // even, the running game drawn.
  static void GameFrame() {
    for (int32_t y = 0; y < 600; ++y) {
      std::fill_n(BackBuffer->ScanLine(y), 800, TColor565{0});
      if (LightMap) std::fill_n(LightMap->ScanLine(y), 800, TColor565{64});
    }
    if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame) SceneCtrl->PaintMiniGame();
  }
  // The frame the last tick drew, as a picture in the build folder.
  static void WriteGameFrame(const std::string& Name) { WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Name); }
  // Moves the test clock on (and the games' millisecond clock, once
  // FollowSystemClock ran) and runs one tick.
  void Later(uint32_t Ms) {
    if (FClock) (*FClock)->Advance(Ms);
    WindowLoopback::Later(Ms);
  }
  void FollowSystemClock() { FClock = std::make_unique<ScopedTestClock>(); }
  // Count ticks of 20 ms, each drawn.
  void Tick(int32_t Count = 1) {
    for (int32_t i = 0; i < Count; ++i) {
      Later(20);
      GameFrame();
    }
  }
  static void Click(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->MouseDown(mbLeft, 0, X, Y);
    MenuHandler->MouseUp(mbLeft, 0, X, Y);
  }
  // Stands in for the map script: an event of the map whose effect of Type
  // starts the game of Number; the follow-up of a win shows the notice
  // "won " and Number, of a loss "lost " and Number. Answers whether the
  // game runs.
  bool StartFromEffect(uint8_t Type, int32_t Number) {
    FEvent += 3;
    TMirt_Effect row;
    row.FType = Type;
    row.NumB = Number;
    row.FBattle.WinEvent = FEvent + 1;
    row.FBattle.LoseEvent = FEvent + 2;
    AddEventEffect(*EventPack, FEvent, row);
    for (const int32_t end : {1, 2}) {
      AddEventText(*EventPack, FEvent + end, (end == 1 ? "won " : "lost ") + std::to_string(Number));
      TMirt_Effect notice;
      notice.FType = 14;
      notice.NumB = FEvent + end;
      AddEventEffect(*EventPack, FEvent + end, notice);
    }
    EventPack->TriggerEvent(FEvent, {});
    Tick();
    return Playing();
  }
  // The follow-up of the game of Number shows its notice within a second of
  // the game's end.
  bool FollowedUp(bool Won, int32_t Number) {
    const std::string text = (Won ? "won " : "lost ") + std::to_string(Number);
    for (int32_t i = 0; i < 50 && !Noticed(text.c_str()); ++i) Tick();
    return Noticed(text.c_str());
  }
  static bool Playing() { return SceneCtrl->FSceneMode == TSceneMode::MiniGame; }
  // The bodies of the requests of Code the gateway printed and passed over.
  static std::vector<std::string> PassedOver(const std::string& Output, int32_t Code = 49) {
    std::vector<std::string> bodies;
    std::istringstream lines(Output);
    const std::string code = "code " + std::to_string(Code);
    for (std::string line; std::getline(lines, line);) {
      if (line.find("ignored") == std::string::npos || line.find(code) == std::string::npos) continue;
      const size_t at = line.find(" body ");
      if (at != std::string::npos) bodies.push_back(line.substr(at + 6));
    }
    return bodies;
  }

  std::unique_ptr<ScopedTestClock> FClock;
  int32_t FEvent = 1000;
};
