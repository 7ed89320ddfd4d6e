#pragma once
// Message bodies of the consignment auction and the delivery jobs, built
// byte by byte for tests and fuzz seeds: the channel (55), result (56), bid
// (58) and counter (60) messages, the rank list (181/32), and the job
// messages 71-77 and 107.
#include <cstdint>
#include <string>
#include <vector>

namespace AuctionBodies {

struct TPiece {
  uint16_t Code, Durability;
  uint8_t Charges, Number;
};
// 55: channel, the current item, bidder id, counter, price, the queue.
std::string ChannelBody(uint8_t Channel, const TPiece& Current, int32_t Bidder, uint8_t Counter, int32_t Price,
                        const std::vector<TPiece>& Queue);
// 56: sub-code, channel (or 0), piece, count, money.
std::string ResultBody(uint8_t SubCode, uint8_t Channel, uint16_t Code, uint16_t Durability, uint8_t Charges,
                       uint8_t Count, int32_t Money);
// 58: bidder id, channel, price.
std::string BidBody(int32_t Bidder, uint8_t Channel, int32_t Price);
// 60: channel, counter.
std::string CounterBody(uint8_t Channel, uint8_t Counter);
struct TRank {
  uint8_t Channel;
  uint16_t Code;
  uint8_t Rank;
};
// 181/32: the sub-code 32, then one record per own auction item.
std::string RanksBody(const std::vector<TRank>& Ranks);

}  // namespace AuctionBodies

namespace JobBodies {

// 71: the job item.
std::string WorkItemBody(uint16_t Code, uint16_t Durability, uint8_t Charges);
// 72: money, world experience, fame.
std::string RewardBody(int32_t Money, int32_t WorldExp, int32_t Fame);
struct TGoods {
  std::string Name;
  uint16_t Code, Durability;
  uint8_t Charges;
};
// 73: one record per waiting piece.
std::string GoodsListBody(const std::vector<TGoods>& Goods);
// 74: player id, item code, three unread bytes, money.
std::string ConsignedBody(int32_t PlayerId, uint16_t Code, int32_t Money);
// 75: one 5-byte record per piece taken.
std::string GoodsTakenBody(const std::vector<TGoods>& Goods);
// 76: the job item and the money.
std::string JobItemBody(uint16_t Code, uint16_t Durability, uint8_t Charges, int32_t Money);
// 77: sub-code, then the job values.
std::string JobListBody(uint8_t SubCode, const std::vector<int32_t>& Values);
struct TFailed {
  uint16_t Code, Durability;
  uint8_t Charges, Count;
};
// 107: one record per failed job item.
std::string FailedBody(const std::vector<TFailed>& Records);

}  // namespace JobBodies
