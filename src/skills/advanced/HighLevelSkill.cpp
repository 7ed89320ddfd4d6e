#include "skills/advanced/HighLevelSkill.h"

std::unique_ptr<Tpelk_HighLevelSkill> HighLevelSkill;
std::unique_ptr<Tpelk_GoldStoveForm> GoldStoveForm;
std::unique_ptr<TMirt_Work> MirtWork;

int32_t TMirt_Work::FindWorkArea(int32_t X, int32_t Y, int32_t Kind) const {
  int32_t number = 0;
  for (const TWorkArea& area : FAreas) {
    if (area.Kind != Kind) continue;
    ++number;
    if (area.Rect.Contains(X, Y)) return number;
  }
  return 0;
}

uint8_t TMirt_Work::AreaState(int32_t Kind, int32_t Number) const {
  if (Kind < 1 || Kind > 3 || Number < 1 || Number > MaxAreas) return 0;
  return FAreaStates[Kind - 1][Number - 1];
}

int Tpelk_HighLevelSkill::LightBonusSlot(uint16_t Item) {
  switch (Item) {
    case 58396: return 0;
    case 58397: return 1;
    case 58398: return 2;
    case 37147: return 3;
    default: return -1;
  }
}

void Tpelk_GoldStoveForm::CloseForm() {
  if (GoldStoveForm.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(GoldStoveForm.release());
  else
    GoldStoveForm.reset();
}
