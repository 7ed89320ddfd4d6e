/*
 * Drives the rebirth attribute window with message 176 and button presses, and checks the row
 * values, the queued notices and the bytes sent. A message body is a sub-code byte, followed by
 * seven value bytes when it opens the window or by a result byte when it ends it. The tests read
 * the global VWTransmigration to tell whether the window is open, since a result message can clear
 * it. The fixture loads the button pictures before any window is made and moves the clock on
 * between presses, because a press depends on both.
 */
#include "skills/windows/VWTransmigration.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "shell/wb_stage.h"
#include "testkit/chat_window.h"
#include "testkit/menu_pictures.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/stage_fixture.h"
#include "testkit/tab_strips.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

class RebirthWindow : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    Stage->FOwnId = 1001;
    EnterWorld();
    Stage->Dispatch(30, EnterWorldBody(0, 1001, "Me", 1, 10, 10));
    // Drops whatever entering the world queued, so that a later Take returns the window's own
    // requests alone.
    Take();
    // The buttons' pictures, so that a press finds them where they are drawn.
    ArchiveEntries strips = SolidButtonStrips({"Saf001", "Saf002"}, 56, 30);
    for (auto& strip : SolidButtonStrips({"new005", "new006"}, 15, 15)) strips.push_back(strip);
    for (auto& strip : SolidButtonStrips({"cls002"}, 20, 20)) strips.push_back(strip);
    Pictures = std::make_unique<ScopedMenuPictures>(std::vector<std::string>{}, strips);
    BackSurface = &Frame;
  }
  // A window a test leaves open goes with it, so the next test starts
  // without one.
  void TearDown() override {
    // The handler was given a raw pointer, so the form is taken off it before the reset frees the
    // object.
    if (VWTransmigration && MenuHandler) MenuHandler->RemoveForm(VWTransmigration.get());
    VWTransmigration.reset();
    // BackSurface points at this fixture's Frame and must not outlive it.
    BackSurface = nullptr;
    Pictures.reset();
    StageFixture::TearDown();
  }
  // A press on Button as the player gives it, past the last press's 250 ms.
  void Press(Twb_Button* Button) {
    TickClock += 300;
    PressMiddleOf(*Button);
  }
  // Opens with sub-code Sub and seven values.
  TVWTransmigration& Open(uint8_t Sub, const std::string& Values = Hex("14 14 14 14 14 14 14")) {
    // The default values are seven bytes of hex 14, so each attribute opens at 20.
    Stage->Dispatch(176, std::string(1, char(Sub)) + Values);
    EXPECT_TRUE(VWTransmigration) << int(Sub);
    return *VWTransmigration;
  }
  // Returns the priority queue first, then the throttled one, and empties both, so a second call
  // sees only what was sent in between.
  std::vector<std::string> Take() {
    std::vector<std::string> all(Commute->FPriorityQueue.begin(), Commute->FPriorityQueue.end());
    all.insert(all.end(), Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
    Commute->FPriorityQueue.clear();
    Commute->FThrottledQueue.clear();
    return all;
  }
  std::string LastNotice() const {
    return QueuedNotices().empty() ? "" : QueuedNotices().back().Text;
  }
  std::unique_ptr<ScopedMenuPictures> Pictures;
  Surface Frame{800, 600};
};

}  // namespace

