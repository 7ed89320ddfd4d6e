/*
 * Checks the ground data side of TMirt_Draw against small files that each test builds in a scratch
 * data folder. A test queues ground and land entries, Make writes the two archives and constructs
 * the object on them, and LoadMap then reads one map by name. Several tests load map after map
 * into the same object, so they also show that nothing of the previous map survives a successful
 * load. Messages the code shows are recorded and compared as text. Only the table test does
 * without the folder, because the functions it calls are static or free.
 */
#include <gtest/gtest.h>

#include <tuple>

#include <map>

#include "engine/wb_file.h"
#include "platform/code_page.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "scene/Mirt_Draw.h"
#include "text/ChineseCharactersConvert.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"

namespace {

// A data folder with ground, land and definition files, and the ground
// object made on it.
class GroundData : public ::testing::Test {
protected:
  // Both spellings of the picture folder are made because the tests write MapMrg5.mrg under pic
  // and S02.pak under Pic, which are two folders where file names are case-sensitive.
  GroundData() {
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "Pic");
    Files::ForceDirectories(DataFolder + "dat");
  }
  // Only queues the entry. The archive reaches the disk in Make, so a ground added after Make is
  // not in the file.
  void AddGround(const std::string& Name, const GroundFileFields& F) {
    Grounds.Add(Name, PackGroundEntry(BuildGroundFile(F)));
  }
  // Tiles holds tile columns and rows, not pixels. Like AddGround it has to come before Make.
  void AddLand(const std::string& Name, const std::vector<TPoint>& Tiles) {
    Land.Add(Name, BuildLandBits(Tiles));
  }
  // Writes the archives first because the object is built on the folder as it stands. An archive
  // with nothing queued is still written, so a test without AddLand has a land archive with no
  // entry for its map.
  TMirt_Draw& Make() {
    Grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    Land.Write(DataFolder + "dat\\SeaBK.mrg");
    Draw = std::make_unique<TMirt_Draw>();
    return *Draw;
  }
  // Texts shown since the last call, as the desktop draws them.
  std::vector<std::string> Shown() {
    // Copies the texts out before both lists are cleared, so each call returns only what was shown
    // since the one before.
    std::vector<std::string> texts = Messages.Utf8Texts;
    Messages.Texts.clear();
    Messages.Utf8Texts.clear();
    return texts;
  }

  // Declared first, so the folder is there when the constructor body uses DataFolder, and it is
  // destroyed last, after Draw.
  ScopedDataFolder Data;
  ScopedMessageRecorder Messages;
  MrgWriter Grounds, Land;
  std::unique_ptr<TMirt_Draw> Draw;
};

TEST(GroundTables, KindAndDefinitionSlots) {
  // Slots do not follow the order of the codes: 10 has slot 4 and 4 has slot 5. 5 and 255 stand
  // for codes outside the table.
  const std::pair<int32_t, int32_t> kinds[] = {{0, 0},   {10, 4},  {4, 5},   {80, 25},
                                               {100, 34}, {5, -1}, {255, -1}};
  for (auto [kind, slot] : kinds) EXPECT_EQ(TMirt_Draw::KindSlot(kind), slot) << kind;
  EXPECT_EQ(TMirt_Draw::KindTexture(8), 21);  // "Dirt4"
  // The pairs sit on the edges of the id ranges. 1000 and 1999 both come out as Id - 500, 3200 and
  // 5839 as Id - 2250, and 9990 and 9999 as Id - 6400, while 5840 to 9989 and 10000 are tested as
  // having no slot. The last id checks that a value above the signed range does not turn into an
  // index.
  const std::pair<uint32_t, int32_t> ids[] = {
      {0, 0},       {999, 999},   {1000, 500},  {1999, 1499}, {2000, 700},  {2200, 750},
      {2400, 800},  {2600, 850},  {3000, 900},  {3200, 950},  {5839, 3589}, {5840, -1},
      {9989, -1},   {9990, 3590}, {9999, 3599}, {10000, -1},  {0xFFFFFFFFu, -1}};
  for (auto [id, slot] : ids) EXPECT_EQ(TMirt_Draw::DefinitionSlot(id), slot) << id;
  for (uint16_t code : {16121, 44211, 44226, 55048, 59696}) EXPECT_TRUE(IsFarmSpotItem(code));
  for (uint16_t code : {16120, 44206, 44225, 44230, 55004, 59631}) EXPECT_FALSE(IsFarmSpotItem(code));
}

