// The scene's mini-game mode (scene mode 3): entering it with the game
// object of a numbered kind, and the routing of the tick, the drawing, the
// mouse and the keys to the running game; and the routing of the dice
// tables of scene mode 4.
#include "chat/important_mes.h"
#include "chat/wb_noteform.h"
#include "engine/wb_range.h"
#include "events/StitchQA.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "games/action/DorvGame.h"
#include "games/action/mini_games.h"
#include "games/luck/shark_games.h"
#include "games/tables/TVW_Dice_Unit.h"
#include "games/tables/TVW_MultiDice_Unit.h"
#include "games/tables/table_games.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/tick_clock.h"
#include "role/role_helpers.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

int32_t MiniGameWon = 0;

namespace {

// The play area of several action games starts at this screen point.
constexpr int32_t PlayLeft = 74, PlayTop = 4;

// The chat input line of the control panel (right and bottom exclusive).
bool OnChatLine(int32_t X, int32_t Y) { return X >= 281 && X < 617 && Y >= 581 && Y < 595; }

void ApplyScreenCursor(int32_t Shape) {
  if (MouseCursor) MouseCursor->ApplyShape(Shape);
}

bool Carries(uint16_t Item) { return OwnRole && OwnRoleCompareItemCount(Item, 2, 1); }

// Kinds 5, 25 and 64: the bird cursors, the bird list and the game.
void StartBirds(int32_t Birds, int32_t Flocks) {
  if (MouseCursor) {
    CursorTable& table = MouseCursor->Table();
    table.Load(16, "cursor\\Cur80_01.ani");
    table.Load(17, "cursor\\Cur80_03.ani");
    table.Load(18, "cursor\\Cur80_04.ani");
  }
  ApplyScreenCursor(16);
  BirdList.assign(size_t(Birds), 0);
  Bird = std::make_unique<TBird>(Flocks);
}

// Kind 5's birds by the level of the own art 2503.
int32_t BirdCount() {
  const int32_t level = GetLearnedArtLevel(2503);
  if (level >= 1 && level <= 20) return 9;
  if (level >= 21 && level <= 45) return 18;
  if (level >= 46 && level <= 70) return 27;
  if (level >= 71 && level <= 300) return 36;
  return 18;
}

// Kind 6's paper value from the own art 3202.
int32_t PaperValue() {
  const int32_t level = GetLearnedArtLevel(3202);
  if (level < 0) return 0;
  return level >= 49 ? 9 : level % 40;
}

int32_t HitLightStrength() {
  if (Carries(50659)) return 9;
  if (Carries(50658)) return 7;
  if (Carries(50657)) return 5;
  return 3;
}

template <typename T, typename... Args>
void MakeIfNone(std::unique_ptr<T>& Game, Args... A) {
  if (!Game) Game = std::make_unique<T>(A...);
}

void CreateGame(int32_t Kind) {
  switch (Kind) {
    case 1: case 62: DrinkWine = std::make_unique<TMirt_DrinkWine>(150); break;
    case 2: HitLight = std::make_unique<THitLight>(0, 0); break;
    case 3:
      FightPlayer = std::make_unique<TPlayer>();
      EnemyFight = std::make_unique<TEnemyFight>();
      ThrownObjects.assign(7, 0);
      break;
    case 4:
      FlyStone = std::make_unique<TFlyStone>();
      PlayerJump = std::make_unique<TPlayerJump>();
      break;
    case 5: {
      const int32_t birds = BirdCount();
      StartBirds(birds, birds / 9);
      break;
    }
    case 6: Paper = std::make_unique<TDorv_Paper>(PaperValue() + 1); break;
    case 7: case 49:
      ApplyScreenCursor(-1);
      Poison = std::make_unique<TPoison>();
      break;
    case 8: BigEagle = std::make_unique<TBigEagle>(); break;
    case 9: CarveBee = std::make_unique<Ttul_CarveBee>(); break;
    case 11: case 53: CatchFish = std::make_unique<TVW_CatchFishHandle>(); break;
    case 12: case 54: Fruit = std::make_unique<CFruit>(); break;
    case 13: Bee = std::make_unique<CBee>(); break;
    case 14: CatchMan = std::make_unique<TVW_CatchManHandle>(0); break;
    case 47: CatchMan = std::make_unique<TVW_CatchManHandle>(1); break;
    case 48: CatchMan = std::make_unique<TVW_CatchManHandle>(2); break;
    case 52: CatchMan = std::make_unique<TVW_CatchManHandle>(3); break;
    case 60: CatchMan = std::make_unique<TVW_CatchManHandle>(4); break;
    case 15: FireToad = std::make_unique<TVW_FireToadHandle>(); break;
    case 16: Hospital = std::make_unique<TMirt_Hos>(); break;
    case 17:
      if (MsgSender) MsgSender->SendFamily94(13, 0, 0, std::string());
      break;
    case 18: HitLight = std::make_unique<THitLight>(HitLightStrength(), 0); break;
    case 19:
      MakeIfNone(CarveBee);
      CarveBee->FRepeat = 1;
      break;
    case 20:
      MakeIfNone(MagicBall, 0);
      MagicBall->FActive = 1;
      break;
    case 21: OddEvenGame = std::make_unique<Tpelk_OddEvenGame>(); break;
    case 22: WantCake = std::make_unique<TZOV_WantCake>(); break;
    case 23: FindDirtDollGame = std::make_unique<Tpelk_FindDirtDollGame>(); break;
    case 24: case 33: case 34: case 35: case 50: {
      const int32_t variant = Kind == 24 ? 0 : Kind == 33 || Kind == 50 ? 1 : Kind - 32;
      Jigsaw = std::make_unique<TDorv_Jigsaw>(variant);
      Jigsaw->Start();
      break;
    }
    case 25: case 64: StartBirds(15, 5); break;
    case 26: case 51: case 63: Paper = std::make_unique<TDorv_Paper>(1); break;
    case 27: FlapFly = std::make_unique<Tkiv_FlapFly>(); break;
    case 28: FastBlade = std::make_unique<TFim_FastBlade>(); break;
    case 29: InterForce = std::make_unique<Tpelk_InterForce>(); break;
    case 30: case 61: KillAssassin = std::make_unique<Tpelk_KillAssassin>(); break;
    case 31: PassRiver = std::make_unique<Tpelk_PassRiver>(); break;
    case 32: FindError = std::make_unique<TMorel_FindError>(); break;
    case 36: GoGame = std::make_unique<TB_GoGame>(); break;
    case 37: ChessMan = std::make_unique<Tpelk_ChessMan>(); break;
    case 38: MakeIfNone(ZovMj); break;
    case 39: GoBang = std::make_unique<TB_GoBang>(); break;
    case 46: HitLight = std::make_unique<THitLight>(0, 1); break;
    case 55: MakeIfNone(ChessMJ); break;
    case 56: MakeIfNone(Poker); break;
    case 57: MakeIfNone(TrainShark); break;
    case 58: MakeIfNone(SharkGame); break;
    case 59: MakeIfNone(SharkRace); break;
    default: break;
  }
}

bool SendsStartNotice(int32_t Kind) {
  return !(InRange(Kind, 36, 45) || InRange(Kind, 49, 51) || Kind == 55 || Kind == 56 || InRange(Kind, 61, 64));
}

}  // namespace

