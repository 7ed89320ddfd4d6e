#include "skills/windows/DrillWugon.h"

std::unique_ptr<TDorv_DrillWugon> DrillWugon;
std::unique_ptr<TDorv_DrillSelect> DrillSelect;

TDorv_DrillWugon::TDorv_DrillWugon() {
  for (Twb_Button*& button : FButtons) button = new Twb_Button(this);
}

void TDorv_DrillWugon::Close() {
  if (DrillWugon.get() != this) return;
  if (MenuHandler)
    MenuHandler->DisposeForm(DrillWugon.release());
  else
    DrillWugon.reset();
}

TDorv_DrillSelect::TDorv_DrillSelect() {
  for (Twb_Button*& button : FButtons) button = new Twb_Button(this);
}

TDorv_DrillWugon::Entry* TDorv_DrillWugon::FindEntry(uint16_t Id) {
  for (Entry& entry : FEntries)
    if (entry.Id == Id) return &entry;
  return nullptr;
}
