#pragma once
// The item codes the transfer and storage window tests share.
#include <cstdint>

// Materials ("木块", "石块"), storable and donatable.
constexpr uint16_t Wood = 44152, Stone = 44001;
