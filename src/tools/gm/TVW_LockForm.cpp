#include "tools/gm/TVW_LockForm.h"

#include "platform/gb_text.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TVW_LockForm> VW_LockForm;

namespace {
constexpr int32_t Border = 8;
}

TVW_LockForm::TVW_LockForm() {
  SetBounds(300, 64, 280, 368);
  SetBorderWidth(Border);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("add015");
  // Children stand relative to the client area, inside the border.
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(253 - Border, 5 - Border, 16, 16);
}

TVW_LockForm& TVW_LockForm::Open() {
  if (!VW_LockForm) {
    VW_LockForm = std::make_unique<TVW_LockForm>();
    if (MenuHandler) MenuHandler->AddForm(VW_LockForm.get());
  }
  return *VW_LockForm;
}

void TVW_LockForm::ClearLines() {
  FLines.clear();
  FCount = 0;
  FTopRow = 0;
}

void TVW_LockForm::AddLine(const std::string& Text) {
  if (FLines.size() >= MostLines) return;
  FLines.push_back(Text);
  FCount = int32_t(FLines.size());
}

void TVW_LockForm::ShowWindow() {
  FRows = FTopRow + VisibleRows <= FCount ? VisibleRows : FCount;
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TVW_LockForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, false);
  DrawControlText(0, FLeft + 15, FTop + 15, 0, 0x07FF, 0, 300, 20, GB("玩家ID    被锁原因    剩余时间"), true);
  for (int32_t i = 0; i < FRows && FTopRow + i < int32_t(FLines.size()); ++i)
    DrawControlText(0, FLeft + 10, FTop + 80 + 21 * i, 0, 0xFFFF, 0, 300, 20, FLines[size_t(FTopRow + i)], true);
}
