// The auction's windows: the auction window with the four channel columns
// and the rank query, the rank pop-up, the item selection window with its
// count question, and the item cell all of them use.
#include <algorithm>
#include <cstdio>
#include <string>

#include "chat/notice.h"
#include "engine/wb_db.h"
#include "items/wb_iteminfo.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "text/ChineseCharactersConvert.h"
#include "trade/auction.h"
#include "items/item_transfer.h"
#include "trade/shop.h"
#include "ui/form_slot.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_scroll.h"

// These slots own the two windows, and the code below tests them for null to learn whether a
// window is there. Both windows draw their pieces from VW_SellsHandle, so Close disposes of the
// windows first and resets the handler last.
std::unique_ptr<TVW_SellsMainForm> VW_SellsMainForm;
std::unique_ptr<TVW_SellsSelectObjForm> VW_SellsSelectObjForm;

namespace {

// Colours are packed as 5-6-5 bits, so 31 is full blue and 0xF800 full red.
constexpr TColor565 AuctionWhite = 0xFFFF, AuctionBlue = 31, AuctionRed = 0xF800, AuctionYellow = 0xFFE0,
                    AuctionCyan = 0x07FF, AuctionHoverBack = 0x07E0;
// Cells are 36 pixels wide and start 40 apart, which leaves a gap of 4 between neighbours.
constexpr int32_t AuctionCell = 36, AuctionPitch = 40;
// Compared with the mouse position directly, without adding FLeft and FTop. That holds because the
// auction window is placed at 0, 0; moving the window means moving this too.
const TRect RankQueryRect{113, 460, 257, 476};

// Picture names used through here need a second picture with an "s" at the end for simplified
// Chinese.
std::string AuctionPicture(const char* Name) {
  return IsSimplifiedChinese(false) ? std::string(Name) + "s" : std::string(Name);
}

void AuctionText(int32_t X, int32_t Y, TColor565 Colour, int32_t Wrap, const std::string& Text, int32_t Style = 0) {
  DrawControlText(0, X, Y, Style, Colour, 0, Wrap, 20, Text, true);
}

// The rank in characters 23-25 of a rank line, 0 when it is no number.
int32_t LineRank(const std::string& Line) {
  // A line that ends within the name part has no rank field. Past it, stoi skips leading blanks,
  // so "  7" gives 7, and it throws on blanks alone or letters, which ends as 0.
  if (Line.size() <= size_t(TVW_SellsMainForm::RankNameWidth)) return 0;
  try {
    return std::stoi(Line.substr(size_t(TVW_SellsMainForm::RankNameWidth)));
  } catch (const std::exception&) {
    return 0;
  }
}

// Takes the name part and strips the blanks on both sides, so that it can be compared with a plain
// item name. A part made of blanks alone gives an empty name.
std::string LineName(const std::string& Line) {
  std::string name = Line.substr(0, std::min(Line.size(), size_t(TVW_SellsMainForm::RankNameWidth)));
  const size_t first = name.find_first_not_of(' ');
  if (first == std::string::npos) return std::string();
  return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// Rebuilds the line from its name part, padded to full width, so the new rank lands in the same
// characters LineRank reads.
std::string LineWithRank(const std::string& Line, int32_t Rank) {
  std::string head = Line.substr(0, std::min(Line.size(), size_t(TVW_SellsMainForm::RankNameWidth)));
  head.resize(size_t(TVW_SellsMainForm::RankNameWidth), ' ');
  char rank[16];
  std::snprintf(rank, sizeof rank, "%3d", Rank);
  return head + rank;
}

}  // namespace

// --- Item cell -----------------------------------------------------------------------

TVW_SellsItemImage::TVW_SellsItemImage(Twb_GrBasic* Parent, int32_t AMode, int32_t AColumn, int32_t ARow)
    : Twb_Image(Parent), Column(AColumn), Row(ARow), Mode(AMode) {
  FVisible = 1;
  FEnabled = 1;
}

// Turns a bag cell's place in the grid into a bag slot by adding the scrolled rows; cells of other
// modes give -1. With five cells a row, top row 2, Row 1 and Column 3 give (2 + 1) * 5 + 3 = 18.
int32_t TVW_SellsItemImage::Slot() const {
  const auto* window = dynamic_cast<const TVW_SellsSelectObjForm*>(FParent);
  if (Mode != 0 || !window) return -1;
  return (window->TopRow[size_t(window->Bag())] + Row) * TVW_SellsSelectObjForm::CellColumns + Column;
}

// Looks the piece up afresh on each call, so a cell never holds a stale copy after scrolling, a
// tab change or a new selection. Mode 0 reads the open bag, mode 1 the selection, mode 2 the
// current piece of a channel. Item code 0 means an empty cell.
TSellsObjType TVW_SellsItemImage::Piece() const {
  if (!VW_SellsHandle) return {};
  switch (Mode) {
    case 0: {
      const auto* window = dynamic_cast<const TVW_SellsSelectObjForm*>(FParent);
      if (!window || !IsBagSlotUsable(window->Bag(), Slot())) return {};
      const TBagSlot& slot = OwnRole->GetBag(window->Bag())[Slot()];
      return TSellsObjType{uint16_t(slot.ItemId), int16_t(slot.Durability), slot.Charges, 0, {}};
    }
    case 1: return VW_SellsHandle->Selection[size_t(Column)][size_t(Row)];
    // Channels are numbered from 1 while Column counts from 0.
    case 2: return VW_SellsHandle->Channels[size_t(Column) + 1].Current;
    default: return {};
  }
}

void TVW_SellsItemImage::Paint() {
  const TSellsObjType piece = Piece();
  FEmpty = piece.ItemCode == 0;
  if (FEmpty) return;
  const TRect r = ScreenRect();
  FPicture = piece.ItemCode;
  if (ItemPicDB) ItemPicDB->DrawIcon(r.Left, r.Top, piece.ItemCode, uint16_t(piece.Durability), true);
  // Clearing FHovering makes the item info open once per visit of the mouse; it takes a new
  // MouseEnter to start the delay again.
  if (FHovering && TickClock - FHoverStart > HintDelayMs) {
    FHovering = false;
    if (ItemInfoForm)
      ItemInfoForm->ShowItemInfo(piece.ItemCode, uint16_t(piece.Durability), piece.Charges, FLeft, FTop, -1);
  }
}

// The last control to set FHovered during a paint pass wins, so whatever is drawn later also takes
// the mouse from what lies beneath it.
void TVW_SellsItemImage::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void TVW_SellsItemImage::MouseEnter() {
  Twb_Image::MouseEnter();
  FHoverStart = TickClock;
  FHovering = true;
}

void TVW_SellsItemImage::MouseLeave() {
  Twb_Image::MouseLeave();
  FHovering = false;
  if (MenuHandler) MenuHandler->ShowPopup(nullptr);
}

void TVW_SellsItemImage::MouseDown(uint8_t, int32_t, int32_t) {
  // A press drops the cell on its window at once.
  FHovering = false;
  if (Piece().ItemCode == 0) return;
  // Only the selection window takes drops. For a cell with another parent the cast gives null and
  // the press does nothing.
  if (auto* window = dynamic_cast<TVW_SellsSelectObjForm*>(FParent)) window->OnCellDrop(*this);
}

void TVW_SellsItemImage::RightMouseDown(uint8_t, int32_t, int32_t) {
  FHovering = false;
  if (Piece().ItemCode == 0 || !OnRightClick || !FParent) return;
  // The parent's FTag is passed as the bag number, which works because TabClick keeps the open
  // bag's number there.
  OnRightClick(FParent->FTag, Slot());
}

// --- Rank pop-up ---------------------------------------------------------------------

TDorv_MySellPop::TDorv_MySellPop() {
  SetBounds(327, 253, 250, 180);
  FPicture = MenuPictureNumber("add012");
  FVisible = 0;
  FEnabled = 1;
}

// The base method has to run first, since it makes the buttons and the thumb that are placed here.
// The thumb travels from 27 to FHeight - 36, which is 144 at a height of 180.
void TDorv_MySellPop::CreateScrollButtons() {
  TDorv_PopForm::CreateScrollButtons();
  FUpButton->SetBounds(FWidth - 23, 10, 15, 15);
  FUpButton->FPicture = MenuPictureNumber("cwugon22");
  FDownButton->SetBounds(FWidth - 23, FHeight - 21, 15, 15);
  FDownButton->FPicture = MenuPictureNumber("cwugon23");
  FThumb->SetBounds(FWidth - 22, 27, 13, 13);
  FThumb->FPicture = MenuPictureNumber("cwugon24");
  FThumb->SetMinPos(27);
  FThumb->SetMaxPos(FHeight - 36);
}

void TDorv_MySellPop::Paint() {
  if (!FVisible) return;
  // The frame is put together from two cuts of one picture: 180 pixels from its left, then source
  // columns 130 to 200, giving the full width of 250.
  DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, 180, 180}, true);
  DrawMenuPictureRect(FPicture, FLeft + 180, FTop, TRect{130, 0, 200, 180}, true);
  const int32_t track = MenuPictureNumber("cwugon21");
  // The track is drawn in two cuts as well. The first starts at 27 and is FHeight - 60 = 120 high,
  // so it ends at 147, just where the second one, 10 high, begins.
  DrawMenuPictureRect(track, FLeft + FWidth - 23, FTop + 27, TRect{0, 0, 15, FHeight - 60}, false);
  DrawMenuPictureRect(track, FLeft + FWidth - 23, FTop + FHeight - 33, TRect{0, 190, 15, 200}, false);
  if (!VW_SellsMainForm) return;
  const TVW_SellsMainForm& window = *VW_SellsMainForm;
  for (int32_t r = 0; r < FShownRows; ++r) {
    const int32_t row = FTopRow + r;
    if (row < 0 || size_t(row) >= window.CombinedList.size()) break;
    // SectionStart holds the row of each channel's heading from index 1 on. Channels without lines
    // hold -1, which no row here can equal.
    const bool heading = std::find(window.SectionStart.begin() + 1, window.SectionStart.end(), row) !=
                         window.SectionStart.end();
    DrawControlText(0, FLeft + 12, FTop + 26 + 20 * r, 0, heading ? AuctionCyan : AuctionWhite, 0, 200, 15,
                    window.CombinedList[size_t(row)], true);
  }
}

