/*
 * Keeps the state of the shared list window; callers set the bounds first, then the list
 * properties, then call ShowList, because SetBounds resets those properties.
 */
#include "events/dorv_form.h"

std::unique_ptr<TDorv_Form> Dorv_Form;

TDorv_Form::TDorv_Form() { SetBorderWidth(8); }

TDorv_Form::~TDorv_Form() {
  if (ServerListWindow == this) ServerListWindow = nullptr;
}

void TDorv_Form::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  // An open list keeps its place and its rows.
  if (FVisible) return;
  Twb_Form::SetBounds(Left, Top, Width, Height);
  // FServerAddress and FPendingSlot are not reset here, so they outlast a change of list.
  ResetList();
  FListMode = 0;
  FListCallback = TListCallback::None;
  FColours[0] = FColours[1] = FLayoutBytes[0] = FLayoutBytes[1] = FListFlag = -1;
  FRememberedItem = 0;
}

void TDorv_Form::ShowList(int32_t Mode) {
  if (FVisible) return;
  FListMode = Mode;
  FPicture = MenuPictureNumber(FPictureName);
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TDorv_Form::CloseList() {
  SetVisible(false);
  // Modality is given up only while this window holds it, so another form's stays untouched.
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
}
