// The NPC shop window and its item cells: the grids of the bag's offered
// pieces and of the goods scroll by rows of five, the lists of the tab shown
// sit at one place, a press chooses and a right press asks for a quantity.
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "engine/wb_db.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/shop.h"
#include "ui/form_slot.h"
#include "ui/picture_button.h"
#include "ui/wb_menu_controls.h"

// Draws the shop window and turns presses in it into changes of the shared MirtStore, which holds
// the mode, both lists, the totals and the ready flag. Cells keep no item of their own: each paint
// looks the piece up again from the cell's column, row and the window's scroll row. The window
// paints itself first, then shows the list cells of the current mode, then paints its children.
// Confirming sends either the sale or the purchase, and closing drops the store before the window.
// Nearly every entry point checks MirtStore first, since the window can outlive it.
std::unique_ptr<TMirt_Store_Form> MirtStoreForm;

namespace {

// A cell of 36 at a pitch of 40 leaves a gap of 4, so neighbouring cells never both claim the
// mouse.
constexpr int32_t ShopCellSize = 36, ShopCellPitch = 40;
constexpr int32_t ListColumns = 2;
// The close of the shop the NPC talk's merchant opened answers the merchant.
constexpr uint8_t MerchantSubCode = 15, MerchantShopClosed = 2;
constexpr uint32_t ConfirmPauseMs = 2500;
// In 5-6-5 colour 0xFFFF is white and 0xFFE0, full red and green without blue, is yellow.
constexpr TColor565 ShopTextColour = 0xFFFF, SoldOutColour = 0xFFE0;

// The picture of the display's character set: the simplified one ends in "s".
std::string ShopPicture(const char* Simplified, const char* Traditional) {
  return IsSimplifiedChinese(false) ? Simplified : Traditional;
}

Twb_FixedLabel* ShopLabel(Twb_Form* Window, int32_t Left, int32_t Top) {
  auto* label = new Twb_FixedLabel(Window);
  label->SetBounds(Left, Top, 100, 16);
  label->SetFontColor(ShopTextColour);
  label->SetBackColor(0);
  label->SetAlignment(2);
  label->FVisible = 1;
  return label;
}

Twb_ScrollButton* ShopThumb(Twb_Form* Window, int32_t Left, std::function<void()> Moved) {
  auto* thumb = new Twb_ScrollButton(Window);
  thumb->FOrientation = 1;
  thumb->SetBounds(Left, 149, 18, 119);
  thumb->FPicture = MenuPictureNumber("Scr003");
  thumb->SetMinPos(TMirt_Store_Form::ThumbTop);
  thumb->SetMaxPos(TMirt_Store_Form::ThumbBottom);
  thumb->FVisible = 1;
  thumb->FEnabled = 1;
  // The callback reads the window's thumb field, which is assigned only after this function
  // returns, so it must not run while the thumb is being built.
  thumb->OnChange = std::move(Moved);
  return thumb;
}

Twb_Button* ShopButton(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                       const char* Picture, std::function<void()> Pressed) {
  Twb_Button* button = PictureButton(Window, Left, Top, Width, Height, Picture);
  button->OnMouseDown = std::move(Pressed);
  return button;
}

// The scroll row a thumb at Top stands for, -1 for none.
int32_t RowAtThumb(const Twb_ScrollButton& Thumb, int32_t Rows) {
  // Multiplying before dividing keeps the fraction: with 6 rows the range is 2, so a thumb halfway
  // down the track gives row 1. With 3 rows, an empty grid, the factor is -1 and the bottom of the
  // track gives -1, which callers ignore.
  return (Thumb.FTop - TMirt_Store_Form::ThumbTop) * (Rows - 4) /
         (TMirt_Store_Form::ThumbBottom - TMirt_Store_Form::ThumbTop);
}

}  // namespace

// --- Cells ---------------------------------------------------------------------------

TMirt_ItemImage::TMirt_ItemImage(TMirt_Store_Form* Window, int32_t Kind, int32_t Col, int32_t Row)
    : Twb_Image(Window), FKind(Kind), FCol(Col), FRow(Row) {
  FVisible = 1;
  FEnabled = 1;
  FEmpty = 1;
}

// The cast holds because the constructor accepts only a TMirt_Store_Form as parent.
TMirt_Store_Form& TMirt_ItemImage::Window() const { return static_cast<TMirt_Store_Form&>(*FParent); }

int32_t TMirt_ItemImage::GridIndex() const {
  // FScrollRow is indexed by kind and serves only the two grids; list cells must not reach it.
  if (FKind != BagCell && FKind != GoodsCell) return -1;
  // Zero-based place in the whole grid. With five columns, scroll row 2, cell row 1 and column 3
  // give (2 + 1) * 5 + 3 = 18.
  return (Window().FScrollRow[size_t(FKind)] + FRow) * TMirt_Store_Form::Columns + FCol;
}

