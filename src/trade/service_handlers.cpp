#include "trade/service_handlers.h"

std::unique_ptr<TVW_PostOfficeHandle> VW_PostOfficeHandle;
std::unique_ptr<TVW_BodyGaurdHandle> VW_BodyGaurdHandle;
std::unique_ptr<TVW_BankHandle> VW_BankHandle;
int32_t BankPieceCount = 0;
std::unique_ptr<Tpelk_ApplyStrongBox> Pelk_ApplyStrongBox;
