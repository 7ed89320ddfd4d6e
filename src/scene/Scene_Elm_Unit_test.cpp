/*
 * Checks scene elements by loading small generated pictures, drawing them on an 800 x 600 back
 * buffer and reading single pixels back. The fixture writes three archives into a scoped data
 * folder, opens them and lets each test set fields on one element of a TVW_SceneHandle. That scene
 * supplies the cut and tint modes, so tests change them there and not on the element. Time moves
 * only when a test advances the test clock, which makes the animation steps exact.
 */
#include "scene/Scene_Elm_Unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/clock.h"
#include "scene/TVW_Scene.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/own_man.h"
#include "testkit/pixel_values.h"

namespace {

// Row y of the striped pictures has this colour (never the key colour 0).
constexpr TColor565 RowColour(int32_t Y) { return TColor565(0x0800 + Y); }

// Since each row has its own colour, one pixel read from the screen tells which picture row was
// drawn there.
std::string Striped(int32_t Width, int32_t Height) {
  std::vector<uint16_t> pixels(size_t(Width) * size_t(Height));
  for (int32_t y = 0; y < Height; ++y)
    std::fill_n(pixels.begin() + ptrdiff_t(y) * Width, Width, RowColour(y));
  return BuildPic8FromPixels(Width, Height, pixels);
}

std::string Plain(int32_t Width, int32_t Height, TColor565 Colour) {
  return BuildPic8FromPixels(Width, Height, std::vector<uint16_t>(size_t(Width) * size_t(Height), Colour));
}

class SceneElements : public ::testing::Test {
protected:
  ScopedDataFolder Data;
  ScopedTestClock Clock;
  std::unique_ptr<TVW_SceneHandle> Scene;  // the owner of the archives and the draw modes

  // The archives have to be on disk before OpenScenePicArchive and the scene's constructor run,
  // because those two open them. The picture named both is 4 wide in Scene2 and 6 wide in Scene12,
  // so its width shows which archive supplied it.
  SceneElements() {
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    ClearScreen();
    MrgWriter scene2, scene12, own;
    scene2.Add("stripes", Striped(4, 160));
    scene2.Add("both", Plain(4, 4, 0x1111));
    scene2.Add("red28", Plain(2, 2, TColor565(28 << 11 | 5)));
    scene12.Add("both", Plain(6, 4, 0x2222));
    own.Add("mine", Plain(3, 3, 0x3333));
    scene2.Write(DataFolder + "pic\\Scene2.mrg");
    scene12.Write(DataFolder + "pic\\Scene12.mrg");
    own.Write(DataFolder + "pic\\ScenePic.mrg");
    OpenScenePicArchive();
    Scene = std::make_unique<TVW_SceneHandle>();
  }
  // The back buffer and the archives are globals that outlive the fixture, so they are released
  // here for the next test to build anew.
  ~SceneElements() override {
    Scene.reset();
    CloseScenePicArchive();
    BackBuffer.reset();
  }
  static void ClearScreen() {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, Untouched);
  }
  static TColor565 Screen(int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; }
  // The size fields are copied from the loaded picture because drawing parts and frames relies on
  // FWidth and FHeight, which LoadPicture leaves alone.
  TElmHandle& Element(const std::string& Picture) {
    TElmHandle& e = Scene->Element(3, 0);
    e.FName = Picture;
    e.LoadPicture(Picture);
    e.FWidth = uint16_t(e.FPicture->Width);
    e.FHeight = uint16_t(e.FPicture->Height);
    return e;
  }
};

TEST_F(SceneElements, PicturesComeFromTheLastSceneArchiveThenTheSharedOne) {
  TElmHandle& e = Element("both");
  EXPECT_EQ(e.FPicture->Width, 6);  // Scene12 before Scene2
  e.LoadPicture("mine");
  EXPECT_EQ(e.FPicture->Width, 3);
  // The width stays 3, from the picture named mine, because a failed search returns before
  // FPicture is replaced.
  e.LoadPicture("nowhere");
  EXPECT_EQ(e.FPicture->Width, 3);
  e.ClearPicture();
  EXPECT_EQ(e.FPicture->Width, 0);
}

