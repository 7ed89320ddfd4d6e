#pragma once
// The repair box (Tzov_RepairBox): the window of the repair items (the
// three light boxes, the ice box and the three repair packs). It lists the
// carried pieces the box can repair, lets the player tick as many of them as
// the box has uses left and sends one repair request for the ticked pieces.
// The list is built once at opening and does not follow later bag changes.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

struct TRepairEntry {
  uint16_t Code = 0;
  uint16_t Durability = 0;
  uint8_t Charges = 0;
  std::string Name;     // the item-table name, GB, at most 20 bytes
  std::string Quality;  // charges x 100 / full charges and "％", at most 20 bytes
  uint8_t Ticked = 0;
};

class Tzov_RepairBox : public Twb_Form {
public:
  static constexpr int32_t RowsPerPage = 10;
  Tzov_RepairBox();

  uint16_t FBoxCode = 0;
  uint8_t FUses = 0;  // remaining uses of the box
  int32_t FRepairClass = 0;
  // Entry 0 stays empty; the count is one more than the listed pieces.
  std::vector<TRepairEntry> FEntries;
  int32_t FPage = 1, FPageCount = 1, FTickedCount = 0;
  // Entry number shown on rows 1-10 (index 0-9), 0 for an empty row.
  int32_t FRows[RowsPerPage] = {};

  // Takes the box's code and uses and derives the repair class.
  void SetBox(uint16_t BoxCode, uint8_t Uses);
  // The title, the uses left and the rows of the current page; then focus
  // and modality, re-asserted at every frame.
  void DrawContents();
  void FillList();
  void Refresh();
  void PageUp();
  void PageDown();
  // Sends the repair request for the ticked entries and closes; nothing
  // while none is ticked.
  void RepairClick();
  void Close();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  // Quality percentage of a piece: 100 when the full charges are 0.
  static int32_t QualityOf(uint8_t Charges, uint8_t FullCharges);
};

// The one repair box while it is open.
extern std::unique_ptr<Tzov_RepairBox> RepairBox;
// Opens the repair box for a repair item (outside battle, when none is
// open); the repair packs 58536-58538 always pass 1 use.
void OpenRepairBox(uint16_t Code, uint8_t Charges);
