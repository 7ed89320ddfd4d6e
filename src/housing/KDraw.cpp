#include "housing/KDraw.h"

std::unique_ptr<TMirt_KDraw> HqLayout;
std::unique_ptr<TZOV_KDraw> HomeLayout;
std::unique_ptr<Tpelk_homeHandle> HomeHandle;
