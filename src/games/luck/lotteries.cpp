#include "games/luck/lotteries.h"

#include "scene/wb_scene.h"

std::unique_ptr<TB_SelectNumForm> B_SelectNumForm;
std::unique_ptr<TB_Num_Gift_Form> B_Num_Gift_Form;

namespace {

template <class T>
void MakeOnce(std::unique_ptr<T>& Window) {
  if (Window) return;
  Window = std::make_unique<T>();
  if (MenuHandler) MenuHandler->AddForm(Window.get());
}

void CloseLottoWindow(Twb_Form& Window) {
  Window.SetVisible(false);
  if (MenuHandler && MenuHandler->FModalForm == &Window) MenuHandler->SetModal(false, &Window);
  if (SceneCtrl) SceneCtrl->EndEffect();
}

}  // namespace

void TB_SelectNumForm::CreateOnce() { MakeOnce(B_SelectNumForm); }
void TB_Num_Gift_Form::CreateOnce() { MakeOnce(B_Num_Gift_Form); }
void TB_SelectNumForm::Close() { CloseLottoWindow(*this); }
void TB_Num_Gift_Form::Close() { CloseLottoWindow(*this); }

void ShowLottoNumberForm() {
  if (!B_SelectNumForm) return;
  B_SelectNumForm->FPage = 1;
  B_SelectNumForm->SetVisible(true);
  if (MenuHandler) {
    MenuHandler->FocusControl(B_SelectNumForm.get());
    MenuHandler->SetModal(true, B_SelectNumForm.get());
  }
}

void ShowLottoGiftForm() {
  if (!B_Num_Gift_Form) return;
  B_Num_Gift_Form->SetVisible(true);
  if (MenuHandler) MenuHandler->FocusControl(B_Num_Gift_Form.get());
}
