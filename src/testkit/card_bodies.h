#pragma once
// Message bodies of the stored-value card market and the small results,
// built byte by byte for tests and fuzz seeds: the offer list (169/102), the
// sale, cancel and purchase results (169/103-105), a prepaid card's top-up
// result (146) and what begging or asking for alms brought (178).
#include <cstdint>
#include <string>
#include <vector>

namespace CardBodies {

struct TOffer {
  int32_t Seller = 0;
  uint16_t Points = 0, Days = 0;
  int32_t Price = 0;
  uint16_t WantedCount = 0, WantedId = 0, WantedDurability = 0;
  uint8_t WantedCharges = 0;
  std::string Name;       // its length goes first; at most 16 bytes fit
  uint8_t NameLength = 0;  // 0: the name's own length
  uint8_t Kind = 0;
};
// 169/102: the sub-code and one 37-byte record per offer.
std::string OffersBody(const std::vector<TOffer>& Offers);

// 169/103 (sale), 104 (cancel), 105 (purchase): the sub-code and the result.
std::string CardResultBody(uint8_t SubCode, uint8_t Result);

// 146: [result][points:4][card number as a word-length string].
std::string TopUpBody(uint8_t Result, uint32_t Points, const std::string& Card);

struct TPiece {
  uint16_t Id, Durability;
  uint8_t Charges;
};
// 178, begging succeeded (1): [1][jing:2][shen:2] and 5 bytes per item.
std::string BeggingBody(uint16_t Jing, uint16_t Shen, const std::vector<TPiece>& Items);
// 178, alms succeeded (3): [3][jing:2][shen:2][amount:2][money:4].
std::string AlmsBody(uint16_t Jing, uint16_t Shen, uint16_t Amount, uint32_t Money);
// 178, another sub-code: [sub-code][jing:2][shen:2] (sub-code 5 reads none).
std::string AlmsStateBody(uint8_t SubCode, uint16_t Jing, uint16_t Shen);

}  // namespace CardBodies
