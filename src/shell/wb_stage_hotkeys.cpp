// The stage's side of the global hot keys: whether keys are taken at all,
// the opening picture, the game-master rights and the screenshot.
#include "battle/DZ_Fight_Unit.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/display.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/key_owners.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "ui/hot_key_game.h"
#include "ui/hot_keys.h"
#include "ui/screenshot.h"

namespace {

class StageOfHotKeys final : public THotKeyGame {
public:
  bool KeysBlocked() override { return !StageCtrl || StageCtrl->FMatchWait; }
  int32_t Stage() override { return StageCtrl ? int32_t(StageCtrl->FStage) : -1; }
  void LeaveOpening() override {
    if (StageCtrl) StageCtrl->LeaveOpeningOnInput();
  }
};

bool OwnGameMaster() { return OwnRole && OwnRoleGameMaster(); }

// Alt+P: a game master's shot of a kind-6 battle is named after the server
// and the battle; the information file is written beside it.
THotKeyResult Screenshot(uint16_t, uint8_t) {
  if (!SceneCtrl) return THotKeyResult::Pass;
  TScreenshot shot;
  shot.InBattle = DZ_Fight != nullptr;
  shot.Named = GmKeyAllowed() && shot.InBattle && DZ_Fight->FBattleKind == 6;
  shot.BattleNumber = DZ_Fight ? DZ_Fight->FBattleId : 0;
  shot.OnMatchServer = Commute && Commute->FMatchEntered;
  shot.ServerAddress = StageCtrl ? StageCtrl->FHost : std::string();
  if (Display* display = Form1 ? Form1->Application().GetDisplay() : nullptr)
    shot.Frame = display->PresentedBitmap();
  // The information file goes beside the picture, just before it.
  if (ScreenshotInfoWriter) shot.Taken = ScreenshotInfoWriter;
  TakeScreenshot(shot);
  return THotKeyResult::Stop;
}

}  // namespace

bool GmKeyAllowed(bool Inner) {
  if (!OwnGameMaster()) return false;
  return Inner ? GmInnerKeyIdRange.Contains(OwnRoleId()) : IsStaffId(OwnRoleId());
}

THotKeyGame& GameHotKeySeam() {
  static StageOfHotKeys stage;
  return stage;
}

void Shell::RegisterHotKeys(THotKeyTable& Keys) {
  Keys.Register({"screenshot", THotKeyRow::AltP, 'P', 'P', ssAlt, Screenshot});
}
