#pragma once
// The feature window of a player-founded sect (TDorv_MyFactionFeature): the
// ten feature values and the unassigned sect points, spent one point at a
// time and sent with request 0xA1 sub-code 20. Opened right after the own
// character founded a sect (a founding mode 1-12 with its start values and
// 10 points) or with the sect's current values and points (mode 0).
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class Twb_AddButton;

class TDorv_MyFactionFeature : public Twb_Form {
public:
  static constexpr int32_t Features = 10;
  static constexpr uint8_t FoundingPoints = 10;
  static constexpr TColor565 Unchanged = 2113, Raised = 0xF800;

  // At (275, 150), 353 x 217, with its add and remove buttons (tags 1-10).
  TDorv_MyFactionFeature();
  ~TDorv_MyFactionFeature() override;

  // Mode 1-12: the founding table's row and 10 points. Mode 0: Data holds
  // the points (a byte) and the ten values (int16 each); what it lacks reads
  // 0. Any other mode opens with 0 points and values 0. Focused and modal.
  void Open(uint8_t Mode, const std::string& Data);
  // Feature n (1-10) up or down by one point.
  void AddPoint(int32_t N);
  void RemovePoint(int32_t N);
  // OK: the values become the start values, request 0xA1 20 [points][ten
  // values], closed. Cancel: back to the opening state.
  void Confirm();
  void Reset();
  void Close();
  void ShowAddButton(int32_t N, bool Visible);
  void ShowRemoveButton(int32_t N, bool Visible);
  // The start value of feature n (1-10) in founding mode 1-12; 0 outside.
  static int16_t FoundingValue(int32_t Mode, int32_t N);

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

  uint8_t FPoints = 0;
  uint8_t FStartPoints = 0;
  int16_t FValues[Features] = {};
  int16_t FStartValues[Features] = {};
  TColor565 FColours[Features] = {};
  Twb_AddButton* FAddButtons[Features] = {};
  Twb_AddButton* FRemoveButtons[Features] = {};

private:
  void ShowAllAddButtons(bool Visible);
  // The greyed part of a hidden button's picture in its place.
  void DrawHiddenButtons() const;
};

// While the window is open.
extern std::unique_ptr<TDorv_MyFactionFeature> Dorv_MyFactionFeature;
