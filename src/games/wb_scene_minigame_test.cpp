// The mini-game mode: entering it with the game of a kind, and where the
// tick, the drawing, the mouse and the keys go while it lasts; the dice
// tables of scene mode 4.
#include <gtest/gtest.h>

#include "chat/wb_noteform.h"
#include "engine/wb_file.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "games/action/DorvGame.h"
#include "games/action/Fruit.h"
#include "games/action/VW_CatchFish.h"
#include "games/action/VW_CatchMan.h"
#include "games/action/mini_game_kinds.h"
#include "games/action/tul_CarveBee.h"
#include "games/luck/shark_games.h"
#include "games/tables/TVW_Dice_Unit.h"
#include "games/tables/TVW_MultiDice_Unit.h"
#include "games/tables/table_games.h"
#include "platform/app.h"
#include "platform/cursors.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/catch_game_pictures.h"
#include "testkit/effect_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

namespace {

// Frees every game object the mode can make.
void FreeGames() {
  for (int32_t kind = 0; kind <= LastMiniGameKind; ++kind)
    if (MiniGameKindOf(kind).Free) MiniGameKindOf(kind).Free();
  if (SceneCtrl) SceneCtrl->FlushReleasedGames();
  DiceHandle.reset();
  MultiDiceHandle.reset();
}

class MiniGameMode : public EffectFixture {
protected:
  MiniGameMode() {
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    for (int i = 0; i < SysButtonCount; ++i) SysButtons[i] = std::make_unique<Twb_SysButton>(i);
  }
  ~MiniGameMode() override {
    FreeGames();
    for (auto& button : SysButtons) button.reset();
    ControlForm.reset();
    MouseCursor.reset();
    MenuHandler.reset();
  }
  void Learn(uint16_t Art, uint16_t Level) {
    TWugonSlot& slot = OwnRole->FArts[OwnRole->FArtCount++];
    slot.Id = Art;
    slot.Level = Level;
  }
  void Restart(int32_t Kind) {
    FreeGames();
    SceneCtrl->FSceneMode = TSceneMode::Town;
    TakeRequests();
    SceneCtrl->StartMiniGame(Kind);
  }
  void MakeControlPanel() {
    ControlForm = std::make_unique<Twb_ControlForm>();
    MenuHandler->AddForm(ControlForm.get());
    ControlForm->SetVisible(true);
  }
};

TEST_F(MiniGameMode, TheQuizKeepsTheModeButNotifiesAndHidesTheButtons) {
  SceneCtrl->FSavedMode = TSceneMode::OpenMap;
  SceneCtrl->StartMiniGame(17);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_EQ(SceneCtrl->FSavedMode, TSceneMode::Town);
  EXPECT_EQ(SceneCtrl->FMiniGameKind, 17u);
  EXPECT_EQ(TakeRequests(), (std::vector<std::string>{Hex("8A 0F"), Hex("94 0D")}));
  for (auto& button : SysButtons) EXPECT_FALSE(button->FVisible);
  EXPECT_FALSE(NoteForm->FShowHistory);
  SceneCtrl->StartMiniGame(2);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
}

TEST_F(MiniGameMode, SomeKindsStartWithoutANotice) {
  for (int32_t kind = 0; kind <= 64; ++kind) {
    Restart(kind);
    const std::vector<std::string> sent = TakeRequests();
    const bool notice = !sent.empty() && sent.front() == Hex("8A 0F");
    const bool quiet = (kind >= 36 && kind <= 45) || (kind >= 49 && kind <= 51) || kind == 55 ||
                       kind == 56 || kind >= 61;
    EXPECT_EQ(notice, !quiet) << kind;
  }
}

TEST_F(MiniGameMode, TheBirdsFollowTheArtLevelAndThePaperItsValue) {
  // The game's level shows in its speed and its chirp interval.
  struct Birds {
    int32_t Level, Count, Speed, ChirpEvery;
  };
  for (const Birds c : {Birds{45, 18, 9, 6}, Birds{46, 27, 10, 5}, Birds{20, 9, 8, 7}, Birds{71, 36, 11, 4},
                        Birds{0, 18, 9, 6}, Birds{301, 18, 9, 6}, Birds{-1, 18, 9, 6}}) {
    OwnRole->FArtCount = 0;
    if (c.Level >= 0) Learn(2503, uint16_t(c.Level));
    Restart(5);
    ASSERT_TRUE(Bird);
    EXPECT_EQ(BirdList.size(), size_t(c.Count)) << c.Level;
    EXPECT_EQ(Bird->Speed, c.Speed) << c.Level;
    EXPECT_EQ(Bird->ChirpEvery, c.ChirpEvery) << c.Level;
  }
  EXPECT_EQ(MouseCursor->Table().Applied(), 16);
  // The hands are the data folder's, wherever the client was started.
  WriteBirdCursors(DataFolder);
  Restart(5);
  for (int32_t slot : {16, 17, 18}) EXPECT_TRUE(MouseCursor->Table().HasCursor(slot)) << slot;
  EXPECT_EQ(MouseCursor->Table().FileOf(18), DataFolder + "cursor\\Cur80_04.ani");
  Restart(25);
  EXPECT_EQ(BirdList.size(), 15u);
  EXPECT_EQ(Bird->Speed, 10);
  EXPECT_EQ(Bird->ChirpEvery, 4);
  // The paper's level shows in its cut step, 17 - level; levels past 17
  // (art levels 17-39) are held to 17; the last entry of the art counts.
  struct Paper {
    int32_t Level, Step;
  };
  for (const Paper c : {Paper{48, 8}, Paper{49, 7}, Paper{80, 7}, Paper{40, 16}, Paper{-1, 16}, Paper{15, 1},
                        Paper{17, 0}, Paper{39, 0}}) {
    OwnRole->FArtCount = 0;
    if (c.Level >= 0) Learn(3202, uint16_t(c.Level));
    Restart(6);
    ASSERT_TRUE(::Paper);
    EXPECT_EQ(::Paper->FStep, c.Step) << c.Level;
  }
  OwnRole->FArtCount = 0;
  Learn(3202, 2);
  Learn(3202, 9);
  Restart(6);
  EXPECT_EQ(::Paper->FStep, 7);
  Restart(26);
  EXPECT_EQ(::Paper->FStep, 16);
}

TEST_F(MiniGameMode, TheObjectsOfTheKinds) {
  Restart(14);
  EXPECT_EQ(CatchMan->FVariant, 0);
  Restart(60);
  EXPECT_EQ(CatchMan->FVariant, 4);
  Restart(35);
  EXPECT_EQ(Jigsaw->FVariant, 3);
  EXPECT_EQ(Jigsaw->FPieceCount, 64) << "its grid is set up";
  Restart(50);
  EXPECT_EQ(Jigsaw->FVariant, 1);
  EXPECT_EQ(Jigsaw->FPieceCount, 32);
  Restart(46);
  EXPECT_EQ(HitLight->StagePoints, 3);
  EXPECT_EQ(HitLight->FinalPoints, 7);
  EXPECT_EQ(HitLight->SingleStage, 0);
  Restart(18);
  EXPECT_EQ(HitLight->StagePoints, 3);
  EXPECT_EQ(HitLight->SingleStage, 3);
  Restart(7);
  EXPECT_EQ(MouseCursor->Table().Shown(), TShownPointer::Hidden);
  // Kinds 19 and 20 take up the object that exists.
  Restart(9);
  Ttul_CarveBee* bee = CarveBee.get();
  SceneCtrl->StartMiniGame(19);
  EXPECT_EQ(CarveBee.get(), bee);
  EXPECT_EQ(CarveBee->Mode, 1);
}

TEST_F(MiniGameMode, PressesReleasesTicksAndDrawsGoToTheGameOfTheKind) {
  struct Case {
    int32_t Kind;
    const std::vector<std::string>* Calls;  // of the kind's object
    std::vector<std::string> Want;
  };
  Restart(11);
  // Fishing holds the button from the left press and casts at the release.
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 200, 300);
  EXPECT_TRUE(CatchFish->FButtonHeld);
  CatchFish->FGauge = TVW_CatchFishHandle::GaugePieces;
  SceneCtrl->MiniGameMouseUp(mbLeft, 0, 201, 401);
  EXPECT_FALSE(CatchFish->FButtonHeld);
  EXPECT_EQ(CatchFish->FCast.Visible, 1);
  EXPECT_EQ(CatchFish->FCast.X, 201);
  EXPECT_EQ(CatchFish->FCast.Y, 381);
  SceneCtrl->MiniGameMouseDown(mbRight, 0, 200, 300);
  EXPECT_FALSE(CatchFish->FButtonHeld);
  // The healer's right press changes its tool.
  Restart(16);
  EXPECT_EQ(Hospital->FTool, 1);
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 200, 300);
  EXPECT_EQ(Hospital->FTool, 1);
  SceneCtrl->MiniGameMouseDown(mbRight, 0, 200, 300);
  EXPECT_EQ(Hospital->FTool, 0);
  // The mahjong table keeps the mouse's place and releases its scroll
  // arrows on the release; its frame runs the start state's stopwatch.
  Restart(38);
  SceneCtrl->MiniGameMouseMove(1, 7, 8);
  EXPECT_EQ(ZovMj->FMouseX, 7);
  EXPECT_EQ(ZovMj->FMouseY, 8);
  ZovMj->FScrollUp = 1;
  SceneCtrl->MiniGameMouseUp(mbLeft, 0, 7, 8);
  EXPECT_EQ(ZovMj->FScrollUp, 0);
  SceneCtrl->MiniGameDraw();
  ASSERT_TRUE(ZovMj->FStartTimer);
  EXPECT_FALSE(ZovMj->FStartTimer->Idle());
  // The play area of the action games starts at (74, 4).
  MenuHandler->FMouseX = 100;
  MenuHandler->FMouseY = 50;
  Restart(49);
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 80, 10);
  EXPECT_EQ(Poison->FPressX, 6);
  EXPECT_EQ(Poison->FPressY, 6);
  EXPECT_EQ(Poison->FPressed, 1);
  Restart(64);
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 174, 104);
  EXPECT_EQ(Bird->PressX, 100);
  EXPECT_EQ(MouseCursor->Table().Applied(), 17);
  SceneCtrl->MiniGameMouseUp(mbLeft, 0, 84, 14);
  EXPECT_EQ(Bird->ReleaseY, 10);
  EXPECT_EQ(MouseCursor->Table().Applied(), 16);
  // The eagle's man jumps only while he stands.
  Restart(8);
  BigEagle->FPose = 0;
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 1, 1);
  EXPECT_FALSE(BigEagle->FJumping);
  BigEagle->FPose = 1;
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 1, 1);
  EXPECT_TRUE(BigEagle->FJumping);
  EXPECT_EQ(BigEagle->FJumpStart, 700000u);
  // The shark games draw only when their object exists.
  Restart(57);
  SceneCtrl->MiniGameDraw();
  SceneCtrl->MiniGameMouseDown(mbRight, 0, 3, 4);
  EXPECT_EQ(TrainShark->FAttacking, 1) << "a right press bites";
  TrainShark.reset();
  SceneCtrl->MiniGameDraw();
}

