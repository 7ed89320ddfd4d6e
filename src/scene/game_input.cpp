// The game's steps of the window manager's input routing: the scene modes,
// the battle, the cursor actions, the practice gates, the map objects and
// the walk command, at their places between the toolkit's own steps.
#include "scene/game_input.h"

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_MenuUnit.h"
#include "battle/DZ_Unit.h"
#include "chat/notice.h"
#include "chat/wb_noteform.h"
#include "scene/Mirt_EventClass.h"
#include "frame/dorv_form.h"
#include "frame/wb_controlform.h"
#include "scene/building_grid.h"
#include "scene/housing_maps.h"
#include "items/ComChoose.h"
#include "net/wb_msgsender.h"
#include "world/pets.h"
#include "platform/app.h"
#include "platform/clipboard.h"
#include "platform/gb_text.h"
#include "role/role_helpers.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "items/zov_showmap.h"
#include "scene/world_map.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/created/BuildLight.h"
#include "skills/created/KFDemo.h"
#include "skills/windows/DrillWugon.h"
#include "scene/scene_modes.h"
#include "ui/game_input_steps.h"
#include "ui/map_object.h"
#include "ui/wb_cursor.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/vehicle_state.h"
#include "world/wb_man.h"

// A mode other than NoScene proves that SceneCtrl exists. The routing steps below rely on this
// when they call SceneCtrl right after comparing the mode, without a null test.
TSceneMode SceneMode() { return SceneCtrl ? SceneCtrl->FSceneMode : TSceneMode::NoScene; }

bool IsMapMode(TSceneMode Mode) {
  return Mode == TSceneMode::OpenMap || Mode == TSceneMode::Town || Mode == TSceneMode::HqMap ||
         Mode == TSceneMode::HomeGrounds;
}

bool SceneBusy() { return SceneCtrl && (SceneCtrl->FSceneChangePending || SceneCtrl->FEffectBusy); }

bool EventPackIdle() { return !EventPack || !EventPack->FInputHold; }

// State 9 is the same value WalkPress tests before it refuses a walk with the unconscious notice;
// 0 also stands for no own role.
int32_t OwnUnconscious() { return OwnRole ? OwnRole->FStates[9] : 0; }

void ShowRoutingNotice(const char* Utf8) {
  Notice(GB(Utf8), 0);
}

