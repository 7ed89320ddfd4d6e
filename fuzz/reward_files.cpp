// The readers of the reward windows' files fed arbitrary bytes: the first
// byte picks the exchange recipes, the card sets or the card bonuses; a
// count the bytes cannot hold must be refused before anything is kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "events/card_system.h"
#include "events/item_exchange.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Data, size_t Size) {
  if (Size < 1) return 0;
  const std::string bytes(reinterpret_cast<const char*>(Data + 1), Size - 1);
  switch (Data[0] % 3) {
    case 0: {
      std::vector<TExchangeRecipe> recipes;
      // Kept records fit the bytes; a refused file keeps none.
      const bool read = ReadExchangeRecipes(bytes, recipes);
      if (read ? recipes.size() * ExchangeRecipeSize + 4 > bytes.size() : !recipes.empty()) std::abort();
      break;
    }
    case 1: {
      std::vector<TCardSetEntry> sets;
      ReadCardSets(bytes, sets);
      for (const TCardSetEntry& e : sets)
        if (e.Name.size() > 20 || e.Description.size() > 160) std::abort();
      break;
    }
    default: {
      std::vector<TCardBonusRecord> bonuses;
      ReadCardBonuses(bytes, bonuses);
      for (const TCardBonusRecord& b : bonuses) CardAttributeName(b.Attribute1);
      break;
    }
  }
  return 0;
}
