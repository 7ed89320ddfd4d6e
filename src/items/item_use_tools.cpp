// Inventory item use for tools, work and crafting: the items that open the
// composition window on their own code.
#include "items/ComChoose.h"
#include "items/item_use.h"
#include "role/wb_role.h"

namespace {

// Marks the slot in use while the window opens on Category, remembers the
// item as the station tool, hides the inventory and frees the slot again.
void OpenCompositionWith(const TInventoryUse& P, int16_t Category) {
  if (!OwnRole || P.Slot < 0 || P.Slot >= Twb_Role::BagPlaces) return;
  TBagSlot& slot = OwnRole->GetBag(3)[P.Slot];
  slot.State = uint8_t((slot.State & 0x80) | 4);
  OwnRole->FWorkTool2 = P.Code;
  OwnRole->FWorkTool2Durability = int16_t(P.Durability);
  OwnRole->FWorkTool2Charges = P.Charges;
  OpenComposition(Category);
  P.Hide();
  slot.State = 0;
}

}  // namespace

bool UseCraftItem(const TInventoryUse& Press) {
  switch (Press.Code) {
    case 45017:
    case 40145:
      OpenCompositionWith(Press, int16_t(Press.Code));
      return true;
    default: return false;
  }
}
