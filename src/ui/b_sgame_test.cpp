/*
 * Runs the in-game buttons, labels, message form, timer and animation against a simulated clock
 * and mouse, then checks their fields and the pixels they draw. Each test first builds a
 * GameFixture, which supplies the harness, an archive with one picture sheet and a cleared back
 * buffer. Tests move the time or the mouse through the harness, and the objects notice it in their
 * next paint or step call. Waiting times are checked on both sides of the limit, such as 250 and
 * 251 ms.
 */
#include "ui/b_sgame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/tick_clock.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/toolkit_harness.h"

namespace {

// Frame k of the "sheet" entry (4 frames of 10 x 5 side by side) is colour
// FrameColour(k), with its top-left pixel transparent.
constexpr int32_t FrameW = 10, FrameH = 5, Frames = 4;
// K + 1 keeps every frame colour away from 0, the transparent key: frames 0 to 3 give 0x1000 to
// 0x4000.
constexpr uint16_t FrameColour(int K) { return uint16_t(0x1000 * (K + 1)); }

// The harness, a game archive with the sheet, and the memory back buffer.
struct GameFixture {
  // Declared before the archive, so it is constructed first and destroyed last.
  ToolkitHarness H;
  std::unique_ptr<Twb_MrgFile> Archive;

  GameFixture() {
    // A pixel's palette index is its frame number plus one: x = 23, y = 2 gives 23 / 10 + 1 = 3,
    // which the palette maps to FrameColour(2). Index 0 marks the top-left pixel of a frame.
    std::vector<uint8_t> indexes(size_t(FrameW * Frames * FrameH));
    for (int32_t y = 0; y < FrameH; ++y)
      for (int32_t x = 0; x < FrameW * Frames; ++x)
        indexes[size_t(y * FrameW * Frames + x)] =
            x % FrameW == 0 && y == 0 ? 0 : uint8_t(x / FrameW + 1);
    Pic8EntryFields sheet;
    sheet.Width = FrameW * Frames;
    sheet.Height = FrameH;
    sheet.Palette = {0, FrameColour(0), FrameColour(1), FrameColour(2), FrameColour(3)};
    sheet.Packed = PackPic8Rows(indexes, sheet.Width, sheet.Height);
    MrgWriter writer;
    writer.Add("sheet", BuildPic8Entry(sheet));
    // The archive has to be on disk before Twb_MrgFile opens it. Writing takes the full path,
    // while opening takes the name relative to the data folder.
    writer.Write(DataFolder + "pic\\game.mrg");
    Archive = std::make_unique<Twb_MrgFile>("pic\\game.mrg");
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    Clear();
  }
  // The back buffer is a global, so it is released here, before the members are destroyed, and
  // does not pass into the next test.
  ~GameFixture() { BackBuffer.reset(); }
  // After this, a pixel that is not 0 must have been drawn since.
  void Clear() {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) BackBuffer->ScanLine(y)[x] = 0;
  }
  static uint16_t At(int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; }
};

}  // namespace

TEST(SGameObjects, PictureLoadedFromAnArchiveIsKeyedOnZero) {
  GameFixture f;
  auto picture = LoadMem8bitPicture("pic\\game.mrg", "sheet");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width, FrameW * Frames);
  EXPECT_TRUE(picture->ColorKeyed);
  EXPECT_EQ(picture->KeyColor, 0);
  // A missing entry and a missing archive both give an empty result, not an exception.
  EXPECT_FALSE(LoadMem8bitPicture("pic\\game.mrg", "none"));
  EXPECT_FALSE(LoadMem8bitPicture("pic\\missing.mrg", "sheet"));
}

TEST(SGameObjects, PushButtonClicksAfterItsPressedTime) {
  GameFixture f;
  TB_SGameBtn button(f.Archive.get(), "sheet");
  button.SetBounds(100, 50, FrameW, FrameH);
  int clicks = 0;
  button.OnClick = [&clicks](int32_t, int32_t) { clicks += 1; };
  // The press alone does not click: the button waits until a paint finds more than 250 ms passed.
  button.MouseDown(0, 0);
  f.H.Advance(250);
  button.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(GameFixture::At(102, 52), FrameColour(1));  // the pressed frame
  // Now 251 ms have passed since the press, the first moment at which the click may come.
  f.H.Advance(1);
  button.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(GameFixture::At(102, 52), FrameColour(0));
  EXPECT_EQ(GameFixture::At(100, 50), 0);  // keyed: the frame's transparent corner
}

