/*
 * Owns the table games and their message panel through global pointers, null at start.
 */
#include "games/tables/table_games.h"

#include "ui/b_sgame.h"

std::unique_ptr<TZOV_WantCake> WantCake;
std::unique_ptr<TZOV_Mj> ZovMj;
std::unique_ptr<TB_GoGame> GoGame;
std::unique_ptr<TB_GoBang> GoBang;
std::unique_ptr<TGorp_ChessMJ> ChessMJ;
std::unique_ptr<TGorp_Poker> Poker;
// Deleting the panel needs its complete type; table_games.h only forward-declares it.
std::unique_ptr<TB_SGameMsgForm> SGameMsgForm;
