#pragma once
// Fixed data and helpers the parts of the settings module share.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class Twb_GameSet;

// A resource keep-flag group: its place in the flag bytes, its number of
// flags and the item codes of its used entries (entry 1 first).
struct TResourceGroup {
  size_t Offset;
  int Flags;
  std::vector<uint16_t> Codes;
};
constexpr int ResourceGroupCount = 8;
extern const TResourceGroup ResourceGroups[ResourceGroupCount];

// The item codes a server list pop-up may offer (243 codes).
bool IsListedItemCode(uint16_t Code);

