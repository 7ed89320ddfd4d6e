/*
 * Shows a jail's prisoners ten at a time and turns a confirmed click into a bail request. Fill
 * makes the texts and counts from FPrisoners, so a change there needs a new Fill before the next
 * paint or click. FFirst and the thumb hold the same position: the arrows move FFirst and then the
 * thumb, while a drag moves the thumb and FFirst follows. A click goes from RowAt to MouseDown,
 * then through the confirm dialog to OnRescueAnswer, which sends the request.
 */
#include "social/services/jail_list.h"

#include <algorithm>

#include "engine/game_clock.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<Ttul_PureListForm> PureListForm;

namespace {

// The thumb's top travels 172 pixels between these two.
constexpr int32_t ThumbTop = 78, ThumbBottom = 250;
// Row r covers 80 + 21 * r to 96 + 21 * r, both ends included; the four pixels between rows belong
// to none.
constexpr int32_t JailListLeft = 10, JailListRight = 224, JailListTop = 80, JailListPitch = 21, JailListRowHeight = 16;
constexpr int32_t JailListTimeLeft = 146;
using UiColour::Red;
using UiColour::White;
using UiColour::Yellow;

// Game time: ke per year, month, day and double-hour.
const char* const Branches[12] = {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};

struct TJailMap {
  int16_t Index;
  int16_t Map;
};
// An index found neither here nor in NoJail gives 0 in JailMapOfIndex.
constexpr TJailMap JailMaps[] = {
    {10, 2446}, {11, 2505}, {12, 4103}, {13, 1520}, {14, 6203},  {15, 2206}, {16, 4505},
    {19, 2106}, {20, 3504}, {21, 10333}, {22, 6121}, {23, 4306}, {24, 3406}, {25, 4385},
    {26, 5202}, {27, 6122}, {32, 3102}, {33, 1206}, {35, 3207}, {36, 5102},
};
constexpr int16_t NoJail[] = {17, 18, 28, 29, 30, 31, 34, 37, 52, 53, 54, 55};

// A modulo that stays in 0 .. Divisor - 1 for a negative time too.
int32_t FloorMod(int32_t Value, int32_t Divisor) {
  // In C++ the remainder takes the sign of the value: -1 % 8 is -1, which becomes 7.
  const int32_t r = Value % Divisor;
  return r < 0 ? r + Divisor : r;
}

void RowText(int32_t X, int32_t Y, TColor565 Font, TColor565 Back, const std::string& Text, bool Transparent) {
  DrawControlText(0, X, Y, 0, Font, Back, 200, 20, Text, Transparent);
}

}  // namespace

