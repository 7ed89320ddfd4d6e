/*
 * Holds the global scene controller, map and music lookups that work without one, and the way out
 * of battle mode.
 */
#include "scene/wb_scene.h"

#include "scene/game_input.h"

std::unique_ptr<Twb_SceneCtrl> SceneCtrl;

int32_t SceneMap() { return SceneCtrl ? SceneCtrl->FMapNo : 0; }

std::string SceneMusicPiece(int32_t Kind) {
  static const char* const pieces[5] = {"", "BAK001", "SCENE1", "sea", "SCENE2"};
  // The range is checked before indexing, so kind 5 gives an empty string.
  return Kind >= 1 && Kind <= 4 ? pieces[Kind] : "";
}

#include "platform/errors.h"
#include "battle/DZ_Unit.h"
#include "platform/gb_text.h"
#include "ui/wb_menu_type.h"
#include "world/wb_player.h"

void Twb_SceneCtrl::LeaveBattleMode() {
  if (FSceneMode != TSceneMode::Battle) return;
  // EndBattle runs while FSceneMode still reads Battle.
  if (DZ) DZ->EndBattle();
  FSceneMode = FMapMode;
}
