/*
 * Defines the owning pointers of the three shark screens, null until set.
 */
#include "games/luck/shark_games.h"

#include "games/tables/Gorp_game.h"
#include "ui/b_sgame.h"

std::unique_ptr<TGorp_TrainShark> TrainShark;
std::unique_ptr<TGorp_SharkGame> SharkGame;
std::unique_ptr<TGorp_SharkRace> SharkRace;