void TDorv_MySellPop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Auction window ------------------------------------------------------------------

TVW_SellsMainForm::TVW_SellsMainForm() {
  SetBounds(0, 0, 800, 548);
  FPicture = MenuPictureNumber(AuctionPicture("Frm008"));
  FVisible = 1;
  FEnabled = 1;
  CloseButton = PictureButton(this, 760, 17, 16, 20, "cls002");
  CloseButton->OnMouseDown = [] { Close(); };
  const int32_t bidX[4] = {116, 283, 449, 616}, putUpX[4] = {193, 361, 526, 694};
  const std::string bid = AuctionPicture("saf003"), putUp = AuctionPicture("saf004");
  // The lambdas take i by value, so each button keeps its own channel, 0 to 3.
  for (uint8_t i = 0; i < 4; ++i) {
    BidButtons[i] = PictureButton(this, bidX[i], 422, 60, 24, bid.c_str());
    BidButtons[i]->OnMouseDown = [this, i] { BidButtonClick(i); };
    PutUpButtons[i] = PictureButton(this, putUpX[i], 422, 60, 24, putUp.c_str());
    PutUpButtons[i]->OnMouseDown = [this, i] { PutUpButtonClick(i); };
  }
  RankPop = std::make_unique<TDorv_MySellPop>();
  if (MenuHandler) MenuHandler->AddForm(RankPop.get());
  RankPop->CreateScrollButtons();
}

