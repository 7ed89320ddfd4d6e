// The frame's hot keys and cursor tools: Esc folds the interface, F1 ... F8
// press the control panel's command cells, Alt+1 ... Alt+8 use its shortcut
// cells, Ctrl+1 ... Ctrl+5 press the system buttons; the sea departure's
// target pick (shape 49) goes to the command menu, and the command menu's
// intimacy and gift picks (shapes 61, 101) pick again after every click.
#include "battle/DZ_Fight_Unit_type.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "frame/panel_owner.h"
#include "frame/wb_commandform_util.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "frame/wb_tagbutton.h"
#include "items/wb_shortcutimage.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "scene/wb_scene.h"
#include "shell/key_owners.h"
#include "shell/wb_stage.h"
#include "skills/windows/DrillWugon.h"
#include "ui/cursor_tools.h"
#include "ui/hot_keys.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

namespace {

// Commands whose cell works whatever the cursor and the windows do.
constexpr int32_t FreeCommands[] = {1010, 2024};

bool InWorld() { return StageCtrl && StageCtrl->FStage == TStage::World; }
bool PanelShown() { return ControlForm && ControlForm->FVisible; }

// Esc (in the world only; elsewhere it does nothing): the six system
// buttons, the panel's gauge column and shortcut bar fold or unfold, and a
// hidden second message window comes back. A running mini-game that takes
// Esc itself (fly stabbing gives up on it) gets the key instead.
THotKeyResult FoldInterface(uint16_t, uint8_t) {
  if (!InWorld()) return THotKeyResult::Stop;
  if (SceneCtrl && SceneCtrl->MiniGameTakesEscape()) return THotKeyResult::Pass;
  for (const auto& button : SysButtons)
    if (button) button->ToggleFolded();
  if (ControlForm) {
    ControlForm->ToggleGaugePanel();
    ControlForm->ToggleShortcutBar();
    if (ControlForm->FNoteForm2State == 1) {
      ControlForm->FNoteForm2State = 2;
      ControlForm->CycleNoteForm2();
    }
  }
  return THotKeyResult::Stop;
}

THotKeyResult PressCommandCell(uint16_t Key, uint8_t) {
  // A panel standing in for the control panel takes the keys on the
  // generic path with its own buttons.
  if (PanelOwners().Ask(&TPanelOwner::HoldsCommandKeys)) return THotKeyResult::Pass;
  Twb_TagButton* cell = ControlForm ? ControlForm->FCommandCells[Key - VK_F1] : nullptr;
  if (!cell) return THotKeyResult::Stop;
  bool free = false;
  for (int32_t code : FreeCommands) free = free || cell->FCode == code;
  const Twb_Cursor* cursor = MouseCursor.get();
  const bool idle = cursor && !cursor->FPicking && !cursor->FLocked && MenuHandler &&
                    !MenuHandler->FModal && cursor->FShape != 22 && PanelShown();
  if (free || idle) cell->MouseDown(0, 0, 0);
  return THotKeyResult::Stop;
}

// Alt+1 ... Alt+8: a right press on shortcut cell 1 ... 8 at the mouse. The
// key table counts the panel's slots with the eight command cells first, so
// its slots 9 to 14 are shortcut cells 1 to 6 and its two extra buttons are
// cells 7 and 8.
THotKeyResult UseShortcutCell(uint16_t Key, uint8_t) {
  if (!InWorld() || !PanelShown()) return THotKeyResult::Pass;
  if (Twb_ShortCutImage* cell = ControlForm->FShortcutCells[Key - '1'])
    cell->RightMouseDown(0, MenuHandler ? MenuHandler->FMouseX : 0,
                         MenuHandler ? MenuHandler->FMouseY : 0);
  return THotKeyResult::Stop;
}

THotKeyResult PressSystemButton(uint16_t Key, uint8_t) {
  if (DZ_Fight || DrillWugon || (MenuHandler && MenuHandler->FModal)) return THotKeyResult::Pass;
  if (Twb_SysButton* button = SysButtons[Key - '1'].get())
    button->MouseDown(0, MenuHandler ? MenuHandler->FMouseX : 0,
                      MenuHandler ? MenuHandler->FMouseY : 0);
  return THotKeyResult::Stop;
}

// The command menu's pick of Shape starts again with its cursor file. The
// click's own answer (Picked) ran first: when it ended the action (the
// shape is gone) the pick is over.
bool PickAgain(int32_t Shape, const char* File, void (Twb_CommandForm::*Picked)()) {
  if (!MouseCursor || MouseCursor->FShape != Shape) return true;
  MouseCursor->LoadDataCursor(Shape, File);
  CommandMenu::PickTarget(Shape, Picked);
  return true;
}

bool PickIntimacyAgain(int32_t, int32_t) {
  return PickAgain(CommandMenu::IntimacyShape, "cursor\\Cur25_02.ani",
                   &Twb_CommandForm::AffectionTargetPicked);
}

// A gift pick that goes on keeps 101 as its item.
bool PickGiftAgain(int32_t, int32_t) {
  if (MouseCursor && MouseCursor->FShape == CommandMenu::GiftShape) MouseCursor->FItemCode = 101;
  return PickAgain(CommandMenu::GiftShape, "cursor\\Cur24_02.ani",
                   &Twb_CommandForm::GiftTargetPicked);
}

}  // namespace

void Frame::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"fold interface", THotKeyRow::Escape, VK_ESCAPE, VK_ESCAPE, 0, FoldInterface});
  Keys.Register({"command cell", THotKeyRow::F1ToF8, VK_F1, VK_F8, 0, PressCommandCell});
  Keys.Register({"shortcut cell", THotKeyRow::Alt1To8, '1', '8', ssAlt, UseShortcutCell});
  Keys.Register({"system button", THotKeyRow::Ctrl1To5, '1', '5', ssCtrl, PressSystemButton});
}

void Frame::RegisterCursorTools(TCursorTools& Tools) {
  // A right press ends the intimacy action at the server.
  Tools.Register(CommandMenu::IntimacyShape, {"intimacy pick", PickIntimacyAgain, [] {
                   if (MsgSender) MsgSender->SendFamilyA3(11, std::string());
                 }});
  Tools.Register(CommandMenu::GiftShape, {"gift pick", PickGiftAgain, nullptr});
}
