// The bank's windows: the list of the stored stacks with its list control,
// and the four bags as pages of item cells, from which pieces are stored.
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "items/wb_iteminfo.h"
#include "items/wb_itemform.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/bank.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "ui/wb_scroll.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

namespace {

constexpr int32_t CellPitch = 40, CellSize = 36;
// FindLowestCharges passes over pieces at this value, so a right click does not ask a fee for
// them.
constexpr uint8_t NoStorableCharges = 255;
constexpr TColor565 ListBack = 0x31E0, RowHoverFont = 0x07E0, RowHoverBack = 0xF800;
constexpr TColor565 HintColour = 0xFFE0, CountColour = 0x07E0, RightClickColour = 0xFE04;

// The portable bank bag went while a bank window shows: both windows close
// (true), and the window drawing stops.
bool PortableBagGone() {
  Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr;
  if (!own || !own->FBankItemOn || HasPortableBankBag()) return false;
  // Clearing the flag first makes the notice come once, as later calls stop at the test above.
  // Only the window that paints first gets true, so the other relies on CloseAll.
  own->FBankItemOn = 0;
  Notice("方便袋随身钱庄已损坏");
  if (VW_BankHandle) VW_BankHandle->CloseAll();
  return true;
}

}  // namespace

// --- List control ---------------------------------------------------------------------

TVW_BankListBox::TVW_BankListBox(Twb_GrBasic* Parent) : Twb_GrBasic(Parent) {
  FVisible = 1;
  FEnabled = 1;
}

void TVW_BankListBox::Clear() { FRows.clear(); }

// Turns a point into an index into FRows, or -1. Only the text counts, its width taken as bytes
// times CharWidth, so a point right of a short row hits nothing. With FTopRow 10, row 12 is looked
// for two row heights below the first line. PaintAndHitTest draws with the same offsets, so both
// must change together.
int32_t TVW_BankListBox::RowAt(int32_t X, int32_t Y) const {
  const TRect r = ScreenRect();
  const int32_t last = std::min<int32_t>(FTopRow + PageRows, int32_t(FRows.size()));
  for (int32_t i = std::max(FTopRow, 0); i < last; ++i) {
    const int32_t left = r.Left + 20, top = r.Top + 10 + (i - FTopRow) * RowHeight();
    const int32_t width = int32_t(FRows[size_t(i)].size()) * CharWidth();
    if (X >= left && X < left + width && Y >= top && Y < top + RowHeight()) return i;
  }
  return -1;
}

// Moves by whole pages and stays put when less than a full page lies above, so FTopRow does not go
// below zero.
void TVW_BankListBox::ScrollUp() {
  if (FTopRow - PageRows >= 0) FTopRow -= PageRows;
}

void TVW_BankListBox::ScrollDown() {
  if (int32_t(FRows.size()) >= FTopRow + PageRows) FTopRow += PageRows;
}

// FRows holds only text, so the piece is read from the handle's FStacks under the same index; both
// have to be in the same order. On false, Piece is left as it was.
bool TVW_BankListBox::RowPiece(int32_t Row, TBankPiece& Piece) const {
  if (!VW_BankHandle || Row < 0 || Row >= VW_BankHandle->FStackCount) return false;
  const TVW_BankHandle::TStack& stack = VW_BankHandle->FStacks[size_t(Row)];
  Piece = {stack.ItemId, stack.Durability, stack.Charges};
  return true;
}

