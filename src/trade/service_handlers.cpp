#include "trade/service_handlers.h"

std::unique_ptr<TVW_BankHandle> VW_BankHandle;
int32_t BankPieceCount = 0;
std::unique_ptr<Tpelk_ApplyStrongBox> Pelk_ApplyStrongBox;
