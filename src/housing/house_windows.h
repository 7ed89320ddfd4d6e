#pragma once
// The housing windows: the house attributes window and its item slots, the
// input window, the land and house menus, the rental and land offers, the
// house confirmation window (the buy dialog of a free plot, the loan
// payment and the stalls' confirmations), the permit list, the game choice
// board and the buying and selling stall windows. (The feeding amount of an upgraded headquarters' holy beast
// is social/org/holy_beast.h's.)
// Apart from KDraw.h so that the users of the layout editors and the plot
// handler do not take in the window toolkit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_dialogs.h"
#include "ui/wb_menu.h"

class Tpelk_FurnitureItemImage;
class Twb_ScrollBar;

// The bag and store bars of the stall and storage windows: 26 x 166 at
// (Left, Top) with the arrows "scr001" and "scr002" and the thumb "scr003".
Twb_ScrollBar* NewHouseScrollBar(Twb_GrBasic* Parent, int32_t Left, int32_t Top);

// The list windows of the house: a framed window with a title, rows of
// text drawn twelve at a time, up and down buttons, a vertical thumb and a
// scroll track ("scr004").
class Tpelk_HouseListForm : public Twb_PromptForm {
public:
  static constexpr int32_t ShownRows = 12;
  // VisibleRows from the rows there are, the window focused and modal.
  void ShowRows(int32_t Rows);
  void RowUp();
  void RowDown();
  // The thumb dragged, and the thumb put at the top row's place.
  void ThumbMoved();
  void SyncThumb();
  int32_t RowCount = 0, TopRow = 0, VisibleRows = 0;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;

protected:
  // A window of style 2 at these bounds on Picture; the list buttons and
  // the thumb moving between ThumbTop and ThumbBottom.
  Tpelk_HouseListForm(int32_t Left, int32_t Top, int32_t Width, int32_t Height, const char* Picture,
                      int32_t DownTop, int32_t ThumbBottom);
  // The window's picture and the track beside the rows.
  void PaintFrame() const;
};

// The house's game choice board: the 30 mini-games, one started by a press
// on its title.
class Tpelk_Game_BoardForm : public Tpelk_HouseListForm {
public:
  static constexpr int32_t TitleCount = 30;
  Tpelk_Game_BoardForm();
  // The titles appended, then shown as a list.
  void ShowBoard();
  void CloseBoard();
  // Title Row (0..29): the kind number, a point, a blank and the name.
  static std::string Title(int32_t Row);
  // The mini-game kind of board row Choice (1..30).
  static int32_t KindOfChoice(int32_t Choice);
  // The 1-based row under the screen point among those shown, 0 for none.
  int32_t ChoiceAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  std::vector<std::string> Titles;
  Twb_Button* FCancelButton = nullptr;
};
extern std::unique_ptr<Tpelk_Game_BoardForm> Pelk_Game_BoardForm;
// Makes the board when missing, registers and shows it; the game it starts
// ends without the result report of the other mini-games.
void OpenGameBoard();

// The OK/Cancel window of the house features, in the confirmation mode of
// the plot handler read once at creation: 0 buy the pressed plot, 2 pay a
// loan instalment, 3 sell to a buying stall, 4 withdraw a buying-stall
// slot, 5 withdraw selling-stall goods.
class Tpelk_OkCancelForm : public Twb_PromptForm {
public:
  Tpelk_OkCancelForm();
  // Focused and modal.
  void Show();
  // Drops the modal state and frees the window.
  void Close();
  void OnOk();
  void Paint() override;
  uint8_t FMode = 0;
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
};
extern std::unique_ptr<Tpelk_OkCancelForm> PelkOkCancelForm;
// Makes the window in the current mode when missing, registers and shows it.
void OpenHouseConfirm();

// The list of players (or pieces of furniture' users) holding rights in
// the house. Its rows take no presses.
class Tpelk_PermitFriListForm : public Tpelk_HouseListForm {
public:
  Tpelk_PermitFriListForm();
  void ShowList();
  void CloseList();
  void Paint() override;
  uint8_t OrgAuthorised = 0;
  // Names are appended by every list message while the window lives: a
  // house grants rights to a handful of players, so a list past this bound
  // can only be a broken or hostile stream and the rest is dropped.
  static constexpr size_t MaxNames = 500;
  std::vector<std::string> FNames;
  Twb_Button* FCloseButton = nullptr;
};
extern std::unique_ptr<Tpelk_PermitFriListForm> PelkPermitFriListForm;

// The own character keeps the house's stalls: the tenant while the house
// is let, else its owner.
bool OwnCharacterKeepsStall();

