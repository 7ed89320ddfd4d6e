/*
 * Shows what the server says about headquarters sieges and sends one booking request back. The
 * opening functions at the end fill a global pointer with a new window, register it with
 * MenuHandler and then let its Open decode the bytes and take modal focus. In the booking window
 * the choice goes through the pop-up: a press leaves a number in FTag, TakeChoice turns it into
 * the choice for one date, and Confirm turns that into the slot id it sends. The pop-up in turn
 * asks the booking window, through its global pointer, which rows are taken.
 */
#include "social/org/siege_windows.h"

#include <cstdio>
#include <cstring>

#include "chat/notice.h"
#include "net/wb_msgsender.h"
#include "platform/date_time_text.h"
#include "platform/gb_text.h"
#include "platform/record_bytes.h"
#include "role/wb_role.h"
#include "social/org/headquarters_news.h"
#include "ui/form_slot.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_pictures.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"

// Each pointer owns its window, and a filled one means the window still exists, which the opening
// functions test. MenuHandler learns of a window separately through AddForm.
std::unique_ptr<TDorv_SetOrgFightDay> Dorv_SetOrgFightDay;
std::unique_ptr<TDorv_ViewOrgFightDay> Dorv_ViewOrgFightDay;
std::unique_ptr<TDorv_IntegrationRankOrg> Dorv_IntegrationRankOrg;

namespace {

// The character between the two clock times is the degree sign, GB A1 E3.
constexpr const char* SiegeSlotTexts[5] = {"00:00°01:30", "16:00°17:30", "18:00°19:30", "20:00°21:30",
                                          "22:00°23:30"};
// The pop-up shows another first slot than the one the booking result
// names; both are kept as the server's players know them.
constexpr const char* PopFirstSlotText = "14:00?5:30";
// The top does double duty: IsSlotBooked, BookedBy, TakeChoice and the booking window's painting
// compare FPop->FTop with FirstPopTop to learn which date the pop-up was opened for. The two tops
// must therefore stay different, and moving the pop-up after it opens would change the slot ids.
constexpr int32_t PopLeft = 402, FirstPopTop = 280, SecondPopTop = 330;
// Rows are measured from the pop-up's own corner. The fifth starts at 10 + 18 * 4 = 82 and its
// hover area ends at 98, inside the height of 109.
constexpr int32_t SlotRowLeft = 4, SlotRowRight = 96, SlotPressRight = 98, SlotRowTop = 10, SlotRowPitch = 18;
// RGB565 holds five bits of red, six of green and five of blue. SiegeGrey is 0x0841, or 1, 2 and 1
// in those fields, so it comes out nearly black.
constexpr TColor565 SiegeBlue = 0x001F, SiegeRed = 0xF800, SiegeGreen = 0x07E0, SiegeWhite = 0xFFFF,
                    SiegeYellow = 0xFFE0, SiegeGrey = 2113;

std::string Padded12(const std::string& Text) {
  char buffer[64];
  // The width is a minimum: "2023/3/15" gains three blanks, while a longer text is kept whole up
  // to the buffer's 63 characters.
  std::snprintf(buffer, sizeof buffer, "%-12s", Text.c_str());
  return buffer;
}

std::string OrgNameOrNone(int32_t Id) {
  // Id 0 skips the lookup and ends in the same "无" as an id that finds no organisation.
  const Twb_Organization* org =
      OrgManager && Id != 0 ? OrgManager->GetOrg(OrgManager->IndexOf(int16_t(Id))) : nullptr;
  return org ? org->FName : GB("无");
}

bool OwnsCurrentHeadquarters() {
  if (!OrgManager || !OwnRole) return false;
  const int32_t hq = OrgManager->FBidHq;
  const uint16_t own = OwnRole->GetOrgId();
  // FBidHq counts from 1 and FHqOrgIds from 0, so the range test has to come before the index.
  // Testing own against 0 keeps a player without an organisation from matching a headquarters
  // whose entry is 0.
  return hq >= 1 && hq <= 8 && own != 0 && OrgManager->FHqOrgIds[hq - 1] == own;
}

void SiegeText(int32_t X, int32_t Y, TColor565 Font, const std::string& Text, int32_t Wrap = 348,
               int32_t Line = 18, TColor565 Back = 0) {
  DrawControlText(0, X, Y, 0, Font, Back, Wrap, Line, Text, Back == 0);
}

void FocusModal(Twb_Form* Window) {
  if (!MenuHandler) return;
  MenuHandler->FocusControl(Window);
  MenuHandler->SetModal(true, Window);
}

// Frees the window a slot holds before a new one takes the slot.
template <class Form>
void FreeOpen(std::unique_ptr<Form>& Slot) {
  if (!Slot) return;
  if (MenuHandler) {
    // Both calls are given the raw pointer, so they come before the reset that makes it invalid.
    MenuHandler->SetModal(false, Slot.get());
    MenuHandler->RemoveForm(Slot.get());
  }
  Slot.reset();
}

}  // namespace

