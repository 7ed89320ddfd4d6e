/*
 * Checks how a scene request turns into a loaded grid, elements, battle fields and weather, using
 * archives the tests write themselves. The alias tests call the static number lookup alone. The
 * other tests share a fixture that collects records in writers, writes the files and then makes
 * the loader, which opens its archives in its constructor, so records have to be added before
 * Open. Requests go through LoadScene and the outcome is read from the loader's public fields and
 * queries. Battle state, control form, scene control and role are globals that LoadScene consults,
 * so they are freed again at the end of a test.
 */
#include "scene/TVW_Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "role/wb_role.h"
#include "scene/B_Weather.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/layout_drawers_fixture.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/own_man.h"
#include "testkit/picture_writer.h"
#include "testkit/scene_writer.h"

namespace {

// Copies the raw four-byte cell into a std::array, which EXPECT_EQ compares by value; the bare
// array would decay to a pointer.
std::array<uint8_t, 4> CellOf(const TSceneBattleField& F, int32_t J, int32_t K) {
  return {F.Cells[J][K][0], F.Cells[J][K][1], F.Cells[J][K][2], F.Cells[J][K][3]};
}

// MapSceneNumber rewrites its argument in place, so the by-value parameter serves as the scratch
// copy and the result can stand inside an expression.
int32_t Mapped(int32_t N) {
  TVW_SceneHandle::MapSceneNumber(N);
  return N;
}

// The last pairs map to themselves: a number below the first run, above the last one or in a gap
// between two runs comes back unchanged.
TEST(SceneAliases, KnownKeysMapAndOtherNumbersStay) {
  const std::pair<int32_t, int32_t> cases[] = {
      {1870, 1800},  {1889, 1812},  {1876, 1806},   {17195, 17152}, {17196, 17153}, {17315, 17158},
      {67, 15},      {75, 14},      {1721, 3},      {1722, 1},      {8198, 2},      {10648, 21000},
      {15934, 15020}, {15951, 1234}, {17011, 2401}, {17012, 2410},  {14000, 7315},  {13000, 1802},
      {1890, 1890},  {1800, 1800},  {66, 66},       {22007, 22007}, {22006, 22000}, {0, 0},
      {-1, -1},      {-17195, -17195}};
  for (const auto& [key, result] : cases) EXPECT_EQ(Mapped(key), result) << key;
}

TEST(SceneAliases, IrregularBlocksStayInTheirFamiliesAndNoLookupChains) {
  EXPECT_GE(Mapped(13019), 1800);
  EXPECT_LE(Mapped(13019), 1812);
  EXPECT_GE(Mapped(13020), 2600);
  EXPECT_LE(Mapped(13020), 2609);
  // 134 of the 136 numbers are keys; each key is served by 1800 to 1812.
  int32_t keys = 0;
  for (int32_t k = 11200; k <= 11335; ++k) {
    // A number that comes back unchanged counts as no key. The range holds 11335 - 11200 + 1 = 136
    // numbers, so exactly two of them may take this branch.
    if (Mapped(k) == k) continue;
    ++keys;
    EXPECT_GE(Mapped(k), 1800) << k;
    EXPECT_LE(Mapped(k), 1812) << k;
  }
  EXPECT_EQ(keys, 134);
  // One look-up is final and no key serves itself; the table holds 2,595
  // keys, every number of the 13000-13185 and 15811-15951 groups among them.
  int32_t all = 0;
  for (int32_t n = -5; n <= 23000; ++n) {
    const int32_t m = Mapped(n);
    // MapSceneNumber does a single look-up, so a result that was itself a key would give a
    // different scene when mapped a second time. Stopping at the first such number keeps the
    // failure readable.
    ASSERT_EQ(Mapped(m), m) << n;
    if (m != n) ++all;
  }
  // An alias added to or dropped from scene_aliases.def within this range changes the total, so
  // the figure has to move with the table.
  EXPECT_EQ(all, 2595);
  for (int32_t k = 13000; k <= 13185; ++k) EXPECT_NE(Mapped(k), k) << k;
  for (int32_t k = 15811; k <= 15951; ++k) EXPECT_NE(Mapped(k), k) << k;
  for (int32_t k = 13180; k <= 13185; ++k) {
    EXPECT_GE(Mapped(k), 1800) << k;
    EXPECT_LE(Mapped(k), 1812) << k;
  }
}

// A data folder with the scene archives and a scene loader on it.
class SceneLoader : public ::testing::Test {
protected:
  // Declared first and therefore destroyed last, after the writers and the scene.
  ScopedDataFolder Data;
  MrgWriter Wsg, Wsg99, Pictures;
  std::unique_ptr<TVW_SceneHandle> Scene;

