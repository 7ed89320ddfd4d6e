// The scrolled list window base and the feature routines.
#include "engine/game_clock.h"
#include "ui/dorv_menu.h"

#include "platform/errors.h"
#include "platform/gb_text.h"
#include "ui/wb_dialogs.h"

TDorv_ScrollForm::TDorv_ScrollForm() {
  SetBorderWidth(8);
  LoadFrameStyle2();
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  // Close is virtual, so the press runs the subclass's override.
  FCloseButton->OnMouseDown = [this] { Close(); };
  FUpButton = new Twb_Button(this);
  FUpButton->OnMouseDown = [this] { LineUp(); };
  FDownButton = new Twb_Button(this);
  FDownButton->OnMouseDown = [this] { LineDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FOrientation = 1;
  FThumb->OnChange = [this] { ThumbDragged(); };
  // Dragging changes only FTopRow; letting go snaps the thumb to the exact place of that row.
  FThumb->OnRelease = [this] { SyncThumb(); };
}

void TDorv_ScrollForm::LineUp() {
  if (FTopRow < 1) return;
  FTopRow -= 1;
  SyncThumb();
}

void TDorv_ScrollForm::LineDown() {
  // The last top row is FRowCount - FVisibleRows: 14 rows with 4 visible stop at 10. When all rows
  // fit, the difference is zero or less and nothing scrolls.
  if (FTopRow >= FRowCount - FVisibleRows) return;
  FTopRow += 1;
  SyncThumb();
}

void TDorv_ScrollForm::ThumbDragged() {
  // A thumb range of zero or less leaves the rows where they are.
  const int32_t top = FThumb->TopRowAtThumb(FRowCount, FVisibleRows);
  if (top >= 0) FTopRow = top;
}

void TDorv_ScrollForm::SyncThumb() { FThumb->PlaceForTopRow(FTopRow, FRowCount, FVisibleRows); }

std::string GameTimeToText(uint32_t Ke) {
  if (Ke / KePerYear >= 256) throw ERangeError("game time beyond 255 years");
  static const char* const Hours[12] = {"子", "丑", "寅", "卯", "辰", "巳",
                                        "午", "未", "申", "酉", "戌", "亥"};
  // Each remainder drops the larger units, and year, month and day count from 1. Ke 37547 leaves
  // 2987 after one year, 107 after one month and 11 after one day: year 2, month 2, day 2,
  // double-hour 1, ke 3.
  const uint32_t year = Ke / KePerYear + 1, month = Ke % KePerYear / KePerMonth + 1;
  const uint32_t day = Ke % KePerMonth / KePerDay + 1, hour = Ke % KePerDay / KePerDoubleHour;
  return GB("青岚") + std::to_string(year) + GB("年") + std::to_string(month) + GB("月") +
         std::to_string(day) + GB("日") + GB(Hours[hour]) + GB("时") + std::to_string(Ke % KePerDoubleHour) +
         GB("刻");
}

int32_t DirectionOf8(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  // Widening to double before subtracting keeps far-apart coordinates from overflowing. dy is
  // turned round because screen Y grows downwards.
  const double dx = double(X1) - X2, dy = double(Y2) - Y1, t = 0.41421;
  const auto sign = [](double V) { return V > 0 ? 1 : V < 0 ? -1 : 0; };
  // Each sign tells on which side of one of the four sector borders the point lies.
  const int a = sign(t * dx - dy), b = sign(dx - t * dy), c = sign(dx + t * dy),
            d = sign(t * dx + dy);
  int32_t r = 0;
  // Each sector includes one of its borders and excludes the other, so a border point has one
  // direction. Equal points make all four signs 0, no strict test passes and r stays 0.
  if (c >= 0 && b < 0) r = 0;
  if (d >= 0 && c < 0) r = 1;
  if (a <= 0 && d < 0) r = 2;
  if (b <= 0 && a > 0) r = 3;
  if (c <= 0 && b > 0) r = 4;
  if (d <= 0 && c > 0) r = 5;
  if (a >= 0 && d > 0) r = 6;
  if (b >= 0 && a < 0) r = 7;
  return r;
}

int32_t FacingToward(int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
  // Half a turn is 4 steps, so equal points give 4 here, not 0.
  return (DirectionOf8(X1, Y1, X2, Y2) + 4) % 8;
}

bool IsWedGiftBag1Kind(uint8_t Kind) { return Kind <= 9; }
bool IsWedGiftBag2Kind(uint8_t Kind) { return Kind >= 10 && Kind <= 17; }
bool IsWedGiftBag3Kind(uint8_t Kind) { return (Kind >= 18 && Kind <= 33) || (Kind >= 35 && Kind <= 39); }
bool IsWedGiftBag4Kind(uint8_t Kind) { return Kind == 34; }