std::string SiegeTimeSlot(int32_t Slot) {
  // Slots count from 1 and the table from 0, so slot 3 reads entry 2, "18:00°19:30". Callers with
  // an id of the second date, 6 to 10, take off 5 first.
  if (Slot < 1 || Slot > 5) return std::string();
  return GB(SiegeSlotTexts[Slot - 1]);
}

// --- The slot pop-up --------------------------------------------------------

TDorv_OrgFightTimePop::TDorv_OrgFightTimePop() {
  SetBounds(PopLeft, FirstPopTop, 105, 109);
  FPicture = MenuPictureNumber("org009");
}

int32_t TDorv_OrgFightTimePop::RowAt(int32_t X, int32_t Y) {
  // A row is 16 high in a pitch of 18, both ends included: row 0 takes y 10 to 26 and row 1 takes
  // 28 to 44. At y 27 no row is hit.
  for (int32_t i = 0; i < 5; ++i)
    if (X >= SlotRowLeft && X <= SlotRowRight && Y >= SlotRowTop + SlotRowPitch * i &&
        Y <= SlotRowTop + 16 + SlotRowPitch * i)
      return i;
  return -1;
}

void TDorv_OrgFightTimePop::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  DrawMenuPicture(FPicture, FLeft, FTop, false);
  const int32_t over = MouseInside(Handler) ? RowAt(Handler.FMouseX - FLeft, Handler.FMouseY - FTop) : -1;
  const TDorv_SetOrgFightDay* owner = Dorv_SetOrgFightDay.get();
  int32_t tip = -1;
  for (int32_t i = 0; i < 5; ++i) {
    const bool booked = owner && owner->IsSlotBooked(i);
    // Booked is tested before hovered, so a taken row stays red under the mouse and only a free
    // one turns green on red.
    const TColor565 font = booked ? SiegeRed : i == over ? SiegeGreen : SiegeGrey;
    const TColor565 back = !booked && i == over ? SiegeRed : 0;
    SiegeText(FLeft + SlotRowLeft, FTop + SlotRowTop + SlotRowPitch * i, font, FTexts[i], 96, 15, back);
    if (booked && i == over && tip < 0) tip = i;
  }
  // The tip waits until the loop is done so that later rows can't be painted over it.
  if (tip >= 0 && owner)
    SiegeText(Handler.FMouseX + 15, Handler.FMouseY, SiegeWhite, owner->BookedBy(tip), 96, 15, SiegeBlue);
  if (MouseInside(Handler)) Handler.FHovered = this;
}

