#pragma once
// The picture archives of the catching and searching mini-games for tests:
// the falling people (pic\CatchMan.mrg, pic\CatchMp.mrg
// and the figures of pic\ItemNpc1.mrg, pic\ItemNpc2.mrg and
// pic\KongFu9.mrg), fishing (pic\CatchPic.mrg, pic\CatchBG.mrg), the fire
// toad (pic\ToadBG.mrg, pic\ToadPic.mrg), the differences (the pictures of
// pic\DorvGame4.mrg; their background "GMIST" of pic\DorvGB3.mrg is the
// river crossing's, written with the table games' pictures), the fruit
// and the bees (pic\brel_jpg.mrg, pic\brel_bmp.mrg) and the bees' hand
// cursors (cursor\Cur82_01.ani to Cur82_03.ani). Sprites are plain blocks in
// colours a test can tell apart by one pixel.
#include <cstdint>
#include <string>

class MrgWriter;

// Writes the archives that only these games use under Folder (with its
// trailing delimiter), the cursors included.
void WriteCatchGamePictures(const std::string& Folder);
// The archives of the figures (pic\ItemNpc1.mrg, pic\ItemNpc2.mrg,
// pic\KongFu9.mrg) with these games' entries alone.
void WriteCatchFigureArchives(const std::string& Folder);
void AddDifferencePictures(MrgWriter& DorvGame4);
// Fishing's pictures; pic\CatchPic.mrg, which the needle tattoo's marks share,
// is written with the other mini-games' archives.
void AddFishingPictures(MrgWriter& CatchPic);
// The bee game's hand cursors (cursor\Cur82_01-03.ani) alone, under Folder.
void WriteBeeCursors(const std::string& Folder);
// The bird game's hand cursors (cursor\Cur80_01, 03 and 04.ani), under Folder.
void WriteBirdCursors(const std::string& Folder);

// The catcher's picture i (0-10) and the figure pictures (0-3 falling, 4
// caught, 5 landed): 60 x 90 and 30 x 40 blocks.
uint16_t CatcherColour(int32_t Index);
uint16_t FigureColour(int32_t Index);
constexpr int32_t CatcherWidth = 60, CatcherHeight = 90, FigureWidth = 30, FigureHeight = 40;
// Fishing: the gauge pieces, the two cursors, the far, near and special fish.
uint16_t GaugeColour(int32_t Piece);
uint16_t FishCursorColour(int32_t Cursor);  // 1 "Cursor", 2 "Cursor2"
uint16_t FishColour(int32_t Kind);          // 0 far, 1 near, 2 special
// The fire toad: the man's three pictures (walking, squatting, fallen), the
// toad and the bats.
uint16_t ToadGameColour(int32_t Part);  // 0 walk, 1 squat, 2 fall, 3 toad, 4 bat
// The differences: a patch, the life, token, icon, circle and cross pictures.
constexpr int32_t DifferenceBaseWidth = 280, DifferenceBaseHeight = 400, PatchSize = 20;
uint16_t DifferenceColour(int32_t Part);  // 0 base, 1 patch, 2 life, 3 token, 4 icon, 5 circle, 6 cross
// The fruit of kind k (0-5), the splash and the catcher; the bee sheet's
// idle and active hives, the bee and the icon.
uint16_t FruitColour(int32_t Kind);  // 6 splash, 7 catcher
uint16_t BeeSheetColour(int32_t Part);  // 0 idle hive, 1 active hive, 2 bee, 3 icon
