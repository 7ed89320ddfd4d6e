/*
 * Keeps a list of items with counts received from the network and turns it into text rows for
 * display. ReadList fills the places and ReadTakeResult removes an entry once it has been taken;
 * both read from NetReader, so they must run while it stands at their message. Entries sit in
 * places 1 to FCount without gaps, and ShowList relies on this when it rebuilds FRows.
 */
#include "trade/back_handle.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "chat/notice.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "shell/tables/item_table.h"

std::unique_ptr<TVW_BackHandle> BackHandle;

namespace {

// The item's name, or empty when the item table has no row for it.
std::string ItemNameOf(int32_t ItemId, bool& Found) {
  Found = false;
  // The table takes 16 bit codes; without this check 65537 would be looked up as item 1.
  if (ItemId <= 0 || ItemId > 0xFFFF) return {};
  int row = 0;
  const TItemRecord& item = GetItemRecord(uint16_t(ItemId), row);
  Found = row != 0;
  return Found ? item.Name.Text() : std::string();
}

TVW_BackHandle::TEntry EntryFromBytes(const std::string& Bytes) {
  // The zeroed buffer lets a short string leave its missing fields at 0; bytes past 16 are
  // ignored.
  uint8_t raw[16] = {};
  std::memcpy(raw, Bytes.data(), std::min<size_t>(Bytes.size(), sizeof raw));
  TVW_BackHandle::TEntry entry;
  std::memcpy(&entry.Key, raw, 4);
  std::memcpy(&entry.Spare, raw + 4, 4);
  std::memcpy(&entry.ItemId, raw + 8, 4);
  std::memcpy(&entry.Count, raw + 12, 4);
  return entry;
}

}  // namespace

void TVW_BackHandle::ReadList() {
  FRows.clear();
  // A first byte of 0 keeps the present entries and only rebuilds the rows.
  if (NetReader.ReadByte() != 0) {
    for (TEntry& entry : FEntries) entry = TEntry{};
    FCount = 0;
    const uint16_t count = NetReader.ReadWord();
    // Only entries whose length prefix is there: a count over an empty rest
    // adds nothing.
    for (uint16_t i = 0; i < count && NetReader.HasBytes(2); ++i)
      AddEntry(EntryFromBytes(NetReader.ReadString()));
  }
  ShowList();
}

void TVW_BackHandle::AddEntry(const TEntry& Entry) {
  // An entry without key or item would read as a free place: counting it
  // would leave the count above the entries held.
  if (IsFree(Entry)) return;
  // When the places are full, the entry is dropped and FCount stays as it is.
  for (int place = 1; place <= EntryCount; ++place) {
    if (!IsFree(FEntries[place])) continue;
    FEntries[place] = Entry;
    ++FCount;
    return;
  }
}

int32_t TVW_BackHandle::FindKey(uint32_t Key) const {
  if (FCount == 0) return 0;
  for (int place = 1; place <= EntryCount; ++place)
    if (!IsFree(FEntries[place]) && FEntries[place].Key == Key) return place;
  return 0;
}

// Removes all entries with this key. ReadTakeResult turns key 0 away beforehand.
int32_t TVW_BackHandle::RemoveKey(uint32_t Key) {
  int32_t removed = 0;
  for (int place = 1; place <= EntryCount; ++place) {
    if (FEntries[place].Key != Key) continue;
    FEntries[place] = TEntry{};
    --FCount;
    ++removed;
  }
  if (removed) Compact();
  return removed;
}

// Closes gaps and keeps the order: A, free, C becomes A, C, free.
void TVW_BackHandle::Compact() {
  for (int place = 1; place < EntryCount; ++place) {
    if (!IsFree(FEntries[place])) continue;
    for (int next = place + 1; next <= EntryCount; ++next) {
      if (IsFree(FEntries[next])) continue;
      FEntries[place] = FEntries[next];
      FEntries[next] = TEntry{};
      break;
    }
  }
}

void TVW_BackHandle::ReadTakeResult() {
  const uint32_t key = NetReader.ReadLongWord();
  NetReader.ReadByte();
  if (key == 0) return;
  const int32_t place = FindKey(key);
  if (place == 0) return;
  // Copied, because RemoveKey clears the place and may move another entry into it.
  const TEntry entry = FEntries[place];
  bool found = false;
  const std::string name = ItemNameOf(entry.ItemId, found);
  // An item without a table row leaves the list unchanged.
  if (!found || RemoveKey(key) == 0) return;
  char text[160];
  std::snprintf(text, sizeof text, GB("恭喜您领取了%s*%d").c_str(), name.c_str(), entry.Count);
  Notice(std::string(text));  // GB bytes
  ShowList();
}

// An empty list still gets one row saying so. An unknown item keeps its row with a blank name.
void TVW_BackHandle::ShowList() {
  FRows.clear();
  if (FCount == 0) {
    FRows.push_back(GB("您没有任何物品"));
    return;
  }
  for (int place = 1; place <= FCount && place <= EntryCount; ++place) {
    bool found = false;
    char row[96];
    std::snprintf(row, sizeof row, "%-15s X %d", ItemNameOf(FEntries[place].ItemId, found).c_str(),
                  FEntries[place].Count);
    FRows.push_back(row);
  }
}
