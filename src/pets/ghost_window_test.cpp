// The little ghost through the server's messages and the window's answers:
// the hunger bar and notices, death by hunger, the growth stages, naming
// and feeding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pets/ghost_window.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/scroll_bar_driver.h"
#include "testkit/world_bodies.h"
#include "testkit/wire_frames.h"
#include "ui/b_itemgrid.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

namespace {

using Strings = std::vector<std::string>;

// Plays the server by calling the message handler directly. Notices() and Requests() hand over
// what has gathered since their last call and empty it, so each check sees only the steps just
// before it.
class Ghost : public ItemWindowsFixture {
protected:
  // The window is a global and would carry its state into the next test. The flush frees it while
  // the base fixture still has its menu handler.
  ~Ghost() override {
    CloseGhostPetWindow();
    MenuHandler->FlushQueues();
  }
  static void Value(uint8_t Kind, const std::string& Value) {
    HandleGhostPetMessage(*StageCtrl, 183, BodyBuilder().U8(50).U8(Kind).Text() + Value);
  }
  // A name body has no kind byte; the text follows the sub-code at once.
  static void Name(const std::string& Name) { HandleGhostPetMessage(*StageCtrl, 183, std::string(1, char(51)) + Name); }
  static std::string U8(uint8_t V) { return BodyBuilder().U8(V).Text(); }
  static std::string U16(uint16_t V) { return BodyBuilder().U16(V).Text(); }
};

// 12 is the half case, 83.5 pixels; 25 and 255 lie above the full 24 and must stop at 167.
TEST_F(Ghost, TheHungerBarIsRoundedAndNeverWiderThanItsPicture) {
  const struct {
    uint8_t Hunger;
    int32_t Pixels;
  } cases[] = {{24, 167}, {12, 84}, {1, 7}, {25, 167}, {255, 167}};
  for (const auto& c : cases) EXPECT_EQ(TB_DevilForm::HungerBarPixels(c.Hunger), c.Pixels) << int(c.Hunger);
  Value(3, U8(255));
  ASSERT_TRUE(B_DevilForm);
  EXPECT_EQ(B_DevilForm->FHunger, 255) << "kept as sent";
}

TEST_F(Ghost, AHungryGhostComplainsAndAStarvedOneDies) {
  // The name comes first because the complaint begins with it.
  Name("Gui");
  Value(3, U8(7));
  EXPECT_EQ(Notices(), Strings{});
  Value(3, U8(6));
  // The separator is three bytes as they stand.
  EXPECT_EQ(Notices(), Strings{"Gui\xBB\xA1_" + GB("我饿扁了，快给我东西吃")});
  // Empties the list, so that the check below sees nothing but the request of the death.
  Requests();
  Value(3, U8(0));
  EXPECT_EQ(Notices(), Strings{GB("饥饿度已达零，小鬼死亡")});
  EXPECT_EQ(Requests(), Strings{Hex("97 29")});
  EXPECT_FALSE(B_DevilForm);
  MenuHandler->FlushQueues();
  // The next message makes the window again.
  Value(5, BodyBuilder().I32(7).Text());
  ASSERT_TRUE(B_DevilForm);
  EXPECT_EQ(B_DevilForm->FExpLabel->FCaption, GB("经验值:7"));
  // Unnamed again although "Gui" was set above: this is a new window, not the old one.
  EXPECT_EQ(B_DevilForm->FUnnamed, 1);
}

// 143 and 144, 431 and 432 stand on both sides of the stage limits. 606 is past the last range and
// shows stage 2 only because 432 came before it.
TEST_F(Ghost, GrowthGivesTheStageAndItsSprite) {
  const struct {
    uint16_t Growth;
    uint8_t Stage;
    const char* Label;
  } cases[] = {{143, 0, "魂胎期"}, {144, 1, "成长期"}, {431, 1, "成长期"}, {432, 2, "成熟期"}, {606, 2, "成熟期"}};
  for (const auto& c : cases) {
    Value(1, U16(c.Growth));
    EXPECT_EQ(B_DevilForm->FStage, c.Stage) << c.Growth;
    EXPECT_EQ(B_DevilForm->FSprite, 10550 + c.Stage) << c.Growth;
    EXPECT_EQ(B_DevilForm->FStageLabel->FCaption, GB(c.Label)) << c.Growth;
  }
  // Going back to stage 1 makes the ignored 606 visible, as stage 2 would look the same either
  // way. Frame 5 does the same for the restart.
  Value(1, U16(144));
  B_DevilForm->FFrame = 5;
  Value(1, U16(606));
  EXPECT_EQ(B_DevilForm->FStage, 1) << "above the last stage only the animation restarts";
  EXPECT_EQ(B_DevilForm->FFrame, 0);
}

TEST_F(Ghost, TheFirstNameIsSentOrTheWindowClosesAndLaterNamesRename) {
  TB_DevilForm& window = OpenGhostPetWindow();
  // Eleven bytes, one more than fits; the ten of the next name are the longest allowed.
  window.OnNameEntered(true, "abcdefghijk");
  EXPECT_EQ(Notices(), Strings{GB("文字长度超出限制")});
  EXPECT_FALSE(B_DevilForm) << "a first name that does not fit closes the window";
  EXPECT_EQ(Requests(), Strings{});
  MenuHandler->FlushQueues();

  OpenGhostPetWindow().OnNameEntered(true, "abcdefghij");
  EXPECT_EQ(Requests(), Strings{Hex("97 28") + "abcdefghij"});
  Name("abcdefghij");
  EXPECT_EQ(B_DevilForm->FUnnamed, 0);
  EXPECT_EQ(Notices(), Strings{GB("设定小鬼名字成功")});
  // The empty text gives a notice and the cancel gives none, so the two calls leave a single one.
  B_DevilForm->OnNameEntered(true, "");
  B_DevilForm->OnNameEntered(false, "x");
  EXPECT_EQ(Notices(), Strings{GB("请输入文字")});
  ASSERT_TRUE(B_DevilForm) << "after the first name a cancel keeps the window";
  B_DevilForm->OnNameEntered(true, "Xiao");
  EXPECT_EQ(Requests(), Strings{Hex("97 2A") + "Xiao"});
}

TEST_F(Ghost, FoodOnlyOnTheShortcutBarIsTakenAndFed) {
  Item(46012, 20);
  Item(46011, 20);
  // Food of stage 1, which a new ghost at stage 0 must not be offered.
  Put(3, 0, 46011, 1, 1);
  // Held in state 20, so the first removal, for state 0, fails and the second takes it.
  Put(3, 1, 46012, 4, 2, 20);
  TB_DevilForm& window = OpenGhostPetWindow();
  window.FillFoodGrid();
  ASSERT_EQ(window.FFoodGrid->CellCount(), 1) << "only the food of stage 0";
  window.FeedItem(0);
  // The code 46012 is B3BC, sent low byte first, then 4 as two bytes and 2 as one.
  EXPECT_EQ(Requests(), Strings{Hex("97 2B BC B3 04 00 02")});
  EXPECT_EQ(OwnRole->CountItem(46012), 0);
  EXPECT_EQ(window.FFoodGrid->CellCount(), 0);
  // Entry 0 no longer exists, so a second click sends nothing.
  window.FeedItem(0);
  EXPECT_EQ(Requests(), Strings{});
}

TEST_F(Ghost, HoldingTheBarBringsTheLastFoodIntoTheGrid) {
  Item(46012, 20);
  int32_t put = 0;
  // 20 pieces just fill the four visible rows, 21 and 23 begin a fifth and 27 a sixth. The bag
  // keeps its pieces between rounds, so each round adds only the missing ones.
  for (const int32_t pieces : {20, 21, 23, 27}) {
    for (; put < pieces; ++put) Put(3, put, 46012, 1, 1);
    Name("Gui");
    // As the imp's use shows an idle window again: its food, modal.
    B_DevilForm->FillFoodGrid();
    B_DevilForm->ShowModal();
    MenuHandler->FlushQueues();
    HoldTrackToEnd(*B_DevilForm->FScrollBar);
    // The mouse on the last piece's place in the grid finds it there.
    TB_ItemGrid& grid = *B_DevilForm->FFoodGrid;
    // The grid takes its top row from the bar while painting, so a frame has to run before FTopRow
    // is read.
    Frame(0, 0);
    // With 27 pieces and FTopRow 3, the last entry 26 is at place 16, which is row 3, column 1.
    const int32_t shown = pieces - 1 - (grid.FTopRow - 1) * 5;
    ASSERT_GE(shown, 0) << pieces;
    ASSERT_LT(shown, 20) << pieces;
    const TPoint o = grid.ParentOrigin();
    const TBounds& b = grid.FCellRects[size_t(shown / 5)][size_t(shown % 5)];
    Frame(o.X + b.X + 5, o.Y + b.Y + 5);
    EXPECT_EQ(grid.FHoveredCell, pieces - 1) << pieces;
    // The next round then starts with a new window and an unscrolled bar.
    CloseGhostPetWindow();
    MenuHandler->FlushQueues();
  }
}

}  // namespace
