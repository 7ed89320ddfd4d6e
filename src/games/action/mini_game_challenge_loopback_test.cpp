// The server's drinking challenge end to end: the headless stage on the test
// clock against the local test gateway playing "mini_game_challenge" on the
// sample scene 1201. The player pours by holding the left button over the
// game and drinks by releasing it, letting go while the cup still has room;
// the game is drawn every tick. The report the duel sends in event kind 3 is
// printed and passed over by the gateway: the test reads its bytes back
// against what the screen said. Then the rows of the scene's martial-arts
// instructor, map effects of type 26, start the acupoint trials, dodging and
// light-foot jumping: the player clicks the lights in the order they lit,
// keeps the hero off the missiles' paths with the mouse and walks him from
// stone to stone; each game's follow-up runs the event of what the screen
// said. Frames are left in the build folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "frame/wb_controlform.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_game_frame.h"
#include "platform/app.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "testkit/gateway_process.h"
#include "testkit/mini_game_loopback.h"

namespace {

class ChallengeLoopback : public MiniGameLoopback {
protected:
  // Plays one duel as a player does: hold to pour, let go before the cup
  // runs over, hold again once the drink is down. Answers whether the
  // screen showed the player's win.
  bool PlayDuel(const char* Frames) {
    EXPECT_TRUE(RunUntil([] {
      GameFrame();
      return DrinkWine && Flushed();
    }));
    if (!DrinkWine) return false;
    EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
    if (Frames) WriteGameFrame(std::string(Frames) + "_invitation.png");
    TMirt_DrinkWine& game = *DrinkWine;
    for (int32_t step = 0; step < 400 && game.Phase == 0; ++step) Tick();
    bool holding = false, pouringShown = false;
    for (int32_t step = 0; step < 20000 && game.Phase == 1; ++step) {
      if (!holding && !game.PlayerDrinking) {
        MenuHandler->MouseMove(0, 400, 300);
        MenuHandler->MouseDown(mbLeft, 0, 400, 300);
        holding = true;
      } else if (holding && game.PlayerCup.Top <= 5) {
        if (Frames && !pouringShown) WriteGameFrame(std::string(Frames) + "_pouring.png");
        pouringShown = true;
        MenuHandler->MouseUp(mbLeft, 0, 400, 300);
        holding = false;
      }
      Tick();
    }
    EXPECT_EQ(game.Phase, 2);
    const bool won = game.PlayerGauge.Top <= game.PlayerGaugeFull && game.OpponentGauge.Top > game.OpponentGaugeFull;
    if (holding) MenuHandler->MouseUp(mbLeft, 0, 400, 300);
    Tick();
    if (Frames) WriteGameFrame(std::string(Frames) + "_result.png");
    for (int32_t step = 0; step < 400 && DrinkWine; ++step) Tick();
    EXPECT_FALSE(DrinkWine);
    return won;
  }
  // The acupoint trials: each stage's lights clicked in the order they lit,
  // once the figure waits for the clicks. Answers whether the screen showed
  // the last stage passed.
  bool ClickLights(const char* Frame) {
    for (int32_t i = 0; i < 20000 && HitLight && !HitLight->Finished; ++i) {
      THitLight& game = *HitLight;
      if (!game.Input || game.StageClosed || game.Clicked.size() >= game.Sequence.size()) {
        Tick();
        continue;
      }
      if (Frame && game.Clicked.empty() && game.StagePoints == 5) WriteGameFrame(Frame);
      const THitLight::TAcupoint& p = game.Points[game.Sequence[game.Clicked.size()]];
      Click(p.X + GameAreaLeft + 9, p.Y + GameAreaTop + 9);
      Tick(5);
    }
    return HitLight && HitLight->Finished && !HitLight->Failed;
  }
  // Dodging: every missile flies down and to the right along its diagonal
  // X - Y = C (its point's), and hits the hero standing on the diagonal
  // X - Y = K of his position while K lies in C - 29 to C + 47. These are
  // the diagonals so barred, with a margin, of the missiles still coming at
  // him (Coming false) or also of the throwers' next ones (Coming true).
  using TBands = std::vector<std::pair<int32_t, int32_t>>;
  static TBands MissilePaths(const TPlayer& Hero, bool Coming) {
    TBands bands;
    const auto bar = [&](int32_t C) { bands.push_back({C - 29 - 12, C + 47 + 12}); };
    for (const TThrower& t : ThrownObjects) {
      const int32_t px = t.ShotX + 86, py = t.ShotY + 44;
      if (!t.ShotWaiting && px <= Hero.X + 66 && py <= Hero.Y + 85) bar(px - py);
      if (Coming) bar(t.X - t.Y + 47);
    }
    return bands;
  }
  // Off a path: the nearest free diagonal. On a free stretch: its diagonal
  // farthest from the paths and the throwers' lines, never across a path.
  // The hero can stand on the diagonals -282 to 498.
  static int32_t SafeDiagonal(const TPlayer& Hero) {
    const TBands paths = MissilePaths(Hero, false), lines = MissilePaths(Hero, true);
    const auto free = [&](int32_t K) {
      return K >= -270 && K <= 486 &&
             std::none_of(paths.begin(), paths.end(), [K](const auto& B) { return K >= B.first && K <= B.second; });
    };
    const int32_t here = std::clamp(Hero.X - Hero.Y, -270, 486);
    int32_t k = here;
    if (!free(here)) {
      for (int32_t d = 0; d < 800 && !free(k); d += 2) k = free(here - d) ? here - d : here + d;
      return free(k) ? k : here;
    }
    int32_t lo = here, hi = here, best = -1;
    while (free(lo - 2)) lo -= 2;
    while (free(hi + 2)) hi += 2;
    for (int32_t c = lo; c <= hi; c += 2) {
      int32_t room = std::min(c - lo, hi - c);
      for (const auto& b : lines)
        room = std::min(room, c >= b.first && c <= b.second ? 0 : std::min(std::abs(c - b.first), std::abs(c - b.second)));
      if (room > best) {
        best = room;
        k = c;
      }
    }
    return k;
  }
  // The mouse on the safe diagonal inside the ground the hero may walk on
  // (x 135 to 600, y up to 435 and not above the line y = 570 - 3x/4), as
  // near as may be to where he is: he stands at the mouse less (54, 72), so
  // the mouse's x less its y is the diagonal less 18.
  static void Dodge() {
    if (!FightPlayer) return;
    const TPlayer& hero = *FightPlayer;
    const int32_t k = SafeDiagonal(hero);
    const int32_t lo = std::max(135, (552 + k) * 4 / 7 + 1), hi = std::min(600, 417 + k);
    const int32_t tx = lo <= hi ? std::clamp(hero.X + 54, lo, hi) : std::clamp(hero.X + 54, 135, 600);
    MenuHandler->MouseMove(0, GameAreaLeft + tx, GameAreaTop + tx + 18 - k);
  }
  // Light-foot jumping: the stones drift under the hero, so the player
  // keeps the mouse over the middle of the stone he stands on; once it has
  // carried him up near the spikes the mouse goes over the nearest stone
  // well below him, and he walks off his own onto it.
  static void StayOffTheSpikes() {
    if (!PlayerJump || !FlyStone) return;
    const TPlayerJump& hero = *PlayerJump;
    const int32_t feet = hero.Y + 75;
    const int32_t here = hero.X + hero.HalfW;
    int32_t own = here, lower = -1, nearest = 1000;
    for (int32_t i = 0; i < FlyStone->ActiveStones && i < int32_t(JumpObjects.size()); ++i) {
      const TStone& stone = JumpObjects[size_t(i)];
      const int32_t middle = stone.X + (stone.Type == 1 ? 84 : 40);
      if (std::abs(stone.Y - feet) < 30 && std::abs(middle - here) < 90) own = middle;
      if (stone.Y > feet + 60 && stone.Y < 400 && std::abs(middle - here) < nearest) {
        nearest = std::abs(middle - here);
        lower = middle;
      }
    }
    const int32_t x = hero.Y < 220 && lower >= 0 ? lower : own;
    MenuHandler->MouseMove(0, GameAreaLeft + x, GameAreaTop + 240);
  }
  // Waits, acting every tick, until the game gives its result; answers
  // MiniGameWon as the screen shows it, then lets the game end.
  int32_t UntilTheEnd(const std::function<bool()>& Decided, const std::function<void()>& Act) {
    for (int32_t i = 0; i < 5000 && Playing() && !Decided(); ++i) {
      Act();
      Tick();
    }
    const int32_t result = MiniGameWon;
    for (int32_t i = 0; i < 1000 && Playing(); ++i) Tick();
    EXPECT_FALSE(Playing());
    EXPECT_TRUE(RunUntil([] { return Flushed(); }));
    return result;
  }
};

}  // namespace