// Called from Paint on each frame, so the delay is measured without a timer of its own.
void TMirt_ItemImage::Hint(uint16_t ItemId, uint16_t Durability, uint8_t Charges, int32_t Price) {
  if (!FHovering || TickClock - FHoverStart <= HintDelayMs) return;
  // Clearing the flag makes the hint open once per hover; otherwise every later frame would open
  // it again.
  FHovering = false;
  const TRect r = ScreenRect();
  if (ItemInfoForm) ItemInfoForm->ShowItemInfo(ItemId, Durability, Charges, r.Left, r.Top, Price);
}

void TMirt_ItemImage::Paint() {
  // Empty is assumed first and cleared only where an icon's piece is found, so every early return
  // leaves the cell marked empty.
  FEmpty = 1;
  if (!MirtStore || !OwnRole) return;
  const TMirt_Store& store = *MirtStore;
  const TRect r = ScreenRect();
  // FBag counts from 0 while the bag calls take a number from 1; slots stay zero-based.
  const int32_t bag = store.FBag + 1;
  switch (FKind) {
    case BagCell: {
      // Past the bag's last slot the grid shows nothing.
      const int32_t slot = GridIndex();
      if (slot >= Twb_Role::BagPlaces || !OwnRole->IsSlotPriced(bag, slot)) return;
      const TBagSlot piece = TMirt_Store::GetBagSlot(bag, slot);
      if (ItemPicDB) ItemPicDB->DrawIcon(r.Left, r.Top, uint16_t(piece.ItemId), piece.Durability, true);
      FEmpty = 0;
      // A piece without the 0x80 state bit passes -1 in place of a price.
      Hint(uint16_t(piece.ItemId), piece.Durability, piece.Charges, (piece.State & 0x80) ? piece.StorePrice : -1);
      return;
    }
    case GoodsCell: {
      const TMirt_StoreGoods* goods = store.Goods(GridIndex());
      if (!goods || goods->ItemId == 0) return;
      if (ItemPicDB) ItemPicDB->DrawIcon(r.Left, r.Top, goods->ItemId, goods->Durability, true);
      FEmpty = 0;
      Hint(goods->ItemId, goods->Durability, 0, goods->Price);
      return;
    }
    case BuyCell: {
      // List entries hold the goods index plus one, as MouseDown stores them, so 1 is taken off
      // again. The cell in row 2, column 1 reads entry 2 * 2 + 1 = 5.
      const TMirt_StoreGoods* goods = store.Goods(store.FBuyList[size_t(FRow * ListColumns + FCol)] - 1);
      if (!goods || goods->ItemId == 0) return;
      if (ItemPicDB) ItemPicDB->DrawIcon(r.Left, r.Top, goods->ItemId, goods->Durability, true);
      FEmpty = 0;
      return;
    }
    case SellCell: {
      const int32_t entry = store.FSellList[size_t(FRow * ListColumns + FCol)];
      // Entry 0 means an unused place; entry 8 stands for bag slot 7.
      if (entry == 0) return;
      const TBagSlot piece = TMirt_Store::GetBagSlot(bag, entry - 1);
      if (piece.ItemId == 0) return;
      if (ItemPicDB) ItemPicDB->DrawIcon(r.Left, r.Top, uint16_t(piece.ItemId), piece.Durability, true);
      FEmpty = 0;
      return;
    }
    default: return;
  }
}

void TMirt_ItemImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  // The buy and sell lists share their places: only the shown one is hit.
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void TMirt_ItemImage::MouseEnter() {
  Twb_Image::MouseEnter();
  // A hover already being timed keeps its start, so a repeated enter does not put the hint off.
  if (FHovering) return;
  FHoverStart = TickClock;
  FHovering = true;
}

void TMirt_ItemImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovering = false;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void TMirt_ItemImage::MouseDown(uint8_t, int32_t, int32_t) {
  // While the store is not ready, as after a sale is sent, the lists must stay as they are.
  if (!MirtStore || !MirtStore->FReady) return;
  TMirt_Store& store = *MirtStore;
  const int32_t index = GridIndex();
  switch (FKind) {
    case BagCell:
      // The lists take the place plus one, keeping 0 for unused entries. The grid can scroll past
      // the bag's last slot, hence the bound.
      if (store.FMode == 1 && index < Twb_Role::BagPlaces) store.AddToSellList(index + 1);
      break;
    case GoodsCell:
      if (store.FMode == 0) store.AddToBuyList(index + 1);
      break;
    case BuyCell: store.RemoveFromBuyList(FRow * ListColumns + FCol); break;
    case SellCell: store.RemoveFromSellList(FRow * ListColumns + FCol); break;
    default: break;
  }
  // Any press may have changed a list, so the total of the current mode is summed again; the
  // window's next Paint shows it.
  if (store.FMode == 1)
    store.SumSellList();
  else
    store.SumBuyList();
}

