// The house attributes window and the item slots it shares with the stall
// windows.
#include <cstdint>
#include <string>

#include "chat/wb_noteform.h"
#include "housing/KDraw.h"
#include "housing/home_handle.h"
#include "housing/house_windows.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/rect.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "social/services/mercenary_form.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/item_grid_game.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

// Shows the player's house as a window: its name, address and money figures, the command buttons,
// and a 4 x 3 grid of the furniture items in bag 3. Each painted frame rebuilds the furniture list
// from the bag, draws the texts, and then lets the grid slots fetch their entries by position
// through EntryAt. The same slot class also serves two stall windows; HomeHandle's FItemWindow and
// FItemsShown decide whose data a slot reads and what a press on it does. What the next house
// dialog is about travels in HomeHandle's fields, written before that dialog opens.
std::unique_ptr<Tpelk_homeAttForm> HomeAttForm;

namespace {

constexpr uint16_t FirstFurnitureItem = 49501, LastFurnitureItem = 49522;
// The furniture categories of the items 49501-49522, in code order.
constexpr uint8_t FurnitureItemCategories[LastFurnitureItem - FirstFurnitureItem + 1] = {
    1, 2, 8, 7, 22, 3, 4, 6, 5, 19, 18, 12, 11, 20, 21, 14, 13, 16, 15, 10, 9, 17};

// The vertical and horizontal thumbs' ranges inside the window.
constexpr int32_t RowThumbTop = 250, RowThumbBottom = 305;
constexpr int32_t PageThumbLeft = 293, PageThumbRight = 448;

// Takes UTF-8 and converts it here, while AttributesText expects text already in GB. Without a
// NoteForm the notice is dropped.
void AttributesNotice(const char* Utf8) {
  if (NoteForm) NoteForm->AddNotice(GB(Utf8), 0);
}

// A button of the window with the picture Name (its "s" variant for
// simplified characters when Variant).
Twb_Button* AttributesButton(Twb_GrBasic* Parent, const std::string& Name, bool Variant, int32_t Left,
                             int32_t Top, int32_t Width, int32_t Height) {
  auto* button = new Twb_Button(Parent);
  button->FPicture = MenuPictureNumber(Variant && IsSimplifiedChinese(false) ? Name + "s" : Name);
  button->SetBounds(Left, Top, Width, Height);
  return button;
}

void AttributesText(int32_t X, int32_t Y, TColor565 Colour, const std::string& Gb, int32_t Width = 408) {
  DrawControlText(0, X, Y, 0, Colour, 0, Width, 12, Gb, true);
}

std::string OwnName() {
  const Twb_Man* own = OwnMan();
  return own ? own->GetName() : std::string();
}

}  // namespace

// Codes outside the range give 0, which no entry of the table uses, so 0 means no furniture. 49505
// stands at index 4 and gives category 22.
int32_t FurnitureItemCategory(uint16_t Code) {
  if (Code < FirstFurnitureItem || Code > LastFurnitureItem) return 0;
  return FurnitureItemCategories[Code - FirstFurnitureItem];
}

// ---------------------------------------------------------------------------
// The item slots
// ---------------------------------------------------------------------------

Tpelk_FurnitureItemImage::Tpelk_FurnitureItemImage(Twb_GrBasic* Parent, int32_t ColumnNo, int32_t RowNo)
    : Twb_Image(Parent), Column(ColumnNo), Row(RowNo) {}

