#include <gtest/gtest.h>

#include "testkit/toolkit_harness.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu.h"

namespace {

class ButtonTest : public ::testing::Test {
protected:
  ButtonTest() { MenuHandler->AddForm(&Window); }
  ToolkitHarness H;
  TestWindow Window{0, 0, 300, 200, 0};
};

TEST_F(ButtonTest, APressFiresOnceWithin250MsAndAgainAfterThePaint) {
  auto* button = new Twb_Button(&Window);
  button->FTag = 42;
  std::vector<int32_t> clicks;
  int downs = 0;
  button->OnClick = [&](int32_t tag) { clicks.push_back(tag); };
  button->OnMouseDown = [&] { downs += 1; };
  button->MouseDown(0, 0, 0);
  EXPECT_EQ(button->FState, 1);
  H.Advance(250);
  Window.SetVisible(true);
  H.Frame();
  button->MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, std::vector<int32_t>{42});
  H.Advance(1);
  H.Frame();  // the pressed frame ends here
  EXPECT_EQ(button->FState, 0);
  button->MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, (std::vector<int32_t>{42, 42}));
  EXPECT_EQ(downs, 2);
}

TEST_F(ButtonTest, ADisabledButtonIgnoresBothPresses) {
  auto* button = new Twb_Button(&Window);
  int clicks = 0, rights = 0;
  button->OnClick = [&](int32_t) { clicks += 1; };
  button->OnMouseDown = [&] { clicks += 1; };
  button->OnRightClick = [&] { rights += 1; };
  button->SetEnabled(false);
  button->MouseDown(0, 0, 0);
  button->RightMouseDown(0, 0, 0);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(rights, 0);
  EXPECT_EQ(button->FState, 0);
  button->SetEnabled(true);
  button->RightMouseDown(0, 0, 0);
  EXPECT_EQ(rights, 1);
  EXPECT_EQ(clicks, 0);  // a right press is no click
}

TEST_F(ButtonTest, CaptionIsCentredInTheParentsCoordinates) {
  auto* button = new Twb_Button(&Window);
  EXPECT_EQ(button->FPicture, -1);
  EXPECT_EQ(button->FFontColor, 0x0841);
  button->SetBounds(20, 30, 100, 25);
  button->SetCaption("OK");
  EXPECT_EQ(button->FCaptionX, 20 + 42);
  EXPECT_EQ(button->FCaptionY, 30 + 5);
  button->SetFontSize(2);
  EXPECT_EQ(button->FCaptionX, 20 + 38);
  EXPECT_EQ(button->FCaptionY, 30 + 0);
  button->SetLeft(0);
  EXPECT_EQ(button->FCaptionX, 38);

  Window.SetVisible(true);
  H.Frame();  // drawn with the small font in the font colour
  EXPECT_EQ(H.Pixel(38 + SyntheticGlyphInk::SmallLeft, 30 + SyntheticGlyphInk::SmallTop), 0x0841);
}

TEST_F(ButtonTest, AModalButtonHidesItsWindow250MsAfterThePress) {
  auto* ok = new Twb_ModalButton(&Window);
  int clicks = 0;
  ok->OnClick = [&](int32_t) { clicks += 1; };
  Window.SetVisible(true);
  ok->MouseDown(0, 0, 0);
  EXPECT_EQ(clicks, 1);
  H.Advance(250);
  H.Frame();
  H.Tick();
  EXPECT_TRUE(Window.FVisible);
  H.Advance(1);
  H.Frame();
  EXPECT_TRUE(Window.FVisible);  // queued, hidden by the flush
  H.Tick();
  EXPECT_FALSE(Window.FVisible);
}

TEST_F(ButtonTest, ACloseButtonHidesItsWindowThenCallsBack) {
  auto* close = new Twb_DoCloseButton(&Window);
  bool visibleAtCall = true;
  int downs = 0, clicks = 0;
  close->OnMouseDown = [&] {
    downs += 1;
    visibleAtCall = Window.FVisible;
  };
  close->OnClick = [&](int32_t) { clicks += 1; };
  Window.SetVisible(true);
  close->MouseDown(0, 0, 0);
  EXPECT_EQ(downs, 0);  // the press only presses
  close->MouseDown(0, 0, 0);
  H.Advance(251);
  H.Frame();
  EXPECT_EQ(downs, 1);
  EXPECT_EQ(MenuHandler->FHideQueue, std::vector<Twb_GrBasic*>{&Window});
  H.Tick();
  EXPECT_FALSE(Window.FVisible);
  EXPECT_EQ(clicks, 0);
  EXPECT_TRUE(visibleAtCall);
}

TEST_F(ButtonTest, ATabPressTellsItsWindowAndASelectedTabDoesNotFire) {
  auto* tab = new Twb_TabButton(&Window);
  tab->FTag = 3;
  int clicks = 0;
  tab->OnClick = [&](int32_t) { clicks += 1; };
  tab->SetSelected(true);
  EXPECT_EQ(tab->FState, 1);
  tab->MouseDown(0, 0, 0);
  EXPECT_EQ(Window.FTag, 3);
  EXPECT_EQ(clicks, 0);
  H.Advance(1000);
  Window.SetVisible(true);
  H.Frame();  // no pressed-frame timer: it stays selected
  EXPECT_EQ(tab->FState, 1);
  tab->SetSelected(false);
  EXPECT_EQ(tab->FState, 0);
  Window.FTag = 0;
  tab->MouseDown(0, 0, 0);
  EXPECT_EQ(Window.FTag, 3);
  EXPECT_EQ(clicks, 1);
}

