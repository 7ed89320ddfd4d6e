// The scene's mini-game mode (scene mode 3): entering it with the game
// object of a numbered kind, and the routing of the tick, the drawing, the
// mouse and the keys to the running game; and the routing of the dice
// tables of scene mode 4.
#include "chat/important_mes.h"
#include "chat/wb_noteform.h"
#include "engine/wb_range.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/tick_clock.h"
#include "scene/scene_modes.h"
#include "scene/wb_scene.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

int32_t MiniGameWon = 0;

namespace {

// The chat input line of the control panel (right and bottom exclusive).
bool OnChatLine(int32_t X, int32_t Y) { return X >= 281 && X < 617 && Y >= 581 && Y < 595; }

bool SendsStartNotice(int32_t Kind) {
  return !(InRange(Kind, 36, 45) || InRange(Kind, 49, 51) || Kind == 55 || Kind == 56 || InRange(Kind, 61, 64));
}

const TMiniGameKind& KindRow(int32_t Kind) { return SceneModes().Kind(TSceneMode::MiniGame, Kind); }

const TMiniGameKind& RunningKind(const Twb_SceneCtrl& Scene) { return KindRow(int32_t(Scene.FMiniGameKind)); }

int32_t GameMouseX() { return MenuHandler ? MenuHandler->FMouseX : 0; }
int32_t GameMouseY() { return MenuHandler ? MenuHandler->FMouseY : 0; }

}  // namespace

void Twb_SceneCtrl::StartMiniGame(int32_t Kind) {
  FSavedMode = FSceneMode;
  if (Kind != 17) FSceneMode = TSceneMode::MiniGame;
  FMiniGameKind = uint32_t(Kind);
  FMiniGameFromEffect = 0;
  FMiniGameEndAsked = 0;
  FMiniGameRunning = 1;
  if (SendsStartNotice(Kind) && MsgSender) MsgSender->SendFamily8A(std::string(1, '\x0F'));
  for (auto& button : SysButtons)
    if (button) button->FVisible = false;
  if (ImportantMes && MenuHandler) MenuHandler->HideForm(ImportantMes.get());
  if (NoteForm) {
    NoteForm->FDisplayMode = 1;
    NoteForm->FShowHistory = false;
  }
  if (MenuHandler && ControlForm && ControlForm->FChatInput)
    MenuHandler->FocusControl(ControlForm->FChatInput);
  const TMiniGameKind& kind = KindRow(Kind);
  if (kind.Create) kind.Create(Kind);
}

void Twb_SceneCtrl::MiniGameTick() {
  // A game asks for its end from inside its own step or painting; it is
  // ended here, outside them, since the end frees the game object.
  if (FMiniGameEndAsked) {
    EndMiniGame();
    return;
  }
  const TMiniGameKind& kind = RunningKind(*this);
  // A kind without a game: nothing would ever end it, so the scene comes
  // back at once, with nothing judged or sent.
  if (kind.Empty()) return LeaveEmptyMiniGame();
  if (kind.Step) kind.Step(GameMouseX(), GameMouseY());
}

void Twb_SceneCtrl::MiniGameDraw() {
  const TMiniGameKind& kind = RunningKind(*this);
  if (kind.Paint) kind.Paint(GameMouseX(), GameMouseY());
}

void Twb_SceneCtrl::PaintMiniGameLayer(Surface& Target) {
  if (FSceneMode != TSceneMode::MiniGame) return;
  const TMiniGameKind& kind = RunningKind(*this);
  if (kind.SecondLayer) kind.SecondLayer(Target);
}

void Twb_SceneCtrl::MiniGameMouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  const TMiniGameKind& kind = RunningKind(*this);
  if (Button == mbRight) {
    if (kind.RightPress) kind.RightPress(Shift, X, Y);
    return;
  }
  if (Button != mbLeft) return;
  // The game sees the press before the window under it.
  if (kind.LeftPress) kind.LeftPress(Shift, X, Y);
  if (OnChatLine(X, Y) && !(Shift & ssCtrl) && ControlForm && ControlForm->FVisible) {
    if (MenuHandler && ControlForm->FChatInput) MenuHandler->FocusControl(ControlForm->FChatInput);
    return;
  }
  if (MenuHandler) MenuHandler->PopupPress(Button, Shift, X, Y);
}

void Twb_SceneCtrl::MiniGameMouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (Button != mbLeft) return;
  const TMiniGameKind& kind = RunningKind(*this);
  if (kind.LeftRelease) kind.LeftRelease(Shift, X, Y);
}

void Twb_SceneCtrl::MiniGameMouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  const TMiniGameKind& kind = RunningKind(*this);
  if (kind.Move) kind.Move(Shift, X, Y);
}

void Twb_SceneCtrl::MiniGameKeyDown(uint16_t& Key, uint8_t Shift) {
  const TMiniGameKind& kind = RunningKind(*this);
  if (kind.KeyDown) kind.KeyDown(Key, Shift);
  // The chat line stays editable during a game.
  if ((Key == 8 || Key == 13 || Key == 37 || Key == 39) && MenuHandler)
    if (auto* editor = dynamic_cast<Twb_Editor*>(MenuHandler->FFocused)) editor->KeyDown(Key, Shift);
}

void Twb_SceneCtrl::MiniGameKeyUp(uint16_t& Key, uint8_t Shift) {
  const TMiniGameKind& kind = RunningKind(*this);
  if (kind.KeyUp) kind.KeyUp(Key, Shift);
}

bool Twb_SceneCtrl::MiniGameTakesEscape() const {
  return FSceneMode == TSceneMode::MiniGame && RunningKind(*this).TakesEscape;
}

// --- The dice tables (scene mode 4) -------------------------------------------------

// The table may close itself inside its press (the leave button): nothing
// follows the call.
void Twb_SceneCtrl::DiceDraw() {
  if (const auto& draw = SceneModes().Steps(TSceneMode::DiceTable).Draw) draw();
}

void Twb_SceneCtrl::DiceMouseDown(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (const auto& press = SceneModes().Steps(TSceneMode::DiceTable).Press) press(Button, Shift, X, Y);
}

void Twb_SceneCtrl::DiceMouseUp(int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (const auto& release = SceneModes().Steps(TSceneMode::DiceTable).Release) release(Button, Shift, X, Y);
}

void Twb_SceneCtrl::DiceMouseMove(uint8_t Shift, int32_t X, int32_t Y) {
  if (const auto& move = SceneModes().Steps(TSceneMode::DiceTable).Move) move(Shift, X, Y);
}
