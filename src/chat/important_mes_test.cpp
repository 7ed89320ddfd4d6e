#include "chat/important_mes.h"

#include <gtest/gtest.h>

#include "frame/wb_controlform.h"
#include "platform/tick_clock.h"
#include "testkit/toolkit_harness.h"

namespace {

// The strip over the toolkit harness, with the control panel in a layout
// mode the test sets (1 draws the texts at y 578).
class ImportantStrip : public ::testing::Test {
protected:
  ImportantStrip() {
    ControlForm = std::make_unique<Twb_ControlForm>();
    ControlForm->FNoteForm2State = 1;
    ImportantMes = std::make_unique<Tpelk_ImportantMes>(0);
    ImportantMes->SetVisible(true);
  }
  ~ImportantStrip() override {
    ImportantMes.reset();
    ControlForm.reset();
  }
  Tpelk_ImportantMes& S() { return *ImportantMes; }
  // Frames of Ms milliseconds each.
  void Frames(int Count, uint32_t Ms) {
    for (int i = 0; i < Count; ++i) {
      H.Advance(Ms);
      H.Frame();
      S().DrawTicker();
    }
  }
  // Ink in the strip's text row.
  bool Inked() const {
    for (int32_t y = 578; y < 578 + 15; ++y)
      for (int32_t x = S0().FLeft + 10; x < S0().FLeft + 10 + 29 * 8; ++x)
        if (H.Pixel(x, y) != 0) return true;
    return false;
  }
  const Tpelk_ImportantMes& S0() const { return *ImportantMes; }
  ToolkitHarness H;
};

TEST_F(ImportantStrip, TextsQueueAtTheRightEndAndAtLeastSixCellsApart) {
  S().AddNotice("abc", 0);
  S().AddNotice("defghijklmnopqrstuvwxyz0123456789", 1);
  S().AddNotice("x", 0);
  ASSERT_EQ(S().FNotices.size(), 3u);
  EXPECT_EQ(S().FNotices[0].Lead, 29);
  EXPECT_EQ(S().FNotices[1].Lead, 6);  // 32 cells still to scroll
  EXPECT_EQ(S().FNotices[2].Lead, 6);
}

TEST_F(ImportantStrip, ADoubleByteCharacterWaitsTwiceAsLongAndMovesOutWhole) {
  S().AddNotice("\xB9\xAB\xB8\xE6", 0);  // two double-byte characters
  S().FScrollPos = 29;                   // the lead-in is out
  S().FStepStamp = TickClock;
  Frames(1, 300);
  EXPECT_EQ(S().FScrollPos, 29);
  Frames(1, 201);  // 501 ms since the last step
  EXPECT_EQ(S().FScrollPos, 31);
}

TEST_F(ImportantStrip, AnEmptyStandingTextKeepsQueueingAndDrawsNothing) {
  S().ShowImportantText("");
  int requeued = 0;
  for (int i = 0; i < 80; ++i) {
    Frames(1, 251);
    if (S().FNotices.empty()) {
      Frames(1, 251);
      requeued += !S().FNotices.empty();
    }
    EXPECT_FALSE(Inked());
  }
  EXPECT_GE(requeued, 2);
}

TEST_F(ImportantStrip, TheStandingTextScrollsInFromTheRightAndQueuesAgain) {
  S().ShowImportantText("NEWS");
  Frames(1, 100);
  EXPECT_FALSE(Inked());  // the whole lead-in still to come
  Frames(1, 151);
  EXPECT_TRUE(Inked());  // its first letter at the right end
  Frames(29, 251);
  EXPECT_TRUE(Inked());
  S().ShowImportantText("MORE");
  EXPECT_EQ(S().FStandingText, "MORE");
  EXPECT_EQ(S().FNotices.size(), 2u);  // queued behind the old text
  // Both scroll out; then the standing text comes again.
  Frames(80, 251);
  ASSERT_FALSE(S().FNotices.empty());
  EXPECT_EQ(S().FNotices.back().Text, "MORE");
}

TEST_F(ImportantStrip, OtherLayoutsAndTheWorldMapScrollWithoutDrawing) {
  S().ShowImportantText("NEWS");
  S().FScrollPos = 26;
  ControlForm->FNoteForm2State = 2;
  Frames(3, 251);
  EXPECT_FALSE(Inked());
  EXPECT_EQ(S().FScrollPos, 29);
  ControlForm->FNoteForm2State = 1;
  MenuHandler->FMapShown = 1;
  Frames(1, 251);
  EXPECT_FALSE(Inked());
  MenuHandler->FMapShown = 0;
  Frames(1, 251);
  EXPECT_TRUE(Inked());
}

}  // namespace
