/*
 * Drives buttons, images, a floating strip and the frame sets through a harness with a settable
 * clock and mouse, and checks state, callbacks and single pixels. Many steps depend on order:
 * advancing the clock changes no button until a frame paints it, and a hide request takes effect
 * only at the next tick. Mouse tests likewise move, run a frame so that the hovered control is
 * found, and only then press. Calling a control's MouseDown directly skips that routing, so those
 * tests need no mouse position.
 */
#include <gtest/gtest.h>

#include "testkit/toolkit_harness.h"
#include "ui/map_object.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_controls.h"

namespace {

class ButtonTest : public ::testing::Test {
protected:
  // The body runs once both members exist. H is declared first, so it is built before the window
  // and destroyed after it. Controls made with new below belong to the window, which frees its
  // children.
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
  // Exactly 250 ms is not yet over the limit, so the frame leaves FState at 1 and the second press
  // is swallowed. One more millisecond and another frame release it.
  H.Advance(250);
  // The window must be visible, or the frame would not paint the button and its press timer would
  // not be checked.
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
  // Shares the counter with OnClick, so a single zero proves that neither callback ran.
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
  // The text is two cells of 8 wide, so (100 - 16) / 2 = 42 is added to the left edge.
  EXPECT_EQ(button->FCaptionX, 20 + 42);
  EXPECT_EQ(button->FCaptionY, 30 + 5);
  button->SetFontSize(2);
  // Size 2 has cells 12 wide: (100 - 24) / 2 = 38. The caption moves without being set again
  // because SetFontSize centres it anew.
  EXPECT_EQ(button->FCaptionX, 20 + 38);
  EXPECT_EQ(button->FCaptionY, 30 + 0);
  button->SetLeft(0);
  EXPECT_EQ(button->FCaptionX, 38);

  Window.SetVisible(true);
  H.Frame();  // drawn with the small font in the font colour
  // The window sits at the screen origin, so the caption position serves directly as the pixel
  // position. The button has no picture, which leaves only the text to be drawn.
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
  // The tick would carry out a hide request queued too early; a window still visible after it
  // proves that none was made at 250 ms.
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
    // Records whether the window is still up during the callback. HideForm runs first but only
    // queues, so the value is expected to be true.
    visibleAtCall = Window.FVisible;
  };
  close->OnClick = [&](int32_t) { clicks += 1; };
  Window.SetVisible(true);
  close->MouseDown(0, 0, 0);
  EXPECT_EQ(downs, 0);  // the press only presses
  // Ignored because the button is already in state 1. It must not restart the timer or lead to a
  // second callback.
  close->MouseDown(0, 0, 0);
  H.Advance(251);
  H.Frame();
  EXPECT_EQ(downs, 1);
  // One entry shows that the expired press asked for a single hide, before the tick empties the
  // queue.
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
  // Selecting puts the tab in state 1, the state in which the base button refuses presses. The
  // window's tag still changes, since the tab writes it before calling the base.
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
  // Cleared so that the next check sees a fresh write and not the 3 left by the first press.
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
  std::vector<THoveredRef> drops;
  drag->OnClick = [&](int32_t tag) { clicks.push_back(tag); };
  drag->OnDragDrop = [&](Twb_GrBasic* sender, const THoveredRef& target) {
    EXPECT_EQ(sender, drag);
    drops.push_back(target);
  };
  drag->MouseDown(0, 0, 0);
  // No MouseDrag came between press and release, so the release reports a click with the tag.
  drag->MouseUp(0, 0, 0);
  EXPECT_EQ(clicks, std::vector<int32_t>{9});

