#pragma once
// Message 180, the headquarters and their zones (RecvHeadquarters): the bids
// for a headquarters, the donation window, the layout result and the zone's
// buildings. Message 173 sub-code 10 opens the war news.
#include <cstddef>
#include <cstdint>
#include <vector>

class ReceiveTable;

// The headquarters storage as sub-code 7 lists it for the own man's map:
// a material kind and its two amounts each, at most ZoneStoreLimit. The
// storage window of the headquarters layout shows them.
struct TZoneStoreEntry {
  uint8_t Kind = 0;
  uint16_t First = 0, Second = 0;
};
constexpr size_t ZoneStoreLimit = 71;
extern std::vector<TZoneStoreEntry> ZoneStoreEntries;

namespace Social {
void RegisterHeadquartersHandlers(ReceiveTable& Table);
}