void TMirt_ItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (!MirtStore) return;
  TMirt_Store& store = *MirtStore;
  const int32_t index = GridIndex();
  // The quantity questions take the zero-based index, unlike the list calls: slot 7 goes as 7 here
  // but as 8 to AddToSellList.
  if (FKind == BagCell && store.FMode == 1 && index < Twb_Role::BagPlaces) store.AskSellQuantity(index);
  if (FKind == GoodsCell && store.FMode == 0) store.AskBuyQuantity(index);
}

// --- Window --------------------------------------------------------------------------

int32_t TMirt_Store_Form::RowsFor(int32_t Count) { return Count / Columns + (Count % Columns != 0 ? 4 : 3); }

TMirt_Store_Form::TMirt_Store_Form() {
  // Compacting comes before the count below, because rows are worked out from the number of pieces
  // and not from the highest slot in use.
  if (OwnRole) OwnRole->CompactBags();
  // The first goods entry alone decides which bag is offered for the whole visit.
  if (MirtStore) MirtStore->FBag = TMirt_Store::GetBagOfKind(ItemRow(MirtStore->FGoods[0].ItemId).Kind);
  FBagRows = RowsFor(MirtStore ? TMirt_Store::GetBagItemCount(MirtStore->FBag + 1) : 0);
  FGoodsRows = RowsFor(MirtStore ? MirtStore->FGoodsCount : 0);

  SetBounds(50, 60, 737, 408);
  FPicture = MenuPictureNumber(ShopPicture("buy001s", "buy001"));
  FVisible = 1;
  FEnabled = 1;
  for (int32_t row = 0; row < 4; ++row)
    for (int32_t col = 0; col < Columns; ++col) {
      const size_t i = size_t(row * Columns + col);
      FBagCells[i] = new TMirt_ItemImage(this, TMirt_ItemImage::BagCell, col, row);
      FBagCells[i]->SetBounds(72 + ShopCellPitch * col, 128 + ShopCellPitch * row, ShopCellSize, ShopCellSize);
      FGoodsCells[i] = new TMirt_ItemImage(this, TMirt_ItemImage::GoodsCell, col, row);
      FGoodsCells[i]->SetBounds(320 + ShopCellPitch * col, 128 + ShopCellPitch * row, ShopCellSize, ShopCellSize);
    }
  for (int32_t row = 0; row < TMirt_Store::ListSize / ListColumns; ++row)
    for (int32_t col = 0; col < ListColumns; ++col) {
      const size_t i = size_t(row * ListColumns + col);
      FBuyCells[i] = new TMirt_ItemImage(this, TMirt_ItemImage::BuyCell, col, row);
      FSellCells[i] = new TMirt_ItemImage(this, TMirt_ItemImage::SellCell, col, row);
      // Both lists get the same bounds; PaintAndHitTest keeps just one of each pair visible.
      for (TMirt_ItemImage* cell : {FBuyCells[i], FSellCells[i]})
        cell->SetBounds(572 + ShopCellPitch * col, 71 + ShopCellPitch * row, ShopCellSize, ShopCellSize);
    }
  ShopButton(this, 277, 129, 18, 20, "Scr001", [this] { BagScrollUp(); });
  ShopButton(this, 277, 268, 18, 20, "Scr002", [this] { BagScrollDown(); });
  FBagThumb = ShopThumb(this, 273, [this] { BagThumbMoved(); });
  ShopButton(this, 525, 129, 18, 20, "Scr001", [this] { GoodsScrollUp(); });
  ShopButton(this, 525, 268, 18, 20, "Scr002", [this] { GoodsScrollDown(); });
  FGoodsThumb = ShopThumb(this, 522, [this] { GoodsThumbMoved(); });

  FBuyTab = new Twb_TabButton(this);
  FBuyTab->SetBounds(77, 67, 56, 30);
  FBuyTab->FPicture = MenuPictureNumber(ShopPicture("Buy004s", "Buy004"));
  FBuyTab->OnMouseDown = [this] { BuyTabClick(); };
  FSellTab = new Twb_TabButton(this);
  FSellTab->SetBounds(150, 67, 56, 30);
  FSellTab->FPicture = MenuPictureNumber(ShopPicture("Buy005s", "Buy005"));
  FSellTab->OnMouseDown = [this] { SellTabClick(); };
  for (Twb_TabButton* tab : {FBuyTab, FSellTab}) {
    tab->FVisible = 1;
    tab->FEnabled = 1;
  }
  FBuyTab->SetSelected(true);

  FConfirmButton = ShopButton(this, 546, 327, 56, 30, "Buy002", [this] { ConfirmClick(); });
  ShopButton(this, 619, 327, 56, 30, "Buy003", [this] { ClearClick(); });
  FCloseButton = ShopButton(this, 666, 46, 16, 16, "cls002", [this] { CloseClick(); });
  FCloseButton->SetCursor(9);
  FTotalLabel = ShopLabel(this, 343, 74);
  FMoneyLabel = ShopLabel(this, 154, 324);
  // Needs FTotalLabel, so it must come after the labels are made.
  ShowTotal();
  FMoneyLabel->SetCaption(std::to_string(OwnRole ? OwnRole->FMoney : 0));
}