// Clears all four results first, so every early return leaves an empty slot, code 0. The source is
// picked by HomeHandle's FItemWindow, and a missing source window also counts as empty.
void Tpelk_FurnitureItemImage::ShownItem(uint16_t& Code, int16_t& ShownDurability, uint8_t& Charges,
                                         int32_t& Value) const {
  Code = 0, ShownDurability = 0, Charges = 0, Value = 0;
  if (!HomeHandle || HomeHandle->FItemsShown != 1) return;
  // The stall windows number their 12 places two to a row: row 5, column 1 is place 11.
  const int32_t stallIndex = Row * 2 + Column;
  switch (HomeHandle->FItemWindow) {
    case 1: {
      const auto* window = dynamic_cast<const Tpelk_homeAttForm*>(FParent);
      // Scrolling moves by whole rows of four: with TopRow 1, row 2 and column 3 read entry (1 +
      // 2) * 4 + 3 = 15.
      const int32_t top = window ? window->TopRow : 0;
      const FurnitureEntry entry = window ? window->EntryAt((top + Row) * 4 + Column) : FurnitureEntry{};
      Code = entry.ItemCode, ShownDurability = entry.Durability, Charges = entry.Charges;
      Value = int32_t(entry.SlotValue);
      return;
    }
    case 2:
      if (PelkRegraterForm && stallIndex >= 0 && stallIndex < 12) {
        const Rpelk_RegraterSlot& slot = PelkRegraterForm->Slots[stallIndex];
        Code = slot.ItemCode, ShownDurability = int16_t(slot.Durability), Charges = slot.Charges;
        Value = slot.ItemPrice;
      }
      return;
    case 3:
      if (PelkChandleryBuyerForm && stallIndex >= 0 && stallIndex < 12) {
        const Rpelk_ChandleryPick& pick = PelkChandleryBuyerForm->Basket[stallIndex];
        Code = pick.ItemCode, ShownDurability = int16_t(pick.Durability), Charges = pick.Charges;
        Value = pick.Price;
      }
      return;
    default:
      return;
  }
}

// Drawing also refreshes Durability and SlotValue from the shown item. A slot being dragged
// returns before that, so both keep their earlier values while the drag lasts.
void Tpelk_FurnitureItemImage::Paint() {
  if (FDragging) return;
  uint16_t code = 0;
  uint8_t charges = 0;
  ShownItem(code, Durability, charges, SlotValue);
  if (code == 0) return;
  const TPoint origin = ParentOrigin();
  DrawItemIcon(code, origin.X + FLeft, origin.Y + FTop);
  // Clearing Hovering after the delay makes this one call per hover instead of one per frame. An
  // empty slot has returned above, so its wait stays pending.
  if (Hovering && TickClock.Due(HoverStart, 400)) {
    if (ItemGridGame)
      ItemGridGame->ShowItemInfo(code, uint16_t(Durability), -1, origin.X + FLeft, origin.Y + FTop, charges);
    Hovering = 0;
  }
}

void Tpelk_FurnitureItemImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void Tpelk_FurnitureItemImage::MouseEnter() {
  // A repeated enter must not restart the delay, or the item info would be put off again each
  // time.
  if (Hovering) return;
  HoverStart = TickClock;
  Hovering = 1;
}

void Tpelk_FurnitureItemImage::MouseLeave() {
  Hovering = 0;
  if (ItemGridGame) ItemGridGame->HideItemInfo();
}

// HomeHandle is used untested, so callers check it first. A missing stall window or an index
// outside 0 to 11 copies a default slot, which leaves nothing of an earlier press in the FWanted
// fields.
void Tpelk_FurnitureItemImage::PickStallSlot() {
  Tpelk_homeHandle& home = *HomeHandle;
  const int32_t index = Row * 2 + Column;
  const Rpelk_RegraterSlot slot =
      PelkRegraterForm && index >= 0 && index < 12 ? PelkRegraterForm->Slots[index] : Rpelk_RegraterSlot{};
  home.FWantedSlot = slot.Position;
  // The cast turns codes above 32767 negative, 49501 into -16035, so callers test for a filled
  // place with != 0 and not with > 0.
  home.FWantedItem = int16_t(slot.ItemCode);
  home.FWantedName = slot.Name;
  home.FWantedQty = slot.Quantity;
  home.FWantedTotal = slot.Amount;
}

