// The end of a mini-game: the result report or the map script's event, the
// notes, the interval between judged games, the game master's results, the
// end notice and the effect that started the game.
#include <gtest/gtest.h>

#include "scene/Mirt_EventClass.h"
#include "events/StitchQA.h"
#include "frame/wb_sysbutton.h"
#include "games/action/DorvGame.h"
#include "games/action/pelk_Game.h"
#include "games/luck/shark_games.h"
#include "housing/KDraw.h"
#include "platform/app.h"
#include "platform/cursors.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "testkit/chat_window.h"
#include "testkit/effect_fixture.h"
#include "testkit/own_man.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

namespace {

const std::string EndNotice = Hex("8A 13");
const std::string NotBusy = Hex("24 05 01");

std::string Result(uint8_t Kind, uint8_t Value) { return std::string("n") + char(Kind) + char(Value); }

class MiniGameEnd : public EffectFixture {
protected:
  MiniGameEnd() {
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    SetText(40, "won");
  }
  ~MiniGameEnd() override {
    MouseCursor.reset();
    MenuHandler.reset();
    HomeHandle.reset();
    WeatherManager.reset();
    GoldStoveForm.reset();
    TrainShark.reset();
    SharkGame.reset();
  }
  // Starts the game of effect number Number from an effect of Type whose won
  // event shows text 40 as a notice; answers the effect's row.
  int32_t StartFrom(uint8_t Type, int32_t Number) {
    TMirt_Effect row = Row(Type);
    row.NumB = Number;
    const int32_t n = AddRow(++FEvent, row);
    TMirt_Effect notice = Row(14);
    notice.NumB = 40;
    AddRow(FEvent + 100, notice);
    EventPack->Effects.At(n)->FBattle.WinEvent = FEvent + 100;
    Fire(FEvent);
    Tick();
    TakeRequests();
    QueuedNotices().clear();
    return n;
  }
  void End(int32_t Result) {
    MiniGameWon = Result;
    SceneCtrl->EndMiniGame();
  }
  bool WonEventQueued() const {
    return !SceneCtrl->FEffects.empty() && SceneCtrl->FEffects.back()->FType == 14;
  }
  int32_t FEvent = 0;
};

TEST_F(MiniGameEnd, ADrinkingGameOfAType18EffectIsReported) {
  StartFrom(18, 0);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  End(1);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Result(4, 1), NotBusy}));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("基本内功熟练度加10，酒醉度加最大的一半")});
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
  EXPECT_EQ(SceneCtrl->FMiniGameEndTime, 700000u);
  EXPECT_FALSE(DrinkWine);
}

TEST_F(MiniGameEnd, ADrinkingGameOfAType26EffectRunsTheWonEvent) {
  StartFrom(26, 0);
  End(1);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{EndNotice, NotBusy}));
  EXPECT_TRUE(Notices().empty());
  EXPECT_TRUE(WonEventQueued());
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
}

TEST_F(MiniGameEnd, AGameEndingWithinTenSecondsOfTheLastIsNotJudged) {
  StartFrom(18, 0);
  End(1);
  TickClock += 9999;
  StartFrom(18, 0);
  End(1);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{NotBusy});
  EXPECT_TRUE(Notices().empty());
  EXPECT_FALSE(DrinkWine) << "freed all the same";
  TickClock += 10000;
  StartFrom(18, 0);
  End(1);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Result(4, 1), NotBusy}));
}

