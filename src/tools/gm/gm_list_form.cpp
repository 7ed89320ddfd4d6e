#include "tools/gm/gm_list_form.h"

#include <algorithm>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

TGmListForm::TGmListForm() {
  constexpr int32_t border = 8;
  SetBounds(300, 64, 280, 368);
  SetBorderWidth(border);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("add015");
  // Children stand relative to the client area, inside the border.
  auto* close = new Twb_CloseButton(this);
  close->FPicture = MenuPictureNumber("cls002");
  close->SetBounds(253 - border, 5 - border, 16, 16);
}

void TGmListForm::ClearLines() {
  FLines.clear();
  FCount = 0;
}

void TGmListForm::AddLine(const std::string& Text) {
  if (FLines.size() >= MostLines) return;
  FLines.push_back(Text);
  FCount = int32_t(FLines.size());
}

void TGmListForm::ShowWindow() {
  FTopRow = std::min(FTopRow, std::max(0, FCount - VisibleRows));
  FRows = std::min(VisibleRows, FCount - FTopRow);
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}