TEST_F(ChallengeLoopback, TheDrinkingChallengeAndTheGamesOfMapEffectsArePlayed) {
  GatewayProcess gateway(ScenarioFile("mini_game_challenge"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  const bool won = PlayDuel("drinking_duel");
  EXPECT_EQ(ControlForm->FEventKind, 3);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 62u);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();
  EXPECT_NE(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  // The second challenge in event kind 2.
  PlayDuel(nullptr);
  EXPECT_EQ(ControlForm->FEventKind, 2);
  ASSERT_TRUE(RunUntil([] { return Flushed(); })) << gateway.Output();

  // Game 46: the acupoint stages of three, five and seven lights.
  ASSERT_TRUE(StartFromNpc(26, 46)) << gateway.Output();
  ASSERT_TRUE(HitLight);
  EXPECT_TRUE(ClickLights("acupoints_stage.png"));
  EXPECT_EQ(UntilTheEnd([] { return true; }, [] {}), 7);
  EXPECT_TRUE(FollowedUp(true, 46));

  // Game 2, dodging: the hero walked off the missiles' diagonals.
  Later(10100);
  ASSERT_TRUE(StartFromNpc(26, 2)) << gateway.Output();
  ASSERT_TRUE(FightPlayer);
  for (int32_t i = 0; i < 200; ++i) {
    Dodge();
    Tick();
  }
  WriteGameFrame("dodging.png");
  const int32_t dodged = UntilTheEnd([] { return FightPlayer && !FightPlayer->Pending; }, Dodge);
  EXPECT_TRUE(FollowedUp(dodged == 1, 2));

  // Game 5, light-foot jumping: the hero stands on his stone and walks off
  // it onto a lower one before it carries him into the spikes.
  Later(10100);
  ASSERT_TRUE(StartFromNpc(26, 5)) << gateway.Output();
  ASSERT_TRUE(PlayerJump);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 4u);
  const int32_t jumped = UntilTheEnd([] { return PlayerJump && !PlayerJump->Pending; }, StayOffTheSpikes);
  EXPECT_TRUE(FollowedUp(jumped == 1, 5));

  StageCtrl->QuitGame();
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
  const std::vector<std::string> reports = PassedOver(gateway.Output());
  ASSERT_EQ(reports.size(), 1u) << gateway.Output();
  EXPECT_EQ(reports[0], std::string("7c 07 00 00 00 01 00 ") + (won ? "00" : "01")) << gateway.Output();
}
