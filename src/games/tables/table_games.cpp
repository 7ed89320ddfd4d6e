#include "games/tables/table_games.h"

std::unique_ptr<TZOV_WantCake> WantCake;
std::unique_ptr<TZOV_Mj> ZovMj;
