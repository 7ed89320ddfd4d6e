#pragma once
// The gang holy beast: its status window (Tzov_NewHoly) opened from the
// territory menu, the feeding window (Tzov_HolyGrowItem) its feed button
// opens, and the leader's feeding unit amount (TInputEditForm).
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TDorv_Grid;
class Twb_Editor;

class Tzov_NewHoly : public Twb_Form {
public:
  // Takes the record of the own character's territory.
  Tzov_NewHoly();
  // The gauge's width for the level and experience: 2 x (experience div d)
  // with d 13, 65, 652, 3260 for levels 1-4, 229 (full) above 228 and at
  // level 5; 0 for no experience and for other levels.
  static int32_t GaugeWidth(int32_t Level, int32_t Experience);
  // "等级：" + the level's numeral + "级"; a level outside 1-10 in decimal.
  static std::string LevelText(int32_t Level);
  // Where the beast of the figure is drawn; (0, 0) for an unknown figure.
  static TPoint BeastPosition(int32_t Figure);
  void FeedPressed();
  void Close();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;

  uint32_t FLastFrame = 0;
  uint8_t FFrame = 0;
  uint8_t FLevel = 0;
  int32_t FExp = 0;
  int32_t FFigure = 0;
  uint8_t FTerritory = 0;
};
extern std::unique_ptr<Tzov_NewHoly> NewHoly;
// The territory menu's entry: the status window, made and registered when
// none exists (only on a territory).
void OpenHolyBeast();

class Tzov_HolyGrowItem : public Twb_Form {
public:
  Tzov_HolyGrowItem();
  // Page 4 takes the beast food of bag 4; the other pages are emptied.
  void Refill();
  // The bag-4 slots, over the bag's used length, holding the code with
  // that durability.
  static int32_t CountPieces(uint16_t Code, uint16_t Durability);
  void OnItemClick(uint16_t Code, uint16_t Durability);
  void OnQuantity(bool OK, int32_t Quantity);
  void Close();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  TDorv_Grid* FGrid = nullptr;
  uint8_t FWaiting = 0;
  int32_t FMaxCount = -1;
  uint16_t FItemCode = 0;
};
extern std::unique_ptr<Tzov_HolyGrowItem> HolyGrowItem;

class TInputEditForm : public Twb_Form {
public:
  TInputEditForm();
  void Open();
  // The editor's amount: 1-10000 sends 0x9B 0x20 + the amount and closes.
  void OnOk();
  void Close();
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
  Twb_Editor* FEditor = nullptr;
};
extern std::unique_ptr<TInputEditForm> InputEditForm;
