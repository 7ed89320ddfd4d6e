/*
 * Lays out, draws and hit-tests the numbered entries of two pop-ups. Each constructor hands
 * TNumberPop a rectangle function, and painting and hit-testing both go through it, so a changed
 * layout moves the text and the press area together. Paint and MouseDown take the window manager's
 * mouse point less the pop-up's corner, and a hit is kept in FTag.
 */
#include "ui/wb_datepop.h"

namespace {

constexpr TColor565 EntryColour = 2113;    // near-black
constexpr TColor565 HoverColour = 0x07E0;  // green
constexpr TColor565 HoverBack = 0xF800;    // on red

// Rows are 18 apart and 15 high: month 1 spans 4 to 19, month 2 starts at 22, month 12 spans 202
// to 217.
TNumberPop::TEntryRect MonthRect(int32_t N) {
  const int32_t top = 4 + 18 * (N - 1);
  return {12, top, 28, top + 15};
}

// N counts from 1, hence the N - 1. Day 26 gives column 0, row 5, so left 15 and top 117.
TNumberPop::TEntryRect DayRect(int32_t N) {
  const int32_t c = (N - 1) % 5, r = (N - 1) / 5;
  return {15 + 20 * c, 17 + 20 * r, 31 + 20 * c, 30 + 20 * r};
}

}  // namespace

std::string PopEntryText(int32_t N) { return (N < 10 ? " " : "") + std::to_string(N); }

// FTag starts at 1, so there is a valid choice before any press.
TNumberPop::TNumberPop(int32_t Count, TRectOf RectOf) : FCount(Count), FRectOf(RectOf) {
  FTag = 1;
}

int32_t TNumberPop::EntryAt(int32_t X, int32_t Y) const {
  for (int32_t n = 1; n <= FCount; ++n) {
    const TEntryRect r = FRectOf(n);
    if (X >= r.Left && X <= r.Right && Y >= r.Top && Y <= r.Bottom) return n;
  }
  return 0;
}

void TNumberPop::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, false);
  // Without a window manager no entry is highlighted, as 0 matches no number.
  const int32_t hovered =
      MenuHandler ? EntryAt(MenuHandler->FMouseX - FLeft, MenuHandler->FMouseY - FTop) : 0;
  for (int32_t n = 1; n <= FCount; ++n) {
    const TEntryRect r = FRectOf(n);
    const bool hover = n == hovered;
    DrawControlText(0, FLeft + r.Left, FTop + r.Top, 0, hover ? HoverColour : EntryColour,
                    HoverBack, 20, 15, PopEntryText(n), !hover);
  }
}

void TNumberPop::MouseDown(uint8_t, int32_t, int32_t) {
  if (!MenuHandler) return;
  const int32_t n = EntryAt(MenuHandler->FMouseX - FLeft, MenuHandler->FMouseY - FTop);
  if (n) FTag = n;
}

Twb_MonthPop::Twb_MonthPop() : TNumberPop(12, MonthRect) {
  SetBounds(194, 187, 40, 220);
  FPicture = MenuPictureNumber("new011");
}

Twb_DatePop::Twb_DatePop() : TNumberPop(30, DayRect) {
  SetBounds(313, 187, 130, 150);
  FPicture = MenuPictureNumber("new012");
}
