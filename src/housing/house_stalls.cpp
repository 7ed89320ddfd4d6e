// The house stalls: the buying stall with its goods list of every item it
// may want and its quantity and amount input, the keeper's window of the
// selling stall with its bag grid, and the visitor's window with its picks
// and basket.
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

#include "chat/wb_noteform.h"
#include "engine/CommonUtils.h"
#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/rect.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/effect_services.h"
#include "shell/tables/item_table.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/item_grid_game.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"

// Each window lives in its global pointer, and null means that it does not exist. The windows' own
// close methods empty these pointers, so other code has to test them before use.
std::unique_ptr<Tpelk_RegraterForm> PelkRegraterForm;
std::unique_ptr<Tpelk_InPutQForm> PelkInPutQForm;
std::unique_ptr<Tpelk_ChandleryForm> PelkChandleryForm;
std::unique_ptr<Tpelk_Chandlery_BuyerForm> PelkChandleryBuyerForm;

namespace {

// Turns the UTF-8 literal into GB text for the note window and does nothing when there is none. It
// returns void, so a handler can refuse and leave in one return statement.
void StallNotice(const char* Utf8) {
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), 0);
}

// Makes a button as a child of Parent and hands back a plain pointer. The window keeps that
// pointer just to attach handlers; nothing here deletes it.
Twb_Button* StallButton(Twb_GrBasic* Parent, const std::string& Picture, int32_t Left, int32_t Top, int32_t Width,
                        int32_t Height) {
  auto* button = new Twb_Button(Parent);
  button->FPicture = MenuPictureNumber(Picture);
  button->SetBounds(Left, Top, Width, Height);
  return button;
}

// The thumb starts at the top of its travel, and Top and Bottom limit the later movement. The
// buying stall's 107 and 306 give it 199 pixels to move in.
Twb_ScrollButton* StallThumb(Twb_GrBasic* Parent, int32_t Left, int32_t Top, int32_t Bottom) {
  auto* thumb = new Twb_ScrollButton(Parent);
  thumb->FPicture = MenuPictureNumber("scr003");
  thumb->FOrientation = 1;
  thumb->SetBounds(Left, Top, 10, 10);
  thumb->SetMinPos(Top);
  thumb->SetMaxPos(Bottom);
  return thumb;
}

// A Back of 0 also sets the last argument of DrawControlText, so callers choose between plain text
// and text on a coloured bar by Back alone.
void DrawStallText(int32_t FontSize, int32_t X, int32_t Y, TColor565 Colour, TColor565 Back, int32_t Width,
               int32_t LineHeight, const std::string& Gb) {
  DrawControlText(FontSize, X, Y, 0, Colour, Back, Width, LineHeight, Gb, Back == 0);
}

// The rectangle is in screen coordinates, so callers add the window's corner first. Without a menu
// handler there is no mouse and the answer is false.
bool MouseIn(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom) {
  return MenuHandler && TRect{Left, Top, Right, Bottom}.Contains(MenuHandler->FMouseX, MenuHandler->FMouseY);
}

// Low byte first; anything above 16 bits is dropped. Code 45001 is hex AFC9 and goes out as C9 AF.
std::string Le16(uint32_t Value) { return {char(Value & 0xFF), char((Value >> 8) & 0xFF)}; }
// The low word goes first, then the high one: 6000000 is hex 5B8D80 and goes out as 80 8D 5B 00.
std::string Le32(uint32_t Value) { return Le16(Value) + Le16(Value >> 16); }

// The visible rows of a list of Count rows shown from Top, PageRows at most.
int32_t RowsShown(int32_t Count, int32_t Top, int32_t PageRows) { return Count < Top + PageRows ? Count : PageRows; }

// The bag of tab Tab (1..4) of the own character.
const TBagSlot* TabBag(int32_t Tab) { return OwnRole ? OwnRole->GetBag(Tab) : nullptr; }

}  // namespace

// A tenant, when there is one, takes the owner's place. With owner 1001 and tenant 7001 it is 7001
// who keeps the stall; with tenant 0 it is 1001. Without a house or an own role nobody does.
bool OwnCharacterKeepsStall() {
  if (!HomeHandle) return false;
  const uint32_t keeper = HomeHandle->FTenantId != 0 ? HomeHandle->FTenantId : HomeHandle->FOwnerId;
  return OwnRole && int32_t(keeper) == OwnRole->FId;
}

// --- The goods a buying stall may want -------------------------------------------

const TItemCodeRange FBuyableItemCodes[BuyableRangeCount] = {
    {11001, 11126}, {12001, 12121}, {13001, 13033}, {13035, 13058}, {13061, 13061}, {14001, 14049},
    {15001, 15072}, {16001, 16033}, {18001, 18022}, {18024, 18047}, {18049, 18055}, {20001, 20028},
    {20030, 20044}, {20046, 20046}, {22001, 22019}, {22021, 22028}, {22030, 22031}, {22033, 22051},
    {22053, 22053}, {23001, 23030}, {24001, 24017}, {24019, 24024}, {25001, 25026}, {25028, 25041},
    {25043, 25043}, {26001, 26034}, {26036, 26059}, {26061, 26061}, {27001, 27058}, {27068, 27078},
    {27080, 27113}, {27115, 27122}, {28001, 28041}, {28043, 28051}, {28053, 28143}, {29001, 29016},
    {30001, 34006}, {35052, 35053}, {37001, 37012}, {38001, 38004}, {38101, 38105}, {40295, 40306},
    {40331, 40333}, {40478, 40481}, {40497, 40499}, {40515, 40515}, {40788, 40797}, {40805, 40813},
    {40822, 40826}, {40917, 40917}, {42001, 42020}, {43001, 43020}, {44001, 44356}, {45001, 45017},
    {46001, 46012}, {48004, 48009}, {52001, 52019}, {54001, 54010}, {54012, 54012}, {54014, 54017},
    {55001, 55048}, {55601, 55605}, {55701, 55717}};