TEST_F(SceneElements, AnimationAdvancesAtMostOnceADrawWhenItsIntervalPassed) {
  TElmHandle& e = Element("stripes");
  e.FAnimMode = 1;
  e.FFrameCount = 4;
  // For animated drawing FHeight is the height of one frame, so the 160 rows of the picture make
  // four frames of 40.
  e.FHeight = 40;
  e.FInterval = 200;
  // (ms after the previous draw, frame shown): a draw shows its frame, then
  // starts the interval when none runs and steps on when it has passed.
  const std::pair<int32_t, int32_t> draws[] = {{0, 0},   {100, 0}, {100, 0}, {50, 1},  {199, 1},
                                               {1, 1},   {1000, 2}, {1000, 2}, {0, 3},  {300, 3},
                                               {300, 0}, {0, 0},   {200, 0},  {0, 1}};
  // The first draw starts the interval at 0 ms. The third, at 200 ms, still shows frame 0 but
  // steps the index, so the fourth shows frame 1 and starts the next interval. The first wait of
  // 1000 ms changes nothing, as the timer was idle and only starts at that draw.
  for (const auto& [later, frame] : draws) {
    Clock->Advance(later);
    e.Draw(10, 20);
    EXPECT_EQ(Screen(10, 20), RowColour(40 * frame)) << "at +" << later;
    EXPECT_EQ(Screen(10, 60), Untouched);  // one frame high
  }
  e.FFrameIndex = 7;  // past the count after it changed: frame 0 again
  e.Draw(10, 20);
  EXPECT_EQ(Screen(10, 20), RowColour(0));
}

TEST_F(SceneElements, TheIntervalTimerReportsItsEndOnce) {
  TVWTime t;
  t.Start();
  Clock->Advance(300);
  EXPECT_FALSE(t.HasElapsed(500));
  // Had this call restarted the interval, only 220 ms would have passed at the next check. Counted
  // from the first start it is 300 + 220 = 520 ms, which reaches 500.
  t.Start();  // still running: the start stays
  Clock->Advance(220);
  EXPECT_TRUE(t.HasElapsed(500));
  t.Start();
  Clock->Advance(100);
  EXPECT_FALSE(t.HasElapsed(500));
}

TEST_F(SceneElements, CutModesDrawPartsAndHiddenStillsOnlyWithAPart) {
  TElmHandle& e = Element("stripes");
  e.FPartHeight = 40;
  struct Case {
    uint8_t Cut;
    int32_t FirstRow, Rows;  // of the picture; Rows 0: nothing drawn
  };
  for (const uint8_t visibility : {0, 5})
    for (const Case c : {Case{0, 0, 160}, Case{1, 0, 40}, Case{3, 80, 40}, Case{4, 120, 40}, Case{5, 0, 0},
                         Case{6, 0, 40}, Case{7, 40, 120}, Case{8, 0, 0}}) {
      ClearScreen();
      e.FVisibility = visibility;
      Scene->FCutMode = c.Cut;
      e.Draw(100, 100);
      // Visibility 5 suppresses the whole picture only; with a cut mode set, the same rows are
      // expected as for a visible element.
      const bool hiddenWhole = visibility == 5 && c.Cut == 0;
      const int32_t rows = hiddenWhole ? 0 : c.Rows;
      const std::string what = "cut " + std::to_string(c.Cut) + " visibility " + std::to_string(visibility);
      if (rows > 0) {
        EXPECT_EQ(Screen(100, 100), RowColour(c.FirstRow)) << what;
        EXPECT_EQ(Screen(103, 100 + rows - 1), RowColour(c.FirstRow + rows - 1)) << what;
      }
      // This is the first row below the part. When no rows are expected it is the top-left corner
      // itself, so the check also proves that nothing was drawn.
      EXPECT_EQ(Screen(100, 100 + rows), Untouched) << what;
      EXPECT_EQ(Screen(104, 100), Untouched) << what;
    }
  e.FAnimMode = 1;  // a hidden animated element is never drawn
  e.FFrameCount = 4;
  e.FHeight = 40;
  e.FVisibility = 5;
  // Cut 3 would show a part of a hidden still, but the animated route is taken before the cut mode
  // is read.
  Scene->FCutMode = 3;
  ClearScreen();
  e.Draw(100, 100);
  EXPECT_EQ(Screen(100, 100), Untouched);
}

