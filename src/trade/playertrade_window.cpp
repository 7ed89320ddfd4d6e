// The window of the trade between two players: the own bags by tab, both
// offers of twelve pieces, names, money, coins and points. A piece is
// offered by dragging it out of the bag grid and withdrawn by dragging it
// out of the own offer; the buttons and number questions only ask the
// server, whose echoes change what the window shows.
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "frame/wb_controlform.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "shell/game_seams.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/tables/staff_ids.h"
#include "text/ChineseCharactersConvert.h"
#include "items/item_transfer.h"
#include "trade/playertrade.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

// Paints the trade window and turns mouse input on it into requests. On a paint, a cell looks up
// its piece in the own bags or in the trade's offer lists and remembers whether it was filled; a
// later press or hover works from that result, so a cell must be painted before it can be dragged.
// A finished drag reads the piece again from its slot and sends an offer or a withdrawal without
// moving anything locally. The number questions take over the modal place and hand it back when
// answered. The window can be painted without an open trade, so code that reads the trade tests
// its handle first.
std::unique_ptr<TVW_PlayerTradeItemForm> PlayerTradeItemForm;

namespace {

constexpr int32_t TradeCellSize = 36, TradeCellPitch = 40;
// Offers are stored column by column: the index is column * 6 + row, so column 1, row 2 is slot 8,
// and two columns make the twelve slots. The bag grid is stored row by row instead.
constexpr int32_t OfferRows = 6;
constexpr uint8_t CoinsKind = 5, PointsKind = 6;
constexpr uint8_t TradeOffer = 1, TradeWithdraw = 2;
// The item whose holder keeps the little ghost when the first button goes.
constexpr uint16_t GhostKeeper = 45030;
constexpr uint8_t GhostLeftCode = 41;
constexpr TColor565 TradeNumberColour = 0xF800, TraderNameColour = 0xFFFF, TradeStatusColour = 0xFFE0;
constexpr TColor565 TradeHintBoxColour = 0xFFE0, TradeHintTextColour = 2113;

std::string TradePicture(const char* Simplified, const char* Traditional) {
  return IsSimplifiedChinese(false) ? Simplified : Traditional;
}

int32_t OwnTradeId() { return OwnRole ? OwnRole->FId : 0; }

// The button gets Window as its parent and is painted with the window's children, so a caller that
// needs no further access may ignore the returned pointer, as the points and coins buttons do.
TVW_TradeMoneyButton* MoneyButton(TVW_PlayerTradeItemForm* Window, int32_t Left, int32_t Top, int32_t Width,
                                  const std::string& Picture, const char* Hint, std::function<void()> Pressed) {
  auto* button = new TVW_TradeMoneyButton(Window);
  button->SetBounds(Left, Top, Width, 23);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetHint(GB(Hint));
  button->FVisible = 1;
  button->FEnabled = 1;
  button->OnMouseDown = std::move(Pressed);
  return button;
}

// The request of the coins (5) or points (6) offer.
void SendTradeAmount(uint8_t Kind, uint32_t Amount) {
  // Five points go out as 1C 01 06 05 00 00 00: code 28, the trade byte 1, the kind, then the
  // amount in four bytes with the lowest first.
  NetWriter.Clear();
  NetWriter.WriteCode(28);
  NetWriter.WriteByte(1);
  NetWriter.WriteByte(Kind);
  NetWriter.WriteLongWord(Amount);
  if (MsgSender) MsgSender->SendRaw(NetWriter.GetData());
}

// Opens the number dialog with the trade window as its owner. Without the dialog or the window
// nothing is asked and Answer is not called.
void AskAmount(const char* Title, const std::string& Range, std::function<void(bool, int32_t)> Answer) {
  if (!TextInputForm || !PlayerTradeItemForm) return;
  TextInputForm->ShowNumberInput(GB(Title) + TVW_PlayerTradeItemForm::PaddedRange(Range), 0, std::move(Answer),
                                 TDialogOwner(*PlayerTradeItemForm));
}

}  // namespace

// --- Cells ---------------------------------------------------------------------------

