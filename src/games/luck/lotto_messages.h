#pragma once
// Message 151, sub-codes 31-50: the lotto's purchases, draws, ticket lists,
// claims, prize pool and prize-item multipliers (43-50 are ignored).
#include <cstdint>
#include <string>

class Twb_StageCtrl;

void HandleLottoMessage(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
