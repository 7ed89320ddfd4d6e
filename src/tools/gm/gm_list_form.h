#pragma once
// What the game masters' list windows share: the text lines the server's
// answers fill, how many are offered, the first one shown and how many rows
// show. The attribute window and the locked-players window are of this kind.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class TGmListForm : public TSolidForm {
public:
  static constexpr int32_t VisibleRows = 12;
  // A list the server fills: the newest lines beyond this many are dropped.
  static constexpr size_t MostLines = 2000;

  // The family's frame, picture and close button.
  TGmListForm();

  std::vector<std::string> FLines;  // GB, at most MostLines
  int32_t FCount = 0;               // the lines offered
  int32_t FTopRow = 0;              // the first line shown (FTop is the window's)
  int32_t FRows = 0;                // the lines shown

  void ClearLines();
  // Appends a line while the list has room; the count follows the list.
  void AddLine(const std::string& Text);
  // The shown rows counted, the window shown, in front and modal. A list
  // shorter than before, while scrolled down, brings the first row back so
  // that no row past its end is shown.
  void ShowWindow();
};
