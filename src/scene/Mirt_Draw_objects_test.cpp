#include <gtest/gtest.h>

#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "scene/Mirt_Draw.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/family/children.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

uint16_t ObjectColour(int32_t N) { return uint16_t(0x8000 + N * 7); }
constexpr uint16_t FarmColour = 0x07E0, FruitColour = 0x001F, StoneColour = 0x7BEF,
                   StumpColour = 0xA145;

// 48 x 48 pictures whose left half is a colour and whose right half is
// transparent.
std::string HalfPicture(uint16_t Colour, int32_t Width = 48, int32_t Height = 48) {
  std::vector<uint16_t> px(size_t(Width) * size_t(Height));
  for (int32_t y = 0; y < Height; ++y)
    for (int32_t x = 0; x < Width; ++x) px[size_t(y * Width + x)] = x < Width / 2 ? Colour : 0;
  return BuildPic8FromPixels(Width, Height, px);
}

// Objects 0..59 (ids = slots) with pictures 4000 + n named "Obj<n>", the
// work spots 100 (3545, kind 1), 101 (3550, no kind), 102 and 105 (3556,
// kind 3), 106 (3560) and 107 (3565) of kind 2, the farm plot 103 (3544)
// and 104, whose picture is in no archive.
class MapObjects : public ::testing::Test {
protected:
  MapObjects() {
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    Files::ForceDirectories(DataFolder + "Pic");
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MrgWriter com;
    std::vector<ObjectDefinitionFields> defs;
    for (int32_t n = 0; n < 60; ++n) {
      com.Add("Obj" + std::to_string(n), HalfPicture(ObjectColour(n)));
      defs.push_back(ObjectDefinition(uint32_t(n), "Obj" + std::to_string(n) + ".bmp", 4000 + n, 48, 48));
    }
    com.Add("Spot", HalfPicture(ObjectColour(100)));
    com.Add("farm3", HalfPicture(FarmColour));
    com.Add("fruit", HalfPicture(FruitColour));
    com.Add("DropStone", HalfPicture(StoneColour));
    com.Add("KTree", HalfPicture(StumpColour));
    com.Write(DataFolder + "pic\\Mirt_Com.mrg");
    defs.push_back(ObjectDefinition(100, "Spot.bmp", 3545, 48, 48));
    defs.push_back(ObjectDefinition(101, "Spot.bmp", 3550, 48, 48));
    defs.push_back(ObjectDefinition(102, "Spot.bmp", 3556, 48, 48));
    defs.push_back(ObjectDefinition(103, "Spot.bmp", 3544, 48, 48));
    defs.push_back(ObjectDefinition(104, "Missing.bmp", 4104, 48, 48));
    defs.push_back(ObjectDefinition(105, "Spot.bmp", 3556, 48, 48));
    defs.push_back(ObjectDefinition(106, "Spot.bmp", 3560, 48, 48));
    defs.push_back(ObjectDefinition(107, "Spot.bmp", 3565, 48, 48));
    const ObjectDefinitionFiles files = BuildObjectDefinitions(defs);
    Files::WriteAllAtomic(DataFolder + "pic\\Comt2.Pos", files.Pos);
    Files::WriteAllAtomic(DataFolder + "Pic\\S02.pak", files.Pak);
  }
  ~MapObjects() override {
    BackBuffer.reset();
    MenuHandler.reset();
    MirtWork.reset();
    wb_Mans.reset();
  }
  TMirt_Draw& Load(const std::array<std::vector<TGroundPlacement>, 4>& Lists) {
    GroundFileFields f(20, 15);
    f.Lists = Lists;
    MrgWriter grounds;
    grounds.Add("1000", PackGroundEntry(BuildGroundFile(f)));
    grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    Draw = std::make_unique<TMirt_Draw>();
    Draw->SetPictureBudget(3145728);
    Draw->LoadMap("1000");
    return *Draw;
  }
  void Frame() { Draw->DrawGround(0, 0, Ids); }
  int32_t EntriesWithKey(int32_t Key) const {
    return int32_t(std::count_if(Draw->FObjectPics.begin(), Draw->FObjectPics.end(),
                                 [&](const auto& e) { return e.Key == Key; }));
  }
  uint16_t Screen(int32_t X, int32_t Y) const { return BackBuffer->ScanLine(Y)[X]; }
  void Mouse(int32_t X, int32_t Y) {
    MenuHandler->FMouseX = X;
    MenuHandler->FMouseY = Y;
  }