void TMirt_Store_Form::ShowTotal() {
  if (!MirtStore) return;
  FTotalLabel->SetCaption(std::to_string(MirtStore->FMode == 1 ? MirtStore->FSellTotal : MirtStore->FBuyTotal));
}

void TMirt_Store_Form::UpdateBagRows() {
  if (MirtStore) FBagRows = RowsFor(TMirt_Store::GetBagItemCount(MirtStore->FBag + 1));
}

void TMirt_Store_Form::BuyTabClick() {
  if (!MirtStore) return;
  // Only the mode changes: both lists keep their entries, and the cells swap at the next
  // PaintAndHitTest.
  MirtStore->FMode = 0;
  FBuyTab->SetSelected(true);
  FSellTab->SetSelected(false);
  ShowTotal();
}

void TMirt_Store_Form::SellTabClick() {
  if (!MirtStore) return;
  MirtStore->FMode = 1;
  FSellTab->SetSelected(true);
  FBuyTab->SetSelected(false);
  ShowTotal();
}

void TMirt_Store_Form::ClearClick() {
  if (!MirtStore || !MirtStore->FReady) return;
  if (MirtStore->FMode == 1)
    MirtStore->ClearSellList();
  else
    MirtStore->ClearBuyList();
}

void TMirt_Store_Form::ConfirmClick() {
  if (!MirtStore || !OwnRole) return;
  TMirt_Store& store = *MirtStore;
  // Either list is enough to go on, whichever tab is shown.
  if (!OwnRole->ThrottleAction() || !store.FReady || (store.FBuyCount == 0 && store.FSellCount == 0)) return;
  if (TickClock - store.FLastConfirmTick < ConfirmPauseMs) return;
  // Stamped only for a press that gets through, so ignored presses do not lengthen the pause.
  // After one at 10000, a press at 12000 is dropped and one at 12500 passes.
  store.FLastConfirmTick = TickClock;
  if (store.FSellCount > 0) {
    // The sale goes first; its result sends the purchase.
    std::string records;
    // Relies on the entries being packed at the front: a 0 among the first FSellCount would ask
    // for slot -1.
    for (int32_t i = 0; i < store.FSellCount; ++i) {
      const TBagSlot piece = TMirt_Store::GetBagSlot(store.FBag + 1, store.FSellList[size_t(i)] - 1);
      // Each record is id, durability, charges and price, 2 + 2 + 1 + 4 = 9 bytes, so three pieces
      // make 27. The order is part of the message.
      records += Twb_MsgSender::WordToLEBytes2(uint16_t(piece.ItemId)) +
                 Twb_MsgSender::WordToLEBytes2(piece.Durability) + char(piece.Charges) +
                 Twb_MsgSender::IntToLEBytes4(piece.StorePrice);
    }
    if (MsgSender) MsgSender->SendStoreTrade32(records);
    // Blocks list presses, clearing, confirming and closing. This window never sets the flag back
    // itself.
    store.FReady = 0;
    return;
  }
  // Reached only with nothing to sell and something to buy.
  store.ClearSellList();
  store.SendBuyList();
}

