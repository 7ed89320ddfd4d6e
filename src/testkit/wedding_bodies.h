#pragma once
// Builders of the wedding messages (receive code 174) and their records, and
// the item rows the wedding windows read, for the tests.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The 36-byte wedding record: time in ke, the name as a 17-byte
// ShortString[16] (a longer name is written whole into the length byte and
// cut by the slot, as a spoiled record would be), three gifts of [code:2]
// and three zero bytes.
std::string WeddingRecordBytes(int32_t Time, const std::string& Name, std::array<uint16_t, 3> Gifts = {});

// One entry of a booking list: slot byte 1-32 and its record.
struct TBookingEntry {
  uint8_t Slot = 0;
  std::string Name;
  std::array<uint16_t, 3> Gifts{};
};
// Message 174/1 (or 16 with ViewOnly): the base time, then the entries.
std::string BookingListBody(int32_t BaseTime, const std::vector<TBookingEntry>& Entries,
                            bool ViewOnly = false);
// Message 174/4: the kind and the names as ByteLenStrings.
std::string InvitationResultBody(uint8_t Kind, const std::vector<std::string>& Names);
// Message 174/9: the gifts as [code:2][durability:2][charges:1].
struct TGiftEntry {
  uint16_t Code = 0, Durability = 0;
  uint8_t Charges = 0;
};
std::string GiftListBody(const std::vector<TGiftEntry>& Gifts);
// Message 174/10: one record.
std::string InvitationCardBody(int32_t Time, const std::string& Name, std::array<uint16_t, 3> Gifts = {});

// Writes row Row of the item table for Code (kind, name, class byte 176)
// and maps the code to it; the caller keeps a ScopedItemTable.
void PutWeddingItemRow(uint16_t Row, uint16_t Code, uint8_t Kind, const std::string& Name,
                       uint8_t UseType = 0);
