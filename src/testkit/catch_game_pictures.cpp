/*
 * Paints the mini-games' sprites as plain shapes and packs them into picture archives and cursor
 * files. The colour functions are used both to paint and by tests that look for a sprite, so a
 * changed colour changes both sides together. The two archive writers build their files in memory
 * on the first call and write those bytes to the given folder on each call. The functions that
 * take an MrgWriter only add entries to it; building and writing that archive is left to the
 * caller.
 */
#include "testkit/catch_game_pictures.h"

#include <algorithm>
#include <functional>
#include <map>
#include <vector>

#include "platform/files.h"
#include "testkit/cursor_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/table_writers.h"

namespace {

// Fills the whole picture, with no keyed border, so a test may probe a corner pixel too.
std::string Block(int32_t Width, int32_t Height, uint16_t Colour) {
  return BuildPic8Painted(Width, Height, [Colour](int32_t, int32_t) { return Colour; });
}

// A sheet of Frames cells of Width x Height one below the other, each cell
// a block with a one-pixel keyed border.
std::string Column(int32_t Width, int32_t Height, int32_t Frames, uint16_t Colour) {
  return BuildPic8Painted(Width, Height * Frames, [=](int32_t X, int32_t Y) -> uint16_t {
    // Folding Y into one cell repeats the border in each frame: with a Height of 66, row 66 is row
    // 0 of the second frame.
    const int32_t y = Y % Height;
    return X == 0 || y == 0 || X == Width - 1 || y == Height - 1 ? 0 : Colour;
  });
}

// 7 gives "07" and 12 gives "12". Meant for 0 to 99; larger numbers keep all their digits.
std::string TwoDigits(int32_t N) { return (N < 10 ? "0" : "") + std::to_string(N); }

}  // namespace

// Red climbs from 40 at index 0 to 220 at index 10. A step of 18 is wider than the 8 levels that
// one 5-bit red value covers, so neighbouring pictures stay distinct.
uint16_t CatcherColour(int32_t Index) { return Rgb565Clamped(40 + Index * 18, 200, 60); }
uint16_t FigureColour(int32_t Index) { return Rgb565Clamped(230, 60 + Index * 30, 200); }
// Pieces 0-9 are red, 10-18 yellow and 19 upwards green.
uint16_t GaugeColour(int32_t Piece) { return Piece < 10 ? Rgb565Clamped(230, 30, 30) : Piece < 19 ? Rgb565Clamped(230, 230, 30) : Rgb565Clamped(30, 230, 30); }
uint16_t FishCursorColour(int32_t Cursor) { return Cursor == 1 ? Rgb565Clamped(250, 250, 250) : Rgb565Clamped(250, 120, 0); }
uint16_t FishColour(int32_t Kind) { return Kind == 0 ? Rgb565Clamped(90, 90, 200) : Kind == 1 ? Rgb565Clamped(200, 130, 60) : Rgb565Clamped(250, 40, 180); }
uint16_t ToadGameColour(int32_t Part) {
  static const uint16_t Colours[5] = {Rgb565Clamped(60, 60, 220), Rgb565Clamped(60, 200, 220), Rgb565Clamped(120, 120, 120),
                                      Rgb565Clamped(250, 90, 20), Rgb565Clamped(90, 20, 120)};
  // Clamping keeps the index inside the table: a part of 9 gets the bat's colour and -1 the
  // walking man's.
  return Colours[std::clamp(Part, 0, 4)];
}
uint16_t DifferenceColour(int32_t Part) {
  static const uint16_t Colours[7] = {Rgb565Clamped(120, 180, 120), Rgb565Clamped(200, 40, 40),  Rgb565Clamped(240, 60, 120),
                                      Rgb565Clamped(220, 180, 40),  Rgb565Clamped(60, 120, 240), Rgb565Clamped(250, 250, 20),
                                      Rgb565Clamped(20, 20, 20)};
  return Colours[std::clamp(Part, 0, 6)];
}
// Kinds 0-5 differ in green alone, from 40 to 215 in steps of 35; any kind above 6 gets the
// catcher's colour.
uint16_t FruitColour(int32_t Kind) { return Kind < 6 ? Rgb565Clamped(200, 40 + Kind * 35, 40) : Kind == 6 ? Rgb565Clamped(40, 200, 200) : Rgb565Clamped(200, 160, 100); }
uint16_t BeeSheetColour(int32_t Part) {
  static const uint16_t Colours[4] = {Rgb565Clamped(140, 100, 40), Rgb565Clamped(250, 200, 0), Rgb565Clamped(250, 250, 0),
                                      Rgb565Clamped(250, 40, 250)};
  return Colours[std::clamp(Part, 0, 3)];
}

