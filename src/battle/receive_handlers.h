#pragma once
// The battle folder's receive handlers: the battle countdown of message 93
// (11/1). The battle's own messages go through the stage to the battle.
#include <string>

// Rest: the body after the two sub-code bytes.
void RecvBattleCountdown(const std::string& Rest);  // 93 11/1