// In the attributes window a press moves on to arranging that kind of furniture; in item window 2
// it opens the confirmation for the pressed place. Item window 3 ignores it.
void Tpelk_FurnitureItemImage::MouseDown(uint8_t, int32_t, int32_t) {
  if (!HomeHandle || HomeHandle->FItemsShown != 1) return;
  Tpelk_homeHandle& home = *HomeHandle;
  if (home.FItemWindow == 1) {
    auto* window = dynamic_cast<Tpelk_homeAttForm*>(FParent);
    const int32_t top = window ? window->TopRow : 0;
    // The entry is read before Close, which gives up the window this slot belongs to; afterwards
    // the method returns without touching a member. An empty entry passes category 0 and closes
    // the window too.
    const FurnitureEntry entry = window ? window->EntryAt((top + Row) * 4 + Column) : FurnitureEntry{};
    if (HomeLayout) HomeLayout->RequestArrange(uint8_t(FurnitureItemCategory(entry.ItemCode)));
    if (window) window->Close();
    return;
  }
  if (home.FItemWindow != 2) return;
  // The left button belongs to visitors and the right one to the stall keeper. Each refuses the
  // other party before a field of HomeHandle changes.
  if (OwnCharacterKeepsStall()) return AttributesNotice("你是收购摊主人 无法点选此栏位左键");
  home.FConfirmMode = 3;
  PickStallSlot();
  if (home.FWantedItem != 0) OpenHouseConfirm();
}

// The keeper's counterpart of the left press, with confirm mode 4 in place of 3. It has no effect
// in the attributes window.
void Tpelk_FurnitureItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (!HomeHandle || HomeHandle->FItemsShown != 1 || HomeHandle->FItemWindow != 2) return;
  Tpelk_homeHandle& home = *HomeHandle;
  if (!OwnCharacterKeepsStall()) return AttributesNotice("你不是收购摊主人 无法点选此栏位右键");
  home.FConfirmMode = 4;
  PickStallSlot();
  if (home.FWantedItem != 0) OpenHouseConfirm();
}

// ---------------------------------------------------------------------------
// The window
// ---------------------------------------------------------------------------

