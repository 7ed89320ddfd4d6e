/*
 * Draws small made-up scenes into an 800 by 600 back buffer and checks which layers, objects and
 * pictures reach the screen, and where. Each case describes a scene record; the archives are
 * written first, and only then is the scene handle created and told to load. DrawGround paints the
 * bottom layer and lists the objects near the view, DrawObject paints one listed object by its
 * index, and DrawOverlay paints what lies above. The fixture's own pictures are squares of one
 * colour, so reading a single pixel tells what was drawn there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "frame/wb_controlform.h"
#include "scene/TVW_Scene.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/own_man.h"
#include "testkit/picture_writer.h"
#include "testkit/pixel_values.h"
#include "testkit/scene_writer.h"
#include "world/wb_man.h"

namespace {

std::pair<int32_t, int32_t> Place(const TElmHandle& E) { return {E.FX, E.FY}; }

// Layers[n] of the record fields comes back as Element(n + 2, index), so the objects in Layers[1]
// are read as Element(3, k). Drawing goes to the global BackBuffer, which the fixture therefore
// creates and frees around each test.
class SceneLayers : public ::testing::Test {
protected:
  ScopedDataFolder Data;
  MrgWriter Wsg, Pictures, Grounds;
  std::unique_ptr<TVW_SceneHandle> Scene;

  SceneLayers() {
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    ClearScreen();
    // Picture k is filled with 0x1000 * k, so a pixel that reads 0x3000 came from picture 3.
    for (int32_t k = 1; k <= 8; ++k) Pictures.Add(std::to_string(k), Square(TColor565(0x1000 * k)));
    Pictures.Add("21002", Square(0x0F0F));
  }
  ~SceneLayers() override {
    // The last two are globals and would outlive the test; a control form left behind would carry
    // its event marks into the next one.
    Scene.reset();
    ControlForm.reset();
    BackBuffer.reset();
  }
  static std::string Square(TColor565 Colour) {
    return BuildPic8FromPixels(4, 4, std::vector<uint16_t>(16, Colour));
  }
  // Filling with Untouched rather than black lets a test tell a pixel nobody drew from one drawn
  // in a dark colour.
  static void ClearScreen() {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, Untouched);
  }
  static TColor565 Screen(int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; }
  static SceneElementFields Piece(const std::string& Name, uint16_t X, uint16_t Y, int16_t SortRow = 0) {
    SceneElementFields e;
    e.Name = Name;
    e.Width = e.Height = 4;
    e.X = X;
    e.Y = Y;
    e.SortRow = SortRow;
    return e;
  }
  // The archives must be on disk before the handle loads from them. Wsg keeps the records added to
  // it, so a test that loads a second scene starts a fresh writer first.
  void Load(const std::string& Name, const SceneRecordFields& F) {
    Wsg.Add(Name, BuildSceneRecord(F));
    Wsg.Write(DataFolder + "dat\\WSG.dat");
    Pictures.Write(DataFolder + "pic\\Scene2.mrg");
    Grounds.Write(DataFolder + "Pic\\SceneBG.mrg");
    Scene = std::make_unique<TVW_SceneHandle>();
    Scene->LoadScene(Name);
  }
};

TEST_F(SceneLayers, ObjectsNearTheViewAreListedWithTheirSortKeys) {
  SceneRecordFields f = FreeScene("1", 200, 200);
  // With the view at 1000, 1000 an object is still listed at x 1810 and y 1610, that is 810 and
  // 610 past the view's corner, and dropped one pixel further on.
  f.Layers[1] = {Piece("1", 1810, 100, 0), Piece("1", 1811, 100), Piece("1", 0, 100, -1),
                 Piece("1", 500, 1610, 4), Piece("1", 500, 1611), Piece("1", 500, 0, 10)};
  Load("5000", f);
  TPTarray objects{{99, 99}};
  int32_t count = -1;
  Scene->DrawGround(1000, 1000, count, objects);
  EXPECT_EQ(count, 4);
  ASSERT_EQ(objects.size(), 5u);  // appended to what was passed
  // Pairs of object index and sort key. The key is (SortRow + 1) * 20: row 0 gives 20, row -1
  // gives 0, row 4 gives 100 and row 10 gives 220.
  const std::vector<std::pair<int32_t, int32_t>> listed = {{0, 20}, {2, 0}, {3, 100}, {5, 220}};
  for (size_t k = 0; k < listed.size(); ++k) {
    EXPECT_EQ(objects[k + 1].Index, listed[k].first);
    EXPECT_EQ(objects[k + 1].SortKey, listed[k].second);
  }
  TPTarray none;
  // A view far from every object must still overwrite count, which holds 4 from the call before.
  Scene->DrawGround(5000, 5000, count, none);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(none.empty());
}

TEST_F(SceneLayers, LayersDrawInTheirOrderAndTheObjectSwitchHidesObjectsAndFirstOverlay) {
  SceneRecordFields f = FreeScene("1", 50, 50);
  // One picture of each layer at its own place: 2 at 10, 3 at 20, 4 at 30, 5 at 40.
  f.Layers[0] = {Piece("2", 10, 10)};
  f.Layers[1] = {Piece("3", 20, 10)};
  f.Layers[2] = {Piece("4", 30, 10)};
  f.Layers[3] = {Piece("5", 40, 10)};
  Load("5000", f);
  TPTarray objects;
  int32_t count = 0;
  Scene->FShowObjects = false;
  Scene->DrawGround(0, 0, count, objects);
  Scene->DrawOverlay(0, 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Screen(10, 10), 0x2000);
  EXPECT_EQ(Screen(30, 10), Untouched);
  EXPECT_EQ(Screen(40, 10), 0x5000);
  Scene->FShowObjects = true;
  ClearScreen();
  // The view moves by 5, 5, so the piece at 10, 10 lands on 5, 5 and the others on x 15, 25 and
  // 35.
  Scene->DrawGround(5, 5, count, objects);
  ASSERT_EQ(count, 1);
  // DrawGround only lists the object; without this call picture 3 would not appear. The list was
  // empty until now, so entry 0 is the one just added.
  Scene->DrawObject(5, 5, objects[0].Index, 0, 0);
  Scene->DrawOverlay(5, 5);
  for (const auto& [x, colour] : {std::pair{5, 0x2000}, {15, 0x3000}, {25, 0x4000}, {35, 0x5000}})
    EXPECT_EQ(Screen(x, 5), colour) << x;
  // The overlay draws with the modes the last object left: cut mode 5 draws
  // no still picture.
  ClearScreen();
  Scene->DrawObject(0, 0, 0, 5, 0);
  Scene->DrawOverlay(0, 0);
  EXPECT_EQ(Screen(30, 10), Untouched);
  Scene->DrawGround(0, 0, count, objects);  // resets the modes for its own layer
  EXPECT_EQ(Scene->FCutMode, 0);
}

TEST_F(SceneLayers, NothingIsDrawnOrListedBeforeTheFirstLoad) {
  Wsg.Write(DataFolder + "dat\\WSG.dat");
  Scene = std::make_unique<TVW_SceneHandle>();
  Scene->LoadScene("4444");  // in no archive
  TPTarray objects;
  // Starts at 7 to show that DrawGround sets the count to 0 itself.
  int32_t count = 7;
  Scene->DrawGround(0, 0, count, objects);
  Scene->DrawOverlay(0, 0);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(Screen(0, 0), Untouched);
  std::string name;
  int32_t dx = 0, dy = 0;
  // With no scene loaded the offsets are those of an object at 0, 0: 0 - 10 and 0 - 20.
  Scene->GetObjectInfo(10, 20, 0, dx, dy, name, count);
  EXPECT_EQ(name, "0");  // an empty name
  EXPECT_EQ(std::pair(dx, dy), std::pair(-10, -20));
}

TEST_F(SceneLayers, StageObjectsOfTheEventMapsAreSeatedAndShownByTheirMarks) {
  SceneRecordFields f = FreeScene("17152", 100, 100);
  // The last three digits of a name give a two-digit row and a one-digit slot: 17152052 is row 5,
  // slot 2. The row also picks the event mark that shows the object.
  f.Layers[1] = {Piece("17152052", 0, 0, 3), Piece("17152015", 40, 50, 3), Piece("x", 10, 10, 3),
                 Piece("17158107", 60, 60, 3)};
  Pictures.Add("17152052", Square(0x0001));
  Pictures.Add("17152015", Square(0x0002));
  Pictures.Add("x", Square(0x0003));
  Load("17152", f);
  ControlForm = std::make_unique<Twb_ControlForm>();
  PutOwnMan(17152);
  // Drawing is what seats the object: it was loaded at 0, 0 with sort row 3. At 766, 1059 under a
  // view of 700, 1000 it falls on screen pixel 66, 59. It is seated even while its mark hides it.
  Scene->DrawObject(700, 1000, 0, 0, 0);
  const TElmHandle& staged = Scene->Element(3, 0);
  EXPECT_EQ(Place(staged), std::pair(766, 1059));
  EXPECT_EQ(staged.FSortRow, 80);
  EXPECT_EQ(Screen(66, 59), Untouched);  // mark 5 is not set
  ControlForm->FEventMarks[5] = true;
  Scene->DrawObject(700, 1000, 0, 0, 0);
  EXPECT_EQ(Screen(66, 59), 0x0001);
  // Row 1, last digit 5: no slot and outside the sort range.
  ControlForm->FEventMarks[1] = true;
  Scene->DrawObject(0, 0, 1, 0, 0);
  EXPECT_EQ(Place(Scene->Element(3, 1)), std::pair(40, 50));
  EXPECT_EQ(Scene->Element(3, 1).FSortRow, 3);
  EXPECT_EQ(Screen(40, 50), 0x0002);
  ClearScreen();
  Scene->DrawObject(0, 0, 2, 0, 0);  // not a number: drawn as it is
  EXPECT_EQ(Screen(10, 10), 0x0003);
  // On map 17300 (group 6) a number in neither of its ranges stays put.
  PutOwnMan(17300);
  Scene->DrawObject(0, 0, 3, 0, 0);
  EXPECT_EQ(Place(Scene->Element(3, 3)), std::pair(60, 60));
  // The seat is worked out from the name at each draw, so renaming the loaded element is enough to
  // move it.
  Scene->Element(3, 3).FName = "17158042";  // row 4 of the first range, slot 2
  Scene->DrawObject(0, 0, 3, 0, 0);
  EXPECT_EQ(Scene->Element(3, 3).FX, 405);
  EXPECT_EQ(Scene->Element(3, 3).FSortRow, 71);
}

TEST_F(SceneLayers, HouseStatesHideShowAndReplacePictures) {
  SceneRecordFields f = FreeScene("21000", 100, 100);
  for (int32_t k = 0; k < 60; ++k) f.Layers[1].push_back(Piece("1", uint16_t(k * 5), 0));
  Load("21000", f);
  std::vector<int32_t> states(60, 2);
  states[0] = 21001;
  states[1] = 21002;
  states[17] = 2200607;
  // The second argument is the last index to update, not a count: 59 covers all 60 objects.
  Scene->ApplyElementStates(states, 59);
  EXPECT_EQ(Scene->Element(3, 0).FVisibility, 5);
  EXPECT_EQ(Scene->Element(3, 0).FPicture->Width, 0);
  EXPECT_EQ(Scene->Element(3, 1).FName, "21002");
  EXPECT_EQ(Scene->Element(3, 1).FVisibility, 1);
  EXPECT_EQ(Scene->Element(3, 1).FPicture->ScanLine(0)[0], 0x0F0F);
  EXPECT_EQ(Scene->Element(3, 2).FVisibility, 1);
  EXPECT_EQ(Scene->Element(3, 2).FPicture->ScanLine(0)[0], 0x1000);  // its own picture again
  // Object 17 was loaded at 17 * 5 = 85, 0, so its state has moved it.
  EXPECT_EQ(Place(Scene->Element(3, 17)), std::pair(108, 460));
  // A short list reads its missing entries as 0 (hidden); Last stops at 199.
  Scene->ApplyElementStates({2, 21002}, 250);
  EXPECT_EQ(Scene->Element(3, 1).FVisibility, 1);
  EXPECT_EQ(Scene->Element(3, 2).FVisibility, 5);
  // Slot 199 lies past the 60 loaded objects: the update runs over the layer's fixed slots, not
  // over its element count.
  EXPECT_EQ(Scene->Element(3, 199).FVisibility, 5);
}

TEST_F(SceneLayers, PostLoadRulesOfTheMazeAndHouseScenes) {
  auto tall = [](const std::string& Name, uint16_t X, uint16_t Y) {
    SceneElementFields e = Piece(Name, X, Y);
    e.Height = 80;
    return e;
  };
  SceneRecordFields maze = FreeScene("9900", 20, 20);
  maze.Layers[0] = {tall("990009", 0, 100), tall("990107", 0, 0), tall("990150", 0, 0), tall("5", 0, 0)};
  Load("9900", maze);
  EXPECT_EQ(Scene->Element(2, 0).FY, 80);
  EXPECT_EQ(Scene->Element(2, 0).FPartHeight, 80);
  EXPECT_EQ(Scene->Element(2, 1).FPartHeight, 40);
  EXPECT_EQ(Scene->Element(2, 2).FPartHeight, 20);
  EXPECT_EQ(Scene->Element(2, 3).FPartHeight, 80);

  SceneRecordFields house = FreeScene("21003", 20, 20);
  // Layer counts 3, 3, 1, 0: object 0 moves three times, objects 1 and 2 twice.
  house.Layers[0] = {Piece("1", 0, 0), Piece("1", 0, 0), Piece("1", 0, 0)};
  house.Layers[1] = {Piece("2100008", 500, 100), Piece("2100602", 100, 100), Piece("2100008", 300, 0)};
  house.Layers[2] = {Piece("2100008", 500, 100)};
  Wsg = MrgWriter();
  Load("21000", house);
  // Each move of this name is -60, +20. Three moves take 500, 100 to 320, 160; two take object 2
  // from 300, 0 to 180, 40. An object moves once for every layer whose count exceeds its index.
  EXPECT_EQ(Place(Scene->Element(3, 0)), std::pair(320, 160));
  // This name moves by +7, +2, here twice.
  EXPECT_EQ(Place(Scene->Element(3, 1)), std::pair(114, 104));
  EXPECT_EQ(Place(Scene->Element(3, 2)), std::pair(180, 40));
  // The same name in the next layer stays where it was loaded.
  EXPECT_EQ(Place(Scene->Element(4, 0)), std::pair(500, 100));
}

TEST_F(SceneLayers, TheMapFrameDrawsTheSceneWithTheMenInDepthOrder) {
  SceneRecordFields f = FreeScene("1", 50, 50);
  // Sort row 14 gives the key (14 + 1) * 20 = 300. A man standing at y 280 is drawn before the
  // house and covered by it.
  SceneElementFields house = Piece("3", 300, 200, 14);  // its foot at y 300
  house.Width = house.Height = 100;
  Pictures.Add("house", BuildPic8FromPixels(100, 100, std::vector<uint16_t>(10000, 0x3000)));
  house.Name = "house";
  f.Layers[0] = {Piece("2", 10, 10)};
  f.Layers[1] = {house};
  f.Layers[3] = {Piece("5", 340, 240)};
  Load("5000", f);
  // The map control paints the scene held in the global SceneHandle, so ownership moves there and
  // Scene is empty from here on.
  SceneHandle = std::move(Scene);
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FSceneMode = TSceneMode::Town;
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  struct Case {
    int32_t ManY;
    TColor565 AtItsBody;  // above its foot, over the house
  };
  for (const Case c : {Case{280, 0x3000}, Case{330, 0xFB20}}) {
    ClearScreen();
    PutOwnMan(5000, 350, c.ManY);
    MapCtrl->Paint();
    EXPECT_EQ(Screen(10, 10), 0x2000);           // the ground layer
    EXPECT_EQ(Screen(350, c.ManY - 20), c.AtItsBody) << c.ManY;
    EXPECT_EQ(Screen(340, 240), 0x5000);         // the overlay over all
    MapCtrl->ForgetDrawList();
  }
  // The fixture frees only its own globals, so those made here are released by hand.
  MapCtrl.reset();
  SceneCtrl.reset();
  wb_Mans.reset();
  SceneHandle.reset();
}

}  // namespace
