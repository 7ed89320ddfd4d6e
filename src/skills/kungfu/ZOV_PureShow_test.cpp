/*
 * Plays the joint light and the ability banner on a test clock and checks them by the frame
 * rectangles, the state left behind and the centre of what was drawn. Both fixtures add their
 * pictures first, then call Start; the banner fixture goes on to load an effect and build a battle
 * with one fighter. The tests then alternate a draw with an advance of the clock, since frames
 * move by elapsed time and not by the number of draws. The name lookups need none of this and run
 * without a fixture.
 */
#include "skills/kungfu/ZOV_PureShow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "engine/wb_graph.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/kf_effect_fixture.h"

// The two pictures match the sizes and frame counts that the light code assumes: 17 frames of 180
// and 8 of 80.
class JointLightTest : public KFEffectFixture {
protected:
  void SetUp() override {
    AddPicture(6, "383", 180, 0x07E0, 17);
    AddPicture(7, "399", 80, 0xF800, 8);
    Start();
  }
  // Draws the shared light every Step ms until it ends or Limit draws have
  // passed; the frames drawn in order, each with the ms it stayed.
  std::vector<std::pair<int32_t, int32_t>> Run(int32_t Step, int Limit, bool& Ended) {
    // Consecutive draws of the same frame are merged into one pair whose time grows by Step. The
    // frame is read back from the rectangle, which the light keeps after it ends, so the ending
    // draw is counted too. Limit stops a looping light.
    std::vector<std::pair<int32_t, int32_t>> frames;
    Ended = false;
    for (int i = 0; i < Limit && !Ended; ++i) {
      const int32_t size = CooperateLight->LightType == 1 ? 80 : 180;
      Ended = CooperateLight->Draw();
      const int32_t frame = CooperateLight->LightRect.Top / size;
      if (frames.empty() || frames.back().first != frame) frames.push_back({frame, 0});
      frames.back().second += Step;
      Clock->Advance(Step);
    }
    return frames;
  }
};

TEST_F(JointLightTest, TypeOneShowsEightFramesOfFiftyMsAndEnds) {
  // The test draws through Draw and not DrawCooperateLight, so the object outlives its light and
  // its cleared fields can be looked at.
  CooperateLight = std::make_unique<TZOV_CooperateLight>();
  CooperateLight->Start(1);
  CooperateLight->LightX = 100;
  CooperateLight->LightY = 200;
  bool ended = false;
  const auto frames = Run(10, 1000, ended);
  ASSERT_TRUE(ended);
  ASSERT_EQ(frames.size(), 8u);
  for (size_t f = 0; f < frames.size(); ++f) {
    EXPECT_EQ(frames[f].first, int32_t(f));
    // The draw that finds 50 ms elapsed still shows the old frame. At 10 ms a step, draws at 0 to
    // 50 ms make six for the first frame, counted as 60 ms.
    EXPECT_GE(frames[f].second, 50) << "frame " << f;
    EXPECT_LE(frames[f].second, 60) << "frame " << f;
  }
  EXPECT_EQ(DrawnCentre(), std::make_pair(140, 240)) << "80 x 80 at (LightX, LightY)";
  EXPECT_FALSE(CooperateLight->Active);
  EXPECT_FALSE(CooperateLight->LightPicture);
  EXPECT_FALSE(CooperateLight->Draw()) << "an ended light draws nothing more";
}

TEST_F(JointLightTest, TypeTwoLoopsAndARestartEndsPastTheNewCount) {
  CooperateLight = std::make_unique<TZOV_CooperateLight>();
  CooperateLight->Start(2);
  bool ended = false;
  // Eighty draws 50 ms apart cover 4000 ms, and a loop of 17 frames takes 850 ms, so the light has
  // time to wrap more than once.
  const auto frames = Run(50, 80, ended);
  EXPECT_FALSE(ended);
  int wraps = 0;
  // A frame number lower than the one before it can only come from a wrap.
  for (size_t i = 1; i < frames.size(); ++i) wraps += frames[i].first < frames[i - 1].first;
  EXPECT_GE(wraps, 1) << "frame 17 goes back to 0";
  // At frame 10 of type 0 a restart as type 1 keeps the frame, already past
  // its 8: the next draw ends it.
  CooperateLight->Start(0);
  // Start kept whatever frame the loop had reached, so the frame is set by hand to have a known
  // value.
  CooperateLight->LightFrame = 10;
  CooperateLight->Start(1);
  EXPECT_EQ(CooperateLight->LightFrame, 10);
  EXPECT_TRUE(CooperateLight->Draw());
}

