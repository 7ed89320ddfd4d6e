#include <gtest/gtest.h>

#include "platform/tick_clock.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_controls.h"

namespace {

using Ink = SyntheticGlyphInk;

TEST(BlinkColour, RotatesTheChannelsOrDoublesWhenTheRotationChangesNothing) {
  struct Case {
    TColor565 Font, Blink;
  };
  const Case cases[] = {
      {0xF800, 0x001F},  // pure red gives blue
      {0x4208, 0x8110},  // grey: the rotation is the same colour
      {0x0000, 0x0000},  // black doubles to black
      {0xFFFF, 0xFFDF},  // white: green 2 x 31 is one short of full
      {0x07E0, 0xF800},  // green (63) to red (31)
      {0x001F, 0x07C0},  // blue to green 62
  };
  for (const Case& c : cases) EXPECT_EQ(BlinkColorOf(c.Font), c.Blink) << std::hex << c.Font;
}

TEST(Label, SizesItselfToItsCaptionInEachFontSize) {
  ToolkitHarness h;
  Twb_Label label(nullptr);
  EXPECT_EQ(label.FBackColor, 0xFFFF);
  EXPECT_EQ(label.FTransparent, 1);
  label.SetCaption("ABCD");
  EXPECT_EQ(label.FWidth, 32);
  EXPECT_EQ(label.FHeight, 15);
  label.SetFontSize(1);
  EXPECT_EQ(label.FWidth, 40);
  EXPECT_EQ(label.FHeight, 19);
  label.SetFontSize(2);
  EXPECT_EQ(label.FWidth, 48);
  EXPECT_EQ(label.FHeight, 24);
  label.FStyle = 1;  // outlined glyphs are a pixel wider
  label.SetCaption("AB");
  EXPECT_EQ(label.FWidth, 26);

  // The same caption again is not measured again.
  label.FTextWidth = 999;
  label.SetCaption("AB");
  EXPECT_EQ(label.FTextWidth, 999);

  label.SetAutoSize(false);
  label.SetCaption("ABCDEFGH");
  EXPECT_EQ(label.FWidth, 26);
}

TEST(Label, Alignment) {
  ToolkitHarness h;
  TestWindow window(50, 0, 300, 100);
  Twb_Label centred(&window);
  centred.SetAutoSize(false);
  centred.SetBounds(0, 0, 100, 30);
  centred.SetCaption("AB");  // 16 pixels wide
  centred.SetAlignment(1);
  EXPECT_EQ(centred.FLeft, 100);
  EXPECT_EQ(centred.FCaptionX, 42);
  EXPECT_EQ(centred.FCaptionY, 7);
  centred.SetLeft(5);  // stays centred
  EXPECT_EQ(centred.FLeft, 100);

  window.SetBorderWidth(10);  // client width 280
  centred.SetAlignment(1);
  EXPECT_EQ(centred.FLeft, 90);

  Twb_Label free(nullptr);  // without a parent the screen is the client
  free.SetAutoSize(false);
  free.SetBounds(0, 0, 100, 15);
  free.SetAlignment(1);
  EXPECT_EQ(free.FLeft, 350);

  Twb_Label right(&window);
  right.SetAutoSize(false);
  right.SetBounds(10, 0, 100, 15);
  right.SetCaption("ABC");
  right.SetAlignment(2);
  EXPECT_EQ(right.FCaptionX, 76);
  EXPECT_EQ(right.FLeft, 10 + 76);
}

TEST(Label, DrawsItsCaptionAndBlinksEvery250Ms) {
  ToolkitHarness h;
  TestWindow window(0, 0, 300, 100, 0);
  MenuHandler->AddForm(&window);
  auto* label = new Twb_Label(&window);
  label->SetCaption("AB");
  label->SetPosition(10, 20);
  label->SetFontColor(0xF800);
  label->FBlink = 1;
  window.SetVisible(true);
  const auto inkAt = [&](int ch) {
    return h.Pixel(10 + 8 * ch + Ink::SmallLeft, 20 + Ink::SmallTop);
  };
  label->FBlinkTime = TickClock;
  h.Frame();
  EXPECT_EQ(inkAt(1), 0xF800);
  EXPECT_EQ(h.Pixel(10 + 7, 20), 0xFFFF);  // the label's back colour around the glyphs
  h.Advance(250);
  h.Frame();
  EXPECT_EQ(inkAt(0), 0xF800);
  h.Advance(1);
  h.Frame();
  EXPECT_EQ(inkAt(0), 0x001F);  // the blink colour
  h.Advance(251);
  h.Frame();
  EXPECT_EQ(inkAt(0), 0xF800);

  // A label is hovered over its rectangle.
  h.Move(12, 25);
  h.Frame();
  EXPECT_EQ(MenuHandler->FHovered, label);
}

TEST(FixedLabel, AlignsInItsOwnWidthAndIsNeverHovered) {
  ToolkitHarness h;
  TestWindow window(0, 0, 300, 100, 0);
  MenuHandler->AddForm(&window);
  auto* fixed = new Twb_FixedLabel(&window);
  fixed->SetBounds(20, 10, 100, 30);
  fixed->SetCaption("ABC");
  fixed->SetFontColor(0x07E0);
  fixed->SetAlignment(1);
  EXPECT_EQ(fixed->FCaptionX, 38);
  EXPECT_EQ(fixed->FCaptionY, 7);
  EXPECT_EQ(fixed->FLeft, 20);  // the control does not move
  fixed->SetAlignment(2);
  EXPECT_EQ(fixed->FCaptionX, 76);
  fixed->SetFontSize(2);
  EXPECT_EQ(fixed->FCaptionX, 64);
  EXPECT_EQ(fixed->FCaptionY, 3);

  window.SetVisible(true);
  h.Move(25, 12);
  h.Frame();
  EXPECT_EQ(MenuHandler->FHovered, &window);
  EXPECT_EQ(h.Pixel(20 + 64 + Ink::LargeLeft, 10 + 3 + Ink::LargeTop), 0x07E0);

  auto* dorv = new TDorv_Label(&window);
  dorv->SetBounds(200, 10, 40, 15);
  dorv->SetVisible(true);
  h.Move(210, 12);
  h.Frame();
  EXPECT_EQ(MenuHandler->FHovered, dorv);
}

}  // namespace
