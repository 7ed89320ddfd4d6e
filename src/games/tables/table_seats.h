#pragma once
// The game table of the current table map (maps 17011-17090), at its least:
// three seats, each with the seated player's id and the kind of the sprite
// drawn beside his figure. The game-table messages fill it.
#include <cstdint>

struct TGameTableSeat {
  int32_t PlayerId = 0;
  uint8_t SpriteKind = 0;
};

extern TGameTableSeat GameTableSeats[3];
