#include "scene/world_map.h"

#include "scene/Mirt_Draw.h"

std::unique_ptr<TMirt_MapForm> MapForm;
std::unique_ptr<TMirt_MapForm> FullMapForm;
std::unique_ptr<Tzov_ShowMap> ShowMap;
std::unique_ptr<TMirt_Draw> MirtDraw;
