// Inventory item use, stage S9: the equipment and weapon items.
#include "items/item_use.h"
#include "items/zov_repairbox.h"

bool UseEquipmentItem(const TInventoryUse& P) {
  const uint16_t c = P.Code;
  if ((c >= 48030 && c <= 48032) || c == 48041 || (c >= 58536 && c <= 58538)) {
    OpenRepairBox(c, P.Charges);
    P.Hide();
    return true;
  }
  return false;
}
