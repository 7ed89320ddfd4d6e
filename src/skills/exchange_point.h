#pragma once
// The special-skill point window, at its least until the skills subsystem
// builds it.
#include <memory>

#include "ui/wb_menu.h"

class Tzov_ExchangePoint : public TSolidForm {};
extern std::unique_ptr<Tzov_ExchangePoint> Zov_ExchangePoint;
