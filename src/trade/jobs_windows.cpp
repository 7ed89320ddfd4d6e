// The escort agency's windows (the consignment item window with its bag
// cells, the goods window, the job list window), the paged multi-select list
// they share and the post office's job list window.
#include <algorithm>
#include <string>

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/jobs.h"
#include "trade/shop.h"
#include "ui/form_slot.h"
#include "ui/picture_button.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_scroll.h"

// The windows keep line text, marks and scroll positions, while job values and goods come from the
// handlers VW_BodyGaurdHandle and VW_PostOfficeHandle. In the list windows a press becomes a line
// index in the shared list box, which passes it to a callback: the job windows act on it at once,
// the goods window waits for its take button. In the consignment window a cell works out its bag
// slot, reads the piece from OwnRole and hands it to the handler. Drawing and hit testing happen
// in one pass, so hover state and a cell's FEmpty date from the last painted frame.
std::unique_ptr<TVW_BodyGaurdReciveObjForm> VW_BodyGaurdReciveObjForm;
std::unique_ptr<TVW_BodyGaurdListCanSendForm> VW_BodyGaurdListCanSendForm;
std::unique_ptr<TVW_BodyGaurdItemForm> VW_BodyGaurdItemForm;
std::unique_ptr<TVW_PostOfficeWorkForm> VW_PostOfficeWorkForm;

namespace {

// Colours in 5-6-5 bits: 0xF800 is full red, 0x07E0 full green and 31 full blue, so a hovered row
// is red on green and a marked row yellow on blue.
constexpr TColor565 JobsListBack = 0x31E0, ListHover = 0xF800, ListHoverBack = 0x07E0, ListWhite = 0xFFFF,
                    ListSelected = 0xFFE0, ListSelectedBack = 31, JobsCountColour = 0xFE04, JobsYellow = 0xFFE0;
// Item code that OnCellClick refuses to consign from bag 3 while the role still has things in the
// waist bag.
constexpr uint16_t JobsWaistBag = 40943;

// Pressed is hooked to OnMouseDown, so it runs on the press itself and not on the release.
Twb_Button* JobsButton(Twb_Form* Window, int32_t Left, int32_t Top, int32_t Width, int32_t Height,
                       const char* Picture, std::function<void()> Pressed) {
  Twb_Button* button = PictureButton(Window, Left, Top, Width, Height, Picture);
  button->OnMouseDown = std::move(Pressed);
  return button;
}

}  // namespace

// --- List box ------------------------------------------------------------------------

TVW_BodyGaurdListBox::TVW_BodyGaurdListBox(Twb_GrBasic* Parent, std::function<void(int32_t)> AOnSelect,
                                           bool APostOffice)
    : Twb_GrBasic(Parent), OnSelect(std::move(AOnSelect)), FPostOffice(APostOffice) {
  FVisible = 1;
  FEnabled = 1;
  // Sets CharWidth and RowHeight, which LineAt and the drawing both depend on.
  SetFontSize(0);
}

// Marks belong to line indices, not to texts, so they must go together with the lines; otherwise
// old marks would fall on whatever is listed next.
void TVW_BodyGaurdListBox::Clear() {
  Lines.clear();
  Current = -1;
  TopRow = 0;
  Selected.fill(false);
}

// Lines past MaxLines are dropped without a sign to the caller. The list may still grow longer
// than SelectableLines, so code that marks lines checks that smaller bound itself.
void TVW_BodyGaurdListBox::AddLine(const std::string& Text) {
  if (Lines.size() < MaxLines) Lines.push_back(Text);
}

// Sizes outside 0 to 2 are clamped: 5 gives size 2, with 12 pixels per byte and rows of 24.
void TVW_BodyGaurdListBox::SetFontSize(int32_t Size) {
  static constexpr int32_t Widths[3] = {8, 10, 12}, Heights[3] = {15, 19, 24};
  FontSize = std::clamp(Size, 0, 2);
  CharWidth = Widths[FontSize];
  RowHeight = Heights[FontSize];
}

int32_t TVW_BodyGaurdListBox::LineAt(int32_t X, int32_t Y) const {
  const TPoint origin = ParentOrigin();
  const int32_t last = std::min(TopRow + PageRows, Count());
  for (int32_t i = TopRow; i < last; ++i) {
    const int32_t left = origin.X + FLeft + 20, top = origin.Y + FTop + 10 + (i - TopRow) * RowHeight;
    const int32_t width = CharWidth * int32_t(Lines[size_t(i)].size());
    if (X >= left && X < left + width && Y >= top && Y < top + RowHeight) return i;
  }
  return -1;
}

