// The timetable of a station's board: the stations of a route with the
// game time a vehicle reaches each, worked out here from fixed offsets and,
// for the cave routes and the ferries, the scene's double-hour.
#include <algorithm>
#include <string>

#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "social/family/wedding_record.h"
#include "travel/carts.h"
#include "travel/service_windows.h"
#include "ui/picture_button.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

// Holds the single open timetable window and works out what it lists. Open fills the drop-down
// list for a station. A chosen row goes through ListChosen to ShowRingDeparture or ShowRoute,
// which fill FStationRows and FTimeRows side by side, one entry per stop. ResetScroll must follow
// every refill, because FRowCount and the thumb position come from those rows. The line buttons
// and the thumb both work on FTopRow, from which painting starts. The drop-down is a form of its
// own, owned by the window, so it has to leave the menu handler before it is freed.
std::unique_ptr<TDorv_CartSchedule> Dorv_CartSchedule;

namespace {

// Per route 1-4: the double-hours after departure at which each position
// is reached, and the ke there.
struct TRouteOffsets {
  // Only the first Count entries of the two arrays are read; the ten-stop routes leave the last
  // two at zero.
  int32_t Count;
  // Added to the departure's double-hour, so a 1 means the stop is reached in the following one.
  uint8_t Carry[12];
  uint8_t Ke[12];
};
// Indexed by route - 1. Route 1 leaving at double-hour 1 reaches position 8 (Carry 1, Ke 5) at
// double-hour 2, ke 5.
constexpr TRouteOffsets RouteOffsets[4] = {
    {10, {0, 0, 0, 0, 0, 1, 1, 1, 2, 2}, {0, 1, 2, 5, 6, 0, 2, 5, 0, 1}},
    {10, {0, 0, 0, 0, 1, 1, 1, 1, 2, 2}, {0, 1, 4, 7, 1, 3, 4, 6, 0, 2}},
    // Route 3 reaches six stations within the departure's double-hour.
    {12, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1}, {2, 3, 4, 5, 7, 0, 1, 2, 3, 4, 5, 7}},
    {12, {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}, {2, 3, 4, 5, 7, 0, 1, 2, 4, 5, 6, 7}},
};

// Upper end of the thumb's travel. The lower end is FHeight - 50, which is 300 for the 350 pixel
// window, so the travel spans 142 pixels.
constexpr int32_t ThumbTop = 158;

// Splits the window into its two modes: ferries at stations 14 to 16, carriages elsewhere. List
// contents, row meaning, heading and highlight all depend on it.
bool IsPier(int32_t Station) { return Station >= 14 && Station <= 16; }

// The hours named here have to agree with the code below: 丑 to 酉 are the departures 1 to 9 that
// Open lists, and 戌 is the 10 after which ShowRoute falls back to 1.
std::string ServiceNote(int32_t Route) {
  if (Route <= 2) return GB("(每日的丑时到酉时，每隔一个时辰发一班车)");
  if (Route <= 4) return GB("(每日的丑时到戌时，每隔一个时辰发一班车)");
  return GB("(每日的丑时到戌时，每隔半个时辰发一艘船)");
}

// Gives 0 to 11. Without a scene the result is 0, which ShowRoute turns into a departure at 1.
uint8_t SceneDoubleHour() { return SceneCtrl ? uint8_t(SceneCtrl->FDoubleHour % 12) : 0; }

// The station and time rows of a carriage route leaving at double-hour Hour.
void FillTimes(TDorv_CartSchedule& Window, int32_t Route, int32_t Hour) {
  // Route must be 1 to 4; a ferry route would index past the table, so ShowRoute comes here only
  // for route <= 4.
  const TRouteOffsets& o = RouteOffsets[Route - 1];
  Window.FStationRows.clear();
  Window.FTimeRows.clear();
  for (int32_t i = 0; i < o.Count; ++i) {
    Window.FStationRows.push_back(std::to_string(i + 1) + "." + CartStopName(Route, i + 1));
    // The sum needs no wrap: ring departures end at 9 with a carry of at most 2, cave departures
    // at 10 with at most 1, so 11 is the highest value.
    Window.FTimeRows.push_back(CartTimeText(Hour + o.Carry[i], std::to_string(o.Ke[i]), false));
  }
}

}  // namespace

// Ke is text because a ferry line can name two at once, as in "0,4". Carriage times have blanks
// around the ke and ferry times have none: "约 丑时 2 刻" against "约 戌时0刻".
std::string CartTimeText(int32_t DoubleHour, const std::string& Ke, bool Ferry) {
  const std::string head = GB("约 ") + DoubleHourName(DoubleHour) + GB("时");
  return Ferry ? head + Ke + GB("刻") : head + " " + Ke + " " + GB("刻");
}

// --- The route list ---------------------------------------------------------------

