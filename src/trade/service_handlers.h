#pragma once
// The trade features that NPC services open, at their least until the trade
// subsystem is built: the safe-deposit box.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class Tpelk_ApplyStrongBox : public TSolidForm {
public:
  void Open(int32_t Mode) { FOpenMode = Mode; }
  int32_t FOpenMode = -1;
};
extern std::unique_ptr<Tpelk_ApplyStrongBox> Pelk_ApplyStrongBox;
