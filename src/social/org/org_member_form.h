#pragma once
// The organisation member list (at its least): the chat subsystem's pop-up
// name list in its "alf001" layout, at (90, 60) with 14 rows, whose clicks
// only select (mode 4); it draws its title before the list.
#include <memory>
#include <string>
#include <vector>

#include "chat/chat_lists.h"

class Ttul_OrgMemberForm : public Ttul_AirLightList {
public:
  Ttul_OrgMemberForm();
  std::string FTitle;  // GB; none at its least
  // The rows, one "第" + rank + "位阶" + two blanks + name each, opened in
  // mode 4.
  void ShowMembers(const std::vector<std::string>& Lines);
  void PaintAndHitTest(Twb_MenuHandler& Handler) override;
};
extern std::unique_ptr<Ttul_OrgMemberForm> OrgMemberForm;

// A member's row of the list.
std::string OrgMemberLine(int32_t Rank, const std::string& Name);