namespace {

// A feature mode's steps, when its owner registered them.
void ModePress(TSceneMode Mode, int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  // An unregistered step is an empty function, so a mode without an owner ignores the event; the
  // three helpers below work the same way.
  if (const auto& press = SceneModes().Steps(Mode).Press) press(Button, Shift, X, Y);
}
void ModeRelease(TSceneMode Mode, int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (const auto& release = SceneModes().Steps(Mode).Release) release(Button, Shift, X, Y);
}
void ModeMove(TSceneMode Mode, uint8_t Shift, int32_t X, int32_t Y) {
  if (const auto& move = SceneModes().Steps(Mode).Move) move(Shift, X, Y);
}
void ModeArrowKey(TSceneMode Mode, uint16_t Key) {
  if (const auto& arrow = SceneModes().Steps(Mode).ArrowKey) arrow(Key);
}

// The gates of the practice and camp-choice windows let presses pass while
// these dialogs are up (or when they do not exist).
bool ShownOrAbsent(const Twb_GrBasic* Window) { return !Window || Window->FVisible; }

Twb_GrBasic* SharedMessageBox() { return MessageForm.get(); }
Twb_GrBasic* SharedOkCancel() { return OKCancelForm.get(); }
Twb_GrBasic* SharedTextInput() { return TextInputForm.get(); }

// The OK button of the visible OK/Cancel dialog, else of the countdown
// confirmation.
Twb_GrBasic* ConfirmOkButton() {
  if (OKCancelForm && OKCancelForm->FVisible) return OKCancelForm->FOKButton;
  return Dorv_OKCancelForm ? Dorv_OKCancelForm->FOKButton : nullptr;
}

// The shared list window's item waiting for its action.
void ClearSharedListPendingItem() {
  if (Dorv_Form) Dorv_Form->FPendingSlot = 0;
}

bool IsPlacedWorldObject(const THoveredRef& Object) {
  // The answer is false for a window and for nothing hovered, since neither yields a map object.
  const TMapObject* object = Object.MapObject();
  return object && object->IsPlacedWorldObject();
}

// A button of the control panel (or of the whisper-target window).
bool IsPanelButton(const Twb_GrBasic* Control, bool OrWhisperWindow) {
  if (!Control || !dynamic_cast<const Twb_Button*>(Control) || !Control->FParent) return false;
  // Only direct children of the panel count; a button nested in another control inside it does not
  // match.
  if (ControlForm && Control->FParent == ControlForm.get()) return true;
  return OrWhisperWindow && SelectTalkerForm && Control->FParent == SelectTalkerForm.get();
}

// A press on the chat window: left as a double click, right as a right
// press. False for other buttons.
bool PressChatWindow(Twb_GrBasic& Chat, int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  if (Button == mbLeft)
    Chat.DblClick();
  else if (Button == mbRight)
    Chat.RightMouseDown(Shift, X, Y);
  else
    return false;
  return true;
}

// A press while an action cursor is locked; true when it was used.
bool ActionClick(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  // The result matters to CursorActionPress: true means the press was used up by the dialog, the
  // panel, the chat or the ended action, false lets the caller cancel the drill or the automatic
  // choice. MouseCursor must exist, which PressBeforeMiddle checks first.
  Twb_Cursor& cursor = *MouseCursor;
  Twb_GrBasic* hovered = M.FHovered.Control();
  // With this flag a press anywhere goes to the confirmation's OK button, whatever lies under the
  // mouse, and is used up even when no such button exists.
  if (cursor.FConfirmOnClick) {
    if (Twb_GrBasic* ok = ConfirmOkButton()) ok->MouseDown(Shift, X, Y);
    return true;
  }
  if (IsPanelButton(hovered, true)) {
    hovered->MouseDown(Shift, X, Y);
    return true;
  }
  if (hovered && NoteForm && hovered == NoteForm.get()) {
    PressChatWindow(*hovered, Button, Shift, X, Y);
    return true;
  }
  // With the stove window open, any press that gets this far ends the run and frees the cursor;
  // shape 89 additionally breaks off the composing and tells the server before the counters are
  // cleared.
  if (GoldStoveForm) {
    if (cursor.FShape == 89) {
      SceneModes().ComposeBroken();
      if (MsgSender) MsgSender->SendWork1F();
      ShowRoutingNotice("合成中断");
    }
    GoldStoveForm->FRunStart = 0;
    if (HighLevelSkill) HighLevelSkill->FStoveRemaining = 0;
  } else {
    // Without the stove window the practice time and flag are cleared for every cursor shape, but
    // only shape 88 goes on to free the cursor. For shapes such as 45 and 48 the false result
    // leaves the cancelling to CursorActionPress.
    if (!HighLevelSkill) return false;
    HighLevelSkill->FPracticeTime = 0;
    ComposePractising = false;
    if (cursor.FShape != 88) return false;
  }
  cursor.SetShape(0);
  // Unlocking has to accompany the shape change: while FLocked stays set, CursorActionPress goes
  // on claiming presses.
  cursor.SetLocked(false);
  return true;
}

// An action left aside for the game tables waits behind them: a press on the
// game-kind menu or on the hall opened from it is theirs, not the action's,
// which the tick carries on until the tables' close restores it.
bool PressForTheGameTables(const Twb_MenuHandler& M) {
  if (!MouseCursor || MouseCursor->FActionMode == 0) return false;
  const Twb_GrBasic* hovered = M.FHovered.Control();
  if (!hovered) return false;
  return SceneModes().TakesActionPress(hovered);
}

// Presses while an action cursor is locked; true when the press ends here.
bool CursorActionPress(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Cursor& cursor = *MouseCursor;
  if (!cursor.FLocked) return false;
  // The drill case comes first, so it also applies to action kind 3; kinds 1 and 2 skip it and
  // fall to the general case below. A press that ActionClick does not use only raises FCancel
  // here, and the cursor stays locked.
  if (DrillWugon && cursor.FActionKind != 1 && cursor.FActionKind != 2 && cursor.FShape == 45) {
    if (!ActionClick(M, Button, Shift, X, Y)) DrillWugon->FCancel = 1;
    return true;
  }
  if (cursor.FShape == 48 && ComChooseForm2) {
    if (!ActionClick(M, Button, Shift, X, Y)) {
      ComChooseForm2->FAutoOn = false;
      ClearSharedListPendingItem();
    }
    return true;
  }
  // Here the press ends whether or not ActionClick used it. Kind 3 alone falls through, so its
  // presses reach the ordinary steps although the cursor is locked.
  if (cursor.FActionKind != 3) {
    ActionClick(M, Button, Shift, X, Y);
    return true;
  }
  return false;
}

// While the practice window or the camp choice is open, presses elsewhere
// stop (unless a shared dialog is up).
bool PracticeGateStops(const Twb_MenuHandler& M) {
  const Twb_Cursor& cursor = *MouseCursor;
  const Twb_GrBasic* hovered = M.FHovered.Control();
  const auto on = [hovered](const Twb_GrBasic* Window, const auto& Buttons) {
    // A press over nothing is on neither the window nor its buttons, so an open practice window
    // also stops presses on the bare ground.
    if (!hovered) return false;
    if (hovered == Window) return true;
    for (const Twb_GrBasic* button : Buttons)
      if (hovered == button) return true;
    return false;
  };
  // The gates close only when both dialogs exist and are hidden. The camp-choice gate further down
  // needs the shared text input to exist and be hidden as well.
  const bool dialogsUp = ShownOrAbsent(SharedMessageBox()) || ShownOrAbsent(SharedOkCancel());
  if (DrillWugon && !(cursor.FActionKind >= 1 && cursor.FActionKind <= 3) &&
      !on(DrillWugon.get(), DrillWugon->FButtons) && !dialogsUp)
    return true;
  if (SceneModes().GatesPress(hovered) && !dialogsUp && !ShownOrAbsent(SharedTextInput()))
    return true;
  return false;
}

// The work cursor (shape 22) on the open map; true when the press ends here.
bool WorkCursorPress(int32_t Button, uint8_t Shift, int32_t X, int32_t Y, const THoveredRef& Hovered) {
  Twb_Cursor& cursor = *MouseCursor;
  // False passes the press on to the later steps, true swallows it. Action kind 2 and a busy own
  // role therefore leave shape 22 without any special treatment.
  if (SceneMode() != TSceneMode::OpenMap || cursor.FShape != 22 || cursor.FActionKind == 2) return false;
  if (OwnRole && OwnRole->FBusy) return false;
  Twb_GrBasic* hovered = Hovered.Control();
  // Panel buttons and the chat window are served before the work is touched, so the player can use
  // them without ending it.
  if (Button == mbLeft && IsPanelButton(hovered, false)) {
    hovered->MouseDown(Shift, X, Y);
    return true;
  }
  if (hovered && NoteForm && hovered == NoteForm.get() &&
      PressChatWindow(*hovered, Button, Shift, X, Y))
    return true;
  Twb_Man* own = OwnMan();
  // In action state 1 the press is swallowed before StopMove, so neither the movement nor the work
  // changes.
  if (own && own->FActionState == 1) return true;
  if (own) own->StopMove();
  const int32_t ground = MirtDraw ? MirtDraw->FWorkSpotKind : -1;
  // When the tool suits the ground, the press has only stopped the movement and the work goes on.
  // Without MirtDraw the ground kind is -1.
  if (OwnRole && IsGatheringTool(ground, OwnRole->FWorkTool)) return true;
  // The work ends.
  if (OwnRole) OwnRole->ClearWorkTarget();
  cursor.SetShape(0);
  if (OwnRole) OwnRole->RefreshShortcut(cursor.FShortcutSlot);
  if (MirtDraw) MirtDraw->FWorkHover = 0;
  if (MirtWork) MirtWork->StopWork();
  cursor.FWorkState = 0;
  ClearSharedListPendingItem();
  return true;
}

// A pending work spot on the open map; true when the press ends here.
bool PendingSpotPress(const THoveredRef& Hovered) {
  // Work mode 0 is the pending state. Setting it to 1 below makes the next press return false here
  // and act normally; a press on a placed world object is swallowed and leaves the spot pending.
  if (SceneMode() != TSceneMode::OpenMap || !HighLevelSkill || HighLevelSkill->FWorkMode != 0) return false;
  if (IsPlacedWorldObject(Hovered)) return true;
  if (OwnRole)
    HighLevelSkill->StopAutoWork(HighLevelSkill->FResourceKind, HighLevelSkill->FWorkArea,
                                 OwnRole->FWorkToolCharges, OwnRole->FWorkToolDurability,
                                 int32_t(OwnRole->FWorkTool));
  HighLevelSkill->FWorkMode = 1;
  MouseCursor->SetShape(0);
  MouseCursor->FPicking = 0;
  if (SceneCtrl) SceneCtrl->FTimedAction = 0;
  return true;
}

// The walk command: a left press on nothing.
void WalkPress(const Twb_MenuHandler& M, int32_t X, int32_t Y) {
  if (M.FModal || !SceneCtrl || SceneBusy()) return;
  // A press within 250 ms of the end of a battle starts no walk: at 250 the test still returns, at
  // 251 it passes. The unsigned difference stays right when the tick clock wraps.
  if (TickClock - M.FBattleEndTime <= 250) return;
  if (OwnRole && OwnRole->FBusy) return;
  if (StageCtrl->FStage != TStage::World || X < 0 || Y < 0 || X >= 800 || Y >= 600) return;
  const TSceneMode mode = SceneMode();
  // The four walking modes check the role's states and the move lock. The layout editors and the
  // sea zone editor reach the switch without these checks, as no walk starts there.
  if (mode == TSceneMode::OpenMap || mode == TSceneMode::Town || mode == TSceneMode::HqMap || mode == TSceneMode::HomeGrounds) {
    if (OwnRole) {
      if (OwnRole->FParalysed > 0) return ShowRoutingNotice("麻痹中......");
      if (OwnRole->FSealed > 0) return ShowRoutingNotice("封穴中......");
      if (OwnRole->FStates[9] > 0) return ShowRoutingNotice("昏迷中......");
      if (OwnRole->FAwaitingReply) return ShowRoutingNotice("稍待对方回应");
    }
    if (StageCtrl->FMoveLock) return;
  }
  int32_t mapX = X + (MapCtrl ? MapCtrl->FViewLeft : 0);
  const int32_t mapY = Y + (MapCtrl ? MapCtrl->FViewTop : 0);
  // The map point handed on has an even coordinate sum; an odd one moves a pixel to the right, so
  // (101, 200) becomes (102, 200). Comparing with 0 instead of 1 also catches negative odd sums.
  if ((mapX + mapY) % 2 != 0) mapX += 1;
  Twb_Man* own = OwnMan();
  // A member of a team goes where its leader takes him.
  if (own && own->FGroup && !own->FIsGroupLeader) return;
  switch (mode) {
    case TSceneMode::OpenMap:
      // Work state 5 keeps the own man where he is, so the press is dropped before the cart, boat
      // and jump cases are looked at.
      if (!wb_Mans || (OwnRole && OwnRole->FWorkState == 5)) break;
      // A seated passenger of a carriage or ferry stays in his seat.
      if (OwnRole && OwnRole->FCartId != 0) break;
      if (OwnRole && OwnRole->FBoatId) {
        // On the deck the press walks the deck; off it the captain steers.
        if (VehicleState().OnDeck())
          wb_Mans->PlanSail(mapX, mapY);
        else
          VehicleState().SteerOwnShip(mapX, mapY);
      } else if (wb_Mans->JumpMode) {
        wb_Mans->JumpTo(mapX, mapY);
      } else {
        wb_Mans->PlanWalkGround(mapX, mapY);
      }
      break;
    case TSceneMode::Town: {
      const int32_t area = SceneCtrl->FMapNo;
      // PressPlot is asked only on maps 21000 to 21009 and 22000 to 22006. When it declines, the
      // press becomes an ordinary walk, as it does at once on map 21010.
      if (((area >= 21000 && area <= 21009) || (area >= 22000 && area <= 22006)) &&
          HousingMaps().PressPlot(mapX, mapY))
        break;
      if (wb_Mans) wb_Mans->PlanWalkScene(mapX, mapY);
      break;
    }
    case TSceneMode::HqMap:
    case TSceneMode::HomeGrounds:
      if (wb_Mans) wb_Mans->PlanWalkBuilding(mapX, mapY);
      break;
    case TSceneMode::HqLayoutEditing:
    case TSceneMode::HomeLayoutEditing:
      // PressScene takes no point: the editor works from the mouse position that MoveBeforeGate
      // hands it through SetMousePos.
      if (TLayoutEditor* editor = ArrangingEditor(mode)) editor->PressScene();
      break;
    case TSceneMode::SeaZoneEditor:
      // The sea zone editor receives the screen point, not the map point computed above.
      ModePress(mode, mbLeft, 0, X, Y);
      break;
    default:
      break;
  }
}

// The end of a left or right press that no step above stopped.
void EndOfPress(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X, int32_t Y) {
  Twb_GrBasic* hovered = M.FHovered.Control();
  // The test for a hovered control comes first, because a null hover would otherwise equal a
  // MapForm that does not exist. The flag is cleared along with hiding, so the next press is not
  // taken for a closing one.
  if (M.FMapShown && hovered && (hovered == MapForm.get() || SceneModes().IsMapWindow(hovered))) {
    M.FMapShown = 0;
    M.HideForm(hovered);
    return;
  }
  if (M.FShowMapShown && hovered && hovered == ShowMap.get()) {
    M.FShowMapShown = 0;
    M.HideForm(hovered);
    return;
  }
  const TSceneMode mode = SceneMode();
  // These two modes get the press before the test for an empty hover, so a press over a window
  // reaches them too; only a modal window keeps it away. The battle and dice steps below need
  // nothing under the mouse.
  if (mode == TSceneMode::ShipBuilding && !M.FModal) ModePress(mode, Button, Shift, X, Y);
  if (mode == TSceneMode::LightBuilder && !M.FModal && BuildLight) BuildLight->MouseDown(Button, Shift, X, Y);
  if (!M.FHovered.Empty()) return;
  if (mode == TSceneMode::Battle && InBattle()) {
    if (DZ) DZ->MouseDown(X, Y, Button);
    return;
  }
  // Only left presses go to the dice table here; PressBeforePopups has already given it the right
  // ones.
  if (mode == TSceneMode::DiceTable && Button == mbLeft) SceneCtrl->DiceMouseDown(Button, Shift, X, Y);
  Twb_Man* own = OwnMan();
  if (Button == mbRight && mode == TSceneMode::OpenMap && own && own->NowMap == 6457 && OwnRole &&
      OwnRole->FMarkerFlag && !OwnRole->FMarkerFlag2 && MsgSender)
    MsgSender->SendRaceMarkerPress();
}

void ClearChatScreen() {
  if (!NoteForm) return;
  NoteForm->ClearHistory();
  ShowRoutingNotice("荧幕对话清除");
}

void ArrowKey(uint16_t Key, TSceneMode Mode) {
  if (Mode == TSceneMode::ShipBuilding) return ModeArrowKey(Mode, Key);
  // Busy values 1 to 499 block the arrow keys; 0 and anything from 500 up let them through.
  if (OwnRole && OwnRole->FBusy > 0 && OwnRole->FBusy < 500) return;
  // The map scrolls 1 down, 2 right, 3 up, 4 left; the layout editors' views
  // move 1 up, 2 down, 3 left, 4 right. No setting switches keyboard
  // scrolling off.
  const int32_t scroll = Key == VK_UP ? 3 : Key == VK_DOWN ? 1 : Key == VK_LEFT ? 4 : 2;
  // The last alternative stands for the right arrow, which holds because KeyOnScene passes arrow
  // keys only. The up arrow thus gives 3 for the map and 1 for the editor.
  const int32_t view = Key == VK_UP ? 1 : Key == VK_DOWN ? 2 : Key == VK_LEFT ? 3 : 4;
  // The direction stays set after this call until KeyUpBeforeFocus writes 0 on the release of an
  // arrow key.
  if (MapCtrl) MapCtrl->FScrollKey = scroll;
  if (TLayoutEditor* editor = ArrangingEditor(Mode)) editor->Scroll(view);
  if (Mode == TSceneMode::SeaZoneEditor) ModeArrowKey(Mode, Key);
}

bool ShortcutPaging(uint16_t Key) {
  // ControlForm must exist; KeyOnScene checks that and its visibility before calling. True tells
  // it that the key is used, so a paging arrow does not scroll the map as well.
  Twb_ControlForm& panel = *ControlForm;
  switch (Key) {
    case VK_PRIOR: panel.FirstShortcutPage(); return true;
    case VK_NEXT: panel.LastShortcutPage(); return true;
    case VK_LEFT: panel.PreviousShortcutPage(); return true;
    case VK_RIGHT: panel.NextShortcutPage(); return true;
    case VK_UP: panel.PreviousCommandPage(); return true;
    case VK_DOWN: panel.NextCommandPage(); return true;
    default: return false;
  }
}

// The routing keeps no state of its own: each step reads the scene mode, the cursor and the
// handler afresh, so a mode change takes effect with the next event. In the press steps true ends
// the press and false passes it on.
class TGameInputRouting : public TGameInputSteps {
public:
  // Without a stage, input counts as blocked; WalkPress reads StageCtrl without a test of its own.
  bool InputBlocked() const override { return !StageCtrl || StageCtrl->FMatchWait; }

