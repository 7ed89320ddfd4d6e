/*
 * Shows the gifts of the login streak and sends the claim for one. Paint takes the day to
 * highlight from CurrentDay, the rows from ListedDays and each row's gifts from GiftDay, while
 * MouseDown turns a press on the claim text into ClaimReward. The streak state lives in OwnRole
 * and is only read here, so a sent claim does not mark the gift as taken; that shows once OwnRole
 * holds a new state.
 */
#include "events/day_login.h"

#include <algorithm>
#include <cstdio>

#include "chat/notice.h"
#include "items/order_image.h"
#include "net/wb_msgsender.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "ui/form_slot.h"
#include "ui/ui_colours.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"

std::unique_ptr<TDay_Login> DayLogin;

namespace {


void DayText(int32_t Font, int32_t X, int32_t Y, TColor565 Colour, TColor565 Back, bool Outlined,
          const std::string& Gb, int32_t Wrap = 600) {
  DrawControlText(Font, X, Y, Outlined ? 1 : 0, Colour, Back, Wrap, Font == 2 ? 24 : 16, Gb, Back == 0);
}

int32_t HighestGiftDay() { return DayLoginItemTBManager ? DayLoginItemTBManager->GetMaxDay() : 0; }

const TDayLoginItemRecord* GiftDay(int32_t Day) {
  return DayLoginItemTBManager ? DayLoginItemTBManager->FindDay(Day) : nullptr;
}

std::string DayGiftText(const TDayLoginItemRecord& Rec) {
  std::string text;
  for (const TDayLoginGift& g : Rec.Gifts) {
    // An entry with code or count 0 is skipped, and the plus sign is added only after earlier
    // text, so a gap between gifts leaves no stray sign.
    if (g.Code == 0 || g.Count == 0) continue;
    if (!text.empty()) text += "+";
    text += ItemName(g.Code) + "X" + std::to_string(g.Count);
  }
  return text;
}

}  // namespace

int32_t TodayNumber() {
  const LocalTime now = CurrentClock().Now();
  return int32_t(DaysSinceEpoch(now.Year, now.Month, now.Day));
}

TDay_Login::TDay_Login() {
  SetBounds(160, 35, 500, 450);
  SetBorderWidth(8);
  FBackPicture = MenuPictureNumber("cser_1");
  FPanelPicture = MenuPictureNumber("cser_3");
  FUnderline = MenuPictureNumber("Life07");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(470, 0, 16, 16);
  FCloseButton->OnMouseDown = [this] { Close(); };
  for (int32_t i = 0; i < 3; ++i) {
    FItemCells[i] = new Twb_OrderImage(this);
    FItemCells[i]->SetCode(ShownItems[i]);
    FItemCells[i]->SetBounds(200 + 40 * i, 387, 36, 36);
    FItemCells[i]->SetVisible(true);
  }
}

void TDay_Login::Open() {
  SetVisible(true);
  if (!MenuHandler) return;
  MenuHandler->FocusControl(this);
  MenuHandler->SetModal(true, this);
}

void TDay_Login::Close() { DisposeFormSlot(DayLogin, this); }

void TDay_Login::CurrentDay(int& Index, int& Taken) {
  Index = 1;
  Taken = 0;
  if (!OwnRole) return;
  TDayLoginItemTBManager::DecodeLoginState(OwnRole->FDailyLoginState, Index, Taken);
  // With day 3 stored as taken, a difference of 0 keeps day 3 as taken, 1 gives day 4 not yet
  // taken, and 2 or -1 gives day 1.
  const int64_t diff = int64_t(TodayNumber()) - OwnRole->FDailyLoginDay;
  if (diff == 0) return;
  if (diff == 1 && Taken != 0) {
    ++Index;
    // Without a table the highest day is 0, so the index also falls back to 1.
    if (Index > HighestGiftDay()) Index = 1;
  } else {
    Index = 1;
  }
  Taken = 0;
}

std::vector<int32_t> TDay_Login::ListedDays(int Index) {
  std::vector<int32_t> days;
  // With a last day of 40, index 30 starts at min(30, 25) = 25 and lists 25 to 40. With a last day
  // of 10 the start is -5 or lower; days without a table row are left out, so the list is just
  // shorter.
  const int32_t first = std::min<int32_t>(Index, HighestGiftDay() - (ShownDays - 1));
  for (int32_t day = first; day < first + ShownDays; ++day)
    if (GiftDay(day)) days.push_back(day);
  return days;
}