void TVW_BankListBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  const TRect r = ScreenRect();
  FillControlRect(r, ListBack);
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  const int32_t under = MouseInside(Handler) ? RowAt(mx, my) : -1;
  const int32_t last = std::min<int32_t>(FTopRow + PageRows, int32_t(FRows.size()));
  for (int32_t i = std::max(FTopRow, 0); i < last; ++i) {
    const bool hovered = i == under;
    DrawControlText(0, r.Left + 20, r.Top + 10 + (i - FTopRow) * RowHeight(), 0, hovered ? RowHoverFont : 0xFFFF,
                    hovered ? RowHoverBack : 0, FWidth, RowHeight(), FRows[size_t(i)], !hovered);
  }
  // Starts the hint delay for a row. When the mouse moves straight to another row, the test below
  // calls MouseLeave and the next paint starts again here, so the new row gets the full delay.
  if (under >= 0 && !FHovering) {
    FHovering = true;
    FHintShown = false;
    FHoverRow = under;
    FHoverStart = TickClock;
  }
  if (under < 0 || under != FHoverRow) MouseLeave();
  TBankPiece piece;
  // FHintShown limits the hint to one call per hover; without it the hint would be opened again on
  // each paint.
  if (FItemHints && FHovering && !FHintShown && TickClock - FHoverStart > HintDelayMs && RowPiece(FHoverRow, piece)) {
    FHintShown = true;
    const TPoint origin = FParent ? FParent->GetClientOrigin() : TPoint{0, 0};
    if (ItemInfoForm)
      ItemInfoForm->ShowItemInfo(piece.ItemId, piece.Durability, piece.Charges, origin.X + 440, origin.Y + 170, -1);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void TVW_BankListBox::MouseLeave() {
  FHovering = false;
  FHoverRow = -1;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void TVW_BankListBox::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!VW_BankHandle) return;
  TVW_BankHandle& bank = *VW_BankHandle;
  // The pause is counted from a time kept on the handle, and a click beside the rows restarts it
  // too.
  if (!TickClock.Due(bank.FClickStart, TVW_BankHandle::ClickPauseMs)) return;
  const int32_t row = RowAt(X, Y);
  // A portable-bank charge only for a click that takes something.
  if (row >= 0) {
    UsePortableBankCharge();
    if (FOnRow) FOnRow(row);
  }
  // The handle is looked up again, as the row callback may have dropped it and the reference above
  // would then dangle.
  if (VW_BankHandle) VW_BankHandle->FClickStart = TickClock;
}

void TVW_BankListBox::RightMouseDown(uint8_t, int32_t X, int32_t Y) {
  if (!VW_BankHandle) return;
  // The row is kept before the dialog opens, because the answer carries only OK and a number. A
  // click beside the rows stores -1.
  VW_BankHandle->FPickedRow = RowAt(X, Y);
  FItemHints = false;
  if (!TextInputForm) return;
  TVW_BankHandle* bank = VW_BankHandle.get();
  // The answer goes to the handle that asked, not to a later one.
  TextInputForm->ShowNumberInput(GB("请输入欲提领之数量"), 0,
                                 [bank](bool OK, int32_t N) {
                                   if (VW_BankHandle.get() == bank) bank->TakeCountEntered(OK, N);
                                 },
                                 TDialogOwner(*this));
}

// --- Stored stacks window -------------------------------------------------------------

TVW_BankReciveObjForm::TVW_BankReciveObjForm() {
  SetBounds(230, 80, 232, 278);
  FPicture = MenuPictureNumber("get003");
  FVisible = 1;
  FEnabled = 1;
  FList = new TVW_BankListBox(this);
  FList->SetBounds(38, 44, 320, 280);
  FList->FOnRow = [](int32_t Row) {
    if (VW_BankHandle) VW_BankHandle->TakeOne(Row);
  };
  FUpButton = PictureButton(this, 357, 34, 18, 20, "Scr001");
  FUpButton->SetFontColor(0xFFE0);
  FUpButton->OnMouseDown = [this] { FList->ScrollUp(); };
  FDownButton = PictureButton(this, 357, 313, 18, 20, "Scr002");
  FDownButton->SetFontColor(0xFFE0);
  FDownButton->OnMouseDown = [this] { FList->ScrollDown(); };
  // Shared by the OK and close buttons: OK confirms nothing here, it only closes.
  const auto closeAll = [] {
    if (VW_BankHandle) VW_BankHandle->CloseAll();
  };
  FOKButton = PictureButton(this, 175, 329, 48, 20, "bok002");
  FOKButton->OnMouseDown = closeAll;
  FCloseButton = PictureButton(this, 376, 25, 16, 16, "cls002");
  FCloseButton->OnMouseDown = closeAll;
}

void TVW_BankReciveObjForm::Paint() {
  if (PortableBagGone()) FVisible = 0;
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  // The close button's texts stand at screen points of their own.
  const int32_t x = FCloseButton->FLeft, y = FCloseButton->FTop;
  // With the button at 376, 25 this text starts at 376, 105 and the count below at 456, 412;
  // moving the button moves all three texts.
  DrawControlText(0, x, y + 80, 0, RightClickColour, 0, 180, 18, GB("按右键可输入数量"), true);
  DrawControlText(0, x + 80, y + 387, 0, CountColour, 0, 180, 18,
                  GB("目前已存放") + std::to_string(VW_BankHandle ? VW_BankHandle->FStackCount : 0), true);
  DrawControlText(0, x + 190, y + 387, 0, CountColour, 0, 180, 18, GB("种物品"), true);
}

