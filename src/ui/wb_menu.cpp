#include "ui/wb_menu.h"

std::unique_ptr<Twb_MenuHandler> MenuHandler;