void TDorv_OrgFightTimePop::MouseDown(uint8_t, int32_t, int32_t) {
  if (!MenuHandler) return;
  const int32_t x = MenuHandler->FMouseX - FLeft, y = MenuHandler->FMouseY - FTop;
  // Unlike in RowAt, the rows touch here: slot 1 takes y 10 to 28 and slot 2 takes 28 to 46. The
  // shared edge goes to the earlier slot because the loop returns at its first hit.
  for (int32_t n = 1; n <= 5; ++n)
    if (x >= SlotRowLeft && x <= SlotPressRight && y >= SlotRowTop + SlotRowPitch * (n - 1) &&
        y <= SlotRowTop + SlotRowPitch * n) {
      // A press on a booked row leaves FTag as it was.
      if (!(Dorv_SetOrgFightDay && Dorv_SetOrgFightDay->IsSlotBooked(n - 1))) FTag = n;
      return;
    }
}

// --- The booking window -----------------------------------------------------

TDorv_SetOrgFightDay::TDorv_SetOrgFightDay() {
  SetBounds(290, 110, 238, 150);
  FPicture = MenuPictureNumber("add007");
  const auto button = [this](const char* Picture, int32_t X, int32_t Y, int32_t W, auto Action) {
    auto* b = new Twb_Button(this);
    b->FPicture = MenuPictureNumber(Picture);
    b->SetBounds(X, Y, W, 20);
    b->OnClick = [Action](int32_t) { Action(); };
    return b;
  };
  FOkButton = button("yes001", 60, 250, 48, [this] { Confirm(); });
  button("yes002", 145, 250, 48, [this] { Close(); });
  FFirstButton = button("ivt005", 216, 151, 17, [this] { ChooseFirst(); });
  FSecondButton = button("ivt005", 216, 201, 17, [this] { ChooseSecond(); });
  // The pop-up is registered as a form of its own, not as a child of this window, so the
  // destructor and Close both have to deal with it.
  FPop = std::make_unique<TDorv_OrgFightTimePop>();
  if (MenuHandler) MenuHandler->AddForm(FPop.get());
}

TDorv_SetOrgFightDay::~TDorv_SetOrgFightDay() {
  // After Close FPop is already null. This covers the window being destroyed another way, such as
  // by a plain reset of the global pointer.
  if (MenuHandler && FPop) MenuHandler->RemoveForm(FPop.get());
}

void TDorv_SetOrgFightDay::Open(const std::string& Data) {
  RecordReader reader(Data);
  FFirstDate = reader.Has(2) ? FormatDateTime("yyyy/m/d", double(reader.U16())) : std::string();
  FSecondDate.clear();
  FCurrentBooking.clear();
  // Every completed round writes its entry, so once the pairs run out the rest become 0 and 0.
  // Such a pair can't pass for the player's own booking, as OwnsCurrentHeadquarters accepts only
  // headquarters 1 to 8. If the own headquarters appears twice, the later pair is shown.
  for (int32_t k = 0; k < Bookings; ++k) {
    uint8_t slot = 0, hq = 0;
    if (reader.Remaining() > 0) {
      slot = reader.U8();
      // A slot id without its headquarters ends the data here.
      if (!reader.Has(1)) return;
      hq = reader.U8();
    }
    FBookedSlots[k] = slot;
    FBookedHq[k] = hq;
    if (OrgManager && hq == OrgManager->FBidHq && OwnsCurrentHeadquarters()) FCurrentBooking = SlotText(slot);
  }
  // A record cut after a slot id never gets here, so its window is registered but not modal.
  FocusModal(this);
  FSecondButton->SetVisible(!FSecondDate.empty());
}

std::string TDorv_SetOrgFightDay::SlotText(int32_t SlotId) const {
  if (SlotId >= 1 && SlotId <= 5) return Padded12(FFirstDate) + SiegeTimeSlot(SlotId);
  if (SlotId >= 6 && SlotId <= 10) return Padded12(FSecondDate) + SiegeTimeSlot(SlotId - 5);
  return std::string();
}

bool TDorv_SetOrgFightDay::IsSlotBooked(int32_t Row) const {
  // The same row means another id on each date: row 2 is slot 3 on the first and slot 8 on the
  // second. Unused entries hold 0, which neither range reaches.
  const int32_t slot = FPop->FTop == FirstPopTop ? Row + 1 : Row + 6;
  for (uint8_t booked : FBookedSlots)
    if (booked == slot) return true;
  return false;
}

