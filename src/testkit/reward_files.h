#pragma once
// Writers of the reward windows' data files, the inverse of their readers:
// the exchange recipes ("dat\Exchange.dat") and the two card files
// ("dat\Hoxcard1.dat" sets, "dat\Hoxcard2.dat" bonuses). Each file is a
// word, the count (DeclaredCount when given) and the records.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "events/card_system.h"
#include "events/item_exchange.h"

std::string ExchangeFileBytes(const std::vector<TExchangeRecipe>& Recipes,
                              std::optional<uint16_t> DeclaredCount = {});
// A set record's fields as text: numbers in decimal.
std::string CardSetFileBytes(const std::vector<TCardSetEntry>& Sets, std::optional<uint16_t> DeclaredCount = {});
std::string CardBonusFileBytes(const std::vector<TCardBonusRecord>& Bonuses,
                               std::optional<uint16_t> DeclaredCount = {});
// A short string slot of Width bytes: the length byte, then the text padded
// with zeros (Text is cut to the width; Length overrides the length byte).
std::string CardShortStringSlot(const std::string& Text, size_t Width, std::optional<uint8_t> Length = {});