// Draws nothing: the rows depend on the mouse position, which PaintAndHitTest gets from its
// handler.
void TVW_BodyGaurdListBox::Paint() {}

void TVW_BodyGaurdListBox::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  FillControlRect(ScreenRect(), JobsListBack);
  const TPoint origin = ParentOrigin();
  const Twb_GrBasic* window = FParent;
  // The prompt about multiple selection and the item hint appear only when the parent is a goods
  // window in GoodsMode; in the job windows the cast yields null.
  const auto* goods = dynamic_cast<const TVW_BodyGaurdReciveObjForm*>(window);
  const bool goodsMode = goods && goods->GoodsMode;
  const int32_t hovered = LineAt(Handler.FMouseX, Handler.FMouseY);
  const int32_t last = std::min(TopRow + PageRows, Count());
  for (int32_t i = TopRow; i < last; ++i) {
    const int32_t x = origin.X + FLeft + 20, y = origin.Y + FTop + 10 + (i - TopRow) * RowHeight;
    const std::string& line = Lines[size_t(i)];
    if (i == hovered) {
      DrawControlText(FontSize, x, y, 0, ListHover, ListHoverBack, 600, RowHeight, line, false);
      if (goodsMode && window) {
        DrawControlText(0, window->FLeft + 40, window->FTop + 25, 0, ListSelected, 0, 400, 20,
                        GB("多选->加按Shift或Ctrl，按右键取消"), true);
        // HintShown lets the item hint open once per hovered row instead of on every frame; moving
        // to another row arms it again. The row index is also the index into the handler's Goods,
        // hence the bounds check.
        if (LastHovered != i) HintShown = false;
        if (!HintShown && VW_BodyGaurdHandle && size_t(i) < VW_BodyGaurdHandle->Goods.size() && ItemInfoForm) {
          const TVW_BodyGaurdSelfBoj& piece = VW_BodyGaurdHandle->Goods[size_t(i)];
          ItemInfoForm->ShowItemInfo(piece.ItemCode, piece.Durability, piece.Charges, 150, 150, -1);
          HintShown = true;
        }
        LastHovered = i;
      }
    } else {
      DrawControlText(FontSize, x, y, 0, ListWhite, 0, 600, RowHeight, line, true);
    }
    if (!FPostOffice && window)
      DrawControlText(0, window->FLeft + 238, window->FTop + 330, 0, JobsCountColour, 0, 200, 20,
                      GB("镖局内已有") + std::to_string(Count()) + GB("种物品"), true);
    // Drawn after the hover text, so a marked row keeps its marked colours under the mouse.
    if (IsSelected(i)) DrawControlText(FontSize, x, y, 0, ListSelected, ListSelectedBack, 600, RowHeight, line, false);
  }
  // Leaving the rows closes the hint once. Setting LastHovered to -1 also makes a return to the
  // same row count as a new one, so its hint opens again.
  if (hovered < 0 && !FPostOffice) {
    if (LastHovered >= 0 && MenuHandler) MenuHandler->ShowPopup(nullptr);
    LastHovered = -1;
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
}

// A plain press replaces all marks, Ctrl adds one line, and Shift adds the range from Current to
// the pressed line: with Current 2, a Shift press on 5 marks 2 to 5. Shift on Current itself acts
// as a plain press. Neither key takes a mark off; that is the right press. In post office mode
// each press just adds its mark.
void TVW_BodyGaurdListBox::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  const int32_t n = LineAt(X, Y);
  if (n >= 0) {
    if (FPostOffice) {
      if (n < SelectableLines) Selected[size_t(n)] = true;
    } else if ((Shift & ssShift) && Current >= 0 && Current != n) {
      // Lines past the selectable ones cannot be marked.
      for (int32_t i = std::min(Current, n); i <= std::max(Current, n) && i < SelectableLines; ++i)
        Selected[size_t(i)] = true;
    } else if ((Shift & ssCtrl) && Current >= 0) {
      if (n < SelectableLines) Selected[size_t(n)] = true;
    } else {
      Selected.fill(false);
      if (n < SelectableLines) Selected[size_t(n)] = true;
    }
    // Current follows the press even past the selectable lines, so it can name a line that has no
    // mark.
    Current = n;
  }
  // Runs for a press beside the text too, with the unchanged Current, which may be -1, so
  // callbacks must check the index. It has to stay the last step, since a callback can close the
  // window holding this box.
  if (OnSelect) OnSelect(Current);
}

