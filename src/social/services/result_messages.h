#pragma once
// Message 26, the server's answer to a request that succeeded or failed: a
// sub-code byte picks a fixed notice and, for some, a small change of the
// client's state (the mail bird, money taken, the escort robbery marked).
// The answers about a feature's window are registered by their owners: the
// jobs' and the shop's (trade), the compound's (tools), the lottery's
// (games/luck).
#include <cstdint>
#include <string>

class Twb_StageCtrl;

// Body: the sub-code, then its fields; "rest" is the text from offset 1 on.
void RecvResult(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);

// The texts of service_texts.def, as GB.
const std::string& RescueKeeperName();
const std::string& TraderSaleLimit();
