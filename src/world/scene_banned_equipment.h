#pragma once
// The equipment banned in special scenes.
#include <cstdint>

class Twb_Man;

// True when Man may not put on the piece Code in the special scene.
bool IsSceneBannedEquipment(const Twb_Man& Man, uint16_t Code);
