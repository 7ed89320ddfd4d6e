/*
 * Assembles message 184 bodies for tests: each builder writes the sub-code first, then its fields
 * in wire order, with the wider numbers passing through PutInt.
 */
#include "testkit/activity_bodies.h"

namespace {

// Appends the lowest Width bytes, low byte first: 300 with Width 2 gives 2C 01, and a score of -1
// with Width 4 gives FF FF FF FF.
void PutInt(std::string& Body, uint32_t Value, int Width) {
  for (int i = 0; i < Width; ++i) Body += char((Value >> (8 * i)) & 0xFF);
}

}  // namespace

std::string TableStartBody(uint8_t SubCode, uint8_t FirstMover, int32_t Score0, int32_t Score1) {
  std::string body{char(SubCode), char(FirstMover)};
  PutInt(body, uint32_t(Score0), 4);
  PutInt(body, uint32_t(Score1), 4);
  return body;
}

std::string TableMoveBody(uint8_t SubCode, uint8_t Seat, uint8_t Stone, uint8_t X, uint8_t Y, uint16_t Seconds) {
  std::string body{char(SubCode), char(Seat), char(Stone), char(X), char(Y)};
  PutInt(body, Seconds, 2);
  return body;
}

std::string ShapeBody(uint8_t SubCode, const std::vector<std::pair<int32_t, uint16_t>>& Records,
                      const std::string& Tail) {
  std::string body(1, char(SubCode));
  for (const auto& [id, shape] : Records) {
    PutInt(body, uint32_t(id), 4);
    PutInt(body, shape, 2);
  }
  // The 6-byte records have no count, so Tail follows the last one directly.
  return body + Tail;
}

std::string TableLeftBody(uint8_t Selector, int32_t Id, uint8_t Reason) {
  std::string body{char(198), char(Selector)};
  PutInt(body, uint32_t(Id), 4);
  return body + char(Reason);
}
