/*
 * Tests the light preview through its public fields, with a test clock in place of real time. They
 * cover the frame ends and step interval, the order of pieces on the two layers, presses in the
 * scene, closing as the partner, and the qi bar. Each scene test opens its preview through Open,
 * and StepOnce drives it forward one step at a time.
 */
#include "skills/created/KFDemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/clock.h"
#include "scene/wb_scene.h"
#include "skills/created/BuildLight.h"
#include "testkit/created_art_fixture.h"
#include "ui/wb_menu_type.h"

namespace {

class LightPreview : public CreatedArtFixture {
protected:
  // The preview of four lights made by Creator with Partner.
  void Open(std::initializer_list<uint8_t> Lights, int32_t Creator = 1001, int32_t Partner = 0) {
    uint8_t lights[4] = {};
    // Lights left out of the list stay 0.
    std::copy(Lights.begin(), Lights.end(), lights);
    OpenLightPreview(Creator, Partner, lights, "100602A");
  }
  // Ticks of 10 ms until the step counter moves or the light is over.
  void StepOnce() {
    const int32_t before = EditLight->FStep;
    // Twenty ticks make 200 ms, well over the longest interval of 50 ms, and the limit keeps the
    // loop finite if no step comes.
    for (int i = 0; i < 20; ++i) {
      Clock->Advance(10);
      EditLight->Tick();
      if (EditLight->FStep != before || EditLight->FAction == 7) break;
    }
  }
  ScopedTestClock Clock;
};

TEST_F(LightPreview, FrameEndsAndTheStepInterval) {
  // 80 is the last number with 6 frames; 81 further down is the first with 12 and moves the later
  // ends by 6.
  Open({1, 80, 3, 4});
  EXPECT_EQ(std::vector<int>(EditLight->FEnds, EditLight->FEnds + 4), (std::vector<int>{6, 12, 18, 24}));
  EXPECT_EQ(EditLight->StepInterval(), 50);
  EditLight->Load(1001, 0, 1, 81, 3, 4, "100602A", 2);
  EXPECT_EQ(std::vector<int>(EditLight->FEnds, EditLight->FEnds + 4), (std::vector<int>{6, 18, 24, 30}));
  EXPECT_EQ(EditLight->StepInterval(), 10);
}

TEST_F(LightPreview, ThePiecesTakeTurnsOnTheLayersAndEndAtStep21) {
  Open({1, 2, 3, 4});
  constexpr uint8_t N = TZOV_EditLight::NoPiece;
  // (layer A, layer B) after each step t = 0..20.
  const std::pair<uint8_t, uint8_t> layers[] = {
      {0, N}, {0, N}, {0, N}, {0, N}, {0, N}, {0, 1}, {N, 1}, {N, 1}, {N, 1}, {N, 1}, {2, 1},
      {2, N}, {2, N}, {2, N}, {2, N}, {2, 3}, {N, 3}, {N, 3}, {N, 3}, {N, 3}, {N, 3}};
  int32_t t = 0;
  for (const auto& [a, b] : layers) {
    StepOnce();
    EXPECT_EQ(EditLight->FStep, t + 1);
    EXPECT_EQ(EditLight->FPieceA, a) << t;
    EXPECT_EQ(EditLight->FPieceB, b) << t;
    ++t;
  }
  // At t = 21 the light is over: action 7, nothing shown, no more steps.
  Clock->Advance(60);
  // The 60 ms exceed the 50 ms interval, so it is the end of the light that holds back the step,
  // not the timer.
  EditLight->Tick();
  EXPECT_EQ(EditLight->FStep, 21);
  EXPECT_EQ(EditLight->FAction, 7);
  EXPECT_EQ(EditLight->FPieceA, N);
  EXPECT_EQ(EditLight->FPieceB, N);
  // A replay starts over.
  KFDemo->Replay();
  EXPECT_EQ(EditLight->FStep, 0);
  StepOnce();
  EXPECT_EQ(EditLight->FAction, 5);
  EXPECT_EQ(EditLight->FPieceA, 0);
}

TEST_F(LightPreview, APressMovesTheLightAndReplays) {
  Open({1, 2, 3, 4});
  EditLight->FStep = 9;
  // X 10 lies left of the scene, which starts at 17, so neither the position nor the step changes.
  KFDemo->MouseDown(10, 100, 0);
  EXPECT_EQ(EditLight->FLightX, 200);
  EXPECT_EQ(EditLight->FStep, 9);
  KFDemo->MouseDown(100, 100, 1);
  EXPECT_EQ(EditLight->FLightX, 200);
  // 100 less half the frame of 350 gives -75.
  KFDemo->MouseDown(100, 100, 0);
  EXPECT_EQ(EditLight->FLightX, -75);
  EXPECT_EQ(EditLight->FLightY, -75);
  EXPECT_EQ(EditLight->FStep, 0);
}

TEST_F(LightPreview, OnlyTheCreatorClosesAndTheModeComesBack) {
  SceneCtrl->FSceneMode = TSceneMode::Town;
  // The own man is 1001 here, so he sees the preview as the partner of 2002.
  Open({1, 2, 3, 4}, 2002, 1001);
  EXPECT_TRUE(EditLight->OwnManIsPartner());
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::ArtPreview);
  // The partner's click is refused, while Close further down works without that check.
  KFDemo->CloseClick();
  EXPECT_TRUE(EditLight);
  // The creation's end closes it: back to the mode before the preview.
  KFDemo->Close();
  EXPECT_FALSE(EditLight);
  EXPECT_FALSE(KFDemo);
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
}

TEST_F(LightPreview, TheQiBar) {
  struct Case {
    int32_t Qi, MaxQi, Width;
  };
  // 40 and 50 of 100 both divide to 2 and give 18, while 1 of 100 gives 36 / 100 = 0. For 10 of 0
  // the quotient is 0, which counts as full.
  const Case cases[] = {{0, 100, 0}, {-5, 100, 0}, {100, 100, 36}, {50, 100, 18},
                        {40, 100, 18}, {1, 100, 0}, {200, 100, 36}, {10, 0, 36}};
  for (const Case& c : cases) EXPECT_EQ(TZOV_EditLight::QiBarWidth(c.Qi, c.MaxQi), c.Width) << c.Qi << "/" << c.MaxQi;
}

}  // namespace
