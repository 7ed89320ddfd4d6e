#include "items/wb_itemform.h"

std::unique_ptr<Twb_ItemForm> ItemForm;

void Twb_ItemForm::SetLayoutMode(int32_t Mode) {
  if (Mode == 1)
    FGridTop = 126;
  else if (Mode == 2)
    FGridTop = 139;
}
