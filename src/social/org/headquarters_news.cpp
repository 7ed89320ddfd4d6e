/*
 * Builds and paints two scrolled two-column lists, one for war news and one for bids. Each
 * window's Open decodes a raw byte record into FColumn1 and FColumn2, then calls ShowRows, which
 * derives the row counts, places the thumb and takes focus and modality. From then on FTopRow is
 * the shared state: buttons, track clicks and thumb drags change it, and painting and hit testing
 * read it. Both columns must stay the same length, since one entry index serves both. A window
 * closes by emptying its columns and giving up its global slot.
 */
#include "engine/game_clock.h"
#include "social/org/headquarters_news.h"

#include <algorithm>

#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"

std::unique_ptr<TDorv_OrgsNews> Dorv_OrgsNews;
std::unique_ptr<TDorv_OrgCompetePrice> Dorv_OrgCompetePrice;

namespace {

// The bidding list shows at most this many bids; a body could carry some
// seven thousand, far more than any headquarters draws.
constexpr int32_t MostListedBids = 1000;

// The filler drops Number, so the order of the entries alone decides the index:
// HeadquartersName(1) reads entry 0 and HeadquartersName(8) entry 7.
#define HEADQUARTERS_NAME_FILLER(Number, Text) Text,
constexpr const char* HeadquartersNameTexts[8] = {
#include "social/org/headquarters_names.def"
};
#undef HEADQUARTERS_NAME_FILLER

// All list coordinates are relative to the window; callers add FLeft and FTop to draw, or subtract
// them to hit-test.
constexpr int32_t ListRowLeft = 80, ListRowRight = 504, ListRowTop = 110, ListRowPitch = 20, ListRowHeight = 16;
constexpr int32_t ListTrackLeft = 520, ListTrackRight = 530;
constexpr int32_t SecondColumnLeft = 312;
constexpr int32_t ColumnWrap = 192;
// Every byte of a row's text is 8 pixels wide in the list font.
constexpr int32_t PixelsPerByte = 8;
constexpr TColor565 ListYellow = 0xFFE0, ListWhite = 0xFFFF, ListRed = 0xF800;

// One step of building a row text: the running text is cut to Cap bytes
// after Part joins it.
struct TCappedPart {
  std::string Part;
  size_t Cap;
};

// Cap limits the whole running text, not the part just added. With the caps 21, 27 and 28, a
// 20-byte name plus "(" makes 21, three GB characters bring it to 27 and ")" to 28. A 22-byte name
// plus "(" is cut back to 21, so the bracket is lost.
std::string JoinCappedParts(const std::vector<TCappedPart>& Parts) {
  std::string text;
  for (const TCappedPart& step : Parts) {
    text += step.Part;
    if (text.size() > step.Cap) text.resize(step.Cap);
  }
  return text;
}

// The C++ remainder takes the sign of Value; adding Divisor brings it into 0..Divisor-1. With -1
// and 12 the remainder -1 becomes 11, so a negative time cannot give FormatWarEnd a negative
// index.
int32_t KeFloorMod(int32_t Value, int32_t Divisor) {
  const int32_t r = Value % Divisor;
  return r < 0 ? r + Divisor : r;
}

// Empty when the manager, the role or the organisation is absent. An empty result would equal an
// empty side name, so Open tests NewsOwnOrgKnown before comparing.
std::string NewsOwnOrgName() {
  if (!OrgManager || !OwnRole) return std::string();
  const Twb_Organization* org = OrgManager->GetOrg(OrgManager->IndexOf(int16_t(OwnRole->GetOrgId())));
  return org ? org->FName : std::string();
}

bool NewsOwnOrgKnown() {
  return OrgManager && OwnRole && OrgManager->GetOrg(OrgManager->IndexOf(int16_t(OwnRole->GetOrgId())));
}

}  // namespace

std::string HeadquartersName(int32_t Number) {
  if (Number < 1 || Number > 8) return std::string();
  return GB(HeadquartersNameTexts[Number - 1]);
}

// --- The scrolled list ------------------------------------------------------