namespace {

// Adds the same three pictures (falling, caught, landed) under the entry names that belong to the
// given archive. An unknown archive name adds nothing.
void AddCatchFigureEntries(MrgWriter& Archive, const std::string& ArchiveName) {
  const auto figure = [&](const char* Name, int32_t Index) {
    Archive.Add(Name, Block(FigureWidth, FigureHeight, FigureColour(Index)));
  };
  if (ArchiveName == "ItemNpc1") {
    figure("sdown", 0);
    figure("sbubble", 4);
    figure("sbroken1", 5);
  } else if (ArchiveName == "ItemNpc2") {
    figure("sdown2", 0);
    figure("sbubble", 4);
    figure("kbroken1", 5);
  } else if (ArchiveName == "KongFu9") {
    figure("951", 0);
    figure("952", 4);
    figure("953", 5);
  }
}

}  // namespace

void AddDifferencePictures(MrgWriter& DorvGame4) {
  for (int32_t p = 1; p <= 15; ++p) {
    DorvGame4.Add("GB" + std::to_string(p), Block(DifferenceBaseWidth, DifferenceBaseHeight, DifferenceColour(0)));
    // The patch number needs its two digits to keep names apart: "G111" is patch 11 of picture 1,
    // while "G1101" is patch 1 of picture 11.
    for (int32_t d = 1; d <= 20; ++d)
      DorvGame4.Add("G" + std::to_string(p) + TwoDigits(d), Block(PatchSize, PatchSize, DifferenceColour(1)));
  }
  DorvGame4.Add("GCH", Block(36, 36, DifferenceColour(2)));
  DorvGame4.Add("GDO", Block(36, 36, DifferenceColour(3)));
  DorvGame4.Add("GQU", Block(36, 36, DifferenceColour(4)));
  DorvGame4.Add("GOO", BuildPic8Painted(30, 30, [](int32_t X, int32_t Y) -> uint16_t {
    const int32_t dx = X - 15, dy = Y - 15;
    // A ring between radius 11 (121) and radius 14 (196) around (15, 15); inside and outside it
    // are keyed.
    return dx * dx + dy * dy <= 196 && dx * dx + dy * dy >= 121 ? DifferenceColour(5) : 0;
  }));
  DorvGame4.Add("GXX", BuildPic8Painted(20, 20, [](int32_t X, int32_t Y) -> uint16_t {
    // Both diagonals of the 20 x 20 square, each up to three pixels wide in a row. The second one
    // runs where X + Y is 19.
    return std::abs(X - Y) <= 1 || std::abs(X + Y - 19) <= 1 ? DifferenceColour(6) : 0;
  }));
}

namespace {

// A file of the fixture: its path under the data folder and its bytes.
struct TFixtureFile {
  std::string Path;
  std::string Bytes;
};

void WriteFixtureFiles(const std::string& Folder, const std::vector<TFixtureFile>& List) {
  // The two strings are simply joined, so Folder must end with its delimiter.
  for (const TFixtureFile& f : List) WriteFixtureFile(Folder + f.Path, f.Bytes);
}

}  // namespace

// Built once a run: every game's fixture writes the same bytes.
void WriteCatchFigureArchives(const std::string& Folder) {
  // The lambda runs on the first call alone and does not use Folder, so later calls may name
  // another folder.
  static const std::vector<TFixtureFile> files = [] {
    std::vector<TFixtureFile> built;
    for (const char* name : {"ItemNpc1", "ItemNpc2", "KongFu9"}) {
      MrgWriter figures;
      AddCatchFigureEntries(figures, name);
      built.push_back({std::string("pic\\") + name + ".mrg", figures.Build()});
    }
    return built;
  }();
  WriteFixtureFiles(Folder, files);
}