  bool PressBeforePopups(Twb_MenuHandler&, int32_t Button, uint8_t Shift, int32_t X,
                         int32_t Y) override {
    const TSceneMode mode = SceneMode();
    if (mode == TSceneMode::MiniGame) {
      SceneCtrl->MiniGameMouseDown(Button, Shift, X, Y);
      return true;
    }
    // Unlike the mini game, which takes the whole press, the dice table and the art preview only
    // see it here, and it continues through the later steps.
    if (mode == TSceneMode::DiceTable && Button == mbRight) SceneCtrl->DiceMouseDown(Button, Shift, X, Y);
    if (mode == TSceneMode::ArtPreview && KFDemo) KFDemo->MouseDown(X, Y, Button);
    return false;
  }

  bool PressBeforeMiddle(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X,
                         int32_t Y) override {
    if (DZ_Handle) DZ_Handle->MouseDown(X, Y, Button);
    if (M.FModal && DZ_Menu && DZ_Menu->Holding) return true;
    // Ending the press without a cursor protects the steps that follow, since PressBeforeFocus and
    // its helpers use MouseCursor unchecked.
    if (!MouseCursor) return true;
    // This has to precede CursorActionPress, which would treat a press on the game tables as one
    // against the locked action and might end it.
    if (PressForTheGameTables(M)) return false;
    if (CursorActionPress(M, Button, Shift, X, Y)) return true;
    if (SceneCtrl && SceneCtrl->FTimedAction && MouseCursor->FWorkKind == 4 && OwnRole)
      OwnRole->SendWorkCommand(3);
    return false;
  }