TEST(SGameObjects, ToggleButtonShowsItsFrameByHover) {
  GameFixture f;
  TB_SGameBtn button(f.Archive.get(), "sheet");
  button.SetBounds(100, 50, FrameW, FrameH);
  button.FKind = 2;
  button.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(button.FFrame, 1);  // the mouse is away
  // (103, 52) lies within the button, which covers x 100 to 109 and y 50 to 54.
  f.H.Move(103, 52);
  button.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(button.FFrame, 0);
  EXPECT_TRUE(button.FHovered);
  button.MouseDown(103, 52);
  f.H.Advance(100);
  button.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(GameFixture::At(102, 52), FrameColour(2));
  // Disabled: presses are ignored but it is drawn; invisible: neither.
  button.FEnabled = false;
  // 400 ms have now passed since the first press, so this paint can finish it, and FPending below
  // tells whether the new press was taken.
  f.H.Advance(300);
  button.PaintAndHitTest(*MenuHandler);
  button.MouseDown(103, 52);
  EXPECT_FALSE(button.FPending);
  f.Clear();
  button.FVisible = false;
  // The mouse leaves the button, so a hit test would clear FHovered; that it stays set shows there
  // was none.
  f.H.Move(0, 0);
  button.PaintAndHitTest(*MenuHandler);
  EXPECT_EQ(GameFixture::At(102, 52), 0);
  EXPECT_TRUE(button.FHovered);  // not hit-tested while invisible
}

TEST(SGameObjects, ClickButtonReportsThePressAtOnce) {
  GameFixture f;
  TB_SGameBtn button(nullptr, "strip");
  // Without an archive the name is looked up among the harness's menu pictures.
  EXPECT_EQ(button.FPicture, ToolkitHarness::Picture("strip"));
  button.FKind = 0;
  std::vector<int32_t> at;
  button.OnClick = [&at](int32_t X, int32_t Y) { at = {X, Y}; };
  // No time passes and nothing is painted: OnClick runs within MouseDown and gets its coordinates.
  button.MouseDown(7, 9);
  EXPECT_EQ(at, (std::vector<int32_t>{7, 9}));
}

TEST(SGameObjects, LabelBlinksAndAStoppedBlinkKeepsItsPhase) {
  GameFixture f;
  TB_SGameLabel label;
  label.SetBounds(10, 10, 100, 15);
  label.FText = "AB";
  label.SetBlinking(true);
  f.H.Advance(500);
  label.Paint();
  EXPECT_TRUE(label.FPhaseOn);
  // The phase changes once more than 500 ms have passed, so 500 keeps the text on and 501 turns it
  // off.
  f.H.Advance(1);
  label.Paint();
  EXPECT_FALSE(label.FPhaseOn);
  label.SetBlinking(false);
  // Long enough for several changes if the label were still blinking. The phase stays off and the
  // text stays undrawn.
  f.H.Advance(2000);
  f.Clear();
  label.Paint();
  EXPECT_FALSE(label.FPhaseOn);
  EXPECT_EQ(GameFixture::At(10 + 3, 10 + 5), 0);
  label.SetBlinking(true);
  f.H.Advance(501);
  label.Paint();
  EXPECT_TRUE(label.FPhaseOn);
  EXPECT_NE(GameFixture::At(10 + 3, 10 + 5), 0);  // the synthetic glyph's ink
}

TEST(SGameObjects, MessageOf40BytesWrapsInto19_19_2) {
  GameFixture f;
  TB_SGameMsgForm form;
  std::vector<std::pair<bool, int32_t>> answers;
  form.Show(std::string(40, 'x'), 1, 5,
            [&answers](bool Yes, int32_t Tag) { answers.push_back({Yes, Tag}); });
  ASSERT_EQ(form.FLines.size(), 3u);
  EXPECT_EQ(form.FLines[0].Text.size(), 19u);
  EXPECT_EQ(form.FLines[1].Text.size(), 19u);
  EXPECT_EQ(form.FLines[2].Text.size(), 2u);
  // 19 bytes take 152 pixels, 8 for each byte, and centring them in 196 leaves 22 on the left.
  EXPECT_EQ(form.FLines[1].Left, (196 - 152) / 2);
  EXPECT_EQ(form.FLines[2].Top, 60);
  EXPECT_TRUE(form.FNoButton->FVisible);
  // No answers after its pressed time.
  form.FNoButton->MouseDown(0, 0);
  f.H.Advance(251);
  form.PaintAndHitTest(*MenuHandler);
  EXPECT_FALSE(form.FShown);
  EXPECT_EQ(answers, (std::vector<std::pair<bool, int32_t>>{{false, 5}}));
  // Without buttons a press on the panel closes it once.
  int closed = 0;
  form.Show("done", 0, 6, [&answers](bool Yes, int32_t Tag) { answers.push_back({Yes, Tag}); });
  form.OnClosed = [&closed] { closed += 1; };
  EXPECT_FALSE(form.FYesButton->FVisible);
  // The first press answers yes with tag 6 and closes the form; the second finds it closed and
  // must not call OnClosed again.
  form.MouseDown();
  form.MouseDown();
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(answers.back(), (std::pair<bool, int32_t>{true, 6}));
  form.Show("yes only", 2, 7, nullptr);
  EXPECT_EQ(form.FYesButton->FX, 302 + 74);
  // OnClosed is still set from the form before, and the answer callback is null.
  form.MouseDown();  // mode 2: the panel takes no press
  EXPECT_TRUE(form.FShown);
}

