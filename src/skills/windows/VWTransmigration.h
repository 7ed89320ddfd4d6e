#pragma once
// The window in which the player sets the seven base attributes anew after
// rebirth or a re-shaping pill. The server opens it with the present values
// and a mode (1..12) that decides the free points and how far each attribute
// may move; raise and lower buttons per attribute step within those bounds,
// and OK sends the seven values once no free point is left. The server's
// result closes it; the character's own attribute fields never change here.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

// The bound of one attribute: raising (Direction 1) while current + 1 stays
// within opening + delta, lowering (-1) while both values are above 15 and
// current - 1 stays within opening - delta; delta is two fifths of an opening
// value up to 25, a fifth above.
bool RebirthStepAllowed(int32_t Current, int32_t Opening, int32_t Direction);

class TVWTransmigration : public Twb_Form {
public:
  static constexpr int Attributes = 7;
  struct TRow {
    int32_t Value = 0;
    int32_t X = 0, Y = 0;
  };

  TVWTransmigration();

  Twb_Button* ResetButton = nullptr;
  Twb_Button* RaiseButtons[Attributes] = {};
  Twb_Button* LowerButtons[Attributes] = {};
  Twb_Button* OkButton = nullptr;
  Twb_Button* CloseButton = nullptr;
  // Rows 0-6 the attributes 臂力 .. 根骨, row 7 the free points.
  TRow Rows[Attributes + 1];
  int32_t FreePoints = 0;
  int32_t OpeningValues[Attributes] = {};
  uint8_t Mode = 0;

  // The opening message: the seven bytes (fewer: nothing is applied) become
  // the values and the opening values, the mode is set and, when FreeAtOpening
  // is not negative, the free points; the window is focused and modal.
  void Open(const std::string& Values, uint8_t OpeningMode, int32_t FreeAtOpening);
  void ShowModal();

  void RaiseClick(int32_t Row);
  void LowerClick(int32_t Row);
  void ResetClick();
  void OkClick();
  void CloseClick();

  void Paint() override;
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;

private:
  bool CanStep(int32_t Row, int32_t Direction) const;
  void RaiseByMode(int32_t Row);
  void LowerByMode(int32_t Row);
  void ShowStepButtons(bool Visible);
};
extern std::unique_ptr<TVWTransmigration> VWTransmigration;
