/*
 * Builds message bodies byte by byte as strings. Each function starts from the one-byte sub-code
 * that Head makes and appends its fields in wire order, mostly through a RecordWriter bound to the
 * same string, so reordering the writer calls changes the layout. No entry count is stored: a list
 * body ends where its string ends, and an empty list leaves the sub-code alone.
 */
#include "testkit/stall_bodies.h"

#include <cstring>

#include "platform/record_bytes.h"

namespace StallBodies {

namespace {

std::string Head(uint8_t Sub) { return std::string(1, char(Sub)); }

}  // namespace

// Each entry takes 2 + 2 + 2 + 1 = 7 bytes, so two entries give a body of 1 + 14 = 15 bytes.
std::string StockBody(uint8_t Sub, const std::vector<TStock>& Entries) {
  std::string b = Head(Sub);
  RecordWriter w(b);
  for (const TStock& e : Entries) {
    w.U16(e.ItemId);
    w.U16(e.Durability);
    w.U16(e.Count);
    w.U8(0);
  }
  return b;
}

std::string PiecesBody(uint8_t Sub, uint16_t ItemId, uint16_t Durability, uint8_t Charges, uint16_t Count) {
  std::string b = Head(Sub);
  RecordWriter w(b);
  w.U16(ItemId);
  w.U16(Durability);
  w.U8(Charges);
  w.U16(Count);
  return b;
}

std::string PriceAnswerBody(uint8_t Sub, uint16_t ItemId, uint16_t Durability, uint8_t Result) {
  std::string b = Head(Sub);
  RecordWriter w(b);
  w.U16(ItemId);
  w.U16(Durability);
  w.U8(Result);
  return b;
}

std::string SignAnswerBody(uint8_t Sub, uint8_t Line, uint8_t Result) {
  return Head(Sub) + char(Line) + char(Result);
}

std::string ViewBody(uint8_t Sub, uint16_t ItemId, uint16_t Durability, uint16_t Count, uint16_t WantedId,
                     uint16_t WantedCount, int32_t Money) {
  std::string b = Head(Sub);
  RecordWriter w(b);
  w.U16(ItemId);
  w.U16(Durability);
  w.U16(Count);
  w.U16(WantedId);
  w.U16(WantedCount);
  w.I32(Money);
  return b;
}

std::string PricesBody(uint8_t Sub, const std::vector<TPrice>& Prices) {
  std::string b = Head(Sub);
  RecordWriter w(b);
  for (const TPrice& p : Prices) {
    w.U16(p.ItemId);
    w.U16(p.Durability);
    w.U16(p.WantedId);
    w.U16(p.WantedCount);
    w.I32(p.Money);
  }
  return b;
}

std::string SaleBody(uint8_t Sub, uint8_t Kind, uint16_t ItemId, uint16_t Durability, uint16_t Count) {
  std::string b = Head(Sub) + char(Kind);
  RecordWriter w(b);
  w.U16(ItemId);
  w.U16(Durability);
  w.U16(Count);
  return b;
}

std::string SignLinesBody(uint8_t Sub, const std::vector<std::pair<uint8_t, std::string>>& Lines) {
  std::string b = Head(Sub);
  for (const auto& [line, text] : Lines) b += char(line) + std::string(1, char(text.size())) + text;
  return b;
}

std::string TradeLevelBody(uint16_t Level, int32_t Value) {
  std::string b = Head(33);
  RecordWriter w(b);
  w.U16(Level);
  w.I32(Value);
  return b;
}

std::string CashBoxBody(int32_t Money) {
  std::string b = Head(53);
  RecordWriter w(b);
  w.I32(Money);
  return b;
}

// The double travels as its bit pattern, low half first, without conversion to an integer: 1.0 is
// 0x3FF0000000000000, so 0 is written and then 0x3FF00000.
std::string TermBody(double Days) {
  uint64_t bits;
  std::memcpy(&bits, &Days, sizeof bits);
  std::string b = Head(54);
  RecordWriter w(b);
  w.U32(uint32_t(bits));
  w.U32(uint32_t(bits >> 32));
  return b;
}

std::string OpenBody() { return Head(56); }

}  // namespace StallBodies
