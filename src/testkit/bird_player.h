#pragma once
// A player of the birds game who acts on what the frame shows alone, with
// the sample pictures of mini_game_pictures.h: where a flying bird's body is
// and which basket is lit.
#include <cstdint>

class Twb_PlainPic;

// The screen point at the middle of a whole bird body inside the game area,
// the topmost one first; false when none shows.
bool FindBirdOnScreen(const Twb_PlainPic& Frame, int32_t& X, int32_t& Y);
// The lit basket 1-4 showing in Frame; 0 while none is lit (they blink).
int32_t LitBasketOnScreen(const Twb_PlainPic& Frame);
// The screen point at the middle of basket Basket's picture.
void BasketMiddle(int32_t Basket, int32_t& X, int32_t& Y);