TVW_PlayerTradeItemImage::TVW_PlayerTradeItemImage(TVW_PlayerTradeItemForm* Window, int32_t Kind, int32_t Col,
                                                   int32_t Row)
    : Twb_Image(Window), FKind(Kind), FCol(Col), FRow(Row) {
  FVisible = 1;
  FEnabled = 1;
  FEmpty = 1;
  // The drop target is ignored on purpose: where the drag started decides what happens, so an own
  // offer let go anywhere is withdrawn.
  OnDragDrop = [this](Twb_GrBasic*, const THoveredRef&) {
    if (PlayerTradeItemForm) PlayerTradeItemForm->ItemDropped(*this);
  };
}

// The cast holds because the constructor accepts only a trade window as the parent.
TVW_PlayerTradeItemForm& TVW_PlayerTradeItemImage::Window() const {
  return static_cast<TVW_PlayerTradeItemForm&>(*FParent);
}

// Besides drawing, this marks the cell as filled and keeps the item id in FPicture, which
// MouseDown later uses for the drag icon.
void TVW_PlayerTradeItemImage::Show(int32_t ItemId, int32_t Durability, uint8_t Charges) {
  const TRect r = ScreenRect();
  if (ItemPicDB) ItemPicDB->DrawIcon(r.Left, r.Top, uint16_t(ItemId), uint16_t(Durability), true);
  FEmpty = 0;
  FPicture = ItemId;
  if (!FHovering || TickClock - FHoverStart <= HintDelayMs) return;
  // Cleared so that the item information opens once per visit of the mouse, not on each frame
  // after the delay; MouseEnter arms it again.
  FHovering = false;
  if (ItemInfoForm) ItemInfoForm->ShowItemInfo(uint16_t(ItemId), uint16_t(Durability), Charges, r.Left, r.Top, -1);
}

void TVW_PlayerTradeItemImage::Paint() {
  // Leaving before the reset keeps FEmpty and FPicture as they were when the drag began.
  if (FDragging) return;
  // Empty until proven filled: each early return below then leaves a cell that takes no drag.
  FEmpty = 1;
  const TVW_PlayerTradeItemForm& window = Window();
  if (FKind == BagCell) {
    if (!OwnRole) return;
    const int32_t tab = window.Tab();
    // Past the bag's last slot the grid shows nothing.
    const int32_t slot = (window.FBagScroll[size_t(tab - 1)] + FRow) * TVW_PlayerTradeItemForm::Columns + FCol;
    const TBagSlot* bag = OwnRole->GetBag(tab);
    // The bound is tested before the slot is read. With the bag scrolled to row 102, the cell at
    // row 1, column 0 asks for slot (102 + 1) * 5 + 0 = 515, one past the last.
    if (!bag || slot >= Twb_Role::BagPlaces || bag[slot].ItemId == 0 || !OwnRole->IsSlotUsable(tab, slot)) return;
    Show(bag[slot].ItemId, bag[slot].Durability, bag[slot].Charges);
    return;
  }
  if (FKind == MyCell && !PlayerTradeHandle) return;
  if (!PlayerTradeHandle) return;
  const auto& list = FKind == MyCell ? PlayerTradeHandle->FMyItems : PlayerTradeHandle->FPartnerItems;
  const TTradeItemSlot& s = list[size_t(FCol * OfferRows + FRow)];
  if (s.ItemId != 0) Show(s.ItemId, s.Durability, s.Charges);
}

void TVW_PlayerTradeItemImage::MouseEnter() {
  Twb_Image::MouseEnter();
  FHoverStart = TickClock;
  FHovering = true;
}

void TVW_PlayerTradeItemImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovering = false;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void TVW_PlayerTradeItemImage::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Image::MouseDown(Shift, X, Y);
  // FEmpty comes from the last paint, so a cell without a piece gets no drag icon.
  if (FEmpty || !ItemPicDB) return;
  const TVW_PlayerTradeItemForm& window = Window();
  // The cell remembers only the item id, so the durability for the drag icon is looked up again in
  // the slot the cell shows. It stays 0 if that slot cannot be read.
  uint16_t durability = 0;
  if (FKind == BagCell && OwnRole) {
    const int32_t tab = window.Tab();
    const int32_t slot = (window.FBagScroll[size_t(tab - 1)] + FRow) * TVW_PlayerTradeItemForm::Columns + FCol;
    if (const TBagSlot* bag = OwnRole->GetBag(tab); bag && slot < Twb_Role::BagPlaces)
      durability = bag[slot].Durability;
  } else if (PlayerTradeHandle) {
    const auto& list = FKind == MyCell ? PlayerTradeHandle->FMyItems : PlayerTradeHandle->FPartnerItems;
    durability = uint16_t(list[size_t(FCol * OfferRows + FRow)].Durability);
  }
  ItemPicDB->SetDragIcon(uint16_t(FPicture), durability);
}

