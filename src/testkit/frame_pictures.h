#pragma once
// The frame pictures the scene draws into, for tests of the scene's drawing.
#include "engine/mmxutil.h"

// Makes the back buffer and the light map (800 x 600) again where an earlier
// test in the same program let them go.
void EnsureFramePictures();

// The colour a character without a figure is drawn in (an orange marker).
constexpr TColor565 ManMarker = 0xFB20;
