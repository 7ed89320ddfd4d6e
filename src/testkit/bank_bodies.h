#pragma once
// Message bodies of the bank and the pick-up box, built byte by byte for
// tests and fuzz seeds: the money result (38), the item move (39), the
// account (40), the storage fee (136) and the pick-up box's list and take
// answers (93 1 1, 93 1 3, from the family byte on).
#include <cstdint>
#include <string>
#include <vector>

namespace BankBodies {

// 38: kinds 0 deposited, 1 withdrawn, 2 sent, 3 received (2 and 3 with the
// other player's name).
std::string MoneyBody(uint8_t Kind, int32_t Amount, int32_t Money, const std::string& Name = "");

// 39: kind 0 stored (with the charges), 1 taken out.
std::string ItemMovedBody(uint8_t Kind, uint16_t ItemId, uint16_t Durability, uint16_t Count, int32_t Money,
                          uint8_t Charges = 0);

struct TStack {
  uint16_t ItemId, Durability;
  uint8_t Charges;
  uint16_t Count;
};
// 40: the balance and one record per stack.
std::string AccountBody(int32_t Balance, const std::vector<TStack>& Stacks);

// 136: the piece and its fee per piece.
std::string StorageFeeBody(uint16_t ItemId, uint16_t Durability, uint8_t Charges, int32_t Fee);

struct TPickUpEntry {
  uint32_t Key;
  int32_t ItemId, Count;
};
// 93 1 1: the flag, the entry count and each entry as a 16-byte WordLenString.
std::string PickUpListBody(uint8_t Flag, const std::vector<TPickUpEntry>& Entries);
// 93 1 3: the key taken and the spare byte.
std::string PickUpTakeBody(uint32_t Key);

}  // namespace BankBodies
