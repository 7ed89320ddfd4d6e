// The top-up method choice of servers outside group 4, the point card
// window and the mobile payment window with its QR picture.
#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "tools/account/account_form_parts.h"
#include "tools/account/plug_in_batchrecharge.h"
#include "tools/account/qrenc.h"
#include "tools/account/wb_ctrl_expand.h"
#include "ui/wb_menu_type.h"

// The points where these windows are freed differ: the point card window is only hidden by Close
// and released once a card was sent, while the payment window is released by Close itself.
std::unique_ptr<Twb_SelectRechargeForm> SelectRechargeForm;
std::unique_ptr<Twb_UsePointCardForm> UsePointCardForm;
std::unique_ptr<Twb_PhoneRechargeForm> PhoneRechargeForm;

using namespace AccountForms;

void OpenSelectRecharge() { Made(SelectRechargeForm).Show(); }

// --- The method choice --------------------------------------------------------------------

Twb_SelectRechargeForm::Twb_SelectRechargeForm() : Twb_PromptForm(242, 188, 150, 50, "add002") {
  FPointCardButton = AddButton<Twb_ModalButton>("dianka", 20, 160);
  FPointCardButton->OnMouseDown = [this] { OpenPointCard(); };
  FAlipayButton = AddButton<Twb_ModalButton>("an_zhifubao", 86, 160);
  // The size is fixed at 65 by 20 here; the other two buttons keep the size AddButton gave them.
  FAlipayButton->SetBounds(86, 160, 65, 20);
  FAlipayButton->OnMouseDown = [this] { OpenAlipay(); };
  FWeChatButton = AddButton<Twb_ModalButton>("an_weixin", 168, 160);
  FWeChatButton->OnMouseDown = [this] { OpenWeChat(); };
  SetVisible(false);
}

void Twb_SelectRechargeForm::Show() {
  FocusOn(this);
  FocusOn(FAlipayButton);
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void Twb_SelectRechargeForm::OpenPointCard() { Made(UsePointCardForm).ShowAgain(); }

void Twb_SelectRechargeForm::OpenAlipay() {
  // PaymentOptions is a bit mask in which 2 opens Alipay and 4 opens WeChat, so a value of 6 opens
  // both and 8 neither. The test comes before Made, so a closed path shows its notice without
  // creating the payment window.
  if ((PaymentOptions & 2) == 0) return Notice("支付宝充值功能暂时未开放");
  Twb_PhoneRechargeForm& window = Made(PhoneRechargeForm);
  // The mode goes in before Show, because Paint picks the title and the QR picture by it. Both
  // methods share one window, so a mode left from the other method has to be overwritten.
  window.FMode = 2;
  window.Show();
}

void Twb_SelectRechargeForm::OpenWeChat() {
  if ((PaymentOptions & 4) == 0) return Notice("微信充值功能暂时未开放");
  Twb_PhoneRechargeForm& window = Made(PhoneRechargeForm);
  window.FMode = 4;
  window.Show();
}

void Twb_SelectRechargeForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawText(2, FLeft + 60, FTop + 70, 280, Ink, GB("充 值 选 择"));
}

// --- The point card window ----------------------------------------------------------------

Twb_UsePointCardForm::Twb_UsePointCardForm() : Twb_PromptForm(242, 188, 150, 240, "add002") {
  FCardEditor = FramedEditor<Twb_Editor>(this, "cwugon26", 58, 80, 152, 32, 18);
  FPasswordEditor = FramedEditor<Twb_PasswdEditor>(this, "cwugon26", 58, 134, 152, 32, 18);
  FOKButton = AddButton<Twb_ModalButton>("yes001", 65, 186);
  FOKButton->OnMouseDown = [this] { Submit(); };
  FCancelButton = AddButton<Twb_Button>("yes002", 178, 186);
  FCancelButton->OnMouseDown = [this] { Close(); };
  LinkEditorPair(FCardEditor, FPasswordEditor);
  SetVisible(false);
}

