/*
 * Shows a grid of eight days by four rows of wedding slots and lets the player pick one free slot,
 * which goes to the server only when OK is pressed. Load fills the grid from a message body; a
 * click in MouseDown leads to a confirm question, and the answer writes or clears the own name in
 * the local grid and moves the pending pick. OnOk turns that pick into a game time and sends it.
 * The selected, pending and booked slots are three separate day and row pairs, with NoSlot for
 * none. Load must run before clicks count, because it sets the mode and the base time.
 */
#include "social/family/wedding_booking.h"

#include "chat/notice.h"
#include "frame/wb_commandform.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/ascii_text.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/message_body.h"
#include "social/family/wedding_record.h"
#include "text/ChineseCharactersConvert.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "world/wb_man.h"
#include "world/wb_man_type.h"

std::unique_ptr<TDorv_BookWedding> Dorv_BookWedding;

namespace {

// Cells stand 72 by 42 apart but are only 64 by 40 in size, so the gaps between them belong to no
// cell. The cell of day 2, row 1 starts at 104 + 144 = 248, 124 + 42 = 166 within the window.
constexpr int32_t BookingGridLeft = 104, BookingGridTop = 124, BookingColumnStep = 72, BookingRowStep = 42;
constexpr int32_t BookingCellWidth = 64, BookingCellHeight = 40;
constexpr int32_t BookingDoubleHoursPerRow = 3, BookingDoubleHoursPerDay = 12, BookingDaysPerMonth = 30;
// A free slot may be booked from four double-hours before its start, and
// a pick undone from two.
constexpr int32_t BookingBookLead = 4, BookingUndoLead = 2;
// One byte for the slot number, then the wedding record itself.
constexpr size_t BookingSlotRecordSize = 1 + TWeddingRecord::Size;
constexpr TColor565 BookingYellow = 0xFFE0, BookingWhite = 0xFFFF, BookingBlue = 0x001F,
                    BookingHintBack = 0xA800;

std::string BookingOwnName() {
  const Twb_Man* own = OwnMan();
  return own ? own->GetName() : std::string();
}

// Without a scene the hour counts as 0, the start of the first column's day.
int32_t BookingCurrentDoubleHour() { return SceneCtrl ? SceneCtrl->FDoubleHour : 0; }

}  // namespace

TDorv_BookWedding::TDorv_BookWedding() {
  SetBounds(30, 100, 739, 370);
  FPicture = MenuPictureNumber(IsSimplifiedChinese(false) ? "mag002s" : "mag002");
  FOkButton = new Twb_Button(this);
  FOkButton->FPicture = MenuPictureNumber("Buy002");
  FOkButton->SetBounds(285, 303, 56, 30);
  FOkButton->OnMouseDown = [this] { OnOk(); };
  FCloseButton = new Twb_Button(this);
  FCloseButton->FPicture = MenuPictureNumber("Buy003");
  FCloseButton->SetBounds(407, 303, 56, 30);
  FCloseButton->OnMouseDown = [this] { Close(); };
}

void TDorv_BookWedding::BuildCalendar() {
  const TWeddingDate start = WeddingDateOf(FBaseTime);
  // With a start on day 28 of month 12, i = 3 gives day 31, which becomes day 1 of month 12 % 12 +
  // 1 = 1. One wrap is enough, since eight columns cannot cross two month ends.
  for (int32_t i = 0; i < Days; ++i) {
    int32_t month = start.Month, day = start.Day + i;
    if (day > BookingDaysPerMonth) {
      day -= BookingDaysPerMonth;
      month = month % 12 + 1;
    }
    FMonthText[i] = TwoCharNumber(month);
    FDayText[i] = TwoCharNumber(day);
  }
}

// Names are written only through here, so the two drawn lines match the stored name. What the
// second cut leaves over is not drawn, but the full name stays in the slot for FindOwnBooking to
// compare.
void TDorv_BookWedding::SetSlotName(int32_t Day, int32_t Row, const std::string& Name) {
  FSlots[Day][Row].Name = Name;
  std::string rest, unused;
  FNameLine1[Day][Row] = CutNameLine(Name, rest);
  FNameLine2[Day][Row] = CutNameLine(rest, unused);
}

