/*
 * Lays out auction and job message bodies for tests from three shared helpers, which append a
 * 16-bit number, a 32-bit number and a five-byte item. ResultBody and JobListBody start with the
 * sub-code they are given and RanksBody with a fixed 32; the other builders start straight with
 * their fields. Lists have no count in front, so their records run to the end of the body.
 */
#include "testkit/auction_bodies.h"

namespace {

void Word(std::string& Out, uint16_t Value) {
  Out += char(Value & 0xFF);
  Out += char(Value >> 8);
}

// A negative number goes out as its two's complement bytes: -2 becomes FE FF FF FF.
void Int(std::string& Out, int32_t Value) {
  const uint32_t v = uint32_t(Value);
  for (int shift = 0; shift < 32; shift += 8) Out += char((v >> shift) & 0xFF);
}

void Piece(std::string& Out, uint16_t Code, uint16_t Durability, uint8_t Charges) {
  Word(Out, Code);
  Word(Out, Durability);
  Out += char(Charges);
}

}  // namespace

namespace AuctionBodies {

// The fixed part takes 16 bytes, with the bidder at offset 7 and the price at 12. Queue entries of
// 6 bytes follow from offset 16, and an empty Queue adds nothing.
std::string ChannelBody(uint8_t Channel, const TPiece& Current, int32_t Bidder, uint8_t Counter, int32_t Price,
                        const std::vector<TPiece>& Queue) {
  std::string body(1, char(Channel));
  Piece(body, Current.Code, Current.Durability, Current.Charges);
  body += char(Current.Number);
  Int(body, Bidder);
  body += char(Counter);
  Int(body, Price);
  for (const TPiece& p : Queue) {
    Piece(body, p.Code, p.Durability, p.Charges);
    body += char(p.Number);
  }
  return body;
}

std::string ResultBody(uint8_t SubCode, uint8_t Channel, uint16_t Code, uint16_t Durability, uint8_t Charges,
                       uint8_t Count, int32_t Money) {
  std::string body{char(SubCode), char(Channel)};
  Piece(body, Code, Durability, Charges);
  body += char(Count);
  Int(body, Money);
  return body;
}

// The bidder comes before the channel here, the reverse of ChannelBody.
std::string BidBody(int32_t Bidder, uint8_t Channel, int32_t Price) {
  std::string body;
  Int(body, Bidder);
  body += char(Channel);
  Int(body, Price);
  return body;
}

std::string CounterBody(uint8_t Channel, uint8_t Counter) { return std::string{char(Channel), char(Counter)}; }

std::string RanksBody(const std::vector<TRank>& Ranks) {
  std::string body(1, char(32));
  for (const TRank& r : Ranks) {
    body += char(r.Channel);
    Word(body, r.Code);
    body += char(r.Rank);
  }
  return body;
}

}  // namespace AuctionBodies

namespace JobBodies {

std::string WorkItemBody(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  std::string body;
  Piece(body, Code, Durability, Charges);
  return body;
}

std::string RewardBody(int32_t Money, int32_t WorldExp, int32_t Fame) {
  std::string body;
  Int(body, Money);
  Int(body, WorldExp);
  Int(body, Fame);
  return body;
}

// The length byte marks where the name stops and the five item bytes begin, so it is right only
// for names up to 255 bytes.
std::string GoodsListBody(const std::vector<TGoods>& Goods) {
  std::string body;
  for (const TGoods& g : Goods) {
    body += char(g.Name.size());
    body += g.Name;
    Piece(body, g.Code, g.Durability, g.Charges);
  }
  return body;
}

std::string ConsignedBody(int32_t PlayerId, uint16_t Code, int32_t Money) {
  std::string body;
  Int(body, PlayerId);
  Word(body, Code);
  // Three zero bytes fill the width of durability and charges, which puts the money at offset 9 (4
  // + 2 + 3).
  body += std::string(3, '\0');
  Int(body, Money);
  return body;
}

// The names are left out, so each record has a fixed 5 bytes.
std::string GoodsTakenBody(const std::vector<TGoods>& Goods) {
  std::string body;
  for (const TGoods& g : Goods) Piece(body, g.Code, g.Durability, g.Charges);
  return body;
}

std::string JobItemBody(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t Money) {
  std::string body;
  Piece(body, Code, Durability, Charges);
  Int(body, Money);
  return body;
}

std::string JobListBody(uint8_t SubCode, const std::vector<int32_t>& Values) {
  std::string body(1, char(SubCode));
  for (int32_t v : Values) Int(body, v);
  return body;
}

std::string FailedBody(const std::vector<TFailed>& Records) {
  std::string body;
  for (const TFailed& r : Records) {
    Piece(body, r.Code, r.Durability, r.Charges);
    body += char(r.Count);
  }
  return body;
}

}  // namespace JobBodies