TEST_F(MiniGameMode, WorkLeftForAGameAndTheStoveGoOnDuringIt) {
  MirtWork = std::make_unique<TMirt_Work>();
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  GoldStoveForm = std::make_unique<Tpelk_GoldStoveForm>();
  OwnRole->FJing = 100;  // energy for the work
  OwnRole->FWorkTool = 45010;  // an axe
  OwnRole->FWorkState = 5;
  for (const uint8_t left : {0, 2}) {
    Restart(11);
    MouseCursor->FActionMode = left;
    MouseCursor->SetShape(0);  // the menu took the work cursor away
    MirtWork->FWorkKind = 1;
    MirtWork->FWorkStart = 0;
    HighLevelSkill->FStoveRemaining = 1;
    GoldStoveForm->FRunStart = TickClock - Tpelk_GoldStoveForm::RunMs;
    SceneCtrl->Tick();
    ASSERT_EQ(SceneCtrl->FSceneMode, TSceneMode::MiniGame);
    EXPECT_EQ(GoldStoveForm->FRunStart, TickClock) << "the stove's servant runs on";
    EXPECT_EQ(MirtWork->FWorkStart, left ? TickClock : 0u) << int(left);
    TickClock += 8001;
    TakeRequests();
    SceneCtrl->Tick();
    EXPECT_EQ(MirtWork->FWorkStart, left ? TickClock : 0u) << int(left);
    EXPECT_EQ(TakeRequests().size(), left ? 1u : 0u) << "one gathering step every 8 s";
  }
  MouseCursor->FActionMode = 0;
  GoldStoveForm.reset();
  HighLevelSkill.reset();
  MirtWork.reset();
}