// A binary search, so the ranges must stay in rising order and must not overlap when codes are
// added. For 13034 the last range starting at or below it is 13001 to 13033; the code lies past
// its end and is refused.
bool IsBuyableItemCode(uint16_t Code) {
  // The last range starting at or below Code.
  const auto after = std::upper_bound(std::begin(FBuyableItemCodes), std::end(FBuyableItemCodes), Code,
                                      [](uint16_t C, const TItemCodeRange& R) { return C < R.From; });
  // A code below 11001 has no range before it, and stepping back from the first entry would leave
  // the table, so that case is tested first.
  return after != std::begin(FBuyableItemCodes) && Code <= std::prev(after)->To;
}

// --- The buying stall ---------------------------------------------------------------

Tpelk_RegraterForm::Tpelk_RegraterForm() {
  // Sets up the window and its children but leaves the goods list empty; ShowStall fills it.
  SetBounds(135, 58, 571, 418);
  FPicture = MenuPictureNumber("home10");
  ListFrame = MenuPictureNumber("home20");
  FCloseButton = StallButton(this, "cls002", 463, 36, 16, 16);
  // CloseStall works on the global pointer and not on a captured window, so this handler needs no
  // this.
  FCloseButton->OnMouseDown = [] { CloseStall(); };
  FUpButton = StallButton(this, "pad002", 356, 83, 16, 20);
  FUpButton->OnMouseDown = [this] { PageUp(); };
  FDownButton = StallButton(this, "pad003", 356, 329, 16, 20);
  FDownButton->OnMouseDown = [this] { PageDown(); };
  FThumb = StallThumb(this, 351, 107, 306);
  // While the thumb is dragged the top row follows it. On release the thumb is put back at the
  // spot that belongs to that row.
  FThumb->OnChange = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  // Six rows of two make 12 pictures, as many as the stall has positions. Each is 36 pixels wide
  // and high at a step of 40, which leaves gaps of 4.
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 2; ++c) {
      auto* slot = new Tpelk_FurnitureItemImage(this, c, r);
      slot->SetBounds(403 + 40 * c, 88 + 40 * r, 36, 36);
    }
  // Both assignments hang on the one if, joined by the comma. The visitor's window sets
  // FItemWindow to 3 where this one sets 2, and closing either sets it to 1.
  if (HomeHandle) HomeHandle->FItemWindow = 2, HomeHandle->FItemsShown = 1;
  SetVisible(true);
  ClearGoods();
}

// Empties the list and the counts together, because GoodsCount has to agree with the size of
// Goods. The wanted items in Slots and the used positions are left alone.
void Tpelk_RegraterForm::ClearGoods() {
  Goods.clear();
  GoodsCount = 0;
  SlotCount = 0;
}

// Adds one row to the list of items the stall may want. Past MaxGoods further items are dropped
// without a notice, and GoodsCount rises only with a row really added.
void Tpelk_RegraterForm::AddGoods(const std::string& Name, uint16_t ItemCode, uint8_t Charges, int32_t ItemPrice) {
  if (GoodsCount >= MaxGoods) return;
  Rpelk_RegraterGoods row;
  row.Name = Name;
  row.ItemCode = ItemCode;
  row.Charges = Charges;
  row.ItemPrice = ItemPrice;
  Goods.push_back(row);
  ++GoodsCount;
}

// Builds the list anew from the item table and then joins it with the stall's slots by item code.
// Quantity and amount go from slot to row, while name, charges and price go from row to slot. The
// rows must therefore be complete before the slots are looked at.
void Tpelk_RegraterForm::BuildGoods() {
  Goods.clear();
  GoodsCount = 0;
  // Rows count from 1, and the loop is held by both the number of loaded rows and the size of the
  // table.
  for (int32_t r = 1; r <= ItemRowCount && r < ItemTableRows; ++r) {
    const TItemRecord& item = ItemTable[r];
    if (!IsBuyableItemCode(item.Code) || (item.UseType != 1 && item.UseType != 2)) continue;
    std::string name = item.Name.Text();
    const size_t paren = name.find(')');
    const size_t underscore = name.find('_');
    // Cut after ")" or from the second byte after "_"; a cut just past the
    // end keeps the name whole.
    size_t cut = 0;
    // A ")" wins over a "_". "(A)Sword" has its ")" at 2 and is cut at 3 to "Sword"; "ab_xSword"
    // has its "_" at 2 and is cut at 4, so the byte after the "_" goes too.
    if (paren != std::string::npos)
      cut = paren + 1;
    else if (underscore != std::string::npos)
      cut = underscore + 2;
    // A name ending in ")" would become empty, and one ending in "_" would give a cut past its
    // end, where substr throws. The test keeps the whole name in both cases.
    if (cut < name.size()) name = name.substr(cut);
    // The limit counts bytes, so 12 leaves room for six two-byte GB characters.
    AddGoods(name.substr(0, 12), item.Code, item.FullCharges, item.Price);
  }
  for (Rpelk_RegraterSlot& slot : Slots) {
    for (Rpelk_RegraterGoods& row : Goods) {
      if (row.ItemCode == 0) break;
      // An empty slot has code 0 and finds no partner, since the codes in the list begin at 11001.
      if (row.ItemCode != slot.ItemCode) continue;
      row.Quantity = slot.Quantity;
      row.Amount = slot.Amount;
      row.InStall = 1;
      slot.Name = row.Name.substr(0, 10);
      slot.Durability = row.Durability;
      slot.Charges = row.Charges;
      slot.ItemPrice = row.ItemPrice;
      break;
    }
  }
  // Needs the InStall marks just set above, so it comes last.
  MarkUsedPositions();
}