TVW_SellsMainForm::~TVW_SellsMainForm() {
  // Takes the pop-up out of the menu handler before the unique_ptr frees it, so the handler keeps
  // no pointer to a dead form. After Close this does nothing, as RankPop was released there.
  if (RankPop && MenuHandler) MenuHandler->RemoveForm(RankPop.get());
}

void TVW_SellsMainForm::ShowModal() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

// Works through the global slot because it is static, and a second call returns at once. Modal
// state and the input dialog go first, then the selection window, the pop-up and the window
// itself. The handler must go last.
void TVW_SellsMainForm::Close() {
  if (!VW_SellsMainForm) return;
  if (MenuHandler) MenuHandler->SetModal(false, VW_SellsMainForm.get());
  if (TextInputForm && TextInputForm->FVisible && MenuHandler) MenuHandler->HideForm(TextInputForm.get());
  if (MsgSender) MsgSender->SendAuctionClosed();
  if (VW_SellsSelectObjForm) DisposeFormSlot(VW_SellsSelectObjForm, VW_SellsSelectObjForm.get());
  if (VW_SellsMainForm->RankPop && MenuHandler) {
    MenuHandler->SetModal(false, VW_SellsMainForm->RankPop.get());
    // release() hands the pop-up over to the menu handler for disposal; leaving it in RankPop
    // would let the destructor remove and free it again.
    MenuHandler->DisposeForm(VW_SellsMainForm->RankPop.release());
  }
  DisposeFormSlot(VW_SellsMainForm, VW_SellsMainForm.get());
  // The handler gives back every piece still selected.
  VW_SellsHandle.reset();
}

