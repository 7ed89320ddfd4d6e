#pragma once
// The item window, at its least until the items subsystem is built: the
// answer to why an item action is not possible now. The window's bags,
// drawing and item actions belong to the items' own work.
#include <cstdint>
#include <memory>

class Twb_ItemForm {
public:
  // Why an item action of this type is refused; 0 when nothing blocks it.
  // Type 2: non-zero while the player carries persons who are not related.
  int32_t GetBlockingState(int32_t Type) const { return Type == 2 ? FCarriesOthers : 0; }
  int32_t FCarriesOthers = 0;
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_ItemForm> ItemForm;
