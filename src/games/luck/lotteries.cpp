#include "games/luck/lotteries.h"

#include "scene/wb_scene.h"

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

void TB_Num_Gift_Form::CreateOnce() { MakeOnce(B_Num_Gift_Form); }
void TB_Num_Gift_Form::Close() {
  CloseLottoWindow(*this);
  // Freed after the press that closes it has finished.
  if (MenuHandler && B_Num_Gift_Form.get() == this)
    MenuHandler->DisposeForm(B_Num_Gift_Form.release());
  else if (B_Num_Gift_Form.get() == this)
    B_Num_Gift_Form.reset();
}

void TB_Num_Gift_Form::SetDrawResults(uint16_t, const std::string&) {}
void TB_Num_Gift_Form::AddTicketList(uint8_t, uint16_t, const std::string&) { ++FTicketLists; }
void TB_Num_Gift_Form::ShowPrizePool(uint16_t Draw, const std::string&) { FPoolDraw = Draw; }

void ShowLottoGiftForm() {
  if (!B_Num_Gift_Form) return;
  B_Num_Gift_Form->SetVisible(true);
  if (MenuHandler) MenuHandler->FocusControl(B_Num_Gift_Form.get());
}
