/*
 * Builds trade message bodies as raw byte strings: Le lays each number out low byte first, and the
 * builders join the fields in message order.
 */
#include "testkit/trade_bodies.h"

namespace TradeBodies {
namespace {

std::string Le(uint32_t Value, int Bytes) {
  std::string out;
  for (int i = 0; i < Bytes; ++i) out += char((Value >> (8 * i)) & 0xFF);
  return out;
}

}  // namespace

std::string InviteBody(int32_t Inviter, int32_t Target) {
  return Le(uint32_t(Inviter), 4) + Le(uint32_t(Target), 4);
}

std::string ItemBody(int32_t Owner, uint8_t Operation, uint16_t ItemId, uint16_t Durability, uint8_t Charges,
                     size_t PieceBytes) {
  // The length field is taken from the cut piece, so PieceBytes 3 writes length 3 and three bytes.
  // A value above 4 still gives four.
  const std::string piece = (Le(ItemId, 2) + Le(Durability, 2)).substr(0, PieceBytes);
  return std::string("\x01\x01", 2) + Le(uint32_t(Owner), 4) + char(Operation) + Le(uint32_t(piece.size()), 2) +
         piece + char(Charges) + char(1);
}

std::string MoneyBody(int32_t Owner, int32_t Amount) { return Le(uint32_t(Owner), 4) + Le(uint32_t(Amount), 4); }

std::string EventBody(uint8_t Event, int32_t Actor) {
  std::string body(1, char(Event));
  if (Event != 4 && Event != 5) body += Le(uint32_t(Actor), 4);
  return body;
}

}  // namespace TradeBodies
