#pragma once
// The player stall in its two variants.
//
// The B stall (item 58257, trade level above 0, priced kinds limited by the
// level) and the K stall (item 37148, a running term, a cash box, a carpet
// and style chosen at set-up) work on one store, the own character's stall
// entries, and never share a window, a request or a message. Each window
// class exists once per variant (TB_ and TK_); what both variants do alike
// lives in the shared base, which knows its variant. Windows change the
// store only through requests; the server's answers reach the store through
// the own character's stall routines and the windows through the operations
// below.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "role/stall_prices.h"
#include "role/wb_role_records.h"
#include "ui/wb_menu.h"

class TDorv_Grid;
class TB_ListBox;
class Twb_Button;
class Twb_Editor;

// The request sub-codes of family 160 of each variant.
struct TStallRequests {
  uint8_t PutIn, TakeOut, Price, SignLine, SetUp, PackUp, Buy;
};
const TStallRequests& StallRequests(TStallVariant Variant);
// Asking for another player's stall item (both variants) and the K cash-box
// withdrawal.
constexpr uint8_t StallViewRequest = 47, StallWithdrawRequest = 50;

// How many kinds a B seller may price at a trade level: 1-9 one, each ten
// levels one more, 90-100 ten, any other level none.
int GetSellableKindLimit(uint16_t TradeLevel);
// The own man stands at his stall.
bool OwnStallStands();

// --- Stocking window ---------------------------------------------------------------

class TStallInOutItemForm : public Twb_Form {
public:
  static constexpr int32_t Rows = 50;
  static constexpr int32_t MaxPieces = 1000;

  explicit TStallInOutItemForm(TStallVariant Variant);

  TStallVariant FVariant;
  // The four action labels: prices, sign, set up, pack up.
  std::array<TRect, 4> FLabels{};
  TDorv_Grid* FGrid = nullptr;
  TB_ListBox* FList = nullptr;
  Twb_Button* FCloseButton = nullptr;
  std::array<TStallEntry, Rows> FRows{};
  int32_t FHoveredRow = -1;
  std::string FPriceLabel, FPriceText;
  // The pending put or take: the pair, its charges and the largest answer.
  int16_t FPendingItemId = 0, FPendingDurability = 0;
  uint8_t FPendingCharges = 0;
  int32_t FPendingMax = 0;

  void Show();
  void Reload();
  void RefreshEntry(const TStallEntry& Entry, bool ReturnToGrid);
  void ApplyPendingPrice(int16_t ItemId, int16_t Durability);
  void RunAction(int32_t Action);
  void PutOnePiece(uint16_t ItemId, uint16_t Durability, int32_t Index, uint8_t Charges);
  void AskPutPieces(uint16_t ItemId, uint16_t Durability, int32_t Index, uint8_t Charges);
  void PutPiecesAnswered(bool Ok, int32_t Count);
  void TakeOnePiece(int32_t Row);
  void AskTakePieces(int32_t Row);
  void TakePiecesAnswered(bool Ok, int32_t Count);
  void ShowRowHint(int32_t Row);
  int32_t GetListedCount(int16_t ItemId, int16_t Durability) const;
  int32_t FindRow(int16_t ItemId, int16_t Durability) const;
  // The stall stands (K: or the server reported it open): only packing up
  // is offered.
  bool StallStands() const;
  // The withdraw label of the K window, on the screen.
  static TRect WithdrawLabel();

  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // Modal again after a question or a window it opened.
  void ModalAgain();

protected:
  void CloseThis();

private:
  bool PutChecks(uint16_t ItemId, uint16_t Durability);
  bool TakeChecks();
  void SetUp();
};

class TB_StallInOutItemForm : public TStallInOutItemForm {
public:
  TB_StallInOutItemForm() : TStallInOutItemForm(TStallVariant::B) {}
  static void Open();
  static void Close();
};

class TK_StallInOutItemForm : public TStallInOutItemForm {
public:
  TK_StallInOutItemForm() : TStallInOutItemForm(TStallVariant::K) {}
  static void Close();
};

// --- Price window and price entry --------------------------------------------------

class TSetItemPriceForm : public Twb_Form {
public:
  explicit TSetItemPriceForm(TStallVariant Variant);

  TStallVariant FVariant;
  TB_ListBox* FList = nullptr;
  Twb_Button* FCloseButton = nullptr;
  std::array<TStallEntry, TStallInOutItemForm::Rows> FRows{};
  int32_t FHoveredRow = -1;
  std::string FPriceLabel, FPriceText;

