// The large sea monsters: their frames, where the body goes, the fade of a
// dying monster and the fire, smoke and wood animations they share.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "testkit/battle_fixture.h"
#include "testkit/battle_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"

namespace {

constexpr uint16_t kBack = 0x4208, kBody = 0xF800;

// A sea battle with the three animations' pictures (no pixels: only their
// counters matter) and a back buffer.
struct SeaMonsters : ::testing::Test {
  BattleFixture Battle{8, 990200};
  TDZ_Fight& Fight = Battle.Fight();
  std::unique_ptr<Twb_PlainPic> SavedBack = std::move(BackBuffer);
  void SetUp() override {
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) BackBuffer->ScanLine(y)[x] = kBack;
    DZ->FPicFire = Empty("Fire");
    DZ->FPicSmoke = Empty("Smoke");
    DZ->FPicWood = Empty("Wood");
  }
  void TearDown() override {
    BackBuffer = std::move(SavedBack);
    DZ->FreeBattlePictures();
  }
  static std::unique_ptr<TMyImage> Empty(const char* Name) {
    return std::make_unique<TMyImage>(Name, 1, TPictureSearch{});
  }
  // A monster of Template in camp-2 slot Slot; returns its all-fighters index.
  int32_t Monster(int32_t Slot, int32_t Template, uint8_t Action = 0, int32_t Time = 0) {
    Human& m = Battle.CampTwo(Slot, 100000001 + Slot, 10, 10);
    m.FCharId = Template;
    m.FAction = Action;
    m.FActionFrame = Time;
    Fight.MergeActorLists();
    return Fight.FSlotCount1 + Slot;
  }
  uint16_t Counter(const std::unique_ptr<TMyImage>& Picture) const { return Picture->FFrameCounter; }
  int32_t Changed() const {
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += BackBuffer->ScanLine(y)[x] != kBack;
    return n;
  }
};

}  // namespace

