#pragma once
// The body of one message 50 event after its sub-code, read field by field
// from the front. A field the body is too short for, or a negative int32
// where an id, count or amount is read, stops the message: an ERangeError
// that the receive loop drops, with what the row did before it kept.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/receive_table.h"

class TMsg50Body {
public:
  explicit TMsg50Body(const std::string& Data, size_t Start = 1) : FData(Data), FPos(Start) {}

  bool AtEnd() const { return FPos >= FData.size(); }
  size_t Left() const { return AtEnd() ? 0 : FData.size() - FPos; }
  uint8_t Byte();
  uint16_t Word();
  // A non-negative int32.
  int32_t Int32();
  std::string Bytes(size_t Count);
  // Up to Count bytes, fewer at the end (missing bytes that count as 0).
  std::string UpTo(size_t Count);
  // A length byte and that many bytes.
  std::string LenText();
  std::string Rest();

private:
  void Need(size_t Count) const;
  const std::string& FData;
  size_t FPos;
};

// A row of message 50's events from sub-code 12 on: one handler per
// sub-code, reading the body after the sub-code. Each owning folder
// registers its rows in the sub-code table of 50 through Msg50RowHandler.
using TMsg50Row = void (*)(Twb_StageCtrl& Stage, TMsg50Body& Body);

// The receive handler of Row: the body read from after its sub-code.
ReceiveHandler Msg50RowHandler(TMsg50Row Row);
