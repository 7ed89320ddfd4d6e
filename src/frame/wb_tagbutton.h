#pragma once
// The command cells of the control panel: a cell holds one command of the
// command menu by its four-digit code (first digit the tab, the other three
// the index in it), shows the command's picture and, on hover, its hint; a
// click runs the command, a right-button drag moves it.
#include <cstdint>
#include <functional>
#include <string>

#include "ui/wb_menu_controls.h"

class Twb_TagButton : public Twb_Button {
public:
  explicit Twb_TagButton(Twb_GrBasic* Parent);

  int32_t FCode = -1;     // -1 for none
  uint8_t FEmpty = 1;
  uint8_t FDragging = 0;
  // OnClick (inherited) gets the cell's code.
  std::function<void(Twb_TagButton* Cell, const THoveredRef& Target)> OnDrop;

  // Sets the code and marks the cell filled.
  void SetCode(int32_t Code);
  // -1 empties the cell; otherwise the picture comes from the command
  // menu's cell table and a command without picture leaves the cell empty.
  void SetTag(int32_t Code);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void PaintHint() override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void RightMouseUp(uint8_t Shift, int32_t X, int32_t Y) override;
};

// The hint text of a command code (GB), empty for codes without one.
const std::string& CommandHintText(int32_t Code);

// A command's hint as the cells draw it: a yellow box 19 high and 8 pixels
// per byte plus 4 wide from (X, Y), the text on one line inside it.
void DrawCommandHint(int32_t X, int32_t Y, const std::string& Text);
