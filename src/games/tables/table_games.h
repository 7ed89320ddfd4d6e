#pragma once
// The table games of the scene's mini-game mode (kinds 22, 36-39, 55, 56):
// find-the-cake, Go, mahjong, five-in-a-row and the two four-seat tables,
// each living in its global while its game runs. The chess table
// (kind 37) is in games/action/pelk_Game.h, the board-game hall and its menu
// in Dorv_Casino.h; both included here for the callers.
#include <cstdint>
#include <memory>

#include "games/action/pelk_Game.h"
#include "games/game_calls.h"
#include "games/tables/Dorv_Casino.h"
#include "games/tables/Gorp_game.h"
#include "games/tables/b_TheGameOfGo.h"
#include "games/tables/ZOV_Mj.h"
#include "games/tables/ZOV_WantCake.h"
#include "games/tables/b_TheGameOfGoBang.h"
#include "ui/wb_menu.h"

class Twb_MenuHandler;
class TB_SGameMsgForm;

// The games' slots: each holds its game while it runs.
extern std::unique_ptr<TZOV_WantCake> WantCake;
extern std::unique_ptr<TZOV_Mj> ZovMj;
extern std::unique_ptr<TB_GoGame> GoGame;
extern std::unique_ptr<TB_GoBang> GoBang;
extern std::unique_ptr<TGorp_ChessMJ> ChessMJ;
extern std::unique_ptr<TGorp_Poker> Poker;
// The small games' message panel, made by the go games when they need it.
extern std::unique_ptr<TB_SGameMsgForm> SGameMsgForm;
