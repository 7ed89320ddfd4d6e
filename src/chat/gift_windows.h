#pragma once
// The flower window and the sky-lantern window, at their least until their
// features are built: one instance each while shown, hidden before a scene
// change or a battle.
#include <memory>

#include "ui/wb_menu.h"

class Ttul_GiveFlowerForm : public TSolidForm {};
class Ttul_AirLightForm : public TSolidForm {};

extern std::unique_ptr<Ttul_GiveFlowerForm> GiveFlowerForm;
extern std::unique_ptr<Ttul_AirLightForm> AirLightForm;
