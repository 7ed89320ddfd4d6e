#pragma once
// The maze map: a background picture with the maze pieces the character has
// found (the control panel's 18 flags), three rows of six. It lives from the
// start to the end of the game stage (not on the match server), registered
// and hidden; using the maze map item shows it, and the window manager
// hides it again on the next key or a press on it.
#include <cstdint>
#include <memory>

#include "platform/rect.h"
#include "ui/wb_menu.h"

class Tzov_ShowMap : public TSolidForm {
public:
  static constexpr int32_t PieceCount = 18;
  // Left 200, top 100; the pictures are looked up once.
  Tzov_ShowMap();

  int32_t FBackground = -1;
  int32_t FPieces[PieceCount] = {};

  // Where piece 1-18 is drawn, relative to the window.
  static TPoint PiecePlace(int32_t Piece);
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Tzov_ShowMap> ShowMap;

// The game stage's entry and exit: made (not on the match server),
// registered and hidden; unregistered and freed.
void CreateMazeMap();
void FreeMazeMap();
// The maze map item: the window manager's flag is set and the map focused.
void OpenMazeMap();