void Twb_SceneCtrl::StartMiniGame(int32_t Kind) {
  FSavedMode = FSceneMode;
  if (Kind != 17) FSceneMode = TSceneMode::MiniGame;
  FMiniGameKind = uint32_t(Kind);
  FMiniGameFromEffect = 0;
  FMiniGameEndAsked = 0;
  if (SendsStartNotice(Kind) && MsgSender) MsgSender->SendFamily8A(std::string(1, '\x0F'));
  for (auto& button : SysButtons)
    if (button) button->FVisible = false;
  if (ImportantMes && MenuHandler) MenuHandler->HideForm(ImportantMes.get());
  if (NoteForm) {
    NoteForm->FViewMode = 1;
    NoteForm->FShowChat = 0;
  }
  if (MenuHandler && ControlForm && ControlForm->FChatInput)
    MenuHandler->FocusControl(ControlForm->FChatInput);
  CreateGame(Kind);
}

void Twb_SceneCtrl::MiniGameTick() {
  // A game asks for its end from inside its own tick or drawing; it is
  // ended here, outside them, since the end frees the game object.
  if (FMiniGameEndAsked) {
    EndMiniGame();
    return;
  }
  const int32_t x = MenuHandler ? MenuHandler->FMouseX : 0, y = MenuHandler ? MenuHandler->FMouseY : 0;
  const int32_t k = int32_t(FMiniGameKind);
  if ((k == 1 || k == 62) && DrinkWine) DrinkWine->Tick();
  else if (InList(k, {2, 18, 46}) && HitLight) HitLight->Tick();
  else if (k == 3 && FightPlayer && EnemyFight) {
    FightPlayer->Tick(x - PlayLeft, y - PlayTop);
    EnemyFight->Tick();
  } else if (k == 4 && FlyStone && PlayerJump) {
    FlyStone->Tick();
    PlayerJump->Tick(x - PlayLeft);
  } else if (InList(k, {5, 25, 64}) && Bird) Bird->Tick(x - PlayLeft, y - PlayTop);
  else if (InList(k, {6, 26, 51, 63}) && Paper) Paper->Tick();
  else if ((k == 7 || k == 49) && Poison) Poison->Tick(x - PlayLeft, y - PlayTop);
  else if (k == 8 && BigEagle) BigEagle->Tick();
  else if ((k == 9 || k == 19) && CarveBee) {
    Ttul_CarveBee& bee = *CarveBee;
    bee.FAimX = x + bee.FAimOffsetX;
    bee.FAimY = y + bee.FAimOffsetY;
    bee.Tick();
    if (x >= bee.FNeedleLeft && x < bee.FNeedleRight && y >= bee.FNeedleTop && y < bee.FNeedleBottom &&
        MouseCursor)
      MouseCursor->SetShape(5);
  } else if ((k == 11 || k == 53) && CatchFish) CatchFish->Tick();
  else if ((k == 12 || k == 54) && Fruit) Fruit->Tick();
  else if (k == 13 && Bee) Bee->Tick();
  else if (InList(k, {14, 47, 48, 52, 60}) && CatchMan) CatchMan->Tick();
  else if (k == 16 && Hospital) Hospital->Tick();
  else if (k == 20 && MagicBall) MagicBall->Tick();
  else if (InList(k, {24, 33, 34, 35, 50}) && Jigsaw) Jigsaw->Tick();
  else if (k == 27 && FlapFly) FlapFly->Tick();
  else if (k == 28 && FastBlade) FastBlade->Tick();
  else if (k == 32 && FindError) FindError->Tick();
  else if (k == 55 && ChessMJ) ChessMJ->Tick();
  else if (k == 56 && Poker) Poker->Tick();
  else if (k == 57 && TrainShark) TrainShark->Tick();
  else if (k == 58 && SharkGame) SharkGame->Tick();
  else if (k == 59 && SharkRace) SharkRace->Tick();
}

