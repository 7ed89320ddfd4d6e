#pragma once
// The account windows the login result opens.
//
// Least forms until the account services are built: the identity
// registration window (opened by a refused login that asks for it, closed
// and forgotten when the login goes on) and the top-up window.
#include <memory>

#include "ui/wb_menu.h"

// The identity registration window.
class Twb_MonthCardForm3 : public Twb_Form {
public:
  // The close action of the login result's boxes about the identity data:
  // the window stays for another try.
  void MessageClosed() {}
};

// The top-up window.
class Twb_SaveMonthCardForm : public Twb_Form {
public:
  void Open() { SetVisible(true); }
};

// The month card window of the second money button.
class Twb_MonthCardForm : public Twb_Form {};

// Each exists from its first opening; the identity window is forgotten when
// the login goes on.
extern std::unique_ptr<Twb_MonthCardForm3> MonthCardForm3;
extern std::unique_ptr<Twb_SaveMonthCardForm> SaveMonthCardForm;
extern std::unique_ptr<Twb_MonthCardForm> MonthCardForm;