  TMapObject ground;  // an object of the map under the mouse
  drag->MouseDown(0, 0, 0);
  drag->MouseDrag(0, 100, 60);
  // The button is centred on the mouse: 100 - 20 / 2 = 90 across and 60 - 10 / 2 = 55 down.
  EXPECT_EQ(drag->FLeft, 90);
  EXPECT_EQ(drag->FTop, 55);
  // Set by hand because no frame runs here to find the hovered object; MouseUp reads the drop
  // target from this field.
  MenuHandler->FHovered = &ground;
  drag->MouseUp(0, 0, 0);
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_EQ(drops[0].MapObject(), &ground);
  EXPECT_EQ(drag->FDragged, 0);
  // Still the one click from before: a release that ends a drag must not count as a click as well.
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(ButtonTest, ImagesDragAndDrop) {
  auto* image = new Twb_Image(&Window);
  image->SetBounds(10, 10, 36, 36);
  image->FTag = 5;
  std::vector<THoveredRef> drops;
  int starts = 0;
  std::vector<int32_t> doubles;
  image->OnStartDrag = [&] { starts += 1; };
  image->OnDragDrop = [&](Twb_GrBasic*, const THoveredRef& target) { drops.push_back(target); };
  image->OnDblClick = [&](int32_t tag) { doubles.push_back(tag); };
  Window.SetVisible(true);

  // An empty image cannot be dragged but is still hovered.
  image->SetEmpty(true)->MouseDown(0, 0, 0);
  // The empty image refuses the drag at the press, so no source may be registered with the window
  // manager either.
  EXPECT_EQ(starts, 0);
  EXPECT_EQ(MenuHandler->FDragSource, nullptr);
  H.Move(20, 20);
  H.Frame();
  EXPECT_EQ(MenuHandler->FHovered, image);

  image->SetEmpty(false);
  H.Press();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(MenuHandler->FDragSource, image);
  EXPECT_TRUE(MouseCursor->FCarrying);
  EXPECT_TRUE(MouseCursor->FDragIconShown);
  // The dragged image steps out of the hit test; otherwise it would cover whatever lies beneath it
  // and be its own drop target.
  H.Frame();  // not hit while dragged
  EXPECT_EQ(MenuHandler->FHovered, &Window);
  // The window covers only 300 x 200, so nothing is hovered here. The drop is still reported, with
  // an empty target.
  H.Move(500, 500);  // dropped on empty ground
  H.Frame();
  H.Release();
  ASSERT_EQ(drops.size(), 1u);
  EXPECT_TRUE(drops[0].Empty());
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
  // Text positions are screen coordinates: window 40, control 10, then (100 - 48) / 2 = 26 for six
  // characters of 8.
  EXPECT_EQ(picture->FTextX, 40 + 10 + 26);
  EXPECT_EQ(picture->FTextY, 30 + 20 + 7);
  picture->SetAlignment(2);
  picture->SetText("AB");
  // Alignment 2 puts the text at the right edge: 100 - 16 = 84.
  EXPECT_EQ(picture->FTextX, 40 + 10 + 84);
  // Neither the new alignment nor the window's move may shift the text, since SetText is not
  // called again.
  picture->SetAlignment(0);
  Window.SetLeft(0);  // placed once: moving the window later does not follow
  EXPECT_EQ(picture->FTextX, 40 + 10 + 84);

  std::vector<int32_t> events;
  picture->FTag = 4;
  picture->OnMouseDown = [&](int32_t tag) { events.push_back(tag); };
  // The negated tag tells releases from presses in the one list, which also checks their order.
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
  // Mode 0 ignores the drag although the press at (60, 45) was inside the form.
  EXPECT_EQ(still.FLeft, 50);

  strip.MouseDown(0, 10, 10);  // outside: no grab
  EXPECT_FALSE(strip.FDragging);
  strip.MouseDown(0, 60, 45);
  strip.MouseDrag(0, 70, 100);
  // The grab at (60, 45) is 10 right of and 5 below the corner, and that offset is kept: 70 - 10 =
  // 60 and 100 - 5 = 95.
  EXPECT_EQ(strip.FLeft, 60);
  EXPECT_EQ(strip.FTop, 95);
  strip.MouseDrag(0, 5, 100);  // past the left edge
  // 5 - 10 would give -5, which is held at 0.
  EXPECT_EQ(strip.FLeft, 0);
  strip.MouseUp(0, 0, 0);
  // The release ended the grab, so this movement must leave the strip where it is.
  strip.MouseDrag(0, 300, 300);
  EXPECT_EQ(strip.FLeft, 0);
}

}  // namespace