TEST_F(MiniGameMode, TheBeeGamesNeedleAndItsExtraLives) {
  Restart(9);
  Ttul_CarveBee& bee = *CarveBee;
  ASSERT_TRUE(CarveNeedle);
  CarveNeedle->MoveTo(100, 200);  // the grab square (151, 237)-(159, 245)
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 159, 240);  // the right edge is outside
  EXPECT_EQ(bee.Dragging, 0);
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 152, 238);
  EXPECT_EQ(bee.Dragging, 1);
  // The offsets are the needle's corner less the mouse point.
  EXPECT_EQ(bee.GrabOffsetX, 100 - 152);
  EXPECT_EQ(bee.GrabOffsetY, 200 - 238);
  uint16_t insert = 45;
  SceneCtrl->MiniGameKeyDown(insert, ssShift | ssCtrl);
  EXPECT_EQ(bee.Lives, 5);
  for (int i = 0; i < 12; ++i) SceneCtrl->MiniGameKeyDown(insert, ssShift | ssAlt | ssCtrl);
  EXPECT_EQ(bee.Lives, 15);
  SceneCtrl->MiniGameMouseUp(mbLeft, 0, 0, 0);
  EXPECT_EQ(bee.Dragging, 0);
}

TEST_F(MiniGameMode, TheChatLineStaysUsableDuringAGame) {
  MakeControlPanel();
  Restart(12);
  MenuHandler->FlushQueues();
  // A press on the chat line goes to the game, then focuses the line.
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 281, 581);
  EXPECT_EQ(Fruit->FCatcher.TargetX, 281);
  EXPECT_EQ(MenuHandler->FFocused, ControlForm->FChatInput);
  // With Ctrl held, or on the excluded right edge, the window manager has it.
  MenuHandler->FocusControl(nullptr);
  SceneCtrl->MiniGameMouseDown(mbLeft, ssCtrl, 300, 590);
  EXPECT_NE(MenuHandler->FFocused, ControlForm->FChatInput);
  SceneCtrl->MiniGameMouseDown(mbLeft, 0, 617, 590);
  EXPECT_NE(MenuHandler->FFocused, ControlForm->FChatInput);
  EXPECT_EQ(Fruit->FCatcher.TargetX, 617) << "the game has every press";
  // Backspace reaches the focused chat editor besides the game.
  MenuHandler->FocusControl(ControlForm->FChatInput);
  ControlForm->FChatInput->SetText("ab");
  uint16_t backspace = 8;
  SceneCtrl->MiniGameKeyDown(backspace, 0);
  EXPECT_EQ(ControlForm->FChatInput->FText, "a");
}

