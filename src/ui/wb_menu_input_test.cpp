#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/wb_graph.h"
#include "platform/app.h"
#include "testkit/toolkit_harness.h"
#include "ui/map_object.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_controls.h"

namespace {

class PressPopup : public Twb_PopForm {
public:
  void MouseDown(uint8_t, int32_t, int32_t) override {
    Presses += 1;
    if (OnPress) OnPress();
  }
  int32_t Presses = 0;
  std::function<void()> OnPress;
};

// A map object that records the presses that reach it.
class PressedObject : public TMapObject {
public:
  void MapPress(int32_t, int32_t) override { Seen.push_back("press"); }
  void MapRightPress() override { Seen.push_back("right"); }
  std::vector<std::string> Seen;
};

// The toolkit's routing alone, without the game's steps: a window holding a
// control at (110, 110) - (150, 130).
class RoutingTest : public ::testing::Test {
protected:
  RoutingTest() : Window(100, 100, 200, 100) {
    Box = new PressBox(&Window, 10, 10, 40, 20);
    M().AddForm(&Window);
  }

  static Twb_MenuHandler& M() { return *MenuHandler; }
  // Moves the mouse and draws a frame, so the press finds what lies there.
  void Over(int32_t X, int32_t Y) {
    M().MouseMove(0, X, Y);
    H.Frame();
  }
  void Press(int32_t Button = mbLeft) { M().MouseDown(Button, 0, M().FMouseX, M().FMouseY); }
  void Release(int32_t Button = mbLeft) { M().MouseUp(Button, 0, M().FMouseX, M().FMouseY); }

  ToolkitHarness H;
  TestWindow Window;
  PressBox* Box = nullptr;
};

}  // namespace

TEST_F(RoutingTest, WithoutTheGameStepsPressesReachTheControlsOnly) {
  ASSERT_EQ(M().FGameInput, nullptr);
  // Controls take presses, releases, drags and double clicks.
  Over(120, 120);
  Press();
  M().MouseMove(0, 125, 121);
  Release();
  M().DblClick();
  Press(mbRight);
  Release(mbRight);
  EXPECT_EQ(Box->Seen, (std::vector<std::string>{"down", "drag", "up", "double", "right"}));
  // A map object under the mouse gets nothing, and neither does a locked
  // action cursor: its presses belong to the game.
  PressedObject object;
  Twb_PlainPic frame, sprite;
  frame.SetSize(800, 600);
  sprite.SetSize(20, 20);
  Over(700, 50);
  frame.DrawAndHitTest(&object, M().FMouseX, M().FMouseY, 690, 40, sprite, false);
  ASSERT_EQ(M().FHovered.MapObject(), &object);
  Press();
  Release();
  Press(mbRight);
  Release(mbRight);
  EXPECT_TRUE(object.Seen.empty());
  MouseCursor->FLocked = 1;
  Over(120, 120);
  Press();
  EXPECT_EQ(Box->Seen.back(), "down");
  MouseCursor->FLocked = 0;
}

TEST_F(RoutingTest, ScrollingPopupPartsTakeThePressAndTheDrag) {
  TDorv_PopForm list;
  list.SetBounds(400, 200, 150, 200);
  list.CreateScrollButtons();
  list.SetRowCount(30);
  M().AddForm(&list);
  list.Popup(0, 0);
  H.Tick();
  // The thumb at (400 + 135, 200 + 20).
  Over(538, 223);
  Press();
  EXPECT_EQ(M().FFocused, list.FThumb);
  EXPECT_EQ(M().FButtons & 3, 3);
  EXPECT_EQ(M().FScrollPopup, &list);
  M().MouseMove(0, 538, 1000);
  EXPECT_EQ(list.FThumb->FTop, 169);
  EXPECT_EQ(list.FTopRow, 22);
  Release();
  // A press elsewhere hides the list and goes on to the control below.
  Over(120, 120);
  Press();
  EXPECT_FALSE(list.FVisible);
  EXPECT_EQ(M().FScrollPopup, nullptr);
  EXPECT_EQ(Box->Seen, std::vector<std::string>{"down"});
}

TEST_F(RoutingTest, ALeftPressWhileTheRightButtonIsHeldIsIgnored) {
  Over(120, 120);
  Press(mbRight);
  EXPECT_EQ(Box->Seen, std::vector<std::string>{"right"});
  EXPECT_EQ(M().FButtons, 4);
  Press();
  Release();
  EXPECT_EQ(Box->Seen, std::vector<std::string>{"right"});
  EXPECT_EQ(M().FButtons, 4);
  Release(mbRight);
  EXPECT_EQ(M().FButtons, 0);
  Press();
  Release();
  EXPECT_EQ(Box->Seen, (std::vector<std::string>{"right", "down", "up"}));
}

TEST_F(RoutingTest, DoubleClicksGoToTheFocusedControl) {
  Over(120, 120);
  Press();
  Release();
  M().DblClick();
  EXPECT_EQ(Box->Seen, (std::vector<std::string>{"down", "up", "double"}));
}

TEST_F(RoutingTest, APopupOpenedByAPressOnAPopupStaysCurrent) {
  PressPopup menu;
  Twb_PopForm submenu;
  menu.SetBounds(400, 300, 100, 80);
  submenu.SetBounds(500, 300, 100, 80);
  M().AddForm(&menu);
  M().AddForm(&submenu);
  menu.OnPress = [&] { submenu.Popup(0, 0); };
  menu.Popup(0, 0);
  H.Tick();
  Over(450, 340);
  Press();
  EXPECT_EQ(menu.Presses, 1);
  EXPECT_EQ(M().FPopup, &submenu);
  H.Tick();
  EXPECT_TRUE(submenu.FVisible);
  EXPECT_FALSE(menu.FVisible);
}

