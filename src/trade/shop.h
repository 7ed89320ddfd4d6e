#pragma once
// The shops of non-player characters: the shop data object of the open shop
// (its goods, the pieces the player puts on the buy list, the bag slots on
// the sell list, their totals and the flags that pace the requests), its
// window with the item cells, and the headquarters raw material purchase.
//
// The server sends the goods (receive code 9) and the prices it offers for
// the bag's pieces (27), which opens the window; a confirm sends the sale
// ('2') and, once its result (52) is in, the purchase (10); the purchase
// result asks for the prices again ('+'). shop.cpp holds the data object,
// shop_window.cpp the window and its cells, shop_materials.cpp the material
// purchase; the receive handlers are trade's (receive_handlers.cpp).
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "role/wb_role_records.h"
#include "ui/wb_menu.h"
#include "ui/wb_menu_controls.h"

// One goods record of the open shop.
struct TMirt_StoreGoods {
  uint16_t ItemId = 0;
  uint16_t Durability = 0;
  int32_t Price = 0;
};

class TMirt_Store {
public:
  static constexpr int32_t MaxGoods = 200;
  static constexpr int32_t ListSize = 12;
  // The quantity purchase allows at most this many used slots.
  static constexpr int32_t SlotLimit = 300;
  // Pieces are chosen for sale from slots whose state is exactly this:
  // offered (bit 7), free and not chosen yet.
  static constexpr uint8_t OfferedState = 0x80;
  static constexpr uint8_t ChosenMark = 16;
  // The option switch of the trading state: busy while a shop shows.
  static constexpr uint8_t TradingOption = 5, TradingBusy = 2, TradingFree = 1;

  TMirt_Store();

  uint32_t FLastConfirmTick = 0;
  int32_t FGoodsCount = 0;
  std::array<TMirt_StoreGoods, MaxGoods> FGoods{};
  // Goods numbers 1-200 (one piece each) and slot numbers 1-515 of the
  // shop's bag; 0 empty.
  std::array<int32_t, ListSize> FBuyList{};
  std::array<int32_t, ListSize> FSellList{};
  uint8_t FMode = 0;  // 0 the buy tab shown, 1 the sell tab
  // 1 while requests may go out: 0 from a confirmed sale until its result.
  uint8_t FReady = 1;
  // The latest price list arrived: false from a purchase until the next.
  bool FPricesReady = true;
  int32_t FBag = 0;  // 0-3 for bags 1-4 of the own character
  int32_t FBuyCount = 0, FSellCount = 0;
  // Twelve prices of up to 2^31 each: the sums are held in 64 bits.
  int64_t FBuyTotal = 0, FSellTotal = 0;
  int32_t FPickedIndex = 0;  // goods index or bag slot of the last right press
  int32_t FMaxPieces = 0;    // the most pieces the right press allows

  // 0-3: the bag of an item-table kind, bag 4 for the kinds of no other.
  static int32_t GetBagOfKind(uint8_t Kind);
  // A record with price 0 is not kept; nothing once 200 goods are held.
  void AddGoods(uint16_t ItemId, uint16_t Durability, int32_t Price);
  // Goods N (1-200) onto the buy list, unless the list is full, the goods
  // are empty or the load refuses it.
  void AddToBuyList(int32_t N);
  void RemoveFromBuyList(int32_t Index);
  // Slot S (1-515) of the shop's bag onto the sell list: it must hold an
  // offered piece at a price and be in state exactly 128; it is marked
  // chosen.
  void AddToSellList(int32_t S);
  // Entry Index (0-11) off the list; its slot loses the chosen mark.
  void RemoveFromSellList(int32_t Index);
  void ClearBuyList();
  void ClearSellList();
  void SumBuyList();
  void SumSellList();
  // The buy list's weight with goods N added passes the own character's
  // capacity: the player is told so.
  bool IsTooHeavy(int32_t N);
  // The purchase request of the buy list (also with no records), while
  // ready; the price list is then outdated.
  void SendBuyList();
  // Slot Index (0-514) of bag 1-4; an empty slot for anything else.
  static TBagSlot GetBagSlot(int32_t Bag, int32_t Index);
  // The used length of bag 1-4; 0 for any other number.
  static int32_t GetBagItemCount(int32_t Bag);
  // The goods record of goods index Index (0-199), null outside.
  const TMirt_StoreGoods* Goods(int32_t Index) const;

  // The right press on a goods cell (purchase) or on a bag cell (sale):
  // how many pieces may go, asked with the shared number input and then
  // confirmed with the amount of money.
  void AskBuyQuantity(int32_t GoodsIndex);
  void BuyQuantityEntered(bool OK, int32_t N);
  void BuyPiecesConfirmed(bool OK, int32_t N);
  void AskSellQuantity(int32_t Slot);
  void SellQuantityEntered(bool OK, int32_t N);
  void SellPiecesConfirmed(bool OK, int32_t N);

private:
  // The shop's bag (1-4) and its slot of 0-based Slot, null outside.
  TBagSlot* ShopSlot(int32_t Slot) const;
  // The window takes the modal state back after the quantity questions.
  static void WindowModalAgain();
  // The dialogs answer through this token, so an answer to a shop freed
  // meanwhile (a battle) is dropped.
  std::shared_ptr<const void> FLife;
};

