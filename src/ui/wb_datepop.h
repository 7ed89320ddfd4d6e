#pragma once
// The birthday pop-ups of the character creation window: the months 1 to 12
// in one column and the days 1 to 30 in a grid of five columns. A press on
// an entry makes it the pop-up's FTag, which the creation window shows and
// sends; a press beside every entry changes nothing.
#include <cstdint>
#include <string>

#include "ui/wb_menu.h"

// What both pop-ups share: the picture drawn opaque, numbered entries in the
// small font (the one under the mouse green on red), and the press. Shown
// with Popup; a press elsewhere closes them.
class TNumberPop : public Twb_PopForm {
public:
  // Entry N's hit rectangle relative to the pop-up, right and bottom inside.
  struct TEntryRect {
    int32_t Left, Top, Right, Bottom;
  };
  using TRectOf = TEntryRect (*)(int32_t N);

  // The first entry (1..FCount) whose rectangle holds (X, Y), relative to
  // the pop-up's top-left corner; 0 for none.
  int32_t EntryAt(int32_t X, int32_t Y) const;
  void Paint() override;
  // The entry under the window manager's mouse becomes FTag.
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

protected:
  TNumberPop(int32_t Count, TRectOf RectOf);

private:
  int32_t FCount;
  TRectOf FRectOf;
};

class Twb_MonthPop : public TNumberPop {
public:
  Twb_MonthPop();
};

class Twb_DatePop : public TNumberPop {
public:
  Twb_DatePop();
};

// The text of entry N: its decimal number, with a leading blank below 10.
std::string PopEntryText(int32_t N);
