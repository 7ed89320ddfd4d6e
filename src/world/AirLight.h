#pragma once
// The wish lights shown on the map, at their least.
#include <memory>

class Ttul_AirLightManager {};
// Made with the world; kept until the program ends.
extern std::unique_ptr<Ttul_AirLightManager> AirLightManager;
