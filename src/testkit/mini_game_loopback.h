#pragma once
// The action mini-games end to end: the world stage on the sample scene
// 1201 with its scripts, the mini-games' pictures and the sample items, a
// game started as a player starts it by asking one of the scene's mini-game
// NPCs, the running game drawn every tick into an 800 x 600 back buffer,
// presses at screen points, and the challenge reports the gateway printed
// and passed over. Inline: the sample data and build folders are known to
// the test programs that use it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "scene/Mirt_EventClass.h"
#include "games/action/mini_game_kinds.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/battle_pictures.h"
#include "testkit/mini_game_npcs.h"
#include "testkit/mini_game_pictures.h"
#include "testkit/npc_scene_loopback.h"
#include "testkit/picture_fill.h"
#include "testkit/test_paths.h"
#include "ui/wb_menu_type.h"

class MiniGameLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    UseSampleScripts();
    WriteMiniGamePictures(DataFolder);
    UseSampleItems();
  }
  void TearDown() override {
    // A game a failed test left running is freed as its end frees it.
    if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame)
      if (const auto free = MiniGameKindOf(SceneCtrl->FMiniGameKind).Free) free();
    FClock.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  // The scenario of devtools/gateway/scenarios/ called Name.
  static std::string ScenarioFile(const std::string& Name) {
    return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/" + Name + ".json"));
  }
  // The frame of the mini-game mode: the back buffer black, the light map
  // even, the running game drawn.
  static void GameFrame() {
    FillPicture(*BackBuffer, 0);
    if (LightMap) FillPicture(*LightMap, 64);
    if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::MiniGame) SceneCtrl->MiniGameDraw();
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
  // The sample scene's row that starts game Number with an effect of Type.
  static const TMiniGameRow* MiniGameRow(uint8_t Type, int32_t Number, const TMiniGameNpc** Npc = nullptr,
                                         int32_t* Row = nullptr) {
    for (const TMiniGameNpc& npc : MiniGameNpcs())
      for (size_t i = 0; i < npc.Rows.size(); ++i)
        if (npc.Rows[i].Type == Type && npc.Rows[i].Number == Number) {
          if (Npc) *Npc = &npc;
          if (Row) *Row = int32_t(i) + 1;
          return &npc.Rows[i];
        }
    return nullptr;
  }
  // As a player starts game Number: a press on the name of the scene's NPC
  // whose question offers it, then on its row, whose effect (of Type) starts
  // it. Answers whether the game runs.
  ::testing::AssertionResult StartFromNpc(uint8_t Type, int32_t Number) {
    const TMiniGameNpc* npc = nullptr;
    int32_t row = 0;
    if (!MiniGameRow(Type, Number, &npc, &row))
      return ::testing::AssertionFailure() << "no NPC offers game " << Number << " of type " << int(Type);
    if (::testing::AssertionResult asked = AskNpc(npc->Id, row); !asked) return asked;
    for (int32_t i = 0; i < 50 && !Playing(); ++i) Tick();
    if (!Playing()) return ::testing::AssertionFailure() << "game " << Number << " did not start";
    return ::testing::AssertionSuccess();
  }
  // The map script's follow-up of the type-26 game of Number shows its
  // notice of the result within a second of the game's end.
  bool FollowedUp(bool Won, int32_t Number) {
    const TMiniGameRow* row = MiniGameRow(26, Number);
    if (!row) return false;
    const std::string text = MiniGameFollowUpText(*row, Won);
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
};
