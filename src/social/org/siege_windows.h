#pragma once
// The windows of the headquarters sieges: the booking of the time a
// headquarters opens to attack (TDorv_SetOrgFightDay with its slot pop-up),
// the timetable of the eight headquarters (TDorv_ViewOrgFightDay) and the
// organisations' points ranking (TDorv_IntegrationRankOrg). Message 181
// opens them; the headquarters guard's dialogue opens the timetable too.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_CloseButton;

// Slot 1-5's clock times in GB; empty for any other slot.
std::string SiegeTimeSlot(int32_t Slot);

class TDorv_OrgFightTimePop : public Twb_PopForm {
public:
  TDorv_OrgFightTimePop();
  std::string FTexts[5];  // GB
  // The slot chosen, 1-5; -1 none.
  int32_t FTag = -1;
  // The row 0-4 whose rectangle holds the window point, or -1.
  static int32_t RowAt(int32_t X, int32_t Y);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};

class TDorv_SetOrgFightDay : public Twb_Form {
public:
  static constexpr int32_t Bookings = 8;
  TDorv_SetOrgFightDay();
  ~TDorv_SetOrgFightDay() override;

  // [date:2 days after 30 December 1899] then up to eight [slot id][hq].
  void Open(const std::string& Data);
  // The first date padded to 12 bytes and the slot's times for ids 1-5,
  // the second date's for 6-10; empty otherwise.
  std::string SlotText(int32_t SlotId) const;
  bool IsSlotBooked(int32_t Row) const;
  // Every booking of the row's slot as its headquarters' name + "已预定".
  std::string BookedBy(int32_t Row) const;
  void ChooseFirst();
  void ChooseSecond();
  // Sends the chosen slot (request 148, 10, slot) when there is one, then
  // closes.
  void Confirm();
  void Close();
  // A slot the pop-up took becomes the choice of the date it was opened for.
  void TakeChoice();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  std::string FFirstDate, FSecondDate, FCurrentBooking, FFirstChoice, FSecondChoice;
  uint8_t FBookedSlots[Bookings] = {};
  uint8_t FBookedHq[Bookings] = {};
  std::unique_ptr<TDorv_OrgFightTimePop> FPop;
  Twb_Button* FOkButton = nullptr;
  Twb_Button* FFirstButton = nullptr;
  Twb_Button* FSecondButton = nullptr;

private:
  void Choose(int32_t Top);
};
extern std::unique_ptr<TDorv_SetOrgFightDay> Dorv_SetOrgFightDay;

// The frame the timetable and the ranking share: "alf001" at (105, 65),
// the close button and a thumb that scrolls nothing.
class TDorv_SiegeListWindow : public Twb_Form {
public:
  TDorv_SiegeListWindow();
  virtual void Close() = 0;
  Twb_CloseButton* FCloseButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;

protected:
  void PaintFrame(const char* Column1, const char* Column3);
};

class TDorv_ViewOrgFightDay : public TDorv_SiegeListWindow {
public:
  // Eight [unread byte][date-time double] entries, headquarters 1-8.
  void Open(const std::string& Data);
  void Close() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // "yyyy/mm/dd , hh:mm:ss"; empty for 0 and for values that are no date of
  // the years 1-9999.
  static std::string TimeText(double Value);
  std::string FTimes[8];
};
extern std::unique_ptr<TDorv_ViewOrgFightDay> Dorv_ViewOrgFightDay;

class TDorv_IntegrationRankOrg : public TDorv_SiegeListWindow {
public:
  static constexpr int32_t Entries = 700;
  // Up to 700 [organisation id:4][points:4]; a negative value stops.
  void Open(const std::string& Data);
  void Close() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // Entry n's row top: 132 + 30 (n - 1).
  static int32_t RowY(int32_t Entry) { return 132 + 30 * (Entry - 1); }
  struct TEntry {
    int32_t OrgId = 0, Points = 0;
  };
  TEntry FEntries[Entries];
};
extern std::unique_ptr<TDorv_IntegrationRankOrg> Dorv_IntegrationRankOrg;

// Message 181: 11 opens the booking window, 9 the timetable, 34 the
// ranking, 12 reports a booking. The booking window and the timetable are
// made only when none exists; the guard's timetable and every ranking are
// made anew (an open one freed first).
void OpenSiegeBooking(const std::string& Data);
void OpenSiegeTimetable(const std::string& Data, bool Anew);
void OpenSiegeRanking(const std::string& Data);
// [slot][result]: the slot's times, two blanks, "预定成功" (result 1) or
// "不能预定".
void ReportSiegeBooking(const std::string& Data);
