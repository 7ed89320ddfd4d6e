#pragma once
// The wave search of Twb_FindPath written plainly, step by step, to check the
// finder's own search against and to measure it beside: same result, same
// points and the same wave numbers left in the grid.
#include <cstdint>

class Twb_FindPath;

bool WavePathReference(Twb_FindPath& Finder, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2);