namespace {

// A one-frame 32 x 32 animated cursor with a diagonal line of Colour.
void WriteHandCursor(const std::string& Path, uint32_t Colour) {
  AniWriter hand;
  CursorPictureParts picture;
  picture.Width = picture.Height = 32;
  // Width x Height pixels row by row; the size set above has to match this count.
  picture.Pixels.assign(32 * 32, 0);
  // Row i sets column i, from (4, 4) to (27, 27), at index i * 33.
  for (int32_t i = 4; i < 28; ++i) picture.Pixels[size_t(i) * 32 + size_t(i)] = Colour;
  hand.Frames.push_back(CurFile(picture));
  WriteFixtureFile(Path, hand.Build());
}

}  // namespace

void WriteBeeCursors(const std::string& Folder) {
  Files::ForceDirectories(Folder + "cursor");
  for (int32_t n = 1; n <= 3; ++n)
    WriteHandCursor(Folder + "cursor\\Cur82_0" + std::to_string(n) + ".ani",
                    n == 1 ? 0xFFE0C080 : n == 2 ? 0xFF808080 : 0xFFF0D000);
}

void WriteBirdCursors(const std::string& Folder) {
  Files::ForceDirectories(Folder + "cursor");
  // These three share one colour, so a test cannot tell them apart by the line, unlike the bee
  // cursors.
  for (const char* name : {"01", "03", "04"}) WriteHandCursor(Folder + "cursor\\Cur80_" + name + ".ani", 0xFFE0C080);
}

void AddFishingPictures(MrgWriter& CatchPic) {
  CatchPic.Add("WaterFall", Column(238, 410, 4, Rgb565Clamped(200, 220, 250)));
  CatchPic.Add("FishFar", Column(44, 66, 10, FishColour(0)));
  // Each row is 11 parts of 119 pixels, 1309 in all. Column keys the edge of the whole row, not of
  // each part, so the parts touch without a gap.
  CatchPic.Add("FishNear", Column(119 * 11, 65, 4, FishColour(1)));
  CatchPic.Add("NearFish2", Column(119 * 11, 65, 4, FishColour(2)));
  CatchPic.Add("Cursor", Column(32, 32, 5, FishCursorColour(1)));
  CatchPic.Add("Cursor2", Column(32, 32, 5, FishCursorColour(2)));
  CatchPic.Add("EmptyCol", Column(200, 302, 6, Rgb565Clamped(200, 200, 255)));
  CatchPic.Add("FishCol", Column(200, 302, 6, Rgb565Clamped(255, 200, 200)));
  CatchPic.Add("FishHand", Column(620, 200, 6, Rgb565Clamped(240, 200, 160)));
  CatchPic.Add("FishKF", Column(306, 171, 7, Rgb565Clamped(180, 180, 255)));
  // Three frames of 800 x 525 stacked. As 7 and 97 have no common factor, any 97 neighbouring
  // pixels of a row hold exactly one white dot.
  CatchPic.Add("snow", BuildPic8Painted(800, 525 * 3, [](int32_t X, int32_t Y) -> uint16_t {
    return (X * 7 + Y * 13) % 97 == 0 ? Rgb565Clamped(255, 255, 255) : 0;
  }));
  CatchPic.Add("TableBG", Block(220, 240, Rgb565Clamped(90, 60, 30)));
  CatchPic.Add("Table", Block(8, 8, Rgb565Clamped(120, 80, 40)));
  CatchPic.Add("FishLeft", Block(20, 20, FishColour(1)));
  CatchPic.Add("FishLeft2", Block(20, 20, FishColour(2)));
  // The three gauge pictures take the colour of the first piece in each range, 0, 10 and 19, so
  // they match GaugeColour.
  CatchPic.Add("FishRed", Block(8, 20, GaugeColour(0)));
  CatchPic.Add("Yellow", Block(8, 20, GaugeColour(10)));
  CatchPic.Add("green", Block(8, 20, GaugeColour(19)));
}

