/*
 * Holds the installed trade answers, falling back to a stateless no-trade object.
 */
#include "items/trade_state.h"

namespace {

TTradeState NoTrade;
TTradeState* InstalledTrade = nullptr;

}  // namespace

TTradeState& TradeState() { return InstalledTrade ? *InstalledTrade : NoTrade; }

void InstallTradeState(TTradeState* State) { InstalledTrade = State; }