TEST_F(MiniGameEnd, TheReportsAndNotesOfTheServerScoredGames) {
  struct Case {
    uint16_t Sect;
    int32_t Number, R;
    std::string Report, Note;  // the note in GB, empty for none
  };
  const Case cases[] = {
      {36, 4, 6, Result(1, 0), GB("能力太差尚待加强")},
      {36, 4, 7, Result(1, 3), GB("搏击格斗熟练度加12")},
      {25, 4, 11, Result(1, 5), GB("基本暗器熟练度加25")},
      {33, 8, 200, Result(5, 127), GB("毒术熟练度加127")},
      {33, 8, 50, Result(5, 50), GB("毒术熟练度加50")},
      {33, 8, 4, Result(5, 4), GB("毒术熟练度加5")},
      {0, 9, 12, Result(7, 9), ""},
      {0, 9, 3, Result(7, 3), ""},
      {0, 12, 300, Result(11, 255), GB("基本身法熟练度加300")},  // a byte on the wire
      {0, 12, 7, Result(11, 7), GB("基本身法熟练度加7")},
      {0, 13, -5, Result(9, 0), ""},
      {0, 13, 400, Result(9, 255), ""},
  };
  for (const Case& c : cases) {
    PlayerRecord(1001).FSectId = c.Sect;
    TickClock += 10000;
    StartFrom(18, c.Number);
    End(c.R);
    const std::vector<std::string> sent = TakeRequests();
    ASSERT_FALSE(sent.empty()) << c.Number << " " << c.R;
    EXPECT_EQ(sent.front(), c.Report) << c.Number << " " << c.R;
    if (!c.Note.empty()) {
      ASSERT_FALSE(Notices().empty()) << c.Number << " " << c.R;
      EXPECT_EQ(Notices().front(), c.Note) << c.Number << " " << c.R;
    }
  }
}

TEST_F(MiniGameEnd, TheGameMasterWinsAndTheScriptGoesOn) {
  OwnRole->FGameMaster = 1;
  StartFrom(26, 26);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 26u);
  End(3);
  EXPECT_TRUE(WonEventQueued());
  OwnRole->FGameMaster = 0;
  SceneCtrl->ClearEffects();
  TickClock += 10000;
  StartFrom(26, 26);
  End(3);
  EXPECT_FALSE(WonEventQueued());
}

TEST_F(MiniGameEnd, ASharkGameSendsOnlyTheEndNotice) {
  TMirt_Effect waiting = Row(1);
  AddRow(1, waiting);
  Fire(1);
  Tick();
  TakeRequests();
  SceneCtrl->StartMiniGame(58);
  EXPECT_TRUE(SharkGame);
  TakeRequests();
  End(1);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{EndNotice});
  EXPECT_FALSE(SharkGame);
  EXPECT_EQ(SceneCtrl->FEffectCount, 1);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 1);
  EXPECT_EQ(SceneCtrl->FMiniGameEndTime, 0u);
}

TEST_F(MiniGameEnd, AQuizOutlivedByASceneChangeOrABattleReportsNothing) {
  StartFrom(18, 17);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town) << "the world goes on";
  // A map change empties the queue; a new effect waits at its head; then
  // a battle starts.
  SceneCtrl->ClearEffects();
  AddRow(50, Row(1));
  Fire(50);
  Tick();
  SceneCtrl->FSceneMode = TSceneMode::Battle;
  End(1);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Battle);
  EXPECT_FALSE(WonEventQueued());
  EXPECT_EQ(SceneCtrl->FEffectCount, 1) << "the new head is not the quiz's";
  EXPECT_EQ(SceneCtrl->FEffectBusy, 1);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{EndNotice, NotBusy}));
}

// The quiz runs beside the world, not in the mini-game mode: the server's
// verdict ends it all the same, once.
TEST_F(MiniGameEnd, TheServersQuizVerdictEndsTheQuizStartedByAnEffect) {
  for (int i = 0; i < SysButtonCount; ++i) SysButtons[i] = std::make_unique<Twb_SysButton>(i);
  StartFrom(26, 17);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_FALSE(SysButtons[0]->FVisible);
  DorvStitchQA = std::make_unique<TDorv_StitchQA>();
  MenuHandler->AddForm(DorvStitchQA.get());
  StageCtrl->Dispatch(181, Hex("10 01"));
  EXPECT_TRUE(WonEventQueued());
  EXPECT_EQ(SceneCtrl->FEffectCount, 1) << "only the won event is left";
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{EndNotice, NotBusy}));
  for (auto& button : SysButtons) EXPECT_TRUE(button->FVisible);
  EXPECT_FALSE(DorvStitchQA);
  EXPECT_EQ(MenuHandler->FForms.Count(), 0);
  // A second verdict finds no quiz running and leaves the won event alone.
  StageCtrl->Dispatch(181, Hex("10 00"));
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_TRUE(WonEventQueued());
  for (auto& button : SysButtons) button.reset();
}