TDorv_ScrolledListWindow::TDorv_ScrolledListWindow() {
  SetBounds(105, 65, 599, 422);
  FPicture = MenuPictureNumber("alf001");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(555, 27, 16, 16);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FUpButton = new Twb_Button(this);
  FUpButton->FPicture = MenuPictureNumber("scr007");
  FUpButton->SetBounds(519, 87, 12, 12);
  FUpButton->OnMouseDown = [this] { ScrollUp(); };
  FDownButton = new Twb_Button(this);
  FDownButton->FPicture = MenuPictureNumber("scr008");
  FDownButton->SetBounds(519, 316, 12, 12);
  FDownButton->OnMouseDown = [this] { ScrollDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FOrientation = 1;
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->SetBounds(520, ThumbMin, 10, 10);
  FThumb->SetMinPos(ThumbMin);
  FThumb->SetMaxPos(ThumbMax);
  // During a drag only FTopRow follows the thumb; a negative answer leaves the list where it is.
  // On release PlaceThumb moves the thumb to the spot that belongs to the row reached.
  FThumb->OnChange = [this] {
    const int32_t top = FThumb->TopRowAtThumb(FRowCount, VisibleRows);
    if (top >= 0) FTopRow = top;
  };
  FThumb->OnRelease = [this] { PlaceThumb(); };
}

void TDorv_ScrolledListWindow::ScrollUp() {
  if (FTopRow >= 1) --FTopRow;
  PlaceThumb();
}

void TDorv_ScrolledListWindow::ScrollDown() {
  // The last top row still fills the view: 20 rows stop at 9. With 11 rows or fewer the difference
  // is zero or negative, so the list never moves.
  if (FTopRow < FRowCount - VisibleRows) ++FTopRow;
  PlaceThumb();
}

void TDorv_ScrolledListWindow::PlaceThumb() { FThumb->PlaceForTopRow(FTopRow, FRowCount, VisibleRows); }

// Rows start every 20 pixels but react over 16, both edges included. Relative to the window, y 130
// to 146 is row 1, while 127 to 129 falls in the gap and gives -1.
int32_t TDorv_ScrolledListWindow::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  for (int32_t i = 0; i < FVisibleRows; ++i)
    if (x >= ListRowLeft && x <= ListRowRight && y >= ListRowTop + ListRowPitch * i && y <= ListRowTop + ListRowHeight + ListRowPitch * i)
      return i;
  return -1;
}

void TDorv_ScrolledListWindow::ShowRows() {
  FRowCount = int32_t(FColumn1.size());
  FColumn2.resize(FColumn1.size());
  // At top row 0, 4 rows give 4 visible and 40 rows give 11. RowAt and PaintRows both loop up to
  // this count, so it must be set before either is used.
  FVisibleRows = FTopRow + VisibleRows > FRowCount ? FRowCount : VisibleRows;
  PlaceThumb();
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TDorv_ScrolledListWindow::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (x >= ListTrackLeft && x <= ListTrackRight && y >= ThumbMin && y <= ThumbMax) {
    // A click on the track moves one row towards the click, not a page. The thumb's FTop is
    // compared with y relative to the window because the thumb's bounds are set inside it.
    if (y < FThumb->FTop) ScrollUp();
    else ScrollDown();
    return;
  }
  const int32_t row = RowAt(X, Y);
  // The selection is an index into the columns, not a view row, so it stays on its entry while the
  // list scrolls and may lie outside the view.
  if (row >= 0 && row + FTopRow < FRowCount) FSelected = row + FTopRow;
}

int32_t TDorv_ScrolledListWindow::SecondColumnX(const std::string&) const { return SecondColumnLeft; }

void TDorv_ScrolledListWindow::PaintRows(Twb_MenuHandler& Handler) {
  const int32_t hovered = MouseInside(Handler) ? RowAt(Handler.FMouseX, Handler.FMouseY) : -1;
  const auto draw = [&](int32_t View, TColor565 Font, TColor565 Back) {
    const size_t entry = size_t(FTopRow + View);
    // The entry is checked against the column itself, so a view row past the end draws nothing.
    if (entry >= FColumn1.size()) return;
    const int32_t y = FTop + ListRowTop + ListRowPitch * View;
    DrawControlText(0, FLeft + ListRowLeft, y, 0, Font, Back, ColumnWrap, 20, FColumn1[entry], Back == 0);
    DrawControlText(0, FLeft + SecondColumnX(FColumn2[entry]), y, 0, Font, Back, ColumnWrap, 20,
                    FColumn2[entry], Back == 0);
  };
  for (int32_t i = 0; i < FVisibleRows; ++i) draw(i, i == hovered ? ListYellow : ListWhite, i == hovered ? ListRed : 0);
  // The selected row is drawn again after the plain pass, so its yellow text lies over the white.
  // A selection scrolled out of view is skipped.
  const int32_t selected = FSelected - FTopRow;
  if (selected >= 0 && selected < FVisibleRows) draw(selected, ListYellow, 0);
}

