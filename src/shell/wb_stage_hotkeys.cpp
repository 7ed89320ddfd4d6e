// The stage's side of the global hot keys: whether keys are taken at all,
// the opening picture, the game-master rights, the screenshot and the
// repeat of the last game-master command; and the one place that has every
// owner register its keys and cursor tools.
#include <iterator>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/display.h"
#include "platform/gb_text.h"
#include "role/wb_role_type.h"
#include "scene/wb_scene.h"
#include "shell/game_seams.h"
#include "shell/key_owners.h"
#include "shell/tables/staff_ids.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "tools/gm/TVW_GM_Unit.h"
#include "tools/gm/ZOV_PhCamera.h"
#include "ui/cursor_tools.h"
#include "ui/hot_key_game.h"
#include "ui/hot_keys.h"
#include "ui/screenshot.h"
#include "ui/wb_menu_type.h"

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
  shot.Taken = WriteScreenshotInfo;
  TakeScreenshot(shot);
  return THotKeyResult::Stop;
}

// Alt+Z: the last game-master request again, as the window manager keeps
// it, named in the notice by the command's name.
THotKeyResult RepeatGmCommand(uint16_t, uint8_t) {
  if (!GmKeyAllowed() || !MenuHandler) return THotKeyResult::Pass;
  Twb_MenuHandler& m = *MenuHandler;
  const uint8_t command = m.FGmCommand;
  std::string notice = GB("使用了GM 特异功能 ");
  if (command >= 1 && command <= std::size(GmCommandNames)) notice += GB(GmCommandNames[command - 1]);
  if (MsgSender && MsgSender->SendGmRepeat(command, m.FGmTarget, uint16_t(m.FGmValue), m.FGmText,
                                           m.FGmChar, GmKeyAllowed(true))) {
    Notice(notice, 2);
  } else if (command == 10) {
    Notice(notice, 2);
    if (MsgSender) MsgSender->SendGmCommandWithValue(m.FGmTarget, 10, uint16_t(m.FGmValue));
  } else if (command == 17) {
    Notice(notice, 2);
    TVW_GMForm::Watch(true, m.FGmTarget);
  } else if (command == 19) {
    Notice(notice, 2);
    ToggleGroundView();
  }
  return THotKeyResult::Continue;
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
  Keys.Register({"repeat gm command", THotKeyRow::AltZ, 'Z', 'Z', ssAlt, RepeatGmCommand});
}

void RegisterAllKeysAndTools(THotKeyTable& Keys, TCursorTools& Tools) {
  RegisterToolkitHotKeys(Keys);
  Shell::RegisterHotKeys(Keys);
  Scene::RegisterHotKeys(Keys);
  World::RegisterHotKeys(Keys);
  // Ahead of the frame's fold: Escape in battle kind 19 closes the war
  // display's ability menu, then the interface folds.
  Contests::RegisterHotKeys(Keys);
  Frame::RegisterHotKeys(Keys);
  Items::RegisterHotKeys(Keys);
  Battle::RegisterHotKeys(Keys);
  Chat::RegisterHotKeys(Keys);
  Tools::RegisterHotKeys(Keys);
  Events::RegisterHotKeys(Keys);
  Frame::RegisterCursorTools(Tools);
  Items::RegisterCursorTools(Tools);
  Character::RegisterCursorTools(Tools);
  Skills::RegisterCursorTools(Tools);
  Travel::RegisterCursorTools(Tools);
}
