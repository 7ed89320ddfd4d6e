#pragma once
// The table games of the scene's mini-game mode (kinds 22, 36-39, 55, 56),
// at their least: each lives in its
// global while its game runs and notes the operations the scene calls.
// Their rules, pictures and messages come with their own work.
#include <cstdint>
#include <memory>

#include "games/game_calls.h"
#include "games/tables/Gorp_game.h"
#include "games/tables/b_TheGameOfGo.h"
#include "games/tables/b_TheGameOfGoBang.h"
#include "ui/wb_menu.h"

class Twb_MenuHandler;
class TB_SGameMsgForm;

// The games drawn on their own, with presses, releases and moves.
class TBoardGame : public TGameCalls {
public:
  void Draw() { Note("Draw"); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
  void MouseUp(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseUp", {B, S, X, Y}); }
  void MouseMove(uint8_t S, int32_t X, int32_t Y) { Note("MouseMove", {S, X, Y}); }
};
class Tpelk_ChessMan : public TBoardGame {};
class TZOV_Mj : public TBoardGame {};
class TZOV_WantCake : public TStandInGame {
public:
  void Draw() { Played("Draw"); }
  void MouseDown(int32_t B, uint8_t S, int32_t X, int32_t Y) { Note("MouseDown", {B, S, X, Y}); }
};

// The board-game hall window (the entertainment place), at its least: it
// exists while the player is in the hall.
class TDorv_Casino {};
extern std::unique_ptr<TDorv_Casino> Dorv_Casino;

// The game-table menu, at its least: made with its kind of games, then
// opened.
class TDorv_CasinoMenu : public TSolidForm {
public:
  explicit TDorv_CasinoMenu(int32_t Kind) : FKind(Kind) {}
  void Open() { SetVisible(true); }
  int32_t FKind;
};
extern std::unique_ptr<TDorv_CasinoMenu> Dorv_CasinoMenu;

extern std::unique_ptr<TZOV_WantCake> WantCake;
extern std::unique_ptr<TZOV_Mj> ZovMj;
extern std::unique_ptr<TB_GoGame> GoGame;
extern std::unique_ptr<Tpelk_ChessMan> ChessMan;
extern std::unique_ptr<TB_GoBang> GoBang;
extern std::unique_ptr<TGorp_ChessMJ> ChessMJ;
extern std::unique_ptr<TGorp_Poker> Poker;
// The small games' message panel, made by the go games when they need it.
extern std::unique_ptr<TB_SGameMsgForm> SGameMsgForm;
