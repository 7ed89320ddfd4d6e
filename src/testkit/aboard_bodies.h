#pragma once
// Bodies of the ship messages of the people aboard (code 186), the sub-code
// byte first: going aboard (30), the ships of the sea map (60), the crew's
// jobs (20) and the supplies (33).
#include <cstdint>
#include <array>
#include <string>
#include <utility>
#include <vector>

// 30: the ship id, its kind and name, then the part list of (position,
// part id, durability) entries.
std::string GoAboardBody(int32_t Ship, uint8_t Kind, const std::string& Name,
                         const std::vector<std::array<uint8_t, 3>>& Parts);
// One record of 60: id, kind, name, maximum and durability, position.
std::string SeaShipRecord(int32_t Id, uint8_t Kind, const std::string& Name, uint16_t MaxHull, uint16_t Hull,
                          uint16_t X, uint16_t Y);
// 20: the result byte, then (player id, job) entries.
std::string CrewJobsBody(uint8_t Result, const std::vector<std::pair<int32_t, uint8_t>>& Jobs);
// 33: (supply kind, count) entries.
std::string SuppliesBody(const std::vector<std::pair<uint8_t, uint16_t>>& Supplies);
