#pragma once
// The mouse cursor manager: the pointer's shape (a slot of the screen's
// cursor table, filled from the cursor files of the data folder) and the
// state of the cursor actions: target picks, a locked action cursor, a
// carried ground item or body, a timed action, repeating work and the
// practice notes. The frame loop calls Update after every flip; the input
// routing reads the state and calls the picks.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/cursors.h"

class TMapObject;
class THoveredRef;

// What the cursor asks of the game: the own character, the scene, the
// command window, the ships and the placed world objects. The game installs
// one as CursorGame; without it the cursor keeps only its own state. Every
// operation does nothing (or answers no) until the game overrides it.
class TCursorGame {
public:
  virtual ~TCursorGame() = default;

  // --- The per-frame update ------------------------------------------------
  // The character's second-hand test (shapes 23 and 24 follow it).
  virtual bool SecondHandTest() { return false; }
  // The number of the non-player character under the mouse; -1 for anything else.
  virtual int32_t HoveredNpcNumber(const THoveredRef&) { return -1; }

  // --- Picks -----------------------------------------------------------------
  // The map view's offset: a frame point plus it is a map point.
  virtual void MapViewOffset(int32_t& X, int32_t& Y) { X = Y = 0; }
  // A placed world object under the mouse gets a click; false when none is.
  virtual bool ClickHoveredPlacedObject(const THoveredRef&) { return false; }
  // The command window uses the waiting area item.
  virtual void UseAreaItem(int16_t, int16_t, uint8_t) {}
  // The command window's pick that the character's marriage choice arms
  // (the proposal to the character picked).
  virtual std::function<void()> CommandWindowPick() { return nullptr; }
  // The ground's two placement flags and the house editor's placement value.
  virtual void ClearPlacements() {}
  // The ground's placement flag alone (a cancelled placement pick).
  virtual void ClearGroundPlacement() {}
  // Shortcut slots of the character.
  virtual void RefreshShortcut(uint8_t) {}
  virtual void RefreshShortcutIfBusy(uint8_t) {}
  // The slot's fields cleared when its page is the shortcut page shown.
  virtual void ClearShortcutOnShownPage(uint8_t) {}
  virtual void ClearTarget() {}
  // The shared list window holds a pending item.
  virtual bool SharedListPending() { return false; }
  virtual void SetGroundWorkCursor() {}
  virtual void RestartAction() {}

  // --- Actions and work --------------------------------------------------------
  // The scene's busy time stamped with the tick clock.
  virtual void StampBusyTime() {}
  virtual void SetWorkBusy(bool) {}
  virtual bool HasWorkEnergy() { return false; }
  // The character finds a work spot for the tool in hand.
  virtual bool FindWorkSpot() { return false; }
  // The spot found becomes the character's work target.
  virtual void SetWorkTarget() {}
  // The character's work state: 1 start, 2 continue, 3 stop.
  virtual void SetWorkState(int32_t) {}
  virtual void ClearWorkFlag() {}
  // The scene's head effect is finished.
  virtual void EndEffect() {}
  virtual void FocusChatEditor() {}
  virtual void HideInventory() {}
  // The practice window's press; Plain adds that the action kind and the
  // shape are 0 (for a time-up of any other shape).
  virtual void PressPractice(bool Plain) { (void)Plain; }
  // The composition window's next step; false when it does not loop.
  virtual bool NextCompositionStep() { return false; }
  // The automatic work's next step and its end, with the held tool.
  virtual void StepAutoWork() {}
  virtual void StopAutoWork() {}
  virtual void SetWorkMode(int32_t) {}
  // The partner of the paired practice that the command window keeps (the
  // inviter the player accepted), forgotten as it is taken; 0 for none.
  virtual int32_t TakePairPracticePartner() { return 0; }
};

extern TCursorGame* CursorGame;

class Twb_Cursor {
public:
  // Loads the base table into the screen's cursor table.
  Twb_Cursor();