TEST_F(SceneElements, TintsAddTheirColourWithSaturation) {
  TElmHandle& e = Element("red28");
  const TColor565 source = TColor565(28 << 11 | 5);
  struct Case {
    uint8_t Tint, Cut;
    int32_t Want;  // -1: nothing drawn
  };
  // Tint 9 is 0x0C80, red 1 and green 36, so red 28 becomes 29, green 0 becomes 36 and blue stays
  // 5.
  const Case cases[] = {
      {0, 0, source},
      {1, 0, 31 << 11 | 5},                 // red 28 + 10 saturates at 31
      {8, 0, 31 << 11 | 5},                 // as tint 1
      {2, 0, 28 << 11 | 50 << 5 | 5},       // green 0 + 50
      {9, 0, 29 << 11 | 36 << 5 | 5},
      {12, 0, -1},
      {3, 6, 28 << 11 | 25},                // a part, tinted: blue 5 + 20
      {10, 6, -1},
  };
  // The picture has two rows, so cut 6 covers all of it and the pixel at its top-left corner can
  // be compared.
  e.FPartHeight = 2;
  for (const Case& c : cases) {
    ClearScreen();
    Scene->FTintMode = c.Tint;
    Scene->FCutMode = c.Cut;
    e.Draw(7, 8);
    EXPECT_EQ(Screen(7, 8), c.Want < 0 ? Untouched : TColor565(c.Want)) << int(c.Tint) << "/" << int(c.Cut);
  }
}

TEST_F(SceneElements, HouseMapsShiftTheirPicturesAndFixedWidthsStick) {
  TElmHandle& e = Element("red28");
  Scene->FTintMode = 4;  // not applied on house maps
  // 21005 / 1000 is 21, a house map; 1201 further down gives 1 and takes the ordinary tinted
  // route.
  PutOwnMan(21005);
  // The first two names are in the offset table, 2100601 is a number without an entry, and 21x
  // fails the conversion. Both of the latter stay at (100, 100).
  for (const auto& [name, dx, dy] : {std::tuple{"2100605", 34, -6}, {"2200609", 17, -8}, {"2100601", 0, 0},
                                     {"21x", 0, 0}}) {
    ClearScreen();
    e.FName = name;
    e.Draw(100, 100);
    EXPECT_EQ(Screen(100 + dx, 100 + dy), TColor565(28 << 11 | 5)) << name;
    if (dx != 0) { EXPECT_EQ(Screen(100, 100), Untouched) << name; }
  }
  PutOwnMan(1201);
  e.FName = "2100605";
  ClearScreen();
  e.Draw(100, 100);
  EXPECT_EQ(Screen(100, 100), TColor565(31 << 11 | 50 << 5 | 5));  // tinted, in place

  TElmHandle& a = Element("stripes");
  a.FName = "21031";
  a.FAnimMode = 1;
  a.FFrameCount = 1;
  a.Draw(0, 0);
  EXPECT_EQ(a.FWidth, 120);
  // The override is written into FWidth itself, so a later name without an entry does not bring
  // the picture's width of 4 back.
  a.FName = "500";
  a.Draw(0, 0);
  EXPECT_EQ(a.FWidth, 120);
}

}  // namespace