// Finds the slot of each row that is in the stall and marks its position, so that the input window
// does not give it out again. It adds marks and takes none away.
void Tpelk_RegraterForm::MarkUsedPositions() {
  for (const Rpelk_RegraterGoods& row : Goods) {
    if (row.InStall != 1) continue;
    for (const Rpelk_RegraterSlot& slot : Slots)
      if (slot.ItemCode == row.ItemCode) {
        // A position outside 1 to 12 is passed over because it is used as an index. The mark is
        // the position itself, so any value other than 0 means used.
        if (slot.Position >= 1 && slot.Position <= 12) PositionUsed[slot.Position] = slot.Position;
        break;
      }
  }
}

// The goods are built first because the number of rows to show depends on their count. Without a
// menu handler the list is still made, but the window gets neither focus nor modal state.
void Tpelk_RegraterForm::ShowStall() {
  BuildGoods();
  VisibleRows = RowsShown(GoodsCount, TopRow, PageRows);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Works on the one global window, so calling it with none open does nothing and sends nothing.
void Tpelk_RegraterForm::CloseStall() {
  if (!PelkRegraterForm) return;
  if (HomeHandle) HomeHandle->FItemWindow = 1;
  // The window must not be used after this. The message that follows needs nothing from it.
  DisposeFormSlot(PelkRegraterForm, PelkRegraterForm.get());
  if (MsgSender) MsgSender->SendHouse1D();
}

// Moves by a whole page while rows remain below. With pages of 10 and 25 goods the top goes 0, 10,
// 20 and stops there, since 20 is not below 15; the last page then shows five goods.
void Tpelk_RegraterForm::PageDown() {
  if (TopRow < GoodsCount - PageRows) TopRow += PageRows;
  SyncThumb();
}

void Tpelk_RegraterForm::PageUp() {
  // A drag can leave the top row anywhere, so a page back may pass the start: from row 7 with
  // pages of 10 the result is 0, not -3.
  if (TopRow > 0) TopRow = std::max(0, TopRow - PageRows);
  SyncThumb();
}

void Tpelk_RegraterForm::ThumbMoved() {
  const int32_t top = FThumb->TopRowAtThumb(GoodsCount, PageRows);
  // A negative answer gives no usable row, and the list stays where it was.
  if (top >= 0) TopRow = top;
}

// Called after each page step and after a drag, so that the thumb's place agrees with TopRow.
void Tpelk_RegraterForm::SyncThumb() { FThumb->PlaceForTopRow(TopRow, GoodsCount, PageRows); }

// Hands out a reference into Goods, so it must not be kept over a rebuild of the list. An index
// outside the list gives a shared empty row with code 0, which callers can test for.
const Rpelk_RegraterGoods& Tpelk_RegraterForm::GoodsRow(int32_t G) const {
  // The last page can show rows past the list (after a thumb drag even
  // past the table): they are empty.
  static const Rpelk_RegraterGoods empty;
  return G >= 0 && G < GoodsCount ? Goods[size_t(G)] : empty;
}

// Takes screen coordinates and gives the row on the page, to which the caller adds TopRow. Just
// the name column counts, for 16 of the 27 pixels a row takes, so a press between two rows gives
// -1. With the window's top at 58, row 2 begins at 58 + 87 + 54 = 199.
int32_t Tpelk_RegraterForm::RowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t top = FTop + 87 + 27 * i;
    if (TRect{FLeft + 134, top, FLeft + 224, top + 16}.Contains(X, Y)) return i;
  }
  return -1;
}

void Tpelk_RegraterForm::Paint() {
  const int32_t x = FLeft, y = FTop;
  DrawMenuPicture(FPicture, x, y, true);
  DrawMenuPicture(ListFrame, x + 288, y + 79, true);
  DrawStallText(2, x + 226, y + 20, 31, 0, 224, 20, GB("收购摊"));
  DrawStallText(0, x + 90, y + 62, 0xFFE0, 0, 90, 30, GB("项目"));
  DrawStallText(0, x + 150, y + 62, 0xFFE0, 0, 90, 30, GB("品    名"));
  DrawStallText(0, x + 235, y + 62, 0xFFE0, 0, 90, 30, GB("数量"));
  DrawStallText(0, x + 276, y + 62, 0xFFE0, 0, 90, 30, GB("金额"));
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t g = TopRow + i, top = y + 87 + 27 * i;
    const Rpelk_RegraterGoods& row = GoodsRow(g);
    DrawStallText(0, x + 88, top, 0xFFFF, 0, 90, 20, std::to_string(g + 1));
    // The same rectangle as in RowAt, so the row lit under the mouse is the one a press will
    // choose. Change both together.
    const bool hovered = MouseIn(x + 134, top, x + 224, top + 16);
    // The colours are 5-6-5 values: FFE0 is yellow, F800 red and FFFF white. A hovered row is
    // yellow on red.
    const TColor565 colour = hovered ? 0xFFE0 : 0xFFFF, back = hovered ? 0xF800 : 0;
    DrawStallText(0, x + 134, top, colour, back, 100, 20, row.Name);
    DrawStallText(0, x + 235, top, colour, back, 90, 30, std::to_string(row.Quantity));
    DrawStallText(0, x + 276, top, colour, back, 90, 30, std::to_string(row.Amount));
    // Drawn over the name already there, so an item in the stall shows yellow even when the mouse
    // is elsewhere.
    if (row.InStall == 1) DrawStallText(0, x + 134, top, 0xFFE0, 0, 100, 20, row.Name);
  }
}