void TVW_SellsMainForm::BidButtonClick(uint8_t AChannel) {
  if (VW_SellsHandle) VW_SellsHandle->AskBid(AChannel);
}

void TVW_SellsMainForm::PutUpButtonClick(uint8_t AChannel) {
  // The auction window gives up its modal state so that the selection window can be used.
  // CloseClick on that window takes it back through ShowModal.
  if (MenuHandler) MenuHandler->SetModal(false, this);
  MadeAndRegistered(VW_SellsSelectObjForm);
  if (VW_SellsHandle) VW_SellsHandle->OpenSelection(AChannel);
}

bool TVW_SellsMainForm::RankPopVisible() const { return RankPop && RankPop->FVisible; }

// Left-aligns the name in 22 characters and right-aligns the rank in 3: "Sword" with rank 3
// becomes "Sword", 17 blanks, then "  3". Cutting the name at 40 bytes keeps the line well inside
// the 64 byte buffer.
std::string TVW_SellsMainForm::RankLine(const std::string& Name, int32_t Rank) {
  char line[64];
  std::snprintf(line, sizeof line, "%-22s%3d", Name.substr(0, 40).c_str(), Rank);
  return line;
}

// Channels outside 1 to 4 and lines beyond MaxRankLines are dropped silently. The pop-up shows a
// new line only after BuildMyItemList has run again.
void TVW_SellsMainForm::AddRankLine(uint8_t AChannel, const std::string& Line) {
  if (AChannel < 1 || AChannel > 4 || RankLists[AChannel].size() >= MaxRankLines) return;
  RankLists[AChannel].push_back(Line);
}

// Joins the four channel lists into the rows of the pop-up, with a heading before each list that
// is not empty. With 2 lines in channel 1, none in 2 and 1 in 3, the headings are at rows 0 and 3,
// SectionStart[2] stays -1 and the list has 5 rows.
void TVW_SellsMainForm::BuildMyItemList() {
  static const char* const Numerals[5] = {"", "一", "二", "三", "四"};
  CombinedList.clear();
  SectionStart.fill(-1);
  for (int32_t i = 1; i <= 4; ++i) {
    if (RankLists[size_t(i)].empty()) continue;
    SectionStart[size_t(i)] = int16_t(CombinedList.size());
    std::string heading = GB("第") + GB(Numerals[i]) + GB("频道");
    // Pads the heading to 21 bytes so the rank title stands near the rank field; max keeps a
    // longer heading from being cut.
    heading.resize(std::max(heading.size(), size_t(21)), ' ');
    CombinedList.push_back(heading + GB("顺位"));
    CombinedList.insert(CombinedList.end(), RankLists[size_t(i)].begin(), RankLists[size_t(i)].end());
  }
}

void TVW_SellsMainForm::SetRowCount() {
  if (RankPop) RankPop->SetRowCount(int32_t(CombinedList.size()));
}

// The list is built and its length set before the pop-up opens, because the pop-up paints straight
// from CombinedList.
void TVW_SellsMainForm::ShowMyItemRanks() {
  BuildMyItemList();
  SetRowCount();
  if (RankPop) RankPop->Popup(270, 410);
}

// Gives the queue place, 1 to 4, of the piece with this name. Two or more pieces of the same name
// give 0, as the name alone cannot tell which one is meant. Place 0 of the queue is not searched.
int32_t TVW_SellsMainForm::FindQueuedItem(uint8_t AChannel, const std::string& Name) {
  if (!VW_SellsHandle || AChannel < 1 || AChannel > 4) return 0;
  int32_t found = 0, matches = 0;
  const auto& queue = VW_SellsHandle->Channels[AChannel].Queue;
  for (int32_t j = 1; j <= 4; ++j)
    if (queue[size_t(j)].ItemCode != 0 && queue[size_t(j)].Name == Name) {
      found = j;
      ++matches;
    }
  return matches == 1 ? found : 0;
}