TDorv_CartSchedulePop::TDorv_CartSchedulePop() {
  SetBounds(90, 50, 140, 200);
  FPicture = MenuPictureNumber("pelk001");
  FPageUpButton = PictureButton(this, FWidth - 17, 0, 17, 20, "scr001");
  FPageUpButton->OnClick = [this](int32_t) { PageUp(); };
  FPageDownButton = PictureButton(this, FWidth - 17, FHeight - 20, 17, 20, "scr002");
  FPageDownButton->OnClick = [this](int32_t) { PageDown(); };
}

void TDorv_CartSchedulePop::PageUp() {
  if (FPage > 0) --FPage;
}

void TDorv_CartSchedulePop::PageDown() {
  // The last page is (rows - 1) / 10, so 20 rows end at page 1 and 2 rows at page 0. The equality
  // test suffices because Open puts FPage back to 0 with each new list.
  if (FRows.empty() || FPage == (int32_t(FRows.size()) - 1) / 10) return;
  ++FPage;
}

// Returns the row counted over all pages, or -1. Bands are 18 pixels apart and only their upper 16
// react. On page 1, 167 pixels below the first band's top is band 9, offset 5, hence row 19.
int32_t TDorv_CartSchedulePop::RowAt(int32_t X, int32_t Y) const {
  const int32_t dy = Y - FTop - 10;
  if (dy < 0 || dy % 18 >= 16 || X < FLeft + 5 || X >= FLeft + 100) return -1;
  const int32_t band = dy / 18;
  const int32_t row = band + 10 * FPage;
  // The band limit keeps the margin under the tenth band from reaching a row of the next page.
  return band < 10 && row < int32_t(FRows.size()) ? row : -1;
}

