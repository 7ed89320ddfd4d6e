#include <gtest/gtest.h>

#include <string>

#include "chat/wb_noteform.h"
#include "platform/tick_clock.h"

namespace {

class NoteFormTest : public ::testing::Test {
protected:
  void SetUp() override { TickClock = 432000; }
  void TearDown() override { TickClock = 0; }
  // Frames 20 ms apart until the queue is empty; the number of frames, or -1
  // when the queue is still not empty after Most frames.
  int32_t FramesUntilEmpty(int32_t Most) {
    for (int32_t frame = 1; frame <= Most; ++frame) {
      TickClock += 20;
      Form.DrawOverlay();
      if (Form.FNotices.empty()) return frame;
    }
    return -1;
  }
  Twb_NoteForm Form;
};

}  // namespace

TEST_F(NoteFormTest, TheHistoryKeeps200LinesOf90Bytes) {
  for (int i = 0; i < 201; ++i) Form.AddSystemLine(std::to_string(i) + std::string(100, 'x'), 12);
  ASSERT_EQ(Form.FLines.size(), 200u);
  EXPECT_EQ(Form.FLines.front().Text.substr(0, 2), "1x") << "the oldest line went";
  EXPECT_EQ(Form.FLines.back().Text.substr(0, 4), "200x");
  for (const auto& line : Form.FLines) EXPECT_EQ(line.Text.size(), 90u);
  EXPECT_EQ(Form.FLines.back().Kind, 12);
}

TEST_F(NoteFormTest, NoticesEnterAtTheRightEndAndFollowEachOther) {
  Form.AddNotice("abcd", 0);
  EXPECT_EQ(Form.FNotices[0].Lead, 31) << "onto an empty ticker: the right end of the line";
  Form.AddNotice("ef", 1);
  EXPECT_EQ(Form.FNotices[1].Lead, 6) << "35 characters still to scroll: 6 blanks";
  // Scrolled part of the way: the next one follows after the free width.
  Form.FNotices.clear();
  Form.AddNotice("abcdefghij", 0);  // 31 + 10 characters
  Form.FTickerPos = 30;
  Form.AddNotice("z", 0);
  EXPECT_EQ(Form.FNotices[1].Lead, 31 - 11);
}

TEST_F(NoteFormTest, ANoticeLeavesOnceItHasScrolledOut) {
  Form.AddNotice("ab\xD6\xD0", 0);  // two characters, then a double-byte one
  // 31 blanks and 2 characters at one step per 100 ms, then the double-byte
  // character in one step after 200 ms.
  TickClock += 100;
  Form.DrawOverlay();
  EXPECT_EQ(Form.FTickerPos, 0) << "a step waits more than the delay";
  for (int i = 0; i < 33; ++i) {
    TickClock += 101;
    Form.DrawOverlay();
  }
  EXPECT_EQ(Form.FTickerPos, 33);
  TickClock += 101;
  Form.DrawOverlay();
  EXPECT_EQ(Form.FTickerPos, 33) << "the double-byte character takes two steps' time";
  TickClock += 100;
  Form.DrawOverlay();
  EXPECT_TRUE(Form.FNotices.empty());
  EXPECT_EQ(Form.FTickerPos, 0);
}

TEST_F(NoteFormTest, AFloodOfNoticesDrainsFasterAndFaster) {
  const std::string text(200, 'n');
  for (int i = 0; i < 40; ++i) Form.AddNotice(text, 0);
  // The step quickens with the queue's length (one step a frame while more
  // than 20 wait): the flood leaves in well under half the frames it would
  // take at 100 ms a step (six frames of 20 ms).
  const int32_t frames = FramesUntilEmpty(50000);
  ASSERT_GT(frames, 0) << "the queue never emptied";
  EXPECT_LT(frames, 40 * 206 * 6 / 2);
  EXPECT_EQ(Form.FTickerDelay, 100);
}