void TDorv_ScrolledListWindow::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  PaintHeaders();
  PaintRows(Handler);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- The war news -----------------------------------------------------------

TDorv_OrgsNews::TDorv_OrgsNews() {
  FExtraPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "alf004s" : "alf004");
}

std::string TDorv_OrgsNews::FormatWarEnd(int32_t Ke) {
  if (Ke == 0) return std::string();
  static const char* const Branches[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                           "午", "未", "申", "酉", "戌", "亥"};
  // Each unit is the remainder within the next larger one, divided by its own length; whole years
  // drop out. Month and day count from 1, hour is a zero-based index into Branches, and ke is what
  // is left of the double-hour.
  const int32_t month = KeFloorMod(Ke, KePerYear) / KePerMonth + 1;
  const int32_t day = KeFloorMod(Ke, KePerMonth) / KePerDay + 1;
  const int32_t hour = KeFloorMod(Ke, KePerDay) / KePerDoubleHour;
  const int32_t ke = KeFloorMod(Ke, KePerDoubleHour);
  return std::to_string(month) + GB("月") + std::to_string(day) + GB("日") + GB(Branches[hour]) + GB("时") +
         std::to_string(ke) + GB("刻");
}

void TDorv_OrgsNews::Open(const std::string& Record) {
  FRecord = Record.substr(0, RecordSize);
  FRecord.resize(RecordSize, '\0');
  FColumn1.clear();
  FColumn2.clear();
  // Without the own organisation no sentence can be phrased from its side, so the columns stay
  // empty and ShowRows is not reached.
  if (!NewsOwnOrgKnown()) return;
  const std::string own = NewsOwnOrgName();
  RecordReader reader(FRecord);
  TShortString<20> allies[Allies];
  // The read order is the record's layout: 30 allies of 21 bytes, three sides of 23 and a 4-byte
  // time make 630 + 69 + 4 = 703. The allies come first here although they are listed last.
  for (TShortString<20>& ally : allies) reader.Str(ally);
  TShortString<22> sides[3];
  for (TShortString<22>& side : sides) reader.Str(side);
  const int32_t warEnd = reader.I32();
  const std::string a = sides[0].Text(), b = sides[1].Text(), c = sides[2].Text();
  const std::string z = GB("，战争结束时间：") + FormatWarEnd(warEnd);
  const std::string war = GB("宣战"), help = GB("求援"), toward = GB("向"), joint = "_";
  if (!a.empty()) {
    // Side a declared war on b and may have asked c for help. The first side equal to the own name
    // sets the wording; if none matches, no war row is added and only allies are listed.
    if (a == own) {
      FColumn1.push_back(JoinCappedParts({{b + "(", 21}, {GB("被宣战"), 27}, {")", 28}}));
      // The caps assume 20-byte names: 8 + 20 = 28, then 4 more for 32. The optional help clause
      // continues the same count up to 81, and the end time in z is added after the capping, so it
      // is never cut.
      std::vector<TCappedPart> parts = {{GB("本组织向") + b, 28}, {war, 32}};
      if (!c.empty())
        parts.insert(parts.end(), {{joint, 33}, {GB("而"), 35}, {b, 55}, {toward, 57}, {c, 77}, {help, 81}});
      FColumn2.push_back(JoinCappedParts(parts) + z);
    } else if (b == own) {
      FColumn1.push_back(JoinCappedParts({{a + "(", 21}, {war, 25}, {")", 26}}));
      std::vector<TCappedPart> parts = {{a + toward, 22}, {GB("我方宣战"), 30}};
      if (!c.empty()) parts.insert(parts.end(), {{joint, 31}, {GB("本组织向"), 39}, {c, 59}, {help, 63}});
      FColumn2.push_back(JoinCappedParts(parts) + z);
    } else if (c == own) {
      FColumn1.push_back(JoinCappedParts({{a + "(", 21}, {help, 25}, {")", 26}}));
      FColumn2.push_back(JoinCappedParts({{a + toward, 22},
                                     {b, 42},
                                     {war, 46},
                                     {joint, 47},
                                     {b, 67},
                                     {toward, 69},
                                     {GB("我方求援"), 77}}) +
                         z);
    }
  }
  if (!FColumn2.empty()) {
    // Column 2 wraps at 192 pixels: blank rows keep the columns in step.
    const size_t width = size_t(PixelsPerByte) * FColumn2[0].size();
    // A 10-byte name without a help clause gives 22 bytes, and a 16-byte label with a 14-byte time
    // makes 52. That is 416 pixels or three lines, hence two blank rows.
    const size_t blanks = width <= 192 ? 0 : width <= 384 ? 1 : width <= 576 ? 2 : 3;
    for (size_t i = 0; i < blanks; ++i) {
      FColumn1.emplace_back();
      FColumn2.emplace_back();
    }
  }
  // Empty ally slots are skipped wherever they stand, so gaps in the record leave no gaps in the
  // list.
  for (const TShortString<20>& ally : allies)
    if (!ally.Empty()) {
      FColumn1.push_back(ally.Text());
      FColumn2.push_back(GB("挡幅"));
    }
  ShowRows();
}

