#pragma once
// The item window, at its least until the items subsystem is built: the
// answer to why an item action is not possible now, its two layouts (with
// and without the waist bag) and the piece of its item quick menu. The
// window's bags, drawing and item actions belong to the items' own work.
#include <cstdint>
#include <memory>
#include <string>

class Twb_ItemForm {
public:
  // Why an item action of this type is refused; 0 when nothing blocks it.
  // Type 2: non-zero while the player carries persons who are not related.
  int32_t GetBlockingState(int32_t Type) const { return Type == 2 ? FCarriesOthers : 0; }
  int32_t FCarriesOthers = 0;

  // Mode 1 lays the window out with the waist bag, mode 2 without; other
  // values do nothing. The callers set FLayoutMode and the background.
  void SetLayoutMode(int32_t Mode);
  uint8_t FLayoutMode = 2;           // 1 with the waist bag, 2 without
  int32_t FGridTop = 139;            // top of the tab row: 126 in layout 1, 139 in layout 2
  std::string FBackPicture = "frm004";  // "Nfrm004" in layout 1
  // The piece of the item quick menu, the one the player selected.
  uint16_t FQuickId = 0;
  int16_t FQuickDurability = 0;
  uint8_t FQuickCharges = 0;
};

// Exists while the game world stage runs.
extern std::unique_ptr<Twb_ItemForm> ItemForm;
