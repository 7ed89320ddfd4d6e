#include <gtest/gtest.h>

#include <string>

#include "chat/wb_noteform.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "testkit/toolkit_harness.h"

namespace {

class SecondWindow : public ::testing::Test {
protected:
  SecondWindow() { NoteForm2 = std::make_unique<Twb_NoteForm2>(); }
  ~SecondWindow() override {
    NoteForm2.reset();
    ControlForm.reset();
  }
  Twb_NoteForm2& W() { return *NoteForm2; }
  std::string RowText(int32_t I) { return W().Row(I).Text; }
  ToolkitHarness H;
};

TEST_F(SecondWindow, LinesWrapByKindWithIndentedContinuations) {
  W().AddLine(std::string(60, 'a'), 21);
  ASSERT_EQ(W().RowCount(), 3);
  EXPECT_EQ(RowText(0), std::string(23, 'a'));
  EXPECT_EQ(RowText(1), "    " + std::string(19, 'a'));
  EXPECT_EQ(RowText(2), "    " + std::string(18, 'a'));
  EXPECT_EQ(W().Row(1).Info.SpeakerId, -1);
  W().ClearHistory();
  W().AddLine(std::string(30, 'b'), 5, 77);
  ASSERT_EQ(W().RowCount(), 2);
  EXPECT_EQ(RowText(0), std::string(27, 'b'));
  EXPECT_EQ(RowText(1), "    bbb");
  EXPECT_EQ(W().Row(0).Info.SpeakerId, 77);
  // A double-byte character is never split: it goes to the next row.
  W().ClearHistory();
  W().AddLine(std::string(26, 'c') + GB("甲乙"), 5);
  EXPECT_EQ(RowText(0), std::string(26, 'c'));
}

TEST_F(SecondWindow, TheHundredAndFirstRowDropsTheFirstAndTheViewFollowsTheEnd) {
  for (int i = 0; i < 101; ++i) W().AddLine("line" + std::to_string(i), 22);
  EXPECT_EQ(W().RowCount(), 100);
  EXPECT_EQ(RowText(0), "line1");
  EXPECT_EQ(W().FTopRow, 100 - W().FVisibleRows);
  // Scrolled back, a new line leaves the view where it is.
  W().ScrollUp();
  const int32_t top = W().FTopRow;
  W().AddLine("more", 22);
  EXPECT_EQ(W().FTopRow, top);
}

TEST_F(SecondWindow, TheTopEdgeDragsBetween402And492WithThePanelButtons) {
  ControlForm = std::make_unique<Twb_ControlForm>();
  ControlForm->FNoteForm2State = 0;
  W().MouseDown(0, 600, 495);  // in the top band
  for (int32_t y : {401, 493}) {
    W().MouseDrag(0, 600, y);
    EXPECT_EQ(W().FTop, 492) << y;
  }
  W().MouseDrag(0, 600, 402);
  EXPECT_EQ(W().FTop, 402);
  EXPECT_EQ(W().FHeight, 198);
  EXPECT_EQ(W().FVisibleRows, 9);
  EXPECT_EQ(W().FDownButton->FTop, 198 - 32);
  EXPECT_EQ(ControlForm->FNoteForm2Button->FTop, 402 - 657);
  EXPECT_EQ(ControlForm->FNoteForm2Button->FLeft, 761);
  EXPECT_EQ(ControlForm->FBirdLookButton->FTop, 402 - 652);
  W().MouseUp(0, 600, 402);
  W().MouseDrag(0, 600, 450);  // no longer dragging
  EXPECT_EQ(W().FTop, 402);
  // A press below the top band starts no drag.
  W().MouseDown(0, 600, 420);
  W().MouseDrag(0, 600, 450);
  EXPECT_EQ(W().FTop, 402);
}

TEST_F(SecondWindow, TheClearButtonEmptiesTheRowsAndSaysSoOnItsOwnTicker) {
  W().AddLine("x", 21);
  W().FClearButton->OnClick(0);
  EXPECT_EQ(W().RowCount(), 0);
  ASSERT_EQ(W().FNotices.size(), 1u);
  EXPECT_EQ(W().FNotices[0].Text, GB("荧幕对话清除"));
  EXPECT_EQ(W().FNotices[0].Lead, 27);  // at the right end of its 27 cells
}

// Each press of the clear button queues a notice; with five and more queued
// the ticker steps faster once a notice is out, as the chat window's does.
TEST_F(SecondWindow, ItsTickerSpeedsUpWithTheNoticesQueued) {
  MenuHandler->AddForm(&W());
  W().SetVisible(true);
  W().FClearButton->FPicture = ToolkitHarness::Picture("strip");
  const TRect clear = W().FClearButton->ScreenRect();
  H.Move(clear.Left + 4, clear.Top + 4);
  for (int press = 0; press < 7; ++press) {
    H.Advance(260);  // the button is up again
    H.Frame();
    H.Press();
    H.Release();
  }
  ASSERT_EQ(W().FNotices.size(), 7u);
  std::vector<uint8_t> delays;
  for (int frame = 0; frame < 20000 && !W().FNotices.empty(); ++frame) {
    const size_t queued = W().FNotices.size();
    H.Advance(20);
    H.Frame();
    if (W().FNotices.size() < queued) delays.push_back(W().FTickerDelay);
  }
  EXPECT_EQ(delays, (std::vector<uint8_t>{50, 50, 100, 100, 100, 100, 100}));
  MenuHandler->RemoveForm(&W());
}

}  // namespace
