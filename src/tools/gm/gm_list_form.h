#pragma once
// What the game masters' list windows share: the text lines, how many are
// offered, the first one shown and how many rows show; the arrows, the thumb
// and its track, the rows in their colours and a row's click. The command
// window, the attribute window and the locked-players window are of this
// kind.
#include <cstdint>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

class Twb_Button;
class Twb_ScrollButton;

class TGmListForm : public TSolidForm {
public:
  static constexpr int32_t VisibleRows = 12;
  // A list the server fills: the newest lines beyond this many are dropped.
  static constexpr size_t MostLines = 2000;

  // The family's frame, picture, close button (at CloseLeft in the window),
  // arrows and thumb.
  explicit TGmListForm(int32_t CloseLeft = 253);

  std::vector<std::string> FLines;  // GB, at most MostLines
  int32_t FCount = 0;               // the lines offered
  int32_t FTopRow = 0;              // the first line shown (FTop is the window's)
  int32_t FRows = 0;                // the lines shown
  int32_t FSelected = -1;           // the line last clicked
  Twb_Button* FCloseButton = nullptr;
  Twb_Button* FUpButton = nullptr;
  Twb_Button* FDownButton = nullptr;
  Twb_ScrollButton* FThumb = nullptr;

  void ClearLines();
  // Appends a line while the list has room; the count follows the list.
  void AddLine(const std::string& Text);
  // The shown rows counted, the window shown, in front and modal. A list
  // shorter than before, while scrolled down, brings the first row back so
  // that no row past its end is shown.
  void ShowWindow();

  // The arrows, the dragged thumb and the thumb placed by the first row.
  void ScrollUp();
  void ScrollDown();
  void ThumbDragged();
  void SyncThumb();

  // The list index of the row at the screen point, -1 for none.
  int32_t RowAt(int32_t X, int32_t Y) const;
  // A press on a row selects it and runs the window's click.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  virtual void RowClicked(int32_t /*Index*/) {}

  // Background, track, heading, rows.
  void Paint() override;

protected:
  // The heading above the rows (none by default).
  virtual void PaintHeading() {}
};