// --- Buttons with a strip ------------------------------------------------------------

void TVW_TradeMoneyButton::Paint() {
  // As every button, the pressed frame ends after its time, so the button
  // takes the next press.
  PressTimeOver();
  const TRect r = ScreenRect();
  // The picture holds two frames side by side, the idle one first. For the money button of width
  // 38 the idle frame spans 0 to 38 and the pressed one 38 to 76.
  const int32_t s = FState != 0 ? 1 : 0;
  DrawMenuPictureRect(FPicture, r.Left, r.Top, TRect{s * FWidth, 0, (s + 1) * FWidth, FHeight}, true);
}

void TVW_TradeMoneyButton::PaintHint() {
  const TRect r = ScreenRect();
  // The box is sized at 8 pixels per byte of the hint plus 4 of margin. A hint of nine Chinese
  // characters is 18 bytes in GB, which gives 8 * 18 + 4 = 148 pixels.
  FillControlRect(TRect{r.Left, r.Top, r.Left + 8 * int32_t(FHint.size()) + 4, r.Top + 19}, TradeHintBoxColour);
  DrawControlText(0, r.Left + 2, r.Top + 2, 0, TradeHintTextColour, 0, 8 * int32_t(FHint.size()) + 4, 19, FHint, true);
}

// --- Window --------------------------------------------------------------------------

