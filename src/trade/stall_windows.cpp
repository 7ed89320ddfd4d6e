// What the stall windows of both variants share: the request catalogue, the
// pending prices, the window globals and their closing.
#include "trade/stall_windows.h"

#include <algorithm>

#include "net/wb_msgsender.h"
#include "trade/stall_parts.h"
#include "ui/form_slot.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// Holds the stall windows of the two variants in global slots and gives shared code one way to
// reach, open, show and close them. Open makes and registers a window, and its Show is a separate
// call that must come after. Closing runs from a window's CloseThis, which picks the variant, to
// the static Close working on the slot. Closing a price, sign or money window then hands the modal
// state back to the window underneath, if that one exists. Requests go out through StallRequests
// for the code and SendStallRequest for the sending.
std::unique_ptr<TB_StallInOutItemForm> B_StallInOutItemForm;
std::unique_ptr<TK_StallInOutItemForm> K_StallInOutItemForm;
std::unique_ptr<TB_SetItemPriceForm> B_SetItemPriceForm;
std::unique_ptr<TK_SetItemPriceForm> K_SetItemPriceForm;
std::unique_ptr<TB_InputPriceForm> B_InputPriceForm;
std::unique_ptr<TK_InputPriceForm> K_InputPriceForm;
std::unique_ptr<TB_StallTradeForm> B_StallTradeForm;
std::unique_ptr<TK_StallTradeForm> K_StallTradeForm;
std::unique_ptr<TB_SetHawkString> B_SetHawkString;
std::unique_ptr<TK_SetHawkString> K_SetHawkString;
std::unique_ptr<Tzov_InputEditForm_Money> zov_InputEditForm_Money;

const TStallRequests& StallRequests(TStallVariant Variant) {
  // The enum value is the row index, so the rows must stay in the order of TStallVariant, and the
  // numbers in the field order of TStallRequests. Buy is thus 27 or 48; the second row skips 47,
  // which is StallViewRequest.
  static const TStallRequests Requests[2] = {{20, 21, 22, 23, 24, 25, 27}, {41, 42, 43, 44, 45, 46, 48}};
  return Requests[size_t(Variant)];
}

void SendStallRequest(uint8_t SubCode, const std::string& Payload) {
  // Without a sender the request is dropped silently, and the caller gets no sign of it.
  if (MsgSender) MsgSender->SendStallCommand(SubCode, Payload);
}

void ShowStallWindowModal(Twb_Form& Window, Twb_GrBasic* Focus) {
  if (!MenuHandler) return;
  // Shown at once: a show left to the next flush would focus the window
  // itself then, and the editor given the focus here would take no typing.
  MenuHandler->CancelHide(&Window);
  // Must follow CancelHide, or a hide still pending could take the window away again.
  Window.SetVisible(true);
  MenuHandler->FocusControl(Focus ? Focus : &Window);
  MenuHandler->SetModal(true, &Window);
}

int GetSellableKindLimit(uint16_t TradeLevel) {
  // Integer division makes the steps: level 9 gives 0 + 1 = 1, level 10 gives 2, level 89 gives 9.
  if (TradeLevel >= 1 && TradeLevel <= 89) return TradeLevel / 10 + 1;
  // Level 100 needs this branch, as the formula above would give 11. Level 0 and levels above 100
  // fall through to none.
  if (TradeLevel >= 90 && TradeLevel <= 100) return 10;
  return 0;
}

bool OwnStallStands() {
  const Twb_Man* own = OwnMan();
  // 8 is a bit mask, so other flags may be set as well: 12 counts as standing, 7 does not. No own
  // man counts as no stall.
  return own && (own->FEffectFlags & 8) != 0;
}

TStallInOutItemForm* StallInOutItemForm(TStallVariant Variant) {
  // The cast gives both branches the common base type, since pointers to two sibling classes have
  // none the conditional could pick. The slot keeps ownership, so callers should not store the
  // result beyond a close.
  return Variant == TStallVariant::B ? static_cast<TStallInOutItemForm*>(B_StallInOutItemForm.get())
                                     : K_StallInOutItemForm.get();
}
TSetItemPriceForm* SetItemPriceForm(TStallVariant Variant) {
  return Variant == TStallVariant::B ? static_cast<TSetItemPriceForm*>(B_SetItemPriceForm.get())
                                     : K_SetItemPriceForm.get();
}
TInputPriceForm* InputPriceForm(TStallVariant Variant) {
  return Variant == TStallVariant::B ? static_cast<TInputPriceForm*>(B_InputPriceForm.get())
                                     : K_InputPriceForm.get();
}
TStallTradeForm* StallTradeForm(TStallVariant Variant) {
  return Variant == TStallVariant::B ? static_cast<TStallTradeForm*>(B_StallTradeForm.get())
                                     : K_StallTradeForm.get();
}
TSetHawkString* SetHawkString(TStallVariant Variant) {
  return Variant == TStallVariant::B ? static_cast<TSetHawkString*>(B_SetHawkString.get())
                                     : K_SetHawkString.get();
}

