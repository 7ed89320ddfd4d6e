#pragma once
// The child menu: one page per instance (1 status, 2 skills, 3 equipment,
// 4 selling, 5 putting items on the child, 6 taking them back, 7 resources
// kept, 8 pick-up list, 9 the player's own resource filter), chosen when it
// is made. One exists at a time.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TDorv_ChildMenu : public TSolidForm {
public:
  explicit TDorv_ChildMenu(int32_t PageMode) : FPageMode(PageMode) {}
  int32_t FPageMode;
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
// Nil while closed.
extern std::unique_ptr<TDorv_ChildMenu> ChildMenu;

// Makes, registers and opens page Page when no child menu exists; false
// (nothing done) while one does.
bool OpenChildMenuPage(int32_t Page);