TEST_F(RebirthWindow, EachOpeningSubCodeSetsItsModeFreePointsAndTrailingByte) {
  // Trailer holds the bytes expected after the seven values in the request. The two free-point
  // columns differ for sub-code 19 alone, which opens with 0 and has 1 after a reset.
  struct Case {
    uint8_t Sub, Mode;
    int32_t FreeAtOpening, FreeAfterReset;
    std::string Trailer;
  };
  const Case cases[] = {
      {1, 1, 0, 0, ""},         {4, 2, 0, 0, Hex("01")},  {5, 5, 1, 1, Hex("02")},
      {7, 3, 0, 0, Hex("03")},  {9, 4, 0, 0, Hex("04")},  {11, 6, 1, 1, Hex("05")},
      {13, 7, 1, 1, Hex("06")}, {15, 8, 0, 0, Hex("07")}, {17, 9, 1, 1, Hex("08")},
      {19, 10, 0, 1, Hex("09")}, {21, 11, 0, 0, Hex("0A")}, {23, 12, 0, 0, Hex("0B")},
  };
  for (const Case& c : cases) {
    TVWTransmigration& window = Open(c.Sub);
    EXPECT_EQ(window.Mode, c.Mode) << int(c.Sub);
    EXPECT_EQ(window.FreePoints, c.FreeAtOpening) << int(c.Sub);
    EXPECT_EQ(window.OpeningValues[3], 20) << int(c.Sub);
    Press(window.ResetButton);
    EXPECT_EQ(window.FreePoints, c.FreeAfterReset) << int(c.Sub);
    // OK is refused while a free point is left, so the point is struck out here to let the modes
    // that have one send their unchanged values.
    window.FreePoints = 0;
    Press(window.OkButton);
    EXPECT_EQ(Take(), std::vector<std::string>{Hex("8D 14 14 14 14 14 14 14") + c.Trailer}) << int(c.Sub);
    // Result 06 closes the window in each of these modes, so the next case opens a fresh one.
    Stage->Dispatch(176, Hex("06 09"));
    EXPECT_FALSE(VWTransmigration) << int(c.Sub);
  }
}

// An opening value of 20 allows 8 up, to 28. Going 8 down would reach 12, but the floor of 15
// stops it first.
TEST_F(RebirthWindow, StepsStayWithinTheBoundOfTheOpeningValue) {
  EXPECT_TRUE(RebirthStepAllowed(27, 20, 1));   // delta 8: up to 28
  EXPECT_FALSE(RebirthStepAllowed(28, 20, 1));
  EXPECT_TRUE(RebirthStepAllowed(16, 20, -1));
  EXPECT_FALSE(RebirthStepAllowed(15, 20, -1));  // 15 or less is never lowered
  EXPECT_FALSE(RebirthStepAllowed(15, 15, -1));
  EXPECT_TRUE(RebirthStepAllowed(59, 50, 1));    // delta 10: 40 to 60
  EXPECT_FALSE(RebirthStepAllowed(60, 50, 1));
  EXPECT_TRUE(RebirthStepAllowed(41, 50, -1));
  EXPECT_FALSE(RebirthStepAllowed(40, 50, -1));

  // Mode 1 shifts points: lowering gives one, raising spends it.
  TVWTransmigration& window = Open(1);
  // Ten presses, of which five count: 20 falls to 15 and yields five points. The ten raises below
  // also stop after five, at 25, because the points run out before the bound of 28 is reached.
  for (int i = 0; i < 10; ++i) Press(window.LowerButtons[0]);
  EXPECT_EQ(window.Rows[0].Value, 15);
  EXPECT_EQ(window.FreePoints, 5);
  for (int i = 0; i < 10; ++i) Press(window.RaiseButtons[1]);
  EXPECT_EQ(window.Rows[1].Value, 25);
  EXPECT_EQ(window.FreePoints, 0);
  // The message fills rows 0 to 6, so row 7 stays 0 whatever is moved.
  EXPECT_EQ(window.Rows[7].Value, 0);
  Press(window.ResetButton);
  EXPECT_EQ(window.Rows[0].Value, 20);
  EXPECT_EQ(window.Rows[1].Value, 20);
}

TEST_F(RebirthWindow, PlacingModesRefuseLoweringAndOkNeedsEveryPointPlaced) {
  // Sub-code 5 opens mode 5 with one point to place, so lowering is refused with a notice and OK
  // with a message box.
  TVWTransmigration& window = Open(5);
  Press(window.LowerButtons[0]);
  EXPECT_EQ(LastNotice(), GB("无法使用"));
  EXPECT_EQ(window.Rows[0].Value, 20);
  Press(window.OkButton);
  EXPECT_EQ(CloseMessageBox(), "属性点未分配完毕");
  EXPECT_TRUE(Take().empty());
  Press(window.RaiseButtons[0]);
  Press(window.OkButton);
  // Row 0 went from 20 to 21, hex 15, and the trailing 02 belongs to mode 5.
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("8D 15 14 14 14 14 14 14 02")});
  // The window stays until the result.
  EXPECT_TRUE(VWTransmigration);
  Stage->Dispatch(176, Hex("06 03"));
  EXPECT_EQ(LastNotice(), GB("设定属性成功"));
  EXPECT_FALSE(VWTransmigration);

  // Mode 7 stops at 90 even with a free point.
  TVWTransmigration& seven = Open(13, Hex("5A 14 14 14 14 14 14"));
  // Puts the opening value above the current 90, so the refused raise comes from the limit of 90
  // and not from the upper bound of the opening value.
  seven.OpeningValues[0] = 100;
  Press(seven.RaiseButtons[0]);
  EXPECT_EQ(seven.Rows[0].Value, 90);
  EXPECT_EQ(seven.FreePoints, 1);
}