// The children are painted after the window so that they lie on top of its picture. A hidden
// window is neither drawn nor found by the mouse.
void Tpelk_RegraterForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// A press on a goods row opens the quantity input, after the tests for the keeper, the full stall,
// the row and an item already wanted, in that order.
void Tpelk_RegraterForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!OwnCharacterKeepsStall()) return StallNotice("你不是收购摊主人 无法点选此栏位");
  const auto inStall = std::count_if(Goods.begin(), Goods.end(), [](const Rpelk_RegraterGoods& g) { return g.InStall != 0; });
  // Tested before the row is looked for, so with 12 items in the stall a press beside the rows
  // gives this notice too.
  if (inStall >= 12) return StallNotice("你已经超过收购数量");
  const int32_t i = RowAt(X, Y);
  if (i < 0) return;
  // The input window does not get the item handed over; it reads SelectedGoods when the player
  // confirms.
  SelectedGoods = TopRow + i;
  // A row past the list holds no item: nothing to want.
  if (GoodsRow(SelectedGoods).ItemCode == 0) return;
  if (GoodsRow(SelectedGoods).InStall)
    return StallNotice("此物品已经点选过 若要更改数量或金钱请先删除此物品 再点选");
  // Makes the input window if there is none yet, then shows it over the stall.
  MadeAndRegistered(PelkInPutQForm).ShowInput();
}

// --- The quantity and amount input ----------------------------------------------------

Tpelk_InPutQForm::Tpelk_InPutQForm()
    : Twb_PromptForm(300, 200, 192, 192, IsSimplifiedChinese(false) ? "home13s" : "home13", true) {
  const bool simplified = IsSimplifiedChinese(false);
  // Both editors are alike apart from their top edge, so one helper makes them.
  auto editor = [this](int32_t Top) {
    auto* e = new Twb_Editor(this);
    SetUpEditor(*e, 16);
    e->SetBackColor(0);
    e->SetBounds(15, Top, 132, 18);
    return e;
  };
  FQuantityEditor = editor(48);
  FAmountEditor = editor(118);
  // Enter leads from the quantity to the amount, and Enter there confirms, so the input can be
  // filled in from the keyboard alone.
  FQuantityEditor->OnEnter = [this](uint16_t&, uint8_t) {
    if (MenuHandler) MenuHandler->FocusControl(FAmountEditor);
  };
  // This copies the handler, so it has to come after OnEnter has been set.
  FQuantityEditor->OnTab = FQuantityEditor->OnEnter;
  FAmountEditor->OnTab = [this](uint16_t&, uint8_t) {
    if (MenuHandler) MenuHandler->FocusControl(FQuantityEditor);
  };
  FAmountEditor->OnEnter = [this](uint16_t&, uint8_t) { Confirm(); };
  FOkButton = StallButton(this, simplified ? "flw002s" : "flw002", 25, 150, 48, 20);
  FCancelButton = StallButton(this, simplified ? "flw003s" : "flw003", 107, 150, 48, 20);
  FOkButton->OnMouseDown = [this] { Confirm(); };
  FCancelButton->OnMouseDown = [this] { Close(); };
}

void Tpelk_InPutQForm::ShowInput() {
  SetVisible(true);
  if (!MenuHandler) return;
  // Typing starts in the quantity. The modal state then goes to this window, which was opened from
  // the stall.
  MenuHandler->FocusControl(FQuantityEditor);
  MenuHandler->SetModal(true, this);
}

// Destroys this window, so a method that calls it may not touch its own members afterwards.
void Tpelk_InPutQForm::Close() { DisposeFormSlot(PelkInPutQForm, this); }

// Checks both numbers, takes the first free position of the stall and sends the wish. A refused
// input leaves the window open for another try; an accepted one closes it before sending.
void Tpelk_InPutQForm::Confirm() {
  const std::string quantity = FQuantityEditor->FText, amount = FAmountEditor->FText;
  int32_t q = 0, a = 0;
  // A number past the signed 32-bit range is no number either.
  if (quantity.empty() || amount.empty() || !IsDigits(quantity) || !IsDigits(amount) || !TryDecimalToInt(quantity, q) ||
      !TryDecimalToInt(amount, a)) {
    // Both fields are emptied even when just one was wrong.
    FQuantityEditor->SetText("");
    FAmountEditor->SetText("");
    return StallNotice("请输入正确数字");
  }
  Quantity = q;
  Amount = a;
  // The limits themselves are allowed: 200 pieces and an amount of 6000000 pass if the money is
  // there. IsDigits has already ruled out a minus sign, so the cast to unsigned does not change
  // the amount.
  if (uint32_t(Amount) > OwnMoney() || Quantity > 200 || Amount > 6000000)
    return StallNotice("你的金钱不足或超过收购数量(最多200个)或超过收购金额(最多6百万), 收购失败");
  // The stall can be gone by now, and without it there is neither an item nor a position to take.
  if (!PelkRegraterForm) return Close();
  Tpelk_RegraterForm& stall = *PelkRegraterForm;
  ItemCode = stall.GoodsRow(stall.SelectedGoods).ItemCode;
  // Close destroys this window and its members, so the values to send are copied first. The
  // reference to the stall stays valid, as that is another window.
  const int32_t quantitySent = Quantity, amountSent = Amount, code = ItemCode;
  Close();
  // Looks for the lowest free position: with 1, 2 and 4 used it takes 3. If all 12 are taken,
  // nothing is sent.
  for (int32_t p = 1; p <= 12; ++p) {
    if (stall.PositionUsed[p] != 0) continue;
    // Marked before sending, so the next input gets another position without waiting for an
    // answer.
    stall.PositionUsed[p] = p;
    // Nine bytes: the position in one, the item code and the quantity in two each, the amount in
    // four.
    if (MsgSender)
      MsgSender->SendHouse11(std::string(1, char(p)) + Le16(uint32_t(code)) + Le16(uint32_t(quantitySent)) +
                             Le32(uint32_t(amountSent)));
    return;
  }
}

