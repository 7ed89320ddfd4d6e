// The item transfer window and its cells.
#include "items/dorv_itemform.h"

#include <algorithm>
#include <functional>

#include "chat/notice.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "text/ChineseCharactersConvert.h"
#include "items/item_transfer.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_scroll.h"

// Moves bag items into one of four destinations, chosen by the window's mode: organisation
// donation, a poison pair, medicine storage or the sect's store. Open copies the bags into pages
// of marked entries, and the bag cells draw from those copies by current page and scroll position.
// A click moves an entry into a storage cell, where it waits for ConfirmClick, while a right press
// asks for a number and sends that many equal entries at once. The marks tie this together:
// available, busy, in a cell or transferred. Sending changes the marks of the copies and leaves
// the bags themselves alone, so FillPages must run again to show a new bag state.
std::unique_ptr<TDorv_ItemForm> Dorv_ItemForm;

namespace {

// Both are compared with TickClock differences: a hint needs more than 400 ms of hovering, and a
// confirmation needs at least 1000 ms since the last one.
constexpr uint32_t HintDelayMs = 400, ConfirmPauseMs = 1000;
constexpr uint8_t DonateSubCode = 14, DonateConfirmSubCode = 2;
constexpr uint8_t PoisonSubCode = 2, MedicineLoadSubCode = 151, MedicineSubCode = 152;
constexpr uint8_t SectDepositSubCode = 17;

// Unit values of the donatable materials by code, and their material (0
// wood, 1 stone, 2 steel, 3 charcoal).
struct TUnit {
  uint16_t Code;
  uint8_t Material;
  int32_t Value;
};
// AddDonation looks values up here, and a code without a row changes no total. Every code the
// constructor puts in FDonatable has a row; keep the two lists in step, or an item is donated
// without showing in its material's sum.
const TUnit Units[] = {
    {44151, 0, 60}, {44152, 0, 30}, {44153, 0, 15}, {44154, 0, 8},  {44155, 0, 4},
    {44156, 0, 1},  {44001, 1, 60}, {44002, 1, 30}, {44003, 1, 16}, {44004, 1, 8},
    {44005, 1, 4},  {44006, 1, 2},  {44007, 1, 1},  {44008, 2, 60}, {44009, 2, 30},
    {44010, 2, 16}, {44011, 2, 8},  {44012, 2, 4},  {44013, 2, 2},  {44014, 2, 1},
    {44015, 2, 200}, {44016, 2, 100}, {44017, 2, 50}, {44018, 2, 25}, {44019, 2, 13},
    {44020, 2, 7},  {44021, 2, 4},  {44157, 3, 10}, {44158, 3, 40}, {44159, 3, 80},
    {44160, 3, 150}, {44161, 3, 300}, {44168, 3, 300}};

// Selects what FillPages offers in mode 3. The ranges include both ends, so 40805 and 40813 pass
// and 40814 does not.
bool IsMedicinal(uint16_t Code) {
  return (Code >= 40805 && Code <= 40813) || (Code >= 44213 && Code <= 44217) ||
         (Code >= 55004 && Code <= 55027) || (Code >= 55601 && Code <= 55605) ||
         (Code >= 55701 && Code <= 55717);
}

uint8_t TransferClass(uint16_t Code) { return ItemRow(Code).UseType; }

// Five bytes for one item: code, durability, charges, the two words low byte first. Code 44151
// (0xAC77) with durability 10 and 3 charges gives 77 AC 0A 00 03.
std::string Record(uint16_t Code, int16_t Durability, uint8_t Charges) {
  return WordToLEBytes2(Code) + WordToLEBytes2(uint16_t(Durability)) + char(Charges);
}

// Picture names for the simplified script carry a trailing s: "tab001" becomes "tab001s".
std::string Suffixed(const std::string& Name) {
  return IsSimplifiedChinese(false) ? Name + "s" : Name;
}

// TransferLayouts by mode: window bounds, background, tabs, first bag cell, storage
// cells (rows x columns at a first cell), scroll bar, close, confirm/return.
struct TTransferLayout {
  int32_t Left, Top, Width, Height;
  const char* Background;
  int32_t TabTop, FirstCellX, FirstCellY, StoreRows, StoreCols, StoreX, StoreY;
  int32_t BarX, BarY, CloseX, CloseY, ConfirmX, ConfirmY, ReturnX;
};
// Modes count from 1, so row 0 is a blank filler. Mode 4 has zero storage rows and columns, which
// leaves FStoreCells empty; its zero confirm and return positions are not used because those
// buttons are not made.
const TTransferLayout TransferLayouts[5] = {
    {},
    {130, 40, 549, 435, "ivt001", 187, 66, 210, 6, 4, 318, 79, 269, 205, 484, 40, 333, 342, 405},
    {230, 30, 362, 482, "psn001", 112, 69, 134, 1, 2, 113, 326, 269, 130, 320, 35, 102, 384, 199},
    {130, 40, 549, 435, "ivt001", 187, 66, 210, 6, 4, 318, 79, 269, 205, 484, 40, 333, 342, 405},
    {256, 40, 373, 435, "ivt001", 187, 66, 210, 0, 0, 0, 0, 269, 205, 307, 40, 0, 0, 0}};

}  // namespace

// --- Cells -----------------------------------------------------------------------------

TDorv_ItemForm* TTransferCell::Window() const { return dynamic_cast<TDorv_ItemForm*>(FParent); }

