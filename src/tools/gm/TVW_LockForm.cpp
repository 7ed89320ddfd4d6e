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

void TVW_LockForm::PaintHeading() {
  DrawControlText(0, FLeft + 15, FTop + 15, 0, 0x07FF, 0, 300, 20, GB("玩家ID    被锁原因    剩余时间"), true);
}