TEST(SeaMonsterFrames, ByTemplateSlotAndAction) {
  struct Case {
    int32_t Template, Slot;
    uint8_t Action;
    int32_t Time, Frame;
  } cases[] = {
      {50001, 0, 0, 13, 5},  {50001, 0, 4, 13, 3},  {50001, 0, 7, 13, 1},  {50003, 4, 1, 8, 2},
      {50003, 4, 2, 13, 5},  {50003, 4, 9, 12, 0},  {50002, 0, 3, 13, 1},  {50002, 1, 3, 4, 3},
      {50002, 5, 6, 4, 4},   {50002, 7, 6, 6, 3},   {50002, 2, 0, 15, 7},  {50002, 9, 0, 3, -1},
      {50004, 0, 0, 3, -1},  {50005, 0, 0, 3, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TDZ::SeaMonsterFrame(c.Template, c.Slot, c.Action, c.Time), c.Frame)
        << c.Template << " slot " << c.Slot << " action " << int(c.Action) << " time " << c.Time;
}

TEST_F(SeaMonsters, TheBodyIsItsFrameRowAtItsOffsetAndTheKindEightMonsterIsRecorded) {
  ScopedDataFolder data;
  MrgWriter archive;
  // One 269 x 384 frame: row 0 of the first octopus.
  archive.Add("Taco", BuildPic8FromPixels(269, 384, FrameStripPixels(1, 269, 384, {kBody})));
  archive.Write(data.Path() + "m.mrg");
  Twb_MrgFile file("m.mrg");
  TPictureSearch search;
  search.Order[0] = &file;
  DZ->FPicTaco = std::make_unique<TMyImage>("Taco", 1, search);
  const int32_t i = Monster(0, 50002, 0, 8);
  Fight.FFighters2[0].FPose = 4;
  Fight.FCamp2Moved = 0;
  DZ->DrawFighter(2, i, 0, 6, 450, 300);
  // Drawn at (X - 100, Y - 70); the frame's border is the key colour.
  EXPECT_EQ(BackBuffer->ScanLine(381)[201], kBody);
  EXPECT_EQ(BackBuffer->ScanLine(379)[201], kBack);
  EXPECT_EQ(BackBuffer->ScanLine(381)[199], kBack);
  EXPECT_EQ(Fight.FFighters2[0].FPose, 0);
  EXPECT_EQ(Fight.FCamp2Moved, 1);
  EXPECT_EQ(Fight.FKind8BossX, 300);
  EXPECT_EQ(Fight.FKind8BossY, 450);
  EXPECT_EQ(Fight.FKind8BossFrame, 0);
  // A monster off the grid is not drawn at all.
  BackBuffer->ScanLine(381)[201] = kBack;
  Fight.FFighters2[0].FPose = 4;
  Fight.FAllFighters[i].FOffGrid = 1;
  DZ->DrawFighter(2, i, 0, 6, 450, 300);
  EXPECT_EQ(BackBuffer->ScanLine(381)[201], kBack);
  EXPECT_EQ(Fight.FFighters2[0].FPose, 4);
}

TEST_F(SeaMonsters, ADinosaurInItsFrameThreeStartsItsSmokeFireAndWood) {
  // Into build/<preset>/battle_sea_monster.png, to look at: the monster's
  // frame 3 at (X - 117, Y - 900), the smoke added at (X + 319, Y - 561),
  // the fire at (X + 456, Y - 384), the wood's ring over all at
  // (X + 150, Y - 814).
  constexpr uint16_t kFrame3 = 0x07E0, kFire = 0x0010, kSmoke = 0x0004, kWood = 0x8200;
  ScopedDataFolder data;
  MrgWriter archive;
  archive.Add("Dinosaur", BuildPic8FromPixels(656, 4 * 946, FrameColumnPixels(4, 656, 946, {0x2000, 0x2800, 0x3000, kFrame3})));
  archive.Add("Fire", BuildPic8FromPixels(280, 2 * 210, FrameColumnPixels(2, 280, 210, {kFire})));
  archive.Add("Smoke", BuildPic8FromPixels(568, 516, FrameColumnPixels(1, 568, 516, {kSmoke})));
  archive.Add("Wood", BuildPic8FromPixels(980, 730, FrameColumnPixels(1, 980, 730, {kWood}, 12)));
  archive.Write(data.Path() + "m.mrg");
  Twb_MrgFile file("m.mrg");
  TPictureSearch search;
  search.Order[0] = &file;
  for (auto [name, field] : {std::pair{"Dinosaur", &TDZ::FPicDinosaur}, {"Fire", &TDZ::FPicFire},
                             {"Smoke", &TDZ::FPicSmoke}, {"Wood", &TDZ::FPicWood}})
    DZ.get()->*field = std::make_unique<TMyImage>(name, 1, search);
  const int32_t x = 100, y = 900;
  DZ->DrawFighter(2, Monster(0, 50001, 0, 3), 0, 0, y, x);
  WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "battle_sea_monster.png");
  const auto at = [&](int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; };
  // The body covers the smoke and fire drawn before it; beside it they add
  // to the ground; the wood's ring lies over the body.
  EXPECT_EQ(at(x - 117 + 50, y - 900 + 50), kFrame3);
  EXPECT_EQ(at(700, 566), uint16_t(kBack + kSmoke + kFire));
  EXPECT_EQ(at(700, 400), uint16_t(kBack + kSmoke));
  EXPECT_EQ(at(x + 150 + 5, y - 814 + 300), kWood);
  EXPECT_EQ(at(x + 150 + 300, y - 814 + 300), kFrame3);
  EXPECT_EQ(Counter(DZ->FPicWood), 2);
}

TEST_F(SeaMonsters, MonstersWithoutAPictureDrawNothing) {
  // Slot 9 keeps the caller's frame; 50004 and 50005 have no look at all;
  // an octopus whose strip is not loaded (after a reactivation at sea) is
  // skipped.
  DZ->FPicTaco.reset();
  const int32_t far = Monster(9, 50002, 0, 3);
  DZ->DrawFighter(2, far, 0, 6, 300, 300);
  EXPECT_EQ(Fight.FFighters2[9].FPose, 6);
  for (int32_t t : {50004, 50005}) {
    const int32_t i = Monster(2, t, 0, 3);
    Fight.FFighters2[2].FPose = 0;
    DZ->DrawFighter(2, i, 0, 6, 300, 300);
    EXPECT_EQ(Fight.FFighters2[2].FPose, 0) << t;
  }
  const int32_t first = Monster(0, 50002, 0, 5);
  DZ->DrawFighter(2, first, 0, 6, 300, 300);
  EXPECT_EQ(Fight.FFighters2[0].FPose, 5);
  EXPECT_EQ(Changed(), 0);
}

