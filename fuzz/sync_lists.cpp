// Feeds the fuzz bytes to the readers of the point-exchange list and the mall
// catalogue as message bodies. No list may hold more entries than the body
// has bytes for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "shell/tables/role_sync_info.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string body(reinterpret_cast<const char*>(data), size);
  TRole_SyncInfo sync;
  sync.ReadExchangeList(body);
  if (static_cast<size_t>(GetExchangeListCount()) > size / 4) __builtin_trap();
  sync.ReadMallCatalogue(body);
  size_t entries = MallCatalogue.size();
  for (const TGorp_Bracket& b : MallCatalogue)
    for (const TGorp_Series& s : b.Series) entries += 1 + s.Items.size();
  if (entries > size / 4 + 1) __builtin_trap();
  return 0;
}