void Tpelk_InPutQForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

// --- The keeper's selling stall ---------------------------------------------------------

Tpelk_ChandleryForm::Tpelk_ChandleryForm() {
  // SelectTab at the end uses the tabs and the bag's scroll bar, so both must be made before it.
  SetBounds(150, 30, 625, 414);
  FPicture = MenuPictureNumber("home11");
  ListFrame = MenuPictureNumber("home20");
  const bool simplified = IsSimplifiedChinese(false);
  for (int32_t i = 1; i <= 4; ++i) {
    auto* tab = new Twb_TabButton(this);
    tab->FPicture = MenuPictureNumber("tab00" + std::to_string(i) + (simplified ? "s" : ""));
    // The tabs start at 81, 131, 181 and 231. Each is 56 wide at a step of 50, so neighbours
    // overlap by 6 pixels.
    tab->SetBounds(31 + 50 * i, 85, 56, 20);
    tab->FTag = i;
    tab->OnMouseDown = [this] { SelectTab(FTag); };
    // Tabs are numbered from 1, but the array starts at 0.
    FTabs[i - 1] = tab;
  }
  // Four rows of five pictures show 20 bag places at a time. They are not kept here; each finds
  // its place in the bag through its parent window.
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) new Tpelk_ItemImage(this, c, r);
  FBagBar = NewHouseScrollBar(this, 285, 101);
  // The position is stored for the chosen tab, so every tab keeps its own scroll place.
  FBagBar->OnChange = [this] { BagTop[FTag] = FBagBar->FPosition; };
  FCloseButton = StallButton(this, "cls002", 573, 43, 16, 16);
  FCloseButton->OnMouseDown = [this] { CloseStall(); };
  FUpButton = StallButton(this, "pad002", 569, 85, 16, 20);
  FUpButton->OnMouseDown = [this] { RowUp(); };
  FDownButton = StallButton(this, "pad003", 569, 333, 16, 20);
  FDownButton->OnMouseDown = [this] { RowDown(); };
  FThumb = StallThumb(this, 564, 109, 310);
  FThumb->OnChange = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  SetVisible(true);
  SelectTab(1);
}

// Puts an item into the first entry not in use. With all entries in use it adds nothing and leaves
// the count alone.
void Tpelk_ChandleryForm::AddGoods(const std::string& Name, uint16_t ItemCode, int32_t Price, uint8_t Charges,
                                   uint16_t Durability) {
  for (Rpelk_ChandleryGoods& g : Goods) {
    if (g.Used == 1) continue;
    Tpelk_homeHandle& home = CreateWhenMissing(HomeHandle);
    // Raised before it is used, so with a count of 0 the first item gets number 1. The visitor's
    // window sends this number back when buying.
    ++home.FSaleCount;
    g = {Name.substr(0, 10), ItemCode, Durability, Charges, Price, 1, 0, home.FSaleCount};
    return;
  }
}

void Tpelk_ChandleryForm::CountRows(int32_t Count) { VisibleRows = RowsShown(Count, TopRow, PageRows); }

void Tpelk_ChandleryForm::ShowStall() {
  // The count is kept by the house and not by the window, so a window made later still shows the
  // right number of rows.
  GoodsCount = HomeHandle ? HomeHandle->FSaleCount : 0;
  CountRows(GoodsCount);
  SetVisible(true);
  // The bag pictures look at this flag: while it is 0 they refuse to offer an item. CloseStall
  // clears it again.
  if (HomeHandle) HomeHandle->FSellerWindowOpen = 1;
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_ChandleryForm::CloseStall() {
  if (HomeHandle) HomeHandle->FSellerWindowOpen = 0;
  // Destroys this window; after it just the global sender is used.
  DisposeFormSlot(PelkChandleryForm, this);
  if (MsgSender) MsgSender->SendHouse1C();
}

void Tpelk_ChandleryForm::SelectTab(int32_t Tab) {
  // Held to 1 to 4 because FTag then serves as an index into the scroll places.
  FTag = std::clamp(Tab, 1, 4);
  for (Twb_TabButton* tab : FTabs) tab->SetSelected(tab->FTag == FTag);
  UpdateBagRange();
}

// Works out for each tab how far the bag can scroll, in rows of five, and passes the chosen tab's
// values to the bar.
void Tpelk_ChandleryForm::UpdateBagRange() {
  for (int32_t b = 1; b <= 4; ++b) {
    const int32_t used = OwnRole ? OwnRole->FBagTop[b - 1] : 0;
    // Rounds up to whole rows, less one: 23 places make (23 + 4) / 5 = 5 rows, so the highest top
    // row is 4. An empty bag would give -1 and is held at 0.
    BagMaxTop[b] = std::max(0, (used + 4) / 5 - 1);
    // When the bag has become shorter, the old scroll place may lie past its end and is pulled
    // back.
    BagTop[b] = std::min(BagTop[b], BagMaxTop[b]);
  }
  FBagBar->SetParams(0, BagMaxTop[FTag], BagTop[FTag]);
}

// Goes one row at a time, where the buying stall turns whole pages, and stops when the last goods
// are on the page.
void Tpelk_ChandleryForm::RowDown() {
  if (TopRow < GoodsCount - PageRows) ++TopRow;
  SyncThumb();
}

void Tpelk_ChandleryForm::RowUp() {
  if (TopRow >= 1) --TopRow;
  SyncThumb();
}

void Tpelk_ChandleryForm::ThumbMoved() {
  const int32_t top = FThumb->TopRowAtThumb(GoodsCount, PageRows);
  if (top >= 0) TopRow = top;
}

void Tpelk_ChandleryForm::SyncThumb() { FThumb->PlaceForTopRow(TopRow, GoodsCount, PageRows); }

// Works as in the buying stall, with the name column at 395 to 500. The result is the row on the
// page, without TopRow.
int32_t Tpelk_ChandleryForm::RowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t top = FTop + 87 + 27 * i;
    if (TRect{FLeft + 395, top, FLeft + 500, top + 16}.Contains(X, Y)) return i;
  }
  return -1;
}