// Has two uses. With a name, the first line of that name is set to rank 1, unless its rank is 0.
// With an empty name, the whole channel moves up by one. A channel without a section in the last
// built list is left alone.
void TVW_SellsMainForm::UpdateMyItemRanks(uint8_t AChannel, const std::string& Name) {
  if (AChannel < 1 || AChannel > 4 || SectionStart[AChannel] == -1) return;
  std::vector<std::string>& lines = RankLists[AChannel];
  if (!Name.empty()) {
    for (std::string& line : lines) {
      if (LineName(line) != Name) continue;
      if (LineRank(line) != 0) {
        line = LineWithRank(line, 1);
        BuildMyItemList();
        SetRowCount();
      }
      return;
    }
    return;
  }
  if (lines.empty()) return;
  std::vector<std::string> kept;
  for (const std::string& line : lines) {
    // A line that reaches rank 0 stays for one more round and is dropped on the next call: rank 2
    // becomes 1, then 0, then the line goes. Lines without a readable rank count as 0 and go at
    // once.
    const int32_t b = LineRank(line);
    if (b == 0) continue;
    int32_t rank = b - 1;
    // Near the front the real queue place is preferred to counting down. A line at rank 5 whose
    // piece stands alone of its name at place 3 becomes 3; without a single match it becomes 4.
    if (b >= 2 && b <= 6)
      if (const int32_t j = FindQueuedItem(AChannel, LineName(line)); j != 0) rank = j;
    kept.push_back(LineWithRank(line, rank));
  }
  lines = std::move(kept);
  BuildMyItemList();
  SetRowCount();
}

// Draws one column per channel at fixed screen positions. The step between columns differs from
// row to row, so each text line has its own factor.
void TVW_SellsMainForm::DrawChannels() {
  if (!VW_SellsHandle) return;
  for (int32_t i = 0; i < 4; ++i) {
    const TChanelInfo& channel = VW_SellsHandle->Channels[size_t(i) + 1];
    if (channel.Current.ItemCode != 0) AuctionText(113 + 167 * i, 162, AuctionWhite, 182, channel.Current.Name, 1);
    AuctionText(132 + 168 * i, 187, AuctionBlue, 150, std::to_string(channel.Current.Number));
    AuctionText(123 + 170 * i, 213, AuctionWhite, 150, channel.BidderName);
    AuctionText(150 + 165 * i, 238, AuctionRed, 150, std::to_string(channel.Counter));
    const std::string price = std::to_string(channel.Price);
    // Aligns the price to the right by allowing 8 pixels a digit. In the first column 12500 starts
    // at 108 + 150 - 40 = 218, and the right edge stays at 258 whatever the length.
    AuctionText(108 + 167 * i + 150 - 8 * int32_t(price.size()), 262, AuctionYellow, 150, price);
    for (int32_t q = 0; q < 5; ++q)
      AuctionText(113 + 167 * i, 287 + 25 * q, AuctionWhite, 182, channel.Queue[size_t(q)].Name);
  }
}

void TVW_SellsMainForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  AuctionText(113, 460, AuctionYellow, 182, GB("查询自拍物品的顺位"));
  DrawChannels();
}

void TVW_SellsMainForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t x = Handler.FMouseX, y = Handler.FMouseY;
  if (x >= RankQueryRect.Left && x < RankQueryRect.Right && y >= RankQueryRect.Top && y < RankQueryRect.Bottom)
    DrawControlText(0, 113, 460, 0, AuctionRed, AuctionHoverBack, 250, 20, GB("查询自拍物品的顺位"), false);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
  // The piece cells belong to the handler's list and are painted after the children, so they lie
  // on top and win the mouse. Empty cells are skipped and cannot be hovered.
  if (VW_SellsHandle)
    for (TVW_SellsItemImage* cell : VW_SellsHandle->ItemImages)
      if (cell && cell->Piece().ItemCode != 0) cell->PaintAndHitTest(Handler);
}

void TVW_SellsMainForm::MouseDown(uint8_t, int32_t X, int32_t Y) {
  if (X < RankQueryRect.Left || X >= RankQueryRect.Right || Y < RankQueryRect.Top || Y >= RankQueryRect.Bottom)
    return;
  // FRankQueried lets the first query through whatever the clock reads. After that, presses within
  // RankQueryPauseMs of the last query are ignored.
  if (FRankQueried && TickClock - LastRankQuery <= RankQueryPauseMs) return;
  if (MsgSender) MsgSender->SendFamily94(19, 0, 0, std::string());
  LastRankQuery = TickClock;
  FRankQueried = true;
}

