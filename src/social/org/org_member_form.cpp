#include "social/org/org_member_form.h"

#include <utility>

#include "platform/gb_text.h"
#include "ui/wb_menu_type.h"
#include "world/wb_org.h"

std::unique_ptr<Ttul_OrgMemberForm> OrgMemberForm;

Ttul_OrgMemberForm::Ttul_OrgMemberForm() : Ttul_AirLightList("alf001") {
  SetLeft(90);
  SetTop(60);
  FRows = 14;
  FTitle = GB("组 织 成 员 名 单");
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
  DrawControlText(2, FLeft + 184, FTop + 40, 1, 0xFFE0, 0, 450, 24, FTitle, true);
  PaintRows(Handler);
  if (MouseInside(Handler)) Handler.FHovered = this;
  PaintChildren(Handler);
}

std::string OrgMemberLine(int32_t Rank, const std::string& Name) {
  return GB("第") + std::to_string(Rank) + GB("位阶") + "  " + Name;
}

namespace {

// The rank a row shows: the one digit after "第".
char RowRank(const std::string& Line) {
  const size_t at = GB("第").size();
  return Line.size() > at ? Line[at] : '\0';
}

}  // namespace

void ShowOrgMemberRanks(const std::string& Data) {
  std::vector<std::string> lines;
  for (size_t at = 0; at + 2 <= Data.size() && lines.size() < Twb_Organization::kMostListedMembers;) {
    const uint8_t rank = uint8_t(Data[at]);
    const size_t length = uint8_t(Data[at + 1]);
    if (at + 2 + length > Data.size()) break;
    lines.push_back(OrgMemberLine(rank, Data.substr(at + 2, length)));
    at += 2 + length;
  }
  // An exchange sort: each place takes every later row of a lower rank in
  // turn, so rows of one rank need not keep their order. Each row's rank is
  // taken once and moves with it: half a million comparisons of a full
  // list must not each look the rank up in the text again.
  std::vector<char> ranks;
  ranks.reserve(lines.size());
  for (const std::string& line : lines) ranks.push_back(RowRank(line));
  for (size_t i = 0; i < lines.size(); ++i)
    for (size_t n = i + 1; n < lines.size(); ++n)
      if (ranks[n] < ranks[i]) {
        std::swap(lines[n], lines[i]);
        std::swap(ranks[n], ranks[i]);
      }
  if (!OrgMemberForm) {
    OrgMemberForm = std::make_unique<Ttul_OrgMemberForm>();
    if (MenuHandler) MenuHandler->AddForm(OrgMemberForm.get());
  }
  OrgMemberForm->SetTop(60);
  OrgMemberForm->SetLeft(90);
  OrgMemberForm->ShowMembers(lines);
}
