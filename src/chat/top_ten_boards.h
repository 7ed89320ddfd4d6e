#pragma once
// The top-ten boards menu and the top-ten list window, at their least until
// the chat subsystem is built: the menu opens the boards of a group 1-3; the
// list window is only tested for being open.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TDorv_billboard : public TSolidForm {
public:
  void ShowBoards(int32_t Group) { FGroup = Group; }
  int32_t FGroup = 0;
};
extern std::unique_ptr<TDorv_billboard> Dorv_billboard;

class TDorv_TenBoard : public TSolidForm {};
extern std::unique_ptr<TDorv_TenBoard> Dorv_TenBoard;
