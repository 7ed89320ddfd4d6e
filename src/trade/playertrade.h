#pragma once
// The secure trade between two players: the state of the open trade
// (TVW_PlayerTradeHandle) and its window (TVW_PlayerTradeItemForm).
//
// The server decides everything: the window only asks (offer, withdraw,
// money, coins, points, the two buttons), and the lists and numbers change
// when the server's echo arrives (receive codes 31-35, coins in 172/51,
// points in 188/93). An offered piece leaves the bag with its echo and goes
// back with its withdrawal or a cancel; offered money leaves the shown money
// with its echo and comes back on cancel. playertrade.cpp holds the trade
// and its receive handlers, playertrade_window.cpp the window.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

class Twb_StageCtrl;
class Twb_ScrollBar;
class Twb_TabButton;

// One offered piece; ItemId 0 is an empty slot.
struct TTradeItemSlot {
  int16_t ItemId = 0;
  int16_t Durability = 0;
  uint8_t Charges = 0;
  uint8_t State = 0;  // always 0
};

class TVW_PlayerTradeHandle {
public:
  static constexpr int32_t Slots = 12;  // 2 columns of 6, index column x 6 + row
  // The shared OK/Cancel dialog's tag of the finish question.
  static constexpr int32_t FinishQuestionTag = 929;

  // Creates the window, registered, visible and modal; the own name.
  TVW_PlayerTradeHandle();
  TVW_PlayerTradeHandle(const TVW_PlayerTradeHandle&) = delete;
  TVW_PlayerTradeHandle& operator=(const TVW_PlayerTradeHandle&) = delete;

  std::array<TTradeItemSlot, Slots> FMyItems{};
  uint32_t FMyMoney = 0;  // money the player entered as the offer
  std::array<TTradeItemSlot, Slots> FPartnerItems{};
  int32_t FPartnerItemCount = 0;
  int32_t FMyItemCount = 0;
  std::string FMyName;       // GB
  std::string FPartnerName;  // GB
  uint32_t FPartnerMoney = 0;
  std::string FStatusText;  // GB, shown in the window
  // What the own money echoes took off the shown money since it was last
  // given back: an echo takes nothing while the money is short, so this,
  // not the entered offer, is what goes back.
  uint64_t FMyMoneyTaken = 0;

  // The partner's name from the inviter and target ids; ids 351-360 are
  // named "GM" and the id without the player directory.
  void SetNames(int32_t Inviter, int32_t Target);
  void AddMyItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
  void RemoveMyItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
  void AddPartnerItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
  void RemovePartnerItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
  // Every own offered piece back to the bags.
  void ReturnMyItems();
  // The partner's money and pieces into the own character's.
  void ApplyPartnerOffer();
  // The own offer back, the window and the trade freed.
  void CancelLocal();
  // The own money echo: taken off the shown money when it is enough.
  void TakeMyMoney(uint32_t Amount);
  // What the echoes took goes back on the shown money.
  void GiveBackMyMoney();
  // "你确认要完成此交易吗？" with the shared OK/Cancel dialog, tag 929.
  void AskFinish();
  // The answer goes out even when a cancel freed the trade meanwhile.
  static void FinishAnswer(bool OK);
};

// The open trade, none outside a trade.
extern std::unique_ptr<TVW_PlayerTradeHandle> PlayerTradeHandle;

// Whether trade messages are taken: the trade option is on and none of the
// study, practice, NPC shop and composition windows is open (a new trade
// also waits for the socket window to close).
bool IsTradePossible(bool NewTrade = false);

class TVW_PlayerTradeItemForm;

// A cell of the trade window: a bag cell (kind 0), an own offer cell (1) or
// a partner offer cell (2); it reads its piece each time it is drawn.
class TVW_PlayerTradeItemImage : public Twb_Image {
public:
  enum TKind : int32_t { BagCell = 0, MyCell = 1, PartnerCell = 2 };
  static constexpr uint32_t HintDelayMs = 400;

