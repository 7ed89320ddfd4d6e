#pragma once
// The mercenary window, at its least until the social subsystem is built:
// made once, then shown and hidden; hidden before a scene change or a battle.
#include <memory>

#include "ui/wb_menu.h"

class Ttul_MercenaryForm : public TSolidForm {};

extern std::unique_ptr<Ttul_MercenaryForm> MercenaryForm;
