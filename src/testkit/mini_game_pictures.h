#pragma once
// The picture archives of the action mini-games for tests and the sample
// data: the drinking duel's and the number board's sheets (pic\DorvGame.mrg),
// the backgrounds (pic\DorvGB.mrg, Pic\DorvGB3.mrg) and the magic-ball
// duel's balls and explosions (Pic\DorvGame3.mrg, Pic\DorvGame4.mrg).
// Digits are drawn as seven bars, each digit in its own colour, so a test
// can tell by one pixel which digit was drawn.
#include <cstdint>
#include <string>

// Writes the archives under Folder (with its trailing delimiter).
void WriteMiniGamePictures(const std::string& Folder);
// The magic-ball duel's stone "MB010", for the sample data's
// "pic\DorvGame4.mrg", which the board-game tables' pictures share.
std::string MagicBallStoneEntry();

// The colours of the digits: the narrow ones of "Number" and the large ones
// of "Number01"; and the board's inner colour.
uint16_t NarrowDigitColour(int32_t Digit);
uint16_t LargeDigitColour(int32_t Digit);
constexpr uint16_t NumberBoardColour = 0x4208;
// The colour of a magic ball's settled look (the falling look is lighter).
uint16_t BallColour(int32_t Colour);
// A point on the upper right bar of a digit cell Width x Height wide: lit for
// 0-4 and 7-9.
inline int32_t DigitProbeX(int32_t Width) { return Width - Width / 12; }
inline int32_t DigitProbeY(int32_t Height) { return Height / 4; }