  void Show();
  void Reload();
  int32_t FindRow(int16_t ItemId, int16_t Durability) const;
  void ApplyPendingPrice(int16_t ItemId, int16_t Durability);
  void EditRowPrice(int32_t Row);
  void AskCancelPrice(int32_t Row);
  void CancelPriceAnswered(bool Ok, int32_t Row);
  void PriceEntered(int32_t Row, int16_t WantedId, uint16_t WantedCount, int32_t Money);
  void ShowRowHint(int32_t Row);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

protected:
  void CloseThis();

private:
  void SendPrice(const TStallEntry& Row, int16_t WantedId, uint16_t WantedCount, int32_t Money);
};

class TB_SetItemPriceForm : public TSetItemPriceForm {
public:
  TB_SetItemPriceForm() : TSetItemPriceForm(TStallVariant::B) {}
  static void Open();
  static void Close();
};

class TK_SetItemPriceForm : public TSetItemPriceForm {
public:
  TK_SetItemPriceForm() : TSetItemPriceForm(TStallVariant::K) {}
  static void Open();
  static void Close();
};

using TPriceEntered = std::function<void(int32_t Row, int16_t WantedId, uint16_t WantedCount, int32_t Money)>;

class TInputPriceForm : public Twb_Form {
public:
  explicit TInputPriceForm(TStallVariant Variant);

  TStallVariant FVariant;
  std::string FTitle;
  Twb_Editor* FNameEditor = nullptr;
  Twb_Editor* FCountEditor = nullptr;
  Twb_Editor* FMoneyEditor = nullptr;
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  int32_t FRow = -1;
  TPriceEntered FCallback;

  void Show(int32_t Row, const std::string& Title, TPriceEntered Callback, const std::string& WantedName,
            uint16_t WantedCount, int32_t Money);
  void OkClick();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

protected:
  void CloseThis();
};

class TB_InputPriceForm : public TInputPriceForm {
public:
  TB_InputPriceForm() : TInputPriceForm(TStallVariant::B) {}
  static void Open();
  static void Close();
};

class TK_InputPriceForm : public TInputPriceForm {
public:
  TK_InputPriceForm() : TInputPriceForm(TStallVariant::K) {}
  static void Open();
  static void Close();
};

// --- Buying window and sign window -------------------------------------------------

class TStallTradeForm : public Twb_Form {
public:
  explicit TStallTradeForm(TStallVariant Variant);

  TStallVariant FVariant;
  TStallEntry FEntry;
  std::string FRemainingText, FPriceText, FPrompt;
  int32_t FMaxCount = 0;
  bool FItemPanelShown = false;
  Twb_Editor* FCountEditor = nullptr;
  Twb_Button* FBuyButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

  // The largest number of pieces the player can pay for and carry.
  static int32_t GetMaxBuyCount(const TStallEntry& Entry);
  void Show(const TStallEntry& Entry);
  void BuyClick();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

protected:
  void CloseThis();
};

class TB_StallTradeForm : public TStallTradeForm {
public:
  TB_StallTradeForm() : TStallTradeForm(TStallVariant::B) {}
  static void Open();
  static void Close();
};

class TK_StallTradeForm : public TStallTradeForm {
public:
  TK_StallTradeForm() : TStallTradeForm(TStallVariant::K) {}
  static void Open();
  static void Close();
};

class TSetHawkString : public Twb_Form {
public:
  explicit TSetHawkString(TStallVariant Variant);

  TStallVariant FVariant;
  std::array<Twb_Editor*, 5> FEditors{};
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

  void Show();
  void LoadLines();
  void OkClick();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

protected:
  void CloseThis();
};

class TB_SetHawkString : public TSetHawkString {
public:
  TB_SetHawkString() : TSetHawkString(TStallVariant::B) {}
  static void Open();
  static void Close();
};

class TK_SetHawkString : public TSetHawkString {
public:
  TK_SetHawkString() : TSetHawkString(TStallVariant::K) {}
  static void Open();
  static void Close();
};

// --- K cash-box withdrawal ---------------------------------------------------------

class Tzov_InputEditForm_Money : public Twb_Form {
public:
  Tzov_InputEditForm_Money();

  Twb_Editor* FEditor = nullptr;
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

  static bool IsDigitText(const std::string& Text);
  void Show();
  void EditorEnter();
  void OkClick();
  static void Close();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};