std::string TDorv_SetOrgFightDay::BookedBy(int32_t Row) const {
  const int32_t slot = FPop->FTop == FirstPopTop ? Row + 1 : Row + 6;
  std::string text;
  // Several headquarters may hold the same slot, so the loop goes on after a match and joins their
  // texts.
  for (int32_t k = 0; k < Bookings; ++k)
    if (FBookedSlots[k] == slot) text += HeadquartersName(FBookedHq[k]) + GB("已预定");
  return text;
}

void TDorv_SetOrgFightDay::Choose(int32_t Top) {
  // These texts are only for show; the request carries the number from FTag.
  for (int32_t i = 0; i < 5; ++i) FPop->FTexts[i] = SiegeTimeSlot(i + 1);
  FPop->FTexts[0] = PopFirstSlotText;
  FFirstChoice.clear();
  FSecondChoice.clear();
  // FTag has to be cleared before the pop-up changes dates. TakeChoice runs at each paint and
  // would otherwise carry an old 3 of the first date over to the second, where it means slot 8.
  FPop->FTag = -1;
  FPop->Popup(PopLeft, Top);
}

void TDorv_SetOrgFightDay::ChooseFirst() { Choose(FirstPopTop); }
void TDorv_SetOrgFightDay::ChooseSecond() { Choose(SecondPopTop); }

void TDorv_SetOrgFightDay::TakeChoice() {
  // FTag isn't cleared here, so repeated calls give the same result and Confirm can still read the
  // number. Setting one choice clears the other, which is how Confirm knows the date.
  if (FPop->FTag < 1 || FPop->FTag > 5) return;
  if (FPop->FTop == FirstPopTop) {
    FFirstChoice = FPop->FTexts[FPop->FTag - 1];
    FSecondChoice.clear();
  } else {
    FSecondChoice = FPop->FTexts[FPop->FTag - 1];
    FFirstChoice.clear();
  }
}

void TDorv_SetOrgFightDay::Confirm() {
  TakeChoice();
  // The third row gives 3 for the first date and 3 + 5 = 8 for the second. With no choice the slot
  // is 0 and nothing is sent.
  const int32_t slot = !FFirstChoice.empty() ? FPop->FTag : !FSecondChoice.empty() ? FPop->FTag + 5 : 0;
  if (slot != 0 && MsgSender) MsgSender->SendFamily94(10, 0, uint8_t(slot), std::string());
  Close();
}

void TDorv_SetOrgFightDay::Close() {
  // release hands the pop-up over to DisposeForm, leaving the reset nothing to free; without a
  // MenuHandler the reset frees it instead. Confirm therefore reads FPop before it calls Close.
  if (FPop && MenuHandler) MenuHandler->DisposeForm(FPop.release());
  FPop.reset();
  DisposeFormSlot(Dorv_SetOrgFightDay, this);
}

void TDorv_SetOrgFightDay::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  // A press in the pop-up only leaves FTag behind, so it is picked up here, before the choice
  // texts are drawn.
  TakeChoice();
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const int32_t field = MenuPictureNumber("yes003");
  DrawMenuPicture(field, FLeft + 15, FTop + 145, true);
  if (!FSecondDate.empty()) DrawMenuPicture(field, FLeft + 15, FTop + 195, true);
  const int32_t hq = OrgManager ? OrgManager->FBidHq : 0;
  SiegeText(FLeft + 103, FTop + 15, SiegeBlue, HeadquartersName(hq));
  SiegeText(FLeft + 47, FTop + 35, SiegeBlue, GB("预定下次开放攻坛时间"));
  SiegeText(FLeft + 15, FTop + 65, SiegeRed, GB("预定时间："));
  SiegeText(FLeft + 15, FTop + 105, SiegeBlue, GB("修改时间："));
  SiegeText(FLeft + 100, FTop + 65, SiegeGrey, FCurrentBooking, 96);
  SiegeText(FLeft + 15, FTop + 153, SiegeBlue, FFirstDate);
  if (!FSecondDate.empty()) SiegeText(FLeft + 15, FTop + 203, SiegeBlue, FSecondDate);
  if (FPop->FTop == FirstPopTop) {
    SiegeText(FLeft + 115, FTop + 153, SiegeWhite, FFirstChoice);
    if (!FFirstChoice.empty()) SiegeText(FLeft + 100, FTop + 105, SiegeGrey, Padded12(FFirstDate) + FFirstChoice, 96);
  } else {
    SiegeText(FLeft + 115, FTop + 203, SiegeWhite, FSecondChoice);
    if (!FSecondChoice.empty())
      SiegeText(FLeft + 100, FTop + 105, SiegeGrey, Padded12(FSecondDate) + FSecondChoice, 96);
  }
  // This is set before the children are painted, so a child that claims the mouse afterwards
  // replaces the window.
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- The timetable and the ranking -----------------------------------------