// Takes one mark off. If that line was Current, the highest line still marked becomes Current, or
// -1 if none is left: with 2 to 5 marked, a right press on 5 leaves Current at 4. This keeps a
// later Shift range starting from a marked line.
void TVW_BodyGaurdListBox::RightMouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t n = LineAt(X, Y);
  if (n < 0 || n >= SelectableLines) return;
  Selected[size_t(n)] = false;
  if (FPostOffice || n != Current) return;
  Current = -1;
  for (int32_t i = SelectableLines - 1; i >= 0; --i)
    if (Selected[size_t(i)]) {
      Current = i;
      break;
    }
}

// --- Goods window --------------------------------------------------------------------

TVW_BodyGaurdReciveObjForm::TVW_BodyGaurdReciveObjForm() {
  SetBounds(250, 100, 411, 368);
  FPicture = MenuPictureNumber("get001");
  FVisible = 1;
  FEnabled = 1;
  // The callback is empty because a press here only marks lines; TakeSelected reads the marks
  // later.
  ListBox = new TVW_BodyGaurdListBox(this, [](int32_t) {});
  ListBox->SetBounds(40, 70, 318, 232);
  PageUpButton = JobsButton(this, 357, 67, 18, 20, "Scr001", [this] { PageUp(); });
  PageDownButton = JobsButton(this, 357, 284, 18, 20, "Scr002", [this] { PageDown(); });
  for (Twb_Button* button : {PageUpButton, PageDownButton}) button->SetFontColor(0xFFE0);
  JobsButton(this, 378, 17, 16, 20, "cls002", [] { TVW_BodyGaurdHandle::CloseAll(); });
  TakeButton = JobsButton(this, 180, 315, 50, 20, "get002", [this] { TakeSelected(); });
}

// Moves by whole pages only, so TopRow never drops below 0.
void TVW_BodyGaurdReciveObjForm::PageUp() {
  if (ListBox->TopRow - TVW_BodyGaurdListBox::PageRows >= 0) ListBox->TopRow -= TVW_BodyGaurdListBox::PageRows;
}

// Moves on only if lines remain past this page. With 20 lines and 14 rows TopRow goes from 0 to 14
// and stays there, as only 6 lines are left.
void TVW_BodyGaurdReciveObjForm::PageDown() {
  if (ListBox->Count() - ListBox->TopRow > TVW_BodyGaurdListBox::PageRows)
    ListBox->TopRow += TVW_BodyGaurdListBox::PageRows;
}

void TVW_BodyGaurdReciveObjForm::TakeSelected() {
  // The request numbers lines by one byte each: a longer list is refused
  // whole rather than sent with the numbers wrapped.
  if (ListBox->Count() > TVW_BodyGaurdListBox::SelectableLines) return;
  std::string numbers;
  for (int32_t i = 0; i < ListBox->Count(); ++i)
    if (ListBox->IsSelected(i)) numbers += char(i + 1);
  // With nothing marked no request is sent and the window stays open.
  if (numbers.empty()) return;
  if (MsgSender) MsgSender->SendEscortReceive(numbers);
  if (MenuHandler) MenuHandler->HideForm(this);
  TVW_BodyGaurdHandle::CloseAll();
}

void TVW_BodyGaurdReciveObjForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TVW_BodyGaurdReciveObjForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // Set before the children are painted, so a list box under the mouse can replace the window as
  // the hovered control.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Job list window -----------------------------------------------------------------

TVW_BodyGaurdListCanSendForm::TVW_BodyGaurdListCanSendForm() {
  SetBounds(250, 100, 411, 368);
  FPicture = MenuPictureNumber("get003");
  FVisible = 1;
  FEnabled = 1;
  // There is no take button here: one press on a row goes straight to the handler.
  ListBox = new TVW_BodyGaurdListBox(this, [this](int32_t Line) { OnJobClick(Line); });
  ListBox->SetBounds(38, 44, 320, 280);
  JobsButton(this, 378, 17, 16, 20, "cls002", [] { TVW_BodyGaurdHandle::CloseAll(); });
}

// Line is passed on unchecked and can be -1, so the range check is up to the handler.
void TVW_BodyGaurdListCanSendForm::OnJobClick(int32_t Line) {
  if (VW_BodyGaurdHandle) VW_BodyGaurdHandle->OnJobClick(Line);
}

void TVW_BodyGaurdListCanSendForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TVW_BodyGaurdListCanSendForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Consignment item window ---------------------------------------------------------