void TDay_Login::ClaimReward() {
  if (!OwnRole) return;
  int index = 0, taken = 0;
  TDayLoginItemTBManager::DecodeLoginState(OwnRole->FDailyLoginState, index, taken);
  if (TodayNumber() == OwnRole->FDailyLoginDay && taken != 0) return Notice(GB("今日奖励已经领取!"));
  const TDayLoginItemRecord* rec = GiftDay(index);
  if (!rec) return Notice(GB("领取失败，请确认空间负重。"));
  int64_t weight = 0, pieces = 0;
  for (const TDayLoginGift& g : rec->Gifts) {
    weight += int64_t(g.Count) * ItemRow(g.Code).Weight;
    // Each piece counts as a slot of its own, so a gift of ten pieces needs ten.
    pieces += g.Count;
  }
  // Both limits are strict. With a maximum load of 100, ten gifts of weight 10 on an empty load
  // reach 100 and are refused, as is one piece on top of 299 used slots.
  if (weight + OwnRole->GetLoad() < OwnRole->GetMaxLoad() &&
      pieces + OwnRole->CountUsedSlots(0) < MaxUsedSlots)
    return SendDailyLoginClaim();
  Notice(GB("领取失败，请确认空间负重。"));
}

void TDay_Login::MouseDown(uint8_t, int32_t X, int32_t Y) {
  // The area starts at the offsets where Paint draws the claim text and is as wide as its
  // underline, so a change to one place must be made in the other.
  if (X >= FLeft + 355 && X <= FLeft + 455 && Y >= FTop + 400 && Y <= FTop + 425) ClaimReward();
}

void TDay_Login::Paint() {
  DrawMenuPicture(FBackPicture, FLeft, FTop, true);
  DrawMenuPicture(FPanelPicture, FLeft + 24, FTop + 40, true);
  DayText(2, FLeft + 170, FTop + 15, UiColour::Cyan, 0, true, GB("每日登入好礼"));
  DayText(0, FLeft + 70, FTop + 50, UiColour::Yellow, 0, true, GB("连续登入天数"));
  DayText(0, FLeft + 230, FTop + 50, UiColour::Yellow, 0, true, GB("奖励内容"));
  if (OwnRole) {
    int index = 1, taken = 0;
    CurrentDay(index, taken);
    int32_t row = 0;
    for (const int32_t day : ListedDays(index)) {
      // The row counter follows the drawn rows and not the day numbers, so a day missing from the
      // table leaves no gap. The sixteenth row starts at offset 355, above the item cells at 387.
      const int32_t y = FTop + 70 + 19 * row++;
      TColor565 colour = UiColour::White;
      if (day == index) {
        // The spaces on a red back form the highlight bar, which has to be drawn before the label
        // and the gift text that go over it.
        DayText(0, FLeft + 70, y, UiColour::White, UiColour::Red, false, std::string(46, ' '));
        colour = taken ? UiColour::Orange : UiColour::Yellow;
      }
      char label[64];
      std::snprintf(label, sizeof label, GB("第 %0.2d 天可得到：").c_str(), int(day));
      DayText(0, FLeft + 70, y, colour, 0, false, label);
      // GiftDay cannot be null here, because ListedDays keeps only the days it finds.
      DayText(0, FLeft + 230, y, colour, 0, false, DayGiftText(*GiftDay(day)), 200);
    }
  }
  DayText(0, FLeft + 24, FTop + 400, UiColour::Orange, 0, true, GB("奖励限当天领取"));
  DayText(0, FLeft + 24, FTop + 420, UiColour::Orange, 0, true, GB("登入以凌晨0点为基准"));
  DayText(2, FLeft + 355, FTop + 400, UiColour::Yellow, 0, true, GB("领取奖励"));
  DrawMenuPictureRect(FUnderline, FLeft + 355, FTop + 425, TRect{0, 0, 100, 2}, true);
}

void TDay_Login::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  // FHovered is set before the children run, so a child that sets it as well takes precedence over
  // the form.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}