TDorv_SiegeListWindow::TDorv_SiegeListWindow() {
  SetBounds(105, 65, 599, 422);
  FPicture = MenuPictureNumber("alf001");
  FCloseButton = new Twb_CloseButton(this);
  FCloseButton->FPicture = MenuPictureNumber("cls002");
  FCloseButton->SetBounds(555, 27, 16, 16);
  FCloseButton->OnClick = [this](int32_t) { Close(); };
  FThumb = new Twb_ScrollButton(this);
  FThumb->FOrientation = 1;
  FThumb->FPicture = MenuPictureNumber("scr005");
  FThumb->SetBounds(520, 100, 10, 10);
  FThumb->SetMinPos(100);
  FThumb->SetMaxPos(305);
}

// Both titles go through GB here, so callers pass unconverted literals. The columns at 80, 145 and
// 300 are repeated in the row painting of both lists.
void TDorv_SiegeListWindow::PaintFrame(const char* Column1, const char* Column3) {
  DrawMenuPicture(FPicture, FLeft, FTop, true);
  const auto header = [this](int32_t X, int32_t Y, const std::string& Text) {
    SiegeText(FLeft + X, FTop + Y, SiegeYellow, Text, 300, 20);
  };
  header(80, 95, GB(Column1));
  header(145, 95, GB("组      织"));
  header(300, 95, GB(Column3));
  header(80, 107, "------");
  header(145, 107, "----------");
  header(300, 107, "------------");
}

std::string TDorv_ViewOrgFightDay::TimeText(double Value) {
  // Day 0 would otherwise be 30 December 1899; here it stands for no time.
  if (Value == 0) return std::string();
  return FormatDateTime("yyyy'/'mm'/'dd' , 'hh:mm:ss'", Value);
}

void TDorv_ViewOrgFightDay::Open(const std::string& Data) {
  RecordReader reader(Data);
  for (std::string& time : FTimes) {
    // Data that ends early leaves the remaining times empty, and the window still goes modal.
    if (!reader.Has(9)) break;
    reader.Skip(1);
    double value = 0;
    const uint64_t bits = reader.U64();
    static_assert(sizeof value == sizeof bits);
    // The eight bytes are the bit pattern of a double, so they are copied rather than converted:
    // 45000.5 becomes noon on 15 March 2023.
    std::memcpy(&value, &bits, sizeof value);
    time = TimeText(value);
  }
  FocusModal(this);
}

void TDorv_ViewOrgFightDay::Close() { DisposeFormSlot(Dorv_ViewOrgFightDay, this); }