// The windows of a variant, nullptr while absent.
TStallInOutItemForm* StallInOutItemForm(TStallVariant Variant);
TSetItemPriceForm* SetItemPriceForm(TStallVariant Variant);
TInputPriceForm* InputPriceForm(TStallVariant Variant);
TStallTradeForm* StallTradeForm(TStallVariant Variant);
TSetHawkString* SetHawkString(TStallVariant Variant);

extern std::unique_ptr<TB_StallInOutItemForm> B_StallInOutItemForm;
extern std::unique_ptr<TK_StallInOutItemForm> K_StallInOutItemForm;
extern std::unique_ptr<TB_SetItemPriceForm> B_SetItemPriceForm;
extern std::unique_ptr<TK_SetItemPriceForm> K_SetItemPriceForm;
extern std::unique_ptr<TB_InputPriceForm> B_InputPriceForm;
extern std::unique_ptr<TK_InputPriceForm> K_InputPriceForm;
extern std::unique_ptr<TB_StallTradeForm> B_StallTradeForm;
extern std::unique_ptr<TK_StallTradeForm> K_StallTradeForm;
extern std::unique_ptr<TB_SetHawkString> B_SetHawkString;
extern std::unique_ptr<TK_SetHawkString> K_SetHawkString;
extern std::unique_ptr<Tzov_InputEditForm_Money> zov_InputEditForm_Money;

// --- Stored-value card market (stall_cards.cpp) ------------------------------

class Twb_StageCtrl;

// One offer of the card market's list, 37 bytes on the wire.
struct TCardOffer {
  static constexpr size_t Size = 37;
  int32_t SellerId = 0;
  uint16_t Points = 0, Days = 0;
  int32_t Price = 0;
  uint16_t WantedCount = 0, WantedId = 0, WantedDurability = 0;
  uint8_t WantedCharges = 0;
  std::string SellerName;  // GB, at most 16 bytes
  uint8_t Kind = 0;        // 0 or 1: which request codes buy and cancel it
  // The record at Offset of Body (Size bytes must be there).
  static TCardOffer Read(const std::string& Body, size_t Offset);
};

// The market window: the offers in message order, 14 shown from the top
// offset, one selectable; labels to sell, cancel the own sale, buy and open
// the item mall.
class Tzov_MonthCard_info_type : public TSolidForm {
public:
  static constexpr int32_t ShownRows = 14;
  // The offers a list may hold; more than any server list carries.
  static constexpr size_t OfferLimit = 1000;
  Tzov_MonthCard_info_type();
  std::vector<TCardOffer> FOffers;
  int32_t FTopOffset = 0;
  int32_t FRowCount = 0;  // rows shown
  int32_t FSelected = -1;
  Twb_ScrollButton* FThumb = nullptr;
  void ClearRows();
  void AddOffer(const TCardOffer& Offer);
  void UpdateRowCount();
  void ScrollUp();
  void ScrollDown();
  // The dragged thumb sets the top offset; the top offset places the thumb
  // (on its release and after a scroll).
  void ThumbDragged();
  void SyncThumb();
  void SellClick();
  void CancelSaleClick();
  void BuyClick();
  void MallClick();
  void Close();
  // The shown row (0-based) whose area holds the screen point; -1 none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  // The text of shown row I: its number from 1, "." and the seller.
  std::string RowText(int32_t I) const;
  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<Tzov_MonthCard_info_type> Zov_MonthCard_info_type;

// The sale window: the card's number and password and its price in money,
// a wanted item with a count, or both.
class Tzov_InputPriceForm : public TSolidForm {
public:
  Tzov_InputPriceForm();
  // 0 number, 1 password, 2 wanted item name, 3 wanted count, 4 money.
  Twb_Editor* FEditors[5] = {};
  Twb_Button* FOKButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  // A game master's only: queues the last sale request again.
  Twb_Button* FResendButton = nullptr;
  // The last sale request a game master sent; it outlives the window.
  static std::string FLastSale;
  // Focuses editor N and keeps the window modal.
  void FocusField(int32_t N);
  void OkClick();
  void ResendLastCardSale();
  void Close();
  void Paint() override;
};
extern std::unique_ptr<Tzov_InputPriceForm> Zov_InputPriceForm;

// The card market's sub-codes of 169: the offers, then the notices of a
// sale, a cancelled sale and a purchase.
constexpr uint8_t CardOffersSubCode = 105, CardSaleSubCode = 106, CardCancelSubCode = 107,
                  CardPurchaseSubCode = 108;
void OnCardOffers(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnCardResult(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