TEST_F(MiniGameEnd, ALocalPlayClosesWithoutAResult) {
  HomeHandle = std::make_unique<Tpelk_homeHandle>();
  HomeHandle->FBoardGame = 1;
  WeatherManager = std::make_unique<TB_WeatherManager>();
  SceneCtrl->StartMiniGame(1);
  TakeRequests();
  End(1);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{NotBusy});
  EXPECT_EQ(HomeHandle->FBoardGame, 0);
  EXPECT_FALSE(WeatherManager);
  EXPECT_FALSE(DrinkWine);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
}

TEST_F(MiniGameEnd, TheInterruptedCursorActionComesBack) {
  GoldStoveForm = std::make_unique<Tpelk_GoldStoveForm>();
  GoldStoveForm->SetVisible(false);
  MouseCursor->FActionMode = 3;
  SceneCtrl->StartMiniGame(2);
  End(0);
  EXPECT_EQ(MouseCursor->Table().Applied(), 89);
  EXPECT_TRUE(GoldStoveForm->FVisible);
  EXPECT_EQ(MouseCursor->FActionMode, 0);
  // Automatic work with a tool starts again.
  OwnRole->FWorkState = 5;
  OwnRole->FAutoWorkMode = 3;
  MouseCursor->FActionMode = 2;
  SceneCtrl->StartMiniGame(2);
  End(0);
  // No piece of the tool is carried: the work stops.
  EXPECT_EQ(OwnRole->FAutoWorkMode, 0);
  EXPECT_EQ(MouseCursor->Table().Applied(), 22);
}

}  // namespace

// A game that asks for its end is ended on the next scene tick: an acupoint
// trial lost at its first stage passed no stage, the player is back on the
// map and the script goes on; a script's lost game runs its lost event.
TEST_F(MiniGameEnd, AGameEndsOnTheTickAfterItAsksAndTheSceneReturnsToTheMap) {
  PlayerRecord(1001).FSectId = 36;
  StartFrom(18, 4);
  ASSERT_TRUE(HitLight);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
  // Three points light up a second apart; then a point off the sequence.
  for (int32_t i = 0; i < 4; ++i) {
    TickClock += 1001;
    SceneCtrl->MiniGameDraw();
  }
  ASSERT_TRUE(HitLight->Input);
  const THitLight::TAcupoint& wrong = HitLight->Points[(HitLight->Sequence[0] + 1) % THitLight::PointCount];
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, wrong.X + 74 + 9, wrong.Y + 4 + 9);
  Tick();
  ASSERT_TRUE(HitLight->Failed);
  TickClock += 4001;
  Tick();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame) << "asked, ended on the next tick";
  Tick();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Result(1, 0), NotBusy}));
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("能力太差尚待加强")});
  EXPECT_EQ(SceneCtrl->FEffectCount, 0);
  EXPECT_EQ(SceneCtrl->FEffectBusy, 0);
  EXPECT_FALSE(HitLight);
  Tick();
  EXPECT_TRUE(TakeRequests().empty()) << "ended once";

  // A script's game that is lost runs the lost event: the inner force
  // circles, left to run out after the first press, end from their painting
  // by leaving the table.
  TickClock += 10000;
  const int32_t n = StartFrom(26, 29);
  SetText(41, "lost");
  TMirt_Effect lost = Row(14);
  lost.NumB = 41;
  AddRow(FEvent + 200, lost);
  EventPack->Effects.At(n)->FBattle.LoseEvent = FEvent + 200;
  Tick();
  ASSERT_TRUE(InterForce);
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 400, 300);
  TickClock += 50000;
  SceneCtrl->MiniGameDraw();
  TickClock += 20;
  SceneCtrl->MiniGameDraw();
  ASSERT_TRUE(InterForce);
  EXPECT_EQ(InterForce->FLost, 1);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame) << "the loss is shown for 6 s";
  TickClock += 6001;
  SceneCtrl->MiniGameDraw();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_FALSE(InterForce);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("98 BE 00 03"), Hex("98 16 05 00"), EndNotice, NotBusy}));
  ASSERT_FALSE(SceneCtrl->FEffects.empty());
  EXPECT_EQ(SceneCtrl->FEffects.back()->NumB, 41);
}