// The window can come back after Close or after a refused card, so both fields are emptied on each
// opening.
void Twb_UsePointCardForm::ShowAgain() {
  FCardEditor->Clear();
  FPasswordEditor->Clear();
  FocusOn(this);
  FocusOn(FCardEditor);
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

// Checks first, then sends, then releases the window. Both refusals leave before the release and
// do not clear the editors, so the player can correct the entry.
void Twb_UsePointCardForm::Submit() {
  // The batch window shown or running owns the point-card requests.
  if (Form4 && (Form4->Visible() || Form4->IsWaiting())) {
    if (MessageForm) MessageForm->ShowText(GB("内挂正在进行充值操作"));
    return;
  }
  const std::string card = FCardEditor->FText, password = FPasswordEditor->FText;
  if (!CardTextFitsServer(card) || !CardTextFitsServer(password)) {
    if (MessageForm) MessageForm->ShowText(GB("卡片资料错误，请重新输入"));
    return;
  }
  SendPointCardTopUp(card, password, 0);
  // This stays the last step: the window may be gone afterwards, so no member may be used after
  // it.
  Release(UsePointCardForm, this);
}

void Twb_UsePointCardForm::Close() {
  // The fields are emptied before the MenuHandler test, so the card number and password do not
  // stay in the kept window even when there is no handler to hide it.
  FCardEditor->Clear();
  FPasswordEditor->Clear();
  if (!MenuHandler) return;
  MenuHandler->SetModal(false, this);
  MenuHandler->HideForm(this);
}

void Twb_UsePointCardForm::Paint() {
  DrawWideBackground(FPicture, FLeft, FTop);
  DrawText(2, FLeft + 90, FTop + 18, 280, Ink, GB("设定储值点数"));
  DrawText(0, FLeft + 44, FTop + 70, 192, Ink, GB("请输入储值卡卡号"));
  DrawText(0, FLeft + 44, FTop + 124, 192, Ink, GB("请输入储值卡密码"));
}

// --- The mobile payment window ------------------------------------------------------------

Twb_PhoneRechargeForm::Twb_PhoneRechargeForm() : Twb_PromptForm(242, 188, 300, 240, "add002") {
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(270, 10, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  FRefreshButton = AddButton<Twb_Button>("shuaxin", 116, 196);
  FRefreshButton->OnMouseDown = [this] { Refresh(); };
  SetVisible(false);
}

void Twb_PhoneRechargeForm::Show() {
  FocusOn(this);
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

// The flag is a member of the window, and Close releases the window, so it lasts no longer than
// one opening.
void Twb_PhoneRechargeForm::Refresh() { RefreshPaymentAccount(FFirstRefresh); }

void Twb_PhoneRechargeForm::Close() {
  if (!MenuHandler) return;
  // The modal state is lifted while the window still exists; the release has to follow it.
  MenuHandler->SetModal(false, this);
  Release(PhoneRechargeForm, this);
}

// Draws the window and also drives the making of the QR pictures, so a missing picture is retried
// only while the window is being painted. A mode other than 2 is treated as WeChat, for the title
// as for the picture.
void Twb_PhoneRechargeForm::Paint() {
  DrawWideBackground(FPicture, FLeft, FTop);
  // Without an own role the points count as 0 and are drawn in red.
  const uint32_t points = OwnRole ? OwnRole->FGamePoints : 0;
  DrawText(0, FLeft + 190, FTop + 206, 280, points == 0 ? Red : Ink, GB("点数:") + std::to_string(points));
  if (FMode == 2)
    DrawText(2, FLeft + 105, FTop + 15, 280, Ink, GB("支 付 宝"));
  else
    DrawText(2, FLeft + 115, FTop + 15, 280, Ink, GB("微   信"));
  const TQRcodeData* picture =
      QRcodeManager ? &QRcodeManager->Pictures[FMode == 2 ? 0 : 1] : nullptr;
  if (picture && picture->PictureNumber != 0) {
    DrawMenuPicture(picture->PictureNumber, FLeft + 79, FTop + 48, false);
    return;
  }
  // Not made yet: another try at most every 5000 ms, while a payment path
  // is open.
  if (!QrRetryTimer.HasElapsed(5000)) return;
  // Restarted before the attempt, so a failed one also costs the full wait: after a failure at
  // 5000 ms the next try comes at 10000 ms at the earliest. LoadPictures runs only when
  // MakePictures reported success.
  QrRetryTimer.Restart();
  if (PaymentOptions != 0 && QRcodeManager && QRcodeManager->MakePictures())
    QRcodeManager->LoadPictures();
}