void TDorv_OrgsNews::PaintHeaders() {
  DrawMenuPicture(FExtraPicture, FLeft + 121, FTop + 26, true);
  DrawControlText(0, FLeft + 80, FTop + 90, 0, ListYellow, 0, 300, 20, GB("---------组织名称---------"), true);
  DrawControlText(0, FLeft + 312, FTop + 90, 0, ListYellow, 0, 300, 20, GB("----------状态----------"), true);
}

void TDorv_OrgsNews::Close() {
  FColumn1.clear();
  FColumn2.clear();
  DisposeFormSlot(Dorv_OrgsNews, this);
}

void ShowOrgsNews(const std::string& Record) {
  // The window of an earlier message is freed, not left registered.
  if (Dorv_OrgsNews) {
    // The handler works with raw form pointers, so modality and registration are withdrawn while
    // the window still exists; reset comes after.
    if (MenuHandler) {
      MenuHandler->SetModal(false, Dorv_OrgsNews.get());
      MenuHandler->RemoveForm(Dorv_OrgsNews.get());
    }
    Dorv_OrgsNews.reset();
  }
  Dorv_OrgsNews = std::make_unique<TDorv_OrgsNews>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_OrgsNews.get());
  // Open runs after AddForm because it ends in ShowRows, which asks the handler to focus this form
  // and make it modal.
  Dorv_OrgsNews->Open(Record);
}

// --- The bidding list -------------------------------------------------------

void TDorv_OrgCompetePrice::Open(int32_t Index, const std::string& Records) {
  FColumn1.clear();
  FColumn2.clear();
  if (Index < 1 || Index > 8) return;
  FTitle = GB("「") + HeadquartersName(Index) + GB("」") + GB("竞标情况");
  RecordReader reader(Records);
  for (int32_t number = 1; reader.Remaining() > 0 && number <= MostListedBids; ++number) {
    const size_t length = reader.U8();
    // The length byte is already consumed, so the name and the 8-byte bid must both remain. A
    // 5-byte name needs 13 more bytes; with 12 the loop ends without a partial row.
    if (reader.Remaining() < length + 8) break;
    const std::string name = reader.Text(length);
    const int64_t bid = reader.I64();
    FColumn1.push_back(std::to_string(number) + "_" + name);
    FColumn2.push_back(std::to_string(bid));
  }
  ShowRows();
}

int32_t TDorv_OrgCompetePrice::SecondColumnX(const std::string& Text) const {
  // The text ends at x 488 whatever its length: "1500" starts at 456. Even the longest 64-bit
  // number, 20 characters with its sign, starts at 328, still right of the column's usual left
  // edge at 312.
  return 488 - PixelsPerByte * int32_t(Text.size());
}

void TDorv_OrgCompetePrice::PaintHeaders() {
  DrawControlText(2, FLeft + 180, FTop + 41, 0, ListYellow, 0, 300, 20, FTitle, true);
  DrawControlText(0, FLeft + 80, FTop + 90, 0, ListYellow, 0, 300, 20, GB("---------组织名称---------"), true);
  DrawControlText(0, FLeft + 312, FTop + 90, 0, ListYellow, 0, 300, 20, GB("---------竞标价---------"), true);
}

void TDorv_OrgCompetePrice::Close() {
  FColumn1.clear();
  FColumn2.clear();
  // The slot owns this window, so the call stays last and no member is used after it.
  DisposeFormSlot(Dorv_OrgCompetePrice, this);
}
