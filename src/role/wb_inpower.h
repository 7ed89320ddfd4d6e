#pragma once
// The inner-power ratio window: the player picks one of ten steps, from one
// tenth to the full inner power, that the character's martial arts use. OK
// sends the step and stores it in the role at once; Cancel only closes.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class Twb_InpowerForm : public TSolidForm {
public:
  Twb_InpowerForm();

  // The chosen ratio in percent, 10-100 in steps of 10; 0 while no step is
  // chosen (the role's ratio had not arrived when the window was opened).
  uint8_t FRatio = 0;
  Twb_ModalButton* FOKButton = nullptr;
  Twb_ModalButton* FCancelButton = nullptr;

  // FRatio := the role's ratio when it is one of the ten steps, else 0.
  void LoadRatio();
  // The OK action: a step other than the role's is sent, told and stored.
  void Apply();
  // The step cell (1-10) under the screen point, 0 none.
  int32_t StepAt(int32_t X, int32_t Y) const;

  void MouseDown(uint8_t Shift, int32_t X, int32_t Y) override;
  void Paint() override;
};
// Made on the first use of the inner-power command and kept.
extern std::unique_ptr<Twb_InpowerForm> InpowerForm;

// The inner-power command of the command menu: nothing for the reserved ids;
// otherwise the window is made when absent, loads the ratio and is shown.
void OpenInpowerWindow();