// The fighter sits in record 4 and has id 4242: Show is given the index, while the banner table is
// searched by the id.
class BannerTest : public KFEffectFixture {
protected:
  void SetUp() override {
    AddPicture(3, "048", 150, 0x001F, 18);
    Start();
    Load(100601);  // the first effect request makes the banner object
    DZ_Fight = std::make_unique<TDZ_Fight>();
    Fighter = &DZ_Fight->FFighters1[4];
    Fighter->FPresent = 1;
    Fighter->FId = 4242;
  }
  bool Showing() const { return PureShow->IsShowing(4242); }
  Human* Fighter = nullptr;
};

TEST(BannerNames, CodesNameTheirEntries) {
  struct Case {
    int32_t Code, Entry;
  } abilities[] = {{17, 1}, {21, 5}, {33, 17}, {60, 18}, {59, 19}, {61, 20}, {62, 21}};
  for (const Case& c : abilities) {
    EXPECT_EQ(TZOV_PureShow::GetAbilityName(c.Code), TZOV_PureShow::AbilityNameEntry(c.Entry)) << c.Code;
    // Two empty names would also compare equal, so the name is checked to be non-empty as well.
    EXPECT_NE(TZOV_PureShow::GetAbilityName(c.Code), "") << c.Code;
  }
  // These lie just outside the named ranges or in their gaps; 34 is a code that may show a banner
  // but has no ability name.
  for (int32_t code : {0, 16, 20, 34, 58, 63}) EXPECT_EQ(TZOV_PureShow::GetAbilityName(code), "") << code;
  const Case inner[] = {{34, 1}, {40, 7}, {43, 10}, {73, 12}};
  for (const Case& c : inner)
    EXPECT_EQ(TZOV_PureShow::GetInnerArtName(c.Code), TZOV_PureShow::InnerArtNameEntry(c.Entry)) << c.Code;
  for (int32_t code : {33, 44, 72}) EXPECT_EQ(TZOV_PureShow::GetInnerArtName(code), "") << code;
}

// Show returns before it reaches the table, so no entry is taken either. A centre of -1 means
// nothing was drawn.
TEST_F(BannerTest, CodeTwentyShowsNoBanner) {
  Fighter->FEffectA = 20;
  PureShow->Show(2, 300, 300, 4);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(DrawnCentre().first, -1);
}

TEST_F(BannerTest, ABannerRunsSeventeenFramesThenClearsTheCodes) {
  Fighter->FEffectA = 21;
  Fighter->FEffectB = 30;
  std::vector<int32_t> frames;
  int draws = 0;
  // The cleared code ends the loop; the draw limit keeps a banner that never finishes from hanging
  // the test.
  while (Fighter->FEffectA != 0 && draws < 200) {
    Clear();
    PureShow->Show(2, 300, 300, 4);
    // The call that clears the codes draws nothing and leaves the rectangle of the frame before,
    // so it is not counted.
    if (Fighter->FEffectA != 0) {
      const int32_t frame = PureShow->ShowImage->SourceRect.Top / 150;
      if (frames.empty() || frames.back() != frame) frames.push_back(frame);
      EXPECT_EQ(DrawnCentre(), std::make_pair(300, 255)) << "150 x 150 at (X - 75, Y - 120)";
    }
    ++draws;
    Clock->Advance(20);
  }
  EXPECT_EQ(frames.size(), 17u);
  EXPECT_EQ(frames.back(), 16);
  EXPECT_EQ(Fighter->FEffectB, 0);
  EXPECT_FALSE(Showing());
  Clear();
  PureShow->Show(2, 300, 300, 4);
  EXPECT_EQ(DrawnCentre().first, -1) << "nothing the next frame";
}

TEST_F(BannerTest, InnerArtFortyThreeShowsThePictureFortyOnlyTheName) {
  Fighter->FEffectE = 40;
  PureShow->Show(3, 300, 300, 4);
  EXPECT_TRUE(Showing());
  EXPECT_EQ(DrawnCentre().first, -1);
  // The fighter keeps its table entry, so the second call goes on with the same banner and differs
  // in the code alone.
  Fighter->FEffectE = 43;
  PureShow->Show(3, 300, 300, 4);
  EXPECT_EQ(DrawnCentre(), std::make_pair(300, 255));
}

TEST_F(BannerTest, AFullTableShowsNoMoreBanners) {
  // Any id other than 0 makes an entry taken, so AddShow finds no place and Show gives up before
  // drawing.
  for (TKFShowEntry& e : KFManager->ShowTable) e.FighterId = 1;
  Fighter->FEffectA = 21;
  PureShow->Show(2, 300, 300, 4);
  EXPECT_FALSE(Showing());
  EXPECT_EQ(DrawnCentre().first, -1);
  TZOV_PureShow::Release();
  EXPECT_FALSE(PureShow);
}
