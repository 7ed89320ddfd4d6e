#include "ui/hot_keys.h"

#include <algorithm>

#include "platform/errors.h"

THotKeyTable& HotKeys() {
  static THotKeyTable table;
  return table;
}

void THotKeyTable::Register(THotKey Key) {
  if (!Key.Handler) throw Exception("hot key " + Key.Name + " has no handler");
  if (Registered(Key.Name)) throw Exception("hot key " + Key.Name + " registered twice");
  // After every key of its row and the rows before it.
  const auto at = std::upper_bound(FKeys.begin(), FKeys.end(), Key.Row,
                                   [](THotKeyRow Row, const THotKey& K) { return Row < K.Row; });
  FKeys.insert(at, std::move(Key));
}

bool THotKeyTable::Registered(const std::string& Name) const {
  return std::any_of(FKeys.begin(), FKeys.end(), [&](const THotKey& K) { return K.Name == Name; });
}

bool THotKeyTable::Route(uint16_t Key, uint8_t Shift) const {
  // A handler may register or unregister keys (a window made on first
  // use): the search runs over a copy.
  const std::vector<THotKey> keys = FKeys;
  for (const THotKey& k : keys) {
    const bool anyKey = k.First == 0 && k.Last == 0;
    if (!anyKey && (Key < k.First || Key > k.Last)) continue;
    if ((Shift & k.Shift) != k.Shift) continue;
    if (k.Handler(Key, Shift) == THotKeyResult::Stop) return true;
  }
  return false;
}

std::vector<std::string> THotKeyTable::List() const {
  std::vector<std::string> lines;
  for (const THotKey& k : FKeys) lines.push_back(std::to_string(int(k.Row)) + " " + k.Name);
  return lines;
}
