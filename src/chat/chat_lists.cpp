#include "chat/chat_lists.h"

#include "ui/tul_textinput.h"

std::unique_ptr<TDorv_StopListen> Dorv_StopListen;

Ttul_AirLightList::Ttul_AirLightList(const std::string& PictureName) {
  FPicture = MenuPictureNumber(PictureName);
}

void Ttul_AirLightList::Open(uint8_t Mode) {
  FMode = Mode;
  Popup(0, 0);
}

void Ttul_AirLightList::PickRow(int32_t Row) {
  if (Row < 0 || static_cast<size_t>(Row) >= FNames.size()) return;
  FSelected = Row;
  if (FMode == 3 && Tul_TextInputForm) Tul_TextInputForm->TakePickedName(FNames[Row], FNames[Row]);
}

void TDorv_StopListen::OpenPage(int32_t Page, int32_t List) {
  (void)List;
  FPage = Page;
  if (MenuHandler) MenuHandler->FocusControl(this);
}
