/*
 * Draws and runs one shared modal list window: a caller sizes it, fills its rows, opens it, and
 * gets back the 1-based number of the row pressed. SetBounds comes first because it empties the
 * rows and resets the mode; ShowList then lays the rows out by mode, 1 spreading them over the
 * height and 2 scrolling them. Both return at once while the list is shown, so Close must come
 * before reuse. Painting and pressing place rows through the same RowPoint. The later methods fill
 * particular lists and act on their choices.
 */
#include "frame/dorv_form.h"

#include <algorithm>
#include <cstdio>

#include "battle/DZ_Fight_Unit.h"
#include "chat/notice.h"
#include "scene/scene_effect_choices.h"
#include "frame/frame_colours.h"
#include "frame/valent_note_pop.h"
#include "frame/wb_settingsform.h"
#include "items/dorv_itemform.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/effect_manager.h"
#include "role/pill_timers.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_scroll.h"
#include "engine/CommonUtils.h"
#include "scene/FlashPic.h"
#include "world/wb_man.h"

std::unique_ptr<TDorv_Form> Dorv_Form;

namespace {

// Every text of the window: transparent, line height 18, wrap width 450.
constexpr int32_t TextLineHeight = 18, TextWrap = 450;
// The tab strip of display mode 2, in screen pixels.
constexpr int32_t TabLeft = 418, TabPitch = 60, TabTop = 147, TabBottom = 163;
// Kept as source text and turned into GB at each use, where the length is also taken. Tabs are
// numbered from 1, so tab t has label t - 1.
const char* const TabLabels[4] = {"武器", "防具", "其他", "原料"};

// The activity request that asks for the storage bag's contents.
constexpr uint8_t StorageBagContents = 175;
// The sect request that asks for the storehouse list.
constexpr uint8_t SectGoodsList = 19;

// Counts bytes, not characters. A Chinese character is two bytes in GB, so 8 pixels a byte gives
// it 16; centring and hit boxes both rest on this.
int32_t Len(const std::string& Text) { return int32_t(Text.size()); }

void Draw(bool Large, int32_t X, int32_t Y, TColor565 Font, TColor565 Back,
          const std::string& Text) {
  DrawControlText(Large ? 2 : 0, X, Y, 0, Font, Back, TextWrap, TextLineHeight, Text, true);
}

// The lists beside Rows may be shorter than it, as a list fills only those it needs. An index past
// the end is therefore ignored.
template <typename T>
void EraseAt(std::vector<T>& List, size_t Index) {
  if (Index < List.size()) List.erase(List.begin() + std::ptrdiff_t(Index));
}

}  // namespace

// The bounds given to the buttons here are only starting values: SetBounds moves the close button
// to the right edge, and PlaceButtons moves the other two to where their setups say.
TDorv_Form::TDorv_Form() {
  SetBorderWidth(8);
  ScrollBar = new TDorv_ScrollBar(this);
  ScrollBar->SetAllVisible(false);
  CloseButton = new Twb_CloseButton(this);
  CloseButton->FPicture = MenuPictureNumber("cls002");
  CloseButton->SetBounds(100, 8, 16, 16);
  CloseButton->OnMouseDown = [this] { Close(); };
  Button1Control = PictureButton(this, 50, 170, 48, 20, "yes001");
  Button2Control = PictureButton(this, 140, 170, 48, 20, "yes002");
  NotePop = std::make_unique<TValentNotePop>();
}

// Carries Button1 and Button2, the setups a caller writes, over to the real controls. A change to
// a setup shows only after the next run. A hidden button is skipped before its bounds and click
// are touched.
void TDorv_Form::PlaceButtons() {
  const std::pair<Twb_Button*, const TButtonSetup*> buttons[] = {{Button1Control, &Button1},
                                                                 {Button2Control, &Button2}};
  for (const auto& [control, setup] : buttons) {
    control->SetVisible(setup->Visible);
    if (!setup->Visible) continue;
    control->SetBounds(setup->Left, setup->Top, control->FWidth, control->FHeight);
    // The closure holds its own copy of the click, so a later change to the setup's OnClick does
    // not reach the button by itself. An empty click is allowed and does nothing.
    const std::function<void()> click = setup->OnClick;
    control->OnMouseDown = [click] {
      if (click) click();
    };
  }
  CloseButton->SetVisible(FCloseVisible);
}

