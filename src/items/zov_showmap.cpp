/*
 * Paints the maze picture and, over it, one picture for each piece flag set in ControlForm. The
 * flags are read at every paint, so nothing here needs telling when one changes. The functions at
 * the end share the single ShowMap, whose raw pointer the window manager holds from creation until
 * it is freed.
 */
#include "items/zov_showmap.h"

#include <string>

#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "scene/wb_scene.h"

std::unique_ptr<Tzov_ShowMap> ShowMap;

Tzov_ShowMap::Tzov_ShowMap() {
  FLeft = 200;
  FTop = 100;
  FBackground = MenuPictureNumber("maze");
  for (int32_t k = 1; k <= PieceCount; ++k) FPieces[k - 1] = MenuPictureNumber("maze_" + std::to_string(k));
}

TPoint Tzov_ShowMap::PiecePlace(int32_t Piece) {
  // Column and row count from 0, left to right: piece 8 is column 1, row 1, so X is 60 * 2 - 8 =
  // 112 and Y is 30 + 90 = 120.
  return {60 * ((Piece - 1) % 6 + 1) - 8, 30 + 90 * ((Piece - 1) / 6)};
}

void Tzov_ShowMap::Paint() {
  if (FBackground >= 0) DrawMenuPicture(FBackground, FLeft, FTop, true);
  if (!ControlForm) return;
  for (int32_t k = 1; k <= PieceCount; ++k) {
    if (!ControlForm->FMazePieces[k - 1] || FPieces[k - 1] < 0) continue;
    const TPoint at = PiecePlace(k);
    DrawMenuPicture(FPieces[k - 1], FLeft + at.X, FTop + at.Y, true);
  }
}

void Tzov_ShowMap::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // In battle the map is skipped without clearing FVisible.
  if (!FVisible || (SceneCtrl && SceneCtrl->FSceneMode == TSceneMode::Battle)) return;
  TSolidForm::PaintAndHitTest(Handler);
}

void CreateMazeMap() {
  if (ShowMap || (Commute && Commute->FUseMatchSocket)) return;
  ShowMap = std::make_unique<Tzov_ShowMap>();
  if (MenuHandler) MenuHandler->AddForm(ShowMap.get());
  ShowMap->SetVisible(false);
}

void FreeMazeMap() {
  // Unregistering comes first, while the pointer is still valid.
  if (ShowMap && MenuHandler) MenuHandler->RemoveForm(ShowMap.get());
  ShowMap.reset();
}

void OpenMazeMap() {
  if (!MenuHandler) return;
  MenuHandler->FShowMapShown = 1;
  if (ShowMap) MenuHandler->FocusControl(ShowMap.get());
}