void TDorv_ViewOrgFightDay::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  PaintFrame("总  坛", "开放攻坛时间");
  for (int32_t h = 1; h <= 5; ++h) {
    const int32_t y = FTop + 132 + 30 * (h - 1);
    SiegeText(FLeft + 80, y, SiegeWhite, HeadquartersName(h), 300, 20);
    SiegeText(FLeft + 145, y, SiegeWhite, OrgNameOrNone(OrgManager ? OrgManager->FHqOrgIds[h - 1] : 0), 300, 20);
    SiegeText(FLeft + 300, y, SiegeWhite, FTimes[h - 1], 300, 20);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

void TDorv_IntegrationRankOrg::Open(const std::string& Data) {
  RecordReader reader(Data);
  for (TEntry& entry : FEntries) {
    // Running out of data goes on to FocusModal with the entries read so far. A negative value
    // returns at once instead: earlier entries stay, but the window doesn't go modal.
    if (!reader.Has(8)) break;
    const int32_t id = reader.I32(), points = reader.I32();
    if (id < 0 || points < 0) return;
    entry = {id, points};
  }
  FocusModal(this);
}

void TDorv_IntegrationRankOrg::Close() { DisposeFormSlot(Dorv_IntegrationRankOrg, this); }

void TDorv_IntegrationRankOrg::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  PaintFrame("名次", "积分统计");
  DrawControlText(0, FLeft + 260, FTop + 50, 0, SiegeYellow, 0, 300, 20, GB("总坛巅峰榜"), true);
  for (int32_t n = 1; n <= Entries; ++n) {
    const TEntry& entry = FEntries[n - 1];
    // An empty entry keeps its place as a blank row, so entry 5 is still numbered 5 and drawn at
    // 132 + 30 * 4 = 252.
    if (entry.OrgId == 0) continue;
    const int32_t y = FTop + RowY(n);
    const Twb_Organization* org = OrgManager ? OrgManager->GetOrg(OrgManager->IndexOf(int16_t(entry.OrgId))) : nullptr;
    SiegeText(FLeft + 80, y, SiegeWhite, std::to_string(n), 300, 20);
    SiegeText(FLeft + 145, y, SiegeWhite, org ? org->FName : GB("无"), 300, 20);
    SiegeText(FLeft + 300, y, SiegeWhite, org ? std::to_string(entry.Points) : GB("无"), 300, 20);
  }
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

// --- Message 181 ------------------------------------------------------------

void OpenSiegeBooking(const std::string& Data) {
  // A window already open wins and the new data is dropped, which keeps a choice in progress.
  if (Dorv_SetOrgFightDay) return;
  Dorv_SetOrgFightDay = std::make_unique<TDorv_SetOrgFightDay>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_SetOrgFightDay.get());
  Dorv_SetOrgFightDay->Open(Data);
}

void OpenSiegeTimetable(const std::string& Data, bool Anew) {
  if (Dorv_ViewOrgFightDay) {
    if (!Anew) return;
    // The old window is taken off MenuHandler first, because the assignment below would delete it
    // without telling MenuHandler.
    FreeOpen(Dorv_ViewOrgFightDay);
  }
  Dorv_ViewOrgFightDay = std::make_unique<TDorv_ViewOrgFightDay>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_ViewOrgFightDay.get());
  Dorv_ViewOrgFightDay->Open(Data);
}

void OpenSiegeRanking(const std::string& Data) {
  // Open writes only the entries its data reaches, so a new window is what keeps old ones out of a
  // shorter ranking.
  FreeOpen(Dorv_IntegrationRankOrg);
  Dorv_IntegrationRankOrg = std::make_unique<TDorv_IntegrationRankOrg>();
  if (MenuHandler) MenuHandler->AddForm(Dorv_IntegrationRankOrg.get());
  Dorv_IntegrationRankOrg->Open(Data);
}

void ReportSiegeBooking(const std::string& Data) {
  if (Data.size() < 2) return;
  const uint8_t byte = uint8_t(Data[0]);
  // Ids 6 to 10 belong to the second date, so 8 becomes slot 3. A 0, or 11 and above, ends outside
  // 1 to 5 and gives no notice.
  const int32_t slot = byte <= 5 ? byte : byte - 5;
  if (slot < 1 || slot > 5) return;
  Notice(SiegeTimeSlot(slot) + "  " + GB(Data[1] == 1 ? "预定成功" : "不能预定"));
}
