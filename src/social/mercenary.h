#pragma once
// The mercenary window and its action-mode list, at their least until the
// organisations' windows are built: made once, then shown and hidden; the
// window is hidden before a scene change or a battle.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ui/wb_menu.h"

// One mercenary the window browses; the window gives the values their
// meaning.
struct Ttul_Mercenary {
  int32_t Kind = 0;
  std::string Name;  // GB, at most 10 characters
  int16_t Level = 0;
  int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  int32_t LastValue = 0;
};

// The action-mode list of the mercenary window, hidden when made. Open
// shows it for a list mode (0: a pick sets the current mercenary's mode)
// with the current mercenary's mode marked.
class Ttul_ListForm : public TSolidForm {
public:
  void Open(uint8_t ListMode);
  uint8_t FListMode = 0;
  uint8_t FCurrentMode = 0;
};

// The mercenary window: its pages (0 the own mercenary, 1 hire, 2 collect,
// 6 buy a house), the page the server's list opens, the browsed entries
// and the action-mode list, made and registered with the window. Open
// shows a page.
class Ttul_MercenaryForm : public TSolidForm {
public:
  Ttul_MercenaryForm();
  void Open(uint8_t Page);
  uint8_t FPage = 0;
  uint8_t FRequestedPage = 0;
  std::vector<Ttul_Mercenary> FEntries;
  std::unique_ptr<Ttul_ListForm> FModeList;
};

extern std::unique_ptr<Ttul_MercenaryForm> MercenaryForm;
