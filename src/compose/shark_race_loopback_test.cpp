// The shark games end to end: the headless stage on the test clock against
// the local test gateway playing "shark_race", the own man (id 1001) on the
// sample scene 1201. The pet dealer, pressed where the map draws him, opens
// the care window through his shark-care row, which starts the training
// and the catching game as a player does; the player steers with the mouse
// (and bites with the right button) while the screens are drawn every tick.
// His fish-fight row opens the room list; the list and the room window are
// open when the race begins. Touches and catches fall at random: the
// gateway prints those requests, and the test reads their bytes back
// against what the screens counted.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "games/luck/shark_games.h"
#include "pets/shark_rooms.h"
#include "pets/shark_windows.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/battle_pictures.h"
#include "testkit/gateway_process.h"
#include "testkit/picture_fill.h"
#include "testkit/shark_pictures.h"
#include "testkit/test_paths.h"
#include "testkit/npc_scene_loopback.h"
#include "ui/b_sgame.h"
#include "ui/wb_menu_type.h"

namespace {

std::string SharkRaceScenario() {
  return Files::ReadAll(Files::FromNativePath(TestSourceDir() + "devtools/gateway/scenarios/shark_race.json"));
}

// The bodies of the requests of code 159 the gateway printed and passed
// over, in order, as hex ("0a", "0e 03").
std::vector<std::string> PassedOver(const std::string& Output) {
  std::vector<std::string> bodies;
  std::istringstream lines(Output);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("ignored") == std::string::npos || line.find("code 159") == std::string::npos) continue;
    const size_t at = line.find(" body ");
    if (at != std::string::npos) bodies.push_back(line.substr(at + 6));
  }
  return bodies;
}

std::string HexByte(uint32_t Value) {
  static const char* Digits = "0123456789abcdef";
  return std::string{Digits[(Value >> 4) & 15], Digits[Value & 15]};
}


class SharkRaceLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    UseSampleScripts();
    GameSet = std::make_unique<Twb_GameSet>();
    WriteSharkPictures();
    UseSampleItems();
  }
  void TearDown() override {
    for (Twb_Form* f : {static_cast<Twb_Form*>(Gorp_SharkMenu.get()), static_cast<Twb_Form*>(Gorp_SharkRaceMenu.get())})
      if (f && MenuHandler) MenuHandler->RemoveForm(f);
    Gorp_SharkMenu.reset();
    Gorp_SharkRaceMenu.reset();
    TrainShark.reset();
    SharkGame.reset();
    SharkRace.reset();
    NpcSceneLoopback::TearDown();
    GameSet.reset();
  }
  // The scene's drawing pass of the running game into the back buffer.
  static void GameFrame() {
    FillPicture(*BackBuffer, 0);
    SceneCtrl->MiniGameDraw();
  }
  static void WriteGameFrame(const std::string& Name) {
    GameFrame();
    WriteFrameBufferPng(*BackBuffer, TestBuildDir() + Name);
  }
  // One tick of 20 ms with its drawing pass.
  void Tick() {
    Later(20);
    GameFrame();
  }
  TGorp_SharkMenu& CareWindow() {
    EXPECT_TRUE(AskNpc(PetDealer, SharkCareRow));
    EXPECT_TRUE(RunUntil([] { return Gorp_SharkMenu != nullptr; }));
    TGorp_SharkMenu& care = *Gorp_SharkMenu;
    EXPECT_TRUE(RunUntil([&] { return care.FVisible && Flushed(); }));
    Later(300);
    return care;
  }
};

}  // namespace

