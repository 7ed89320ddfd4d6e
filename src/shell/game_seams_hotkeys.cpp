// The game's side of the global hot keys: the stage, the battle, the scene,
// the game-master rights and the windows the keys work on. Keys whose
// windows are not built yet keep the hot keys' own answer (nothing done).
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "frame/wb_controlform.h"
#include "frame/wb_sysbutton.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/display.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "items/zov_showmap.h"
#include "scene/world_map.h"
#include "shell/game_seams.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "tools/assistant/plug_in.h"
#include "ui/hot_key_game.h"
#include "ui/wb_menu_type.h"

namespace {

class GameOfHotKeys final : public THotKeyGame {
public:
  bool KeysBlocked() override { return !StageCtrl || StageCtrl->FMatchWait; }
  int32_t Stage() override { return StageCtrl ? int32_t(StageCtrl->FStage) : -1; }
  void LeaveOpening() override {
    if (StageCtrl) StageCtrl->LeaveOpeningOnInput();
  }
  bool SceneExists() override { return SceneCtrl != nullptr; }
  bool InBattle() override { return DZ_Fight != nullptr; }
  int32_t BattleKind() override { return DZ_Fight ? DZ_Fight->FBattleKind : -1; }
  void UseSkillHotkey(uint16_t Key) override {
    if (DZ && DZ_Fight) DZ->UseSkillHotkey(Key, 0);
  }
  void UseArtHotkey(uint16_t Key) override {
    if (DZ && DZ_Fight) DZ->UseArtHotkey(Key);
  }
  int32_t MapCode() override { return SceneCtrl ? SceneCtrl->FMapNo : -1; }

  void HideWorldMap() override {
    if (MapForm && MenuHandler) MenuHandler->HideForm(MapForm.get());
  }
  void HideMazeMap() override {
    if (ShowMap && MenuHandler) MenuHandler->HideForm(ShowMap.get());
  }
  void OpenWorldMap() override {
    if (!MapForm || !MenuHandler) return;
    // The place markers of an earlier query are stale once the map opens
    // again; the map's query brings fresh ones.
    MapForm->FMarkerCount = 0;
    MenuHandler->FocusControl(MapForm.get());
  }
  bool AssistantKeyHook(uint16_t Key, uint8_t Shift) override {
    return Form3 && Form3->KeyHook(Key, Shift);
  }
  void FoldInterface() override {
    for (const auto& button : SysButtons)
      if (button) button->ToggleFolded();
    if (!ControlForm) return;
    ControlForm->ToggleGaugePanel();
    ControlForm->ToggleShortcutBar();
    if (ControlForm->FNoteForm2State == 1) {
      ControlForm->FNoteForm2State = 2;
      ControlForm->CycleNoteForm2();
    }
  }
  bool ControlPanelShown() override { return ControlForm && ControlForm->FVisible; }
  void ToggleAssistant(bool) override {
    if (Form3) Form3->ToggleVisible(!Form3->FVisible);
  }

  bool IsGameMaster() override { return OwnRole && OwnRoleGameMaster(); }
  // Every game-master key is open to the staff ranges; the inner part of
  // Alt+Z (commands 12 and 13) and the higher display switches to the
  // game-master range.
  bool GmKeyAllowed(TGmKey Key) override {
    if (!OwnRole) return false;
    return Key == TGmKey::AltZInner ? IsGameMasterId(OwnRoleId()) : IsStaffId(OwnRoleId());
  }

  bool OnMatchServer() override { return Commute && Commute->FMatchEntered; }
  std::string GameServerAddress() override { return StageCtrl ? StageCtrl->FHost : std::string(); }
  Bitmap24 PresentedFrame() override {
    Display* display = Form1 ? Form1->Application().GetDisplay() : nullptr;
    return display ? display->PresentedBitmap() : Bitmap24(800, 600);
  }
};

}  // namespace

THotKeyGame& GameHotKeySeam() {
  static GameOfHotKeys game;
  return game;
}
