#pragma once
// Whether the own character may create a martial art of a set.
#include <cstdint>

// 0 when the own character meets the requirements of art set SetNo (1-3),
// else the first failing one: 1 battle experience, 2 基本内功, 3 fame, 4
// world experience, 5 insight, 6 learning points. Another set number fails
// as 1; without an own character every set fails as 1.
int32_t CheckArtSetRequirement(int32_t SetNo);
