/*
 * Holds the pointer to the installed game, null at start.
 */
#include "ui/toolkit_game.h"

TToolkitGame* ToolkitGame = nullptr;
