#pragma once
// Message bodies of the trade between two players, built byte by byte for
// tests and fuzz seeds: the invitation (31), the item echo (32), the money
// echo (33), the end (34) and the events (35).
#include <cstdint>
#include <string>

namespace TradeBodies {

// 31: [inviter:4][target:4].
std::string InviteBody(int32_t Inviter, int32_t Target);
// 32: [1][1][owner:4][operation:1][piece string][charges:1][count:1]; the
// piece string is a 16-bit length and the id and durability, cut to
// PieceBytes bytes (4 whole).
std::string ItemBody(int32_t Owner, uint8_t Operation, uint16_t ItemId, uint16_t Durability, uint8_t Charges,
                     size_t PieceBytes = 4);
// 33: [owner:4][amount:4].
std::string MoneyBody(int32_t Owner, int32_t Amount);
// 34: no body.
inline std::string DoneBody() { return {}; }
// 35: [event:1], and for events other than 4 and 5 [actor:4].
std::string EventBody(uint8_t Event, int32_t Actor = 0);

}  // namespace TradeBodies