Ttul_PureListForm::Ttul_PureListForm() {
  // The bounds come first because the down button and the thumb's end are placed from FHeight.
  SetBounds(290, 85, 260, 300);
  FBorderWidth = 8;
  FPicture = MenuPictureNumber("add011");
  FTrackPicture = MenuPictureNumber("scr004");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(253, 5, 16, 16);
  FUpButton = new Twb_Button(this);
  FUpButton->FPicture = MenuPictureNumber("scr007");
  FUpButton->SetBounds(260, 60, 12, 12);
  FUpButton->OnMouseDown = [this] { ScrollUp(); };
  FDownButton = new Twb_Button(this);
  FDownButton->FPicture = MenuPictureNumber("scr008");
  FDownButton->SetBounds(260, FHeight - 32, 12, 12);
  FDownButton->OnMouseDown = [this] { ScrollDown(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FOrientation = 1;
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->SetBounds(261, ThumbTop, 10, 10);
  FThumb->SetMinPos(ThumbTop);
  // 300 - 50 = 250, the same as ThumbBottom. The two must agree, or a thumb dragged to its end
  // would not stand for the last first row.
  FThumb->SetMaxPos(FHeight - 50);
  FThumb->OnChange = [this] { OnThumbDrag(); };
  // A drag can stop between two rows' positions; the release snaps the thumb to the one for
  // FFirst.
  FThumb->OnRelease = [this] { SyncThumb(); };
}

void Ttul_PureListForm::Fill(uint8_t Mode) {
  FMode = Mode;
  FNames.clear();
  FTimes.clear();
  for (const TJailEntry& prisoner : FPrisoners) {
    FNames.push_back(prisoner.Name);
    FTimes.push_back(ReleaseTimeText(prisoner.ReleaseTime));
  }
  FCount = int32_t(FPrisoners.size());
  FPageSize = 10;
  FVisibleRows = std::min(FCount, FPageSize);
  // A shorter list pulls the first row back into range.
  FFirst = std::clamp(FFirst, 0, std::max(0, FCount - FVisibleRows));
  // The selection is kept by position, not by prisoner.
  if (FSelected >= FCount) FSelected = -1;
  // Needs the new count and the corrected first row, so it comes after both.
  SyncThumb();
  SetVisible(true);
  if (MenuHandler) {
    MenuHandler->FocusControl(this);
    MenuHandler->SetModal(true, this);
  }
}

void Ttul_PureListForm::ScrollDown() {
  // Twelve prisoners stop at first row 2; ten or fewer never scroll.
  if (FFirst < FCount - FPageSize) {
    ++FFirst;
    SyncThumb();
  }
}

void Ttul_PureListForm::ScrollUp() {
  if (FFirst >= 1) {
    --FFirst;
    SyncThumb();
  }
}

void Ttul_PureListForm::OnThumbDrag() {
  // The inverse of SyncThumb, rounded down. With twelve prisoners a top of 164 gives 86 * 2 / 172
  // = 1, and 163 still gives 0.
  if (FPageSize < FCount) FFirst = (FThumb->FTop - ThumbTop) * (FCount - FPageSize) / (ThumbBottom - ThumbTop);
}

void Ttul_PureListForm::SyncThumb() {
  // The first case also keeps a list of exactly ten from dividing by zero. First row 1 of twelve
  // gives 78 + 172 * 1 / 2 = 164.
  FThumb->SetTop(FPageSize >= FCount ? ThumbTop
                                     : ThumbTop + (ThumbBottom - ThumbTop) * FFirst / (FCount - FPageSize));
}

// Gives a row on the screen, not a prisoner; callers add FFirst. Painting and clicking share it,
// so the row that lights up is the one a click takes.
int32_t Ttul_PureListForm::RowAt(int32_t X, int32_t Y) const {
  const int32_t x = X - FLeft, y = Y - FTop;
  if (x < JailListLeft || x > JailListRight) return -1;
  for (int32_t r = 0; r < FVisibleRows; ++r) {
    const int32_t top = JailListTop + JailListPitch * r;
    if (y >= top && y <= top + JailListRowHeight) return r;
  }
  return -1;
}

void Ttul_PureListForm::MouseDown(uint8_t Shift, int32_t X, int32_t Y) {
  const int32_t r = RowAt(X, Y);
  if (r < 0) return Twb_Form::MouseDown(Shift, X, Y);
  // Set before the mode is looked at, so a click marks the row in every mode.
  FSelected = FFirst + r;
  if (FMode != BailOutMode || FSelected >= FCount || !OKCancelForm) return;
  OKCancelForm->ShowConfirm(0, GB("是否花费十万银两救出") + FPrisoners[size_t(FSelected)].Name,
                            [this](bool OK, int32_t) { OnRescueAnswer(OK); }, TDialogOwner(*this));
}

void Ttul_PureListForm::OnRescueAnswer(bool OK) {
  // Checked again because the list may have been filled anew while the question was open, which
  // can change the mode or drop the selection.
  if (!OK || FMode != BailOutMode || FSelected < 0 || FSelected >= FCount) return;
  const TJailEntry& prisoner = FPrisoners[size_t(FSelected)];
  if (MsgSender) MsgSender->SendJailBail(uint16_t(FJailMap), prisoner.PlayerId);
  FRescuedName = prisoner.Name;
}

int32_t Ttul_PureListForm::JailMapOfIndex(int32_t Index) {
  for (const TJailMap& jail : JailMaps)
    if (jail.Index == Index) return jail.Map;
  for (int16_t none : NoJail)
    if (none == Index) return -1;
  return 0;
}

std::string Ttul_PureListForm::PadTwo(int32_t Value) {
  return (Value < 10 ? " " : "") + std::to_string(Value);
}

// Time 79151 is 10031 into its year: three whole months make month 4, and the 1391 left hold 14
// days, so day 15. Within the day it is 47, which is double-hour 5 (巳) and ke 7. The year itself
// is not shown.
std::string Ttul_PureListForm::ReleaseTimeText(int32_t Time) {
  const int32_t inYear = FloorMod(Time, KePerYear);
  const int32_t month = inYear / KePerMonth + 1;
  const int32_t day = inYear % KePerMonth / KePerDay + 1;
  // Taken from the whole time, since a year is a whole number of days.
  const int32_t branch = FloorMod(Time, KePerDay) / KePerDoubleHour;
  const int32_t ke = FloorMod(Time, KePerDoubleHour);
  return PadTwo(month) + GB("月") + PadTwo(day) + GB("日") + GB(Branches[branch]) + GB("时") +
         std::to_string(ke) + GB("刻");
}

void Ttul_PureListForm::Paint() {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  DrawMenuPictureRect(FTrackPicture, FLeft + 270, FTop + 85, TRect{0, 0, 10, 100}, true);
  DrawMenuPictureRect(FTrackPicture, FLeft + 270, FTop + 125, TRect{0, 150, 10, 300}, true);
  // Centres the title at 10 pixels a byte: 8 bytes start at (260 - 80) / 2 = 90.
  DrawControlText(2, FLeft + (FWidth - 10 * int32_t(FTitle.size())) / 2, FTop + 15, 0, 2047, 0, 240, 20, FTitle,
                  true);
  if (FMode == BailOutMode)
    DrawControlText(0, FLeft + 38, FTop + 43, 0, 2016, 0, 240, 20, GB("救人请点选下列狱中玩家姓名"), true);
  DrawControlText(0, FLeft + 42, FTop + 63, 0, Yellow, 0, 100, 20, GB("玩家姓名"), true);
  DrawControlText(0, FLeft + 177, FTop + 63, 0, Yellow, 0, 100, 20, GB("出狱时间"), true);
}

void Ttul_PureListForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  const int32_t hovered = RowAt(Handler.FMouseX, Handler.FMouseY);
  // -1 stands for no own role.
  const int32_t ownId = OwnRole ? OwnRole->FId : -1;
  for (int32_t r = 0; r < FVisibleRows; ++r) {
    const int32_t p = FFirst + r;
    if (p >= FCount) break;
    const int32_t y = FTop + JailListTop + JailListPitch * r;
    const std::string& name = FNames[size_t(p)];
    const std::string& time = FTimes[size_t(p)];
    for (const auto& [x, text] : {std::pair{FLeft + JailListLeft, name}, std::pair{FLeft + JailListTimeLeft, time}}) {
      // The row under the mouse comes before the mark on the own row.
      if (r == hovered)
        RowText(x, y, Yellow, Red, text, false);
      else if (FMode == ViewMode && FPrisoners[size_t(p)].PlayerId == ownId)
        RowText(x, y, White, Red, text, false);
      else
        RowText(x, y, White, 0, text, true);
      // Drawn over the text above with no background of its own, so a selected row keeps the red
      // of a hovered or own row.
      if (p == FSelected) RowText(x, y, Yellow, 0, text, true);
    }
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