  bool PressBeforeFocus(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X,
                        int32_t Y) override {
    Twb_Cursor& cursor = *MouseCursor;
    if (cursor.FPicking) {
      // The flag is cleared before the pick runs, so a new pick begun from inside it is not wiped
      // out afterwards.
      cursor.FPicking = 0;
      if (Button == mbLeft)
        cursor.Pick(Button, Shift, Y, X);
      else
        cursor.CancelPick();
      // A work pick (shape 63) off a placed object goes on as an ordinary press.
      if (cursor.FShape != 63 || IsPlacedWorldObject(M.FHovered)) return true;
      cursor.SetShape(0);
    }
    if (PressForTheGameTables(M)) return false;
    if (PracticeGateStops(M)) return true;
    // The order decides who gets the press: the practice gates can stop it before the work cursor
    // sees it, and a pending spot is considered only when the work cursor let it pass.
    if (WorkCursorPress(Button, Shift, X, Y, M.FHovered)) return true;
    return PendingSpotPress(M.FHovered);
  }

  void LeftPressOnScene(Twb_MenuHandler& M, int32_t X, int32_t Y) override {
    if (TMapObject* object = M.FHovered.MapObject())
      object->MapPress(X, Y);
    else if (M.FHovered.Empty())
      WalkPress(M, X, Y);
  }