  ScopedDataFolder Data;
  ScopedMessageRecorder Messages;
  std::unique_ptr<TMirt_Draw> Draw;
  TMirt_ComArray Ids;
};

TEST_F(MapObjects, TheFiftyFirstPictureTakesTheOldestEntry) {
  std::array<std::vector<TGroundPlacement>, 4> lists;
  for (int32_t n = 0; n <= 50; ++n) lists[0].push_back({uint32_t(n), n % 15, n / 15});
  lists[0].push_back({0, 16, 10});  // drawn twice in the frame
  lists[0].push_back({7000, 1, 1});  // an id without a slot
  TMirt_Draw& d = Load(lists);
  Frame();
  EXPECT_EQ(d.FObjectPics[0].Key, 4050);
  // Picture 4000 was pushed out by the 51st and loaded again, once, at its
  // second use.
  EXPECT_EQ(d.FObjectPics[1].Key, 4000);
  for (int32_t e = 2; e < 50; ++e) EXPECT_EQ(d.FObjectPics[size_t(e)].Key, 4000 + e);
  EXPECT_EQ(EntriesWithKey(4000), 1);
  EXPECT_EQ(d.FNextObjectPic, 2);
  EXPECT_EQ(Screen(16 * 48 + 5, 10 * 48 + 5), ObjectColour(0));
}

TEST_F(MapObjects, SamePictureTwiceLoadsOnceAndTheBudgetEvictsTheOldest) {
  std::array<std::vector<TGroundPlacement>, 4> lists;
  lists[0] = {{3, 1, 1}, {3, 5, 5}, {4, 2, 2}, {5, 3, 3}, {6, 4, 4}};
  TMirt_Draw& d = Load(lists);
  d.SetPictureBudget(48 * 48 * 2 * 2);
  Frame();
  EXPECT_EQ(EntriesWithKey(4003), 0);
  EXPECT_EQ(EntriesWithKey(4005), 1);
  EXPECT_EQ(EntriesWithKey(4006), 1);
  EXPECT_EQ(std::count_if(d.FObjectPics.begin(), d.FObjectPics.end(),
                          [](const auto& e) { return e.Key != -1; }),
            2);
  // Both placements of object 3 were drawn from one load.
  EXPECT_EQ(Screen(1 * 48 + 5, 1 * 48 + 5), ObjectColour(3));
  EXPECT_EQ(Screen(5 * 48 + 5, 5 * 48 + 5), ObjectColour(3));
  EXPECT_EQ(d.FNextObjectPic, 4);
}

TEST_F(MapObjects, AnimationStepsBySpeedAndFrameCount) {
  TMirt_Draw& d = Load({});
  TMirt_Com com(d);
  com.FWidth = 40;
  com.FHeight = 30;
  com.FFrameRect = TRect{0, 0, 40, 30};
  struct Case {
    uint8_t Frames;
    int8_t Delay;
    uint8_t Speed;
    int32_t Draws;
    int32_t Top;  // of the frame rectangle afterwards
  };
  // Speed 1 steps every draw; a speed of 0 or less steps every second draw.
  for (const Case c : {Case{3, 0, 1, 4, 30}, Case{3, -5, 3, 4, 60}, Case{3, -1, 1, 3, 30},
                       Case{4, 0, 7, 14, 60}}) {
    d.FPhases[5] = 0;
    d.FSpeeds[5] = c.Speed;
    com.FFrameCount = c.Frames;
    com.FDelayAdjust = c.Delay;
    for (int32_t i = 0; i < c.Draws; ++i) {
      d.FDrawCounter = i;
      com.Animate(1024 + 5);  // slots fold into 0..1023
    }
    EXPECT_EQ(com.FFrameRect, (TRect{0, c.Top, 40, c.Top + 30}))
        << int(c.Frames) << " " << int(c.Delay) << " " << int(c.Speed);
  }
  // 255 frames is a still picture and 0 frames cannot be animated: the
  // rectangle stays as loaded.
  for (uint8_t frames : {uint8_t(255), uint8_t(0)}) {
    std::array<std::vector<TGroundPlacement>, 4> lists;
    lists[0] = {{8, 2, 2}};
    TMirt_Draw& e = Load(lists);
    e.FDefinitions[8]->FFrameCount = frames;
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(e.Definition(8).FFrameRect, (TRect{0, 0, 48, 48}));
  }
}

