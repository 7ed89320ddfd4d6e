#pragma once
// The account windows of the game's toolkit: the real-name registration a
// refused login asks for, the stored-value card windows (in the world, for an
// expired account at login, for another account), the gift choice of a gift
// card, and the top-up method choice with its point card and mobile payment
// windows. Each lives in a global variable from its first use and is
// registered with the window manager.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/CommonUtils.h"
#include "platform/rect.h"
#include "role/role_hooks.h"
#include "tools/account/payment_addresses.h"
#include "ui/wb_dialogs.h"

// 5000 ms between two point-balance refreshes, shared by the stored-value
// card window and the mobile payment window; and between two attempts to
// make missing QR pictures.
extern TvwTime_New PaymentRefreshTimer;
extern TvwTime_New QrRetryTimer;

// A refresh button of a payment window: the point balance is asked for at a
// window's first press (FirstRefresh 1, then 0) and otherwise once the
// shared 5000 ms have passed; sooner, "还未到刷新时间".
void RefreshPaymentAccount(uint8_t& FirstRefresh);

// A card number or password the server takes: 10 to 20 bytes.
bool CardTextFitsServer(const std::string& Text);

// ---------------------------------------------------------------------------
// Real-name registration
// ---------------------------------------------------------------------------

class Twb_MonthCardForm3 : public Twb_PromptForm {
public:
  // (242, 188), 254 x 240, "add002".
  Twb_MonthCardForm3();

  Twb_Editor* FNameEditor = nullptr;
  Twb_PasswdEditor* FNumberEditor = nullptr;
  Twb_ModalButton* FSubmitButton = nullptr;
  Twb_Button* FClearButton = nullptr;

  // Empty editors, the name editor focused, the window modal.
  void ShowAgain();
  // Empty editors, no longer modal, hidden; the window is forgotten.
  void Close();
  void Clear() { ShowAgain(); }
  // Rates the entries: irregular ones and a minor's are refused with a box,
  // a sound one is sent and the window waits hidden for the verdict.
  void Submit();

  void Paint() override;

private:
  void Refuse(const std::string& Text, std::function<void()> OnClose);
};
extern std::unique_ptr<Twb_MonthCardForm3> MonthCardForm3;

// A refused login asks for the registration: the window is made when needed
// and shown empty.
void OpenRealNameRegistration();

// ---------------------------------------------------------------------------
// Stored-value cards
// ---------------------------------------------------------------------------

// The stored-value card window of the world: the point balance, five web
// options for buying cards and a card form.
class Twb_MonthCardForm : public Twb_PromptForm {
public:
  static constexpr int32_t OptionCount = PaymentOptionPageCount;
  // (115, 76), 570 x 449, "lote06".
  Twb_MonthCardForm();

  Twb_Button* FRefreshButton = nullptr;
  Twb_ModalButton* FCloseButton = nullptr;
  Twb_ModalButton2* FAtmButton = nullptr;
  Twb_ModalButton2* FMycardButton = nullptr;
  Twb_Editor* FCardEditor = nullptr;
  Twb_PasswdEditor* FPasswordEditor = nullptr;
  Twb_ModalButton* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  int32_t FHoverOption = -1;  // 1-5, -1 none
  TPoint FOptionAnchors[OptionCount];
  TRect FOptionRects[OptionCount];  // screen coordinates
  uint8_t FFirstRefresh = 1;

  void Activate();
  void Refresh();
  void ClickAtmCard();
  void ClickMycard();
  // The option page's title: the option's text after its two-byte dot, up
  // to its first blank.
  static std::string OptionTitle(int32_t Option);
  void OpenOptionPage(int32_t Option);
  void Submit();
  void CloseWindow();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Twb_MonthCardForm> MonthCardForm;

// The expired-account window of the login: a typed card is routed by the
// form of its number.
class Twb_SaveMonthCardForm : public Twb_PromptForm {
public:
  // (250, 150), 254 x 240, "add002".
  Twb_SaveMonthCardForm();