namespace {

// Unregistering gives up the modal state with the window; it is freed at the
// next flush, as it may be closing from one of its own operations.
template <typename Window>
void CloseStallWindow(std::unique_ptr<Window>& Global) {
  if (Global) DisposeFormSlot(Global, Global.get());
}

template <typename Window>
void OpenStallWindow(std::unique_ptr<Window>& Global) {
  // Fills the slot only; the window's content and focus come from its own Show.
  MadeAndRegistered(Global);
}

}  // namespace

void TB_StallInOutItemForm::Open() { OpenStallWindow(B_StallInOutItemForm); }
void TB_StallInOutItemForm::Close() { CloseStallWindow(B_StallInOutItemForm); }
void TK_StallInOutItemForm::Close() { CloseStallWindow(K_StallInOutItemForm); }

void TStallInOutItemForm::CloseThis() {
  // The static Close works on the variant's global slot, not on this object, so a window is
  // expected to live in that slot.
  if (FVariant == TStallVariant::B)
    TB_StallInOutItemForm::Close();
  else
    TK_StallInOutItemForm::Close();
}

void TB_SetItemPriceForm::Open() { OpenStallWindow(B_SetItemPriceForm); }
void TK_SetItemPriceForm::Open() { OpenStallWindow(K_SetItemPriceForm); }
void TB_InputPriceForm::Open() { OpenStallWindow(B_InputPriceForm); }
void TK_InputPriceForm::Open() { OpenStallWindow(K_InputPriceForm); }
void TB_StallTradeForm::Open() { OpenStallWindow(B_StallTradeForm); }
void TK_StallTradeForm::Open() { OpenStallWindow(K_StallTradeForm); }
void TB_SetHawkString::Open() { OpenStallWindow(B_SetHawkString); }
void TK_SetHawkString::Open() { OpenStallWindow(K_SetHawkString); }

// The price and sign windows give the modal state back to their owner, the
// stocking window of their variant.
void TB_SetItemPriceForm::Close() {
  // Leaving early keeps a close without an open window from pulling the modal state to the
  // stocking window.
  if (!B_SetItemPriceForm) return;
  CloseStallWindow(B_SetItemPriceForm);
  if (B_StallInOutItemForm) B_StallInOutItemForm->ModalAgain();
}
void TK_SetItemPriceForm::Close() {
  if (!K_SetItemPriceForm) return;
  CloseStallWindow(K_SetItemPriceForm);
  if (K_StallInOutItemForm) {
    // The K windows also move the focus to the stocking window before it turns modal; the B ones
    // leave that to ModalAgain.
    if (MenuHandler) MenuHandler->FocusControl(K_StallInOutItemForm.get());
    K_StallInOutItemForm->ModalAgain();
  }
}
void TSetItemPriceForm::CloseThis() {
  if (FVariant == TStallVariant::B)
    TB_SetItemPriceForm::Close();
  else
    TK_SetItemPriceForm::Close();
}

void TB_InputPriceForm::Close() { CloseStallWindow(B_InputPriceForm); }
void TK_InputPriceForm::Close() { CloseStallWindow(K_InputPriceForm); }
// Only this path makes the price window modal again; the static Close calls do not. It has to come
// after the close, which gives up the modal state, and it still reads FVariant then, which works
// because the window is freed only at the next flush.
void TInputPriceForm::CloseThis() {
  if (FVariant == TStallVariant::B)
    TB_InputPriceForm::Close();
  else
    TK_InputPriceForm::Close();
  // The price window it was opened from is modal again.
  if (TSetItemPriceForm* prices = SetItemPriceForm(FVariant); prices && MenuHandler)
    MenuHandler->SetModal(true, prices);
}

void TB_StallTradeForm::Close() { CloseStallWindow(B_StallTradeForm); }
void TK_StallTradeForm::Close() { CloseStallWindow(K_StallTradeForm); }
void TStallTradeForm::CloseThis() {
  if (FVariant == TStallVariant::B)
    TB_StallTradeForm::Close();
  else
    TK_StallTradeForm::Close();
}

void TB_SetHawkString::Close() {
  if (!B_SetHawkString) return;
  CloseStallWindow(B_SetHawkString);
  if (B_StallInOutItemForm) B_StallInOutItemForm->ModalAgain();
}
void TK_SetHawkString::Close() {
  if (!K_SetHawkString) return;
  CloseStallWindow(K_SetHawkString);
  if (K_StallInOutItemForm) {
    if (MenuHandler) MenuHandler->FocusControl(K_StallInOutItemForm.get());
    K_StallInOutItemForm->ModalAgain();
  }
}
void TSetHawkString::CloseThis() {
  if (FVariant == TStallVariant::B)
    TB_SetHawkString::Close();
  else
    TK_SetHawkString::Close();
}

void Tzov_InputEditForm_Money::Close() {
  // There is no variant to choose here: the cash box belongs to the K stall, so control returns to
  // the K stocking window.
  if (!zov_InputEditForm_Money) return;
  CloseStallWindow(zov_InputEditForm_Money);
  if (K_StallInOutItemForm) {
    if (MenuHandler) MenuHandler->FocusControl(K_StallInOutItemForm.get());
    K_StallInOutItemForm->ModalAgain();
  }
}
