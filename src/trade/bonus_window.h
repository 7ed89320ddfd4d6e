#pragma once
// The multi-purpose bonus window (TDorv_Bonus), at its least: the mode and
// text it was opened with, and the item quick menu's shortcut-bar choice
// (mode 4), which asks the inventory whether the item may go on the bar and
// then how many pieces.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TDorv_Bonus : public TSolidForm {
public:
  TDorv_Bonus();
  int32_t FMode = 0;
  std::string FText;  // GB

  // Shows the window in Mode with Text.
  void Open(int32_t Mode, const std::string& Text);
  // The quick menu's "put on the shortcut bar" choice.
  void ChooseShortcutBar();
  // The answers of the introducer inputs (message 174/20 and 174/21), at
  // their least: the account's checks with their notices, then the window
  // closes; the introducer requests themselves come with the bonus window.
  void AccountEntered(bool OK, const std::string& Text);
  void NameEntered(bool OK, const std::string& Text);
  // Leaves the modal state and gives the window up; the global forgets it.
  void Close();
};

// Made and registered when first needed.
extern std::unique_ptr<TDorv_Bonus> Dorv_Bonus;
