// The action mini-games as a newcomer sees them: the world stage on the
// sample scene 1201 against the local test gateway, the games' archives
// and cursors taken from the sample data (in place of the tests' pixel
// fixtures), each game started and played a few seconds, its frame written
// to sample_frames/ in the build folder under its scenario's name
// (scripts/screenshots.sh copies them; the sample_frames check reads
// them). A game whose sample pictures are missing draws a bare frame.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/wb_graph.h"
#include "games/action/mini_game_kinds.h"
#include "games/action/DorvGame.h"
#include "platform/files.h"
#include "scene/wb_scene.h"
#include "testkit/gateway_process.h"
#include "testkit/mini_game_loopback.h"
#include "testkit/test_paths.h"

namespace {

class ActionGamesOnSampleData : public MiniGameLoopback {
protected:
  void SetUp() override {
    MiniGameLoopback::SetUp();
    Files::ForceDirectories(DataFolder + "cursor");
    for (const char* name :
         {"pic/DorvGame.mrg", "pic/DorvGB.mrg", "pic/DorvGB2.mrg", "pic/DorvGame2.mrg", "pic/DorvGB3.mrg",
          "pic/DorvGame3.mrg", "pic/DorvGame4.mrg", "pic/CatchPic.mrg", "pic/CatchMan.mrg", "pic/CatchMp.mrg",
          "pic/CatchBG.mrg", "pic/ToadBG.mrg", "pic/ToadPic.mrg", "pic/brel_jpg.mrg", "pic/brel_bmp.mrg",
          "pic/ItemNpc1.mrg", "pic/ItemNpc2.mrg", "pic/KongFu9.mrg", "cursor/Cur80_01.ani", "cursor/Cur80_03.ani",
          "cursor/Cur80_04.ani", "cursor/Cur82_01.ani", "cursor/Cur82_02.ani", "cursor/Cur82_03.ani"})
      CopySample(name);
    Files::ForceDirectories(Files::FromNativePath(TestBuildDir() + "sample_frames"));
  }
  // Starts the game of Kind, lets Play act on it, writes its frame as Name
  // and ends it. The frame must show a scene: many colours, little of the
  // bare black of a missing picture (the jigsaw leaves its board black
  // until pieces are laid on it).
  void Shoot(int32_t Kind, const std::string& Name, const std::function<void()>& Play, double MostBlack = 0.1) {
    SCOPED_TRACE(Name);
    SceneCtrl->StartMiniGame(Kind);
    ASSERT_TRUE(Playing());
    Tick();
    Play();
    ASSERT_TRUE(Playing()) << "the game ended before its frame";
    WriteGameFrame("sample_frames/" + Name + ".png");
    std::set<uint16_t> colours;
    int32_t black = 0;
    for (int32_t y = 4; y < 484; ++y)
      for (int32_t x = 74; x < 714; ++x) {
        const uint16_t p = BackBuffer->ScanLine(y)[x];
        colours.insert(p);
        black += p == 0;
      }
    EXPECT_GT(colours.size(), 48u);
    EXPECT_LT(black, 640 * 480 * MostBlack);
    SceneCtrl->EndMiniGame();
    Later(10100);
  }
  static void Hold(int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, X, Y);
    MenuHandler->MouseDown(mbLeft, 0, X, Y);
  }
  static void Let(int32_t X, int32_t Y) { MenuHandler->MouseUp(mbLeft, 0, X, Y); }
  void Key(uint16_t Code) {
    MenuHandler->KeyDown(Code, 0);
    Tick();
    MenuHandler->KeyUp(Code, 0);
  }
};

TEST_F(ActionGamesOnSampleData, EveryActionGameIsDrawnFromTheSampleData) {
  GatewayProcess gateway(ScenarioFile("catch_games"));
  ASSERT_TRUE(EnteredWorld(gateway, 1201)) << gateway.Output();
  Later(10100);
  // catch_games
  Shoot(12, "catch_games_fruit", [&] {
    Click(300, 300);
    Tick(160);
  });
  Shoot(11, "catch_games_fishing", [&] {
    Tick(150);
    Hold(400, 420);
    Tick(22);
  });
  Shoot(47, "catch_games_people", [&] {
    Click(200, 400);
    Tick(150);
  });
  Shoot(13, "catch_games_bees", [&] {
    MenuHandler->MouseMove(0, 400, 300);
    Tick(200);
  });
  Shoot(15, "catch_games_toad", [&] {
    Key(38);
    Tick(40);
  });
  Shoot(32, "catch_games_differences", [&] {
    Click(400, 300);
    Tick(5);
  });
  // mini_game_challenge
  Shoot(1, "mini_game_challenge_drinking", [&] {
    Tick(110);
    Hold(400, 300);
    Tick(30);
  });
  Shoot(46, "mini_game_challenge_acupoints", [&] { Tick(130); });
  Shoot(3, "mini_game_challenge_dodging", [&] {
    MenuHandler->MouseMove(0, 450, 350);
    Tick(200);
  });
  Shoot(4, "mini_game_challenge_jumping", [&] {
    for (int32_t i = 0; i < 200 && PlayerJump; ++i) {  // the mouse kept over the hero: he stays on his log
      MenuHandler->MouseMove(0, PlayerJump->X + 74 + PlayerJump->HalfW, 300);
      Tick();
    }
  });
  // challenge_birds
  Shoot(25, "challenge_birds", [&] { Tick(260); });
  // jigsaw_paper
  Shoot(26, "jigsaw_paper_paper", [&] { Tick(60); });
  Shoot(8, "jigsaw_paper_eagle", [&] { Tick(60); });
  Shoot(50, "jigsaw_paper_jigsaw", [&] { Tick(20); }, 0.6);
  // needle_flies_blade
  Shoot(9, "needle_flies_blade_tattoo", [&] { Tick(120); });
  Shoot(19, "needle_flies_blade_creatures", [&] { Tick(120); });
  Shoot(27, "needle_flies_blade_flies", [&] {
    Tick(60);
    Key(38);
  });
  Shoot(28, "needle_flies_blade_blade", [&] { Tick(150); });
  // assassins_river
  Shoot(30, "assassins_river_assassins", [&] {
    Click(400, 300);
    Tick(60);
  });
  Shoot(31, "assassins_river_river", [&] {
    Click(400, 300);
    Tick(5);
  });
  Shoot(23, "assassins_river_dolls", [&] { Tick(60); });
  // The games no scenario plays.
  Shoot(7, "mini_game_poison", [&] {
    MenuHandler->MouseMove(0, 400, 300);
    Tick(100);
  });
  Shoot(16, "mini_game_healer", [&] {
    MenuHandler->MouseMove(0, 300, 300);
    Tick(100);
  });
  Shoot(20, "mini_game_magic_ball", [&] { Tick(300); });
  Shoot(29, "mini_game_inner_force", [&] {
    Click(300, 300);
    Tick(50);
  });
}

}  // namespace
