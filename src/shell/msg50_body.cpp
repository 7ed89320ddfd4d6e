/*
 * Reads a message 50 event from the front: each read checks the bytes left, copies them out and
 * moves the cursor on, and the handler built at the end hands such a reader to its row function.
 */
#include "shell/msg50_body.h"

#include <algorithm>

#include "engine/wb_util_bytes.h"
#include "platform/errors.h"

void TMsg50Body::Need(size_t Count) const {
  if (Left() < Count) throw ERangeError("message 50 event cut short");
}

uint8_t TMsg50Body::Byte() {
  Need(1);
  return static_cast<uint8_t>(FData[FPos++]);
}

uint16_t TMsg50Body::Word() {
  Need(2);
  const uint16_t value = uint16_t(uint8_t(FData[FPos]) | uint16_t(uint8_t(FData[FPos + 1])) << 8);
  FPos += 2;
  return value;
}

int32_t TMsg50Body::Int32() {
  const int32_t value = ReadInt32(Bytes(4));
  if (value < 0) throw ERangeError("message 50 event with a negative number");
  return value;
}

std::string TMsg50Body::Bytes(size_t Count) {
  Need(Count);
  std::string bytes = FData.substr(FPos, Count);
  FPos += Count;
  return bytes;
}

std::string TMsg50Body::UpTo(size_t Count) { return Bytes(std::min(Count, Left())); }

// The length byte is already consumed when 5 is asked for and only 3 bytes remain, which throws.
std::string TMsg50Body::LenText() { return Bytes(Byte()); }

std::string TMsg50Body::Rest() { return UpTo(Left()); }

ReceiveHandler Msg50RowHandler(TMsg50Row Row) {
  return [Row](Twb_StageCtrl& Stage, uint8_t, const std::string& Body) {
    TMsg50Body body(Body);
    Row(Stage, body);
  };
}
