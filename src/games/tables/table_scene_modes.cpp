// The table games' share of the scene: the dice tables of scene mode 4 (the
// single table or the team table, by the scene's dice kind) and the game-kind
// menu and hall, whose presses come before a waiting action's.
#include <utility>

#include "games/tables/Dorv_Casino.h"
#include "games/tables/TVW_Dice_Unit.h"
#include "games/tables/TVW_MultiDice_Unit.h"
#include "platform/app.h"
#include "scene/scene_modes.h"
#include "scene/wb_scene.h"

namespace {

int32_t DiceKind() { return SceneCtrl ? SceneCtrl->FDiceKind : -1; }

void DiceDraw() {
  if (DiceKind() == 0 && DiceHandle) DiceHandle->Paint();
  else if (DiceKind() == 1 && MultiDiceHandle) MultiDiceHandle->Paint();
}

void DicePress(int32_t Button, uint8_t, int32_t X, int32_t Y) {
  if (DiceKind() == 0 && DiceHandle) DiceHandle->MouseDown(Button == mbRight, X, Y);
  else if (DiceKind() == 1 && MultiDiceHandle) MultiDiceHandle->MouseDown(X, Y);
}

void DiceRelease(int32_t, uint8_t, int32_t, int32_t) {
  if (DiceKind() == 0 && DiceHandle) DiceHandle->MouseUp();
  else if (DiceKind() == 1 && MultiDiceHandle) MultiDiceHandle->MouseUp();
}

// The team table takes no moves.
void DiceMove(uint8_t, int32_t X, int32_t Y) {
  if (DiceKind() == 0 && DiceHandle) DiceHandle->MouseMove(X, Y);
}

}  // namespace

namespace GameTables {

void RegisterSceneModes(TSceneModeTable& Table) {
  TSceneModeSteps dice;
  dice.Draw = DiceDraw;
  dice.Press = DicePress;
  dice.Release = DiceRelease;
  dice.Move = DiceMove;
  Table.Register(TSceneMode::DiceTable, "dice tables", std::move(dice));
  TInputOwner tables;
  tables.TakesActionPress = [](const Twb_GrBasic* Hovered) {
    return (Dorv_CasinoMenu && Dorv_CasinoMenu->ContainsControl(Hovered)) ||
           (Dorv_Casino && Dorv_Casino->ContainsControl(Hovered));
  };
  Table.RegisterInputOwner("game tables", std::move(tables));
}

}  // namespace GameTables