  Twb_Editor* FCardEditor = nullptr;
  Twb_PasswdEditor* FPasswordEditor = nullptr;
  Twb_ModalButton* FOKButton = nullptr;
  Twb_ModalButton* FCancelButton = nullptr;

  // Empty editors, the card editor focused, the login wait off.
  void ShowAgain();
  void Submit();

  void Paint() override;
};
extern std::unique_ptr<Twb_SaveMonthCardForm> SaveMonthCardForm;

// The route of a card padded to 10 bytes (1 to 6, the first form it
// matches: "GF", "GD" above 253100, "GD", "GH" inside the gift batch, "TD",
// "JF" or "TE", anything else) and the number after its prefix (0 when the
// rest is not a number).
int32_t CardRoute(const std::string& Card10, int32_t& Number);

// The other-account window: the account and password of the player who
// receives the value (its OK only hides it).
class Twb_MonthCardForm2 : public Twb_PromptForm {
public:
  Twb_MonthCardForm2();

  Twb_Editor* FAccountEditor = nullptr;
  Twb_PasswdEditor* FPasswordEditor = nullptr;
  Twb_ModalButton* FOKButton = nullptr;
  Twb_ModalButton* FCancelButton = nullptr;

  void ShowAgain();
  void Close();

  void Paint() override;
};
extern std::unique_ptr<Twb_MonthCardForm2> MonthCardForm2;

// The gift choice of a gift card: one of two gift items goes with the card.
class Twb_ShoesOrDrug : public Twb_PromptForm {
public:
  // (300, 200), 194 x 133, "add009".
  Twb_ShoesOrDrug();

  uint8_t FListKind = 2;
  int32_t FChoice = 1;
  std::string FCard, FPassword;
  Twb_ModalButton* FOKButton = nullptr;
  Twb_ModalButton* FCancelButton = nullptr;

  void Open(const std::string& Card, const std::string& Password, uint8_t ListKind);
  void Confirm();
  void Back();
  // The gift (1, 2) whose text lies under the window-relative point; 0 none.
  int32_t GiftAt(int32_t X, int32_t Y) const;

  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Twb_ShoesOrDrug> ShoesOrDrug;

// ---------------------------------------------------------------------------
// Top-up method choice, point card and mobile payment
// ---------------------------------------------------------------------------

class Twb_SelectRechargeForm : public Twb_PromptForm {
public:
  Twb_SelectRechargeForm();

  Twb_ModalButton* FPointCardButton = nullptr;
  Twb_ModalButton* FAlipayButton = nullptr;
  Twb_ModalButton* FWeChatButton = nullptr;

  void Show();
  void OpenPointCard();
  void OpenAlipay();
  void OpenWeChat();

  void Paint() override;
};
extern std::unique_ptr<Twb_SelectRechargeForm> SelectRechargeForm;

// The command menu's top-up on servers outside group 4.
void OpenSelectRecharge();

class Twb_UsePointCardForm : public Twb_PromptForm {
public:
  Twb_UsePointCardForm();

  Twb_Editor* FCardEditor = nullptr;
  Twb_PasswdEditor* FPasswordEditor = nullptr;
  Twb_ModalButton* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

  void ShowAgain();
  void Submit();
  void Close();

  void Paint() override;
};
extern std::unique_ptr<Twb_UsePointCardForm> UsePointCardForm;

class Twb_PhoneRechargeForm : public Twb_PromptForm {
public:
  Twb_PhoneRechargeForm();

  uint8_t FMode = 2;  // 2 Alipay, 4 WeChat
  uint8_t FFirstRefresh = 1;
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_Button* FRefreshButton = nullptr;

  void Show();
  void Refresh();
  void Close();

  void Paint() override;
};
extern std::unique_ptr<Twb_PhoneRechargeForm> PhoneRechargeForm;
