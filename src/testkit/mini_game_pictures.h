#pragma once
// The picture archives of the action mini-games for tests: the drinking duel's, the acupoint trials', dodging's, light-foot
// jumping's, the birds' and the number board's sheets (pic\DorvGame.mrg),
// the backgrounds (pic\DorvGB.mrg, Pic\DorvGB3.mrg) and the magic-ball
// duel's balls and explosions (Pic\DorvGame3.mrg, Pic\DorvGame4.mrg); the
// jigsaw pictures and previews, the poison, paper-cutting and healer sheets
// and the eagle flight's valley and birds (pic\DorvGB2.mrg, pic\DorvGame2.mrg).
// Digits are drawn as seven bars, each digit in its own colour, so a test
// can tell by one pixel which digit was drawn.
#include <cstdint>
#include <string>

// Writes the archives under Folder (with its trailing delimiter).
void WriteMiniGamePictures(const std::string& Folder);

class MrgWriter;
// The river crossing's, the assassins', the mud dolls' and the inner force
// circles' backgrounds and sheets, added to the writers of pic\DorvGB3.mrg
// and pic\DorvGame4.mrg.
void AddTableGamePictures(MrgWriter& Backgrounds, MrgWriter& Sheets);

// The colours of the digits: the narrow ones of "Number" and the large ones
// of "Number01"; and the board's inner colour.
uint16_t NarrowDigitColour(int32_t Digit);
uint16_t LargeDigitColour(int32_t Digit);
constexpr uint16_t NumberBoardColour = 0x4208;
// The acupoint lights of row 0 (revealed), 1 (clicked) and 2 (the failure
// marker); the dodging missile, a flying bird and a lit basket.
uint16_t AcupointLightColour(int32_t Row);
constexpr uint16_t MissileColour = 0xFC00;
constexpr uint16_t BirdColour = 0x7BEF;
constexpr uint16_t LitBasketColour = 0xFFE0;
// The colour of a magic ball's settled look (the falling look is lighter).
uint16_t BallColour(int32_t Colour);
// A point on the upper right bar of a digit cell Width x Height wide: lit for
// 0-4 and 7-9.
inline int32_t DigitProbeX(int32_t Width) { return Width - Width / 12; }
inline int32_t DigitProbeY(int32_t Height) { return Height / 4; }

// The needle tattoo's, fly stabbing's and the quick-blade duel's pictures,
// added to the archives the caller writes (Pic\DorvGB2.mrg, Pic\DorvGame2.mrg,
// Pic\CatchPic.mrg and the shared ones).
class MrgWriter;
void AddTattooFlyBladePictures(MrgWriter& Gb2, MrgWriter& Game2, MrgWriter& CatchPic, MrgWriter& Gb3, MrgWriter& Game3,
                               MrgWriter& Game4);
// The colour of a fly's body, of the needle and of a bee.
constexpr uint16_t FlyBodyColour = 0x2104, NeedleColour = 0xFEA0, BeeBodyColour = 0xFFE0;