void Tpelk_ChandleryForm::Paint() {
  const int32_t x = FLeft, y = FTop;
  DrawMenuPicture(FPicture, x, y, true);
  DrawMenuPicture(ListFrame, x + 500, y + 82, true);
  DrawStallText(2, x + 256, y + 20, 31, 0, 224, 20, GB("贩卖摊"));
  DrawStallText(0, x + 350, y + 62, 0xFFE0, 0, 90, 30, GB("项目"));
  DrawStallText(0, x + 410, y + 62, 0xFFE0, 0, 90, 30, GB("品    名"));
  DrawStallText(0, x + 498, y + 62, 0xFFE0, 0, 90, 30, GB("金额"));
  // The goods are drawn while the input mode is 5, the value a press on a bag picture sets.
  // Otherwise just the frame and the headings appear.
  if (!HomeHandle || HomeHandle->FInputMode != 5) return;
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t g = TopRow + i, top = y + 87 + 27 * i;
    // Goods is an array of fixed size here, so a row past it ends the drawing.
    if (g < 0 || g >= MaxGoods) break;
    const Rpelk_ChandleryGoods& goods = Goods[g];
    const bool hovered = MouseIn(x + 395, top, x + 500, top + 16);
    const TColor565 colour = hovered ? 0xFFE0 : 0xFFFF, back = hovered ? 0xF800 : 0;
    DrawStallText(0, x + 350, top, 0xFFFF, 0, 90, 20, std::to_string(g + 1));
    DrawStallText(0, x + 395, top, colour, back, 90, 20, goods.Name);
    DrawStallText(0, x + 498, top, colour, back, 90, 30, std::to_string(goods.Price));
  }
}

void Tpelk_ChandleryForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  // The tabs are passed separately because they are to be painted before the other children.
  PaintChildrenTabsFirst(Handler, FTabs);
}

// Fills in the house's fields for the item under the mouse and then opens the confirm window. The
// fields have to be set first, since the window gets no arguments.
void Tpelk_ChandleryForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  Tpelk_homeHandle& home = CreateWhenMissing(HomeHandle);
  // Only a press on a goods row asks to take it back.
  const int32_t i = RowAt(X, Y);
  if (i < 0 || TopRow + i >= MaxGoods) return;
  const Rpelk_ChandleryGoods& goods = Goods[TopRow + i];
  // An entry that is not in use can still lie under a visible row; there is nothing to take back
  // from it.
  if (goods.Used != 1) return;
  home.FConfirmMode = 5;
  SelectedGoods = TopRow + i;
  home.FSaleName = goods.Name;
  home.FSaleItem = int16_t(goods.ItemCode);
  // Counted from 1: the first entry, index 0, goes out as slot 1.
  home.FSaleSlot = uint8_t(SelectedGoods + 1);
  OpenHouseConfirm();
}

// --- The bag pictures of the keeper's window --------------------------------------------

Tpelk_ItemImage::Tpelk_ItemImage(Twb_GrBasic* Parent, int32_t ColumnNo, int32_t RowNo)
    : Twb_Image(Parent), Column(ColumnNo), Row(RowNo) {
  // Relative to the parent window; Paint adds its origin. The last picture, column 4 and row 3,
  // lies at 244 and 231.
  SetBounds(84 + 40 * Column, 111 + 40 * Row, 36, 36);
  SetVisible(true);
}

// Turns the picture's place into a bag index, five places to a row. With the tab scrolled to row
// 2, the picture in row 1 and column 3 shows place (2 + 1) * 5 + 3 = 18. Under any other parent it
// counts from the start of tab 1.
int32_t Tpelk_ItemImage::BagSlot() const {
  const auto* window = dynamic_cast<const Tpelk_ChandleryForm*>(FParent);
  const int32_t tab = window ? window->FTag : 1;
  return (window ? window->BagTop[tab] + Row : Row) * 5 + Column;
}

void Tpelk_ItemImage::Paint() {
  const auto* window = dynamic_cast<const Tpelk_ChandleryForm*>(FParent);
  const int32_t tab = window ? window->FTag : 1, slot = BagSlot();
  const TBagSlot* bag = TabBag(tab);
  // The order matters: the bag and the index are tested before the place is read. OwnRole needs no
  // test of its own, because TabBag gives null without it.
  if (!bag || slot < 0 || slot >= Twb_Role::BagPlaces || bag[slot].ItemId == 0 || !OwnRole->IsSlotUsable(tab, slot))
    return;
  const TPoint origin = ParentOrigin();
  DrawItemIcon(uint16_t(bag[slot].ItemId), origin.X + FLeft, origin.Y + FTop);
  // The item's details open once the mouse has rested 400 ticks. Clearing Hovering keeps them from
  // being opened again on every paint.
  if (Hovering && TickClock.Due(HoverStart, 400)) {
    Hovering = false;
    if (ItemGridGame)
      ItemGridGame->ShowItemInfo(uint16_t(bag[slot].ItemId), bag[slot].Durability, -1, origin.X + FLeft,
                                 origin.Y + FTop, bag[slot].Charges);
  }
}

void Tpelk_ItemImage::MouseEnter() {
  // A repeated call while the mouse rests must not start the wait again, or the details might not
  // open.
  if (Hovering) return;
  HoverStart = TickClock;
  Hovering = true;
}

