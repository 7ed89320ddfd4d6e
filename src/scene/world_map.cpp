#include "scene/world_map.h"


std::unique_ptr<TMirt_MapForm> MapForm;
std::unique_ptr<TMirt_MapForm> FullMapForm;
std::unique_ptr<Tzov_ShowMap> ShowMap;
