/*
 * Keeps the unanswered price requests in one list per stall variant, oldest first.
 */
#include "role/stall_prices.h"

std::array<std::vector<TStallPendingPrice>, 2> StallPendingPrices;

void AddPendingPrice(TStallVariant Variant, const TStallPendingPrice& Price) {
  std::vector<TStallPendingPrice>& list = StallPendingPrices[size_t(Variant)];
  // At 500 records the front one goes before the new one is added, so the size never passes the
  // limit.
  if (list.size() >= MaxPendingPrices) list.erase(list.begin());
  list.push_back(Price);
}

// With duplicates of a pair the oldest wins. The index holds only until the list next changes,
// since erasing shifts the later records down.
int FindPendingPrice(TStallVariant Variant, int16_t ItemId, int16_t Durability) {
  const std::vector<TStallPendingPrice>& list = StallPendingPrices[size_t(Variant)];
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].ItemId == ItemId && list[i].Durability == Durability) return int(i);
  return -1;
}

void RemovePendingPrice(TStallVariant Variant, int16_t ItemId, int16_t Durability) {
  const int at = FindPendingPrice(Variant, ItemId, Durability);
  if (at >= 0) StallPendingPrices[size_t(Variant)].erase(StallPendingPrices[size_t(Variant)].begin() + at);
}
