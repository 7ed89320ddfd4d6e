#include "frame/wb_controlform.h"

std::unique_ptr<Twb_ControlForm> ControlForm;
std::unique_ptr<Twb_SysButton> SysButtons[SysButtonCount];

void Twb_ControlForm::SetSkillSlot(int Slot, int32_t Code) {
  if (Slot >= 0 && Slot < SkillSlotCount) FSkillSlots[Slot] = Code;
}