TVW_BodyGaurdItemImage::TVW_BodyGaurdItemImage(Twb_GrBasic* Parent, int32_t AColumn, int32_t ARow)
    : Twb_Image(Parent), Column(AColumn), Row(ARow) {
  FVisible = 1;
  FEnabled = 1;
}

// Turns the cell's place on screen into a bag slot, five to a row: with TopRow 2, Row 1 and Column
// 3 it is (2 + 1) * 5 + 3 = 18. It gives -1 under any other parent and can run past the end of the
// bag, so callers compare it with BagPlaces.
int32_t TVW_BodyGaurdItemImage::Slot() const {
  const auto* window = dynamic_cast<const TVW_BodyGaurdItemForm*>(FParent);
  if (!window) return -1;
  return (window->TopRow[size_t(window->Bag())] + Row) * 5 + Column;
}

void TVW_BodyGaurdItemImage::Paint() {
  // Each paint starts from empty and fills the cell only after every check has passed. The press
  // methods trust FEmpty, so a cell reacts only once it has been painted with a piece.
  FEmpty = 1;
  FPicture = 0;
  const auto* window = dynamic_cast<const TVW_BodyGaurdItemForm*>(FParent);
  const int32_t slot = Slot();
  if (FDragging || !window || !OwnRole || slot < 0 || slot >= Twb_Role::BagPlaces) return;
  if (!OwnRole->IsSlotUsable(window->Bag(), slot)) return;
  const TBagSlot& piece = OwnRole->GetBag(window->Bag())[slot];
  FEmpty = 0;
  FPicture = uint16_t(piece.ItemId);
  const TRect r = ScreenRect();
  if (ItemPicDB) ItemPicDB->DrawIcon(r.Left, r.Top, uint16_t(piece.ItemId), piece.Durability, true);
  if (FHovering && TickClock - FHoverStart > HintDelayMs) {
    // Cleared so that the hint opens once per visit and not on every later frame.
    FHovering = false;
    // The hint takes the cell's top before its left.
    if (ItemInfoForm) ItemInfoForm->ShowItemInfo(uint16_t(piece.ItemId), piece.Durability, piece.Charges, FTop, FLeft, -1);
  }
}

void TVW_BodyGaurdItemImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void TVW_BodyGaurdItemImage::MouseEnter() {
  Twb_Image::MouseEnter();
  FHoverStart = TickClock;
  FHovering = true;
}

// Clearing FHovering cancels a hint still waiting for its delay; ShowPopup(nullptr) removes one
// already open.
void TVW_BodyGaurdItemImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovering = false;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void TVW_BodyGaurdItemImage::MouseDown(uint8_t, int32_t, int32_t) {
  FHovering = false;
  if (FEmpty || !VW_BodyGaurdHandle) return;
  // Must be set before OnClick, which leads to SelectPiece: mode 1 goes to the fee question
  // directly, mode 2 asks for a count first.
  VW_BodyGaurdHandle->ClickMode = 1;
  if (OnClick) OnClick(*this);
}

void TVW_BodyGaurdItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  FHovering = false;
  if (FEmpty || !VW_BodyGaurdHandle) return;
  VW_BodyGaurdHandle->ClickMode = 2;
  if (OnClick) OnClick(*this);
}

TVW_BodyGaurdItemForm::TVW_BodyGaurdItemForm() {
  SetBounds(150, 30, 523, 458);
  const bool simplified = IsSimplifiedChinese(false);
  FPicture = MenuPictureNumber(simplified ? "frm004s" : "frm004");
  FVisible = 1;
  FEnabled = 1;
  FTag = 1;
  for (int32_t b = 1; b <= 4; ++b) {
    Twb_TabButton* tab = new Twb_TabButton(this);
    // The tabs are 56 wide at a step of 50, so neighbours overlap by 6 pixels and the paint order
    // decides which one shows.
    tab->SetBounds(26 + 50 * b, 139, 56, 20);
    tab->FPicture = MenuPictureNumber("tab00" + std::to_string(b) + (simplified ? "s" : ""));
    tab->FTag = b;
    tab->FVisible = 1;
    tab->FEnabled = 1;
    tab->OnMouseDown = [this, b] { TabClick(b); };
    Tabs[size_t(b - 1)] = tab;
  }
  for (int32_t r = 0; r < 4; ++r)
    for (int32_t c = 0; c < 5; ++c) {
      auto* cell = new TVW_BodyGaurdItemImage(this, c, r);
      cell->SetBounds(79 + 40 * c, 162 + 40 * r, 36, 36);
      cell->OnClick = [this](TVW_BodyGaurdItemImage& Cell) { OnCellClick(Cell); };
      Cells[size_t(r * 5 + c)] = cell;
    }
  ScrollBar = new Twb_ScrollBar(this);
  SetUpBagGridBar(*ScrollBar);
  ScrollBar->SetBounds(280, 159, 26, 166);
  ScrollBar->FVisible = 1;
  ScrollBar->FEnabled = 1;
  // The position is stored per bag, so each bag keeps its own scroll place when the tabs change.
  ScrollBar->OnChange = [this] { TopRow[size_t(Bag())] = std::clamp(ScrollBar->FPosition, 0, MaxTopRow[size_t(Bag())]); };
  JobsButton(this, 432, 70, 16, 16, "cls002", [] { TVW_BodyGaurdHandle::CloseAll(); });
  // Comes last because it uses the tabs and the scroll bar made above.
  TabClick(1);
}

