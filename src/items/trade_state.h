#pragma once
// The player trade as the other folders see it: whether a trade is open and
// the points and fun-coin offers its window shows, which the house and
// horse messages echo. The trade folder, which owns the trade, installs the
// answers; with nothing installed no trade is open and an echo changes
// nothing.
#include <cstdint>

class TTradeState {
public:
  virtual ~TTradeState() = default;

  // A trade between the own player and another is open.
  virtual bool PlayerTradeOpen() const { return false; }
  // The points (188/93) and fun coins (172/51) an offer of the open trade
  // holds: the own id writes the own side, any other id the partner's.
  virtual void SetTradePoints(int32_t, uint16_t) {}
  virtual void SetTradeFunCoins(int32_t, uint32_t) {}
};

// The installed answers, the "no trade" ones when none is installed.
TTradeState& TradeState();
// Installs the answers (nullptr: back to "no trade"); the installed object
// must outlive its installation.
void InstallTradeState(TTradeState* State);
