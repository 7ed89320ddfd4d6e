#pragma once
// What every action game of the scene's mini-game mode shares: the game
// area of the back buffer and its clipping, the result value the scene
// reads when a game ends, and the loading of a game's pictures.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/rect.h"

class Twb_Mem8bit;
class Twb_MrgFile;
class Twb_PlainPic;

// The 640 x 480 area of the 800 x 600 back buffer the games draw in instead
// of the map; game-area coordinates are screen coordinates minus its corner.
constexpr int32_t GameAreaLeft = 74, GameAreaTop = 4, GameAreaRight = 714, GameAreaBottom = 484;
constexpr int32_t GameAreaWidth = GameAreaRight - GameAreaLeft, GameAreaHeight = GameAreaBottom - GameAreaTop;

// A sprite's source rectangle Source drawn with its top-left at screen point
// (X, Y), cut to Area (screen coordinates): Clipped is the part of Source
// that lands inside and (X, Y) its new top-left. A sprite wholly outside
// gives the empty rectangle and keeps X and Y.
void ClipToArea(const TRect& Area, int32_t& X, int32_t& Y, const TRect& Source, TRect& Clipped);

// Sheet's cell Cell drawn keyed into the back buffer with its top-left at
// screen point (X, Y), cut to the game area; nothing for a missing picture.
void DrawInGameArea(const Twb_Mem8bit* Sheet, int32_t X, int32_t Y, const TRect& Cell);
// The same, cut to Area: for a game whose own picture lies elsewhere.
void DrawInArea(const TRect& Area, const Twb_Mem8bit* Sheet, int32_t X, int32_t Y, const TRect& Cell);

// The 11-pixel rim of a game's 640 x 480 background drawn keyed over the
// game area's edges last, so that the sprites pass under it.
void DrawBackgroundRim(const Twb_PlainPic* Background);

// How far a thing with speed factor Speed moves in ElapsedMs milliseconds:
// Speed x 0.007 pixels per millisecond, cut towards zero.
int32_t TravelDistance(uint32_t ElapsedMs, double Speed);

// The part of a move of Travelled pixels along the direction (Along, Across)
// that falls on the Along axis: |Along x Travelled| / sqrt(Along^2 + Across^2)
// cut towards zero, with the sign of Along; 0 when Along is 0.
int32_t StepAlongAxis(double Along, double Across, double Travelled);

// The size of the buffer a game decodes its background through, kept for the
// game's life; the games with whole-screen backgrounds use the larger one.
constexpr size_t GameDecodeBufferSize = 1228810;
constexpr size_t ScreenDecodeBufferSize = 1920010;

// Decodes the JPEG entry Entry of the archive ArchiveName into Target (made
// Width x Height, the game area unless told) through Buffer; a missing
// archive or entry, or a picture that is not a colour JPEG of at least that
// size, leaves Target black. The game runs on.
void LoadGameBackground(const std::string& ArchiveName, const std::string& Entry, Twb_PlainPic& Target,
                        uint8_t* Buffer, size_t BufferSize, int32_t Width = GameAreaWidth,
                        int32_t Height = GameAreaHeight);

// A short sound cue of the games: never replayed within 720 ms.
void PlayGameSound(const std::string& Name);
