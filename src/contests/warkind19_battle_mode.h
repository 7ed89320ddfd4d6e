#pragma once
// Battle kind 19's answers to the battle (warkind19_battle_mode.cpp).
#include <cstdint>

class TDZ_Fight;

// A click on the war window's small map (DX, DY from its corner): the map
// item waiting for it goes out, then the art aimed at the row clicked.
void SendMiniMapTarget(const TDZ_Fight& F, int32_t DX, int32_t DY, int32_t ArtId);