// The note window belongs to this form and is freed with it, so it must leave the menu handler
// first; otherwise the handler would keep a pointer to a freed form. ServerListWindow is cleared
// for the same reason, but only when it points here.
TDorv_Form::~TDorv_Form() {
  if (ServerListWindow == this) ServerListWindow = nullptr;
  if (MenuHandler && MenuHandler->IsRegistered(NotePop.get())) MenuHandler->RemoveForm(NotePop.get());
}

// Starts a new list. Rows added before this call are lost, and Mode stays 0 until ShowList sets
// it, so calls that depend on the mode have no effect on the layout in between.
void TDorv_Form::SetBounds(int32_t Left, int32_t Top, int32_t Width, int32_t Height) {
  // An open list keeps its place and its rows.
  if (Shown) return;
  Twb_Form::SetBounds(Left, Top, Width, Height);
  ResetLayout();
  ClearRows();
  Mode = 0;
  ListTag = 0;
  HoverRow = -1;
  // The scroll bar along the right edge, its arrows and thumb pictures.
  ScrollBar->SetUpButtonPicture("cwugon22");
  ScrollBar->SetDownButtonPicture("cwugon23");
  ScrollBar->SetThumbPicture("cwugon24");
  // The bar starts 70 below the top and ends 17 above the bottom: a window 300 high gets a bar of
  // 213, from 70 to 283. A window lower than 87 gets height 0 instead of a negative one.
  ScrollBar->SetBounds(Width - 23, 70, 15, std::max(0, Height - 87));
  CloseButton->SetBounds(Width - 23, 8, 16, 16);
  ScrollBar->FTopIndex = 0;
}

// These lists are parallel, one index standing for one row in each of them, so they are emptied
// together.
void TDorv_Form::ClearRows() {
  Rows.clear();
  RowValues.clear();
  RowValues2.clear();
  RowValues3.clear();
  RowTexts.clear();
  RowItems.clear();
  RowCodes.clear();
}

// Takes a 0-based row, unlike the choice handlers, and removes it from each parallel list so that
// the rows after it keep their own data.
void TDorv_Form::RemoveRow(int32_t Row) {
  if (Row < 0) return;
  const size_t i = size_t(Row);
  EraseAt(Rows, i);
  EraseAt(RowValues, i);
  EraseAt(RowValues2, i);
  EraseAt(RowValues3, i);
  EraseAt(RowTexts, i);
  EraseAt(RowItems, i);
  EraseAt(RowCodes, i);
  if (Mode == 2) {
    // Stepping up before the smaller count is set keeps the page full. With 12 rows, a page of 10
    // and top row 2, one removal leaves 11 rows: from row 1 ten still fit, from row 2 only nine.
    if (ScrollBar->FTopIndex > 0) ScrollBar->LineUp();
    ScrollBar->SetItemCount(int32_t(Rows.size()));
  }
}

// Needs Mode, Title and, for mode 1, the rows to be in place. The title is centred by its byte
// length, 12 pixels a byte in the large font and 8 in the small: 8 small bytes in a width of 400
// start at (400 - 64) / 2 = 168.
void TDorv_Form::LayoutRows() {
  const bool large = LargeTitle != 0;
  TitleLeft = (FWidth - (large ? 12 : 8) * Len(Title)) / 2;
  if (Mode == 1) {
    TextTop = 80;
    // Shares the height less 110 among the rows: 10 rows in a window 310 high get 20 pixels each.
    // Without the test an empty list would divide by zero.
    LineHeight = Rows.empty() ? 0 : (FHeight - 110) / int32_t(Rows.size());
  } else if (Mode == 2) {
    // Added to the value already there, so a second run without a reset would push the rows down
    // another 90. ShowList's early return prevents that while the list is open.
    TextTop += 90;
    SetLineHeight(20);
  }
}

