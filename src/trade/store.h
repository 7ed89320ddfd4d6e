#pragma once
// The mall window, at its least until trade is built: the first money
// button opens it. Its goods, pages and purchases belong to trade's own
// work.
#include <cstdint>
#include <memory>

#include "ui/wb_menu.h"

class TGorp_store : public Twb_Form {
public:
  void Open() { SetVisible(true); }
};

// Exists from its first opening.
extern std::unique_ptr<TGorp_store> Gorp_store;

// The express storage's permission mode: 1 grant, 2 revoke, 3 show the
// list; set before the players of the storage are asked for.
extern uint8_t ExpressPermissionMode;
