#pragma once
// Message 172 (HandleHorseSharkMessage): the horses of the characters on
// the map, the own horse and its stable, the own pet shark and the
// fish-fight rooms, and a few values besides (entertainment coins, a trade
// amount, the mall's featured goods, an item for the bags). Sub-code 1 is
// the game-master tools'; the others are registered here.
class ReceiveTable;

// Splits 172 by its sub-code and registers every row but sub-code 1.
void RegisterHorseSharkHandlers(ReceiveTable& Table);