// In mode 2 this also works out how many whole rows fit between the two arrows, less 4 pixels.
// With the up arrow at 0 and 15 high, the down arrow at 198 and a line of 20, that is 179 / 20 = 8
// rows.
void TDorv_Form::SetLineHeight(int32_t Value) {
  LineHeight = Value;
  // A height of 0 would divide by nothing: the page stays.
  if (Mode != 2 || Value <= 0) return;
  const Twb_Button& up = *ScrollBar->FUpButton;
  ScrollBar->FPageRows =
      std::max(0, ScrollBar->FDownButton->FTop - up.FTop - up.FHeight - 4) / Value;
}

// Works only after ShowList(1): before it Mode is not yet 1, and LayoutRows would overwrite the
// value with 80 anyway.
void TDorv_Form::SetTextTop(int32_t Value) {
  if (Mode == 1) TextTop = Value;
}

// A zero or an empty name means keep the present value, so an edge cannot be moved to 0 this way.
// Each call reads the button again, which lets several changes add up.
void TDorv_Form::SetScrollUpButton(uint16_t Left, uint16_t Top, uint16_t Width, uint16_t Height,
                                   const std::string& PictureName) {
  Twb_Button& b = *ScrollBar->FUpButton;
  if (Left != 0) ScrollBar->SetUpButtonBounds(Left, b.FTop, b.FWidth, b.FHeight);
  if (Top != 0) ScrollBar->SetUpButtonBounds(b.FLeft, Top, b.FWidth, b.FHeight);
  if (Width != 0) ScrollBar->SetUpButtonBounds(b.FLeft, b.FTop, Width, b.FHeight);
  if (Height != 0) ScrollBar->SetUpButtonBounds(b.FLeft, b.FTop, b.FWidth, Height);
  if (!PictureName.empty()) ScrollBar->SetUpButtonPicture(PictureName);
}

void TDorv_Form::SetScrollDownButton(uint16_t Left, uint16_t Top, uint16_t Width, uint16_t Height,
                                     const std::string& PictureName) {
  Twb_Button& b = *ScrollBar->FDownButton;
  if (Left != 0) ScrollBar->SetDownButtonBounds(Left, b.FTop, b.FWidth, b.FHeight);
  if (Top != 0) ScrollBar->SetDownButtonBounds(b.FLeft, Top, b.FWidth, b.FHeight);
  if (Width != 0) ScrollBar->SetDownButtonBounds(b.FLeft, b.FTop, Width, b.FHeight);
  if (Height != 0) ScrollBar->SetDownButtonBounds(b.FLeft, b.FTop, b.FWidth, Height);
  if (!PictureName.empty()) ScrollBar->SetDownButtonPicture(PictureName);
}

void TDorv_Form::SetScrollThumb(uint16_t Left, uint16_t Top, uint16_t Width, uint16_t Height,
                                const std::string& PictureName) {
  Twb_ScrollButton& t = *ScrollBar->FThumb;
  if (Left != 0) ScrollBar->SetThumbBounds(Left, t.FTop, t.FWidth, t.FHeight);
  if (Top != 0) ScrollBar->SetThumbBounds(t.FLeft, Top, t.FWidth, t.FHeight);
  if (Width != 0) ScrollBar->SetThumbBounds(t.FLeft, t.FTop, Width, t.FHeight);
  if (Height != 0) ScrollBar->SetThumbBounds(t.FLeft, t.FTop, t.FWidth, Height);
  if (!PictureName.empty()) ScrollBar->SetTrackPicture(PictureName);
}

// The up arrow moves both ways but the down arrow only sideways, so a positive DY shortens the
// track between them and lowers the text by the same amount. When the shift would put the up arrow
// at 0 or further left, nothing moves, the text included.
void TDorv_Form::OffsetScrollBar(int16_t DX, int16_t DY) {
  Twb_Button& up = *ScrollBar->FUpButton;
  if (up.FLeft + DX <= 0) return;
  ScrollBar->SetUpButtonBounds(up.FLeft + DX, up.FTop + DY, up.FWidth, up.FHeight);
  Twb_Button& down = *ScrollBar->FDownButton;
  ScrollBar->SetDownButtonBounds(down.FLeft + DX, down.FTop, down.FWidth, down.FHeight);
  TextTop += DY;
}

