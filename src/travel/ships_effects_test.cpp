// The deck flames with their glow and the sea rain: their frame sequences
// on the test clock, a finished flame, a glow off the screen.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/wb_graph.h"
#include "platform/tick_clock.h"
#include "travel/ships.h"

namespace {

// Puts blank 800 by 600 pictures in the global BackBuffer and LightMap, makes a fresh manager and
// sets the clock to 1000, so a test moves time by adding to TickClock. The destructor drops the
// manager, then gives the globals back their earlier pictures.
class SeaEffects : public ::testing::Test {
protected:
  SeaEffects() {
    FBack = std::move(BackBuffer);
    FLight = std::move(LightMap);
    BackBuffer = Blank(0);
    LightMap = Blank(64);
    BoatManager = std::make_unique<TDorv_BoatManager>();
    TickClock = 1000;
  }
  ~SeaEffects() override {
    BoatManager.reset();
    BackBuffer = std::move(FBack);
    LightMap = std::move(FLight);
  }
  static std::unique_ptr<Twb_PlainPic> Blank(uint16_t Value) {
    auto p = std::make_unique<Twb_PlainPic>();
    p->SetSize(800, 600);
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) p->ScanLine(y)[x] = Value;
    return p;
  }
  // A flame whose every frame is one grey block.
  static std::unique_ptr<TDorv_BoatFire> Fire(uint8_t Kind, int32_t X, int32_t Y) {
    auto fire = std::make_unique<TDorv_BoatFire>(Kind, X, Y);
    auto frames = std::make_shared<Twb_Mem8bit>();
    // The picture holds exactly FrameCount bands, so a frame number equal to FrameCount starts
    // just below its last row.
    frames->AllocPixels(fire->FrameWidth, fire->FrameHeight * fire->FrameCount);
    for (int32_t y = 0; y < frames->Height; ++y)
      for (int32_t x = 0; x < frames->Width; ++x) frames->ScanLine(y)[x] = 0x0841;
    fire->Picture = frames;
    return fire;
  }
  // 64 is the level the constructor gave the light map, so this counts the points a glow has
  // changed.
  static int32_t LitPixels() {
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += LightMap->ScanLine(y)[x] != 64;
    return n;
  }
  std::unique_ptr<Twb_PlainPic> FBack, FLight;
};

TEST_F(SeaEffects, FlameFramesLoopFromTheirFirstFrame) {
  struct Case {
    uint8_t Kind;
    std::vector<uint8_t> Frames;  // after each 100 ms
  };
  const Case cases[] = {{1, {5, 6, 7, 8, 9, 10, 11, 12, 4, 5}}, {2, {9, 10, 11, 12, 13, 14, 15, 16, 8, 9}}};
  for (const Case& c : cases) {
    TDorv_BoatFire fire(c.Kind, 0, 0);
    EXPECT_EQ(fire.Frame, c.Kind == 1 ? 4 : 8);
    std::vector<uint8_t> seen;
    for (size_t i = 0; i < c.Frames.size(); ++i) {
      // Animate takes one step per call, so the clock moves 100 ms at a time; a single jump of
      // 1000 ms would give one step.
      TickClock += 100;
      fire.Animate();
      seen.push_back(fire.Frame);
    }
    EXPECT_EQ(seen, c.Frames) << int(c.Kind);
  }
  EXPECT_THROW(TDorv_BoatFire(3, 0, 0), std::invalid_argument);
  // The glow changes every 250 ms.
  TDorv_BoatFire fire(1, 0, 0);
  // 200 ms is short of the glow's 250; the next 50 reach it exactly, and the comparison includes
  // the limit.
  TickClock += 200;
  fire.Animate();
  EXPECT_EQ(fire.Glow, 0);
  TickClock += 50;
  fire.Animate();
  EXPECT_EQ(fire.Glow, 1);
}

TEST_F(SeaEffects, AFlameAddsItsFrameAndLightsAroundIt) {
  auto fire = Fire(1, 100, 100);
  fire->Draw(0, 0);
  EXPECT_EQ(BackBuffer->ScanLine(150)[150], 0x0841);
  // The middle of the glow: it starts 50 rows below the flame's top and is 270 by 224, so its
  // centre, with level 128, is 135 across and 112 down.
  EXPECT_GT(LightMap->ScanLine(100 + 50 + 112)[100 + 135], 64);
  // Beyond the frame count the frame is one band past the picture: the
  // blit clips it away, the glow stays.
  BackBuffer = Blank(0);
  fire->Frame = fire->FrameCount;
  // Less than the 100 ms frame step, so Draw does not move on from the frame just set.
  TickClock += 50;
  fire->Draw(0, 0);
  EXPECT_EQ(BackBuffer->ScanLine(150)[150], 0);
}

TEST_F(SeaEffects, AGlowOffTheScreenLeavesTheLightAlone) {
  // The flame's top rows are on the screen, but its glow would begin at row 610, below the last
  // one.
  auto fire = Fire(2, 100, 560);
  fire->Draw(0, 0);
  EXPECT_EQ(BackBuffer->ScanLine(570)[110], 0x0841);
  EXPECT_EQ(LitPixels(), 0);
}

TEST_F(SeaEffects, AFinishedFlameNeitherStepsNorDraws) {
  auto fire = Fire(1, 100, 100);
  fire->Finished = 1;
  TickClock += 1000;
  fire->Draw(0, 0);
  EXPECT_EQ(fire->Frame, 4);
  EXPECT_EQ(BackBuffer->ScanLine(150)[150], 0);
  EXPECT_EQ(LitPixels(), 0);
}

TEST_F(SeaEffects, RainCyclesItsFivePictures) {
  BoatManager->StartSeaRain();
  ASSERT_TRUE(BoatManager->Rain[14]);
  EXPECT_EQ(BoatManager->Rain[14]->X, 600);
  EXPECT_EQ(BoatManager->Rain[14]->Y, 400);
  TDorv_SeaRain& tile = *BoatManager->Rain[0];
  std::vector<uint8_t> seen;
  // Pictures 0 to 4 at 60 ms each: the fifth step wraps to 0.
  for (int i = 0; i < 6; ++i) {
    TickClock += 60;
    BoatManager->Tick();
    seen.push_back(tile.Frame);
  }
  EXPECT_EQ(seen, (std::vector<uint8_t>{1, 2, 3, 4, 0, 1}));
  BoatManager->StopSeaRain();
  EXPECT_FALSE(BoatManager->Rain[0]);
  EXPECT_EQ(BoatManager->Raining, 0);
}

}  // namespace
