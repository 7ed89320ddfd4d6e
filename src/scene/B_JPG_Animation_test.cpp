/*
 * Checks the animation window by moving the tick clock by hand: frame timing, the single end call,
 * the choice of simplified-character frames, unreadable frames, and painting. Two tests write
 * their own small archive into the data folder before Show, because the window reads it while it
 * is being built. A closed window is freed only at a later flush, so tests that open several
 * windows call H.Tick between them.
 */
#include "scene/B_JPG_Animation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/tick_clock.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/toolkit_harness.h"
#include "text/CommonIni.h"

namespace {

std::string FrameName(const char* Prefix, int Number) {
  char name[16];
  std::snprintf(name, sizeof name, "%s%04d", Prefix, Number);
  return name;
}

class JpegAnimation : public ::testing::Test {
protected:
  // Close only hands the window over and the tick then frees it, so this order leaves no window
  // behind. ChineseType is a global that would otherwise carry over into the next test.
  ~JpegAnimation() override {
    TB_JPGAnim::Close();
    H.Tick();
    ChineseType = 0;
  }
  ToolkitHarness H;
};

// Plays the animation in steps of 1 ms and answers how long it ran until
// its end, and the delay of every frame index.
uint32_t PlayToTheEnd(std::map<int, uint32_t>& Delays, int& Ends) {
  // The plain pointer is kept because JPGAnim becomes empty at the end, while the steps after the
  // loop still need the window.
  TB_JPGAnim* window = JPGAnim.get();
  window->OnEnd = [&Ends] { ++Ends; };
  const uint32_t start = TickClock;
  Delays[0] = window->FrameDelay;
  // The limit of 100000 ms stops the loop if the animation should never end.
  while (JPGAnim && TickClock - start < 100000) {
    TickClock += 1;
    JPGAnim->Animate();
    if (JPGAnim) Delays[JPGAnim->FrameIndex] = JPGAnim->FrameDelay;
  }
  // The window is released but not yet freed: further steps end nothing.
  for (int i = 0; i < 3; ++i) {
    TickClock += 5000;
    window->Animate();
  }
  // Takes off the three extra steps of 5000 ms made after the end.
  return TickClock - 15000 - start;
}

TEST_F(JpegAnimation, FramesKeepTheirDelaysAndTheEndComesOnce) {
  struct Case {
    uint8_t Kind;
    int Frames;
    uint32_t DelaySum;
    std::map<int, uint32_t> SomeDelays;
  };
  // The sum for kind 0 is 128 x 130 + 5 x 60 + 23 x 130 + 1000 = 20930. The chosen indexes lie on
  // both sides of the delay changes.
  const Case cases[] = {
      {0, 157, 20930, {{0, 130}, {127, 130}, {128, 60}, {132, 60}, {133, 130}, {156, 1000}}},
      {1, 239, 27995, {{170, 115}, {171, 60}, {203, 115}, {234, 1500}, {235, 115}, {238, 1000}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Kind));
    TB_JPGAnim::Show(c.Kind);
    ASSERT_NE(JPGAnim, nullptr);
    EXPECT_EQ(MenuHandler->FModalForm, JPGAnim.get());
    EXPECT_EQ(JPGAnim->Frames.size(), size_t(c.Frames));
    std::map<int, uint32_t> delays;
    int ends = 0;
    // Each frame stays one step longer than its delay (the delay itself
    // has not yet passed).
    EXPECT_EQ(PlayToTheEnd(delays, ends), c.DelaySum + c.Frames);
    EXPECT_EQ(ends, 1);
    for (const auto& [index, delay] : c.SomeDelays) EXPECT_EQ(delays[index], delay) << index;
    uint32_t sum = 0;
    for (const auto& entry : delays) sum += entry.second;
    EXPECT_EQ(sum, c.DelaySum);
    EXPECT_EQ(JPGAnim, nullptr);
    EXPECT_EQ(MenuHandler->FModalForm, nullptr);
    H.Tick();
  }
}

TEST_F(JpegAnimation, SimplifiedCharactersSwapSomeFrames) {
  MrgWriter frames;
  // The contents need not be pictures, since only the entry indexes are compared here.
  for (int n = 1; n <= 157; ++n) frames.Add(FrameName("T1", n), "t");
  for (int n = 40; n <= 48; ++n) frames.Add(FrameName("G1", n), "g");
  for (int n = 1; n <= 239; ++n) frames.Add(FrameName("T2", n), "t");
  frames.Add(FrameName("G2", 235), "g");
  frames.Write(DataFolder + "pic\\smlanti.mrg");
  struct Case {
    uint8_t Kind;
    int32_t Type;  // ChineseType: 0 simplified
    int First, Last;  // frame numbers shown in the variant
  };
  // The range 0 to -1 holds no number, so with type 1 every frame must keep its plain name.
  for (const Case& c : {Case{0, 0, 40, 48}, Case{0, 1, 0, -1}, Case{1, 0, 235, 235},
                        Case{1, 1, 0, -1}}) {
    SCOPED_TRACE(std::to_string(c.Kind) + " " + std::to_string(c.Type));
    ChineseType = c.Type;
    TB_JPGAnim::Show(c.Kind);
    const Twb_MrgFile& archive = *JPGAnim->FrameArchive;
    const char* plain = c.Kind == 0 ? "T1" : "T2";
    const char* variant = c.Kind == 0 ? "G1" : "G2";
    for (size_t i = 0; i < JPGAnim->Frames.size(); ++i) {
      const int number = int(i) + 1;
      const bool swapped = number >= c.First && number <= c.Last;
      ASSERT_EQ(JPGAnim->Frames[i], archive.IndexOf(FrameName(swapped ? variant : plain, number)))
          << number;
      // Without this, a name missing from the archive would give -1 on both sides and still
      // compare equal.
      ASSERT_GE(JPGAnim->Frames[i], 0);
    }
    TB_JPGAnim::Close();
    H.Tick();
  }
}

TEST_F(JpegAnimation, AFrameThatCannotBeReadLeavesThePreviousOne) {
  MrgWriter frames;
  frames.Add("T10001", BuildJpegEntry(240, 180, 3));
  frames.Add("T10002", "not a picture");
  frames.Write(DataFolder + "pic\\smlanti.mrg");
  TB_JPGAnim::Show(0);
  TB_JPGAnim::Show(0);  // a second Show does not restart it
  const Twb_PlainPic& picture = *JPGAnim->FramePicture;
  // Copies the pixels, because the picture object is the one that later frames would overwrite.
  const std::vector<uint16_t> first(picture.ScanLine(0), picture.ScanLine(0) + 240 * 180);
  EXPECT_NE(std::count(first.begin(), first.end(), 0), 240 * 180);  // frame 0 decoded
  for (uint8_t index : {1, 2}) {  // a bad entry, then a missing one
    // 131 is the first step past the 130 ms delay. The index moves on although nothing can be
    // decoded, so a bad frame does not stop the animation.
    TickClock += 131;
    JPGAnim->Animate();
    EXPECT_EQ(JPGAnim->FrameIndex, index);
    EXPECT_TRUE(std::equal(first.begin(), first.end(), picture.ScanLine(0)));
  }
}

TEST_F(JpegAnimation, PaintingDrawsTheFrameAndPressesDoNotSkip) {
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  TB_JPGAnim::Show(1);
  const uint32_t start = JPGAnim->FrameTime;
  // 300, 200 lies inside the window, which spans 273 to 527 across and 130 to 324 down.
  H.Move(300, 200);
  H.Frame();
  EXPECT_EQ(MenuHandler->FHovered, JPGAnim.get());
  H.Press();
  H.Release();
  H.Tick();
  EXPECT_EQ(JPGAnim->FrameIndex, 0);
  // Kind 1 starts with a delay of 115 ms, so 116 is the earliest moment for frame 1.
  TickClock = start + 116;
  H.Frame();  // painting moves it on
  EXPECT_EQ(JPGAnim->FrameIndex, 1);
  BackBuffer.reset();
}

}  // namespace