void TMirt_Store_Form::CloseClick() {
  // Closing is refused while a sale is pending or the prices are not ready.
  if (!MirtStore || !MirtStore->FReady || !MirtStore->FPricesReady) return;
  if (MirtStore->FMode == 1)
    MirtStore->ClearSellList();
  else
    MirtStore->ClearBuyList();
  if (MsgSender) MsgSender->SendOptionSwitch(TMirt_Store::TradingOption, TMirt_Store::TradingFree);
  if (CommandForm && CommandForm->FTalkTargetId == Twb_CommandForm::MerchantTalkTarget) {
    if (MsgSender) MsgSender->SendFamilyA3(MerchantSubCode, std::string(1, char(MerchantShopClosed)));
    // Reset so that a later close does not answer the merchant again.
    CommandForm->FTalkTargetId = 0;
  }
  // The store must go after the last use of its lists and flags above; from here on the window's
  // methods find no store and return or draw without it.
  MirtStore.reset();
  // Closed from its own button: unregistered now, freed at the next flush.
  DisposeFormSlot(MirtStoreForm, this);
  if (SceneCtrl) SceneCtrl->EndEffect();
}

// --- Scrolling -----------------------------------------------------------------------

void TMirt_Store_Form::BagScrollUp() {
  if (FBagScroll >= 1) --FBagScroll;
  SyncBagThumb();
}

void TMirt_Store_Form::BagScrollDown() {
  // The scroll row stops at rows minus visible rows: 6 rows with four shown allow 0 to 2.
  if (FBagScroll < FBagRows - VisibleRows) ++FBagScroll;
  SyncBagThumb();
}

void TMirt_Store_Form::GoodsScrollUp() {
  if (FGoodsScroll >= 1) --FGoodsScroll;
  SyncGoodsThumb();
}

void TMirt_Store_Form::GoodsScrollDown() {
  if (FGoodsScroll < FGoodsRows - VisibleRows) ++FGoodsScroll;
  SyncGoodsThumb();
}

void TMirt_Store_Form::SyncBagThumb() {
  // Equal counts would divide by zero below; there is nothing to scroll then.
  if (FBagRows == VisibleRows) return;
  // The inverse of RowAtThumb: row 1 of a range of 2 puts the thumb halfway down the track.
  FBagThumb->FTop = ThumbTop + FBagScroll * (ThumbBottom - ThumbTop) / (FBagRows - VisibleRows);
  // The cells read FScrollRow, not FBagScroll, so both must change together.
  FScrollRow[TMirt_ItemImage::BagCell] = uint8_t(FBagScroll);
}

void TMirt_Store_Form::SyncGoodsThumb() {
  if (FGoodsRows == VisibleRows) return;
  FGoodsThumb->FTop = ThumbTop + FGoodsScroll * (ThumbBottom - ThumbTop) / (FGoodsRows - VisibleRows);
  FScrollRow[TMirt_ItemImage::GoodsCell] = uint8_t(FGoodsScroll);
}

void TMirt_Store_Form::BagThumbMoved() {
  const int32_t row = RowAtThumb(*FBagThumb, FBagRows);
  // A negative row must not be stored: cast to uint8_t, -1 would become 255.
  if (row < 0) return;
  FBagScroll = row;
  FScrollRow[TMirt_ItemImage::BagCell] = uint8_t(row);
}

void TMirt_Store_Form::GoodsThumbMoved() {
  const int32_t row = RowAtThumb(*FGoodsThumb, FGoodsRows);
  if (row < 0) return;
  FGoodsScroll = row;
  FScrollRow[TMirt_ItemImage::GoodsCell] = uint8_t(row);
}

void TMirt_Store_Form::MouseDrag(uint8_t, int32_t, int32_t) {
  // Placing both thumbs again from their scroll rows snaps them to whole-row positions.
  SyncBagThumb();
  SyncGoodsThumb();
}

// --- Drawing -------------------------------------------------------------------------

void TMirt_Store_Form::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // Captions are refreshed before PaintChildren draws the labels, so money and total are current
  // in the same frame.
  if (OwnRole) FMoneyLabel->SetCaption(std::to_string(OwnRole->FMoney));
  ShowTotal();
  // The sold-out line flickers with the frames.
  if (MirtStore && MirtStore->FGoodsCount == 0 && TickClock % 2 == 0)
    DrawControlText(0, FLeft + 235, FTop + 45, 0, SoldOutColour, 0, 300, 20, GB(" 目前东西都已卖光,明日请早 "), true);
}

void TMirt_Store_Form::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // The window claims the mouse first; a child under it, painted later, overrides the claim.
  if (MouseInside(Handler)) Handler.FHovered = this;
  // Without a store the buy cells count as shown, though their Paint then draws nothing.
  const bool buying = !MirtStore || MirtStore->FMode == 0;
  for (size_t i = 0; i < FBuyCells.size(); ++i) {
    FBuyCells[i]->FVisible = buying;
    FSellCells[i]->FVisible = !buying;
  }
  // Must follow the loop above, because cells skip both drawing and hit testing by FVisible.
  PaintChildren(Handler);
}
