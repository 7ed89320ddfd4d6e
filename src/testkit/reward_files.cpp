/*
 * Serialises exchange recipes, card sets and card bonuses, each behind the same four-byte head.
 * Exchange and bonus records hold little-endian binary numbers, while card sets hold every field,
 * numbers included, as a fixed-width text slot.
 */
#include "testkit/reward_files.h"

namespace {

void RewardPut16(std::string& Out, uint16_t V) {
  Out += char(V & 0xFF);
  Out += char(V >> 8);
}
void RewardPut32(std::string& Out, uint32_t V) {
  for (int k = 0; k < 4; ++k) Out += char(V >> (8 * k) & 0xFF);
}
// A zero word and the count. Declared replaces only the stored count; the callers still write
// every record. Without it a size of 65536 or more wraps to its low 16 bits.
std::string Head(size_t Count, std::optional<uint16_t> Declared) {
  std::string out;
  RewardPut16(out, 0);
  RewardPut16(out, Declared ? *Declared : uint16_t(Count));
  return out;
}

}  // namespace

std::string ExchangeFileBytes(const std::vector<TExchangeRecipe>& Recipes, std::optional<uint16_t> DeclaredCount) {
  std::string out = Head(Recipes.size(), DeclaredCount);
  for (const TExchangeRecipe& r : Recipes) {
    RewardPut16(out, r.Id);
    out += char(r.Category);
    for (const TExchangeCondition& c : r.Conditions) {
      out += char(c.Kind);
      RewardPut32(out, c.Value);
    }
    RewardPut16(out, r.ResultCode);
    out += char(r.ResultCount);
    for (const TExchangeIngredient& in : r.Ingredients) {
      RewardPut16(out, in.Code);
      out += char(in.Count);
    }
    RewardPut32(out, r.Money);
  }
  return out;
}

// Length changes the first byte alone, so it can disagree with the text: "AB" with Width 4 and
// Length 9 gives 09 41 42 00 00. The slot takes Width + 1 bytes in either case.
std::string CardShortStringSlot(const std::string& Text, size_t Width, std::optional<uint8_t> Length) {
  const std::string text = Text.substr(0, Width);
  std::string slot(1, char(Length ? *Length : uint8_t(text.size())));
  slot += text;
  slot.resize(1 + Width, '\0');
  return slot;
}

std::string CardSetFileBytes(const std::vector<TCardSetEntry>& Sets, std::optional<uint16_t> DeclaredCount) {
  std::string out = Head(Sets.size(), DeclaredCount);
  // A number with more digits than Width loses its last ones: 123456 in 5 becomes 12345.
  const auto number = [](uint32_t V, size_t Width) { return CardShortStringSlot(std::to_string(V), Width); };
  for (const TCardSetEntry& e : Sets) {
    out += number(e.SetId, 5);
    out += CardShortStringSlot(e.Name, 20);
    for (const uint16_t card : e.Cards) out += number(card, 10);
    out += number(e.Reward1Code, 10);
    out += number(e.Reward1Count, 10);
    out += number(e.Reward2Code, 10);
    out += number(e.Reward2Count, 10);
    out += number(e.Money, 20);
    out += CardShortStringSlot(e.Description, 160);
  }
  return out;
}

// Each record takes 10 bytes: two words, then two pairs of an attribute byte and a value word.
std::string CardBonusFileBytes(const std::vector<TCardBonusRecord>& Bonuses, std::optional<uint16_t> DeclaredCount) {
  std::string out = Head(Bonuses.size(), DeclaredCount);
  for (const TCardBonusRecord& b : Bonuses) {
    RewardPut16(out, b.Unused);
    RewardPut16(out, b.Sets);
    out += char(b.Attribute1);
    RewardPut16(out, b.Value1);
    out += char(b.Attribute2);
    RewardPut16(out, b.Value2);
  }
  return out;
}
