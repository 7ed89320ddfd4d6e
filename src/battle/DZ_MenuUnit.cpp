#include "battle/DZ_MenuUnit.h"

std::unique_ptr<TDZ_Menu> DZ_Menu;
std::unique_ptr<TDZ_Handle> DZ_Handle;