// --- Selection window ----------------------------------------------------------------

TVW_SellsSelectObjForm::TVW_SellsSelectObjForm() {
  SetBounds(100, 30, 549, 435);
  FPicture = MenuPictureNumber("ivt001");
  FVisible = 1;
  FEnabled = 1;
  FTag = 1;
  CloseButton = PictureButton(this, 484, 38, 16, 20, "cls002");
  CloseButton->OnMouseDown = [this] { CloseClick(); };
  OkButton = PictureButton(this, 333, 342, 56, 30, "saf001");
  OkButton->OnMouseDown = [this] { OkClick(); };
  CancelButton = PictureButton(this, 405, 342, 56, 30, "saf002");
  CancelButton->OnMouseDown = [this] { CancelClick(); };
  for (int32_t b = 1; b <= 4; ++b) {
    // Tab b stands at 16 + 50 * b and carries its bag number in FTag, which TabClick compares to
    // mark the open one.
    Twb_TabButton* tab = new Twb_TabButton(this);
    tab->SetBounds(16 + 50 * b, 187, 56, 20);
    tab->FPicture = MenuPictureNumber(AuctionPicture(("tab00" + std::to_string(b)).c_str()));
    tab->FTag = b;
    tab->FVisible = 1;
    tab->FEnabled = 1;
    tab->OnMouseDown = [this, b] { TabClick(b); };
    Tabs[size_t(b - 1)] = tab;
  }
  for (int32_t r = 0; r < CellRows; ++r)
    for (int32_t c = 0; c < CellColumns; ++c) {
      auto* cell = new TVW_SellsItemImage(this, 0, c, r);
      cell->SetBounds(66 + AuctionPitch * c, 210 + AuctionPitch * r, AuctionCell, AuctionCell);
      cell->OnRightClick = [this](int32_t ABag, int32_t ASlot) { AskCount(ABag, ASlot); };
      // Bag cells are stored row by row, while the selection cells below are stored column by
      // column.
      BagCells[size_t(r * CellColumns + c)] = cell;
    }
  for (int32_t c = 0; c < TVW_SellsHandle::Columns; ++c)
    for (int32_t r = 0; r < TVW_SellsHandle::Rows; ++r) {
      auto* cell = new TVW_SellsItemImage(this, 1, c, r);
      cell->SetBounds(320 + AuctionPitch * c, 80 + AuctionPitch * r, AuctionCell, AuctionCell);
      SelectionCells[size_t(c * TVW_SellsHandle::Rows + r)] = cell;
    }
  ScrollBar = new Twb_ScrollBar(this);
  SetUpBagGridBar(*ScrollBar);
  ScrollBar->SetBounds(269, 205, 26, 166);
  ScrollBar->FVisible = 1;
  ScrollBar->FEnabled = 1;
  ScrollBar->OnChange = [this] { ScrollChanged(); };
  // Has to come last: it marks the tabs and sets the scroll bar's range, so both must exist by
  // now.
  TabClick(1);
}

// FTag is the open bag. TopRow is kept per bag, so going back to a tab finds it scrolled as it was
// left.
void TVW_SellsSelectObjForm::TabClick(int32_t ABag) {
  if (ABag < 1 || ABag > 4) return;
  FTag = ABag;
  for (Twb_TabButton* tab : Tabs) tab->SetSelected(tab->FTag == ABag);
  UpdateScrollRange();
}

void TVW_SellsSelectObjForm::UpdateScrollRange() {
  for (int32_t b = 1; b <= 4; ++b) {
    // Counts rows of five, rounded up, less one, so the last row with items can be scrolled to the
    // top. 23 items give (23 + 4) / 5 - 1 = 4; an empty bag would give -1 and is raised to 0.
    MaxTopRow[size_t(b)] = std::max((TMirt_Store::GetBagItemCount(b) + 4) / 5 - 1, 0);
    // Pulls the scroll position back when the bag has shrunk since it was set.
    TopRow[size_t(b)] = std::min(TopRow[size_t(b)], MaxTopRow[size_t(b)]);
  }
  ScrollBar->SetParams(0, MaxTopRow[size_t(Bag())], TopRow[size_t(Bag())]);
}

