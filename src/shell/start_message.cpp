/*
 * Hands every start-up message unchanged to LogError and then returns normally.
 */
#include "shell/start_message.h"

#include "shell/wb_game.h"

void ShowStartMessage(const std::string& Text) { LogError(Text); }
