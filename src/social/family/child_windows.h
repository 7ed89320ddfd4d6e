#pragma once
// The child menus, at their least; apart from children.h so that the users
// of the children on the map do not take in the window toolkit.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

// The child menu; nil while closed.
class TDorv_KidsMenu : public TSolidForm {
public:
  TDorv_KidsMenu() = default;
};
extern std::unique_ptr<TDorv_KidsMenu> KidsMenu;

// The child menu at its least: made in a page mode and opened (counted);
// nil while closed. Its pages are the family subsystem's own work.
class TDorv_ChildMenu : public TSolidForm {
public:
  explicit TDorv_ChildMenu(int32_t PageMode) : FPageMode(PageMode) {}
  int32_t FPageMode;
  void Open() { ++FOpens; }
  int32_t FOpens = 0;
};
extern std::unique_ptr<TDorv_ChildMenu> ChildMenu;
