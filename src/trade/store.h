#pragma once
// The mall window, at its least until trade is built: the first money
// button opens it. Its goods, pages and purchases belong to trade's own
// work.
#include <memory>

#include "ui/wb_menu.h"

class TGorp_store : public Twb_Form {
public:
  void Open() { SetVisible(true); }
};

// Exists from its first opening.
extern std::unique_ptr<TGorp_store> Gorp_store;