TEST_F(MapObjects, WorkHoverStopsAtTheFirstWorkSpot) {
  std::array<std::vector<TGroundPlacement>, 4> lists;
  lists[0] = {{101, 4, 4}, {100, 4, 4}, {102, 4, 4}};
  TMirt_Draw& d = Load(lists);
  d.FWorkHover = 1;
  const int32_t x = 4 * 48, y = 4 * 48;  // the objects' top-left on the screen
  Mouse(x + 30, y + 5);  // the transparent half
  Frame();
  EXPECT_EQ(d.FLastHitObject, 0);
  EXPECT_EQ(d.FWorkSpotKind, -1);
  Mouse(x + 5, y + 5);
  Frame();
  // The first object has no work kind; the second is a spot of kind 1 and
  // ends the testing, so the third (kind 3) is not hit.
  EXPECT_EQ(d.FLastHitObject, 2);
  EXPECT_EQ(d.FWorkSpotKind, 1);
  // Without work hover nothing is hit and the kind is cleared.
  d.FWorkHover = 0;
  d.FLastHitObject = 0;
  Frame();
  EXPECT_EQ(d.FLastHitObject, 0);
  EXPECT_EQ(d.FWorkSpotKind, -1);
}

// A found spot stops the test of every later object, so the kind describes
// one frame only: with the hover kept on, leaving the spot clears it and
// coming back finds it again.
TEST_F(MapObjects, WorkSpotKindLastsOneFrame) {
  std::array<std::vector<TGroundPlacement>, 4> lists;
  lists[0] = {{100, 4, 4}};
  TMirt_Draw& d = Load(lists);
  d.FWorkHover = 1;
  const int32_t x = 4 * 48, y = 4 * 48;
  Mouse(x + 5, y + 5);
  Frame();
  ASSERT_EQ(d.FWorkSpotKind, 1);
  Mouse(x + 100, y + 100);
  Frame();
  EXPECT_EQ(d.FWorkSpotKind, -1);
  Mouse(x + 5, y + 5);
  Frame();
  EXPECT_EQ(d.FWorkSpotKind, 1);
}

TEST_F(MapObjects, FarmPlotsShowTheirStage) {
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(5));
  wb_Mans->MyRole->NowMap = 9501;
  MirtWork = std::make_unique<TMirt_Work>();
  std::array<std::vector<TGroundPlacement>, 4> lists;
  for (int32_t n = 0; n < 21; ++n) lists[0].push_back({103, n % 10 * 2, n / 10 * 4});
  Load(lists);
  MirtWork->FFarmPlots[1].Item = MirtWork->FFarmPlots[2].Item = 44203;
  MirtWork->FFarmPlots[1].Stage = 3;
  MirtWork->FFarmPlots[2].Stage = 18;
  Frame();
  auto at = [](int32_t n) { return std::pair{n % 10 * 2 * 48, n / 10 * 4 * 48}; };
  for (int32_t n : {0, 1, 2, 20}) {
    const auto [x, y] = at(n);
    const bool grown = n == 1;
    EXPECT_EQ(Screen(x + 5, y + 5), grown ? FarmColour : ObjectColour(100)) << n;
    EXPECT_EQ(Screen(x + 24 + 5, y + 5), grown ? FruitColour : 0) << n;
  }
}

// The farm plot under the mouse is the area the farming work starts on
// when the player clicks.
TEST_F(MapObjects, TheHoveredFarmPlotIsTheFarmingWorkArea) {
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(5));
  wb_Mans->MyRole->NowMap = 9501;
  MirtWork = std::make_unique<TMirt_Work>();
  std::array<std::vector<TGroundPlacement>, 4> lists;
  for (int32_t n = 0; n < 4; ++n) lists[0].push_back({103, n * 2, 4});
  Load(lists);
  MirtDraw = std::move(Draw);
  MirtDraw->FWorkHover = 1;
  Mouse(2 * 2 * 48 + 5, 4 * 48 + 5);  // the third plot
  MirtDraw->DrawGround(0, 0, Ids);
  EXPECT_EQ(MirtDraw->FWorkSpotKind, 4);
  EXPECT_EQ(MirtWork->FindWorkArea(0, 0, 4), 3);
  MirtDraw.reset();
}