// Opens the list in the given mode. Title, BackPicture, button setups and bar offsets are read
// here, so they must be set before the call.
void TDorv_Form::ShowList(int32_t ListMode) {
  if (Shown) return;
  Shown = true;
  Mode = ListMode;
  // Cleared at each opening, so a list that wants the coloured zones (1) or the tab strip (2) has
  // to set it after this call.
  ExtraMode = 0;
  FPicture = MenuPictureNumber(BackPicture);
  SetVisible(true);
  LayoutRows();
  const bool scrolled = ListMode == 2;
  // A list that moves the scroll bar does so before it takes the count.
  if (scrolled && (FBarLeft != 0 || FBarTop != 0 || FBarHeight != 0))
    ScrollBar->SetBounds(FBarLeft != 0 ? FBarLeft : FWidth - 23, FBarTop != 0 ? FBarTop : 70, 15,
                         FBarHeight != 0 ? FBarHeight : std::max(0, FHeight - 87));
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
  // Focusing shows the window with all its children: the parts a list does
  // not use are hidden after it.
  ScrollBar->SetAllVisible(scrolled);
  if (scrolled) ScrollBar->SetItemCount(int32_t(Rows.size()));
  PlaceButtons();
}

// Hides the window and drops the row locks, but leaves the rows, their values and the callbacks
// alone. A choice handler that runs after the close can therefore still read RowValues.
void TDorv_Form::Close() {
  Shown = false;
  RowsLocked = 0;
  ItemHoverMode = 0;
  std::fill(std::begin(LockedRows), std::end(LockedRows), 0);
  SetVisible(false);
  // Only this window's own modal state is lifted; if another form has become modal meanwhile, it
  // stays so.
  if (MenuHandler && MenuHandler->FModalForm == this) MenuHandler->SetModal(false, this);
}

int32_t TDorv_Form::TopRow() const { return Mode == 2 ? ScrollBar->FTopIndex : 0; }

// The number of rows on screen, counted from TopRow. In mode 2, with 12 rows, top row 5 and a bar
// count of 10, it is min(7, 10) = 7.
int32_t TDorv_Form::ShownSlots() const {
  const int32_t rows = int32_t(Rows.size());
  if (Mode != 2) return rows;
  // The count ShowList gave the bar (or a refill since), never past the
  // rows a handler left.
  return std::max(0, std::min(rows - TopRow(), ScrollBar->FShownCount));
}

// Slot is the line on the screen, Row the index into Rows. Row must be valid, since it is not
// checked here; RowAt and PaintAndHitTest test it first. A RowLeft of 0 centres each row by its
// own length: 20 bytes in a width of 400 start at 120.
TPoint TDorv_Form::RowPoint(int32_t Slot, int32_t Row) const {
  const int32_t centred = (FWidth - 8 * Len(Rows[size_t(Row)])) / 2;
  return TPoint{FLeft + (RowLeft != 0 ? RowLeft : centred), FTop + TextTop + Slot * LineHeight};
}

// The hit box is the text itself, 8 pixels a byte wide and 16 high. The space beside a short row
// and the gap below a line, 4 pixels at a line height of 20, belong to no row and give -1.
int32_t TDorv_Form::RowAt(int32_t X, int32_t Y) const {
  const int32_t top = TopRow(), slots = ShownSlots();
  for (int32_t s = 0; s < slots; ++s) {
    const int32_t row = top + s;
    if (row < 0 || size_t(row) >= Rows.size()) break;
    const TPoint p = RowPoint(s, row);
    if (X >= p.X && X < p.X + 8 * Len(Rows[size_t(row)]) && Y >= p.Y && Y < p.Y + 16) return row;
  }
  return -1;
}

// Chosen becomes the 1-based row, or stays -1 when the press hits no row or a locked one. The tab
// strip is tested first, and a press on it still goes on to the rows.
void TDorv_Form::MouseDown(uint8_t, int32_t X, int32_t Y) {
  Chosen = -1;
  if (ExtraMode == 2)
    for (int32_t t = 1; t <= 4; ++t) {
      const int32_t left = TabLeft + TabPitch * (t - 1);
      // Tab 2 starts at 418 + 60 = 478, and its label of 4 bytes makes it 32 wide, so it answers
      // to 478 up to 509.
      if (X >= left && X < left + 8 * Len(GB(TabLabels[t - 1])) && Y >= TabTop && Y < TabBottom) {
        SelectedTab = uint8_t(t);
        if (FOnTabChosen) FOnTabChosen();
        break;
      }
    }
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  // Locks apply in mode 1 and to the first ten rows; the range test comes before LockedRows is
  // indexed.
  if (Mode == 1 && RowsLocked && row < 10 && LockedRows[row]) return;
  Chosen = row + 1;
  if (!OnChoose) return;
  // The handler is copied because it may set OnChoose anew for the next list, which would destroy
  // the function while it runs. Closing first matters too: SetBounds and ShowList ignore an open
  // window, so the handler could not open another list in it.
  const std::function<void(int32_t)> choose = OnChoose;
  if (CloseOnChoose) Close();
  choose(Chosen);
}