// Built once a run (the JPEG backgrounds cost most): every game's fixture
// writes the same bytes.
void WriteCatchGamePictures(const std::string& Folder) {
  static const std::vector<TFixtureFile> files = [] {
    std::vector<TFixtureFile> built;
    MrgWriter catchBg;
    catchBg.Add("CatchMan", BuildJpegEntry(640, 480, 3, 25));
    built.push_back({"pic\\CatchMan.mrg", catchBg.Build()});
    MrgWriter catcher;
    // The catcher's names have three digits, "001" to "011", and the falling figures' two, "00" to
    // "03", so they do not clash in the one archive.
    for (int32_t i = 0; i < 11; ++i)
      catcher.Add("0" + TwoDigits(i + 1), Block(CatcherWidth, CatcherHeight, CatcherColour(i)));
    for (int32_t i = 0; i < 4; ++i) catcher.Add(TwoDigits(i), Block(FigureWidth, FigureHeight, FigureColour(i)));
    catcher.Add("Safe", Block(FigureWidth, FigureHeight, FigureColour(4)));
    catcher.Add("Dead", Block(FigureWidth, FigureHeight, FigureColour(5)));
    built.push_back({"pic\\CatchMp.mrg", catcher.Build()});

    MrgWriter fishBg;
    fishBg.Add("FishBG", BuildJpegEntry(800, 600, 3, 25));
    built.push_back({"pic\\CatchBG.mrg", fishBg.Build()});

    MrgWriter cave;
    // Set before the entries are added; the three backgrounds are made with the same arguments.
    cave.ShareEqualData = true;
    for (const char* name : {"BG01", "BG02", "BG03"}) cave.Add(name, BuildJpegEntry(640, 480, 3, 25));
    built.push_back({"pic\\ToadBG.mrg", cave.Build()});
    MrgWriter toad;
    for (int32_t i = 0; i < 4; ++i) toad.Add("Toad0" + std::to_string(i), Block(20, 20, ToadGameColour(3)));
    toad.Add("ManWalk", Column(180, 45, 4, ToadGameColour(0)));
    toad.Add("ManSquat", Column(45, 45, 4, ToadGameColour(1)));
    toad.Add("Fall", Block(35, 35, ToadGameColour(2)));
    toad.Add("bat", BuildPic8Painted(240, 35, [](int32_t X, int32_t Y) -> uint16_t {
      // Four cells of 60 pixels, each with a bar at columns 8-44 and rows 4-16. X = 70 is column
      // 10 of the second cell and is painted.
      return X % 60 >= 8 && X % 60 < 45 && Y >= 4 && Y < 17 ? ToadGameColour(4) : 0;
    }));
    built.push_back({"pic\\ToadPic.mrg", toad.Build()});

    MrgWriter brelJpg;
    brelJpg.ShareEqualData = true;
    brelJpg.Add("fruit", BuildJpegEntry(640, 480, 3, 25));
    brelJpg.Add("bee", BuildJpegEntry(640, 480, 3, 25));
    built.push_back({"pic\\brel_jpg.mrg", brelJpg.Build()});
    MrgWriter brelBmp;
    brelBmp.Add("fruit", BuildPic8Painted(480, 410, [](int32_t X, int32_t Y) -> uint16_t {
      // The top strip holds six 40-pixel cells with a 32 x 32 block in each: X = 90 falls in cell
      // 2 at column 10 and gets fruit 2.
      if (Y < 40) return X < 240 && X % 40 >= 4 && X % 40 < 36 && Y >= 4 && Y < 36 ? FruitColour(X / 40) : 0;
      if (Y < 80) return X < 40 ? FruitColour(6) : 0;
      // From row 80 down come catcher blocks 60 wide in 120-pixel columns. Below row 300 only the
      // first column is kept.
      if (Y >= 300 && X >= 120) return 0;
      return X % 120 >= 30 && X % 120 < 90 ? FruitColour(7) : 0;
    }));
    brelBmp.Add("bee", BuildPic8Painted(320, 200, [](int32_t X, int32_t Y) -> uint16_t {
      // The areas do not overlap, so the order of these tests does not matter: idle hive 80 x 100,
      // active hive area 160 x 100, bee 25 x 50 and icon 40 x 40.
      if (X < 80 && Y < 100) return BeeSheetColour(0);
      if (X < 160 && Y >= 100) return BeeSheetColour(1);
      if (X >= 280 && X < 305 && Y < 50) return BeeSheetColour(2);
      if (X >= 280 && Y >= 120 && Y < 160) return BeeSheetColour(3);
      return 0;
    }));
    built.push_back({"pic\\brel_bmp.mrg", brelBmp.Build()});
    return built;
  }();
  WriteFixtureFiles(Folder, files);
  // The cursors are not in the kept list and are made again on each call.
  WriteBeeCursors(Folder);
}
