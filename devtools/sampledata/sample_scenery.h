#pragma once
// The backdrops of the games' sample pictures, each a place: courtyards,
// water, a valley, a river, a cave, rooms. Every one is opaque; Seed varies
// the stones, plants and clouds so that two backdrops of one kind differ.
#include <cstdint>

#include "game_art.h"

namespace sample_art {

// A paved courtyard seen from above the wall: a tiled roof and white wall
// along the top (Wall pixels high), flagstones below, a tree and pots at
// the sides.
Picture Courtyard(int32_t Width, int32_t Height, int32_t Wall, uint32_t Seed);
// An inn's room: plank wall and floor, lanterns, a beam along the top.
Picture InnRoom(int32_t Width, int32_t Height, uint32_t Seed);
// A hall with a floor of dark boards and hangings (the healer's, the paper
// cutter's).
Picture Hall(int32_t Width, int32_t Height, Colour Wall, Colour Floor, uint32_t Seed);
// A river running from top to bottom between grassy banks.
Picture RiverFromAbove(int32_t Width, int32_t Height, uint32_t Seed);
// A river across the picture's middle between a near and a far bank.
Picture RiverAcross(int32_t Width, int32_t Height, int32_t Top, int32_t Bottom, uint32_t Seed);
// A mountain valley: Stage 0 the valley floor, 1 the cliffs, 2 the peaks;
// the three stack one above the other.
Picture Valley(int32_t Width, int32_t Height, int32_t Stage, uint32_t Seed);
// Sky with clouds over low hills (the fruit orchard, the bees' meadow).
Picture Meadow(int32_t Width, int32_t Height, int32_t Horizon, uint32_t Seed);
// A flat-coloured picture of a place to look over for things: 0 a village,
// 1 a lake with a pagoda, 2 a garden with a moon gate, 3 a market, 4 a
// temple, 5 a bridge over a stream (Kind modulo 6); Seed moves its parts.
Picture Landscape(int32_t Kind, int32_t Width, int32_t Height, uint32_t Seed);
// A wooden carved rim of Width pixels round the picture.
void WoodRim(Picture& Into, int32_t Width);
// A plank surface over the rectangle, the boards running across.
void Planks(Picture& Into, int32_t L, int32_t T, int32_t R, int32_t B, Colour Wood, int32_t Board, uint32_t Seed);
// A tree: trunk from (X, Y) up, a crown of Size.
void Tree(Picture& Into, double X, double Y, double Size, uint32_t Seed);
// A potted shrub standing at (X, Y).
void Pot(Picture& Into, double X, double Y, double Size);
// Water over the rectangle: blue with light ripples.
void Water(Picture& Into, int32_t L, int32_t T, int32_t R, int32_t B, uint32_t Seed);
// A rock of Size at (X, Y).
void Rock(Picture& Into, double X, double Y, double Rx, double Ry, Colour Stone, uint32_t Seed);

}  // namespace sample_art
