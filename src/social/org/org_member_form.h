#pragma once
// The organisation member list: the chat subsystem's pop-up name list in
// its "alf001" layout, at (90, 60) with 14 rows, whose clicks only select
// (mode 4); it draws its title before the list. Made once, kept, its lines
// replaced by each list the server sends.
#include <memory>
#include <string>
#include <vector>

#include "chat/chat_lists.h"

class Ttul_OrgMemberForm : public Ttul_AirLightList {
public:
  Ttul_OrgMemberForm();
  std::string FTitle;  // GB, drawn in the large font
  // The rows, one "第" + rank + "位阶" + two blanks + name each, opened in
  // mode 4.
  void ShowMembers(const std::vector<std::string>& Lines);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Ttul_OrgMemberForm> OrgMemberForm;

// A member's row of the list.
std::string OrgMemberLine(int32_t Rank, const std::string& Name);
// The list of message 173 sub-code 16, repeated [rank][name length][name]
// after the sub-code, ordered by rank: made and registered when missing,
// then shown. An entry cut short ends the list.
void ShowOrgMemberRanks(const std::string& Data);