// The right button's own choice, with the same copy and close order as MouseDown. It looks at
// neither the tabs nor the locked rows.
void TDorv_Form::RightMouseDown(uint8_t, int32_t X, int32_t Y) {
  Chosen = -1;
  const int32_t row = RowAt(X, Y);
  if (row < 0) return;
  Chosen = row + 1;
  if (!OnRightChoose) return;
  const std::function<void(int32_t)> choose = OnRightChoose;
  if (CloseOnRightChoose) Close();
  choose(Chosen);
}

void TDorv_Form::Paint() {
  if (FPicture >= 0) DrawMenuPicture(FPicture, FLeft, FTop, true);
  if (!Title.empty())
    Draw(LargeTitle != 0, FLeft + TitleLeft, FTop + TitleTop, TitleColor, 0, Title);
  if (!Header.empty())
    Draw(false, FLeft + HeaderLeft, FTop + HeaderTop, HeaderColor, 0, Header);
  if (!Header2.empty())
    Draw(false, FLeft + Header2Left, FTop + Header2Top, Header2Color, 0, Header2);
}

void TDorv_Form::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t top = TopRow(), slots = ShownSlots();
  bool rowHovered = false;
  for (int32_t s = 0; s < slots; ++s) {
    const int32_t row = top + s;
    // The slots were counted before the loop, and OnHover runs inside it; the test stops the loop
    // if a handler has shortened the rows.
    if (size_t(row) >= Rows.size()) break;
    const std::string& text = Rows[size_t(row)];
    const TPoint p = RowPoint(s, row);
    // The same box as in RowAt, so the highlighted row is the one a press would choose.
    const bool hovered = HoverHighlight && Handler.FMouseX >= p.X &&
                         Handler.FMouseX < p.X + 8 * Len(text) && Handler.FMouseY >= p.Y &&
                         Handler.FMouseY < p.Y + 16;
    TColor565 back = 0, font = RowColor;
    if (hovered) {
      back = FrameColour::Red;
      font = FrameColour::Green;
    } else if (Mode == 1 && RowLeft != 0 && HoverHighlight && ExtraMode == 1) {
      // Counted from 0: the third and fourth rows form the red zone, the sixth to eighth the blue
      // one. The note drawn below the rows refers to these two colours.
      if (row == 2 || row == 3) back = FrameColour::Red, font = FrameColour::White;
      else if (row >= 5 && row <= 7) back = FrameColour::Blue, font = FrameColour::White;
    }
    Draw(false, p.X, p.Y, font, back, text);
    // Runs on each paint while the mouse rests on the row. HoverRow is updated after the call, so
    // the handler can compare it with its argument to tell a newly entered row; StoredItemHover
    // relies on this order.
    if (hovered && OnHover) {
      OnHover(row);
      HoverRow = row;
    }
    // Only rows of a centred, scrolled list count for the delayed item information; other lists
    // can use OnHover.
    if (hovered && Mode == 2 && RowLeft == 0) rowHovered = true;
  }
  if (ItemHoverMode) ShowHoveredItemInfo(Handler, rowHovered);
  if (Mode == 1 && RowLeft != 0 && HoverHighlight && ExtraMode == 1)
    Draw(false, FLeft, FTop + TextTop + 11 * LineHeight + 5, FrameColour::White, 0xAAA0,
         GB("※(红,蓝)两区效用互斥,同区域只能择一"));
  if (ExtraMode == 2)
    for (int32_t t = 1; t <= 4; ++t) {
      const bool selected = t == SelectedTab;
      Draw(false, TabLeft + TabPitch * (t - 1), TabTop,
           selected ? FrameColour::White : FrameColour::Blue,
           selected ? FrameColour::Red : FrameColour::Green, GB(TabLabels[t - 1]));
    }
  // The window claims the hover before its children are painted, which leaves them the last word.
  if (Handler.FMouseX >= FLeft && Handler.FMouseX < FLeft + FWidth && Handler.FMouseY >= FTop &&
      Handler.FMouseY < FTop + FHeight)
    Handler.FHovered = this;
  PaintChildren(Handler);
}