  void RightPressModes(Twb_MenuHandler&, uint8_t Shift, int32_t X, int32_t Y) override {
    const TSceneMode mode = SceneMode();
    if (TLayoutEditor* editor = ArrangingEditor(mode); editor && editor->IsPlacing()) editor->RotateSelection();
    if (mode == TSceneMode::SeaZoneEditor) ModePress(mode, mbRight, Shift, X, Y);
  }

  // The hovered map object gets the right press, or over nothing the last
  // pick comes back; then the paste into the chat input.
  bool RightPressOnScene(Twb_MenuHandler& M, bool ControlPressed, uint8_t, int32_t,
                         int32_t) override {
    // With Ctrl held, neither the map object nor the last pick reacts, but the paste below still
    // takes place.
    if (!ControlPressed) {
      if (TMapObject* object = M.FHovered.MapObject())
        object->MapRightPress();
      else
        MouseCursor->RestorePick();
    }
    auto* editor = dynamic_cast<Twb_Editor*>(M.FHovered.Control());
    if (!editor || !Clipboard::HasText()) return false;
    // Only the control panel's chat input takes a paste.
    const std::string text = Clipboard::GetText();
    // The text is typed byte by byte, so a double-byte character arrives as two key presses. The
    // cast keeps a byte such as 0xD6 at 214 where a signed char would give -42. A press on any
    // other editor is still used up, with nothing pasted.
    if (ControlForm && editor->FParent == ControlForm.get())
      for (char c : text) editor->KeyPress(uint8_t(c));
    return true;
  }