TEST_F(GroundData, CellBitmapIsHighestBitFirstAndBlockedOutsideTheMap) {
  // 4 x 3 tiles give 12 x 9 cells, so the last valid cell is (11, 8).
  GroundFileFields f(4, 3);
  f.Block(0, 0);
  // Cell 9 lies in byte column 1 under the bit 0x80 >> 1 = 0x40. Its neighbour 8 has bit 0x80 of
  // the same byte, which is why (8, 8) is expected to be free.
  f.Block(9, 8);
  AddGround("1001", f);
  TMirt_Draw& d = Make();
  d.LoadMap("1001");
  struct Case {
    int32_t X, Y;
    bool Blocked;
  };
  for (const Case c : {Case{-1, 0, true}, Case{12, 0, true}, Case{0, 9, true}, Case{0, -1, true},
                       Case{0, 0, true}, Case{1, 0, false}, Case{9, 8, true}, Case{8, 8, false},
                       Case{11, 8, false}})
    EXPECT_EQ(d.IsCellBlocked(c.X, c.Y), c.Blocked) << c.X << "," << c.Y;
  // Any pixel of a cell will do: (181, 143) divides down to cell (11, 8).
  d.SetCellBlocked(16 * 11 + 5, 16 * 8 + 15, true);
  EXPECT_TRUE(d.IsCellBlocked(11, 8));
  d.SetCellBlocked(5, 5, false);
  EXPECT_FALSE(d.IsCellBlocked(0, 0));
  d.SetCellBlocked(16 * 12, 0, true);  // outside the map: nothing
  // Read from the bytes because IsCellBlocked answers true outside the map whatever the bitmap
  // holds. Cell 12 would fall in byte column 1, and no blocked cell of row 0 shares that byte.
  EXPECT_EQ(d.FCellBits[size_t(12 / 8) * CellBitsRows], 0);
}

TEST_F(GroundData, LandBitmapIsLowestBitFirstAndLandOutsideTheGrid) {
  AddLand("1002", {{1, 0}, {8, 3}});
  AddGround("1002", GroundFileFields(20, 10));
  TMirt_Draw& d = Make();
  d.LoadMap("1002");
  struct Case {
    int32_t X, Y;
    bool Land;
  };
  // Pixels divide toward zero, so -47 still belongs to column 0, which is water, and -48 is the
  // first pixel that counts as outside. Tile (639, 479) is water although the map has only 20 x 10
  // tiles: the limit is the grid, not the map's size.
  for (const Case c : {Case{47, 0, false}, Case{48, 0, true}, Case{-47, 0, false},
                       Case{-48, 0, true}, Case{0, -48, true}, Case{8 * 48, 3 * 48 + 47, true},
                       Case{9 * 48, 3 * 48, false}, Case{640 * 48, 0, true},
                       Case{0, 480 * 48, true}, Case{639 * 48, 479 * 48, false}})
    EXPECT_EQ(d.IsLandTile(c.X, c.Y), c.Land) << c.X << "," << c.Y;
  // A map in no land archive is all water.
  AddGround("1003", GroundFileFields(2, 2));
  d.LoadMap("1003");
  // Tile (1, 0) was land on map 1002, so this also shows that the old bits are cleared.
  EXPECT_FALSE(d.IsLandTile(48, 0));
}

// The ground is 20 x 10 tiles: its last tile takes a land bit, the tiles
// past it (within three times its size) are left alone.
TEST_F(GroundData, LandBitsAreSetOnlyOnTheGroundsOwnTiles) {
  // Without AddLand every tile starts as water, so only SetLandTileBit can make one land.
  AddGround("1002", GroundFileFields(20, 10));
  TMirt_Draw& d = Make();
  d.LoadMap("1002");
  for (const auto& [col, row, inside] : {std::tuple{19, 9, true}, {20, 0, false}, {0, 10, false}, {59, 29, false}}) {
    d.SetLandTileBit(col, row, true);
    EXPECT_EQ(d.IsLandTile(col * 48, row * 48), inside) << col << "," << row;
  }
  d.SetLandTileBit(19, 9, false);
  EXPECT_FALSE(d.IsLandTile(19 * 48, 9 * 48));
}

