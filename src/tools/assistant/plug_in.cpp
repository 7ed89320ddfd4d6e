#include "tools/assistant/plug_in.h"

#include "battle/DZ_Fight_Unit_type.h"
#include "battle/DZ_Unit.h"

std::unique_ptr<TForm3> Form3;

void TForm3::UseSkillSlot(int32_t Slot) {
  if (Slot >= 0 && Slot <= 2 && DZ && DZ_Fight) DZ->UseSkillHotkey(0, Slot + 1);
}
