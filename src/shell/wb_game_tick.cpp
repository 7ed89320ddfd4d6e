// One tick of the main timer and the drawing of one frame.
#include <string>

#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_MenuUnit.h"
#include "battle/DZ_Unit.h"
#include "engine/groleuse.h"
#include "engine/wb_db.h"
#include "engine/ZOVTime.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/frame_changes.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "shell/world_stage_hooks.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

void TForm1::DXTimer1Timer() {
  // 1. to 3. The clock, the keep-alive and the server date.
  TickClock = ComputeTickClock();
  const uint32_t tickAtStart = TickClock.Peek();
  if (Ping) Ping->Tick();
  AdvanceServerDate();

  // 4. and 5. The log-in on the match server after the move's disconnect.
  MatchServerStep();

  // 6. The owners' work before the stage's tick (the game-master report).
  const TStageEvent<>& ownersTick = WorldStageHooks().Ticks.MainTimer;
  ownersTick.Run(TickMark::MatchServerDone, TickMark::StageTicked);

  // 7. and 8. The stage's tick and the owners' after it (the assistant's).
  if (StageCtrl) StageCtrl->Tick();
  ownersTick.Run(TickMark::StageTicked, TickMark::End);

  // 9. Drawing, or a battle step while nothing is drawn.
  if (FullScreenMode == 0 && !CanDraw()) {
    InitializeDraw();
    return;
  }
  if (FActive && CanDraw() && StageCtrl && StageCtrl->FDrawAllowed) {
    if (FrameWanted())
      DrawFrame(tickAtStart);
    else
      KeepFrame();
  } else if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle) {
    if (DZ) DZ->StepScene();
  }
}

bool TForm1::FrameWanted() {
  // A change since the last look: draw, and look once more after it. Nothing
  // marked: one frame more shows whether drawing by itself changes the
  // picture (something stepped by its own drawing); while it does, every tick
  // draws. A moment that some drawing waited for (a caret's blink) draws with
  // the rest as settled as it was.
  const FrameChanges changes = TakeFrameChanges(TickClock.Peek());
  if (changes == FrameChanges::Marked) FFrameSettled = false;
  return changes != FrameChanges::None || !FFrameSettled;
}

void TForm1::KeepFrame() {
  // The frame on screen stays; the mouse cursor and the frame count go on as
  // after a drawn one.
  CountFrame();
  if (MouseCursor) MouseCursor->Update();
}

void TForm1::DrawFrame(uint32_t TickAtStart) {
  Display& display = *FApp.GetDisplay();
  Surface& frame = display.Frame();
  // Whatever the drawing reads of the time marks the next frame.
  FrameDrawingScope drawing;
  // The sprite conversions drawn from here on belong to this frame.
  if (MainRole) MainRole->NextFrame();

  // 1. to 4. The stage (which clears the frame as far as its picture leaves
  // it bare), the windows and the interface pictures' housekeeping.
  StageCtrl->DrawStage(frame);
  if (MenuHandler) MenuHandler->Paint();
  if (CachePicDB) CachePicDB->AgePictures();

  // 5. and 6. The battle scene's images and the battle menu.
  if (StageCtrl->FStage == TStage::World && SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle && DZ)
    DZ->DrawBattleImages(frame);
  if (DZ_Menu) DZ_Menu->Paint(frame);

  // 7. The game-master overlay.
  CountFrame();
  if (OwnRole && OwnRoleGameMaster()) {
    DrawGmOverlay(frame);
    MarkFrameChanged();  // its figures are live: a game master's frame is always drawn
  }

  // 8. and 9. The flip and the mouse cursor. The frame is both drawn on and
  // shown, so the carried drag icon goes on it just before it is shown: the
  // picture a separate visible surface shows with the icon drawn after the flip.
  if (MouseCursor) MouseCursor->DrawCarried();
  display.Present();
  drawing.End();
  // Settled: nothing marked while drawing, and either settled before (drawn
  // only for a moment waited for) or the same picture as the one before.
  FFrameSettled = !FrameChangesMarked() && (FFrameSettled || !display.LastPresentChanged());
  if (MouseCursor) MouseCursor->Update();

  // 10. A battle frame lasts at least 25 ms.
  if (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle && IsRoleInBattle()) {
    const uint32_t elapsed = ComputeTickClock() - TickAtStart;
    if (elapsed < 25) CurrentClock().Sleep(25 - elapsed);
  }
}

void TForm1::MatchServerStep() {
  if (!Commute) return;
  if (Commute->FUseMatchSocket && FMatchLoginDone == 0 && !Commute->FMatchSocket->Active()) {
    Commute->ResetForServerMove();
    if (MsgSender) {
      MsgSender->FWalkFromX = 0;
      MsgSender->FWalkFromY = 0;
    }
    // The match server knows the character by its id and a fixed password.
    if (StageCtrl) StageCtrl->Connect(std::to_string(OwnRole ? OwnRoleId() : 0), "480957");
    FMatchLoginDone = 1;
  }
  // The disconnect of the move happened in an earlier tick: the log-in above
  // starts on the next one.
  if (Commute->FMovePending) {
    Commute->FUseMatchSocket = true;
    Commute->FMovePending = false;
  }
}

void TForm1::CountFrame() {
  // Frames presented in the last whole second of the tick clock.
  ++FRateFrames;
  // Skipped ticks count too: the frame shown stays on screen. (The rate shows
  // in the game-master overlay, whose frames are always drawn.)
  if (TickClock.Peek() - FRateSecondStart >= 1000) {
    FFrameRate = FRateFrames;
    FRateFrames = 0;
    FRateSecondStart = TickClock.Peek();
  }
}