TEST_F(SeaMonsters, ADyingMonsterFadesByFiveDownToFive) {
  const int32_t i = Monster(9, 50002);
  Fight.FFighters2[9].FDead = Fight.FAllFighters[i].FDead = 1;
  Fight.FFighters2[9].FFadeAlpha = 200;
  std::vector<int32_t> seen;
  for (int k = 0; k < 42; ++k) {
    DZ->DrawFighter(2, i, 0, 0, 300, 300);
    seen.push_back(Fight.FFighters2[9].FFadeAlpha);
  }
  EXPECT_EQ(seen[0], 195);
  EXPECT_EQ(seen[38], 5);
  EXPECT_EQ(seen[41], 5);
  Fight.FFighters2[9].FFadeAlpha = 7;
  DZ->DrawFighter(2, i, 0, 0, 300, 300);
  EXPECT_EQ(Fight.FFighters2[9].FFadeAlpha, 2);
}

TEST_F(SeaMonsters, AnimationsRunTheirStepsOncePerDrawAndShareTheirCounters) {
  // Each started by frame 3 and drawn on with other frames: 17, 11 and 13
  // drawn steps.
  struct Case {
    void (TDZ::*Draw)(int32_t, int32_t, int32_t);
    std::unique_ptr<TMyImage> TDZ::*Picture;
    int32_t Steps;
  } cases[] = {{&TDZ::DrawFireEffect, &TDZ::FPicFire, 17}, {&TDZ::DrawWoodEffect, &TDZ::FPicWood, 13}};
  for (const Case& c : cases) {
    int32_t steps = 0;
    for (int32_t frame = 3; steps == 0 || Counter(DZ.get()->*c.Picture) != 0; frame = 0, ++steps)
      (DZ.get()->*c.Draw)(frame, 0, 0);
    EXPECT_EQ(steps, c.Steps);
  }
  int32_t steps = 0;
  for (int32_t frame = 3; steps == 0 || Counter(DZ->FPicSmoke) != 0; frame = 0, ++steps)
    DZ->DrawSmokeEffect(steps % 2 == 1, frame, 0, 0);
  EXPECT_EQ(steps, 11);
  // While the wood runs neither fire nor smoke starts.
  DZ->DrawWoodEffect(3, 0, 0);
  EXPECT_EQ(Fight.FWoodActive, 1);
  DZ->DrawFireEffect(3, 0, 0);
  DZ->DrawSmokeEffect(false, 3, 0, 0);
  EXPECT_EQ(Counter(DZ->FPicFire), 0);
  EXPECT_EQ(Counter(DZ->FPicSmoke), 0);
}

TEST_F(SeaMonsters, TwoDinosaursInFrameThreeAdvanceTheOneSmoke) {
  DZ->FPicDinosaur = Empty("Dinosaur");
  // Standing at time 3: frame 3.
  const int32_t a = Monster(0, 50001, 0, 3);
  const int32_t b = Monster(1, 50001, 0, 3);
  DZ->DrawFighter(2, a, 0, 0, 300, 300);
  EXPECT_EQ(Counter(DZ->FPicSmoke), 2);
  // The second draws the smoke, fire and wood that the first started.
  EXPECT_EQ(Counter(DZ->FPicFire), 2);
  DZ->DrawFighter(2, b, 0, 0, 300, 300);
  EXPECT_EQ(Counter(DZ->FPicSmoke), 3);
  EXPECT_EQ(Counter(DZ->FPicFire), 3);
  EXPECT_EQ(Counter(DZ->FPicWood), 3);
}

TEST_F(SeaMonsters, KindEightEffectsFollowTheLivingFirstOctopus) {
  Monster(0, 50002);
  Fight.FKind8BossFrame = 3;
  DZ->DrawKind8BossEffects();
  EXPECT_EQ(Counter(DZ->FPicSmoke), 2);
  EXPECT_EQ(Counter(DZ->FPicWood), 2);
  Fight.FFighters2[0].FDead = 1;
  DZ->DrawKind8BossEffects();
  EXPECT_EQ(Counter(DZ->FPicWood), 2);
  Fight.FFighters2[0].FDead = 0;
  Fight.FBattleKind = 4;
  DZ->DrawKind8BossEffects();
  EXPECT_EQ(Counter(DZ->FPicWood), 2);
}