TEST_F(RebirthWindow, ModeThreeMovesExactlyOnePointAndModeElevenKeepsFifteenToThirty) {
  TVWTransmigration& three = Open(7);
  Press(three.LowerButtons[0]);
  // Refused, since one point has already been taken from row 0 and this mode moves no second one.
  Press(three.LowerButtons[1]);
  EXPECT_EQ(three.Rows[0].Value, 19);
  EXPECT_EQ(three.Rows[1].Value, 20);
  EXPECT_EQ(three.FreePoints, 1);
  Press(three.RaiseButtons[2]);
  EXPECT_EQ(three.Rows[2].Value, 21);
  EXPECT_EQ(three.FreePoints, 0);
  // Once the point is placed the raise and lower buttons are hidden, and the reset below brings
  // them back.
  EXPECT_FALSE(three.RaiseButtons[4]->FVisible);
  EXPECT_FALSE(three.LowerButtons[0]->FVisible);
  // A hidden button takes no press.
  Press(three.RaiseButtons[4]);
  EXPECT_EQ(three.Rows[4].Value, 20);
  Press(three.ResetButton);
  EXPECT_TRUE(three.RaiseButtons[4]->FVisible);
  EXPECT_EQ(three.Rows[0].Value, 20);

  // Mode 11 has no bound of its own: 30 lowers but does not rise, 15 the
  // other way round.
  TVWTransmigration& eleven = Open(21, Hex("1E 0F 14 14 14 14 14"));
  // Hex 1E is 30 and 0F is 15, so rows 0 and 1 start exactly on the two limits.
  Press(eleven.RaiseButtons[0]);
  EXPECT_EQ(eleven.Rows[0].Value, 30);
  Press(eleven.LowerButtons[1]);
  EXPECT_EQ(eleven.Rows[1].Value, 15);
  Press(eleven.LowerButtons[0]);
  // The point gained by lowering row 0 to 29 is spent here, which is why none is left at the end.
  Press(eleven.RaiseButtons[1]);
  EXPECT_EQ(eleven.Rows[0].Value, 29);
  EXPECT_EQ(eleven.Rows[1].Value, 16);
  EXPECT_EQ(eleven.FreePoints, 0);
}

TEST_F(RebirthWindow, ResultsCloseByTheirSubCodeAndShortOpeningsAreDropped) {
  // Three values instead of seven: the message is dropped before a window is made.
  Stage->Dispatch(176, Hex("05 14 14 14"));
  EXPECT_FALSE(VWTransmigration);
  Open(5);
  // The pill answers keep the window for a result they do not know.
  Stage->Dispatch(176, Hex("02 07"));
  EXPECT_TRUE(VWTransmigration);
  Stage->Dispatch(176, Hex("03 01"));
  EXPECT_EQ(LastNotice(), GB("您已经使用过易筋洗髓丹"));
  EXPECT_FALSE(VWTransmigration);
  Open(5);
  // Hex 19 is sub-code 25, which also closes the window and has its own notice text.
  Stage->Dispatch(176, Hex("19 04"));
  EXPECT_EQ(LastNotice(), GB("已佩戴用于属性的装备，无法使用此物品"));
  EXPECT_FALSE(VWTransmigration);
  // A second opening reuses the open window with the new values.
  Open(1);
  TVWTransmigration* first = VWTransmigration.get();
  Open(5, Hex("1E 1E 1E 1E 1E 1E 1E"));
  // The same address shows that the open window was refilled and not replaced, so pointers to it
  // stay good over a second opening.
  EXPECT_EQ(VWTransmigration.get(), first);
  EXPECT_EQ(first->Mode, 5);
  EXPECT_EQ(first->OpeningValues[6], 30);
}