void TVW_BankReciveObjForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  Paint();
  // Paint may have just cleared FVisible, hence the second test. The window claims the hover
  // before its children are painted, so that the list can take it over.
  if (!FVisible) return;
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Item cells and the bag pages ----------------------------------------------------

TVW_BankItemImage::TVW_BankItemImage(Twb_GrBasic* Parent, int32_t Col, int32_t Row)
    : Twb_Image(Parent), FCol(Col), FRow(Row) {
  FVisible = 1;
  FEnabled = 1;
  // A cell counts as empty until Paint has found a piece for it, so clicks before that are
  // ignored.
  FEmpty = 1;
}

// The cast is unchecked: a cell's parent has to be a TBagPagesForm.
int32_t TVW_BankItemImage::Slot() const { return static_cast<const TBagPagesForm&>(*FParent).SlotOf(*this); }

// Decides afresh on each paint whether the cell holds a piece. FEmpty is set first and cleared
// only once a usable piece is found, so each early return leaves a cell that ignores clicks.
void TVW_BankItemImage::Paint() {
  FEmpty = 1;
  if (!OwnRole) return;
  const TBagPagesForm& window = static_cast<const TBagPagesForm&>(*FParent);
  const int32_t slot = Slot();
  // Cells past the bag's last place are empty.
  if (slot < 0 || slot >= Twb_Role::BagPlaces) return;
  const TBagSlot& piece = OwnRole->GetBag(window.FPage)[slot];
  if (piece.ItemId == 0 || !OwnRole->IsSlotUsable(window.FPage, slot)) return;
  const TRect r = ScreenRect();
  if (ItemPicDB) ItemPicDB->DrawIcon(r.Left, r.Top, uint16_t(piece.ItemId), piece.Durability, true);
  FEmpty = 0;
  if (FHovering && TickClock - FHoverStart > TVW_BankListBox::HintDelayMs) {
    FHovering = false;
    if (ItemInfoForm)
      ItemInfoForm->ShowItemInfo(uint16_t(piece.ItemId), piece.Durability, piece.Charges, FLeft, FTop, -1);
  }
}

void TVW_BankItemImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void TVW_BankItemImage::MouseEnter() {
  Twb_Image::MouseEnter();
  FHoverStart = TickClock;
  FHovering = true;
}

void TVW_BankItemImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovering = false;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void TVW_BankItemImage::MouseDown(uint8_t, int32_t, int32_t) {
  if (FEmpty) return;
  // Cancels a hint still waiting for its delay, so it does not open after the click.
  FHovering = false;
  if (FOnCell) FOnCell(*this, true);
}

void TVW_BankItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  if (FEmpty) return;
  FHovering = false;
  if (FOnCell) FOnCell(*this, false);
}

