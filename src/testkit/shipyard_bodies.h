#pragma once
// Bodies of the shipyard's ship messages (code 186, after the sub-code
// byte): the market records, the ship list records by mode and the supply
// records by mode.
#include <cstdint>
#include <string>

// A market record: id, kind, price, the name with its length byte.
std::string ShipMarketRecord(uint8_t Id, uint8_t Kind, int32_t Price, const std::string& Name);
// A ship list record of Mode: modes 1 and 6 carry Value as the waits-for-
// repair flag byte, modes 4, 5 and 7 as the price or the repair cost; Id is
// left out in modes 1 and 6.
std::string ShipListRecord(uint8_t Mode, uint8_t Id, uint8_t Kind, const std::string& Name, int32_t Value = 0);
// A supply record of Mode: mode 1 the kind and the amount; modes 2 and 3
// the kind, the maximum (capacity) and the amount.
std::string SeaSupplyRecord(uint8_t Mode, uint8_t Kind, uint16_t Amount, uint16_t Maximum = 0);