TEST_F(GroundData, NamesReadTheirLandAndTheGroundOfTheirAlias) {
  // Each ground's width tells which one was read; land tile (k, 0) which
  // land bitmap.
  const std::map<std::string, int32_t> grounds = {
      {"9114", 3}, {"9120", 4}, {"9122", 5}, {"9501", 6}, {"9103", 7}, {"1000", 201}};
  for (const auto& [name, width] : grounds) {
    GroundFileFields f(width, 46);
    // 201 x 46 is the smallest ground that holds these cells: 603 x 138 cells, with the cells at
    // 9624 / 16 = 601, 2011 / 16 = 125 and 9305 / 16 = 581, 2200 / 16 = 137.
    if (name == "1000") {
      f.Block(9624 / 16, 2011 / 16);
      f.Block(9305 / 16, 2200 / 16);
      f.Block(9305 / 16 + 1, 2200 / 16);
    }
    AddGround(name, f);
  }
  AddLand("9114", {{1, 0}});
  AddLand("9853", {{2, 0}});
  AddLand("8201", {{3, 0}});
  AddLand("6457", {{4, 0}});
  TMirt_Draw& d = Make();
  struct Case {
    const char* Name;
    int32_t Width;
    int32_t LandCol;  // -1: no land
  };
  // Ground and land names are resolved separately. 9853 takes its ground from 9120 but its land
  // from its own entry, 9115 takes both from 9114, and 9856 shares the ground of 9853 yet gets no
  // land.
  for (const Case c : {Case{"9115", 3, 1}, Case{"9853", 4, 2}, Case{"9856", 4, -1},
                       Case{"9141", 5, -1}, Case{"8201", 6, 3}, Case{"9577", 6, -1},
                       Case{"9302", 7, -1}, Case{"6457", 201, 4}}) {
    d.LoadMap(c.Name);
    EXPECT_EQ(d.Width(), c.Width) << c.Name;
    // All four columns are tested each time, so land left over from the map before would fail the
    // case too.
    for (int32_t col = 1; col <= 4; ++col)
      EXPECT_EQ(d.IsLandTile(col * 48, 0), col == c.LandCol) << c.Name << " " << col;
  }
  // 6457 took the two fixes of 1000; the neighbour cell stays blocked.
  EXPECT_FALSE(d.IsCellBlocked(9624 / 16, 2011 / 16));
  EXPECT_FALSE(d.IsCellBlocked(9305 / 16, 2200 / 16));
  EXPECT_TRUE(d.IsCellBlocked(9305 / 16 + 1, 2200 / 16));
}

TEST_F(GroundData, MazeAndSeaCoastMapsByName) {
  for (const char* name : {"91301", "9306", "9801", "9136", "9119", "9135"})
    AddGround(name, GroundFileFields(2, 2));
  TMirt_Draw& d = Make();
  struct Case {
    const char* Name;
    bool Maze, Coast;
  };
  // The order matters: 9801 after 9306 shows the maze flag being cleared, and 9135 after 9119 the
  // coast flag.
  for (const Case c : {Case{"91301", true, false}, Case{"9306", true, false},
                       Case{"9801", false, true}, Case{"9136", false, true},
                       Case{"9119", false, true}, Case{"9135", false, false}}) {
    d.LoadMap(c.Name);
    EXPECT_EQ(bool(d.FMaze), c.Maze) << c.Name;
    EXPECT_EQ(bool(d.FSeaCoast), c.Coast) << c.Name;
  }
}