TBagPagesForm::TBagPagesForm(const char* Picture, int32_t Width, int32_t Height, bool SimplifiedTabs) {
  SetBounds(150, 30, Width, Height);
  FPicture = MenuPictureNumber(Picture);
  FVisible = 1;
  FEnabled = 1;
  // Pages count from 1, FTabs from 0. Tab 1 stands at x 76 and tab 4 at 226; with a step of 50 and
  // a width of 56, neighbours overlap by six pixels.
  for (int32_t n = 1; n <= 4; ++n) {
    auto* tab = new Twb_TabButton(this);
    tab->SetBounds(26 + 50 * n, 139, 56, 20);
    const std::string name = "tab00" + std::to_string(n) + (SimplifiedTabs && IsSimplifiedChinese(false) ? "s" : "");
    tab->FPicture = MenuPictureNumber(name);
    tab->FTag = n;
    tab->FVisible = 1;
    tab->FEnabled = 1;
    tab->OnMouseDown = [this, n] { SelectTab(n); };
    FTabs[size_t(n - 1)] = tab;
  }
  // Set directly, because SelectTab also uses FScrollBar, which is created only further down.
  FTabs[0]->SetSelected(true);
  for (int32_t r = 0; r < Rows; ++r)
    for (int32_t c = 0; c < Columns; ++c) {
      auto* cell = new TVW_BankItemImage(this, c, r);
      cell->SetBounds(79 + CellPitch * c, 162 + CellPitch * r, CellSize, CellSize);
      FCells[size_t(r * Columns + c)] = cell;
    }
  FScrollBar = new Twb_ScrollBar(this);
  FScrollBar->SetBounds(280, 159, 26, 166);
  SetUpBagGridBar(*FScrollBar);
  FScrollBar->FVisible = 1;
  FScrollBar->FEnabled = 1;
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(440, 65, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FVisible = 1;
  FCloseButton->FEnabled = 1;
}

// Scrolling moves the grid over the bag by whole rows. With FTopRow 2, the cell in row 1, column 3
// stands for slot 3 * Columns + 3. The result can lie past the bag's end, so callers test it
// against BagPlaces.
int32_t TBagPagesForm::SlotOf(const TVW_BankItemImage& Cell) const {
  return (FTopRow[size_t(FPage)] + Cell.FRow) * Columns + Cell.FCol;
}

// Rounds each page's used places up to rows of five and takes one off, so the last row can be
// scrolled to the top: 12 places make 3 rows and a last top row of 2, while an empty bag's -1 is
// raised to 0. A position beyond the new end, as after a bag shrinks, is pulled back. FTopRow and
// FLastTopRow are indexed by the page number itself, FBagTop from zero.
void TBagPagesForm::UpdateScrollRanges() {
  for (int32_t page = 1; page <= 4; ++page) {
    const int32_t used = OwnRole ? OwnRole->FBagTop[page - 1] : 0;
    FLastTopRow[size_t(page)] = std::max(0, (used + 4) / 5 - 1);
    FTopRow[size_t(page)] = std::min(FTopRow[size_t(page)], FLastTopRow[size_t(page)]);
  }
  FScrollBar->SetParams(0, FLastTopRow[size_t(FPage)], FTopRow[size_t(FPage)]);
}

void TBagPagesForm::SelectTab(int32_t Page) {
  if (Page < 1 || Page > 4) return;
  // FPage changes before the bar is set, so a ScrollChanged during SetParams would write to the
  // new page's position, not the old one's. Each page keeps its own position across tab changes.
  FPage = Page;
  for (Twb_TabButton* tab : FTabs) tab->SetSelected(tab->FTag == Page);
  FScrollBar->SetParams(0, FLastTopRow[size_t(Page)], FTopRow[size_t(Page)]);
}

void TBagPagesForm::ScrollChanged() { FTopRow[size_t(FPage)] = FScrollBar->FPosition; }

void TBagPagesForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (!FVisible) return;
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildrenTabsFirst(Handler, FTabs);
}

// --- Item storage window --------------------------------------------------------------

TVW_BankItemForm::TVW_BankItemForm() : TBagPagesForm("frm004", 523, 458, false) {
  // BankClickLeft is set before CellClick, which reads it to choose the piece the fee is asked
  // for.
  for (TVW_BankItemImage* cell : FCells)
    cell->FOnCell = [this](TVW_BankItemImage& Cell, bool Left) {
      BankClickLeft = Left;
      CellClick(Cell);
    };
  FCloseButton->OnMouseDown = [this] { CloseClick(); };
}

// Gathers the pieces on the shown page that share the clicked one's item id and durability into
// FSelection, then asks for the storage fee. Nothing is stored yet: ConfirmStore sends the pieces.
// A left click asks with the clicked piece's own charges, a right click with the lowest found; if
// none is found, no request goes out.
void TVW_BankItemForm::CellClick(TVW_BankItemImage& Cell) {
  if (!VW_BankHandle || !OwnRole) return;
  TVW_BankHandle& bank = *VW_BankHandle;
  // A click starts a selection of its own: pieces left by a click that
  // found nothing to store never mix with this one.
  bank.ClearSelection();
  const int32_t page = FPage;
  const int32_t slot = SlotOf(Cell);
  if (slot < 0 || slot >= Twb_Role::BagPlaces) return;
  const TBagSlot* bag = OwnRole->GetBag(page);
  const TBagSlot clicked = bag[slot];
  if (page == 3 && uint16_t(clicked.ItemId) == Twb_ItemForm::WaistPack && OwnRole->HasWaistBagItems())
    return Notice("请先卸下霹雳腰包上的东西");
  int32_t pieces = 0;
  for (int32_t s = 0; s < OwnRole->FBagTop[page - 1] && s < Twb_Role::BagPlaces; ++s) {
    if (bag[s].ItemId != clicked.ItemId || bag[s].Durability != clicked.Durability) continue;
    ++pieces;
    AddToSelection(uint16_t(bag[s].ItemId), bag[s].Durability, bag[s].Charges);
  }
  // Only the limit is capped at 255; the selection keeps all the pieces gathered.
  BankQuantityLimit = std::min(pieces, 255);
  if (BankClickLeft) return bank.RequestStorageFee(uint16_t(clicked.ItemId), clicked.Durability, clicked.Charges);
  uint16_t durability = 0;
  uint8_t charges = 0;
  if (FindLowestCharges(page, uint16_t(clicked.ItemId), durability, charges))
    bank.RequestStorageFee(uint16_t(clicked.ItemId), durability, charges);
}

