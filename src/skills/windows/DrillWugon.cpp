#include "skills/windows/DrillWugon.h"

std::unique_ptr<TDorv_DrillWugon> DrillWugon;
std::unique_ptr<TDorv_DrillSelect> DrillSelect;

TDorv_DrillWugon::TDorv_DrillWugon() {
  for (Twb_Button*& button : FButtons) button = new Twb_Button(this);
}

TDorv_DrillSelect::TDorv_DrillSelect() {
  for (Twb_Button*& button : FButtons) button = new Twb_Button(this);
}
