#pragma once
// The daily login gift window, at its least until the events subsystem is
// built: made and opened by the login notice when a gift is waiting.
#include <memory>

#include "ui/wb_menu.h"

class TDay_Login : public Twb_Form {
public:
  void Open() { SetVisible(true); }
};
extern std::unique_ptr<TDay_Login> DayLogin;