  // DZ_Fight and ControlForm are globals and would outlive the test. A battle state left behind
  // would make the next test exchange g11311 and g11314 and skip the weather rule.
  ~SceneLoader() override {
    Scene.reset();
    DZ_Fight.reset();
    ControlForm.reset();
  }
  // The three files are written first because the loader opens its archives in its constructor. A
  // record added to a writer afterwards is seen only after another Open.
  void Open() {
    Wsg.Write(DataFolder + "dat\\WSG.dat");
    Wsg99.Write(DataFolder + "dat\\WSG99.dat");
    Pictures.Write(DataFolder + "pic\\Scene2.mrg");
    Scene = std::make_unique<TVW_SceneHandle>();
  }
  // Width and height follow from the grid at 20 pixels a cell, so 30 rows and 40 columns give 800
  // x 600. FindFreeSpot tests points against the pixel size and cells against the grid, so the two
  // should agree unless a test wants otherwise.
  static SceneRecordFields Plain(const std::string& Ground, uint16_t Rows = 30, uint16_t Cols = 40) {
    SceneRecordFields f;
    f.GroundName = Ground;
    f.Width = uint16_t(Cols * 20);
    f.Height = uint16_t(Rows * 20);
    f.Rows = Rows;
    f.Cols = Cols;
    return f;
  }
  // The 8 x 8 size is what the record states; it is independent of the size of any picture stored
  // under Name.
  static SceneElementFields Piece(const std::string& Name, uint16_t X, uint16_t Y, int16_t SortRow = 0) {
    SceneElementFields e;
    e.Name = Name;
    e.Width = 8;
    e.Height = 8;
    e.X = X;
    e.Y = Y;
    e.SortRow = SortRow;
    return e;
  }
};

TEST_F(SceneLoader, ReadsTheRecordFieldByField) {
  SceneRecordFields f = Plain("1201", 12, 17);
  f.Block(3, 16);
  f.Block(11, 0);
  SceneElementFields animated = Piece("501", 100, 200, 7);
  animated.Interval = 150;
  animated.AnimMode = 1;
  animated.FrameCount = 4;
  // With a foot of 3 x 2 the parser has to skip 6 mask bytes before the next element starts.
  animated.FootWidth = 3;
  animated.FootHeight = 2;
  animated.Spare = 9;
  // Layers[n] is scene layer n + 2, so layers 2, 3 and 5 are filled here. Layer 4 stays empty to
  // put a zero count between filled layers.
  f.Layers[0] = {Piece("500", 1, 2), animated};
  f.Layers[1] = {Piece("600", 300, 40, -1)};
  f.Layers[3] = {Piece("700", 5, 6)};
  SceneBattleFieldFields field{10, 20, 30, 40, 2, {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {13, 14, 15, 16}}};
  // The field under test stands second, so its corners and cells read right only if the parser
  // stepped over the first field by that field's own cell count.
  f.Fields = {SceneBattleFieldFields{}, field};
  Wsg.Add("1201", BuildSceneRecord(f));
  // The picture is 2 pixels wide while its element states 8, so a picture width of 2 can only come
  // from the decoded picture. The other elements name pictures that are not added here, and the
  // scene must load all the same.
  Pictures.Add("501", BuildPic8FromPixels(2, 8, std::vector<uint16_t>(16, 0x1234)));
  Open();
  // FRows is still 0, so row 0 already lies past the last row, -1, and counts as outside the grid.
  EXPECT_TRUE(Scene->IsCellBlocked(0, 0));  // before the first load
  Scene->LoadScene("1201");
  EXPECT_TRUE(Scene->FSceneLoaded);
  EXPECT_EQ(Scene->FSceneName, "1201");
  EXPECT_EQ(Scene->FGroundName, "1201");
  EXPECT_EQ(Scene->FSceneWidth, 340);
  EXPECT_EQ(Scene->FSceneHeight, 240);
  EXPECT_EQ(Scene->FElementCount, (std::array<uint16_t, 4>{2, 1, 0, 1}));
  const TElmHandle& e = Scene->Element(2, 1);
  EXPECT_EQ(e.FName, "501");
  EXPECT_EQ(e.FInterval, 150);
  EXPECT_EQ(e.FX, 100);
  EXPECT_EQ(e.FY, 200);
  EXPECT_EQ(e.FSpare, 9);
  EXPECT_EQ(e.FSortRow, 7);
  EXPECT_EQ(e.FFrameCount, 4);
  EXPECT_EQ(e.FFootWidth, 3);
  EXPECT_EQ(e.FFootHeight, 2);
  EXPECT_EQ(e.FPicture->Width, 2);  // its picture was loaded
  // The footprint mask was skipped: the next layers read right.
  EXPECT_EQ(Scene->Element(3, 0).FName, "600");
  EXPECT_EQ(Scene->Element(3, 0).FSortRow, -1);
  EXPECT_EQ(Scene->Element(5, 0).FName, "700");
  ASSERT_EQ(Scene->FBattleFieldCount, 2);
  EXPECT_EQ(Scene->FBattleFields[1].X2, 30);
  // Cells are stored [j][k] in file order: with 2 cells a side, [1][0] is group 1 * 2 + 0 = 2,
  // counted from 0.
  EXPECT_EQ(CellOf(Scene->FBattleFields[1], 1, 0), (std::array<uint8_t, 4>{9, 10, 11, 12}));
  // 17 columns are 3 bytes a row: column 16 of row 3 and column 0 of row 11.
  EXPECT_TRUE(Scene->IsCellBlocked(3, 16));
  EXPECT_TRUE(Scene->IsCellBlocked(11, 0));
  EXPECT_FALSE(Scene->IsCellBlocked(3, 15));
  EXPECT_FALSE(Scene->IsCellBlocked(4, 0));
  // One step beyond each of the four edges of the 12 x 17 grid.
  for (const auto& [row, col] : {std::pair{-1, 0}, {0, -1}, {12, 0}, {0, 17}}) EXPECT_TRUE(Scene->IsCellBlocked(row, col));
}

// A packed row takes Cols / 8 + 1 bytes: 2 for 15 columns, 3 for 16 and 3 for 17. At 16 the third
// byte holds no cell but is still in the file. The blocked cell sits in row 2, so a wrong row
// length would shift it by two rows' worth of error.
TEST_F(SceneLoader, PackedRowsFollowTheColumnCount) {
  for (const uint16_t cols : {15, 16, 17}) {
    SceneRecordFields f = Plain("1", 3, cols);
    f.Block(2, cols - 1);
    Wsg.Add(std::to_string(1000 + cols), BuildSceneRecord(f));
  }
  Open();
  for (const uint16_t cols : {15, 16, 17}) {
    Scene->LoadScene(std::to_string(1000 + cols));
    EXPECT_EQ(Scene->FCols, cols);
    // The last column lands on a different bit each time: column 14 is byte 1 bit 6, column 15 is
    // byte 1 bit 7 and column 16 is byte 2 bit 0.
    EXPECT_TRUE(Scene->IsCellBlocked(2, cols - 1)) << cols;
    EXPECT_FALSE(Scene->IsCellBlocked(1, cols - 1)) << cols;
    EXPECT_FALSE(Scene->IsCellBlocked(2, cols - 2)) << cols;
  }
}

TEST_F(SceneLoader, NamesAreMappedPaddedAndLookedUpInTheLastArchiveFirst) {
  Wsg.Add("1800", BuildSceneRecord(Plain("from-wsg")));
  Wsg99.Add("1800", BuildSceneRecord(Plain("from-wsg99")));
  Wsg.Add("0007", BuildSceneRecord(Plain("seven")));
  Open();
  Scene->LoadScene("1870");  // served by 1800
  EXPECT_EQ(Scene->FSceneName, "1800");
  EXPECT_EQ(Scene->FGroundName, "from-wsg99");
  // The digits go through a number and back, so "0007" becomes "7" and is then padded to four
  // characters again for the look-up.
  Scene->LoadScene("0007");
  EXPECT_EQ(Scene->FSceneName, "0007");
  EXPECT_EQ(Scene->FGroundName, "seven");
}

TEST_F(SceneLoader, ALoadedNameRereadsNothingButShortNamesAreReadAgain) {
  SceneRecordFields f = Plain("1201");
  f.Layers[1] = {Piece("600", 40, 40)};
  Wsg.Add("1201", BuildSceneRecord(f));
  Wsg.Add("0007", BuildSceneRecord(f));
  Open();
  Scene->LoadScene("1201");
  // 999 is a marker: a reread would overwrite it with the record's 40, so its survival shows that
  // the second request returned early.
  Scene->Element(3, 0).FX = 999;
  Scene->LoadScene("1201");
  EXPECT_EQ(Scene->Element(3, 0).FX, 999);
  Scene->LoadScene("7");
  Scene->Element(3, 0).FX = 999;
  Scene->LoadScene("7");  // "7" never equals the padded "0007"
  EXPECT_EQ(Scene->Element(3, 0).FX, 40);
}

TEST_F(SceneLoader, MissingOrDamagedRecordsKeepTheShownSceneWhole) {
  SceneRecordFields good = Plain("1201");
  good.Block(1, 1);
  good.Layers[1] = {Piece("600", 40, 40)};
  Pictures.Add("600", BuildPic8FromPixels(8, 8, std::vector<uint16_t>(64, 0x1234)));
  Wsg.Add("1201", BuildSceneRecord(good));
  std::vector<std::string> damaged;
  // Each of these records goes one past a limit: 350 rows, 343 columns, 200 elements in a layer,
  // 10 battle fields, 251 cells a side. At 343 columns a packed row takes 343 / 8 + 1 = 43 bytes,
  // the full length of a stored row; 344 would need 44.
  SceneRecordFields tall = Plain("x", 351, 10);
  SceneRecordFields wide = Plain("x", 10, 344);
  SceneRecordFields crowded = Plain("x");
  crowded.Counts = std::array<uint16_t, 4>{0, 201, 0, 0};
  // The 201 elements are really supplied, so the record is refused for its count and not for being
  // cut short.
  crowded.Layers[1].assign(201, Piece("600", 0, 0));
  SceneRecordFields fields = Plain("x");
  fields.FieldCount = 11;
  fields.Fields.assign(11, SceneBattleFieldFields{});
  SceneRecordFields cells = Plain("x");
  cells.Fields.resize(1);
  cells.Fields[0].CellCount = 252;
  SceneRecordFields claimed = Plain("x");
  claimed.Counts = std::array<uint16_t, 4>{3, 0, 0, 0};  // more elements than the entry holds
  for (const SceneRecordFields* r : {&tall, &wide, &crowded, &fields, &cells, &claimed}) {
    damaged.push_back(std::to_string(3000 + damaged.size()));
    Wsg.Add(damaged.back(), BuildSceneRecord(*r));
  }
  std::string cut = BuildSceneRecord(good);
  // Without battle fields the field count is the last byte the parser reads, so this record fails
  // only after its grid and elements have been read.
  cut.resize(cut.size() - 1);
  damaged.push_back("3100");
  Wsg.Add("3100", cut);
  Open();
  Scene->LoadScene("1201");
  for (const std::string& name : damaged) {
    Scene->LoadScene(name);
    EXPECT_EQ(Scene->FSceneName, "1201") << name;
  }
  Scene->LoadScene("4242");  // in no archive
  EXPECT_EQ(Scene->FSceneName, "1201");
  // Name, counts, picture and grid are checked separately because ResetElements and CommitRecord
  // change them in separate steps; a refused record must reach neither.
  EXPECT_EQ(Scene->FElementCount[1], 1);
  EXPECT_EQ(Scene->Element(3, 0).FPicture->Width, 8);  // its picture stays
  EXPECT_TRUE(Scene->IsCellBlocked(1, 1));
}

TEST_F(SceneLoader, BattleGroundNamesAreExchangedOutsideTheScriptedMaps) {
  Wsg.Add("g11311", BuildSceneRecord(Plain("g11311")));
  Wsg.Add("g11314", BuildSceneRecord(Plain("g11314")));
  Open();
  Scene->LoadScene("g11314");  // no battle state: the name stays
  EXPECT_EQ(Scene->FSceneName, "g11314");
  DZ_Fight = std::make_unique<TDZ_Fight>();
  struct Case {
    uint8_t Kind;
    int32_t Map;
    const char* Asked;
    const char* Read;
  };
  // The exchange is left out only for kind 3 on maps 5609 to 5708. The cases take another kind on
  // a map inside the range, then kind 3 at both ends of the range and one map beyond each end.
  for (const Case c : {Case{1, 5609, "g11314", "g11311"}, Case{1, 5609, "g11311", "g11314"},
                       Case{3, 5608, "g11314", "g11311"}, Case{3, 5609, "g11314", "g11314"},
                       Case{3, 5708, "g11311", "g11311"}, Case{3, 5709, "g11311", "g11314"}}) {
    DZ_Fight->FBattleKind = c.Kind;
    DZ_Fight->FMapId = c.Map;
    // Emptied so that the name compared below can only have been set by this request.
    Scene->FSceneName.clear();
    Scene->LoadScene(c.Asked);
    EXPECT_EQ(Scene->FSceneName, c.Read) << int(c.Kind) << " " << c.Map << " " << c.Asked;
  }
}

TEST_F(SceneLoader, EveryRequestClearsTheEventMarks) {
  Wsg.Add("1201", BuildSceneRecord(Plain("1201")));
  Open();
  ControlForm = std::make_unique<Twb_ControlForm>();
  Scene->LoadScene("1201");
  // Set after the first load, so only the repeated request can clear them. LoadScene wipes the
  // marks before it compares names.
  ControlForm->FEventMarks[5] = ControlForm->FEventMarks[22] = true;
  Scene->LoadScene("1201");  // even when nothing is read
  EXPECT_FALSE(ControlForm->FEventMarks[5]);
  EXPECT_FALSE(ControlForm->FEventMarks[22]);
}

TEST_F(SceneLoader, FreeSpotSearchProbesRingsAroundTheStart) {
  // 10 x 10 cells, all blocked except the ones each case frees.
  struct Case {
    std::vector<std::pair<int32_t, int32_t>> Free;  // (row, column)
    int32_t X, Y, WantX, WantY;
  };
  // Each probe changes one coordinate and keeps the other from the probe before. From (105, 107)
  // the first three are (85, 107), (85, 87) and (125, 87), which is cell (4, 6). The second round
  // goes through (85, 147), (85, 47) and (165, 47) to (185, 47), cell (2, 9).
  const Case cases[] = {
      {{{5, 5}}, 105, 107, 105, 107},          // free: unchanged
      {{{5, 4}}, 105, 107, 85, 107},           // one column left
      {{{4, 6}}, 105, 107, 125, 87},           // (+1, -1) of the first round
      {{{7, 3}}, 105, 107, 65, 147},           // (-2, +2) of the first round
      {{{2, 9}}, 105, 107, 185, 47},           // (+4, -3) of the second round
      {{{5, 10}}, -5, 107, 200, 107},          // x off the scene goes to 200
      {{{0, 0}}, 5, 30, -15, 10},              // a probe at x -15 tests column 0
  };
  for (const Case& c : cases) {
    SceneRecordFields f = Plain("1", 10, 10);
    // The scene is widened to 11 x 11 cells and 220 pixels so that column 10 exists: an x off the
    // scene falls back to 200, and 200 / 20 = 10.
    f.Width = 220;
    f.Height = 220;
    f.Rows = f.Cols = 11;
    for (int32_t r = 0; r < 11; ++r)
      for (int32_t col = 0; col < 11; ++col)
        if (std::find(c.Free.begin(), c.Free.end(), std::pair{r, col}) == c.Free.end()) f.Block(r, col);
    Wsg.Add("5000", BuildSceneRecord(f));
    // Every case needs a new loader. The record keeps the name 5000, and a loader that already
    // holds it would return without reading the new grid.
    Open();
    Scene->LoadScene("5000");
    int32_t x = c.X, y = c.Y;
    Scene->FindFreeSpot(x, y);
    EXPECT_EQ(std::pair(x, y), std::pair(c.WantX, c.WantY)) << c.X << "," << c.Y;
    // Starts the next case with an empty writer, so its archive holds a single record 5000.
    Wsg = MrgWriter();
  }
}

TEST_F(SceneLoader, FreeSpotSearchEndsWhenNothingIsFree) {
  SceneRecordFields f = Plain("1", 3, 3);
  for (int32_t r = 0; r < 3; ++r)
    for (int32_t c = 0; c < 3; ++c) f.Block(r, c);
  Wsg.Add("5000", BuildSceneRecord(f));
  Open();
  // Width and height are still 0, so every coordinate counts as off the scene: y = 30 goes to 200
  // just as x = -4 does.
  int32_t x = -4, y = 30;
  Scene->FindFreeSpot(x, y);  // before any load: every cell is blocked too
  EXPECT_EQ(std::pair(x, y), std::pair(200, 200));
  Scene->LoadScene("5000");
  // This point lies inside the 60 x 60 scene, so no fallback applies. With 3 rows and columns the
  // search gives up after round 5, that is after 48 probes, and leaves the point alone.
  x = 30, y = 10;
  Scene->FindFreeSpot(x, y);
  EXPECT_EQ(std::pair(x, y), std::pair(30, 10));
}

TEST_F(SceneLoader, NearestBattleFieldFootprintsAndTheBox) {
  SceneRecordFields f = Plain("1", 40, 40);
  f.Fields.resize(3);
  f.Fields[0].X1 = f.Fields[0].Y1 = f.Fields[1].Y1 = 100;
  f.Fields[1].X1 = 300;
  Wsg.Add("5000", BuildSceneRecord(f));
  Open();
  EXPECT_EQ(Scene->NearestBattleField(200, 100), 0);  // no field yet
  Scene->LoadScene("5000");
  // Distance is |dx| + |dy| to the first corner: 100 to field 0 at (100, 100) and 100 to field 1
  // at (300, 100). The comparison with <= lets the later one win.
  EXPECT_EQ(Scene->NearestBattleField(200, 100), 1);  // equal distance: the later
  EXPECT_EQ(Scene->NearestBattleField(20, 20), 2);
  EXPECT_EQ(Scene->NearestBattleField(110, 90), 0);

  // Counts over the scene's 40 columns exactly, because a column beyond them would be reported as
  // blocked and spoil the sum.
  auto blockedIn = [&](int32_t Row) {
    int32_t n = 0;
    for (int32_t c = 0; c < 40; ++c) n += Scene->IsCellBlocked(Row, c);
    return n;
  };
  Scene->StampFootprint(41377, 200, 100);
  Scene->StampFootprint(41391, 200, 100);
  EXPECT_EQ(blockedIn(5), 0);
  Scene->StampFootprint(41378, 200, 100);  // c0 10, r0 5
  // Row 5 takes the first range, -6 to 5 around column 10, so columns 4 to 15 make 12 cells. Row 9
  // takes the fifth, -8 to 7, for 16 cells, and row 12 the last, -1 to 0, for 2.
  EXPECT_EQ(blockedIn(5), 12);
  EXPECT_TRUE(Scene->IsCellBlocked(5, 4));
  EXPECT_TRUE(Scene->IsCellBlocked(5, 15));
  EXPECT_FALSE(Scene->IsCellBlocked(5, 16));
  EXPECT_EQ(blockedIn(9), 16);
  EXPECT_EQ(blockedIn(12), 2);
  EXPECT_EQ(blockedIn(13), 0);
  // Near the grid's edges the cells outside it are skipped.
  Scene->StampFootprint(41390, 0, 6990);  // row 349, column 0
  // Stamping goes by the 350 x 350 storage and not by the loaded scene. FBlocks is read directly
  // here, since IsCellBlocked answers true for every row past the scene's 40. Columns -6 to 5 are
  // cut to 0 to 5, and row 350 ends the stamp.
  EXPECT_EQ(Scene->FBlocks[349][0], 1);
  EXPECT_EQ(Scene->FBlocks[349][5], 1);
  EXPECT_EQ(Scene->FBlocks[349][6], 0);
  // 65535 / 20 = 3276 lies past the storage, so the stamp ends at its first row without writing.
  Scene->StampFootprint(41390, 65535, 65535);
  // The statues of the NPC manager stamp the same footprint.
  Scene->BlockStatueCells(41378, 400, 400);  // c0 20, r0 20
  EXPECT_EQ(blockedIn(20), 12);
  EXPECT_EQ(blockedIn(27), 2);
  Scene->BlockStatueCells(41377, 400, 600);
  Scene->BlockStatueCells(-1, 400, 600);
  EXPECT_EQ(blockedIn(30), 0);

  EXPECT_FALSE(Scene->IsWithinBox(5, 12, 12, 10, 10));  // no house picture cache
  MakeHouseCachePic();
  EXPECT_FALSE(Scene->IsWithinBox(5, 12, 12, 10, 10));  // no anchor
  SetHouseSpriteX(10);
  // The box runs from the origin to the right and down only, both ends included: an x offset of 5
  // is in, 6 and -1 are out.
  EXPECT_TRUE(Scene->IsWithinBox(5, 15, 10, 10, 10));
  EXPECT_FALSE(Scene->IsWithinBox(5, 16, 10, 10, 10));
  EXPECT_FALSE(Scene->IsWithinBox(5, 9, 10, 10, 10));
  FreeHouseCachePic();
}

// ResetBattleFields clears as many cells as the previous load's CellCount covers, so it has to run
// before the new count is stored. Here it clears 3 x 3 cells and the new field then fills one.
// With the order turned round, cell (2, 2) would still hold the sevens.
TEST_F(SceneLoader, ReadingABattleFieldResetsTheCellsOfTheLastRead) {
  SceneRecordFields big = Plain("1");
  big.Fields = {SceneBattleFieldFields{1, 2, 3, 4, 3, std::vector<std::array<uint8_t, 4>>(9, {7, 7, 7, 7})}};
  SceneRecordFields small = Plain("2");
  small.Fields = {SceneBattleFieldFields{0, 0, 0, 0, 1, {{9, 9, 9, 9}}}};
  Wsg.Add("5001", BuildSceneRecord(big));
  Wsg.Add("5002", BuildSceneRecord(small));
  Open();
  Scene->LoadScene("5001");
  Scene->LoadScene("5002");
  const TSceneBattleField& f = Scene->FBattleFields[0];
  EXPECT_EQ(f.CellCount, 1);
  EXPECT_EQ(CellOf(f, 0, 0), (std::array<uint8_t, 4>{9, 9, 9, 9}));
  EXPECT_EQ(CellOf(f, 2, 2), (std::array<uint8_t, 4>{0, 0, 0, 1}));
  EXPECT_EQ(f.X1, 0);
}

TEST_F(SceneLoader, ForcedSnowOnTheWinterMapsWhileTheItemIsCarried) {
  Wsg.Add("10802", BuildSceneRecord(Plain("1")));
  Open();
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  OwnRole = std::make_unique<Twb_Role>();
  OwnRole->AddItem(60547, 1, 0, 0);
  // The weather rule goes by the map the player's own figure stands on, not by the scene name
  // requested, so both are set to 10804.
  PutOwnMan(10804);
  SceneCtrl->FWeatherSeason = 0;
  Scene->LoadScene("10804");
  // FWeatherRestore keeps the former switch as 1 for on and 2 for off, because 0 means that there
  // is nothing to restore.
  EXPECT_EQ(SceneCtrl->FWeatherRestore, 2);
  EXPECT_EQ(SceneCtrl->FWeatherSeason, 1);
  ASSERT_TRUE(WeatherManager);
  EXPECT_EQ(WeatherManager->FKind, 1);
  EXPECT_EQ(WeatherManager->FElements.size(), 700u);  // density 3
  Scene->LoadScene("10804");
  EXPECT_EQ(SceneCtrl->FWeatherRestore, 1);  // the switch as it was at the second load
  PutOwnMan(1201);
  // No record 1201 was added, yet the weather changes back: LoadScene applies the weather rule
  // before it looks for the record.
  Scene->LoadScene("1201");
  EXPECT_EQ(SceneCtrl->FWeatherSeason, 1);
  EXPECT_EQ(SceneCtrl->FWeatherRestore, 0);
  EXPECT_FALSE(WeatherManager);  // map 1201 has no snow of its own: the season frees the manager
  // The fixture's destructor does not free these two globals, so the test that made them does.
  OwnRole.reset();
  SceneCtrl.reset();
}

}  // namespace
