#include "frame/wb_controlform.h"

std::unique_ptr<Twb_ControlForm> ControlForm;
std::unique_ptr<Twb_SysButton> SysButtons[SysButtonCount];

void Twb_ControlForm::SetSkillSlot(int Slot, int32_t Code) {
  if (Slot >= 0 && Slot < SkillSlotCount) FSkillSlots[Slot] = Code;
}

Twb_ControlForm::Twb_ControlForm() {
  SetBounds(0, 536, 756, 64);
  FChatEditor = new Twb_Editor(this);
  FChatEditor->SetBounds(80, 36, 400, 19);
  FPracticeButton = new Twb_Button(this);
  FPracticeButton->SetBounds(700, 8, 40, 24);
}
