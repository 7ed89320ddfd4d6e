#pragma once
// The shared list and choice window of the event subsystem.
//
// Least form until the event subsystem is built: the window itself, made
// with the core windows, and the server address it keeps between the choice
// of a server and the password confirmation that sends it. The rows, titles,
// handlers and drawing belong to the event subsystem's own work.
#include <memory>
#include <string>

#include "ui/wb_menu.h"

class TDorv_Form : public Twb_Form {
public:
  TDorv_Form();

  // The address text of the server chosen for a server move, kept until the
  // password confirmation sends it and clears it.
  std::string FServerAddress;
  // An item waiting for the action of a cursor (composition, work), 0 none;
  // the input routing drops it when the action ends.
  int32_t FPendingItem = 0;
};

// The one shared list window, made with the core windows.
extern std::unique_ptr<TDorv_Form> Dorv_Form;