void Tpelk_ItemImage::MouseLeave() {
  Hovering = false;
  // Hides the details whether or not they had opened yet.
  if (ItemGridGame) ItemGridGame->HideItemInfo();
}

// Notes the item, its durability and its charges in the house and asks for a price. The input
// window reads what it is for from FInputMode.
void Tpelk_ItemImage::MouseDown(uint8_t, int32_t, int32_t) {
  Tpelk_homeHandle& home = CreateWhenMissing(HomeHandle);
  if (home.FSellerWindowOpen == 0) return StallNotice("你不是贩卖摊主人 无法点选此栏位");
  // Ends the wait, so the item's details do not open over the price input.
  Hovering = false;
  const auto* window = dynamic_cast<const Tpelk_ChandleryForm*>(FParent);
  const int32_t tab = window ? window->FTag : 1, slot = BagSlot();
  const TBagSlot* bag = TabBag(tab);
  const bool inBag = bag && slot >= 0 && slot < Twb_Role::BagPlaces;
  home.FSaleItem = inBag ? int16_t(bag[slot].ItemId) : 0;
  home.FSaleDurability = inBag ? bag[slot].Durability : 0;
  home.FSaleCharges = inBag ? bag[slot].Charges : 0;
  home.FInputMode = 5;
  OpenHouseInput();
  if (PelkInPutForm) PelkInPutForm->SetPrompt(GB("请输入欲卖出价钱"), 0, 15);
}

// --- The visitor's selling stall ----------------------------------------------------------

