#pragma once
// Message bodies of the own stall (message 189), built byte by byte for
// tests and fuzz seeds; each starts with its sub-code (the B one, or the K
// one, which is the B one plus 20).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace StallBodies {

// 21/41: the store's entries as 7-byte groups (the last byte unread).
struct TStock {
  uint16_t ItemId, Durability, Count;
};
std::string StockBody(uint8_t Sub, const std::vector<TStock>& Entries);
// 22/42 put in, 23/43 taken out.
std::string PiecesBody(uint8_t Sub, uint16_t ItemId, uint16_t Durability, uint8_t Charges, uint16_t Count);
// 24/44 a price answer, 25/45 a sign-line answer.
std::string PriceAnswerBody(uint8_t Sub, uint16_t ItemId, uint16_t Durability, uint8_t Result);
std::string SignAnswerBody(uint8_t Sub, uint8_t Line, uint8_t Result);
// 28/48: another stall's entry; 32/52 one group of a price list.
struct TPrice {
  uint16_t ItemId, Durability, WantedId, WantedCount;
  int32_t Money;
};
std::string ViewBody(uint8_t Sub, uint16_t ItemId, uint16_t Durability, uint16_t Count, uint16_t WantedId,
                     uint16_t WantedCount, int32_t Money);
std::string PricesBody(uint8_t Sub, const std::vector<TPrice>& Prices);
// 29/49: kind 1 sold from the own stall, 2 bought.
std::string SaleBody(uint8_t Sub, uint8_t Kind, uint16_t ItemId, uint16_t Durability, uint16_t Count);
// 31/51: sign lines as (line, text).
std::string SignLinesBody(uint8_t Sub, const std::vector<std::pair<uint8_t, std::string>>& Lines);
// 33 the trade level, 53 the cash box, 54 the term in days, 56 open.
std::string TradeLevelBody(uint16_t Level, int32_t Value);
std::string CashBoxBody(int32_t Money);
std::string TermBody(double Days);
std::string OpenBody();

}  // namespace StallBodies
