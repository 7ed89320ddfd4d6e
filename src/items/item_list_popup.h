#pragma once
// The item list pop-ups: OpenItemListPopup sets the shared list window up
// for one of the list kinds of item use and NPC service (a treasure's
// remaining uses, the training puppet, the prize, the weapon class, memory
// points, virtual exchange, members to expel, servers to move to, items to
// store, crystals, skills, the card board, ...) and shows it. Each kind
// installs its choice operation, which usually confirms and then sends the
// kind's request. Data is the kind's argument string; everything read from
// it is bounds-checked: only whole records make rows, and a tag that is no
// number is none.
#include <cstdint>
#include <string>

// The pet merchant's call scroll; kind 11 is its list, titled by its name.
constexpr uint16_t PetMerchantScroll = 63036;

// With Flag non-zero nothing happens; kinds 0, 30 and 31 show nothing.
void OpenItemListPopup(uint8_t Flag, uint8_t Kind, const std::string& Data);

// The 18 cards of kind 44 (cards 1-10 once each, eight more at random, ten
// random swaps) as the message-50 board record: 's' and per card the byte
// 1, the card item's code:2 and the byte 1.
std::string MakeCardBoard();

// The first 5 decimal digits of a kind-29 tag and the rest: the first
// crystal and the bag-3 slot; false when the tag holds no slot.
bool SplitCrystalTag(int64_t Tag, uint16_t& Crystal, int32_t& Slot);

// The name of guardian god 1-6 (GB); empty for another number.
std::string GuardianGodName(uint8_t God);