// The current NPC shop, none outside a shop visit.
extern std::unique_ptr<TMirt_Store> MirtStore;

class TMirt_Store_Form;

// An item cell of the shop window; it reads its piece from the shop or the
// bags each time it is drawn.
class TMirt_ItemImage : public Twb_Image {
public:
  enum TKind : int32_t { BagCell = 0, GoodsCell = 1, BuyCell = 2, SellCell = 3 };
  static constexpr uint32_t HintDelayMs = 400;

  TMirt_ItemImage(TMirt_Store_Form* Window, int32_t Kind, int32_t Col, int32_t Row);

  int32_t FKind = 0;
  int32_t FCol = 0;
  int32_t FRow = 0;
  bool FHovering = false;  // the mouse is on the cell and no hint shown yet
  uint32_t FHoverStart = 0;

  // The bag slot (bag cells) or goods index (goods cells) the cell shows
  // under the grid's scroll row; -1 for the list cells.
  int32_t GridIndex() const;

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  TMirt_Store_Form& Window() const;
  // The cell's hint after it rested long enough under the mouse.
  void Hint(uint16_t ItemId, uint16_t Durability, uint8_t Charges, int32_t Price);
};

// The open shop's window: the bag's offered pieces, the goods, the list of
// the tab shown, its total and the money. It exists from the first price
// list to the close or a battle start.
class TMirt_Store_Form : public Twb_Form {
public:
  static constexpr int32_t Columns = 5;
  static constexpr int32_t GridCells = 20;
  static constexpr int32_t VisibleRows = GridCells / Columns;
  static constexpr int32_t ThumbTop = 152, ThumbBottom = 244;

  // Compacts the bags first, so that a bag cell's number is its slot.
  TMirt_Store_Form();

  int32_t FBagRows = 0;
  int32_t FGoodsRows = 0;
  std::array<uint8_t, 4> FScrollRow{};  // by cell kind; the lists' stay 0
  int32_t FBagScroll = 0, FGoodsScroll = 0;
  std::array<TMirt_ItemImage*, GridCells> FBagCells{};
  std::array<TMirt_ItemImage*, GridCells> FGoodsCells{};
  std::array<TMirt_ItemImage*, TMirt_Store::ListSize> FBuyCells{};
  std::array<TMirt_ItemImage*, TMirt_Store::ListSize> FSellCells{};
  Twb_ScrollButton* FBagThumb = nullptr;
  Twb_ScrollButton* FGoodsThumb = nullptr;
  Twb_TabButton* FBuyTab = nullptr;
  Twb_TabButton* FSellTab = nullptr;
  Twb_Button* FConfirmButton = nullptr;
  Twb_Button* FCloseButton = nullptr;
  Twb_FixedLabel* FTotalLabel = nullptr;
  Twb_FixedLabel* FMoneyLabel = nullptr;

  // Rows of a grid of Count entries: three empty rows after the last.
  static int32_t RowsFor(int32_t Count);
  void UpdateBagRows();
  void BuyTabClick();
  void SellTabClick();
  void ClearClick();
  void ConfirmClick();
  void CloseClick();
  void BagScrollUp();
  void BagScrollDown();
  void GoodsScrollUp();
  void GoodsScrollDown();
  void SyncBagThumb();
  void SyncGoodsThumb();
  void BagThumbMoved();
  void GoodsThumbMoved();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDrag(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // The total label of the tab shown.
  void ShowTotal();
};

// The shop window, none while no shop shows; a team invitation keeps out of
// its way.
extern std::unique_ptr<TMirt_Store_Form> MirtStoreForm;

// The headquarters raw material purchase: stone, charcoal, steel and wood
// in steps of 10000, paid for at once; the map effect that opened it ends
// with it.
class TMirt_ZoneStoreResForm : public Twb_Form {
public:
  static constexpr int32_t Materials = 4;
  static constexpr int32_t Step = 10000;

  TMirt_ZoneStoreResForm();

  std::array<int32_t, Materials> FQuantity{};  // stone, charcoal, steel, wood
  uint32_t FTotal = 0;
  std::array<Twb_Button*, Materials> FPlusButtons{};
  std::array<Twb_Button*, Materials> FMinusButtons{};
  Twb_Button* FBuyButton = nullptr;
  Twb_Button* FCloseButton = nullptr;

  void ShowModal();
  // One step up (Up) or down on a row; a step past the quantities' or the
  // total's range is refused, one below 0 stops at 0.
  void ChangeQuantity(int32_t Row, bool Up);
  // The total of the quantities at their unit prices.
  uint64_t GetTotal() const;
  void BuyClick();
  void CloseClick();

  void Paint() override;

private:
  // The effect ends and the window goes.
  void Finish();
};

extern std::unique_ptr<TMirt_ZoneStoreResForm> Mirt_ZoneStoreResForm;