void TVW_SellsSelectObjForm::ScrollChanged() {
  TopRow[size_t(Bag())] = std::clamp(ScrollBar->FPosition, 0, MaxTopRow[size_t(Bag())]);
}

// The auction window is made modal and shown again before the selection is cancelled. CancelClick
// leaves everything to the handler instead.
void TVW_SellsSelectObjForm::CloseClick() {
  if (VW_SellsMainForm) {
    VW_SellsMainForm->ShowModal();
    if (MenuHandler) MenuHandler->ShowForm(VW_SellsMainForm.get());
  }
  if (VW_SellsHandle) VW_SellsHandle->CancelSelection();
}

void TVW_SellsSelectObjForm::OkClick() {
  if (!VW_SellsHandle || !TextInputForm) return;
  if (MenuHandler) MenuHandler->HideForm(this);
  TVW_SellsHandle* handle = VW_SellsHandle.get();
  TextInputForm->ShowNumberInput(GB("请输入拍卖金额"), 0,
                                 [handle](bool OK, int32_t N) {
                                   // The answer comes later, when the auction may have been
                                   // closed. The pointer is first compared with the current
                                   // handler and used only if it is still the same one.
                                   if (VW_SellsHandle.get() == handle) handle->OnPriceAnswer(OK, N);
                                 },
                                 TDialogOwner(*this));
}

void TVW_SellsSelectObjForm::CancelClick() {
  if (VW_SellsHandle) VW_SellsHandle->CancelSelection();
}

// Moves one bag slot into the selection if it passes the checks. Empty, reserved and shortcut
// slots are refused silently; a filled waist bag, an item that cannot be transferred or one unlike
// the rest of the batch brings a notice.
void TVW_SellsSelectObjForm::SelectPiece(int32_t ABag, int32_t ASlot) {
  if (!VW_SellsHandle || !OwnRole || ABag < 1 || ABag > 4 || ASlot < 0 || ASlot >= Twb_Role::BagPlaces) return;
  TBagSlot& slot = OwnRole->GetBag(ABag)[ASlot];
  const uint16_t code = uint16_t(slot.ItemId);
  if (code == 0 || slot.State == TVW_SellsHandle::ReservedState || slot.State == TVW_SellsHandle::ShortcutState)
    return;
  if (ABag == 3 && code == TVW_SellsHandle::WaistBag && OwnRole->HasWaistBagItems())
    return Notice("请先卸下霹雳腰包上的东西");
  if (!CanTransferItem(code, 0)) return Notice("此物品不可拍卖");
  if (ABag != 3 && ItemRow(code).Price < 0) return;
  if (!VW_SellsHandle->IsSameBatch(code, int16_t(slot.Durability), slot.Charges))
    return Notice("同一批之拍卖物品必须完全相同");
  if (CheckItemActivated(code, slot.Durability, slot.Charges)) return;
  // Checked before the slot is marked: AddPiece drops a piece silently when there is no room, and
  // the slot would then stay reserved for nothing.
  if (VW_SellsHandle->SelectedCount > TVW_SellsHandle::Places - 1) return;
  AddPiece(TSellsObjType{code, int16_t(slot.Durability), slot.Charges, 0, ItemName(code)});
  // The item stays in the bag and is only marked, which keeps the same slot from being chosen
  // twice.
  slot.State = TVW_SellsHandle::ReservedState;
}

// Takes the first free place, since pieces given back can leave gaps in the middle. SelectedCount
// rises only when a place is filled, so it keeps matching the places in use.
void TVW_SellsSelectObjForm::AddPiece(const TSellsObjType& Piece) {
  if (!VW_SellsHandle || VW_SellsHandle->SelectedCount > TVW_SellsHandle::Places - 1) return;
  for (int32_t i = 0; i < TVW_SellsHandle::Places; ++i) {
    TSellsObjType& place = VW_SellsHandle->Place(i);
    if (place.ItemCode != 0) continue;
    place = Piece;
    ++VW_SellsHandle->SelectedCount;
    return;
  }
}

