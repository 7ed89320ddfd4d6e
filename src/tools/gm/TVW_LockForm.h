#pragma once
// The game masters' window of locked players, as far as message 154 fills
// it: its lines ("id reason time"), their count, and showing it. The rest
// of the game-master list windows (scrolling, selection) comes with the
// game-master tools.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TVW_LockForm : public TSolidForm {
public:
  static constexpr int32_t VisibleRows = 12;
  // A list the server fills: the newest lines beyond this many are dropped.
  static constexpr size_t MostLines = 2000;

  TVW_LockForm();
  // The window, made and registered with the window manager when missing.
  static TVW_LockForm& Open();

  std::vector<std::string> FLines;  // GB, at most MostLines
  int32_t FCount = 0;               // the lines offered
  int32_t FTopRow = 0;              // the first line shown (FTop is the window's)
  int32_t FRows = 0;                // the lines shown

  void ClearLines();
  // Appends a line while the list has room; the count follows the list.
  void AddLine(const std::string& Text);
  // The shown rows counted, the window shown, in front and modal.
  void ShowWindow();
  void Paint() override;
};

extern std::unique_ptr<TVW_LockForm> VW_LockForm;
