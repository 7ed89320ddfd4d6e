#pragma once
// The trade answers of message 93: the pick-up box (1/1-1/3), the fun-coin
// exchange list and the mall catalogue (9/1, 9/2) and the card recharge
// result (12); registered by Trade::RegisterHandlers.
#include <string>

// Each given the rest of the body after its sub-code bytes.
void RecvCoinExchangeList(const std::string& Rest);    // 9/1
void RecvMallCatalogue(const std::string& Rest);       // 9/2
void RecvCardRechargeResult(const std::string& Rest);  // 12
