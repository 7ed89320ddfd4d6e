#pragma once
// The mercenary window, at its least until the social subsystem is built:
// made once, then shown and hidden; hidden before a scene change or a battle.
// Its mode (1 hire, 2 the own list) and the ten records of its hire list.
#include <cstdint>
#include <memory>
#include <string>

#include "ui/wb_menu.h"

// One hireable mercenary of the hire list; the window gives the values
// their meaning.
struct Ttul_Mercenary {
  int32_t Kind = 0;
  std::string Name;  // GB, at most 10 characters
  int16_t Level = 0;
  int32_t Value1 = 0, Value2 = 0, Value3 = 0;
  int32_t LastValue = 0;
};

// The organisations' list windows: Open refreshes and shows a page of the
// list (at its least, the page asked for is kept).
class Ttul_ListForm : public TSolidForm {
public:
  void Open(uint8_t Page) { FOpenMode = Page; }
  int32_t FOpenMode = -1;
};

class Ttul_MercenaryForm : public Ttul_ListForm {
public:
  static constexpr int HireCount = 10;
  uint8_t FMode = 0;
  Ttul_Mercenary FHireList[HireCount];
};

extern std::unique_ptr<Ttul_MercenaryForm> MercenaryForm;