// A repeated enter while a hint is pending keeps the first time, so the delay is not started over.
void TTransferCell::MouseEnter() {
  Twb_Image::MouseEnter();
  if (FHintPending) return;
  FEnterTime = TickClock;
  FHintPending = 1;
}

// Dropping the pending flag matters as much as hiding the popup: Paint runs on without the pointer
// and would otherwise still raise the hint later.
void TTransferCell::MouseLeave() {
  Twb_Image::MouseLeave();
  FHintPending = 0;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void TTransferCell::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Image::MouseDown(Shift, X, Y);
  FHintPending = 0;
}

// Called from the cells' Paint, so the delay is checked frame by frame. Clearing the flag makes
// the hint appear once per entry of the pointer; at exactly 400 ms it still waits.
void TTransferCell::Hint(uint16_t Code, uint16_t Durability, uint8_t Charges) {
  if (FEmpty || !FHintPending || TickClock - FEnterTime <= HintDelayMs) return;
  FHintPending = 0;
  const TRect r = ScreenRect();
  if (ItemInfoForm) ItemInfoForm->ShowItemInfo(Code, Durability, Charges, r.Left, r.Top, -1);
}

TDorv_ItemImage::TDorv_ItemImage(TDorv_ItemForm* Window, int32_t Col, int32_t Row)
    : TTransferCell(Window), FCol(Col), FRow(Row) {
  FVisible = 1;
  FEnabled = 1;
  FEmpty = 1;
  OnDragDrop = [Window](Twb_GrBasic* Sender, const THoveredRef& Target) {
    Window->BagCellDragDrop(Sender, Target);
  };
}

// Maps the cell to an entry of the current page, counting row by row from the scrolled top. With
// five columns, scroll position 2, row 1 and column 3 give (2 + 1) * 5 + 3 = 18. The result may
// lie beyond the page's count; EntryAt catches that.
int32_t TDorv_ItemImage::EntryIndex() const {
  const TDorv_ItemForm* w = Window();
  if (!w || w->FTag < 1 || w->FTag > 4) return -1;
  return (w->FScrollPos[w->FTag] + FRow) * TDorv_ItemForm::Columns + FCol;
}

void TDorv_ItemImage::Paint() {
  if (FDragging) return;
  // The cell starts each paint as empty and is filled again only if its entry can be shown. The
  // mouse handlers test FEmpty, so an entry that is hidden here cannot be clicked or counted
  // either. A used entry leaves a gap; the others do not move up.
  SetEmpty(true);
  FPicture = 0;
  TDorv_ItemForm* w = Window();
  const int32_t index = EntryIndex();
  if (!w || index < 0) return;
  TTransferEntry* e = w->EntryAt(w->FTag, index);
  if (!e || e->Code == 0 || !w->IsEntryListed(w->FTag, index) || !w->IsEntryAvailable(w->FTag, index))
    return;
  const TRect r = ScreenRect();
  DrawItemIcon(uint16_t(e->Code), r.Left, r.Top);
  SetEmpty(false);
  FPicture = uint16_t(e->Code);
  Hint(uint16_t(e->Code), uint16_t(e->Durability), e->Charges);
}

void TDorv_ItemImage::MouseUp(uint8_t Shift, int32_t X, int32_t Y) {
  // The base handler may run code that destroys this cell along with its window. The token is
  // taken beforehand so that no member is read afterwards if that happened.
  const std::weak_ptr<const void> life = LifeToken();
  Twb_Image::MouseUp(Shift, X, Y);
  if (life.expired() || FEmpty || !FParent) return;
  // PlaceEntry comes after the base handler, so a storage cell already chosen by BagCellDragDrop
  // is used as the destination.
  if (TDorv_ItemForm* w = Window()) w->PlaceEntry(EntryIndex());
}

void TDorv_ItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  FHintPending = 0;
  if (FEmpty || !FParent) return;
  if (TDorv_ItemForm* w = Window()) w->CountPrompt(EntryIndex());
}

TDorv_PutOnImage::TDorv_PutOnImage(TDorv_ItemForm* Window, int32_t Row, int32_t Col)
    : TTransferCell(Window), FRow(Row), FCol(Col) {
  FVisible = 1;
  FEnabled = 1;
  FEmpty = 1;
}

// Empties the cell alone. The page entry keeps its mark, so callers that give an item back must
// call ReturnEntry or ReturnPoisonEntry first, while the fields still identify it.
void TDorv_PutOnImage::Clear() {
  FItemId = 0;
  FDurability = 0;
  FCharges = 0;
  FSourcePage = 0;
}

void TDorv_PutOnImage::Paint() {
  if (FDragging) return;
  SetEmpty(FItemId == 0);
  FPicture = FItemId;
  if (FItemId == 0) return;
  const TRect r = ScreenRect();
  DrawItemIcon(FItemId, r.Left, r.Top);
  Hint(FItemId, uint16_t(FDurability), FCharges);
}

// A click on a filled storage cell gives the item back to its page. The cell is cleared last
// because the return searches by its fields.
void TDorv_PutOnImage::MouseUp(uint8_t Shift, int32_t X, int32_t Y) {
  Twb_Image::MouseUp(Shift, X, Y);
  if (FItemId == 0) return;
  if (TDorv_ItemForm* w = Window()) {
    if (w->FMode == 2)
      w->ReturnPoisonEntry(FItemId, FDurability, FCharges, FSourcePage, tmAvailable);
    else
      w->ReturnEntry(FItemId, FDurability, FCharges, FSourcePage, tmAvailable);
  }
  Clear();
}

