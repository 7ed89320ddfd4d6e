#include "games/luck/lotto_draw.h"

std::unique_ptr<TB_LotteryAnim> B_LotteryAnim;
std::unique_ptr<TB_DataForm> B_DataForm;
std::unique_ptr<TZov_Lotto2> Zov_Lotto2;

namespace {

// Unregisters the window and lets it go at the next flush.
template <class T>
void Free(std::unique_ptr<T>& Window) {
  if (!Window) return;
  if (MenuHandler) {
    if (MenuHandler->FModalForm == Window.get()) MenuHandler->SetModal(false, Window.get());
    MenuHandler->DisposeForm(Window.release());
  } else {
    Window.reset();
  }
}

template <class T>
T& Made(std::unique_ptr<T>& Window) {
  Window = std::make_unique<T>();
  Window->SetVisible(false);
  if (MenuHandler) MenuHandler->AddForm(Window.get());
  return *Window;
}

}  // namespace

void TB_LotteryAnim::Open() {
  Close();
  Made(B_LotteryAnim);
  TB_DataForm::Open();
}

void TB_LotteryAnim::Show() {
  SetVisible(true);
  if (B_DataForm) B_DataForm->SetVisible(true);
}

void TB_LotteryAnim::SetResult(uint16_t Draw, const TLottoDrawResult& Result) {
  FDrawNo = Draw;
  FResult = Result;
}

void TB_LotteryAnim::Close() {
  TB_DataForm::Close();
  Free(B_LotteryAnim);
}

void TB_DataForm::Open() {
  Close();
  Made(B_DataForm);
}

void TB_DataForm::Close() { Free(B_DataForm); }

void TB_DataForm::AddTicketList(uint8_t, uint16_t, const std::string&) { ++FTicketLists; }

void TZov_Lotto2::Open() {
  if (!Zov_Lotto2) Made(Zov_Lotto2);
  Zov_Lotto2->SetVisible(true);
  if (MenuHandler) MenuHandler->SetModal(true, Zov_Lotto2.get());
}
