#pragma once
// Message 93: the server's small answers and numbered notices, split by a
// sub-code and for most sub-codes a second byte. Most end as one line on the
// chat window's notice ticker.
#include <string>

// Body: the bytes after the code byte, starting with the sub-code.
void RecvNoticeMessage(const std::string& Body);

// The handlers, each given the rest of the body after its sub-code bytes.
void RecvEffectRefused(const std::string& Rest);       // 2/1
void RecvEffectList(const std::string& Rest);          // 2/2
void RecvUseRefused(const std::string& Rest);          // 2/3
void RecvEffectFlags(const std::string& Rest);         // 2/4
void RecvMoveRefused(const std::string& Rest);         // 3/2
void RecvDailyLoginState(const std::string& Rest);     // 4/1
void RecvDailyRewardResult(const std::string& Rest);   // 4/2
void RecvTableNotice(const std::string& Rest);         // 5
void RecvArtProficiency(const std::string& Rest);      // 6
void RecvTableSystemMessage(const std::string& Rest);  // 7
void RecvKillScore(const std::string& Rest);           // 8/1
void RecvKillRanking(const std::string& Rest);         // 8/2
void RecvSectKillRanking(const std::string& Rest);     // 8/3
void RecvCoinExchangeList(const std::string& Rest);    // 9/1
void RecvMallCatalogue(const std::string& Rest);       // 9/2
void RecvSparInvite(const std::string& Rest);          // 10/1
void RecvBattleCountdown(const std::string& Rest);     // 11/1
void RecvCardRechargeResult(const std::string& Rest);  // 12