  void AfterPress(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X,
                  int32_t Y) override {
    EndOfPress(M, Button, Shift, X, Y);
  }

  bool ReleaseBeforeControls(Twb_MenuHandler& M, int32_t Button, uint8_t Shift, int32_t X,
                             int32_t Y) override {
    if (DZ_Handle) DZ_Handle->MouseUp(X, Y, Button);
    const TSceneMode mode = SceneMode();
    if (mode == TSceneMode::DiceTable) {
      SceneCtrl->DiceMouseUp(Button, Shift, X, Y);
      return true;
    }
    if (mode == TSceneMode::MiniGame) {
      if (Button == mbRight) M.FButtons &= uint8_t(~4);
      SceneCtrl->MiniGameMouseUp(Button, Shift, X, Y);
      return true;
    }
    if (mode == TSceneMode::ShipBuilding) ModeRelease(mode, Button, Shift, X, Y);
    if (mode == TSceneMode::LightBuilder && BuildLight) BuildLight->MouseUp(Button, Shift, X, Y);
    if (TLayoutEditor* editor = ArrangingEditor(mode)) editor->ReleaseScene();
    if (mode == TSceneMode::SeaZoneEditor) ModeRelease(mode, Button, Shift, X, Y);
    // A locked cursor ends the release here, so the step clears the button's bit itself: from 7, a
    // left release leaves 5 and a right one leaves 3.
    if (MouseCursor && MouseCursor->FLocked) {
      // Bit 0 stays set: later moves reach the focused control as drags
      // until the next ordinary left release.
      if (Button == mbLeft) M.FButtons &= uint8_t(~2);
      if (Button == mbRight) M.FButtons &= uint8_t(~4);
      return true;
    }
    return false;
  }

