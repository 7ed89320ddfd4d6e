#pragma once
// The pictures of the mahjong table and the find-the-cake game, drawn
// plainly: tile strips whose tiles are filled with a colour of their own
// (MahjongTileColour), backs, buttons, forms, dice, avatars and cakes in
// "pic\DorvGame4.mrg", the cake background (a 640 x 480 JPEG) in
// "pic\DorvGB3.mrg" and the drawn tile's arrow in "FightPic\FightPic.mrg",
// under the data folder.
#include <cstdint>

void WriteMahjongPictures();
// The fill of tile Number (1-9) of Suit's strips (0 characters ... 4
// flowers); a tile's one-pixel rim is black.
uint16_t MahjongTileColour(int32_t Suit, int32_t Number);
