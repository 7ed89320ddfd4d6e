#pragma once
// The words of the fish-fight tables and the race's ranks: a table's or a
// place's number word and the coin a room's stake is paid in. The room list
// and the race screen both write them.
#include <cstdint>
#include <string>

// "一" to "十" for 1-10 (GB); a number past them is written in digits.
std::string TableNumberWord(int32_t Number);
// The stake unit of kind 1 or 2 (GB); empty for others.
std::string StakeUnit(uint8_t Kind);