// --- The window ------------------------------------------------------------------------

TDorv_ItemForm::TDorv_ItemForm(uint8_t Mode) : FMode(Mode >= 1 && Mode <= 4 ? Mode : 1) {
  // FMode was forced into 1 to 4 by the initialiser, any other value becoming 1, so this index
  // stays inside the table and off its blank row.
  const TTransferLayout& l = TransferLayouts[FMode];
  SetBounds(l.Left, l.Top, l.Width, l.Height);
  FPicture = MenuPictureNumber(l.Background);
  FVisible = 1;
  FEnabled = 1;
  // Tabs: one (Tag 4) in modes 1 and 3, four in modes 2 and 4.
  const bool oneTab = FMode == 1 || FMode == 3;
  // The single tab of modes 1 and 3 keeps tag 4 because FillPages puts their items on page 4. Its
  // left edge of 216 is also where the fourth tab stands: 66 + 50 * 3.
  for (int32_t t = oneTab ? 4 : 1; t <= 4; ++t) {
    auto* tab = new Twb_TabButton(this);
    const int32_t left = oneTab ? 216 : 66 + 50 * (t - 1);
    tab->SetBounds(left, l.TabTop, 56, 20);
    tab->FTag = t;
    tab->FVisible = 1;
    tab->FEnabled = 1;
    // Indexed by tab tag; the picture numbers do not follow the tag order, so tag 3 takes "psn003"
    // and tag 1 takes "psn004".
    static const char* const poison[5] = {"", "psn004", "psn005", "psn003", "psn006"};
    const std::string picture = FMode == 2 ? poison[t] : "tab00" + std::to_string(t);
    tab->FPicture = MenuPictureNumber(Suffixed(picture));
    tab->OnClick = [this](int32_t) { TabClick(); };
    FTabs.push_back(tab);
  }
  // The window's own FTag is the current page number, which the cells, the scroll bar and the
  // count prompt all read.
  FTag = oneTab ? 4 : 1;
  for (Twb_TabButton* tab : FTabs) tab->SetSelected(tab->FTag == FTag);
  for (int32_t c = 0; c < Columns; ++c)
    for (int32_t r = 0; r < Rows; ++r) {
      auto* cell = new TDorv_ItemImage(this, c, r);
      cell->SetBounds(l.FirstCellX + 40 * c, l.FirstCellY + 40 * r, 36, 36);
      // Bag cells are stored column first, storage cells row first; mind the index order when
      // using both.
      FBagCells[c][r] = cell;
    }
  FStoreCells.assign(size_t(l.StoreRows), {});
  for (int32_t r = 0; r < l.StoreRows; ++r)
    for (int32_t c = 0; c < l.StoreCols; ++c) {
      auto* cell = new TDorv_PutOnImage(this, r, c);
      // The poison art's two cells stand 95 pixels apart.
      const int32_t x = FMode == 2 ? l.StoreX + 95 * c : l.StoreX + 40 * c;
      cell->SetBounds(x, l.StoreY + 40 * r, 36, 36);
      FStoreCells[size_t(r)].push_back(cell);
    }
  FScrollBar = new Twb_ScrollBar(this);
  FScrollBar->SetBounds(l.BarX, l.BarY, 26, 166);
  SetUpBagGridBar(*FScrollBar);
  FScrollBar->FVisible = 1;
  FScrollBar->OnChange = [this] { ScrollChanged(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(l.CloseX, l.CloseY, 16, 20);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->FVisible = 1;
  FCloseButton->FEnabled = 1;
  FCloseButton->OnClick = [this](int32_t) { CloseClick(); };
  // Without storage cells there is nothing to confirm or return, so mode 4 makes neither button,
  // and PaintAndHitTest checks both pointers before use.
  if (FMode != 4) {
    FConfirmButton = new Twb_Button(this);
    FConfirmButton->SetBounds(l.ConfirmX, l.ConfirmY, 56, 30);
    FConfirmButton->FPicture = MenuPictureNumber("saf001");
    FConfirmButton->FVisible = FConfirmButton->FEnabled = 1;
    FConfirmButton->OnClick = [this](int32_t) { ConfirmClick(); };
    FReturnButton = new Twb_Button(this);
    FReturnButton->SetBounds(l.ReturnX, l.ConfirmY, 56, 30);
    FReturnButton->FPicture = MenuPictureNumber("saf002");
    FReturnButton->FVisible = FReturnButton->FEnabled = 1;
    FReturnButton->OnClick = [this](int32_t) { ReturnAllClick(); };
  }
  if (FMode == 2) FSecondPicture = MenuPictureNumber(Suffixed("psn002"));
  // Starts the pause at creation, so a confirmation within the window's first second is ignored.
  FLastConfirm = TickClock;
  if (FMode == 1) {
    for (uint16_t c = 44151; c <= 44161; ++c) FDonatable.push_back(c);
    for (uint16_t c = 44001; c <= 44021; ++c) FDonatable.push_back(c);
    FDonatable.push_back(44168);
  }
}

TDorv_ItemForm::~TDorv_ItemForm() = default;

// Returns null outside the grid, which covers mode 4 with its empty grid; callers test the result.
TDorv_PutOnImage* TDorv_ItemForm::Cell(int32_t Row, int32_t Col) {
  if (Row < 0 || size_t(Row) >= FStoreCells.size()) return nullptr;
  const auto& row = FStoreCells[size_t(Row)];
  return Col >= 0 && size_t(Col) < row.size() ? row[size_t(Col)] : nullptr;
}

// The pages are filled before the scroll ranges because the ranges come from the page counts. The
// bags are compacted first except in mode 2.
void TDorv_ItemForm::Open(const std::string& Data) {
  if (FMode != 2 && OwnRole) OwnRole->CompactBags();
  SetTotals(Data);
  FillPages();
  UpdateScrollRanges();
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(false, this);
}

// Reads up to four totals of four bytes each, low byte first: E8 03 00 00 is 1000. A total that is
// not complete in Data keeps its old value, so 7 bytes update just the first. The casts to uint8_t
// keep bytes above 127 from being sign-extended.
void TDorv_ItemForm::SetTotals(const std::string& Data) {
  for (size_t i = 0; i < 4 && 4 * (i + 1) <= Data.size(); ++i) {
    const size_t at = 4 * i;
    FTotals[i] = uint64_t(uint8_t(Data[at])) | uint64_t(uint8_t(Data[at + 1])) << 8 |
                 uint64_t(uint8_t(Data[at + 2])) << 16 | uint64_t(uint8_t(Data[at + 3])) << 24;
  }
}

// Gives up the window through its global slot. Callers should touch no member afterwards;
// ConfirmClick returns straight after it.
void TDorv_ItemForm::CloseClick() {
  FDonatable.clear();
  DisposeFormSlot(Dorv_ItemForm, this);
}

// Sorts an item onto a page of the poison window, or returns -1. Kind 1 goes by code range and
// Byte132 and yields page 1 or 3; kind 2 yields page 2 or 4 and first requires the level of basic
// skill 8 to reach the item's minimum. The range ends are excluded: 11001 can match, 11000 cannot.
// Without a role the level counts as 0.
int32_t TDorv_ItemForm::PoisonPageOf(int32_t Kind, uint16_t Code) {
  const TItemRecord& r = ItemRow(Code);
  if (Kind == 1) {
    if (Code > 11000 && Code < 20000 && r.Byte132 == 1) return 1;
    if (Code > 31000 && Code < 35000 && r.Byte132 == 2) return 3;
    return -1;
  }
  if (Kind != 2) return -1;
  const uint16_t level = OwnRole ? OwnRole->FBasicSkills[8].Level : 0;
  if (r.ReqBasicSkillMin > level) return -1;
  if (Code > 46000 && Code < 47000) return 2;
  if (Code > 43000 && Code < 44000) return 4;
  return -1;
}

void TDorv_ItemForm::FillPages() {
  // Old marks vanish with the old copies, so entries marked as transferred come back if the bag
  // still holds them.
  for (auto& page : FPages) std::fill(std::begin(page), std::end(page), TTransferEntry{});
  std::fill(std::begin(FPageCounts), std::end(FPageCounts), int16_t(0));
  if (!OwnRole) return;
  // A page keeps 310 entries; what a bag holds beyond them is not offered.
  auto add = [this](int32_t Page, const TBagSlot& Slot) {
    // FPageCounts is indexed by the page number 1 to 4, while FPages is indexed from 0, hence the
    // Page - 1 below.
    int16_t& count = FPageCounts[Page];
    if (count >= PageSize) return;
    // Slots in any state but 0 or 128 are still copied, but as busy: they keep their place on the
    // page without being drawn or counted.
    const uint8_t mark = Slot.State == 0 || Slot.State == 128 ? tmAvailable : tmBusy;
    FPages[Page - 1][count++] =
        TTransferEntry{Slot.ItemId, int16_t(Slot.Durability), Slot.Charges, Slot.State, mark};
  };
  auto walk = [](int32_t Bag, const std::function<void(const TBagSlot&)>& Each) {
    const TBagSlot* bag = OwnRole->GetBag(Bag);
    // The bag's fill mark is capped at the size of the slot array, and a null bag is skipped by
    // the loop condition.
    const int32_t top = std::min(OwnRole->FBagTop[Bag - 1], int32_t(Twb_Role::BagPlaces));
    for (int32_t i = 0; bag && i < top; ++i) Each(bag[i]);
  };
  switch (FMode) {
    // Modes 1 and 4 copy empty slots too, so the grid keeps the bag's arrangement; modes 2 and 3
    // filter and therefore pack their items together.
    case 1: walk(4, [&](const TBagSlot& s) { add(4, s); }); break;
    case 2:
      for (int32_t bag : {1, 2})
        walk(bag, [&](const TBagSlot& s) {
          if (s.ItemId != 0 && PoisonPageOf(1, uint16_t(s.ItemId)) == 1) add(1, s);
        });
      // One walk over bag 3 feeds three pages. The tests are independent because PoisonPageOf
      // judges pages 2 and 4 under kind 2 and page 3 under kind 1.
      walk(3, [&](const TBagSlot& s) {
        if (s.ItemId == 0) return;
        const uint16_t code = uint16_t(s.ItemId);
        if (PoisonPageOf(2, code) == 2) add(2, s);
        if (PoisonPageOf(1, code) == 3) add(3, s);
        if (PoisonPageOf(2, code) == 4) add(4, s);
      });
      break;
    case 3:
      for (int32_t bag : {3, 4})
        walk(bag, [&](const TBagSlot& s) {
          if (s.ItemId != 0 && IsMedicinal(uint16_t(s.ItemId))) add(4, s);
        });
      break;
    case 4:
      for (int32_t bag = 1; bag <= 4; ++bag) walk(bag, [&](const TBagSlot& s) { add(bag, s); });
      break;
    default: break;
  }
}

void TDorv_ItemForm::UpdateScrollRanges() {
  // Rows are rounded up, less one, so the last row can be scrolled to the top: 23 entries make (23
  // + 4) / 5 = 5 rows and a maximum of 4. An empty page would give -1 and is held at 0.
  for (int32_t p = 1; p <= 4; ++p) FScrollMax[p] = std::max(0, (FPageCounts[p] + 4) / 5 - 1);
  if (FTag >= 1 && FTag <= 4) FScrollBar->SetParams(0, FScrollMax[FTag], FScrollPos[FTag]);
}

// The common bounds check for page and index. A cell's -1 or an index past the filled part gives
// null, which the callers treat as no item.
TTransferEntry* TDorv_ItemForm::EntryAt(int32_t Page, int32_t Index) {
  if (Page < 1 || Page > 4 || Index < 0 || Index >= FPageCounts[Page]) return nullptr;
  return &FPages[Page - 1][Index];
}

bool TDorv_ItemForm::IsEntryListed(int32_t Page, int32_t Index) {
  const TTransferEntry* e = EntryAt(Page, Index);
  // The top bit of State is masked off before the comparison: 128 counts as 0 and passes, 144
  // counts as 16 and is hidden.
  if (!e || e->Code == 0 || (e->State & 0x7F) >= 16) return false;
  const uint16_t code = uint16_t(e->Code);
  return Page != 3 || code < 47037 || code > 47072;
}

bool TDorv_ItemForm::IsEntryAvailable(int32_t Page, int32_t Index) {
  const TTransferEntry* e = EntryAt(Page, Index);
  return e && e->Mark == tmAvailable;
}

// Takes the new page from FTag, which has to be set before the call. The ranges are then refreshed
// so that the bar shows that page's stored position.
void TDorv_ItemForm::TabClick() {
  if (FMode != 2 && FMode != 4) return;
  for (Twb_TabButton* tab : FTabs) tab->SetSelected(tab->FTag == FTag);
  UpdateScrollRanges();
}

// The position is kept per page, so returning to a tab finds it scrolled as it was left.
void TDorv_ItemForm::ScrollChanged() {
  if (FTag >= 1 && FTag <= 4) FScrollPos[FTag] = FScrollBar->FPosition;
}

// Copies an entry into a storage cell and marks it tmInCell, which hides it from the bag grid. A
// refusal leaves both untouched. The cell is overwritten without a check, so callers must pass one
// that is empty, or the entry it held stays marked as in a cell.
void TDorv_ItemForm::PutIntoCell(int32_t Row, int32_t Col, int32_t Page, int32_t Index) {
  TTransferEntry* e = EntryAt(Page, Index);
  TDorv_PutOnImage* cell = Cell(Row, Col);
  if (!e || !cell || e->Code == 0) return;
  const uint16_t code = uint16_t(e->Code);
  if (FMode == 3 && Page != 4) return;
  const bool donatable = Page == 4 && std::find(FDonatable.begin(), FDonatable.end(), code) !=
                                          FDonatable.end();
  const uint8_t c = TransferClass(code);
  if (c == 4 || c == 5 || c == 8 || c == 9 || c == 12 || (FMode == 1 && !donatable)) {
    Notice("此物品不能捐");
    return;
  }
  cell->FItemId = code;
  cell->FDurability = e->Durability;
  cell->FCharges = e->Charges;
  cell->FSourcePage = uint8_t(Page);
  e->Mark = tmInCell;
  if (FMode == 1) AddDonation(code, 1);
}

// Keeps the two poison cells a matching pair: page 1 goes with 2, and page 3 with 4. The first
// cell takes pages 1 and 3, the second 2 and 4. With a page 4 item in the second cell, page 1 is
// refused and page 3 accepted.
bool TDorv_ItemForm::CanPutFromPage(int32_t Page) {
  TDorv_PutOnImage* one = Cell(0, 0);
  TDorv_PutOnImage* two = Cell(0, 1);
  if (!one || !two) return false;
  switch (Page) {
    case 1: return two->FItemId == 0 || two->FSourcePage == 2;
    case 2: return one->FItemId == 0 || one->FSourcePage == 1;
    case 3: return two->FItemId == 0 || two->FSourcePage == 4;
    case 4: return one->FItemId == 0 || one->FSourcePage == 3;
    default: return false;
  }
}

void TDorv_ItemForm::PlaceEntry(int32_t Index) {
  if (FMode == 4) {
    Notice("按右键可输入数量");
    return;
  }
  const int32_t page = FTag;
  if (FMode == 2) {
    const int32_t col = page == 1 || page == 3 ? 0 : 1;
    TDorv_PutOnImage* cell = Cell(0, col);
    if (cell && cell->FItemId == 0 && CanPutFromPage(page)) PutIntoCell(0, col, page, Index);
    // The column already follows from the page, so a choice left by a drop is just discarded.
    FSelRow = NoSelection;
    return;
  }
  // A cell chosen by a drop is used once. The choice is reset even if PutIntoCell refuses the
  // item, so the next click falls back to the first free cell.
  if (FSelRow != NoSelection) {
    PutIntoCell(FSelRow, FSelCol, page, Index);
    FSelRow = NoSelection;
    return;
  }
  // Fills the first free cell, row by row; with no free cell the click does nothing.
  for (size_t r = 0; r < FStoreCells.size(); ++r)
    for (size_t c = 0; c < FStoreCells[r].size(); ++c)
      if (FStoreCells[r][c]->FItemId == 0) {
        PutIntoCell(int32_t(r), int32_t(c), page, Index);
        return;
      }
}

// Prepares the destination without placing anything: it frees the target cell and notes its
// position, and PlaceEntry does the transfer. Cells of another window are turned away by the
// parent test.
void TDorv_ItemForm::BagCellDragDrop(Twb_GrBasic*, const THoveredRef& Target) {
  auto* cell = dynamic_cast<TDorv_PutOnImage*>(Target.Control());
  if (!cell || cell->FParent != this || FMode == 4) return;
  if (FMode == 1 || FMode == 3) {
    // The previous item goes back to its page before the cell is cleared, which in mode 1 also
    // takes its value off the donation sum.
    if (cell->FItemId != 0) {
      ReturnEntry(cell->FItemId, cell->FDurability, cell->FCharges, cell->FSourcePage, tmAvailable);
      cell->Clear();
    }
    FSelRow = uint8_t(cell->FRow);
    FSelCol = uint8_t(cell->FCol);
    return;
  }
  const int32_t page = FTag;
  if (!CanPutFromPage(page)) return;
  const int32_t col = page == 1 || page == 3 ? 0 : 1;
  // A drop on the wrong one of the two cells must leave that cell's item alone, so this is tested
  // before anything is returned.
  if (cell->FCol != col) return;
  if (cell->FItemId != 0)
    ReturnPoisonEntry(cell->FItemId, cell->FDurability, cell->FCharges, cell->FSourcePage,
                      tmAvailable);
  cell->Clear();
  FSelRow = 0;
  FSelCol = uint8_t(col);
}

void TDorv_ItemForm::ReturnPoisonEntry(uint16_t Id, int16_t Durability, uint8_t Charges,
                                       uint8_t Page, uint8_t NewMark) {
  if (Page < 1 || Page > 4) return;
  // Finds the entry by its values, since the cell stores no index. Equal entries are
  // interchangeable, so the first one marked tmInCell will do.
  for (int32_t i = 0; i < FPageCounts[Page]; ++i) {
    TTransferEntry& e = FPages[Page - 1][i];
    if (uint16_t(e.Code) == Id && e.Durability == Durability && e.Charges == Charges &&
        e.Mark == tmInCell) {
      e.Mark = NewMark;
      return;
    }
  }
}

// In mode 1 the donation sum falls only when the item becomes available again. Placing 44151 adds
// 60 to material 0 and taking it back subtracts 60; confirming passes tmTransferred and keeps the
// 60.
void TDorv_ItemForm::ReturnEntry(uint16_t Id, int16_t Durability, uint8_t Charges, uint8_t Page,
                                 uint8_t NewMark) {
  ReturnPoisonEntry(Id, Durability, Charges, Page, NewMark);
  if (FMode == 1 && NewMark == tmAvailable) AddDonation(Id, -1);
}

void TDorv_ItemForm::AddDonation(uint16_t Code, int8_t Count) {
  for (const TUnit& u : Units)
    if (u.Code == Code) {
      FDonations[u.Material] += int64_t(Count) * u.Value;
      return;
    }
}

// Counts the available entries that match FSelItem in code, durability and charges; a page outside
// 1 to 4 gives 0. The prompts use it as the upper limit they show.
int32_t TDorv_ItemForm::CountEqual(int32_t Page) {
  int32_t n = 0;
  for (int32_t i = 0; Page >= 1 && Page <= 4 && i < FPageCounts[Page]; ++i) {
    const TTransferEntry& e = FPages[Page - 1][i];
    n += e.Mark == tmAvailable && uint16_t(e.Code) == FSelItem.Code &&
         e.Durability == FSelItem.Durability && e.Charges == FSelItem.Charges;
  }
  return n;
}

// Marks at most N matching entries and returns how many it found: asked for 10 with 3 left, it
// marks and returns 3. The callers that send this result therefore never claim more than the page
// held.
int32_t TDorv_ItemForm::MarkEqual(int32_t Page, int32_t N, bool Donate) {
  int32_t marked = 0;
  for (int32_t i = 0; Page >= 1 && Page <= 4 && i < PageSize && marked < N; ++i) {
    TTransferEntry& e = FPages[Page - 1][i];
    if (e.Mark != tmAvailable || uint16_t(e.Code) != FSelItem.Code ||
        e.Durability != FSelItem.Durability || e.Charges != FSelItem.Charges)
      continue;
    e.Mark = tmTransferred;
    if (Donate) AddDonation(FSelItem.Code, 1);
    marked += 1;
  }
  return marked;
}

void TDorv_ItemForm::CountPrompt(int32_t Index) {
  const TTransferEntry* e = EntryAt(FTag, Index);
  if (!e || e->Code == 0) return;
  // The selection is copied by value because the dialog's answer comes through a callback, which
  // works from FSelItem and not from the entry.
  FSelItem.Code = uint16_t(e->Code);
  FSelItem.Durability = e->Durability;
  FSelItem.Charges = e->Charges;
  const uint16_t code = FSelItem.Code;
  const uint8_t c = TransferClass(code);
  if (!TextInputForm) return;
  const TDialogOwner owner(*this);
  if (FMode == 1) {
    const bool donatable = std::find(FDonatable.begin(), FDonatable.end(), code) != FDonatable.end();
    if (!donatable || c == 4 || c == 5 || c == 8 || c == 12) return Notice("此物品不能捐");
    TextInputForm->ShowNumberInput(GB("请输入要捐「") + ItemName(code) + GB("」的数量"), 0,
                                   [this](bool OK, int32_t N) { DonationCountEntered(OK, N); }, owner);
  } else if (FMode == 3) {
    if (c == 4 || c == 5 || c == 8 || c == 12) return Notice("此物品不能捐");
    const int32_t n = CountEqual(4);
    TextInputForm->ShowNumberInput(GB("请输入要存放「") + ItemName(code) + GB("」的数量") + "(1.." +
                                       std::to_string(n) + ")",
                                   0, [this](bool OK, int32_t N) { MedicineCountEntered(OK, N); },
                                   owner);
  } else if (FMode == 4) {
    if (GameSet && GameSet->IsUnstorableItem(true, code)) return Notice("此物品不可储存");
    if (CheckItemActivated(code, uint16_t(FSelItem.Durability), FSelItem.Charges)) return;
    const int32_t n = CountEqual(FTag);
    // Mode 4 shows no donation sums, so the first one serves here as the limit that
    // SectCountEntered applies to the answer.
    FDonations[0] = n;
    TextInputForm->ShowNumberInput(GB("请输入要存放「") + ItemName(code) + GB("」的数量") + "(1.." +
                                       std::to_string(n) + ")",
                                   0, [this](bool OK, int32_t N) { SectCountEntered(OK, N); }, owner);
  }
}

void TDorv_ItemForm::DonationCountEntered(bool OK, int32_t Count) {
  if (!OK || Count < 1) return;
  // The number travels as a single byte, so more than 255 is refused before anything is marked.
  if (Count > 255) return Notice("数量过多");
  const int32_t marked = MarkEqual(4, Count, true);
  if (MsgSender)
    MsgSender->SendHeadquartersCommand(
        DonateSubCode, 0,
        Record(FSelItem.Code, FSelItem.Durability, FSelItem.Charges) + char(marked));
}

void TDorv_ItemForm::MedicineCountEntered(bool OK, int32_t Count) {
  if (OK && Count > 255) return Notice("数量过多");
  if (OK && Count >= 1) {
    const int32_t marked = MarkEqual(4, Count, false);
    if (MsgSender) {
      // While the medicine box is not loaded, the load command goes out ahead of the storing
      // command; ConfirmClick does the same.
      if (OwnRole && OwnRole->FMedicineBoxLoaded == 0)
        MsgSender->SendActivityCommand(MedicineLoadSubCode, std::string());
      MsgSender->SendActivityCommand(MedicineSubCode, WordToLEBytes2(FSelItem.Code) + char(marked));
    }
  }
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TDorv_ItemForm::SectCountEntered(bool OK, int32_t Count) {
  if (OK) {
    // Cuts the answer to the limit noted by CountPrompt: 12 typed with 5 available becomes 5. Zero
    // or a negative number sends nothing.
    const int64_t n = std::min<int64_t>(Count, FDonations[0]);
    if (n > 0) MarkSelectedForDeposit(int32_t(n));
  }
  if (MenuHandler) MenuHandler->SetModal(true, this);
}

void TDorv_ItemForm::MarkSelectedForDeposit(int32_t N) {
  MarkEqual(FTag, N, false);
  if (MsgSender)
    MsgSender->SendFactionCommand(SectDepositSubCode,
                                  Record(FSelItem.Code, FSelItem.Durability, FSelItem.Charges) +
                                      WordToLEBytes2(uint16_t(N)));
}

void TDorv_ItemForm::ClearStorageCells() {
  for (auto& row : FStoreCells)
    for (TDorv_PutOnImage* cell : row) cell->Clear();
}

void TDorv_ItemForm::ConfirmClick() {
  if (TickClock - FLastConfirm < ConfirmPauseMs) return;
  if (FMode == 2) {
    TDorv_PutOnImage* one = Cell(0, 0);
    TDorv_PutOnImage* two = Cell(0, 1);
    // Poison needs both halves; with one cell empty the click does nothing and the window stays
    // open.
    if (!one || !two || one->FItemId == 0 || two->FItemId == 0) return;
    if (MsgSender)
      MsgSender->SendActivityCommand(PoisonSubCode,
                                     Record(one->FItemId, one->FDurability, one->FCharges) +
                                         Record(two->FItemId, two->FDurability, two->FCharges));
    // Closing comes last because the message is built from the cells.
    CloseClick();
    return;
  }
  // One pass builds both message forms. Mode 1 sends the records cell by cell; mode 3 sends a code
  // and count per kind and uses the records just to tell whether any cell was filled. Cells with
  // 40805, 40805 and 44213 give the pairs 40805 with 2 and 44213 with 1.
  std::string payload;
  std::vector<std::pair<uint16_t, uint16_t>> groups;  // mode 3: code and cells
  for (auto& row : FStoreCells)
    for (TDorv_PutOnImage* cell : row) {
      if (cell->FItemId == 0) continue;
      payload += Record(cell->FItemId, cell->FDurability, cell->FCharges);
      auto it = std::find_if(groups.begin(), groups.end(),
                             [cell](const auto& g) { return g.first == cell->FItemId; });
      if (it == groups.end()) groups.emplace_back(cell->FItemId, 1);
      else it->second += 1;
      // Marking as transferred keeps the entry out of the bag grid after its cell is cleared.
      ReturnEntry(cell->FItemId, cell->FDurability, cell->FCharges, cell->FSourcePage,
                  tmTransferred);
    }
  // With nothing to send the pause is not restarted, so a click on empty cells does not delay the
  // next real one.
  if (payload.empty()) return;
  if (MsgSender) {
    if (FMode == 1) {
      MsgSender->SendHeadquartersCommand(DonateConfirmSubCode, 0, payload);
    } else {
      std::string counts;
      for (const auto& [code, n] : groups) counts += WordToLEBytes2(code) + WordToLEBytes2(n);
      if (OwnRole && OwnRole->FMedicineBoxLoaded == 0)
        MsgSender->SendActivityCommand(MedicineLoadSubCode, std::string());
      MsgSender->SendActivityCommand(MedicineSubCode, counts);
    }
  }
  FLastConfirm = TickClock;
  ClearStorageCells();
}

void TDorv_ItemForm::ReturnAllClick() {
  for (auto& row : FStoreCells)
    for (TDorv_PutOnImage* cell : row) {
      if (cell->FItemId == 0) continue;
      if (FMode == 2)
        ReturnPoisonEntry(cell->FItemId, cell->FDurability, cell->FCharges, cell->FSourcePage,
                          tmAvailable);
      else
        ReturnEntry(cell->FItemId, cell->FDurability, cell->FCharges, cell->FSourcePage,
                    tmAvailable);
      cell->Clear();
    }
}

void TDorv_ItemForm::Paint() {
  const int32_t x = FLeft, y = FTop;
  if (FMode == 4) {
    // The narrow window is cut from the wide background: the left 306 pixels, then the strip from
    // 484 on as its right edge. The part between, where the other modes have their storage cells,
    // is left out.
    DrawMenuPictureRect(FPicture, x, y, MakeRect(0, 0, 306, 435), true);
    DrawMenuPictureRect(FPicture, x + 306, y, MakeRect(484, 0, 550, 435), true);
    DrawControlText(2, x + 132, y + 40, 0, 0x07FF, 0, 300, 24, GB("门派物品"), true);
    DrawControlText(0, x + 65, y + 379, 0, 0xFE04, 0, 300, 20, GB("按右键可输入数量"), true);
    return;
  }
  DrawMenuPicture(FPicture, x, y, true);
  if (FMode == 2) {
    DrawMenuPicture(FSecondPicture, x + 90, y + 43, true);
    return;
  }
  if (FMode != 1) return;
  DrawControlText(0, x + 100, y + 45, 0, 0x07FF, 0, 300, 20, GB("目前组织总坛物资总量"), true);
  DrawControlText(2, x + 348, y + 45, 0, 0x07FF, 0, 300, 24, GB("组织情报"), true);
  DrawControlText(0, x + 66, y + 70, 0, 0x07FF, 0, 300, 20, GB(" 种类       数量       捐量"), true);
  static const char* const names[4] = {"木材", "石头", "钢铁", "炭火"};
  for (int32_t i = 0; i < 4; ++i) {
    const int32_t top = y + 90 + 20 * i;
    DrawControlText(0, x + 66, top, 0, 0xFFE0, 0, 32, 20, GB(names[i]), true);
    const std::string total = std::to_string(FTotals[i]), given = std::to_string(FDonations[i]);
    // Aligns the number to the right by allowing 8 pixels per character: "1250" starts at 206 - 32
    // = 174 and ends at 206.
    DrawControlText(0, x + 206 - 8 * int32_t(total.size()), top, 0, 0xFFFF, 0, 300, 20, total, true);
    DrawControlText(0, x + 290 - 8 * int32_t(given.size()), top, 0, 0xFFFF, 0, 300, 20, given, true);
  }
}

// The order of calls is the stacking order, for drawing and for the pointer. Tabs are 56 wide but
// stand 50 apart, so neighbours overlap by 6 pixels, and painting the selected one last puts it on
// top. The window claims the pointer first so that its controls can take it over.
void TDorv_ItemForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (Handler.FMouseX >= FLeft && Handler.FMouseX < FLeft + FWidth && Handler.FMouseY >= FTop &&
      Handler.FMouseY < FTop + FHeight)
    Handler.FHovered = this;
  // Unselected tabs from 4 down, the selected one last; cells; buttons.
  for (auto it = FTabs.rbegin(); it != FTabs.rend(); ++it)
    if ((*it)->FTag != FTag) (*it)->PaintAndHitTest(Handler);
  for (Twb_TabButton* tab : FTabs)
    if (tab->FTag == FTag) tab->PaintAndHitTest(Handler);
  for (auto& column : FBagCells)
    for (TDorv_ItemImage* cell : column) cell->PaintAndHitTest(Handler);
  for (auto& row : FStoreCells)
    for (TDorv_PutOnImage* cell : row) cell->PaintAndHitTest(Handler);
  FScrollBar->PaintAndHitTest(Handler);
  if (FConfirmButton) FConfirmButton->PaintAndHitTest(Handler);
  if (FReturnButton) FReturnButton->PaintAndHitTest(Handler);
  FCloseButton->PaintAndHitTest(Handler);
}
