#pragma once
// The wedding booking window (TDorv_BookWedding): a calendar of the next
// eight game days of four time rows each, loaded with the server's booking
// list (message 174/1 to book, 174/16 only to look). A pick stays in the
// window until OK sends it; the deposit is taken when the server confirms.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_Button;

// One cell of the grid: the booking player (empty = free) and the names of
// the three gifts.
struct TWeddingSlot {
  std::string Name;
  std::string GiftNames[3];
};

class TDorv_BookWedding : public TSolidForm {
public:
  static constexpr int32_t Days = 8, Rows = 4;
  static constexpr uint8_t NoSlot = 255;
  static constexpr uint8_t BookSubCode = 2;

  // 30, 100, 739 x 370, background "mag002" ("mag002s" with simplified
  // characters); OK "Buy002" at 285, 303 and close "Buy003" at 407, 303.
  TDorv_BookWedding();
  // Mode 1 books, 2 only shows. Body: [base time in ke:4] then records of
  // [slot 1-32][TWeddingRecord]; a record of another slot is skipped and a
  // cut one ends the list. Focused and modal afterwards.
  void Load(uint8_t Mode, const std::string& Body);
  // Leaves the modal state and gives the window up; the global forgets it.
  void Close();
  // Sends the pending pick (booking mode, no own booking shown), then closes.
  void OnOk();
  // The own name stands in a slot: true with its place.
  bool FindOwnBooking(uint8_t& Day, uint8_t& Row) const;
  // The cell under a screen point: true with its column and row.
  bool CellAt(int32_t X, int32_t Y, int32_t& Day, int32_t& Row) const;
  // The answers of the deposit and the undo questions.
  void DepositAnswered(bool OK);
  void UndoAnswered(bool OK);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  std::string FMonthText[Days], FDayText[Days];
  uint8_t FSelDay = NoSlot, FSelRow = NoSlot;
  uint8_t FPendingDay = NoSlot, FPendingRow = NoSlot;
  uint8_t FBookedDay = NoSlot, FBookedRow = NoSlot;
  int32_t FBaseTime = 0;
  uint8_t FHasBooking = 0;
  uint8_t FMode = 0;
  std::string FGiftText[Days][Rows];
  std::string FNameLine1[Days][Rows], FNameLine2[Days][Rows];
  Twb_Button* FOkButton;
  Twb_Button* FCloseButton;
  TWeddingSlot FSlots[Days][Rows];

private:
  void BuildCalendar();
  void SetSlotName(int32_t Day, int32_t Row, const std::string& Name);
  void Ask(const char* Prompt, bool Deposit);
  void Refocus();
};

extern std::unique_ptr<TDorv_BookWedding> Dorv_BookWedding;
