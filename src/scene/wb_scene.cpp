#include "scene/wb_scene.h"

#include "role/wb_role.h"
#include "scene/game_input.h"
#include "world/wb_man.h"

std::unique_ptr<Twb_SceneCtrl> SceneCtrl;

std::string SceneMusicPiece(int32_t Kind) {
  static const char* const pieces[5] = {"", "BAK001", "SCENE1", "sea", "SCENE2"};
  return Kind >= 1 && Kind <= 4 ? pieces[Kind] : "";
}

#include "platform/errors.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "platform/gb_text.h"
#include "ui/wb_menu.h"
#include "world/wb_player.h"

std::unique_ptr<TB_WeatherManager> WeatherManager;
TAnnouncedWeather AnnouncedWeather;

// At their least the battle starts keep which form began the battle and
// make this client the host of the computer-controlled fighters when the
// start's flag says so.
void Twb_SceneCtrl::StartBattle(int32_t BattleId, uint8_t Flag, uint16_t, int32_t, int32_t, uint8_t,
                                uint8_t, uint8_t, uint8_t, uint8_t) {
  FBattleId = BattleId;
  FBattleForm = 1;
  if (DZ_Fight) DZ_Fight->FHostFlag = Flag;
}

void Twb_SceneCtrl::StartBattleAt(int32_t BattleId, uint8_t, uint8_t, uint8_t, uint8_t, int32_t,
                                  uint8_t Flag, uint8_t, int32_t, uint16_t) {
  FBattleId = BattleId;
  FBattleForm = 2;
  if (DZ_Fight) DZ_Fight->FHostFlag = Flag;
}

void Twb_SceneCtrl::LeaveBattleMode() {
  if (FSceneMode != TSceneMode::Battle) return;
  if (DZ) DZ->EndBattle();
  FSceneMode = FMapMode;
}
