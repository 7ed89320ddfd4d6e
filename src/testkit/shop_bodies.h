#pragma once
// Message bodies of the NPC shop, built byte by byte for tests and fuzz
// seeds: the goods (9), the purchase result (10), the offered prices (27)
// and the sale result (52).
#include <cstdint>
#include <string>
#include <vector>

namespace ShopBodies {

struct TGoods {
  uint16_t ItemId, Durability;
  int32_t Price;
};
// 9: the lead byte (1 and 2 are refusals, anything else goods), then each
// goods record.
std::string GoodsBody(uint8_t Lead, const std::vector<TGoods>& Goods);

struct TBought {
  uint8_t Status;  // 2 prices changing, 3 too little money, else bought
  uint16_t ItemId, Durability;
  int32_t Money;
};
// 10: one record per piece.
std::string BuyResultBody(const std::vector<TBought>& Pieces);

struct TOffer {
  uint16_t ItemId, Durability;
  uint8_t Charges;
  int32_t Price;
};
// 27: one record per kind of piece the shop buys.
std::string PricesBody(const std::vector<TOffer>& Offers);

struct TSold {
  uint8_t Status;  // 2 prices changing, 3 not enough pieces, else sold
  uint16_t ItemId, Durability;
  uint8_t Charges;
  int32_t Money;
};
// 52: one record per piece.
std::string SellResultBody(const std::vector<TSold>& Pieces);

}  // namespace ShopBodies