// One slot of the buying stall: the wanted item, its quantity and the
// money set aside for it, and the stall position the server knows it by.
struct Rpelk_RegraterSlot {
  std::string Name;  // GB, at most 10 bytes
  uint16_t ItemCode = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  int32_t ItemPrice = 0, Quantity = 0, Amount = 0;
  uint8_t Position = 0;
};

// One row of the buying stall's goods list: an item a stall may want.
struct Rpelk_RegraterGoods {
  // The list is built from the item table, without a durability.
  static constexpr uint16_t Durability = 0;
  std::string Name;  // GB, at most 12 bytes
  uint16_t ItemCode = 0;
  uint8_t Charges = 0;
  int32_t ItemPrice = 0, Quantity = 0, Amount = 0;
  uint8_t InStall = 0;
};

// The item codes a buying stall may want: a sorted table of inclusive
// ranges.
struct TItemCodeRange {
  uint16_t From, To;
};
constexpr int32_t BuyableRangeCount = 63;
extern const TItemCodeRange FBuyableItemCodes[BuyableRangeCount];
bool IsBuyableItemCode(uint16_t Code);

// The buying stall of a house: the goods list of every item it may want,
// its twelve slots (which the house item slots show) and the positions
// they take.
class Tpelk_RegraterForm : public TSolidForm {
public:
  static constexpr int32_t MaxGoods = 2500, PageRows = 10;
  Tpelk_RegraterForm();
  void ClearGoods();
  void AddGoods(const std::string& Name, uint16_t ItemCode, uint8_t Charges, int32_t ItemPrice);
  // The goods list from the item table, then the slots joined to it.
  void BuildGoods();
  void MarkUsedPositions();
  // After the list message stored the slots: the goods built, the window
  // focused and modal.
  void ShowStall();
  // The item slots go back to the house attributes window, the window is
  // freed and the server told that the stall closed.
  static void CloseStall();
  void PageUp();
  void PageDown();
  void ThumbMoved();
  void SyncThumb();
  // Goods row G, an empty row past the list.
  const Rpelk_RegraterGoods& GoodsRow(int32_t G) const;
  // The visible row whose name lies under the screen point, -1 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  int32_t TopRow = 0, VisibleRows = 0, SelectedGoods = -1;
  std::vector<Rpelk_RegraterGoods> Goods;
  int32_t GoodsCount = 0;
  Rpelk_RegraterSlot Slots[12];
  uint8_t SlotCount = 0;
  // Entry p (1..12) is p while stall position p is taken, 0 while free.
  int32_t PositionUsed[13] = {};
  Twb_Button *FCloseButton = nullptr, *FUpButton = nullptr, *FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  int32_t ListFrame = -1;
};
extern std::unique_ptr<Tpelk_RegraterForm> PelkRegraterForm;

// The buying stall's quantity and amount input for the picked goods row.
class Tpelk_InPutQForm : public Twb_PromptForm {
public:
  Tpelk_InPutQForm();
  // Every byte of Text is a decimal digit (true for the empty text).
  static bool IsDigits(const std::string& Text);
  void ShowInput();
  void Close();
  // OK and Return in the amount editor: the wanted item sent at the next
  // free position.
  void Confirm();
  void Paint() override;
  Twb_Editor* FQuantityEditor = nullptr;
  Twb_Editor* FAmountEditor = nullptr;
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;
  int32_t Quantity = 0, Amount = 0, ItemCode = 0;
};
extern std::unique_ptr<Tpelk_InPutQForm> PelkInPutQForm;

// One goods record of a selling stall.
struct Rpelk_ChandleryGoods {
  std::string Name;  // GB, at most 10 bytes
  uint16_t ItemCode = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  int32_t Price = 0;
  uint8_t Used = 0, Picked = 0, Number = 0;
};

// One basket entry of a visitor's selling stall.
struct Rpelk_ChandleryPick {
  std::string Name;  // GB, at most 10 bytes
  uint16_t ItemCode = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  int32_t Price = 0;
  uint8_t Number = 0;
};