  bool DropCarried(Twb_MenuHandler&, uint8_t Shift, int32_t X, int32_t Y) override {
    if (!MouseCursor || !MouseCursor->FCarrying) return false;
    TMapObject* carried = MouseCursor->FCarried;
    // The drop counts as done only when the carried object accepts it; a refusal or a missing
    // object returns false and the release goes on.
    return carried && carried->MapDrop(Shift, X, Y);
  }

  void ReleaseOnScene(Twb_MenuHandler& M, int32_t) override {
    if (M.FHovered.Empty() && SceneMode() == TSceneMode::Battle && InBattle() && DZ) DZ->MouseUp(M.FMouseX, M.FMouseY);
  }

  bool MoveBeforeGate(Twb_MenuHandler&, uint8_t Shift, int32_t X, int32_t Y) override {
    const TSceneMode mode = SceneMode();
    // ModeLayoutEditor is used rather than ArrangingEditor, so the editor also follows the mouse
    // on the headquarters map and the home grounds, where presses walk instead of arranging.
    if (TLayoutEditor* editor = ModeLayoutEditor(mode)) editor->SetMousePos(X, Y);
    if (mode == TSceneMode::SeaZoneEditor) ModeMove(mode, Shift, X, Y);
    if (mode == TSceneMode::MiniGame) {
      SceneCtrl->MiniGameMouseMove(Shift, X, Y);
      return true;
    }
    if (mode == TSceneMode::DiceTable) SceneCtrl->DiceMouseMove(Shift, X, Y);
    if (mode == TSceneMode::ShipBuilding) ModeMove(mode, Shift, X, Y);
    if (mode == TSceneMode::LightBuilder && BuildLight) BuildLight->MouseMove(Shift, X, Y);
    return false;
  }

  void MoveOnScene(Twb_MenuHandler& M, int32_t X, int32_t Y) override {
    if (DZ_Handle) DZ_Handle->MouseMove(X, Y);
    if (SceneMode() == TSceneMode::Battle && InBattle()) {
      if (DZ) DZ->MouseMove(X, Y);
    } else if (DrillSelect && dynamic_cast<Twb_Button*>(M.FHovered.Control()) &&
               DrillSelect->FState >= 1 && DrillSelect->FState <= 3) {
      // States 1 to 3 number the buttons from 1: in state 2 the middle button gets cursor 0 and
      // its neighbours get 8. Hovering any button at all refreshes the three.
      for (int i = 0; i < 3; ++i)
        if (Twb_Button* button = DrillSelect->FButtons[i])
          button->SetCursor(i + 1 == DrillSelect->FState ? 0 : 8);
    }
  }

  void DblClickOnScene(Twb_MenuHandler& M) override {
    if (SceneMode() == TSceneMode::Battle && InBattle()) {
      if (DZ) DZ->DblClick();
    } else if (auto* follower = dynamic_cast<Twb_Car*>(M.FHovered.MapObject())) {
      follower->OpenMercenaryCommand();
    }
  }

