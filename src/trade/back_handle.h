#pragma once
// The pick-up box: up to 50 items the server has set aside for the player,
// each a key, an item code and a count. The server's answers of message 93
// fill and empty it. Its window is not built yet: ShowList keeps the rows
// the window's list would show.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TVW_BackHandle {
public:
  static constexpr int EntryCount = 50;
  struct TEntry {
    uint32_t Key = 0;
    int32_t Spare = 0;  // carried by the server, not used
    int32_t ItemId = 0;
    int32_t Count = 0;
  };

  // The list answer, read on from the shared field reader: a flag byte;
  // when it is set the box is emptied and refilled from a uint16 count of
  // WordLenStrings whose first 16 bytes are one entry each. Then the rows
  // are rebuilt.
  void ReadList();
  // The take answer, read on from the shared field reader: the key and a
  // spare byte. The entry with that key leaves the box with a notice.
  void ReadTakeResult();
  // Copies an entry into the first free place; dropped when none is free
  // and when it has no key or no item.
  void AddEntry(const TEntry& Entry);
  // 1-based place of the first used entry with that key; 0 when none.
  int32_t FindKey(uint32_t Key) const;
  // Clears every place holding the key and packs the rest; the number removed.
  int32_t RemoveKey(uint32_t Key);
  void Compact();
  // The rows of the list: item name, " X ", count; or "您没有任何物品".
  void ShowList();

  int32_t FCount = 0;
  TEntry FEntries[EntryCount + 1];  // 1..50 used
  std::vector<std::string> FRows;   // GB

private:
  static bool IsFree(const TEntry& Entry) { return Entry.Key == 0 || Entry.ItemId == 0; }
};

// Exists from the entry into the game stage.
extern std::unique_ptr<TVW_BackHandle> BackHandle;