TEST_F(SharkRaceLoopback, TrainingCatchingAndARace) {
  GatewayProcess gateway(SharkRaceScenario());
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  ASSERT_TRUE(RunUntil([] { return StageCtrl->FShark.Satiety == 20 && Flushed(); })) << gateway.Output();

  // Training: the shark follows the mouse round the water and bites now
  // and then; the countdown runs its 30 seconds.
  PressMiddle(*CareWindow().FButtons[0]);
  ASSERT_TRUE(RunUntil([] { return TrainShark && Flushed(); })) << gateway.Output();
  int32_t hits = 0;
  for (int32_t step = 0; TrainShark && !TrainShark->FFinished && step < 2000; ++step) {
    const int32_t x = 150 + (step * 3) % 500, y = 100 + (step * 7) % 300;
    MenuHandler->MouseMove(0, x, y);
    if (step % 150 == 75) {
      MenuHandler->MouseDown(mbRight, 0, x, y);
      MenuHandler->MouseUp(mbRight, 0, x, y);
    }
    Tick();
    if (step == 600) WriteGameFrame("shark_training.png");
  }
  ASSERT_TRUE(TrainShark && TrainShark->FFinished);
  hits = TrainShark->FHitCount;
  WriteGameFrame("shark_training_end.png");
  // Three seconds of the count, then the scene ends the game (8A 13).
  for (int32_t step = 0; TrainShark && step < 200; ++step) Tick();
  EXPECT_FALSE(TrainShark);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();

  // Catching: the shark goes under the lowest falling food.
  PressMiddle(*CareWindow().FButtons[2]);
  ASSERT_TRUE(RunUntil([] { return SharkGame && Flushed(); })) << gateway.Output();
  int32_t score = 0;
  for (int32_t step = 0; SharkGame && !SharkGame->FFinished && step < 4000; ++step) {
    int32_t aim = 400, lowest = -1;
    for (const auto& item : SharkGame->FItems)
      if (item->FVisible && item->FTag != 4 && item->FY > lowest) {
        lowest = item->FY;
        aim = item->FX + item->FWidth / 2;
      }
    MenuHandler->MouseMove(0, std::clamp(aim, 98, 702), 300);
    Tick();
    if (step == 1200) WriteGameFrame("shark_catching.png");
  }
  ASSERT_TRUE(SharkGame && SharkGame->FFinished);
  score = SharkGame->FScore;
  Later(500);
  WriteGameFrame("shark_catching_end.png");
  EXPECT_EQ(SharkGame->FWon, score >= 30 ? 1 : 0);
  for (int32_t step = 0; SharkGame && step < 200; ++step) Tick();
  EXPECT_FALSE(SharkGame);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();

  // The room list, then the race: the room window is open when it starts.
  ASSERT_TRUE(AskNpc(PetDealer, FishFightRoomsRow));
  ASSERT_TRUE(RunUntil([] { return SharkRace && Flushed(); })) << gateway.Output();
  TGorp_SharkRace& race = *SharkRace;
  ASSERT_EQ(race.FRacerCount, 5);
  EXPECT_EQ(race.FOwnIndex, 0);
  EXPECT_EQ(race.FRacers[1].Name, "Jaws");
  ASSERT_TRUE(Gorp_SharkRaceMenu);
  EXPECT_FALSE(Gorp_SharkRaceMenu->FVisible) << "the list";
  EXPECT_FALSE(Gorp_SharkRaceMenu->FRoomWindow && Gorp_SharkRaceMenu->FRoomWindow->FVisible) << "the room";
  WriteGameFrame("shark_race_countdown.png");
  ASSERT_TRUE(RunUntil([&] {
    GameFrame();
    return race.FPhase >= 3 && Noticed("Fin 遭 Jaws咬伤速度减慢");
  })) << gateway.Output();
  for (int32_t step = 0; step < 40; ++step) Tick();
  WriteGameFrame("shark_race.png");
  ASSERT_TRUE(RunUntil([&] {
    GameFrame();
    return race.FPhase == 4;
  })) << gateway.Output();
  EXPECT_EQ(race.FOwnRank, 3);
  EXPECT_EQ(race.FDistance, 2500);
  ASSERT_EQ(race.FResultLines.size(), 7u);
  EXPECT_EQ(race.FResultLines[0], SharkRaceResultLine(1, "Moby", 9, 2));
  EXPECT_EQ(race.FResultLines[2], SharkRaceResultLine(3, "Fin", 3, 1));
  EXPECT_EQ(race.FResultLines[5], "");
  EXPECT_EQ(race.FResultLines[6], GB("恭喜第一名获得娱乐币  500两"));
  for (int32_t step = 0; step < 60; ++step) Tick();
  WriteGameFrame("shark_race_results.png");
  // Seven seconds after the results the race ends (8A 13).
  Later(7000);
  ASSERT_TRUE(RunUntil([] { return !SharkRace && Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();

  // The touches and catches the gateway passed over, byte for byte.
  const std::vector<std::string> sent = PassedOver(gateway.Output());
  std::vector<std::string> touches, catches, ends;
  for (const std::string& body : sent) (body.rfind("0a", 0) == 0 ? touches : body.rfind("0e", 0) == 0 ? catches : ends).push_back(body);
  EXPECT_EQ(touches, std::vector<std::string>(size_t(hits), "0a"));
  EXPECT_FALSE(catches.empty()) << "the player under the falling food catches some";
  int32_t replayed = 0;
  for (const std::string& body : catches) {
    ASSERT_EQ(body.size(), 5u) << body;
    const int32_t tag = body[4] - '0';
    const int32_t points[5] = {0, 1, 3, 5, -10};
    ASSERT_TRUE(tag >= 1 && tag <= 4) << body;
    replayed = tag == 4 ? (replayed < 10 ? 0 : replayed - 10) : replayed + points[tag];
  }
  EXPECT_EQ(replayed, score);
  EXPECT_EQ(ends, (std::vector<std::string>{"0b " + HexByte(uint32_t(hits)), "0f " + HexByte(uint32_t(score))}));
}