  TVW_PlayerTradeItemImage(TVW_PlayerTradeItemForm* Window, int32_t Kind, int32_t Col, int32_t Row);

  int32_t FKind = 0;
  int32_t FCol = 0;
  int32_t FRow = 0;
  bool FHovering = false;
  uint32_t FHoverStart = 0;

  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  TVW_PlayerTradeItemForm& Window() const;
  void Show(int32_t ItemId, int32_t Durability, uint8_t Charges);
};

// The money, points and coins buttons: a strip of two frames (normal and
// pressed) and a yellow hint box.
class TVW_TradeMoneyButton : public Twb_Button {
public:
  using Twb_Button::Twb_Button;
  void Paint() override;
  void PaintHint() override;
};

class TVW_PlayerTradeItemForm : public Twb_Form {
public:
  static constexpr int32_t Tabs = 4;
  static constexpr int32_t Columns = 5, Rows = 4;
  // The items of bag 1 that trade without the transfer test.
  static bool IsFreeBag1Item(uint16_t ItemId);

  TVW_PlayerTradeItemForm();

  std::array<int32_t, Tabs> FBagScroll{};
  std::array<int32_t, Tabs> FBagScrollMax{};
  uint32_t FMyFunCoins = 0;
  uint32_t FPartnerFunCoins = 0;
  uint16_t FMyPoints = 0;
  uint16_t FPartnerPoints = 0;

  Twb_Button* FButton1 = nullptr;
  Twb_Button* FButton2 = nullptr;
  TVW_TradeMoneyButton* FMoneyButton = nullptr;
  std::array<Twb_TabButton*, Tabs> FTabs{};
  std::array<TVW_PlayerTradeItemImage*, Columns * Rows> FBagCells{};
  std::array<TVW_PlayerTradeItemImage*, TVW_PlayerTradeHandle::Slots> FMyCells{};
  std::array<TVW_PlayerTradeItemImage*, TVW_PlayerTradeHandle::Slots> FPartnerCells{};
  Twb_ScrollBar* FScrollBar = nullptr;
  Twb_Button* FCloseButton = nullptr;

  // The current bag tab 1-4 (the window's tag).
  int32_t Tab() const { return FTag; }
  void CloseClick();
  void Button1Click();
  void Button2Click();
  void MoneyClick();
  void MoneyEntered(bool OK, int32_t N);
  void PointsClick();
  void PointsEntered(bool OK, int32_t N);
  void FunCoinsClick();
  void FunCoinsEntered(bool OK, int32_t N);
  void UpdateScrollRanges();
  void TabClick();
  void ScrollChanged();
  // The drop of any cell: the dragged cell decides, wherever it drops.
  void ItemDropped(TVW_PlayerTradeItemImage& Cell);
  void WithdrawItem(int32_t Col, int32_t Row);
  void OfferItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges);
  // The tradability rule of bag 1-4 for the piece; a refusal shows its
  // notice.
  static bool MayTrade(int32_t Bag, uint16_t ItemId);
  // The name as shown: each GB character 161 64 becomes 161 183.
  static std::string FixNameText(const std::string& Name);
  // Text behind the number question: 10 - length div 2 blanks before it.
  static std::string PaddedRange(const std::string& Text);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  static void ModalAgain();
};

extern std::unique_ptr<TVW_PlayerTradeItemForm> PlayerTradeItemForm;

// The trade's receive handlers (codes 31-35), registered by trade.
void OnTradeRequest(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnTradeItemMessage(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnTradeMoney(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnTradeDone(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
void OnTradeEvent(Twb_StageCtrl& Stage, uint8_t Code, const std::string& Body);
// The coins (172/51) and points (188/93) echoes: the own id writes the own
// side, any other id the partner's; only while trading is possible.
void SetTradeFunCoins(int32_t Owner, uint32_t Coins);
void SetTradePoints(int32_t Owner, uint16_t Points);

// Installs the trade's answers to items/trade_state.h: the open trade and
// the two echoes above.
namespace Trade { void InstallTradeState(); }