// Shows an item's information once the mouse has rested long enough on a row. Off the rows it
// forgets the item and takes the popup away.
void TDorv_Form::ShowHoveredItemInfo(Twb_MenuHandler& Handler, bool RowHovered) {
  if (!RowHovered) {
    HoverItem = -1;
    HoverInfoPending = 0;
    Handler.ShowPopup(nullptr);
  }
  // The flag makes this happen once per hover. It is dropped before the index is checked, so an
  // entry that cannot be shown is not tried again on each frame.
  if (!HoverInfoPending || TickClock - HoverSince <= HoverInfoDelayMs) return;
  HoverInfoPending = 0;
  if (HoverItem < 0 || size_t(HoverItem) >= HoverItems.size() || !ItemInfoForm) return;
  const TListItemRef& item = HoverItems[size_t(HoverItem)];
  ItemInfoForm->ShowItemInfo(uint16_t(item.Code), item.Key, item.Byte, Handler.FMouseX,
                             Handler.FMouseY, -1);
}

// Sends a 1-based menu row to the handler of its kind; an unknown kind does nothing. Kind 105 goes
// through a callback, which may be empty.
void TDorv_Form::ChooseMenuRow(uint8_t SubKind, int32_t Row) {
  if (SubKind == 102) HerbBoxChoice(Row);
  else if (SubKind == 106) SectGoodsChoice(Row);
  else if (SubKind == 121) WaistBagChoice(Row);
  else if (SubKind == 114) MonthsChoice(Row);
  else if (SubKind == 116) NurseryChoice(Row);
  else if (SubKind == 105) {
    if (ShipListRows.MenuChoice) ShipListRows.MenuChoice(*this, Row);
  }
  else if (SubKind == 108) AutoConnectWarningOk();
  else if (SubKind == 120) ResourceDestinationChoice(Row);
  else if (SubKind == 100) DeathNoticeChoice(Row);
  else if (SubKind == 138) PlayTimeQueryChoice(Row);
}

// Callbacks through which other code supplies the ship lists' actions. They start empty, so each
// use here tests them first.
TShipListRows ShipListRows;
TStrongboxRows StrongboxRows;

void TDorv_Form::BuyShipClick() {
  if (ShipListRows.BuyShip) return ShipListRows.BuyShip(*this);
  Close();
}

// The window is closed before the callback so that the callback can open its list in this same
// window.
void TDorv_Form::BackToShipyard() {
  Close();
  if (ShipListRows.BackToShipyard) ShipListRows.BackToShipyard();
}

// Close has just ended this window's modal state, so the settings window, if it exists, is made
// modal again.
void TDorv_Form::AutoConnectWarningOk() {
  Close();
  if (MenuHandler && SpecialForm) MenuHandler->SetModal(true, SpecialForm.get());
}

// Cuts the name to 20 bytes and pads it to 24, so the counts line up in a column. A name of 4
// bytes with count 10 gets 20 spaces and then "x 10", 28 bytes in all.
std::string StoredItemLine(const std::string& Name, uint16_t Count) {
  char line[64];
  std::snprintf(line, sizeof line, "%-24s", Name.substr(0, 20).c_str());
  return line + GB("x ") + std::to_string(Count);
}

std::string StoredTakePrompt(const std::string& Name, uint16_t Count) {
  return GB("您将提领") + Name + GB("  请输入数量 1..") + std::to_string(Count);
}

std::string StoredTakeTooMany(const std::string& Name) { return GB("您没有那么多 ") + Name + GB(" 请重新输入"); }