  uint8_t FCarrying = 0;       // something follows the mouse
  uint8_t FDragIconShown = 0;  // the drag icon surface is drawn under the mouse
  uint8_t FLocked = 0;         // an action cursor is active
  int32_t FLastPickShape = 0;  // shape of the last pick, for picking again
  int32_t FShape = 0;          // current shape number (cursor-table slot)
  TMapObject* FCarried = nullptr;  // the carried ground item or body; cleared when it goes
  std::function<void()> OnPick;
  int16_t FAreaX = 0, FAreaY = 0;
  uint8_t FAreaKind = 0;
  int32_t FTimedDuration = 0;  // ms of the timed action; the practice notes' step counter
  uint8_t FActionKind = 0;     // 0 none; 1, 2, 3 placement actions (2 shows the arrow)
  std::function<void(uint32_t ElapsedMs)> OnTimedAction;
  uint8_t FPicking = 0;        // the next press is a target pick
  uint32_t FTimedStart = 0;
  uint8_t FShortcutSlot = 255; // shortcut-bar slot that started the action, 255 none
  uint32_t FStudyTick = 0;     // tick clock of the last manual study
  uint32_t FLastInnerForceTick = 0;  // tick clock of the last neili practice request
  uint32_t FPracticeNoteTime = 0;
  uint32_t FLastShotTime = 0;   // tick clock of the last cannon shot (shape 57)
  uint8_t FConfirmOnClick = 0; // the next press confirms the open OK/Cancel dialog
  uint8_t FWorkState = 0;      // 0 none, 1 one-shot work, 2 repeating work
  uint8_t FWorkKind = 0;       // 4: the work kind the press routing stops
  uint16_t FItemCode = 0;      // item of an item action waiting for its target
  uint8_t FTimedActive = 0;

  // The action the player left for the game-table menu (0 none, 1 practice,
  // 2 work cursor, 3 item or furnace action), resumed when the menu, the
  // board-game hall or the mini-game closes.
  uint8_t FActionMode = 0;
  // The action click with no target: the pending pick callback runs and
  // the cursor returns to shape 0.
  void ActionClick(int32_t, int32_t, int32_t, int32_t) {
    if (OnPick) {
      const std::function<void()> pick = OnPick;
      OnPick = nullptr;
      pick();
    }
    SetShape(0);
  }

  // The screen's cursor table.
  CursorTable& Table() { return FTable; }

  // Shows Slot over the window (the system arrow for 0).
  void ApplyShape(int32_t Shape);
  // Ignored while FConfirmOnClick is set or for the current shape; shows
  // the arrow while FActionKind is 2, keeping the shape asked for.
  void SetShape(int32_t Shape);
  // No change when equal; unlocking also returns to shape 0.
  void SetLocked(bool Locked);
  void SetDragging(bool Value) { FCarrying = Value; }
  void SetTimedDuration(int32_t Value) { FTimedDuration = Value; }
  void BeginTargetPick(std::function<void()> Callback);
  void SetAreaItem(int16_t X, int16_t Y, uint8_t Kind);
  // Loads FileName, a path under the data folder, into Slot of the table.
  void LoadDataCursor(int32_t Slot, const std::string& FileName);
  // Loads FileName (a path under the data folder) into Slot and locks that
  // shape; Mode 2 also marks the scene busy with work.
  void SetActionCursor(int32_t Mode, int32_t Slot, const std::string& FileName);
  void StartTimedAction(int32_t Duration, std::function<void(uint32_t)> Callback);
  // Drops what is carried, ends picking and any action cursor and returns
  // to the plain shape 0.
  void CancelMode();

  // The cursors loaded on demand.
  void LoadToolCursors(uint16_t ItemCode);
  void LoadSecondCursors(uint16_t ItemCode);
  void LoadNpcCursor(int32_t Number);
  void LoadEffectCursor(int32_t Type);

  // Once per frame after the flip.
  void Update();
  // Once per frame: while an image's drag is carried, the drag icon surface
  // at the mouse, its centre on the mouse point.
  void DrawCarried();

  // A left press in pick mode; Y before X, as the routing passes them.
  void Pick(int32_t Button, uint8_t Shift, int32_t Y, int32_t X);
  // A right press in pick mode.
  void CancelPick();
  // A right press on nothing: the last pick's shape and pick mode again.
  void RestorePick();

  // Work and action completion.
  bool RepeatWork(uint8_t Start);
  void ActionResult(int32_t Kind);
  void ActionTimeUp();
  // While a timed action runs and has time left (the scene tick): the
  // practice shapes' progress notes.
  void PracticeTick();

private:
  // Data folder + "cursor\cur" + Name.
  void LoadNamed(int32_t Slot, const std::string& Name);
  void Notice(const std::string& Text);
  void EndAction();
  // What every action result and time-up ends with, by the shape the
  // action had (Shape): repeating work goes on, other actions end, a
  // composition (48) ends only where its own step says.
  void EndOfResult(int32_t Shape);

  CursorTable FTable;
};

// The one cursor manager, made with the core windows.
extern std::unique_ptr<Twb_Cursor> MouseCursor;

// The practice notes (1 to 6) shown while practising.
std::string PracticeText(int32_t Number);