TEST_F(GroundData, GroundFileFieldsAndEmptyLists) {
  GroundFileFields f(3, 2);
  // A negative step checks that the header field is read as signed.
  f.StepX = -2;
  f.StepY = 5;
  // The values go in the order Kind, EdgeStyle, Fixed, Mountain, Coast. Tile (2, 0), stored just
  // before this one, must stay zero, which would show a shift by one tile.
  f.At(2, 1) = TGroundTile{44, 3, 0, 7, 12};
  // Filled lists alternate with empty ones. An empty list still has its count in the file, so a
  // reader that skipped it would put list 3 in the wrong place.
  f.Lists[1] = {{4000, 2, 1}, {9995, 0, 0}};
  f.Lists[3] = {{12, 1, 1}};
  AddGround("1004", f);
  TMirt_Draw& d = Make();
  d.LoadMap("1004");
  EXPECT_EQ(d.Height(), 2);
  EXPECT_EQ(d.FStepX, -2);
  EXPECT_EQ(d.FStepY, 5);
  const TGroundTile t = d.Tile(2, 1);
  EXPECT_EQ(t.Kind, 44);
  EXPECT_EQ(t.EdgeStyle, 3);
  EXPECT_EQ(t.Mountain, 7);
  EXPECT_EQ(t.Coast, 12);
  EXPECT_EQ(d.Tile(2, 0).Kind, 0);
  EXPECT_TRUE(d.List(0).empty());
  ASSERT_EQ(d.List(1).size(), 2u);
  EXPECT_EQ(d.List(1)[1].Id, 9995u);
  EXPECT_TRUE(d.List(2).empty());
  ASSERT_EQ(d.List(3).size(), 1u);
  EXPECT_EQ(d.List(3)[0].Row, 1);
}

TEST_F(GroundData, DamagedGroundEntries) {
  // The good ground that each case starts from; its width of 5 tells that a load was refused.
  AddGround("1000", GroundFileFields(5, 4));
  const std::string file = BuildGroundFile(GroundFileFields(6, 4));
  // No header, and a header that claims more: what unpacks is parsed.
  Grounds.Add("1010", PackGroundEntry(file, {}, false));
  Grounds.Add("1011", PackGroundEntry(file, int32_t(file.size()) + 100));
  // Each is one past a limit, 640 columns or 480 rows.
  GroundFileFields wide(641, 1), tall(1, 481);
  Grounds.Add("1012", PackGroundEntry(BuildGroundFile(wide)));
  Grounds.Add("1013", PackGroundEntry(BuildGroundFile(tall)));
  GroundFileFields crowded(2, 2);
  // One more placement than MaxPlacements.
  crowded.Lists[2].resize(3601);
  Grounds.Add("1014", PackGroundEntry(BuildGroundFile(crowded)));
  // One byte short at the end. Unlike 1010 and 1011, whose unpacked contents are whole, this one
  // is refused.
  Grounds.Add("1015", PackGroundEntry(file.substr(0, file.size() - 1)));
  GroundFileFields other(7, 7);
  AddGround("1016", other);
  TMirt_Draw& d = Make();
  const std::string express = "express error";
  struct Case {
    const char* Name;
    int32_t Width;  // after loading, starting from map 1000 (width 5)
    bool Message;
  };
  for (const Case c : {Case{"1010", 6, true}, Case{"1011", 6, true}, Case{"1012", 5, true},
                       Case{"1013", 5, true}, Case{"1014", 5, true}, Case{"1015", 5, true},
                       Case{"1016", 7, false}}) {
    // Reloaded before each case so that the width is 5 again. The cell blocked next is a marker
    // that is not in the file, and the messages so far are dropped.
    d.LoadMap("1000");
    d.SetCellBlocked(0, 0, true);
    Shown();
    d.LoadMap(c.Name);
    EXPECT_EQ(d.Width(), c.Width) << c.Name;
    bool shown = false;
    for (const std::string& text : Shown()) shown = shown || text == express;
    EXPECT_EQ(shown, c.Message) << c.Name;
    // The marker still being there shows that a refused ground leaves the loaded one as it was.
    if (c.Width == 5) { EXPECT_TRUE(d.IsCellBlocked(0, 0)) << c.Name << " kept the old cells"; }
  }
}

