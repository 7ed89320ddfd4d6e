#pragma once
// Saves the item table, its row count and the code map, and puts them back
// when it goes: a test that loads item files (whose first row stays as read,
// still scrambled) leaves the next test the table it found.
#include <algorithm>
#include <iterator>
#include <memory>

#include "shell/tables/item_table.h"

class ScopedItemTable {
public:
  ScopedItemTable()
      : FRows(std::make_unique<TItemRecord[]>(ItemTableRows)),
        FCodes(std::make_unique<uint16_t[]>(ItemCodeMapSize)),
        FCount(ItemRowCount) {
    std::copy(std::begin(ItemTable), std::end(ItemTable), FRows.get());
    std::copy(std::begin(ItemCodeMap), std::end(ItemCodeMap), FCodes.get());
  }
  ~ScopedItemTable() {
    std::copy(FRows.get(), FRows.get() + ItemTableRows, std::begin(ItemTable));
    std::copy(FCodes.get(), FCodes.get() + ItemCodeMapSize, std::begin(ItemCodeMap));
    ItemRowCount = FCount;
  }
  ScopedItemTable(const ScopedItemTable&) = delete;
  ScopedItemTable& operator=(const ScopedItemTable&) = delete;

private:
  std::unique_ptr<TItemRecord[]> FRows;
  std::unique_ptr<uint16_t[]> FCodes;
  uint16_t FCount;
};
