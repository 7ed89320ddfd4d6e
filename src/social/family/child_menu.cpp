#include "social/family/child_menu.h"

std::unique_ptr<TDorv_ChildMenu> ChildMenu;

bool OpenChildMenuPage(int32_t Page) {
  if (ChildMenu) return false;
  ChildMenu = std::make_unique<TDorv_ChildMenu>(Page);
  if (MenuHandler) MenuHandler->AddForm(ChildMenu.get());
  ChildMenu->Open();
  return true;
}