  void KeyBeforeModal(Twb_MenuHandler&, uint16_t& Key, uint8_t Shift) override {
    if (DZ_Handle) DZ_Handle->KeyDown(Key, Shift);
    if (SceneMode() == TSceneMode::ArtPreview && KFDemo) KFDemo->KeyDown(Key, Shift);
  }

  // With an action cursor (not of kind 3) the keys go to the chat input.
  bool ModalKey(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) override {
    Twb_Editor* chat = ControlForm ? ControlForm->FChatInput : nullptr;
    if (!MouseCursor || !MouseCursor->FLocked || MouseCursor->FActionKind == 3 || !chat)
      return false;
    // The key is handed to the chat input directly, so the very key that moves the focus there
    // arrives as well.
    if (M.FFocused != chat) M.FocusControl(chat);
    chat->KeyDown(Key, Shift);
    return true;
  }

  bool KeyBeforeFocus(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) override {
    const TSceneMode mode = SceneMode();
    if (mode == TSceneMode::MiniGame) {
      SceneCtrl->MiniGameKeyDown(Key, Shift);
      // The mini game uses up every key, so Delete has to clear the chat here; KeyOnScene, which
      // does it elsewhere, is not relied on.
      if (Key == VK_DELETE) ClearChatScreen();
      return true;
    }
    if (mode == TSceneMode::Battle && InBattle() && DZ) {
      // The flag is set before KeyDown so that the battle can read it for the current key; any key
      // other than Shift+A resets it.
      DZ->FShiftA = Key == 'A' && (Shift & ssShift);
      DZ->KeyDown(Key);
    }
    // The numbers stay on until KeyUpBeforeFocus sees Ctrl released.
    if ((Shift & ssCtrl) && SceneCtrl && ControlForm) ControlForm->FShowGaugeNumbers = 1;
    return SceneModes().KeyBeforeFocus(M, Key, Shift);
  }

  void KeyOnScene(Twb_MenuHandler& M, uint16_t& Key, uint8_t Shift) override {
    // Paging is tried before scrolling, so Ctrl+Left turns a shortcut page while the panel is
    // visible and scrolls the map when it is hidden.
    if ((Shift & ssCtrl) && ControlForm && ControlForm->FVisible && ShortcutPaging(Key)) return;
    // The four arrow codes are consecutive (left, up, right, down), which makes the range test
    // sufficient.
    if (Key >= VK_LEFT && Key <= VK_DOWN) {
      ArrowKey(Key, SceneMode());
      return;
    }
    if (Key == VK_DELETE) {
      ClearChatScreen();
      return;
    }
    // Any other key: the character it types goes into the chat input.
    Twb_Editor* chat = ControlForm ? ControlForm->FChatInput : nullptr;
    if (!(Shift & ssCtrl) && SceneMode() != TSceneMode::ShipBuilding && ControlForm && ControlForm->FVisible && chat)
      M.FocusControl(chat);
  }

  void KeyUpBeforeFocus(Twb_MenuHandler&, uint16_t& Key, uint8_t) override {
    if (Key == VK_CONTROL) {
      if (SceneCtrl && ControlForm) ControlForm->FShowGaugeNumbers = 0;
      if (MouseCursor && MouseCursor->FShape == 2) MouseCursor->SetShape(10);
    }
    if (Key >= VK_LEFT && Key <= VK_DOWN && MapCtrl) MapCtrl->FScrollKey = 0;
  }

  void KeyUpOnScene(Twb_MenuHandler&, uint16_t& Key, uint8_t Shift) override {
    const TSceneMode mode = SceneMode();
    if (mode == TSceneMode::Battle && InBattle()) {
      if (DZ) DZ->KeyUp(Key);
      return;
    }
    if (mode == TSceneMode::MiniGame) SceneCtrl->MiniGameKeyUp(Key, Shift);
  }
};

// One static object serves the whole run, so the pointer the window manager holds does not dangle
// while the game is running.
TGameInputRouting Routing;

}  // namespace

void InstallGameInput() {
  // The window manager must be made first; without it the call does nothing and is not repeated
  // later.
  if (MenuHandler) MenuHandler->FGameInput = &Routing;
}

void RemoveGameInput() {
  // The comparison leaves a different set of steps in place if one has been installed since.
  if (MenuHandler && MenuHandler->FGameInput == &Routing) MenuHandler->FGameInput = nullptr;
}
