/*
 * Builds shop message bodies by appending fixed-size records, numbers low byte first and with no
 * count in front. An empty list therefore gives an empty body, except in GoodsBody, which still
 * has its lead byte.
 */
#include "testkit/shop_bodies.h"

namespace ShopBodies {

namespace {

void Word(std::string& Out, uint16_t Value) {
  Out += char(Value & 0xFF);
  Out += char(Value >> 8);
}

void Int(std::string& Out, int32_t Value) {
  // Shifting the unsigned copy keeps the bit pattern of a negative value: -1 becomes four FF
  // bytes.
  const uint32_t v = uint32_t(Value);
  for (int shift = 0; shift < 32; shift += 8) Out += char((v >> shift) & 0xFF);
}

}  // namespace

std::string GoodsBody(uint8_t Lead, const std::vector<TGoods>& Goods) {
  std::string body(1, char(Lead));
  // A record is 8 bytes, so two goods make a body of 1 + 2 * 8 = 17.
  for (const TGoods& g : Goods) {
    Word(body, g.ItemId);
    Word(body, g.Durability);
    Int(body, g.Price);
  }
  return body;
}

std::string BuyResultBody(const std::vector<TBought>& Pieces) {
  std::string body;
  for (const TBought& p : Pieces) {
    body += char(p.Status);
    Word(body, p.ItemId);
    Word(body, p.Durability);
    Int(body, p.Money);
  }
  return body;
}

std::string PricesBody(const std::vector<TOffer>& Offers) {
  std::string body;
  for (const TOffer& o : Offers) {
    Word(body, o.ItemId);
    Word(body, o.Durability);
    body += char(o.Charges);
    Int(body, o.Price);
  }
  return body;
}

std::string SellResultBody(const std::vector<TSold>& Pieces) {
  std::string body;
  for (const TSold& p : Pieces) {
    body += char(p.Status);
    Word(body, p.ItemId);
    Word(body, p.Durability);
    body += char(p.Charges);
    Int(body, p.Money);
  }
  return body;
}

}  // namespace ShopBodies
