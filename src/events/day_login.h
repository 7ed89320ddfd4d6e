#pragma once
// The daily login gift window: the gifts of up to sixteen days of the daily
// table around the current day of the login streak, and the claim of
// today's gift. It reads the own character's login state at every frame,
// so a new state message shows at once. Made and opened by the login
// state message, a system reply and command 8030; modal, freed by its close
// button.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/wb_menu.h"

class Twb_CloseButton;
class Twb_OrderImage;

class TDay_Login : public Twb_Form {
public:
  static constexpr int32_t ShownDays = 16, MaxUsedSlots = 300;
  static constexpr uint16_t ShownItems[3] = {37435, 37473, 37474};

  // At (160, 35), 500 x 450: the close button and the three item cells.
  TDay_Login();

  Twb_CloseButton* FCloseButton = nullptr;
  Twb_OrderImage* FItemCells[3] = {};
  int32_t FBackPicture = -1, FPanelPicture = -1, FUnderline = -1;

  void Open();
  void Close();
  // The streak's day and whether its gift was taken as shown today: a state
  // from yesterday moves on a day (back to 1 past the table's last day, or
  // when yesterday's gift was left), an older or a future one starts again.
  static void CurrentDay(int& Index, int& Taken);
  // The day numbers listed: of the sixteen from the smaller of the index
  // and the table's last day - 15, those the table has.
  static std::vector<int32_t> ListedDays(int Index);
  // Today's gift, when not taken yet and the bags have room for it.
  void ClaimReward();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  // The claim text and its underline.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
};
extern std::unique_ptr<TDay_Login> DayLogin;

// Today as a day number (whole days since 30 December 1899, local).
int32_t TodayNumber();