void TVW_BodyGaurdItemForm::TabClick(int32_t ABag) {
  if (ABag < 1 || ABag > 4) return;
  FTag = ABag;
  for (Twb_TabButton* tab : Tabs) tab->SetSelected(tab->FTag == ABag);
  UpdateScrollRange();
}

// Refits all four bags, as pieces may have left any of them. The last filled row may scroll up to
// the top: 12 pieces make 3 rows and a largest TopRow of 2, while an empty bag gives 0 through the
// max.
void TVW_BodyGaurdItemForm::UpdateScrollRange() {
  for (int32_t b = 1; b <= 4; ++b) {
    MaxTopRow[size_t(b)] = std::max((TMirt_Store::GetBagItemCount(b) + 4) / 5 - 1, 0);
    TopRow[size_t(b)] = std::min(TopRow[size_t(b)], MaxTopRow[size_t(b)]);
  }
  ScrollBar->SetParams(0, MaxTopRow[size_t(Bag())], TopRow[size_t(Bag())]);
}

void TVW_BodyGaurdItemForm::OnCellClick(TVW_BodyGaurdItemImage& Cell) {
  const int32_t slot = Cell.Slot();
  if (!OwnRole || !VW_BodyGaurdHandle || slot < 0 || slot >= Twb_Role::BagPlaces) return;
  const TBagSlot& piece = OwnRole->GetBag(Bag())[slot];
  const uint16_t code = uint16_t(piece.ItemId);
  if (Bag() == 3 && code == JobsWaistBag && OwnRole->HasWaistBagItems()) return Notice("请先卸下霹雳腰包上的东西");
  // The handler gets the piece's code, durability and charges, not its slot.
  VW_BodyGaurdHandle->SelectPiece(Bag(), code, piece.Durability, piece.Charges);
}

void TVW_BodyGaurdItemForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawControlText(0, FLeft + 78, FTop + 335, 0, JobsYellow, 0, 180, 18, GB("按右键可输入数量"), true);
}

void TVW_BodyGaurdItemForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildrenTabsFirst(Handler, Tabs);
}

// --- Post office window --------------------------------------------------------------

TVW_PostOfficeWorkForm::TVW_PostOfficeWorkForm() {
  SetBounds(250, 100, 411, 368);
  FPicture = MenuPictureNumber("get003");
  FVisible = 1;
  FEnabled = 1;
  // The last argument turns on post office mode, which leaves out the agency's count line and the
  // closing of item hints.
  ListBox = new TVW_BodyGaurdListBox(this, [this](int32_t Line) { OnJobClick(Line); }, true);
  ListBox->SetBounds(38, 44, 320, 280);
  JobsButton(this, 378, 17, 16, 20, "cls002", [this] { CloseClick(); });
}

// Line can be -1 from a press beside the text. A job of value 0 is not on offer, so it sends
// nothing and leaves the window open. A value of 500 goes out as the bytes F4 01 00 00 after the
// 01.
void TVW_PostOfficeWorkForm::OnJobClick(int32_t Line) {
  if (!VW_PostOfficeHandle || Line < 0 || size_t(Line) >= VW_PostOfficeHandle->Jobs.size()) return;
  const int32_t value = VW_PostOfficeHandle->Jobs[size_t(Line)];
  if (value == 0) return;
  if (MsgSender) MsgSender->SendHireEntry(1, value);
  CloseClick();
}

void TVW_PostOfficeWorkForm::CloseClick() {
  // Gives up the slot that holds this window, so nothing after it may use a member; the line below
  // touches only a global.
  DisposeFormSlot(VW_PostOfficeWorkForm, this);
  VW_PostOfficeHandle.reset();
}

void TVW_PostOfficeWorkForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TVW_PostOfficeWorkForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