// The keeper's window of a selling stall: the goods on sale and the bag
// grid their prices are asked from.
class Tpelk_ChandleryForm : public TSolidForm {
public:
  static constexpr int32_t MaxGoods = 30, PageRows = 10;
  Tpelk_ChandleryForm();
  // The first free record; the house's sale count numbers it.
  void AddGoods(const std::string& Name, uint16_t ItemCode, int32_t Price, uint8_t Charges, uint16_t Durability);
  void ShowStall();
  void CloseStall();
  void SelectTab(int32_t Tab);
  void UpdateBagRange();
  void RowUp();
  void RowDown();
  void ThumbMoved();
  void SyncThumb();
  // VisibleRows for the goods there are (the goods-removed message counts
  // one more).
  void CountRows(int32_t Count);
  // The visible row whose name and price lie under the screen point, -1 for
  // none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The current tab (bag 1-4) is the window's FTag.
  int32_t BagTop[5] = {}, BagMaxTop[5] = {};
  int32_t TopRow = 0, VisibleRows = 0, GoodsCount = 0, SelectedGoods = -1;
  Rpelk_ChandleryGoods Goods[MaxGoods];
  Twb_TabButton* FTabs[4] = {};
  Twb_ScrollBar* FBagBar = nullptr;
  Twb_Button *FCloseButton = nullptr, *FUpButton = nullptr, *FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  int32_t ListFrame = -1;
};
extern std::unique_ptr<Tpelk_ChandleryForm> PelkChandleryForm;

// A bag picture of the keeper's selling stall window: a press asks the
// asking price of the slot's item.
class Tpelk_ItemImage : public Twb_Image {
public:
  Tpelk_ItemImage(Twb_GrBasic* Parent, int32_t ColumnNo, int32_t RowNo);
  // The bag slot the picture shows in the window's current bag.
  int32_t BagSlot() const;
  void Paint() override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  int32_t Column = 0, Row = 0;
  uint32_t HoverStart = 0;
  bool Hovering = false;
};

// A visitor's window of a selling stall: the goods, the picks held against
// the money on hand and the basket the house item slots show.
class Tpelk_Chandlery_BuyerForm : public TSolidForm {
public:
  static constexpr int32_t MaxGoods = 30, PageRows = 10, MaxPicks = 12;
  static constexpr int64_t PurchaseLimit = 6000000;
  Tpelk_Chandlery_BuyerForm();
  // Makes the hidden keeper window when none lives, then the goods shown,
  // the window focused and modal.
  void ShowStall();
  void RowUp();
  void RowDown();
  void ThumbMoved();
  void SyncThumb();
  // A press on goods record G: picked when the money and the limit allow,
  // the basket rebuilt from the picks.
  void Pick(int32_t G);
  // The picks' prices summed again.
  void RecountTotal();
  void Buy();
  void Cancel();
  // As Cancel, and the hidden keeper window goes too.
  void CloseWindow();
  int32_t RowAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // Summed in 64 bits: prices up to 2^31 - 1 each.
  int64_t PurchaseTotal = 0;
  uint8_t BasketCount = 0;
  int32_t TopRow = 0, VisibleRows = 0, GoodsCount = 0, SelectedGoods = -1;
  Rpelk_ChandleryGoods Goods[MaxGoods];
  Rpelk_ChandleryPick Basket[MaxPicks];
  Twb_Button *FCloseButton = nullptr, *FBuyButton = nullptr, *FCancelButton = nullptr, *FUpButton = nullptr,
             *FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;
  int32_t MoneyFrame = -1, ListFrame = -1;
};
extern std::unique_ptr<Tpelk_Chandlery_BuyerForm> PelkChandleryBuyerForm;

// ---------------------------------------------------------------------------
// The house attributes window and its item slots (house_attributes.cpp)
// ---------------------------------------------------------------------------

// A copy of a bag slot holding a furniture item.
struct FurnitureEntry {
  uint16_t ItemCode = 0;
  int16_t Durability = 0;
  uint8_t Charges = 0;
  uint32_t SlotValue = 0;
};

// The furniture category (1-22) a furniture item 49501-49522 stands for; 0
// for every other code.
int32_t FurnitureItemCategory(uint16_t Code);

// The item slot picture of the house attributes window and of the two stall
// windows; the plot handler's FItemWindow tells it whose goods it shows
// (1 the house's furniture, 2 the buying stall, 3 a visitor's basket).
class Tpelk_FurnitureItemImage : public Twb_Image {
public:
  Tpelk_FurnitureItemImage(Twb_GrBasic* Parent, int32_t ColumnNo, int32_t RowNo);
  int32_t Column = 0, Row = 0;
  uint8_t Hovering = 0;
  uint32_t HoverStart = 0;  // tick clock when the pointer entered
  int16_t Durability = 0;
  int32_t SlotValue = 0;

  // The item the slot shows now: code (0 none), durability, charges and
  // the slot value or price.
  void ShownItem(uint16_t& Code, int16_t& ShownDurability, uint8_t& Charges, int32_t& Value) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseEnter() override;
  void MouseLeave() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

private:
  // The buying-stall slot under the picture copied into the handler's pick.
  void PickStallSlot();
};

