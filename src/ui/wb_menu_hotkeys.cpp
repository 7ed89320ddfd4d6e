// The global hot keys that the key-down event tests before the focused
// control. They come with their own group; until it is built every key
// takes the generic path of the input routing.
#include "ui/wb_menu.h"

bool Twb_MenuHandler::HotKeyDown(uint16_t&, uint8_t) { return false; }
