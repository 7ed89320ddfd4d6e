#include "games/action/DorvGame.h"

std::unique_ptr<TPlayerJump> PlayerJump;
std::unique_ptr<TDorv_Jigsaw> Jigsaw;
