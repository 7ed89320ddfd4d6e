#pragma once
// The lotto's fixed texts: the names of the four prize tiers (the first
// entries of the shared string table) and the item texts of the two prize
// sets the prize-pool list shows. Texts are GB.
#include <cstddef>
#include <string>

struct TLottoPrizeTexts {
  std::string First;        // the first-tier goods, ending before "X"
  std::string Second;       // the second-tier goods
  std::string SecondOr;     // set A: the goods offered instead of Second
  std::string SecondExtra;  // set A: the name of the goods added to either
  std::string Third;        // the third-tier goods
};

// Set A for the special draw, set B for every other.
const TLottoPrizeTexts& LottoPrizeTexts(bool SetA);
// Tier 0-3: "头奖", "二奖", "三奖", "四奖,普奖".
const std::string& LottoTierName(size_t Tier);