// The house attributes window: who lives here, the style, the address and
// the money figures, the furniture items carried (a click starts arranging)
// and the buttons of the house commands.
class Tpelk_homeAttForm : public TSolidForm {
public:
  static constexpr int32_t MaxFurniture = 240;
  Tpelk_homeAttForm();
  // Focused and modal.
  void Show();
  // Drops the modal state and frees the window.
  void Close();
  // The furniture list from bag 3 of the own character.
  void RebuildFurnitureList();
  // The furniture entry Index; an empty entry past the list.
  FurnitureEntry EntryAt(int32_t Index) const;
  void RowUp();
  void RowDown();
  void PageLeft();
  void PageRight();
  // The title (the own character's name and "的家") and its left edge inside
  // the window, centred by its byte length.
  std::string Title() const;
  int32_t TitleLeft() const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  FurnitureEntry FurnitureList[MaxFurniture];
  int32_t FurnitureCount = 0;
  int32_t TopRow = 0, RowCount = 0;
  uint8_t VisibleRows = 3;
  uint8_t Page = 1;
  uint8_t SignboardChoice = 0;
  Tpelk_FurnitureItemImage* FSlots[12] = {};
  Twb_Button *FRentButton, *FSellButton, *FGrantButton, *FWithdrawButton, *FLoanButton, *FSignButton,
      *FOpenDoorButton, *FCloseDoorButton, *FCloseButton, *FUpButton, *FDownButton, *FLeftButton,
      *FRightButton;
  Twb_ScrollButton *FRowThumb, *FPageThumb;

private:
  void PlaceThumbs();
  void DrawTexts();
};
extern std::unique_ptr<Tpelk_homeAttForm> HomeAttForm;

// ---------------------------------------------------------------------------
// The house input window (house_input.cpp)
// ---------------------------------------------------------------------------

// The one-line input of the house features in the plot handler's
// FInputMode: names of tenants, buyers and persons given or refused rights,
// rents and prices, signboard texts. The two-step inputs (a name, then a
// price) close it and make it again; the first step's value waits on the
// plot handler.
class Tpelk_InPutForm : public Twb_PromptForm {
public:
  Tpelk_InPutForm();
  // The editor focused, the window modal.
  void Show();
  // Drops the modal state and frees the window.
  void Close();
  // The Cancel button: with the signboard asked and nothing typed, the
  // signboard is set without a text first.
  void OnCancel();
  // The OK button and Enter.
  void OnOk();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  Twb_Editor* FEditor = nullptr;
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

private:
  // Closes and opens the window again in Mode, for the second step.
  void Reopen(uint8_t Mode);
};
extern std::unique_ptr<Tpelk_InPutForm> PelkInPutForm;
// Makes the input window when missing, registers and shows it.
void OpenHouseInput();

// ---------------------------------------------------------------------------
// The house menu window (house_menu.cpp)
// ---------------------------------------------------------------------------

// The menu of numbered options of the house features in the plot handler's
// FMenuKind: 0 grant rights, 1 withdraw rights, 2 the signboard, 3 the
// rights of a furniture, 4 the house tax of one's houses, 5 one's own land.
class Tpelk_PickUpForm : public Twb_PromptForm {
public:
  Tpelk_PickUpForm();
  // Background and Cancel for the current menu, focused and modal.
  void Show();
  // Ends the tax item's payment, drops the modal state and frees the window.
  void Close();
  // The option under the screen point (X, Y), 1-based; 0 for none.
  int32_t OptionAt(int32_t X, int32_t Y) const;
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  // The answer to selling one's land to the system.
  static void OnSellLandAnswer(bool OK);
  uint8_t PlotCount = 0, HouseCount = 0, KeyFound = 0;
  Twb_Button* FCancelButton = nullptr;

private:
  void PayHouseTax(int32_t Row);
};
extern std::unique_ptr<Tpelk_PickUpForm> PelkPickUpForm;
// Makes the menu when missing, registers and shows it.
void OpenHouseMenu();

// ---------------------------------------------------------------------------
// The rental and land sale offer window (house_offer.cpp)
// ---------------------------------------------------------------------------

// Another player's offer to rent his house to the player (the plot
// handler's FOfferKind 0) or to sell him land (1); the answer goes back
// with the offer's terms.
class Tpelk_TradeAnsForm : public Twb_PromptForm {
public:
  Tpelk_TradeAnsForm();
  void Open(int16_t Map, int32_t OffererId, uint8_t Plot, int32_t Price);
  void Accept();
  void Decline();
  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  int16_t OfferMap = 0;
  int32_t OfferPrice = 0, OffererId = 0;
  uint8_t OfferPlot = 0;
  std::string OffererName, OfferAddress;
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FCancelButton = nullptr;

private:
  void SendAnswer(uint8_t Answer);
  void CloseWindow();
};
extern std::unique_ptr<Tpelk_TradeAnsForm> PelkTradeAnsForm;
