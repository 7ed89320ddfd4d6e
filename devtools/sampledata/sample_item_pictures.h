#pragma once
// The sample items' pictures, each drawing what the item's name says it is
// in a colour of its own: the 36 x 36 icon and the 120 x 120 card with the
// name under the thing. Names are GB text, as the item rows hold them.
#include <cstdint>
#include <string>
#include <vector>

namespace sample_games {

std::vector<uint16_t> ItemIconPixels(const std::string& GbName, uint16_t Code, uint8_t Kind);
std::string ItemCardJpeg(const std::string& GbName, uint16_t Code, uint8_t Kind);

}  // namespace sample_games