// The hovered row's piece: the logistics lists show it as the table gives
// it, the storage box as it is stored.
void TDorv_Form::StoredItemHover(int32_t Row) {
  if (Row < 0 || size_t(Row) >= RowValues.size() || !ItemInfoForm) return;
  // Leaves the information alone while it is already open for this row, instead of showing it
  // again on each paint.
  if (ItemInfoForm->FVisible && Row == HoverRow) return;
  const uint16_t code = uint16_t(RowValues[size_t(Row)]);
  // The title is what tells the lists apart, so these three texts must match those the lists are
  // opened with; any other title is treated as the storage box.
  const bool logistics =
      Title == GB("物流中心所有物品") || Title == GB("请选择欲存放物品") || Title == GB("请选择欲提领物品");
  if (logistics) return ItemInfoForm->ShowItemInfo(code, 0, ItemRow(code).FullCharges, FLeft - 100, FTop, -1);
  if (!StageCtrl || size_t(Row) >= StageCtrl->FStoredItems.size()) return;
  // Row i is taken to be stored item i, so the rows and FStoredItems must keep the same order and
  // lose entries together.
  const Twb_StageCtrl::TStoredItemRecord* e = &StageCtrl->FStoredItems[size_t(Row)];
  ItemInfoForm->ShowItemInfo(code, e->Durability, e->Charges, FLeft - 100, FTop, -1);
}

void TDorv_Form::MonthsChoice(int32_t Row) {
  // The conversion of points into one month (row 1) or three (row 2).
  if (!MsgSender || (Row != 1 && Row != 2)) return;
  MsgSender->SendMonthFeeText(Row == 1 ? std::string("\x02") : std::string("\x02\x03"));
}

namespace {

// Does nothing while a transfer window exists, even one in another mode. The new form is
// registered with the menu handler before it is opened.
void OpenTransferWindow(uint8_t Mode) {
  if (Dorv_ItemForm) return;
  Dorv_ItemForm = std::make_unique<TDorv_ItemForm>(Mode);
  if (MenuHandler) MenuHandler->AddForm(Dorv_ItemForm.get());
  Dorv_ItemForm->Open(std::string());
}

}  // namespace

// Row 1 opens the transfer window, row 2 the list of contents. An empty chest gives a notice
// instead of an empty list.
void TDorv_Form::HerbBoxChoice(int32_t Row) {
  if (Row == 1) return OpenTransferWindow(3);
  if (Row != 2) return;
  if (OwnRole && OwnRole->IsChestEmpty()) {
    Notice(GB("药箱是空的"), 0);
    return;
  }
  OpenServerListPopup(255, 103, std::string());
}

void TDorv_Form::SectGoodsChoice(int32_t Row) {
  if (Row == 1) OpenTransferWindow(4);
  else if (Row == 2 && MsgSender) MsgSender->SendFactionCommand(SectGoodsList, std::string());
}

void TDorv_Form::WaistBagChoice(int32_t Row) {
  // Any row but 1 counts as 2. The tag lasts until SetBounds next prepares a list, which sets it
  // back to 0.
  ListTag = Row == 1 ? 1 : 2;
  if (MsgSender) MsgSender->SendActivityCommand(StorageBagContents, std::string());
}

// Reads one server a line as name, "*", address and optionally another "*" whose remainder is
// ignored: "one*host*note" gives the name "one" and the address "host". The old list is emptied
// first, so an empty text leaves no servers. Returns whether at least one line held a "*".
bool TDorv_Form::LoadServerList(const std::string& IniText) {
  for (TZov_ServerList& entry : ServerList) entry = TZov_ServerList{};
  MoveServerAddress.clear();
  // Line k fills entry k + 1: lines past the hundredth are not read, and a
  // line without "*" leaves its entry empty.
  bool any = false;
  size_t start = 0;
  for (int32_t n = 0; start < IniText.size() && n < ServerListSize; ++n) {
    size_t end = IniText.find('\n', start);
    if (end == std::string::npos) end = IniText.size();
    std::string line = IniText.substr(start, end - start);
    start = end + 1;
    // Text with CR LF line ends would otherwise leave a carriage return at the end of the address.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const size_t star = line.find('*');
    if (star == std::string::npos) continue;
    const size_t next = line.find('*', star + 1);
    ServerList[n].Name = line.substr(0, star);
    ServerList[n].Address =
        line.substr(star + 1, next == std::string::npos ? std::string::npos : next - star - 1);
    any = true;
  }
  return any;
}