TEST_F(MiniGameMode, TheDiceTableOfTheKind) {
  DiceHandle = std::make_unique<TVW_DiceHandle>(TSceneMode::OpenMap);
  MultiDiceHandle = std::make_unique<TVW_MultiDiceHandle>(TSceneMode::OpenMap);
  SceneCtrl->FSceneMode = TSceneMode::DiceTable;
  // A move reaches only the house table, and only while it is the kind.
  SceneCtrl->FDiceKind = 1;
  SceneCtrl->DiceMouseMove(0, 300, 170);
  EXPECT_EQ(DiceHandle->FMouseX, 0);
  SceneCtrl->FDiceKind = 0;
  SceneCtrl->DiceMouseMove(0, 300, 170);
  EXPECT_EQ(DiceHandle->FMouseX, 300);
  // A press on the leave button closes the table of the kind alone.
  SceneCtrl->FDiceKind = 1;
  SceneCtrl->DiceMouseDown(mbLeft, 0, 600, 420);
  EXPECT_FALSE(MultiDiceHandle);
  ASSERT_TRUE(DiceHandle);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::OpenMap);
  SceneCtrl->FDiceKind = 0;
  SceneCtrl->DiceMouseDown(mbLeft, 0, 600, 420);
  EXPECT_FALSE(DiceHandle);
}

}  // namespace
