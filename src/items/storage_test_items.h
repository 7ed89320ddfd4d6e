#pragma once
// The item codes the storage tests share.
#include <cstdint>

// A wood material ("木块"), storable and donatable.
constexpr uint16_t Wood = 44152;