Tpelk_Chandlery_BuyerForm::Tpelk_Chandlery_BuyerForm() {
  SetBounds(135, 58, 629, 417);
  FPicture = MenuPictureNumber("home12");
  MoneyFrame = MenuPictureNumber("home19");
  ListFrame = MenuPictureNumber("home20");
  FCloseButton = StallButton(this, "cls002", 515, 36, 16, 16);
  FCloseButton->OnMouseDown = [this] { CloseWindow(); };
  FBuyButton = StallButton(this, "pad015", 339, 359, 76, 30);
  FBuyButton->OnMouseDown = [this] { Buy(); };
  FCancelButton = StallButton(this, "pad016", 451, 359, 76, 30);
  FCancelButton->OnMouseDown = [this] { Cancel(); };
  FUpButton = StallButton(this, "pad002", 318, 71, 16, 20);
  FUpButton->OnMouseDown = [this] { RowUp(); };
  FDownButton = StallButton(this, "pad003", 318, 317, 16, 20);
  FDownButton->OnMouseDown = [this] { RowDown(); };
  FThumb = StallThumb(this, 312, 95, 295);
  FThumb->SetTop(93);
  FThumb->OnChange = [this] { ThumbMoved(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  for (int32_t r = 0; r < 6; ++r)
    for (int32_t c = 0; c < 2; ++c) {
      auto* picture = new Tpelk_FurnitureItemImage(this, c, r);
      picture->SetBounds(448 + 40 * c, 108 + 40 * r, 36, 36);
    }
  // 3 stands for the visitor's window here, and Cancel sets the value back to 1.
  if (HomeHandle) HomeHandle->FItemWindow = 3, HomeHandle->FItemsShown = 1;
  SetVisible(true);
}

void Tpelk_Chandlery_BuyerForm::ShowStall() {
  // The keeper-side messages always find a keeper window: a hidden one,
  // made here and left unregistered.
  if (!PelkChandleryForm) {
    PelkChandleryForm = std::make_unique<Tpelk_ChandleryForm>();
    // The constructor makes the window visible, so it has to be hidden afterwards. CloseWindow
    // later knows it by this state.
    PelkChandleryForm->SetVisible(false);
  }
  GoodsCount = HomeHandle ? HomeHandle->FSaleCount : 0;
  VisibleRows = RowsShown(GoodsCount, TopRow, PageRows);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_Chandlery_BuyerForm::RowDown() {
  // TopRow grows until the last page is full; with no more goods than one page holds it stays at
  // 0.
  if (TopRow < GoodsCount - PageRows) ++TopRow;
  SyncThumb();
}

void Tpelk_Chandlery_BuyerForm::RowUp() {
  if (TopRow >= 1) --TopRow;
  SyncThumb();
}

void Tpelk_Chandlery_BuyerForm::ThumbMoved() {
  const int32_t top = FThumb->TopRowAtThumb(GoodsCount, PageRows);
  if (top >= 0) TopRow = top;
}

void Tpelk_Chandlery_BuyerForm::SyncThumb() { FThumb->PlaceForTopRow(TopRow, GoodsCount, PageRows); }

int32_t Tpelk_Chandlery_BuyerForm::RowAt(int32_t X, int32_t Y) const {
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t top = FTop + 79 + 27 * i;
    if (TRect{FLeft + 135, top, FLeft + 224, top + 16}.Contains(X, Y)) return i;
  }
  return -1;
}

// Adds up the picked goods from the start, so the total is right again whatever has changed in the
// list.
void Tpelk_Chandlery_BuyerForm::RecountTotal() {
  PurchaseTotal = 0;
  for (const Rpelk_ChandleryGoods& g : Goods)
    if (g.Picked) PurchaseTotal += g.Price;
}

// Adds one item to the purchase. The money, the limit and the number of picks are all tested
// before anything but SelectedGoods changes, so a refusal leaves total and basket as they were.
void Tpelk_Chandlery_BuyerForm::Pick(int32_t G) {
  if (G < 0 || G >= MaxGoods) return;
  SelectedGoods = G;
  Rpelk_ChandleryGoods& goods = Goods[G];
  // A second press on a picked item neither charges it again nor takes it back.
  if (goods.Picked) return;
  // Summed in 64 bits so that a large price cannot overflow before it is compared. With 5900000
  // already picked, an item of 200000 gives 6100000 and is refused by the limit of six million
  // that the notice names.
  const int64_t total = PurchaseTotal + goods.Price;
  if (total > int64_t(OwnMoney()) || total > PurchaseLimit)
    return StallNotice("你的金钱不足或购买金额超过6百万  此物品将不被列入");
  const auto picked = std::count_if(std::begin(Goods), std::end(Goods), [](const Rpelk_ChandleryGoods& g) { return g.Picked; });
  // A thirteenth pick is refused whole: neither marked nor counted.
  if (picked >= MaxPicks) return StallNotice("你已经超过收购数量");
  goods.Picked = 1;
  PurchaseTotal = total;
  // The basket is built anew in the order of the list, not of the picks: choosing row 5 and then
  // row 2 puts row 2 first. It cannot run over, since there were fewer than MaxPicks before this
  // one.
  BasketCount = 0;
  for (const Rpelk_ChandleryGoods& g : Goods)
    if (g.Picked)
      Basket[BasketCount++] = {g.Name, g.ItemCode, g.Durability, g.Charges, g.Price, g.Number};
  // The places left over are emptied, so no earlier item remains behind BasketCount.
  for (int32_t k = BasketCount; k < MaxPicks; ++k) Basket[k] = {};
}

// Sends six bytes for each item in the basket: the sale number, the code and durability in two
// bytes each, and the charges. Three items make 18 bytes.
void Tpelk_Chandlery_BuyerForm::Buy() {
  if (BasketCount == 0) return;
  std::string payload;
  for (int32_t k = 0; k < BasketCount; ++k) {
    const Rpelk_ChandleryPick& p = Basket[k];
    payload += char(p.Number);
    payload += Le16(p.ItemCode) + Le16(p.Durability);
    payload += char(p.Charges);
  }
  if (MsgSender) MsgSender->SendHouse17(payload);
  // With the basket empty, pressing the button again sends nothing.
  for (Rpelk_ChandleryPick& p : Basket) p = {};
  BasketCount = 0;
}

// Destroys this window and then sends the same closing message as the keeper's window.
void Tpelk_Chandlery_BuyerForm::Cancel() {
  if (HomeHandle) HomeHandle->FItemWindow = 1;
  DisposeFormSlot(PelkChandleryBuyerForm, this);
  if (MsgSender) MsgSender->SendHouse1C();
}

void Tpelk_Chandlery_BuyerForm::CloseWindow() {
  // The hidden keeper window was never registered: it goes at once.
  if (PelkChandleryForm && !PelkChandleryForm->FVisible) {
    // Taken out of the menu handler before it is destroyed, so that no pointer to it can remain
    // there.
    if (MenuHandler) MenuHandler->RemoveForm(PelkChandleryForm.get());
    PelkChandleryForm.reset();
  }
  // Comes last because it destroys this window.
  Cancel();
}

void Tpelk_Chandlery_BuyerForm::Paint() {
  const int32_t x = FLeft, y = FTop;
  DrawMenuPicture(FPicture, x, y, true);
  DrawMenuPicture(MoneyFrame, x + 330, y + 59, true);
  DrawMenuPicture(ListFrame, x + 248, y + 66, true);
  DrawStallText(2, x + 256, y + 20, 31, 0, 224, 20, GB("贩卖摊"));
  DrawStallText(0, x + 90, y + 50, 0xFFE0, 0, 90, 30, GB("项目"));
  DrawStallText(0, x + 158, y + 50, 0xFFE0, 0, 90, 30, GB("品    名"));
  DrawStallText(0, x + 248, y + 50, 0xFFE0, 0, 90, 30, GB("金额"));
  DrawStallText(0, x + 98, y + 362, 21, 0, 90, 30, GB("身上金额"));
  DrawStallText(0, x + 178, y + 362, 21, 0, 90, 30, std::to_string(OwnMoney()));
  DrawStallText(0, x + 354, y + 79, 21, 0, 90, 30, GB("购买金额"));
  DrawStallText(0, x + 434, y + 79, 21, 0, 90, 30, std::to_string(PurchaseTotal));
  for (int32_t i = 0; i < VisibleRows; ++i) {
    const int32_t g = TopRow + i, top = y + 79 + 27 * i;
    if (g < 0 || g >= MaxGoods) break;
    const Rpelk_ChandleryGoods& goods = Goods[g];
    const bool hovered = MouseIn(x + 135, top, x + 224, top + 16);
    const TColor565 colour = hovered ? 0xFFE0 : 0xFFFF, back = hovered ? 0xF800 : 0;
    DrawStallText(0, x + 92, top, 0xFFFF, 0, 90, 20, std::to_string(g + 1));
    DrawStallText(0, x + 135, top, colour, back, 90, 20, goods.Name);
    DrawStallText(0, x + 243, top, colour, back, 90, 30, std::to_string(goods.Price));
    // Pick sets SelectedGoods before its tests, so an item that was refused is shown in yellow as
    // well, until another is pressed.
    if (g == SelectedGoods || goods.Picked) DrawStallText(0, x + 135, top, 0xFFE0, 0, 90, 20, goods.Name);
  }
}

void Tpelk_Chandlery_BuyerForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// The owner may not buy from his own stall. When the house or the own role is not there, this test
// is passed over and the press counts as a visitor's.
void Tpelk_Chandlery_BuyerForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (HomeHandle && OwnRole && int32_t(HomeHandle->FOwnerId) == OwnRole->FId)
    return StallNotice("你是贩卖摊主人 无法点选此栏位");
  const int32_t i = RowAt(X, Y);
  // Pick tests the index itself, so a row past the goods array does nothing.
  if (i >= 0) Pick(TopRow + i);
}