namespace {
Twb_Man* OwnManOfList() { return wb_Mans ? wb_Mans->MyRole : nullptr; }
}  // namespace

// Lists the own character's lights that can be drawn and have a name, each with its duration.
void TDorv_Form::FillLights() {
  const Twb_Man* own = OwnManOfList();
  if (!own) return;
  for (const TSingleFlashPicDraw& light : own->FFlashPics) {
    const TSingleFlashPicMem* picture = light.GetPicture();
    if (!light.CanDraw() || !picture || !picture->FRecord || picture->FRecord->DisplayName.empty())
      continue;
    std::string time;
    light.DurationText(time);
    // The id is stored only after the line was accepted, which keeps RowValues in step with Rows;
    // OnLightChosen finds the light by that id.
    if (!AddLine(picture->FRecord->DisplayName + "  " + time)) break;
    RowValues.push_back(picture->FRecord->Id);
  }
}

// Looks the chosen light up again by id, because it may have ended since the list was filled; then
// no question is asked. The id goes along with the question, so the answer does not depend on
// RowValues.
void TDorv_Form::OnLightChosen(int32_t Row) {
  if (Row < 1 || Row > int32_t(RowValues.size()) || !OKCancelForm) return;
  const int32_t id = RowValues[size_t(Row - 1)];
  const Twb_Man* own = OwnManOfList();
  if (!own) return;
  for (const TSingleFlashPicDraw& light : own->FFlashPics) {
    const TSingleFlashPicMem* picture = light.GetPicture();
    if (!picture || !picture->FRecord || picture->FRecord->Id != id || !light.CanDraw()) continue;
    TDorv_Form* list = this;
    OKCancelForm->ShowConfirm(
        id, GB("是否要删除光影[") + picture->FRecord->DisplayName + "]",
        [list](bool OK, int32_t Id) { list->OnLightDeleteAnswer(OK, Id); }, TDialogOwner(*this));
    return;
  }
}

// A refusal leaves the list open. On OK the id is sent as two bytes, low byte first (258 goes out
// as 02 01), and the list closes.
void TDorv_Form::OnLightDeleteAnswer(bool OK, int32_t Id) {
  if (!OK) return;
  if (MsgSender) MsgSender->SendFamily9F(std::string("\x3A\x03", 2) + Twb_MsgSender::WordToLEBytes2(Id));
  Close();
}

void TDorv_Form::FillEffects() {
  if (OwnRole) {
    struct TPill {
      const std::unique_ptr<KTime>& Timer;
      const char* Name;
    };
    // Pill times are reckoned in seconds and turned into milliseconds: 3600 seconds with 600
    // elapsed gives 3,000,000. A timer that is missing, switched off or run out gets no row.
    const TPill pills[] = {{OwnRole->FTimer1, "煞气不减丹"},
                           {OwnRole->FTimer2, "练功丹"},
                           {OwnRole->FTimer3, "内力练功丹"}};
    for (const TPill& pill : pills) {
      if (!pill.Timer || !pill.Timer->FPeriodOn) continue;
      const int64_t elapsed = PillSecondsElapsed(*pill.Timer);
      if (elapsed < pill.Timer->FSeconds)
        AddEffectRow(GB(pill.Name), (pill.Timer->FSeconds - elapsed) * 1000);
    }
  }
  if (!EffectManager) return;
  // Effect slots are numbered from 1, so the last one equals the count. Slots without an effect or
  // a record are passed over.
  for (int32_t slot = 1; slot <= EffectManager->GetCount(); ++slot) {
    const TEffectOperator* effect = EffectManager->GetSlot(slot);
    if (effect && effect->GetRecord())
      AddEffectRow(EffectRecordName(effect->GetRecord()), effect->FParams.Remaining);
  }
}

// A name longer than 20 bytes gets no row. One under 15 bytes is padded to 16 so that the times
// line up: 练功丹 has 6 bytes and gets 10 spaces.
void TDorv_Form::AddEffectRow(const std::string& Name, int64_t Milliseconds) {
  if (Name.size() > 20) return;
  std::string name = Name;
  if (name.size() < 15) name += std::string(16 - name.size(), ' ');
  AddLine(name + TvwTime_New::FormatDuration(false, Milliseconds));
}
