#pragma once
// The game table of the current table map (maps 17011-17090): three seats,
// each with the seated player's id and the kind of the sprite drawn in place
// of his figure (the indoor scenes' drawing reads it). No message the client
// reads fills the seats yet, so they stay empty.
#include <cstdint>

struct TGameTableSeat {
  int32_t PlayerId = 0;
  uint8_t SpriteKind = 0;
};

extern TGameTableSeat GameTableSeats[3];
