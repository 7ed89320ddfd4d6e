#include "social/org/org_member_form.h"

#include "platform/gb_text.h"

std::unique_ptr<Ttul_OrgMemberForm> OrgMemberForm;

Ttul_OrgMemberForm::Ttul_OrgMemberForm() : Ttul_AirLightList("alf001") {
  SetLeft(90);
  SetTop(60);
  FRows = 14;
}

void Ttul_OrgMemberForm::ShowMembers(const std::vector<std::string>& Lines) {
  FItems = Lines;
  FTopRow = 0;
  PlaceThumb();
  Open(4);
}

void Ttul_OrgMemberForm::PaintAndHitTest(Twb_MenuHandler& Handler) {
  if (!FVisible) return;
  Paint();
  DrawControlText(2, FLeft + 75, FTop + 40, 0, 0xFFE0, 0, 450, 24, FTitle, true);
  PaintRows(Handler);
  if (MouseInside(Handler)) Handler.HoveredObject = this;
  PaintChildren(Handler);
}

std::string OrgMemberLine(int32_t Rank, const std::string& Name) {
  return GB("第") + std::to_string(Rank) + GB("位阶") + "  " + Name;
}