TEST_F(GroundData, ObjectDefinitions) {
  // Id 1000 comes twice and both records go to slot 500, where the later one has to win. Id 6000
  // has no slot and must be passed over without disturbing the records after it.
  std::vector<ObjectDefinitionFields> records = {
      ObjectDefinition(1000, "Tree.bmp", 3001, 96, 144, 24, 120),
      ObjectDefinition(1001, "AVeryLongPictureNameIndeed.bmp", 3002, 48, 48, 0, 0, 4, -3),
      ObjectDefinition(6000, "NoSlot.bmp", 3003, 48, 48),
      ObjectDefinition(1000, "Later.x.y", 3004, 50, 60, 1, 2, 3, 1),
      ObjectDefinition(2, "Cut.bmp", 3005, 48, 48),
  };
  ObjectDefinitionFiles files = BuildObjectDefinitions(records);
  // The last record reaches past the end of S02.pak.
  files.Pak.resize(files.Pak.size() - (48 / 48 * 3) * (48 / 48 * 3) - 1 - 100);
  // The length is given because the text holds zero bytes, which would otherwise end it after one
  // character.
  files.Pos += std::string("\x05\x00\x00", 3);  // a cut record at the end of Comt2.Pos
  Files::WriteAllAtomic(DataFolder + "pic\\Comt2.Pos", files.Pos);
  Files::WriteAllAtomic(DataFolder + "Pic\\S02.pak", files.Pak);
  TMirt_Draw& d = Make();
  // No map is loaded here: the definitions are already there once the object is built. The name
  // ends at the first dot, so "Later.x.y" becomes "Later".
  const TMirt_Com& later = d.Definition(500);
  EXPECT_EQ(later.FName, "Later");
  EXPECT_EQ(later.FPicture, 3004);
  EXPECT_EQ(later.FFrameRect, (TRect{0, 0, 50, 60}));
  EXPECT_EQ(later.FAnchorY, 2);
  EXPECT_EQ(later.FFrameCount, 3);
  EXPECT_EQ(later.FDelayAdjust, 1);
  const TMirt_Com& longName = d.Definition(501);
  // Cut to 20 characters.
  EXPECT_EQ(longName.FName, "AVeryLongPictureName");
  EXPECT_EQ(longName.FDelayAdjust, -3);
  EXPECT_EQ(d.Definition(2).FPicture, -1);  // past the end: skipped
  EXPECT_EQ(d.Definition(2).FFrameCount, 255);
}

TEST_F(GroundData, BattleGroundByPosition) {
  GroundFileFields f(20, 20);
  f.Lists[0] = {{3250, 4, 2}};
  // Grass begins at column 6, so position (480, 480), ten tiles in, is far from the water, the
  // mountains and the object placed on the left.
  for (int32_t c = 6; c < 20; ++c)
    for (int32_t r = 0; r < 20; ++r) f.At(c, r).Kind = 44;  // grass, class 2
  f.At(0, 0).Kind = 80;
  f.At(0, 1).Mountain = 4;
  f.At(0, 2).Mountain = 4;
  AddGround("1005", f);
  TMirt_Draw& d = Make();
  d.LoadMap("1005");
  struct Case {
    uint16_t X, Y;
    // The battle kind handed to the call, not a ground kind. At (97, 96) it alone changes the
    // result, from 10311 for kind 1 to 11311 for kind 0.
    uint8_t Kind;
    uint16_t Ground;
  };
  // (96, 96) is tile (2, 2), out of the singled-out object's reach; (97, 96)
  // is tile (3, 2), beside it. Near (0, 0): two mountains beat one water.
  for (const Case c : {Case{97, 96, 1, 10311}, Case{97, 96, 0, 11311}, Case{96, 96, 1, 10101},
                       Case{0, 0, 4, 10101}, Case{480, 480, 2, 10002}})
    EXPECT_EQ((d.ComputeBattleGround(c.X, c.Y, c.Kind), d.FBattleGround), c.Ground)
        << c.X << "," << c.Y;
}

TEST_F(GroundData, RegionFallbacks) {
  TMirt_Draw& d = Make();
  struct Case {
    int32_t Map, X, Y, WantX, WantY;
  };
  // Fallbacks are tiles and come back as pixels: (1200, 1008) is tile (25, 21). The cases at 2111
  // and 2112, and at 12814 and 12815, lie on both sides of a region edge. A position in no region,
  // or a map number other than the six, leaves the point unchanged.
  for (const Case c : {Case{1000, 0, 0, 1200, 1008}, Case{1000, 2111, 0, 2111, 0},
                       Case{1000, 2112, 1920, 73 * 48, 57 * 48},
                       Case{1000, 12814, 9598, 230 * 48, 178 * 48},
                       Case{1000, 12815, 0, 12815, 0}, Case{6000, 0, 1920, 21 * 48, 64 * 48},
                       Case{7000, 0, 0, 0, 0}, Case{1500, 0, 0, 0, 0}}) {
    // Copies, because the call changes its arguments in place.
    int32_t x = c.X, y = c.Y;
    d.RelocateInRegion(c.Map, x, y);
    EXPECT_EQ(x, c.WantX) << c.Map << " " << c.X << "," << c.Y;
    EXPECT_EQ(y, c.WantY) << c.Map << " " << c.X << "," << c.Y;
  }
}