Tpelk_homeAttForm::Tpelk_homeAttForm() {
  SetBounds(135, 58, 535, 421);
  FPicture = MenuPictureNumber("pad001");
  FRentButton = AttributesButton(this, "home01", true, 72, 364, 48, 20);
  FRentButton->OnMouseDown = [] {
    if (HomeHandle) HomeHandle->FInputMode = 0;
    OpenHouseInput();
  };
  FSellButton = AttributesButton(this, "home02", true, 138, 364, 48, 20);
  FSellButton->OnMouseDown = [] {
    if (!OKCancelForm) return;
    // Nothing is sent until the player answers, and only OK sends the sale. MsgSender is tested
    // inside the callback, at the time of the answer.
    OKCancelForm->ShowConfirm(0, GB("你确定要卖掉此房屋吗?(注意! 售屋前请先清空屋内家俱, 否则一律没收)"),
                              [](bool OK, int32_t) {
                                if (OK && MsgSender) MsgSender->SendHouse03();
                              });
  };
  FGrantButton = AttributesButton(this, "home03", true, 205, 364, 48, 20);
  FGrantButton->OnMouseDown = [] {
    // One menu serves three buttons, so FMenuKind must be set before it opens: 0 for this one, 1
    // for FWithdrawButton, 2 for FSignButton.
    if (HomeHandle) HomeHandle->FMenuKind = 0;
    OpenHouseMenu();
  };
  FWithdrawButton = AttributesButton(this, "home04", true, 280, 364, 48, 20);
  FWithdrawButton->OnMouseDown = [] {
    if (HomeHandle) HomeHandle->FMenuKind = 1;
    OpenHouseMenu();
  };
  // The simplified loan picture stands two pixels higher.
  FLoanButton = AttributesButton(this, "home06", true, 419, IsSimplifiedChinese(false) ? 362 : 364, 48, 20);
  FLoanButton->OnMouseDown = [] {
    if (HomeHandle) HomeHandle->FConfirmMode = 2;
    OpenHouseConfirm();
  };
  FSignButton = AttributesButton(this, "home08", true, 351, 362, 48, 20);
  FSignButton->OnMouseDown = [] {
    if (HomeHandle) HomeHandle->FMenuKind = 2;
    OpenHouseMenu();
  };
  // The simplified picture has a number of its own instead of an "s" suffix, so the name is chosen
  // here and Variant stays false; true would ask for "Market15s".
  FOpenDoorButton = AttributesButton(this, IsSimplifiedChinese(false) ? "Market15" : "Market14", false, 172, 390,
                                     48, 20);
  FOpenDoorButton->OnMouseDown = [] {
    // Both door buttons send the same request, told apart by its single byte: 1 opens, 2 closes.
    if (MsgSender) MsgSender->SendHouse0A(std::string(1, '\x01'));
  };
  FCloseDoorButton = AttributesButton(this, "home09", true, 314, 390, 48, 20);
  FCloseDoorButton->OnMouseDown = [] {
    if (MsgSender) MsgSender->SendHouse0A(std::string(1, '\x02'));
  };
  FCloseButton = AttributesButton(this, "cls002", false, 463, 36, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  FUpButton = AttributesButton(this, "pad002", false, 222, 226, 16, 20);
  FUpButton->OnMouseDown = [this] { RowUp(); };
  FDownButton = AttributesButton(this, "pad003", false, 222, 323, 16, 20);
  FDownButton->OnMouseDown = [this] { RowDown(); };
  FLeftButton = AttributesButton(this, "pad004", false, 269, 322, 21, 18);
  FLeftButton->OnMouseDown = [this] { PageLeft(); };
  FRightButton = AttributesButton(this, "pad005", false, 465, 322, 21, 18);
  FRightButton->OnMouseDown = [this] { PageRight(); };
  FRowThumb = new Twb_ScrollButton(this);
  FRowThumb->FPicture = MenuPictureNumber("scr003");
  FRowThumb->FOrientation = 1;
  FRowThumb->SetBounds(218, RowThumbTop, 10, 10);
  FRowThumb->SetMinPos(RowThumbTop);
  FRowThumb->SetMaxPos(RowThumbBottom);
  FPageThumb = new Twb_ScrollButton(this);
  FPageThumb->FPicture = MenuPictureNumber("scr003");
  FPageThumb->SetBounds(PageThumbLeft, 320, 10, 10);
  FPageThumb->SetMinPos(PageThumbLeft);
  FPageThumb->SetMaxPos(PageThumbRight);
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 4; ++c) {
      // Slots are kept row by row, the order EntryAt counts in: column 3 of row 2 is slot 11, at
      // 178, 305.
      auto* slot = new Tpelk_FurnitureItemImage(this, c, r);
      slot->SetBounds(58 + 40 * c, 225 + 40 * r, 36, 36);
      FSlots[r * 4 + c] = slot;
    }
  SetVisible(true);
  // Slots show and accept nothing unless FItemsShown is 1, and FItemWindow 1 points them at this
  // window's list. Without a HomeHandle the grid stays empty.
  if (HomeHandle) HomeHandle->FItemWindow = HomeHandle->FItemsShown = 1;
}

void Tpelk_homeAttForm::Show() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void Tpelk_homeAttForm::Close() { DisposeFormSlot(HomeAttForm, this); }

// Packs the furniture without gaps, so an entry's index is not its bag slot: items in bag slots 2
// and 7 become entries 0 and 1. Resetting the count first leaves an empty list when the role or
// bag is missing, and the scan stops at MaxFurniture.
void Tpelk_homeAttForm::RebuildFurnitureList() {
  FurnitureCount = 0;
  if (const TBagSlot* bag = OwnRole ? OwnRole->GetBag(3) : nullptr)
    for (int i = 0; i < Twb_Role::BagPlaces && FurnitureCount < MaxFurniture; ++i) {
      const uint16_t code = uint16_t(bag[i].ItemId);
      if (code < FirstFurnitureItem || code > LastFurnitureItem) continue;
      FurnitureList[FurnitureCount++] = {code, int16_t(bag[i].Durability), bag[i].Charges,
                                         uint32_t(bag[i].StorePrice)};
    }
  VisibleRows = 3;
  // Rounds up to rows of four and adds two blank ones, so the last filled row can scroll to the
  // top. Nine items give 3 + 2 = 5 rows, and TopRow runs from 0 to 2.
  RowCount = (FurnitureCount + 3) / 4 + 2;
}