TVW_PlayerTradeItemForm::TVW_PlayerTradeItemForm() {
  SetBounds(150, 30, 549, 433);
  FPicture = MenuPictureNumber(TradePicture("frm005s", "frm005"));
  FTag = 1;
  FButton1 = new Twb_Button(this);
  FButton1->SetBounds(325, 361, 56, 30);
  FButton1->FPicture = MenuPictureNumber("saf001");
  FButton1->OnMouseDown = [this] { Button1Click(); };
  FButton2 = new Twb_Button(this);
  FButton2->SetBounds(398, 361, 56, 30);
  FButton2->FPicture = MenuPictureNumber("saf002");
  FButton2->OnMouseDown = [this] { Button2Click(); };
  for (Twb_Button* b : {FButton1, FButton2}) b->FVisible = b->FEnabled = 1;
  FMoneyButton = MoneyButton(this, 370, 330, 38, TradePicture("sil001s", "sil001"), "请按钮输入交易金额",
                             [this] { MoneyClick(); });
  MoneyButton(this, 120, 370, 76, TradePicture("TrainP_s", "TrainP"), "请按钮输入交易点数", [this] { PointsClick(); });
  MoneyButton(this, 120, 305, 76, TradePicture("Gorp_Coins", "Gorp_Coin"), "请按钮输入交易金额",
              [this] { FunCoinsClick(); });
  for (int32_t t = 1; t <= Tabs; ++t) {
    auto* tab = new Twb_TabButton(this);
    // Neighbouring tabs overlap by 6 pixels: tab 1 spans 54 to 110 and tab 2 begins at 104. The
    // painting order therefore decides which one lies on top.
    tab->SetBounds(50 * t + 4, 111, 56, 20);
    tab->FTag = t;
    tab->FPicture = MenuPictureNumber(TradePicture(("tab00" + std::to_string(t) + "s").c_str(),
                                                   ("tab00" + std::to_string(t)).c_str()));
    tab->FVisible = tab->FEnabled = 1;
    tab->OnMouseDown = [this] { TabClick(); };
    tab->SetSelected(t == 1);
    FTabs[size_t(t - 1)] = tab;
  }
  for (int32_t row = 0; row < Rows; ++row)
    for (int32_t col = 0; col < Columns; ++col) {
      auto* cell = new TVW_PlayerTradeItemImage(this, TVW_PlayerTradeItemImage::BagCell, col, row);
      cell->SetBounds(56 + TradeCellPitch * col, 134 + TradeCellPitch * row, TradeCellSize, TradeCellSize);
      FBagCells[size_t(row * Columns + col)] = cell;
    }
  for (int32_t col = 0; col < 2; ++col)
    for (int32_t row = 0; row < OfferRows; ++row) {
      auto* mine = new TVW_PlayerTradeItemImage(this, TVW_PlayerTradeItemImage::MyCell, col, row);
      mine->SetBounds(295 + TradeCellPitch * col, 79 + TradeCellPitch * row, TradeCellSize, TradeCellSize);
      // This order must match the index used in the cells' Paint and MouseDown and in
      // WithdrawItem, or a drag would act on another piece than the one shown.
      FMyCells[size_t(col * OfferRows + row)] = mine;
      auto* theirs = new TVW_PlayerTradeItemImage(this, TVW_PlayerTradeItemImage::PartnerCell, col, row);
      theirs->SetBounds(404 + TradeCellPitch * col, 79 + TradeCellPitch * row, TradeCellSize, TradeCellSize);
      FPartnerCells[size_t(col * OfferRows + row)] = theirs;
    }
  FScrollBar = new Twb_ScrollBar(this);
  FScrollBar->SetBounds(257, 130, 26, 166);
  SetUpBagGridBar(*FScrollBar);
  FScrollBar->FVisible = 1;
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(510, 17, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FVisible = FCloseButton->FEnabled = 1;
  FCloseButton->OnMouseDown = [this] { CloseClick(); };
}

// Tells whether a bag-1 item trades without the transfer test. Both ends of a range belong to it:
// 11180 and 11184 pass, 11185 does not.
bool TVW_PlayerTradeItemForm::IsFreeBag1Item(uint16_t ItemId) {
  static const uint16_t Ranges[][2] = {{15901, 15906}, {18120, 18124}, {11180, 11184}, {14095, 14099},
                                       {12181, 12185}, {15119, 15123}, {13105, 13109}};
  for (const auto& range : Ranges)
    if (ItemId >= range[0] && ItemId <= range[1]) return true;
  return false;
}

// The number dialog was the modal form while it was open. Each method that takes an amount ends
// with this call, on Cancel and on a refused amount too, so that the trade window gets the input
// back.
void TVW_PlayerTradeItemForm::ModalAgain() {
  if (PlayerTradeItemForm && MenuHandler) MenuHandler->SetModal(true, PlayerTradeItemForm.get());
}

void TVW_PlayerTradeItemForm::CloseClick() {
  // Only the server's cancel closes the window.
  if (MsgSender) MsgSender->SendTradeStep(0);
}

void TVW_PlayerTradeItemForm::Button1Click() {
  if (MsgSender) MsgSender->SendTradeStep(1);
  // The trade step has already gone out and does not depend on the ghost. NamedGhostRaised may be
  // unset, so it is tested before it is called; the notice and the second request follow only if
  // it answers yes.
  if (OwnRole && !OwnRole->CompareItemCount(GhostKeeper, 0, 1) && NamedGhostRaised && NamedGhostRaised()) {
    Notice(GB("小鬼离开了"));
    if (MsgSender) MsgSender->SendPetCode(GhostLeftCode);
  }
}

void TVW_PlayerTradeItemForm::Button2Click() {
  if (MsgSender) MsgSender->SendTradeStep(2);
}

// Pads the range text on the left so that it sits roughly centred under the title. "0~800两" has 7
// bytes in GB, so 10 - 7 / 2 = 7 blanks go before it; from 20 bytes on there are none.
std::string TVW_PlayerTradeItemForm::PaddedRange(const std::string& Text) {
  const int32_t blanks = std::max<int32_t>(0, 10 - int32_t(Text.size()) / 2);
  return std::string(size_t(blanks), ' ') + Text;
}

// Takes the earlier offer back before asking, so the range counts that money as well: with 500 in
// the purse and 300 on offer the question reads 0 to 800. The server hears of it only when the
// dialog is answered.
void TVW_PlayerTradeItemForm::MoneyClick() {
  if (!OwnRole || TradeMasterIdRange.Contains(OwnRole->FId) || !PlayerTradeHandle) return;
  // The earlier offer goes back on screen: what its echoes took.
  PlayerTradeHandle->GiveBackMyMoney();
  // MoneyEntered adds the new amount to this field, so it has to start from zero.
  PlayerTradeHandle->FMyMoney = 0;
  AskAmount("     请输入金额     ", "0~" + std::to_string(OwnRole->FMoney) + GB("两"),
            [this](bool OK, int32_t N) { MoneyEntered(OK, N); });
}

// Sends the resulting offer whatever the answer was. With 800 on hand, 300 sends 300, while 801 or
// Cancel sends 0. The purse is not reduced here; that happens when the server's echo arrives.
void TVW_PlayerTradeItemForm::MoneyEntered(bool OK, int32_t N) {
  if (PlayerTradeHandle && OwnRole) {
    TVW_PlayerTradeHandle& trade = *PlayerTradeHandle;
    // A negative number counts as 0; converted directly it would become a huge unsigned amount.
    const uint32_t n = uint32_t(std::max(N, 0));
    if (OK && n <= OwnRole->FMoney) {
      trade.FMyMoney += n;
    } else {
      // Cancel, and an amount above the money on hand, withdraw the offer:
      // the server must not keep the one given back on screen.
      trade.FMyMoney = 0;
    }
    if (MsgSender) MsgSender->SendTradeMoney(int32_t(trade.FMyMoney));
  }
  ModalAgain();
}

void TVW_PlayerTradeItemForm::PointsClick() {
  if (!OwnRole) return;
  AskAmount("     请输入点数     ", "0~" + std::to_string(OwnRole->FPracticePoints) + GB("点"),
            [this](bool OK, int32_t N) { PointsEntered(OK, N); });
}

// Sends the amount only if the points on hand cover it: with 5 points, 5 is sent and 6 brings the
// notice alone. Cancel sends nothing, unlike the money question, where it withdraws the offer.
void TVW_PlayerTradeItemForm::PointsEntered(bool OK, int32_t N) {
  if (OK && OwnRole) {
    const uint32_t n = uint32_t(std::max(N, 0));
    if (n > OwnRole->FPracticePoints)
      Notice(GB("你没这么多点数喔!"));
    else
      SendTradeAmount(PointsKind, n);
  }
  ModalAgain();
}

void TVW_PlayerTradeItemForm::FunCoinsClick() {
  if (!OwnRole || TradeMasterIdRange.Contains(OwnRole->FId)) return;
  AskAmount("     请输入金额     ", "0~" + std::to_string(OwnRole->FFunCoins) + GB("两"),
            [this](bool OK, int32_t N) { FunCoinsEntered(OK, N); });
}

// Follows the rule of the points question: an amount up to the coins on hand is sent, a larger one
// brings a notice, and Cancel sends nothing.
void TVW_PlayerTradeItemForm::FunCoinsEntered(bool OK, int32_t N) {
  if (OK && OwnRole) {
    const uint32_t n = uint32_t(std::max(N, 0));
    if (n <= OwnRole->FFunCoins)
      SendTradeAmount(CoinsKind, n);
    else
      Notice(GB("你没这么多娱乐币喔!"));
  }
  ModalAgain();
}

// Recomputes how far each bag can scroll and then sets the one shared bar to the current tab's
// values.
void TVW_PlayerTradeItemForm::UpdateScrollRanges() {
  for (int32_t b = 0; b < Tabs; ++b) {
    const int32_t used = OwnRole ? std::clamp(OwnRole->FBagTop[b], 0, int32_t(Twb_Role::BagPlaces)) : 0;
    // The used slots are rounded up to whole rows of five, less one so that the last used row can
    // reach the top of the grid. Seven used slots give (7 + 4) / 5 - 1 = 1, all 515 give 102, and
    // an empty bag would give -1, hence the lower limit of 0.
    FBagScrollMax[size_t(b)] = std::max(0, (used + 4) / Columns - 1);
    // A bag that has shrunk since the last call may have its position past the new end.
    FBagScroll[size_t(b)] = std::clamp(FBagScroll[size_t(b)], 0, FBagScrollMax[size_t(b)]);
  }
  FScrollBar->SetParams(0, FBagScrollMax[size_t(Tab() - 1)], FBagScroll[size_t(Tab() - 1)]);
}

void TVW_PlayerTradeItemForm::TabClick() {
  // The tag is the number of the current tab, counted from 1. A value outside the tabs falls back
  // to the first one.
  if (FTag < 1 || FTag > Tabs) FTag = 1;
  for (Twb_TabButton* tab : FTabs) tab->SetSelected(tab->FTag == FTag);
  UpdateScrollRanges();
}

// The position is kept per bag, so each tab returns to the row where it was left.
void TVW_PlayerTradeItemForm::ScrollChanged() { FBagScroll[size_t(Tab() - 1)] = FScrollBar->FPosition; }

// Decides whether a piece of this bag may be offered. A refusal shows a notice, except for an
// unknown bag number, which is refused silently; so call this for a real attempt, not merely to
// query.
bool TVW_PlayerTradeItemForm::MayTrade(int32_t Bag, uint16_t ItemId) {
  const char* refusal = "此物品不可交易";
  switch (Bag) {
    case 1:
      // One of the three tests is enough, so an item in the free ranges passes even when the
      // transfer test would refuse it.
      if (IsFreeBag1Item(ItemId) || CanTransferItem(ItemId, 0) || GetSpecialItemKind(ItemId) == 2) return true;
      break;
    case 3:
      if (ItemId == 40943 && OwnRole && OwnRole->HasWaistBagItems()) {
        refusal = "请先卸下霹雳腰包上的东西";
        break;
      }
      // This has to come before the list below: 58276 is on that list and would otherwise pass
      // while the sack still holds pieces.
      if (ItemId == 58276 && OwnRole && OwnRole->FSackNotEmpty != 0) {
        refusal = "请先取出百纳袋所有物品";
        break;
      }
      // The six listed ids skip the transfer test; other items of this bag must pass it.
      if (ItemId != 40840 && ItemId != 58276 && ItemId != 37122 && ItemId != 37123 && ItemId != 37124 &&
          ItemId != 37148 && !CanTransferItem(ItemId, 0))
        break;
      // Being on the list is not enough for 37148: it is still refused while the stall time is
      // frozen.
      if (ItemId == 37148 && ControlForm && ControlForm->FStallTimeFrozen == 1) {
        refusal = "摆摊时间冻结中，无法交易";
        break;
      }
      return true;
    case 2:
    case 4:
      if (CanTransferItem(ItemId, 0)) return true;
      break;
    default: return false;
  }
  Notice(refusal);
  return false;
}

// The kind of the cell where the drag began selects the action: an own offer is withdrawn, a bag
// piece is offered, and a partner's piece does nothing.
void TVW_PlayerTradeItemForm::ItemDropped(TVW_PlayerTradeItemImage& Cell) {
  if (!OwnRole || TradeMasterIdRange.Contains(OwnTradeId()) || !PlayerTradeHandle) return;
  if (Cell.FKind == TVW_PlayerTradeItemImage::MyCell) return WithdrawItem(Cell.FCol, Cell.FRow);
  if (Cell.FKind != TVW_PlayerTradeItemImage::BagCell) return;
  const int32_t tab = Tab();
  const int32_t slot = (FBagScroll[size_t(tab - 1)] + Cell.FRow) * Columns + Cell.FCol;
  const TBagSlot* bag = OwnRole->GetBag(tab);
  // Cells past the bag's last slot are empty and take no drag.
  if (!bag || slot >= Twb_Role::BagPlaces || bag[slot].ItemId == 0) return;
  const TBagSlot& piece = bag[slot];
  // This runs before the test for a full offer. A piece that may not be traded therefore still
  // shows its notice with twelve pieces on offer, while a tradable one is dropped without a word.
  if (!MayTrade(tab, uint16_t(piece.ItemId))) return;
  if (PlayerTradeHandle->FMyItemCount >= TVW_PlayerTradeHandle::Slots) return;
  OfferItem(uint16_t(piece.ItemId), piece.Durability, piece.Charges);
}

// The request names the piece by id, durability and charges, not by its slot, so equal pieces are
// interchangeable to the server. If the slot was emptied during the drag, nothing is sent.
void TVW_PlayerTradeItemForm::WithdrawItem(int32_t Col, int32_t Row) {
  if (!PlayerTradeHandle) return;
  const TTradeItemSlot& s = PlayerTradeHandle->FMyItems[size_t(Col * OfferRows + Row)];
  if (s.ItemId != 0 && MsgSender)
    MsgSender->SendTradeItem(TradeWithdraw, uint16_t(s.ItemId), uint16_t(s.Durability), s.Charges, 1);
}

void TVW_PlayerTradeItemForm::OfferItem(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  // An item already in use is stopped here with a notice: a lamp of durability 999 is refused,
  // while one at 1000 goes out.
  if (CheckItemActivated(ItemId, Durability, Charges)) return;
  if (MsgSender) MsgSender->SendTradeItem(TradeOffer, ItemId, Durability, Charges, 1);
}

// Replaces the double-byte character A1 40 with A1 B7 for display; the length stays the same.
// Bytes are walked in pairs so that a second byte is not taken for a first one: in B0 A1 40 the
// pair is B0 A1, and the 40 after it stays.
std::string TVW_PlayerTradeItemForm::FixNameText(const std::string& Name) {
  std::string shown = Name;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (uint8_t(shown[i]) < 128) continue;
    // The length test covers a name that ends in the middle of a character.
    if (i + 1 < shown.size() && uint8_t(shown[i]) == 161 && uint8_t(shown[i + 1]) == 64) shown[i + 1] = char(183);
    // Together with the loop's own step this passes over the second byte of the pair.
    ++i;
  }
  return shown;
}

