#pragma once
// The own stall's price requests not yet answered, one list per stall
// variant (the B stall and the K stall); the stall windows add and remove
// them, the answer copies the price into the stall entry.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

enum class TStallVariant : uint8_t { B = 0, K = 1 };

// A price sent and not yet answered.
struct TStallPendingPrice {
  int16_t ItemId = 0, Durability = 0, WantedId = 0;
  uint16_t WantedCount = 0;
  int32_t Money = 0;
};
// One list per variant, indexed by the variant; each record is one price
// request, so a list holds at most MaxPendingPrices (the oldest dropped).
constexpr size_t MaxPendingPrices = 500;
extern std::array<std::vector<TStallPendingPrice>, 2> StallPendingPrices;
void AddPendingPrice(TStallVariant Variant, const TStallPendingPrice& Price);
// The first record of the pair, -1 when none.
int FindPendingPrice(TStallVariant Variant, int16_t ItemId, int16_t Durability);
// Removes the first record of the pair; nothing when there is none.
void RemovePendingPrice(TStallVariant Variant, int16_t ItemId, int16_t Durability);
