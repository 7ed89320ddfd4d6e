#pragma once
// The practice window and the three-way selector of the practice panel, at
// their least: what the input routing reads. Practising itself belongs to
// the martial-art windows' own work.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/wb_menu.h"

class TDorv_DrillWugon : public TSolidForm {
public:
  TDorv_DrillWugon();
  uint8_t FCancel = 0;                  // the practice is to be cancelled
  Twb_Button* FButtons[4] = {};
  uint8_t FPaused = 0;
  // The practised arts shown: id, level and proficiency.
  struct Entry {
    uint16_t Id;
    uint16_t Level;
    int32_t Proficiency;
  };
  std::vector<Entry> FEntries;
  // The entry of an art, nullptr when the window does not list it.
  Entry* FindEntry(uint16_t Id);
  // Ends practising and frees the window: DrillWugon lets go of it at once,
  // the window itself goes at the window manager's next flush.
  void Close();
};
// Exists while practising.
extern std::unique_ptr<TDorv_DrillWugon> DrillWugon;

// The practice panel's choice among three ways (state 1, 2 or 3; 0 none),
// each with its button.
class TDorv_DrillSelect : public TSolidForm {
public:
  TDorv_DrillSelect();
  int32_t FState = 0;
  Twb_Button* FButtons[3] = {};
};
extern std::unique_ptr<TDorv_DrillSelect> DrillSelect;
