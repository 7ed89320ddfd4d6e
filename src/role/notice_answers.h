#pragma once
// The own character's answers of message 93: the effects (2/1-2/4) and the
// kill rankings (8/1-8/3). Registered by Roles::RegisterHandlers
// (shell/receive_handlers.h).
#include <string>

// Each given the rest of the body after its two sub-code bytes.
void RecvEffectRefused(const std::string& Rest);    // 2/1
void RecvEffectList(const std::string& Rest);       // 2/2
void RecvUseRefused(const std::string& Rest);       // 2/3
void RecvEffectFlags(const std::string& Rest);      // 2/4
void RecvKillScore(const std::string& Rest);        // 8/1
void RecvKillRanking(const std::string& Rest);      // 8/2
void RecvSectKillRanking(const std::string& Rest);  // 8/3
