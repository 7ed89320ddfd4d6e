#include "tools/gm/TVW_LockForm.h"

#include "platform/gb_text.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TVW_LockForm> VW_LockForm;

TVW_LockForm& TVW_LockForm::Open() {
  if (!VW_LockForm) {
    VW_LockForm = std::make_unique<TVW_LockForm>();
    if (MenuHandler) MenuHandler->AddForm(VW_LockForm.get());
  }
  return *VW_LockForm;
}

void TVW_LockForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, false);
  DrawControlText(0, FLeft + 15, FTop + 15, 0, 0x07FF, 0, 300, 20, GB("玩家ID    被锁原因    剩余时间"), true);
  for (int32_t i = 0; i < FRows && FTopRow + i < int32_t(FLines.size()); ++i)
    DrawControlText(0, FLeft + 10, FTop + 80 + 21 * i, 0, 0xFFFF, 0, 300, 20, FLines[size_t(FTopRow + i)], true);
}
