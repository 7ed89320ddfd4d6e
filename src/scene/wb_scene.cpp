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

// At their least the battle starts keep which form began the battle and
// make this client the host of the computer-controlled fighters when the
// start's flag says so.
void Twb_SceneCtrl::StartBattle(int32_t BattleId, uint8_t Flag, uint16_t, int32_t W, int32_t V, uint8_t O,
                                uint8_t, uint8_t Kind, uint8_t H, uint8_t G) {
  FBattleId = BattleId;
  FBattleForm = 1;
  FillBattleStart(Flag, G, H, Kind, O, V, W);
}

void Twb_SceneCtrl::StartBattleAt(int32_t BattleId, uint8_t H, uint8_t O, uint8_t, uint8_t Kind, int32_t V,
                                  uint8_t Flag, uint8_t G, int32_t W, uint16_t) {
  FBattleId = BattleId;
  FBattleForm = 2;
  FillBattleStart(Flag, G, H, Kind, O, V, W);
}

void Twb_SceneCtrl::FillBattleStart(uint8_t Flag, uint8_t Side, uint8_t MapFlag, uint8_t Kind, uint8_t Mode,
                                    int32_t Map, int32_t RandomIndex) {
  if (!DZ_Fight) return;
  TDZ_Fight& fight = *DZ_Fight;
  fight.FHostFlag = Flag;
  fight.FOwnSide = Side;
  fight.FSpreadMode = MapFlag;
  fight.FBattleKind = Kind;
  fight.FSubKind = Mode;
  fight.FMapId = Map;
  fight.FSeed = RandomIndex;
}

void Twb_SceneCtrl::LeaveBattleMode() {
  if (FSceneMode != TSceneMode::Battle) return;
  if (DZ) DZ->EndBattle();
  FSceneMode = FMapMode;
}