TEST_F(GroundData, SeaZoneLandOpensTheHarbour) {
  // All bits are set, so a tile that reads as water afterwards was opened by loading the map.
  Files::WriteAllAtomic(DataFolder + "dat\\9857.sbk", std::string(LandBitsSize, char(0xFF)));
  AddGround("9857", GroundFileFields(2, 2));
  TMirt_Draw& d = Make();
  d.LoadMap("9857");
  EXPECT_TRUE(d.IsLandTile(143 * 48, 96 * 48));
  // The tested corners are (144, 96) and (159, 99), with a tile just left and one just below still
  // land. The ground has only 2 x 2 tiles, so this opening is not held to its size as
  // SetLandTileBit is.
  EXPECT_FALSE(d.IsLandTile(144 * 48, 96 * 48));
  EXPECT_FALSE(d.IsLandTile(159 * 48, 99 * 48));
  EXPECT_TRUE(d.IsLandTile(152 * 48, 100 * 48));
}

TEST_F(GroundData, TexturesOfTheMapAndMissingOnes) {
  MrgWriter j5, j;
  // 480 x 384 pixels are 10 x 8 tiles, the tiling that TextureOffset counts on.
  j5.Add("Grass1", BuildJpegEntry(480, 384, 3));
  j5.Add("Road1", BuildJpegEntry(240, 192, 3));  // too small
  j5.Add("Water2", BuildJpegEntry(480, 384, 4)); // four channels
  j5.Add("water7", BuildJpegEntry(480, 384, 3));
  j.Add("Dirt1", BuildJpegEntry(480, 384, 3));
  j5.Write(DataFolder + "pic\\Mirt_J5.mrg");
  j.Write(DataFolder + "pic\\Mirt_J.mrg");
  GroundFileFields f(3, 1);
  f.At(0, 0).Kind = 44;
  f.At(1, 0).Kind = 20;
  f.At(2, 0).Kind = 80;
  AddGround("1006", f);
  AddGround("9801", f);
  TMirt_Draw& d = Make();
  // Building the object asks for no map texture, so nothing is reported before LoadMap.
  EXPECT_TRUE(Shown().empty());
  // The locale belongs to the thread and not to the fixture, so it is put back at the end.
  const uint32_t savedLocale = ThreadLocaleId();
  SetThreadLocaleId(2052);
  InitDisplayLocale();
  d.LoadMap("1006");
  const std::string missing = "缺图";
  // Kind 80 needs three pictures, one per water frame. An unusable picture is reported just like
  // one that is not there.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Road1" + missing, "Water1" + missing,
                                               "Water2" + missing, "Water3" + missing}));
  ASSERT_EQ(d.FTextures.size(), 6u);  // five marked and the default
  EXPECT_EQ(d.TextureIndex(44), d.FTextureSlot[10]);
  // The default stands last, at index 6 - 1 = 5.
  EXPECT_EQ(d.TextureIndex(12), 5);  // not loaded: the default
  EXPECT_EQ(d.TextureIndex(7), 5);   // no such kind: the default
  // A desktop whose locale is not Simplified Chinese draws BIG5.
  SetThreadLocaleId(1033);
  InitDisplayLocale();
  d.LoadMap("9801");
  // On a sea coast map the same kind 80 asks for other pictures. water7 is found, so only the
  // remaining two are reported.
  EXPECT_EQ(Shown(), (std::vector<std::string>{"Road1缺圖", "water8缺圖", "water9缺圖"}));
  SetThreadLocaleId(savedLocale);
  InitDisplayLocale();
  d.FreeGroundTextures();
  // Holds both for a list whose entries were reset and for one that was emptied.
  for (const auto& t : d.FTextures) EXPECT_EQ(t, nullptr);
}

}  // namespace