void TDorv_BookWedding::Load(uint8_t Mode, const std::string& Body) {
  FBaseTime = BodyInt32(Body, 0);
  BuildCalendar();
  // The list carries only some of the slots, so the whole grid is emptied first; a slot the list
  // leaves out then counts as free.
  for (int32_t c = 0; c < Days; ++c)
    for (int32_t r = 0; r < Rows; ++r) {
      FSlots[c][r] = TWeddingSlot();
      SetSlotName(c, r, std::string());
      FGiftText[c][r].clear();
    }
  // Records start after the four bytes of the base time. The test asks for a whole record, so a
  // shorter tail is never read.
  for (size_t at = 4; at + BookingSlotRecordSize <= Body.size(); at += BookingSlotRecordSize) {
    const uint8_t slot = uint8_t(Body[at]);
    if (slot < 1 || slot > Days * Rows) continue;
    const TWeddingRecord record = ReadWeddingRecord(Body, at + 1);
    // Slots count down the rows of a day before moving to the next day: slot 9 gives 8 / 4 = day
    // 2, row 0, and slot 32 gives day 7, row 3.
    const int32_t c = (slot - 1) / Rows, r = (slot - 1) % Rows;
    SetSlotName(c, r, record.Name);
    std::string joined;
    for (size_t g = 0; g < 3; ++g) {
      FSlots[c][r].GiftNames[g] = WeddingGiftName(record.GiftCodes[g]);
      // The separator depends on the position only, so a gift with an empty name still leaves its
      // underscore.
      joined += (g ? "_" : "") + FSlots[c][r].GiftNames[g];
    }
    FGiftText[c][r] = joined;
  }
  uint8_t day = NoSlot, row = NoSlot;
  const bool found = FindOwnBooking(day, row);
  if (found) {
    FSelDay = day;
    FSelRow = row;
    // Raised only for a booking found in the loaded list. A pick made in the window leaves it at
    // 0, which is what lets MouseDown offer the undo for a pick but not for a listed booking.
    FHasBooking = 1;
  }
  if (CommandForm) CommandForm->FWeddingBooked = found ? 1 : 0;
  FMode = Mode;
  if (found) {
    // The pending pair is filled too, but OnOk sends nothing while the booked pair is set, so a
    // listed booking is not sent again.
    FBookedDay = FPendingDay = day;
    FBookedRow = FPendingRow = row;
  }
  Refocus();
}

// Runs after loading and after either answer, so the window takes the focus and the modal state
// back once a question has been dealt with.
void TDorv_BookWedding::Refocus() {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

bool TDorv_BookWedding::FindOwnBooking(uint8_t& Day, uint8_t& Row) const {
  const std::string own = BookingOwnName();
  // Free slots have an empty name, so an empty own name would match the first free one.
  if (own.empty()) return false;
  for (int32_t c = 0; c < Days; ++c)
    for (int32_t r = 0; r < Rows; ++r)
      if (FSlots[c][r].Name == own) {
        Day = uint8_t(c);
        Row = uint8_t(r);
        return true;
      }
  return false;
}

bool TDorv_BookWedding::CellAt(int32_t X, int32_t Y, int32_t& Day, int32_t& Row) const {
  for (int32_t c = 0; c < Days; ++c)
    for (int32_t r = 0; r < Rows; ++r) {
      // Left and top edges belong to the cell, right and bottom ones do not. On a miss Day and Row
      // keep the caller's values.
      const int32_t left = FLeft + BookingGridLeft + BookingColumnStep * c,
                    top = FTop + BookingGridTop + BookingRowStep * r;
      if (X >= left && X < left + BookingCellWidth && Y >= top && Y < top + BookingCellHeight) {
        Day = c;
        Row = r;
        return true;
      }
    }
  return false;
}

void TDorv_BookWedding::Ask(const char* Prompt, bool Deposit) {
  if (!OKCancelForm) return;
  OKCancelForm->ShowConfirm(
      0, GB(Prompt), [this, Deposit](bool OK, int32_t) { Deposit ? DepositAnswered(OK) : UndoAnswered(OK); },
      TDialogOwner(*this));
}

void TDorv_BookWedding::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  int32_t c = 0, r = 0;
  if (FMode != 1 || !CellAt(X, Y, c, r)) return TSolidForm::MouseDown(Shift, X, Y);
  // Stored before the checks below, because the answer handlers take no slot and read the
  // selection from here.
  FSelDay = uint8_t(c);
  FSelRow = uint8_t(r);
  // The first column counts as today and the rows start at double-hours 0, 3, 6 and 9. At
  // double-hour 3, row 2 of day 0 has a lead of 6 - 3 = 3 and is refused, while row 3 has 6 and
  // may be booked.
  const int32_t lead =
      BookingDoubleHoursPerDay * c + BookingDoubleHoursPerRow * r - BookingCurrentDoubleHour();
  if (FSlots[c][r].Name.empty()) {
    uint8_t day = 0, row = 0;
    if (lead < BookingBookLead)
      Notice("预约时间已过");
    else if (FindOwnBooking(day, row))
      Notice("这八天内不能重复预约");
    else
      Ask("预约金2000两，确定要预约吗？", true);
    return;
  }
  // A listed own booking and another player's slot both end here without a notice.
  if (FHasBooking == 1 || FSlots[c][r].Name != BookingOwnName()) return;
  if (lead >= BookingUndoLead) Ask("确定要取消预约吗？", false);
}

void TDorv_BookWedding::DepositAnswered(bool OK) {
  if (OK && FSelDay < Days && FSelRow < Rows) {
    // The pick exists only in this grid so far. Putting the own name into it makes FindOwnBooking
    // succeed, so a second pick is refused until this one is undone.
    SetSlotName(FSelDay, FSelRow, Trim(BookingOwnName()));
    FPendingDay = FSelDay;
    FPendingRow = FSelRow;
  }
  Refocus();
}

