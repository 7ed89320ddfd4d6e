/*
 * Each body is grown in one std::string by appending its fields in wire order, least significant
 * byte first, through the two helpers Word and Int. Lists are written as records back to back;
 * only the pick-up list states its count. Nothing is checked, so any kind, count or amount can be
 * encoded.
 */
#include "testkit/bank_bodies.h"

namespace BankBodies {

namespace {

// 0x1234 goes out as the bytes 34 12.
void Word(std::string& Out, uint16_t Value) {
  Out += char(Value & 0xFF);
  Out += char(Value >> 8);
}

void Int(std::string& Out, int32_t Value) {
  // The unsigned copy makes the shifts plain bit moves for negative amounts too: -2 gives FE FF FF
  // FF.
  const uint32_t v = uint32_t(Value);
  for (int shift = 0; shift < 32; shift += 8) Out += char((v >> shift) & 0xFF);
}

}  // namespace

std::string MoneyBody(uint8_t Kind, int32_t Amount, int32_t Money, const std::string& Name) {
  std::string body(1, char(Kind));
  Int(body, Amount);
  Int(body, Money);
  return body + Name;
}

std::string ItemMovedBody(uint8_t Kind, uint16_t ItemId, uint16_t Durability, uint16_t Count, int32_t Money,
                          uint8_t Charges) {
  std::string body(1, char(Kind));
  Word(body, ItemId);
  Word(body, Durability);
  Word(body, Count);
  Int(body, Money);
  // Only kind 0 carries the charges, making 12 bytes; other kinds end after 11 and ignore the
  // argument.
  if (Kind == 0) body += char(Charges);
  return body;
}

std::string AccountBody(int32_t Balance, const std::vector<TStack>& Stacks) {
  std::string body;
  Int(body, Balance);
  for (const TStack& s : Stacks) {
    Word(body, s.ItemId);
    Word(body, s.Durability);
    body += char(s.Charges);
    Word(body, s.Count);
  }
  return body;
}

std::string StorageFeeBody(uint16_t ItemId, uint16_t Durability, uint8_t Charges, int32_t Fee) {
  std::string body;
  Word(body, ItemId);
  Word(body, Durability);
  body += char(Charges);
  Int(body, Fee);
  return body;
}

std::string PickUpListBody(uint8_t Flag, const std::vector<TPickUpEntry>& Entries) {
  std::string body = {char(1), char(1), char(Flag)};
  // The count is cut to 16 bits, so 65536 entries would write 0.
  Word(body, uint16_t(Entries.size()));
  for (const TPickUpEntry& e : Entries) {
    // The length covers the four 4-byte integers after it and must change with them.
    Word(body, 16);
    Int(body, int32_t(e.Key));
    Int(body, 0);
    Int(body, e.ItemId);
    Int(body, e.Count);
  }
  return body;
}

std::string PickUpTakeBody(uint32_t Key) {
  std::string body = {char(1), char(3)};
  Int(body, int32_t(Key));
  return body + char(0);
}

}  // namespace BankBodies