TEST_F(ButtonTest, ADragButtonFollowsTheMouseAndReportsTheDrop) {
  auto* drag = new Twb_DragButton(&Window);
  drag->SetBounds(10, 10, 20, 10);
  drag->FTag = 9;
  std::vector<int32_t> clicks;
  std::vector<void*> drops;
  drag->OnClick = [&](int32_t tag) { clicks.push_back(tag); };
  drag->OnDragDrop = [&](Twb_GrBasic* sender, void* target) {
    EXPECT_EQ(sender, drag);
    drops.push_back(target);
  };
  drag->MouseDown(0, 0, 0);
  drag->MouseUp(0, 0, 0);
  EXPECT_EQ(clicks, std::vector<int32_t>{9});

  int ground = 0;
  drag->MouseDown(0, 0, 0);
  drag->MouseDrag(0, 100, 60);
  EXPECT_EQ(drag->FLeft, 90);
  EXPECT_EQ(drag->FTop, 55);
  MenuHandler->HoveredObject = &ground;
  drag->MouseUp(0, 0, 0);
  EXPECT_EQ(drops, std::vector<void*>{&ground});
  EXPECT_EQ(drag->FDragged, 0);
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, ImagesDragAndDrop) {
  auto* image = new Twb_Image(&Window);
  image->SetBounds(10, 10, 36, 36);
  image->FTag = 5;
  std::vector<void*> drops;
  int starts = 0;
  std::vector<int32_t> doubles;
  image->OnStartDrag = [&] { starts += 1; };
  image->OnDragDrop = [&](Twb_GrBasic*, void* target) { drops.push_back(target); };
  image->OnDblClick = [&](int32_t tag) { doubles.push_back(tag); };
  Window.SetVisible(true);

  // An empty image cannot be dragged but is still hovered.
  image->SetEmpty(true)->MouseDown(0, 0, 0);
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(MenuHandler->FDragSource, nullptr);
  H.Move(20, 20);
  H.Frame();
  EXPECT_EQ(MenuHandler->HoveredObject, image);

  image->SetEmpty(false);
  H.Press();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(MenuHandler->FDragSource, image);
  EXPECT_TRUE(MouseCursor->FCarrying);
  EXPECT_TRUE(MouseCursor->FDragIconShown);
  H.Frame();  // not hit while dragged
  EXPECT_EQ(MenuHandler->HoveredObject, &Window);
  H.Move(500, 500);  // dropped on empty ground
  H.Frame();
  H.Release();
  EXPECT_EQ(drops, std::vector<void*>{nullptr});
  EXPECT_EQ(MenuHandler->FDragSource, nullptr);
  EXPECT_FALSE(MouseCursor->FCarrying);
  EXPECT_FALSE(image->FDragging);

  image->DblClick();
  EXPECT_EQ(doubles, std::vector<int32_t>{5});
}

TEST_F(ButtonTest, PictureControlPlacesItsTextOnce) {
  Window.SetBounds(40, 30, 300, 200);
  auto* picture = new TB_Image(&Window);
  EXPECT_EQ(picture->FFontColor, 2113);
  EXPECT_TRUE(picture->FEnabled);
  picture->SetBounds(10, 20, 100, 30);
  EXPECT_EQ(picture->FSourceRect, (TRect{0, 0, 100, 30}));
  picture->SetText("ABCDEF");
  EXPECT_EQ(picture->FTextWidth, 48);
  EXPECT_EQ(picture->FTextX, 40 + 10 + 26);
  EXPECT_EQ(picture->FTextY, 30 + 20 + 7);
  picture->SetAlignment(2);
  picture->SetText("AB");
  EXPECT_EQ(picture->FTextX, 40 + 10 + 84);
  picture->SetAlignment(0);
  Window.SetLeft(0);  // placed once: moving the window later does not follow
  EXPECT_EQ(picture->FTextX, 40 + 10 + 84);

  std::vector<int32_t> events;
  picture->FTag = 4;
  picture->OnMouseDown = [&](int32_t tag) { events.push_back(tag); };
  picture->OnMouseUp = [&](int32_t tag) { events.push_back(-tag); };
  picture->MouseDown(0, 0, 0);
  picture->MouseUp(0, 0, 0);
  picture->SetEnabled(false);
  picture->MouseDown(0, 0, 0);
  EXPECT_EQ(events, (std::vector<int32_t>{4, -4}));
}

TEST(FloatForm, DragsOnlyInModeOneAndStaysOnTheScreen) {
  Tpelk_FloatForm still(0), strip(1);
  for (Tpelk_FloatForm* f : {&still, &strip}) f->SetBounds(50, 40, 100, 20);
  EXPECT_EQ(strip.FFrameParts[0], -1);
  still.MouseDown(0, 60, 45);
  still.MouseDrag(0, 200, 200);
  EXPECT_EQ(still.FLeft, 50);

  strip.MouseDown(0, 10, 10);  // outside: no grab
  EXPECT_FALSE(strip.FDragging);
  strip.MouseDown(0, 60, 45);
  strip.MouseDrag(0, 70, 100);
  EXPECT_EQ(strip.FLeft, 60);
  EXPECT_EQ(strip.FTop, 95);
  strip.MouseDrag(0, 5, 100);  // past the left edge
  EXPECT_EQ(strip.FLeft, 0);
  strip.MouseUp(0, 0, 0);
  strip.MouseDrag(0, 300, 300);
  EXPECT_EQ(strip.FLeft, 0);
}

}  // namespace