void Twb_SceneCtrl::MiniGameDraw() {
  const int32_t x = MenuHandler ? MenuHandler->FMouseX : 0, y = MenuHandler ? MenuHandler->FMouseY : 0;
  const int32_t k = int32_t(FMiniGameKind);
  if ((k == 1 || k == 62) && DrinkWine) DrinkWine->Draw();
  else if (InList(k, {2, 18, 46}) && HitLight) HitLight->Draw();
  else if (k == 3 && FightPlayer && EnemyFight) {
    EnemyFight->Draw();
    FightPlayer->Draw();
  } else if (k == 4 && FlyStone && PlayerJump) {
    FlyStone->Draw();
    PlayerJump->Draw();
  } else if (InList(k, {5, 25, 64}) && Bird) Bird->Draw();
  else if (InList(k, {6, 26, 51, 63}) && Paper) Paper->Draw();
  else if ((k == 7 || k == 49) && Poison) Poison->Draw(x - PlayLeft, y - PlayTop);
  else if (k == 8 && BigEagle) BigEagle->Draw();
  else if ((k == 9 || k == 19) && CarveBee) CarveBee->Draw();
  else if ((k == 11 || k == 53) && CatchFish) CatchFish->Draw();
  else if ((k == 12 || k == 54) && Fruit) Fruit->Draw();
  else if (k == 13 && Bee) Bee->Draw();
  else if (InList(k, {14, 47, 48, 52, 60}) && CatchMan) CatchMan->Draw();
  else if (k == 15 && FireToad) FireToad->Draw();
  else if (k == 16 && Hospital) Hospital->Draw();
  else if (k == 20 && MagicBall) MagicBall->Draw();
  else if (k == 21 && OddEvenGame) OddEvenGame->Draw();
  else if (k == 22 && WantCake) WantCake->Paint();
  else if (k == 23 && FindDirtDollGame) FindDirtDollGame->Draw();
  else if (InList(k, {24, 33, 34, 35, 50}) && Jigsaw) Jigsaw->Draw();
  else if (k == 27 && FlapFly) FlapFly->Draw();
  else if (k == 28 && FastBlade) FastBlade->Draw();
  else if (k == 29 && InterForce) InterForce->Draw();
  else if ((k == 30 || k == 61) && KillAssassin) KillAssassin->Draw();
  else if (k == 31 && PassRiver) PassRiver->Draw();
  else if (k == 32 && FindError) FindError->Draw();
  else if (k == 37 && ChessMan) ChessMan->Draw();
  else if (k == 38 && ZovMj) ZovMj->Paint();
  else if (MenuHandler) {
    Twb_MenuHandler& handler = *MenuHandler;
    if (k == 36 && GoGame) GoGame->Paint(handler);
    else if (k == 39 && GoBang) GoBang->Paint(handler);
    else if (k == 55 && ChessMJ) ChessMJ->Paint(handler);
    else if (k == 56 && Poker) Poker->Paint(handler);
    else if (k == 57 && TrainShark) TrainShark->Paint(handler);
    else if (k == 58 && SharkGame) SharkGame->Paint(handler);
    else if (k == 59 && SharkRace) SharkRace->Paint(handler);
  }
}

