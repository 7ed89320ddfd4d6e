#include "world/AirLight.h"

std::unique_ptr<Ttul_AirLightManager> AirLightManager;