// Keeps a piece with the lowest charges at the front; the others are not sorted. Charges 3, 4, 5
// arriving in that order give 3, 5, 4. A piece equal to the front goes in behind it.
void TVW_BankItemForm::AddToSelection(uint16_t ItemId, uint16_t Durability, uint8_t Charges) {
  if (!VW_BankHandle) return;
  std::vector<TBankPiece>& selection = VW_BankHandle->FSelection;
  const TBankPiece piece{ItemId, Durability, Charges};
  if (selection.empty()) return selection.push_back(piece);
  if (Charges < selection.front().Charges) return void(selection.insert(selection.begin(), piece));
  selection.insert(selection.begin() + 1, piece);
}

// Ties keep the earliest slot: charges 7, 255, 3, 3 give the first 3. The two outputs are written
// only when a piece is found, so callers must test the result.
bool TVW_BankItemForm::FindLowestCharges(int32_t Page, uint16_t ItemId, uint16_t& Durability, uint8_t& Charges) const {
  if (!OwnRole || Page < 1 || Page > 4) return false;
  const TBagSlot* bag = OwnRole->GetBag(Page);
  bool found = false;
  for (int32_t s = 0; s < OwnRole->FBagTop[Page - 1] && s < Twb_Role::BagPlaces; ++s) {
    if (uint16_t(bag[s].ItemId) != ItemId || bag[s].Charges >= NoStorableCharges) continue;
    if (found && bag[s].Charges >= Charges) continue;
    found = true;
    Durability = bag[s].Durability;
    Charges = bag[s].Charges;
  }
  return found;
}

// Handles the answer to the quantity question. With a handle and a role present, the selection is
// emptied at the end even after a cancel or too little money, so one answer uses it up.
void TVW_BankItemForm::ConfirmStore(bool OK, int32_t N) {
  if (MenuHandler) MenuHandler->SetModal(true, this);
  if (!VW_BankHandle || !OwnRole) return;
  TVW_BankHandle& bank = *VW_BankHandle;
  if (OK && N > 0) {
    // The fee of many pieces passes 32 bits: it is compared in 64.
    if (int64_t(N) * BankFee <= int64_t(OwnRole->FMoney)) {
      const size_t pieces = std::min(size_t(N), bank.FSelection.size());
      // Runs of equal charges, each one request.
      std::vector<std::pair<TBankPiece, uint16_t>> runs;
      for (size_t i = 0; i < pieces; ++i) {
        const TBankPiece& piece = bank.FSelection[i];
        // Charges 3, 3, 5 give one request for two pieces and one for a single piece. Comparing
        // charges is enough, since CellClick gathers pieces of one item id and durability. Equal
        // charges that are not adjacent form separate runs, and a full 16-bit count starts a new
        // one.
        if (!runs.empty() && runs.back().first.Charges == piece.Charges && runs.back().second < 0xFFFF)
          ++runs.back().second;
        else
          runs.push_back({piece, 1});
      }
      for (size_t r = 0; r < runs.size(); ++r) {
        // One portable-bank charge covers the whole deposit, however many requests it takes; with
        // an empty selection none is used.
        if (r + 1 == runs.size()) UsePortableBankCharge();
        const TBankPiece& first = runs[r].first;
        if (MsgSender) MsgSender->SendBankItemMove(0, int16_t(first.ItemId), runs[r].second, first.Charges, first.Durability);
      }
    } else {
      Notice("您的钱不够喔");
    }
  }
  if (VW_BankHandle) VW_BankHandle->ClearSelection();
}

// The flag goes first, so PortableBagGone no longer reports a lost bag for a closed bank. The
// handle is dropped last, and nothing here touches the form after that.
void TVW_BankItemForm::CloseClick() {
  if (Twb_Man* own = wb_Mans ? wb_Mans->MyRole : nullptr) own->FBankItemOn = 0;
  if (MenuHandler) {
    MenuHandler->SetModal(false, this);
    MenuHandler->HideForm(this);
  }
  DropBankHandle();
}

void TVW_BankItemForm::Paint() {
  if (PortableBagGone()) FVisible = 0;
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 78, FTop + 335, 0, HintColour, 0, 180, 18, GB("按右键可输入数量"), true);
}