TEST(SGameObjects, TimerCountsDownAndRestartsFromItsResetValue) {
  GameFixture f;
  TB_Timer timer;
  timer.FTag = 3;
  std::vector<int32_t> timeUps;
  timer.OnTimeUp = [&timeUps](int32_t Tag) { timeUps.push_back(Tag); };
  // One second is 100 hundredths, and each turn of 60 ms takes 6 of them: after 16 turns 100 - 96
  // = 4 are left.
  timer.SetTime(0, 0, 1, 0);
  timer.SetRunning(true);
  std::vector<int32_t> values;
  for (int i = 0; i < 18; ++i) {
    f.H.Advance(60);
    timer.Step();
    values.push_back(timer.FValue);
  }
  EXPECT_EQ(values[0], 94);
  EXPECT_EQ(values[1], 88);
  EXPECT_EQ(values[15], 4);
  // The value goes back to the full 100; the 2 hundredths by which the step overshot are not taken
  // off the new round.
  EXPECT_EQ(values[16], 100);  // 6 hundredths passed with 4 left: time up
  EXPECT_EQ(values[17], 94);
  EXPECT_EQ(timeUps, std::vector<int32_t>{3});
  EXPECT_EQ(timer.FSeconds, 0);
  EXPECT_EQ(timer.FHundredths, 94);
  // The fields an owner sets directly count.
  timer.FSeconds = 2;
  // The new seconds with the 94 hundredths left make 294. 105 ms hold 10 whole hundredths, so 284
  // remain.
  f.H.Advance(105);
  timer.Step();
  EXPECT_EQ(timer.FValue, 294 - 10);
  // One hour, one minute, one second and one hundredth, in hundredths: 366101.
  timer.SetValue(360000 + 6000 + 100 + 1);
  EXPECT_EQ(timer.FHours, 1);
  EXPECT_EQ(timer.FMinutes, 1);
  EXPECT_EQ(timer.FSeconds, 1);
  EXPECT_EQ(timer.FHundredths, 1);
}

TEST(SGameObjects, AnimationEndModes) {
  GameFixture f;
  // Mode 2 plays frames 0, 1 and 2 of a four-column row, then ends.
  TGorp_Ani ani(*f.Archive, "sheet", 4, 1);
  EXPECT_EQ(ani.FEndMode, 1);
  // The sheet is 40 wide, and four columns make each frame 10.
  EXPECT_EQ(ani.FFrameWidth, FrameW);
  ani.FEndMode = 2;
  int ends = 0;
  ani.OnEnd = [&ends] { ends += 1; };
  ani.Play(200, 100, 50, 0);
  std::vector<uint16_t> shown;
  // The buffer is not cleared between turns, so the last two samples would show frame 2 even if
  // nothing were drawn after the end. The count of ends shows that playing stopped once.
  for (int i = 0; i < 5; ++i) {
    f.H.Advance(51);
    ani.Animate();
    shown.push_back(GameFixture::At(203, 102));
  }
  EXPECT_EQ(shown, (std::vector<uint16_t>{FrameColour(0), FrameColour(1), FrameColour(2),
                                          FrameColour(2), FrameColour(2)}));
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(ani.FPlaying);

  // Mode 4 steps 3 pixels left each frame and ends below its limit,
  // calling OnEnd on every step.
  ends = 0;
  ani.FEndMode = 4;
  ani.FLeftLimit = 90;
  ani.Play(100, 0, 50, 0);
  std::vector<int32_t> xs;
  // The clock stands still here: each Animate call makes a step by itself. From 100 the places are
  // 97, 94, 91 and 88; 91 is still within the limit of 90, and 88 ends it.
  for (int i = 0; i < 6; ++i) {
    ani.Animate();
    xs.push_back(ani.FX);
  }
  EXPECT_EQ(xs, (std::vector<int32_t>{97, 94, 91, 88, 88, 88}));
  EXPECT_EQ(ends, 4);

  // Mode 3 ends once its duration passed.
  ends = 0;
  ani.FEndMode = 3;
  // The last argument is the duration: at exactly 1000 ms it still plays, and at 1001 it ends.
  ani.Play(0, 0, 50, 1000);
  f.H.Advance(1000);
  ani.Animate();
  EXPECT_TRUE(ani.FPlaying);
  f.H.Advance(1);
  ani.Animate();
  EXPECT_FALSE(ani.FPlaying);
  EXPECT_EQ(ends, 1);

  auto cached = TGorp_Ani::CreateCached(ToolkitHarness::Picture("strip"), 20, 10, 2, 1);
  EXPECT_EQ(cached->FSource, 2);
  // A cached animation starts with end mode 0, while one made from an archive starts with 1.
  EXPECT_EQ(cached->FEndMode, 0);
  EXPECT_EQ(cached->FFrameRect, MakeRect(0, 0, 20, 10));
  // A grid without columns has frames of no size.
  TGorp_Ani empty(*f.Archive, "sheet", 0, 1);
  // The sheet width must not be divided by zero columns. Playing such an animation, even with an
  // interval of 0, must run without failing.
  EXPECT_EQ(empty.FFrameWidth, 0);
  empty.Play(0, 0, 0, 0);
  f.H.Advance(5);
  empty.Animate();
  EXPECT_TRUE(empty.FPlaying);
}