void TDorv_CartSchedulePop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPictureRect(FPicture, FLeft, FTop, TRect{0, 0, FWidth, FHeight}, true);
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  for (int32_t band = 0; band < 10 && band + 10 * FPage < int32_t(FRows.size()); ++band) {
    const int32_t row = band + 10 * FPage;
    const bool lit = row == hovered;
    DrawControlText(0, FLeft + 5, FTop + 10 + 18 * band, 0, lit ? 0x07E0 : 0x001F, lit ? 0xF800 : 0, 128, 15,
                    FRows[size_t(row)], !lit);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_CartSchedulePop::MouseDown(uint8_t, int32_t X, int32_t Y) {
  const int32_t row = RowAt(X, Y);
  // A press between bands or below the last row leaves the list open.
  if (row < 0) return;
  // The list is hidden before the callback runs, so the handler finds it already closed.
  SetVisible(false);
  if (OnChosen) OnChosen(row);
}

// --- The timetable window -------------------------------------------------------------

TDorv_CartSchedule::TDorv_CartSchedule() {
  SetBounds(290, 85, 260, 350);
  SetBorderWidth(8);
  LoadFrameStyle2();
  FPicture = MenuPictureNumber("add010");
  FTrack = MenuPictureNumber("scr004");
  FField = MenuPictureNumber("yes003");
  FDropButton = PictureButton(this, 200, 46, 17, 20, "ivt005");
  FDropButton->OnClick = [this](int32_t) { ShowRouteList(); };
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->SetBounds(223, 5, 16, 16);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetVisible(true);
  FCloseButton->SetEnabled(true);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FLineUpButton = PictureButton(this, 230, 140, 12, 12, "scr007");
  FLineUpButton->OnClick = [this](int32_t) { LineUp(); };
  FLineDownButton = PictureButton(this, 230, FHeight - 32, 12, 12, "scr008");
  FLineDownButton->OnClick = [this](int32_t) { LineDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->SetBounds(231, ThumbTop, 10, 10);
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->FOrientation = 1;
  FThumb->FMinPos = ThumbTop;
  FThumb->FMaxPos = FHeight - 50;
  FThumb->SetVisible(true);
  // Dragging only changes FTopRow; on release SyncThumb moves the thumb to the exact place of the
  // row it ended on.
  FThumb->OnChange = [this] { ThumbDragged(); };
  FThumb->OnRelease = [this] { SyncThumb(); };
  FPop = std::make_unique<TDorv_CartSchedulePop>();
  FPop->OnChosen = [this](int32_t Row) { ListChosen(Row); };
  // Without a menu handler the list still exists and can be filled, but it is not registered as a
  // form.
  if (MenuHandler) {
    MenuHandler->AddForm(FPop.get());
    FPop->SetVisible(false);
  }
}

TDorv_CartSchedule::~TDorv_CartSchedule() {
  // Close resets FPop, so a window closed that way does not remove the list a second time here.
  if (FPop && MenuHandler) MenuHandler->RemoveForm(FPop.get());
}

// Needs the list made by the constructor and may be called again on the same window; the list and
// its page are then replaced.
void TDorv_CartSchedule::Open(int32_t Station) {
  FStation = uint8_t(Station);
  FPop->FRows.clear();
  FPop->FPage = 0;
  if (!IsPier(Station)) {
    // The board's own station, before any route is shown.
    FHighlight = uint8_t(Station);
    // Rows 0 to 8 are route 1 at double-hours 1 to 9 and rows 9 to 17 are route 2 likewise.
    // ListChosen and ShowRingDeparture decode row numbers by this order.
    for (int32_t route = 1; route <= 2; ++route)
      for (int32_t hour = 1; hour <= 9; ++hour)
        FPop->FRows.push_back(CartRouteName(route) + "(" + DoubleHourName(hour) + ")");
    // Row 18 is route 4 and row 19 route 3, matching kinds 3 and 4 of ShowRoute.
    FPop->FRows.push_back(CartRouteName(4));
    FPop->FRows.push_back(CartRouteName(3));
  } else {
    // Station 14 is the first stop of the ferry rows, the other two piers are the second.
    // ShowRoute leaves this highlight alone for ferries.
    FHighlight = Station == 14 ? 1 : 2;
    // A pier shows its times at once, while a carriage station waits for a choice from the list.
    ShowRoute(1);
    FPop->FRows = {CartRouteName(5), CartRouteName(6)};
  }
  ResetScroll();
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void TDorv_CartSchedule::ListChosen(int32_t Row) {
  if (IsPier(FStation)) {
    if (Row == 0 || Row == 1) ShowRoute(uint8_t(Row + 1));
  } else if (Row == 18 || Row == 19) {
    // Row 18 becomes kind 3 and row 19 kind 4.
    ShowRoute(uint8_t(Row - 15));
  } else if (Row >= 0 && Row < 18) {
    ShowRingDeparture(uint8_t(Row));
  }
}

void TDorv_CartSchedule::ShowRingDeparture(uint8_t Row) {
  const int32_t route = Row <= 8 ? 1 : 2;
  // Row 17 gives 17 - 8 = 9, the last departure of route 2.
  const uint8_t hour = uint8_t(Row <= 8 ? Row + 1 : Row - 8);
  FTitle = CartRouteShortName(route) + "(" + DoubleHourName(hour) + ")";
  FNote = ServiceNote(route);
  // The highlight is a position on the route, not a station number: station 2 is position 3 of
  // route 1.
  FHighlight = uint8_t(CartStationPosition(route, FStation));
  if (route == 1)
    FillRoute1Times(hour);
  else
    FillRoute2Times(hour);
  ResetScroll();
  FShownKind = uint8_t(route);
}

void TDorv_CartSchedule::FillRoute1Times(uint8_t Hour) { FillTimes(*this, 1, Hour); }

void TDorv_CartSchedule::FillRoute2Times(uint8_t Hour) { FillTimes(*this, 2, Hour); }

void TDorv_CartSchedule::ShowRoute(uint8_t Kind) {
  const bool pier = IsPier(FStation);
  // Carriage kinds stay 3 or 4 and ferry kinds become 5 or 6, so the value does not clash with the
  // 1 and 2 of the ring routes.
  FShownKind = uint8_t(pier ? Kind + 4 : Kind);
  // Kind 3 is the cave route back (route 4), kind 4 the cave route out.
  const int32_t route = pier ? Kind + 4 : Kind == 3 ? 4 : 3;
  FTitle = CartRouteName(route);
  FNote = ServiceNote(route);
  uint8_t h = SceneDoubleHour();
  if (route <= 4) {
    // Where the run passes late in its double-hour, the board shows the
    // run that left one double-hour earlier.
    const bool earlier = route == 4 ? (FStation == 3 || FStation == 6 || FStation == 7 || FStation == 8 || FStation == 11)
                                    : (FStation == 1 || FStation == 9 || FStation == 10 || FStation == 13);
    // The test for 0 keeps the unsigned value from wrapping to 255. Stepping back comes before the
    // fallback below: at 11 an earlier station gets 10 and keeps it, while any other station falls
    // back to 1.
    if (earlier && h > 0) --h;
    if (h == 0 || h > 10) h = 1;
    FillTimes(*this, route, h);
    FHighlight = uint8_t(CartStationPosition(route, FStation));
  } else {
    const uint8_t shown = h == 0 || h == 11 ? 1 : h;
    // Route 5 or 6 decides the arrival only at station 14, since the two far piers each set their
    // own below.
    std::string departure = "0,4", arrival = route == 5 ? "3,6" : "3,7";
    if (FStation == 15) arrival = "3,7";
    if (FStation == 16) arrival = "3,6";
    // In the last double-hour of service only the first of the two sailings is listed.
    if (h == 10) {
      departure = "0";
      arrival = "3";
    }
    // The empty third row keeps both lists at three entries.
    FStationRows = {"1." + CartStopName(route, 1), "2." + CartStopName(route, 2), std::string()};
    FTimeRows = {CartTimeText(shown, departure, true), CartTimeText(shown, arrival, true), std::string()};
  }
  ResetScroll();
}

void TDorv_CartSchedule::ShowRouteList() { FPop->Popup(FLeft + 94, FTop + 73); }

void TDorv_CartSchedule::ResetScroll() {
  FRowCount = int32_t(FStationRows.size());
  FTopRow = 0;
  FShownRows = std::min(FRowCount, ShownRows);
  SyncThumb();
}

void TDorv_CartSchedule::LineUp() {
  if (FTopRow > 0) --FTopRow;
  SyncThumb();
}

void TDorv_CartSchedule::LineDown() {
  // With 12 rows and seven in view the top row stops at 5. A list that fits gives a limit of 0 or
  // less and never moves.
  if (FTopRow < FRowCount - ShownRows) ++FTopRow;
  SyncThumb();
}

void TDorv_CartSchedule::ThumbDragged() {
  const int32_t span = FHeight - 50 - ThumbTop;
  if (FRowCount <= ShownRows || span <= 0) return;
  // The division rounds down: with 12 rows, a thumb 71 pixels into its 142 gives 5 * 71 / 142 = 2.
  FTopRow = (FRowCount - ShownRows) * (FThumb->FTop - ThumbTop) / span;
}

void TDorv_CartSchedule::SyncThumb() {
  // Also keeps the division below from meeting a zero divisor when the rows just fit.
  if (FRowCount <= ShownRows)
    FThumb->FTop = ThumbTop;
  else
    FThumb->FTop = ThumbTop + (FHeight - 50 - ThumbTop) * FTopRow / (FRowCount - ShownRows);
}

void TDorv_CartSchedule::Close() {
  // The handler must let go of the list before the reset frees it.
  if (FPop && MenuHandler) MenuHandler->RemoveForm(FPop.get());
  FPop.reset();
  if (!MenuHandler) {
    // This reset destroys the window itself, so nothing may touch a member afterwards.
    if (Dorv_CartSchedule.get() == this) Dorv_CartSchedule.reset();
    return;
  }
  MenuHandler->SetModal(false, this);
  // release empties the global at once, so other code sees no open timetable while the handler
  // takes over the disposal.
  if (Dorv_CartSchedule.get() == this) MenuHandler->DisposeForm(Dorv_CartSchedule.release());
}

void TDorv_CartSchedule::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPictureRect(FTrack, FLeft + 239, FTop + 165, TRect{0, 0, 10, 40}, true);
  DrawMenuPictureRect(FTrack, FLeft + 239, FTop + 205, TRect{0, 180, 10, 296}, true);
  // The field is put together from two cuts of one picture that meet at FLeft + 196, which is 90 +
  // 106.
  DrawMenuPictureRect(FField, FLeft + 90, FTop + 48, TRect{0, 0, 106, 32}, true);
  DrawMenuPictureRect(FField, FLeft + 196, FTop + 48, TRect{124, 0, 158, 32}, true);
  DrawControlText(2, FLeft + 64, FTop + 15, 0, 0xFFE0, 0, 300, 20, GB(IsPier(FStation) ? "渡轮时刻表" : "马车时刻表"),
                  true);
  DrawControlText(0, FLeft + 20, FTop + 56, 0, 0xFFE0, 0, 300, 20, GB("查询路线"), true);
  DrawControlText(0, FLeft + 15, FTop + 85, 0, 0xFFFF, 0, 240, 20, FNote, true);
  // Kind 0 means no route is shown yet, so the arrival heading is left out.
  if (FShownKind != 0) DrawControlText(0, FLeft + 145, FTop + 130, 0, 0xFFE0, 0, 240, 20, GB("到站时间"), true);
  DrawControlText(0, FLeft + 101, FTop + 56, 0, 0x07FF, 0, 240, 20, FTitle, true);
}

void TDorv_CartSchedule::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  for (int32_t i = 0; i < FShownRows && FTopRow + i < int32_t(FStationRows.size()); ++i) {
    const size_t entry = size_t(FTopRow + i);
    // Entries count from 0 and the highlight from 1, with 0 for none: a highlight of 3 colours
    // entry 2.
    const TColor565 colour = FHighlight != 0 && int32_t(entry) + 1 == FHighlight ? 0xF800 : 0x07FF;
    const int32_t y = FTop + 160 + 25 * i;
    DrawControlText(0, FLeft + 15, y, 0, colour, 0, 300, 20, FStationRows[entry], true);
    if (entry < FTimeRows.size()) DrawControlText(0, FLeft + 135, y, 0, colour, 0, 300, 20, FTimeRows[entry], true);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