FurnitureEntry Tpelk_homeAttForm::EntryAt(int32_t Index) const {
  // The last rows shown run past the list: they are empty.
  if (Index < 0 || Index >= FurnitureCount) return {};
  return FurnitureList[Index];
}

void Tpelk_homeAttForm::PlaceThumbs() {
  // One to four items make both counts 3, which would divide by zero. Five rows with TopRow 1 put
  // the thumb at 250 + 55 * 1 / 2 = 277.
  if (RowCount != VisibleRows)
    FRowThumb->SetTop(RowThumbTop + (RowThumbBottom - RowThumbTop) * TopRow / (RowCount - VisibleRows));
  // The list has one page: the page thumb stays at its left end.
  FPageThumb->SetLeft(PageThumbLeft);
}

void Tpelk_homeAttForm::RowUp() {
  if (TopRow >= 1) --TopRow;
  PlaceThumbs();
}

void Tpelk_homeAttForm::RowDown() {
  // RowCount dates from the last paint. With four items or fewer the limit is zero or below, so
  // the grid does not scroll.
  if (TopRow < RowCount - VisibleRows) ++TopRow;
  PlaceThumbs();
}

void Tpelk_homeAttForm::PageLeft() {
  if (Page > 1) --Page;
  PlaceThumbs();
}

void Tpelk_homeAttForm::PageRight() { PlaceThumbs(); }

std::string Tpelk_homeAttForm::Title() const { return OwnName() + GB("的家"); }

// Centres the title in the 168 pixels from 79, at 14 pixels per GB byte. Eight bytes start at 79 +
// (168 - 112) / 2 = 107; more than 12 bytes start left of 79.
int32_t Tpelk_homeAttForm::TitleLeft() const { return 79 + (168 - 14 * int32_t(Title().size())) / 2; }

void Tpelk_homeAttForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void Tpelk_homeAttForm::DrawTexts() {
  const int32_t x = FLeft, y = FTop;
  // May be null: each value then falls back to an empty text or zero, and the labels are still
  // drawn.
  const Tpelk_homeHandle* home = HomeHandle.get();
  AttributesText(x + 124, y + 22, 0x0015, GB("欲布置家请在家具图形上按下滑鼠左键"));
  const std::string name = OwnName();
  DrawControlText(0, x + TitleLeft(), y + 194, 1, 0x07FF, 0, 408, 24, Title(), true);
  const auto row = [&](int32_t Y, const char* Label, const std::string& Value) {
    AttributesText(x + 280, y + Y, 0xFFE0, GB(Label), 200);
    AttributesText(x + 385, y + Y, 0xFFFF, Value, 150);
  };
  const auto taels = [](uint32_t Value) { return std::to_string(Value) + GB(" 两"); };
  row(75, "房主", name);
  row(105, "家的种类", home ? home->FStyleName : std::string());
  // The value is left blank because the address gets a line of its own, 20 pixels below this
  // label.
  row(135, "家的住址", std::string());
  AttributesText(x + 310, y + 155, 0xFFFF, home ? home->FAddress : std::string(), 200);
  row(185, "房屋总价", taels(home ? home->FTotalPrice : 0));
  row(215, "房屋税金", taels(home ? home->FHouseTax : 0));
  row(245, "房屋贷款金额", taels(home ? home->FLoanInstalment : 0));
  row(275, "贷款期数剩", std::to_string(home ? home->FLoanLeft : 0) + GB("期"));
}

void Tpelk_homeAttForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // Must run before PaintChildren, whose slots read the list by index, so that they show the bag
  // as it is in this frame.
  RebuildFurnitureList();
  Paint();
  // The house of the style in view, at a fixed point of the screen.
  const uint8_t style = HomeHandle ? HomeHandle->FStyle : 0;
  if (style >= 1) DrawMenuPictureRect(MenuPictureNumber("home07"), 192, 120, Ttul_MercenaryForm::HouseCellOf(style), true);
  DrawTexts();
  // The window claims the pointer first and a slot under it then overwrites FHovered. After
  // PaintChildren this line would take the presses away from the slots.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