namespace {

using Pics = HarnessPictures;

TEST_F(ButtonTest, PictureButtonsShowTheirFrameAndAreHitOnlyOnOpaquePixels) {
  auto* button = new Twb_Button(&Window);
  auto* tab = new Twb_TabButton(&Window);
  button->SetBounds(10, 10, Pics::StripWidth, Pics::StripHeight);
  tab->SetBounds(50, 10, Pics::StripWidth, Pics::StripHeight);
  button->FPicture = tab->FPicture = ToolkitHarness::Picture("strip");
  Window.SetVisible(true);
  struct Probe {
    int32_t X, Y;
    bool Hit;
  };
  // Offsets from the control's corner. (1, 1) falls on a transparent pixel while its neighbours at
  // 3 are opaque; 19 still hits across and 20 no longer does.
  const Probe probes[] = {{1, 1, false}, {3, 1, true}, {1, 3, true}, {19, 9, true}, {20, 5, false}};
  for (Twb_Button* b : {button, static_cast<Twb_Button*>(tab)}) {
    for (const Probe& p : probes) {
      H.Move(b->FLeft + p.X, b->FTop + p.Y);
      // The hovered control is found while painting, so each probe needs its own frame after the
      // move.
      H.Frame();
      EXPECT_EQ(MenuHandler->FHovered == b, p.Hit) << b->FLeft << " " << p.X << "," << p.Y;
    }
  }
  EXPECT_EQ(H.Pixel(15, 15), Pics::StripNormal);
  EXPECT_EQ(H.Pixel(10, 10), 0);  // the transparent corner shows the window

  // The pressed frame, and its own corner for the hit test.
  button->MouseDown(0, 0, 0);
  tab->SetSelected(true);
  H.Move(10 + 1, 10 + 1);
  H.Frame();
  EXPECT_EQ(H.Pixel(15, 15), Pics::StripPressed);
  EXPECT_EQ(H.Pixel(55, 15), Pics::StripPressed);
  // Both the drawing and the hit test use the pressed frame, whose corner is transparent too, so
  // the window behind is hit.
  EXPECT_EQ(MenuHandler->FHovered, &Window);
}

TEST_F(ButtonTest, SecondModalButtonDrawsWithItsOwnTransparency) {
  Window.FBackColor = 0x1234;
  auto* keyed = new Twb_ModalButton2(&Window);
  auto* opaque = new Twb_ModalButton2(&Window);
  keyed->SetBounds(10, 10, Pics::StripWidth, Pics::StripHeight);
  opaque->SetBounds(40, 10, Pics::StripWidth, Pics::StripHeight);
  keyed->FPicture = opaque->FPicture = ToolkitHarness::Picture("strip");
  keyed->FTransparent = 1;
  Window.SetVisible(true);
  keyed->MouseDown(0, 0, 0);
  // Longer than the 250 ms limit, so the frame ends the press. The tick would then hide the window
  // if this kind of button had asked for it.
  H.Advance(300);
  H.Frame();
  H.Tick();
  EXPECT_EQ(H.Pixel(10, 10), 0x1234);
  // Drawn opaque, the corner pixel replaces the window's 0x1234 with 0, while the keyed button
  // lets it show through.
  EXPECT_EQ(H.Pixel(40, 10), 0);
  EXPECT_TRUE(Window.FVisible);  // no hiding
}

TEST_F(ButtonTest, ImagesAndPictureControlsDrawTheirPictures) {
  Window.FBackColor = 0x1234;
  auto* image = new Twb_Image(&Window);
  image->SetBounds(10, 10, 36, 36);
  image->FPicture = Pics::IconItem;
  auto* empty = new Twb_Image(&Window);
  empty->SetBounds(60, 10, 36, 36);
  empty->FPicture = Pics::IconItem;
  empty->SetEmpty(true);
  auto* mail = new TMirt_Image(&Window);  // an interface picture, opaque
  mail->SetBounds(110, 10, Pics::SolidWidth, Pics::SolidHeight);
  mail->FPicture = ToolkitHarness::Picture("solid");
  auto* part = new TB_Image(&Window);
  part->SetBounds(140, 10, Pics::StripWidth, Pics::StripHeight);
  // Selects the second frame of the strip, which is why the pressed colour is expected although
  // nothing was pressed.
  part->FSourceRect = TRect{Pics::StripWidth, 0, 2 * Pics::StripWidth, Pics::StripHeight};
  auto* none = new TB_Image(&Window);  // no picture: neither drawn nor hit
  none->SetBounds(200, 10, 20, 10);
  none->SetText("AB");
  Window.SetVisible(true);
  H.Move(205, 15);
  H.Frame();
  EXPECT_EQ(MenuHandler->FHovered, &Window);
  // Set after the first frame, so the second one is the first to draw this control's picture.
  part->FPicture = ToolkitHarness::Picture("strip");
  H.Frame();

  EXPECT_EQ(H.Pixel(20, 20), Pics::IconColour);
  EXPECT_EQ(H.Pixel(10, 10), 0x1234);  // icons are keyed
  EXPECT_EQ(H.Pixel(70, 20), 0x1234);  // an empty image draws nothing
  EXPECT_EQ(H.Pixel(115, 15), Pics::SolidColour);
  EXPECT_EQ(H.Pixel(110, 10), 0);      // drawn opaque
  EXPECT_EQ(H.Pixel(150, 15), Pics::StripPressed);
  EXPECT_EQ(H.Pixel(140, 10), 0x1234);
  EXPECT_EQ(H.Pixel(205, 15), 0x1234);
  H.Move(141, 11);  // a picture control is hit over its whole rectangle
  H.Frame();
  EXPECT_EQ(MenuHandler->FHovered, part);
}

// An image of the kinds whose dragged icon the window manager draws.
class CarriedImage : public Twb_Image {
public:
  using Twb_Image::Twb_Image;
  bool ShowsDragIcon() const override { return true; }
  void Paint() override {
    Twb_Image::Paint();
    // Set again in each painted frame of the drag: the field is back at 0 after a frame, as the
    // test below checks.
    if (FDragging) MenuHandler->FDragIcon = uint16_t(FPicture);
  }
};

TEST_F(ButtonTest, TheDraggedIconFollowsTheMouseForItemImagesOnly) {
  auto* carried = new CarriedImage(&Window);
  auto* plain = new Twb_Image(&Window);
  for (Twb_Image* i : {static_cast<Twb_Image*>(carried), plain}) {
    i->SetBounds(i == carried ? 10 : 60, 10, 36, 36);
    i->FPicture = Pics::IconItem;
  }
  Window.SetVisible(true);
  H.Move(20, 20);
  H.Frame();
  H.Press();
  H.Move(300, 150);
  H.Frame();
  // The 36 x 36 icon is centred on the mouse, so its corner is 18 up and left. The offset of 5
  // probes inside it, clear of the keyed corner.
  EXPECT_EQ(H.Pixel(300 - 18 + 5, 150 - 18 + 5), Pics::IconColour);
  EXPECT_EQ(MenuHandler->FDragIcon, 0);
  H.Release();

  H.Move(70, 20);
  H.Frame();
  H.Press();
  H.Move(300, 150);
  H.Frame();
  EXPECT_EQ(H.Pixel(300 - 18 + 5, 150 - 18 + 5), 0);
  H.Release();
}

// Any image's drag shows the drag icon surface under the mouse, drawn by the
// cursor once the windows are painted; a carry that did not set the icon flag
// (a ground item or body) draws nothing there.
TEST_F(ButtonTest, TheCursorDrawsTheDragIconOfAnyDraggedImage) {
  auto* plain = new Twb_Image(&Window);
  plain->SetBounds(60, 10, 36, 36);
  plain->FPicture = Pics::IconItem;
  Window.SetVisible(true);
  // The cursor draws last, because the frame would paint the windows over an icon drawn before it.
  const auto frame = [this](int32_t X, int32_t Y) {
    H.Move(X, Y);
    H.Frame();
    MouseCursor->DrawCarried();
  };
  frame(70, 20);
  H.Press();
  frame(300, 150);
  EXPECT_EQ(H.Pixel(300 - 18 + 5, 150 - 18 + 5), Pics::IconColour);
  // 35 is the last row and column of the icon, and 36 below is the first column beyond it.
  EXPECT_EQ(H.Pixel(300 - 18 + 35, 150 - 18 + 35), Pics::IconColour);
  EXPECT_EQ(H.Pixel(300 - 18, 150 - 18), 0);  // the icon's key colour
  EXPECT_EQ(H.Pixel(300 - 18 + 36, 150 - 18 + 5), 0);
  frame(400, 300);  // it follows the mouse
  EXPECT_EQ(H.Pixel(400 - 18 + 5, 300 - 18 + 5), Pics::IconColour);
  EXPECT_EQ(H.Pixel(300 - 18 + 5, 150 - 18 + 5), 0);
  H.Release();
  frame(400, 300);
  EXPECT_EQ(H.Pixel(400 - 18 + 5, 300 - 18 + 5), 0);

  // A carry without the image's flag.
  MouseCursor->CancelMode();
  // Starts a carry with no image behind it, after CancelMode has ended any earlier one, so the
  // icon flag is not set.
  MouseCursor->SetDragging(true);
  frame(400, 300);
  EXPECT_EQ(H.Pixel(400 - 18 + 5, 300 - 18 + 5), 0);
}

TEST(FrameSets, EachLoaderTakesItsNamesInSlotOrder) {
  ToolkitHarness h;
  // Taking the array by reference keeps its length of 9 in the type, which the range loop needs.
  const auto numbers = [](const int32_t (&Parts)[9]) {
    std::vector<int32_t> out;
    for (int32_t p : Parts) out.push_back(p);
    return out;
  };
  const auto named = [](std::vector<const char*> Names) {
    std::vector<int32_t> out;
    // A null name stands for a slot expected to hold -1.
    for (const char* n : Names) out.push_back(n ? ToolkitHarness::Picture(n) : -1);
    return out;
  };
  TestWindow window(0, 0, 10, 10);
  // The default set fills eight slots and leaves the ninth at -1; the two loaders below fill all
  // nine.
  EXPECT_EQ(numbers(window.FFrameParts),
            named({"brd001", "brd003", "brd005", "brd007", "brd002", "brd004", "brd006", "brd008",
                   nullptr}));
  window.LoadFrameStyle2();
  EXPECT_EQ(numbers(window.FFrameParts),
            named({"brd201", "brd202", "brd203", "brd204", "brd205", "brd206", "brd207", "brd208",
                   "brd211"}));
  window.LoadFrameStyle3();
  EXPECT_EQ(numbers(window.FFrameParts),
            named({"brd301", "brd302", "brd304", "brd303", "brd305", "brd308", "brd307", "brd306",
                   "brd309"}));
  // Guards the comparisons above, which would also pass if both sides held the same negative
  // numbers.
  EXPECT_GE(window.FFrameParts[0], 0);
}

}  // namespace