TEST_F(MapObjects, APictureInNoArchiveLeavesItsEntryEmpty) {
  std::array<std::vector<TGroundPlacement>, 4> lists;
  for (int32_t n = 0; n < 50; ++n) lists[0].push_back({uint32_t(n), n % 15, n / 15});
  lists[2] = {{104, 10, 10}};
  TMirt_Draw& d = Load(lists);
  Frame();
  d.DrawUpperObjects();
  EXPECT_EQ(d.FObjectPics[0].Key, 4104);
  EXPECT_EQ(d.FObjectPics[0].Pic->Width, 0);
  EXPECT_EQ(Screen(10 * 48 + 5, 10 * 48 + 5), 0);
}

TEST_F(MapObjects, StandingObjectsNearTheView) {
  std::array<std::vector<TGroundPlacement>, 4> lists;
  lists[1] = {{1, 0, 0}, {7000, 2, 2}, {2, 19, 14}, {3, 2, 2}};
  TMirt_Draw& d = Load(lists);
  d.DrawGround(29 * 48, 0, Ids);
  EXPECT_EQ(Ids, (TMirt_ComArray{2}));
  d.DrawGround(0, 0, Ids);
  EXPECT_EQ(Ids, (TMirt_ComArray{0, 2, 3}));
  EXPECT_FALSE(d.DrawStandingObject(0, 0, 0, 3));
  EXPECT_EQ(Screen(2 * 48 + 5, 2 * 48 + 5), ObjectColour(3));
  EXPECT_FALSE(d.DrawStandingObject(0, 0, 1, 99));
}

TEST_F(MapObjects, WorkSpotsShowTheStateOfTheirArea) {
  std::array<std::vector<TGroundPlacement>, 4> lists;
  lists[0] = {{105, 2, 2}, {106, 6, 2}, {107, 10, 2}, {100, 14, 2}};
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(5));
  wb_Mans->MyRole->NowMap = 1000;  // the map of areas 1-5
  MirtWork = std::make_unique<TMirt_Work>();
  // One area of each kind around the spots; the kind-1 area is standing.
  for (auto& group : MirtWork->FRects)
    for (TRect& r : group) r = TRect{};
  MirtWork->FRects[2][0] = {96, 96, 144, 144};
  MirtWork->FRects[1][0] = {288, 96, 336, 144};
  MirtWork->FRects[0][0] = {672, 96, 720, 144};
  MirtWork->FRects[1][1] = {480, 96, 528, 144};
  MirtWork->FAreaFlags[0][0] = 1;
  TMirt_Draw& d = Load(lists);
  Frame();
  // Kind 3 (3556) with its area spent shows the dropped stone below it.
  EXPECT_EQ(Screen(2 * 48 + 5, 2 * 48 + 24 + 5), StoneColour);
  EXPECT_EQ(Screen(2 * 48 + 5, 2 * 48 + 2), 0);
  // Kind 2 (3560) in a spent area is hidden; the second area of kind 2
  // (also spent) hides the spot at column 10.
  EXPECT_EQ(Screen(6 * 48 + 5, 2 * 48 + 5), 0);
  EXPECT_EQ(Screen(10 * 48 + 5, 2 * 48 + 5), 0);
  // Kind 1 (3545) in a standing area shows normally.
  EXPECT_EQ(Screen(14 * 48 + 5, 2 * 48 + 5), ObjectColour(100));
  MirtWork->FAreaFlags[1][0] = 1;  // the first kind-2 area stands again
  MirtWork->FAreaFlags[0][0] = 0;  // the kind-1 area is spent: the tree stump
  Frame();
  EXPECT_EQ(Screen(6 * 48 + 5, 2 * 48 + 5), ObjectColour(100));
  EXPECT_EQ(Screen(14 * 48 + 48 + 5, 2 * 48 + 144 + 5), StumpColour);
  (void)d;
}

TEST_F(MapObjects, ChildHoverTakesTheChildNumber) {
  std::array<std::vector<TGroundPlacement>, 4> lists;
  lists[0] = {{107, 4, 4}};
  TMirt_Draw& d = Load(lists);
  ChildManager = std::make_unique<TDorv_ChildManager>();
  ChildManager->FWorkKind = 3;
  d.FChildHover = 1;
  Mouse(4 * 48 + 30, 4 * 48 + 5);  // transparent: nothing yet
  Frame();
  EXPECT_EQ(d.FChildHit, 0);
  EXPECT_EQ(d.FChildId, -1);
  Mouse(4 * 48 + 5, 4 * 48 + 5);
  Frame();
  EXPECT_EQ(d.FChildHit, 1);
  EXPECT_EQ(d.FChildId, 3);
  EXPECT_EQ(d.FWorkSpotKind, 2);
  ChildManager.reset();
}

}  // namespace