void TVW_PlayerTradeItemForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t box = MenuPictureNumber("NumBx");
  for (const auto& at : {TPoint{49, 371}, TPoint{199, 371}, TPoint{49, 306}, TPoint{199, 306}})
    DrawMenuPicture(box, FLeft + at.X, FTop + at.Y, true);
  if (PlayerTradeHandle)
    DrawControlText(0, FLeft + 58, FTop + 366, 0, TradeStatusColour, 0, 300, 20, PlayerTradeHandle->FStatusText, true);
}

void TVW_PlayerTradeItemForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The window claims the hover before its children are painted, so that a child under the mouse
  // can take it over afterwards.
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The tabs with the current one last, then the bag cells.
  for (Twb_TabButton* tab : FTabs)
    if (tab->FTag != FTag) tab->PaintAndHitTest(Handler);
  // Painted after the other tabs so that its edges cover theirs where they overlap.
  FTabs[size_t(Tab() - 1)]->PaintAndHitTest(Handler);
  for (TVW_PlayerTradeItemImage* cell : FBagCells) cell->PaintAndHitTest(Handler);
  auto number = [](int32_t X, int32_t Y, uint64_t Value) {
    DrawControlText(0, X, Y, 0, TradeNumberColour, 0, 100, 20, std::to_string(Value), true);
  };
  auto name = [](int32_t X, int32_t Y, const std::string& Text) {
    DrawControlText(0, X, Y, 0, TraderNameColour, 0xF800, 100, 20, FixNameText(Text), false);
  };
  if (PlayerTradeHandle) {
    const TVW_PlayerTradeHandle& trade = *PlayerTradeHandle;
    name(434, 80, trade.FMyName);
    if (OwnRole) number(312, 371, OwnRole->FMoney);
    number(455, 365, trade.FMyMoney);
    name(550, 80, trade.FPartnerName);
    number(565, 365, trade.FPartnerMoney);
  }
  // Points and coins are fields of the window, not of the trade, so they are drawn even when no
  // trade is open.
  number(200, 405, FMyPoints);
  number(350, 405, FPartnerPoints);
  number(200, 340, FMyFunCoins);
  number(350, 340, FPartnerFunCoins);
  // The rest (tabs and bag cells skip a second paint: they are drawn).
  for (Twb_GrBasic* child : FChildren.FList) {
    if (std::find(FTabs.begin(), FTabs.end(), child) != FTabs.end()) continue;
    if (std::find(FBagCells.begin(), FBagCells.end(), child) != FBagCells.end()) continue;
    child->PaintAndHitTest(Handler);
  }
}