namespace {

// The left press, by kind, before the chat line and the window manager.
void LeftPressToGame(int32_t k, uint8_t S, int32_t X, int32_t Y) {
  const int32_t B = mbLeft;
  if ((k == 1 || k == 62) && DrinkWine) {
    DrinkWine->FHolding = 1;
    DrinkWine->FReleased = 0;
  } else if (InList(k, {2, 18, 46}) && HitLight) {
    HitLight->FAimX = X - PlayLeft;
    HitLight->FAimY = Y - PlayTop;
  } else if (k == 4 && PlayerJump) {
    PlayerJump->FLeftPress = 1;
  } else if (InList(k, {5, 25, 64}) && Bird) {
    Bird->FPressX = X - PlayLeft;
    Bird->FPressY = Y - PlayTop;
    ApplyScreenCursor(17);
  } else if (InList(k, {6, 26, 51, 63}) && Paper) {
    if (Paper->FPressEnabled) Paper->FPressed = 1;
    Paper->FPressTime = TickClock;
  } else if ((k == 7 || k == 49) && Poison) {
    Poison->FPressX = X - PlayLeft;
    Poison->FPressY = Y - PlayTop;
    Poison->FPressed = 1;
  } else if (k == 8 && BigEagle) {
    BigEagle->Press(TickClock);
  } else if ((k == 9 || k == 19) && CarveBee) {
    Ttul_CarveBee& bee = *CarveBee;
    if (X >= bee.FNeedleLeft && X < bee.FNeedleRight && Y >= bee.FNeedleTop && Y < bee.FNeedleBottom) {
      bee.FNeedleHeld = 1;
      bee.FAimOffsetX = (bee.FNeedleLeft + bee.FNeedleRight) / 2 - X - 55;
      bee.FAimOffsetY = (bee.FNeedleTop + bee.FNeedleBottom) / 2 - Y - 41;
    }
  } else if ((k == 11 || k == 53) && CatchFish) CatchFish->MouseDown(B, S, X, Y);
  else if ((k == 12 || k == 54) && Fruit) Fruit->MouseDown(X, Y);
  else if (k == 13 && Bee) Bee->MouseDown(X, Y);
  else if (InList(k, {14, 47, 48, 52, 60}) && CatchMan) CatchMan->MouseDown(B, S, X, Y);
  else if (k == 15 && FireToad) FireToad->MouseDown(B, S, X, Y);
  else if (k == 16 && Hospital) Hospital->MouseDown(X, Y, B);
  else if (k == 21 && OddEvenGame) OddEvenGame->MouseDown(B, S, X, Y);
  else if (k == 22 && WantCake) WantCake->MouseDown(B, S, X, Y);
  else if (k == 23 && FindDirtDollGame) FindDirtDollGame->MouseDown(B, S, X, Y);
  else if (InList(k, {24, 33, 34, 35, 50}) && Jigsaw) Jigsaw->MouseDown(X, Y);
  else if (k == 29 && InterForce) InterForce->MouseDown(B, S, X, Y);
  else if ((k == 30 || k == 61) && KillAssassin) KillAssassin->MouseDown(B, S, X, Y);
  else if (k == 31 && PassRiver) PassRiver->MouseDown(B, S, X, Y);
  else if (k == 32 && FindError) FindError->MouseDown(X, Y);
  else if (k == 36 && GoGame) GoGame->MouseDown(B, S, X, Y);
  else if (k == 37 && ChessMan) ChessMan->MouseDown(B, S, X, Y);
  else if (k == 38 && ZovMj) ZovMj->MouseDown(B, S, X, Y);
  else if (k == 39 && GoBang) GoBang->MouseDown(B, S, X, Y);
  else if (k == 55 && ChessMJ) ChessMJ->MouseDown(B, S, X, Y);
  else if (k == 56 && Poker) Poker->MouseDown(B, S, X, Y);
}

void RightPressToGame(int32_t k, uint8_t S, int32_t X, int32_t Y) {
  const int32_t B = mbRight;
  if (k == 4 && PlayerJump) PlayerJump->FRightPress = 1;
  else if (k == 16 && Hospital) Hospital->MouseDown(X, Y, B);
  else if (k == 38 && ZovMj) ZovMj->MouseDown(B, S, X, Y);
  else if (k == 57 && TrainShark) TrainShark->Attack(X, Y);
}

}  // namespace