// Pressing a bag cell selects its piece, and pressing a selection cell gives the piece back.
void TVW_SellsSelectObjForm::OnCellDrop(const TVW_SellsItemImage& Cell) {
  if (!VW_SellsHandle) return;
  if (Cell.Mode == 0) {
    if (VW_SellsHandle->SelectedCount < TVW_SellsHandle::Places) SelectPiece(Bag(), Cell.Slot());
    return;
  }
  if (Cell.Mode != 1) return;
  TSellsObjType& place = VW_SellsHandle->Selection[size_t(Cell.Column)][size_t(Cell.Row)];
  if (place.ItemCode == 0) return;
  VW_SellsHandle->SelectedCount = std::max(VW_SellsHandle->SelectedCount - 1, 0);
  // A selected piece does not know its slot, so it is released by code, durability and charges.
  // This must come before place is cleared, because place is a reference to the values passed
  // here.
  ReleaseReservedItem(place.ItemCode, uint16_t(place.Durability), place.Charges);
  place = TSellsObjType{};
}

// Lists the slots holding pieces equal to the one asked about, at most Places of them. It compares
// with the FAsk fields, so AskCount must set them first.
std::vector<int32_t> TVW_SellsSelectObjForm::CollectPieces(int32_t ABag) const {
  std::vector<int32_t> slots;
  if (!OwnRole || ABag < 1 || ABag > 4) return slots;
  const int32_t top = std::min(TMirt_Store::GetBagItemCount(ABag), int32_t(Twb_Role::BagPlaces));
  const TBagSlot* bag = OwnRole->GetBag(ABag);
  for (int32_t s = 0; s < top && slots.size() < size_t(TVW_SellsHandle::Places); ++s)
    if (uint16_t(bag[s].ItemId) == FAskCode && int16_t(bag[s].Durability) == FAskDurability &&
        bag[s].Charges == FAskCharges && bag[s].State != TVW_SellsHandle::ShortcutState &&
        bag[s].State != TVW_SellsHandle::ReservedState)
      slots.push_back(s);
  return slots;
}

// Remembers the piece, gathers its equals and asks how many to put up. The candidates are kept in
// FCandidates for OnCountAnswer.
void TVW_SellsSelectObjForm::AskCount(int32_t ABag, int32_t ASlot) {
  if (!VW_SellsHandle || !OwnRole || ABag < 1 || ABag > 4 || ASlot < 0 || ASlot >= Twb_Role::BagPlaces) return;
  const TBagSlot& slot = OwnRole->GetBag(ABag)[ASlot];
  FAskCode = uint16_t(slot.ItemId);
  FAskDurability = int16_t(slot.Durability);
  FAskCharges = slot.Charges;
  FAskBag = ABag;
  if (ABag == 3 && FAskCode == TVW_SellsHandle::WaistBag && OwnRole->HasWaistBagItems())
    return Notice("请先卸下霹雳腰包上的东西");
  if (!CanTransferItem(FAskCode, 0)) return Notice("此物品不可拍卖");
  const int32_t n = VW_SellsHandle->SelectedCount;
  FCandidates = CollectPieces(ABag);
  if (n >= TVW_SellsHandle::Places) return;
  // Limited by both the equal pieces and the room left: 7 equal pieces with 4 free places give a
  // maximum of 4.
  FAskMaximum = std::min(int32_t(FCandidates.size()), TVW_SellsHandle::Places - n);
  if (!TextInputForm) return;
  TextInputForm->ShowNumberInput(GB("请输入要拍卖") + ItemName(FAskCode) + GB("的数量") + "(1.." +
                                     std::to_string(FAskMaximum) + ")",
                                 0, [this](bool OK, int32_t N) { OnCountAnswer(OK, N); }, TDialogOwner(*this));
}

void TVW_SellsSelectObjForm::OnCountAnswer(bool OK, int32_t Answer) {
  // Modal state is taken back whether or not the question was confirmed, or the window would stay
  // without it after a cancel.
  if (MenuHandler) MenuHandler->SetModal(true, this);
  if (!OK) return;
  const int32_t k = std::min(Answer, FAskMaximum);
  // An answer of 0 or less selects nothing. SelectPiece checks each slot again, so one that was
  // reserved while the question was open is refused.
  for (int32_t i = 0; i < k && size_t(i) < FCandidates.size(); ++i) SelectPiece(FAskBag, FCandidates[size_t(i)]);
}

void TVW_SellsSelectObjForm::Paint() { DrawMenuPicture(FPicture, FLeft, FTop, true); }

void TVW_SellsSelectObjForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildrenTabsFirst(Handler, Tabs);
}
