// The effect harness: fixture effects played headless on the test clock,
// their frames left as effect_*.png in the build folder to look at.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_graph.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KFHandle.h"
#include "skills/kungfu/ZOV_PureShow.h"
#include "testkit/kf_effect_fixture.h"
#include "testkit/table_writers.h"
#include "testkit/test_paths.h"

namespace {

// The number is padded to two digits, so the pictures of one run sort in playing order up to 99.
std::string Numbered(const char* Base, int N) {
  char name[64];
  std::snprintf(name, sizeof name, "effect_%s_%02d.png", Base, N);
  return name;
}

}  // namespace

class EffectHarness : public KFEffectFixture {
protected:
  void Frame(const char* Base, int N) { WriteFrame(TestBuildDir(), Numbered(Base, N)); }
};

// The flight covers 280 pixels, from 100 to 380, in four equal moves of 70, the last of which
// lands on the target.
TEST_F(EffectHarness, AFlightAlongAStraightPath) {
  AddEffect(1, "100101", KFTestEffect(1, 0, 3));
  AddPicture(1, "501", 20, 0x07FF);
  Start();
  const int32_t slot = Load(100101);
  std::vector<int32_t> xs;
  bool done = false;
  for (int step = 0; step < 40 && !done; ++step) {
    Clear();
    // Read before the call, because StartKFEffect may end the opening phase in that same step.
    const bool flying = !H(slot).Opening;
    done = KFManager->StartKFEffect(100, 100, 380, 100, slot);
    Frame("path1", step);
    const int32_t x = DrawnCentre().first;
    // Positions of the opening are left out, and a position that repeats is recorded once. The
    // finishing step counts even if it began in the opening.
    if ((flying || done) && (xs.empty() || xs.back() != x)) xs.push_back(x);
    Clock->Advance(30);
  }
  EXPECT_TRUE(done);
  EXPECT_EQ(xs, (std::vector<int32_t>{170, 240, 310, 380}));
}

TEST_F(EffectHarness, ASelfCreatedArtsLights) {
  AddPicture(2, "1005", 350, 0x8010, 6);
  AddPicture(2, "1090", 350, 0x0410, 12);
  AddPicture(2, "1200", 350, 0x8400, 12);
  Start();
  TCreatedArtRecord art;
  art.Id = 12345;
  // The lights 5, 90, 5 and 200 go with the pictures 1005, 1090 and 1200. The first is used twice,
  // which makes 6 + 12 + 6 + 12 = 36 frames.
  art.Lights[0] = 5;
  art.Lights[1] = 90;
  art.Lights[2] = 5;
  art.Lights[3] = 200;
  LoadCreatedArtTable(*KFManager, {art});
  StageCtrl->FCreatedArtCount = 1;
  // The effect number is the art's id 12345 followed by 01.
  const int32_t slot = Load(1234501);
  int steps = 0;
  bool done = false;
  while (!done && steps < 100) {
    Clear();
    done = KFManager->StartKFEffect(100, 300, 400, 300, slot);
    if (steps % 3 == 0) Frame("lights", steps);
    ++steps;
  }
  // 36 frames, all opening, none of them waiting: the pass ends on reaching
  // frame 35, at the target.
  EXPECT_TRUE(done);
  EXPECT_EQ(steps, 35);
}

TEST_F(EffectHarness, AJointLightAndABanner) {
  AddPicture(7, "399", 80, 0xFBE0, 8);
  AddPicture(3, "048", 150, 0x041F, 18);
  Start();
  CooperateLight = std::make_unique<TZOV_CooperateLight>();
  CooperateLight->Start(1);
  CooperateLight->LightX = 360;
  CooperateLight->LightY = 260;
  int frames = 0;
  // DrawCooperateLight frees the object when the light ends, which stops the loop. The pointer is
  // therefore tested again after the draw, before its timer is read.
  for (int step = 0; CooperateLight && step < 100; ++step) {
    Clear();
    DrawCooperateLight();
    if (CooperateLight && CooperateLight->LightTimer && step % 5 == 0) Frame("light", frames++);
    Clock->Advance(10);
  }
  EXPECT_FALSE(CooperateLight);
  Load(100601);
  DZ_Fight = std::make_unique<TDZ_Fight>();
  Human& f = DZ_Fight->FFighters1[0];
  f.FPresent = 1;
  f.FId = 9;
  f.FEffectA = 21;
  // Show sets FEffectA to 0 once the 17 frames have passed, and that ends the loop. Seventeen
  // frames of 20 ms take 340 ms, well within the 100 steps.
  for (int step = 0; f.FEffectA && step < 100; ++step) {
    Clear();
    PureShow->Show(2, 400, 360, 0);
    // Every fourth step is written, and dividing by 4 numbers the pictures without gaps.
    if (step % 4 == 0) Frame("banner", step / 4);
    Clock->Advance(20);
  }
  EXPECT_EQ(f.FEffectA, 0);
}