void Twb_SceneCtrl::MiniGameMouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  const int32_t k = int32_t(FMiniGameKind);
  if (Button == mbRight) {
    RightPressToGame(k, Shift, X, Y);
    return;
  }
  if (Button != mbLeft) return;
  LeftPressToGame(k, Shift, X, Y);
  if (OnChatLine(X, Y) && !(Shift & ssCtrl) && ControlForm && ControlForm->FVisible) {
    if (MenuHandler && ControlForm->FChatInput) MenuHandler->FocusControl(ControlForm->FChatInput);
    return;
  }
  if (MenuHandler) MenuHandler->PopupPress(Button, Shift, X, Y);
}

void Twb_SceneCtrl::MiniGameMouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (Button != mbLeft) return;
  const int32_t k = int32_t(FMiniGameKind), B = mbLeft;
  if ((k == 1 || k == 62) && DrinkWine) {
    DrinkWine->FHolding = 0;
    DrinkWine->FReleased = 1;
  } else if (InList(k, {5, 25, 64}) && Bird) {
    Bird->FReleaseX = X - PlayLeft;
    Bird->FReleaseY = Y - PlayTop;
    ApplyScreenCursor(16);
  } else if (InList(k, {6, 26, 51, 63}) && Paper) {
    Paper->FPressed = 0;
  } else if ((k == 7 || k == 49) && Poison) {
    Poison->FReleaseX = X - PlayLeft;
    Poison->FReleaseY = Y - PlayTop;
    Poison->FPressed = 0;
  } else if ((k == 9 || k == 19) && CarveBee) {
    CarveBee->FNeedleHeld = 0;
  } else if ((k == 11 || k == 53) && CatchFish) CatchFish->MouseUp(B, Shift, X, Y);
  else if (k == 13 && Bee) Bee->MouseUp(X, Y);
  else if (InList(k, {14, 47, 48, 52, 60}) && CatchMan) CatchMan->MouseUp(B, Shift, X, Y);
  else if (k == 15 && FireToad) FireToad->MouseUp(B, Shift, X, Y);
  else if (InList(k, {24, 33, 34, 35, 50}) && Jigsaw) Jigsaw->MouseUp(X, Y);
  else if (k == 37 && ChessMan) ChessMan->MouseUp(B, Shift, X, Y);
  else if (k == 38 && ZovMj) ZovMj->MouseUp(B, Shift, X, Y);
}