void TDorv_BookWedding::UndoAnswered(bool OK) {
  if (OK && FSelDay < Days && FSelRow < Rows) {
    SetSlotName(FSelDay, FSelRow, std::string());
    // Clearing the pending pair keeps OnOk from sending the undone pick.
    FSelDay = FSelRow = FPendingDay = FPendingRow = NoSlot;
  }
  Refocus();
}

void TDorv_BookWedding::OnOk() {
  // The range tests also catch NoSlot, which is 255. If any condition fails, OK merely closes the
  // window.
  if (FMode == 1 && FPendingDay < Days && FPendingRow < Rows && FBookedDay == NoSlot &&
      FBookedRow == NoSlot && FHasBooking == 0 && MsgSender) {
    // The sum is made in unsigned numbers, where overflow wraps in a defined way. Day 2, row 3
    // gives the base time plus 2 * KePerDay plus 3 * KePerWeddingRow.
    const int32_t time = int32_t(uint32_t(FBaseTime) + uint32_t(KePerDay * FPendingDay) +
                                 uint32_t(KePerWeddingRow * FPendingRow));
    MsgSender->SendFamily8A(std::string(1, char(BookSubCode)) + IntToLEBytes4(time));
  }
  Close();
}

void TDorv_BookWedding::Close() { DisposeFormSlot(Dorv_BookWedding, this); }

void TDorv_BookWedding::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  for (int32_t i = 0; i < Days; ++i)
    DrawControlText(0, FLeft + 102 + BookingColumnStep * i, FTop + 99, 0, BookingYellow, 0, 200, 16,
                    FMonthText[i] + GB("月") + FDayText[i] + GB("日"), true);
  for (int32_t c = 0; c < Days; ++c)
    for (int32_t r = 0; r < Rows; ++r) {
      const int32_t x = FLeft + BookingGridLeft + BookingColumnStep * c,
                    y = FTop + BookingGridTop + BookingRowStep * r;
      if (FSlots[c][r].Name.empty()) {
        DrawControlText(0, x, y, 0, BookingWhite, 0, BookingCellWidth, 16, GB("   空   "), true);
      } else {
        DrawControlText(0, x, y, 0, BookingYellow, 0, BookingCellWidth, 16, FNameLine1[c][r], true);
        DrawControlText(0, x, y + 20, 0, BookingYellow, 0, BookingCellWidth, 16, FNameLine2[c][r], true);
      }
    }
}

void TDorv_BookWedding::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t mx = Handler.FMouseX, my = Handler.FMouseY;
  int32_t c = 0, r = 0;
  if (CellAt(mx, my, c, r)) {
    const int32_t x = FLeft + BookingGridLeft + BookingColumnStep * c,
                  y = FTop + BookingGridTop + BookingRowStep * r;
    // The fill covers what Paint has just drawn in this cell, so the text is drawn once more on
    // top of it.
    FillControlRect(TRect{x, y, x + BookingCellWidth, y + BookingCellHeight}, BookingBlue);
    if (FSlots[c][r].Name.empty()) {
      DrawControlText(0, x, y, 0, BookingWhite, 0, BookingCellWidth, 16, GB("   空   "), true);
    } else {
      DrawControlText(0, x, y, 0, BookingYellow, 0, BookingCellWidth, 16, FNameLine1[c][r], true);
      DrawControlText(0, x, y + 20, 0, BookingYellow, 0, BookingCellWidth, 16, FNameLine2[c][r], true);
    }
    const std::string gifts = Trim(FGiftText[c][r]);
    if (!gifts.empty()) {
      const std::string hint = GB("抽奖礼品：") + gifts;
      // The width is estimated at 8 pixels a byte of the gift names, without the label. At mx =
      // 600, 20 bytes reach 760, past 750, so the hint starts at 536.
      const int32_t hx = mx + 8 * int32_t(gifts.size()) > 750 ? mx - 64 : mx;
      DrawControlText(0, hx, my - 16, 0, BookingWhite, BookingHintBack, 600, 16, hint, false);
    }
  }
  static const char* const RowHours[Rows] = {"子、丑、寅", "卯、辰、巳", "午、未、申", "酉、戌、亥"};
  for (int32_t row = 0; row < Rows; ++row)
    if (mx >= FLeft + 64 && mx <= FLeft + 98 && my >= FTop + 121 + BookingRowStep * row &&
        my <= FTop + 163 + BookingRowStep * row)
      DrawControlText(0, mx, my - 16, 0, BookingWhite, BookingHintBack, 600, 16, GB(RowHours[row]), false);
  if (mx >= FLeft + 102 && mx <= FLeft + 674 && my >= FTop + 89 && my <= FTop + 118)
    DrawControlText(0, mx, my - 16, 0, BookingWhite, BookingHintBack, 600, 16,
                    GB("游戏时间1日等于真实时间2小时"), false);
  // Set before the children are painted, so that a button under the mouse can still claim the
  // hover.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