void Twb_SceneCtrl::MiniGameMouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  const int32_t k = int32_t(FMiniGameKind);
  if (k == 15 && FireToad) FireToad->MouseMove(Shift, X, Y);
  else if (k == 37 && ChessMan) ChessMan->MouseMove(Shift, X, Y);
  else if (k == 38 && ZovMj) ZovMj->MouseMove(Shift, X, Y);
  else if (k == 55 && ChessMJ) ChessMJ->MouseMove(Shift, X, Y);
  else if (k == 57 && TrainShark) TrainShark->MouseMove(X, Y);
  else if (k == 58 && SharkGame) SharkGame->MouseMove(X, Y);
}

void Twb_SceneCtrl::MiniGameKeyDown(uint16_t& Key, uint8_t Shift) {
  const int32_t k = int32_t(FMiniGameKind);
  constexpr uint8_t AllThree = ssShift | ssAlt | ssCtrl;
  if ((k == 9 || k == 19) && CarveBee) {
    if (Key == 45 && (Shift & AllThree) == AllThree && CarveBee->FLives < 15) ++CarveBee->FLives;
  } else if (InList(k, {14, 47, 48, 52, 60}) && CatchMan) {
    CatchMan->KeyDown(Key);
  } else if (k == 15 && FireToad) {
    FireToad->KeyDown(Key, Shift);
  } else if (k == 20 && MagicBall) {
    MagicBall->KeyDown(Key, Shift);
  } else if (k == 27 && FlapFly) {
    FlapFly->KeyDown(Key, Shift);
  } else if (k == 28 && FastBlade) {
    FastBlade->KeyDown(Key);
  }
  // The chat line stays editable during a game.
  if ((Key == 8 || Key == 13 || Key == 37 || Key == 39) && MenuHandler)
    if (auto* editor = dynamic_cast<Twb_Editor*>(MenuHandler->FFocused)) editor->KeyDown(Key, Shift);
}

void Twb_SceneCtrl::MiniGameKeyUp(uint16_t& Key, uint8_t Shift) {
  const int32_t k = int32_t(FMiniGameKind);
  if (k == 15 && FireToad) FireToad->KeyUp(Key, Shift);
  else if (k == 27 && FlapFly) FlapFly->KeyUp(Key, Shift);
}

// --- The dice tables (scene mode 4) -------------------------------------------------

// The table may close itself inside its press (the leave button): nothing
// follows the call.
void Twb_SceneCtrl::DiceDraw() {
  if (FDiceKind == 0 && DiceHandle) DiceHandle->Paint();
  else if (FDiceKind == 1 && MultiDiceHandle) MultiDiceHandle->Paint();
}

void Twb_SceneCtrl::DiceMouseDown(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (FDiceKind == 0 && DiceHandle) DiceHandle->MouseDown(Button == mbRight, X, Y);
  else if (FDiceKind == 1 && MultiDiceHandle) MultiDiceHandle->MouseDown(X, Y);
}

void Twb_SceneCtrl::DiceMouseUp(int32_t, uint8_t, int32_t, int32_t) {
  if (FDiceKind == 0 && DiceHandle) DiceHandle->MouseUp();
  else if (FDiceKind == 1 && MultiDiceHandle) MultiDiceHandle->MouseUp();
}

// The team table takes no moves.
void Twb_SceneCtrl::DiceMouseMove(uint8_t, int32_t X, int32_t Y) {
  if (FDiceKind == 0 && DiceHandle) DiceHandle->MouseMove(X, Y);
}
