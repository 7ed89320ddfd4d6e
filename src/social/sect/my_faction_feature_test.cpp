// The sect feature window: founding modes and the current values, spending
// and taking back points with the buttons that follow, and the request.
#include "social/sect/my_faction_feature.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/surface.h"
#include "shell/wb_newrole.h"
#include "testkit/menu_pictures.h"
#include "testkit/sect_bodies.h"
#include "testkit/tab_strips.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_controls.h"
#include "ui/wb_menu_type.h"

// Checks the window's state, its buttons and the exact bytes it sends. Each test opens a window
// through OpenWindow, changes it by direct calls or by simulated mouse presses, and then compares
// values, points and button visibility, in some cases also what Sent() has recorded. Expected
// requests start with A1 14, followed by the points byte and ten words with the low byte first.
class SectFeatures : public SectFixture {
protected:
  // The form is added to MenuHandler before Open, which focuses it and makes it modal. Storing it
  // in the slot destroys a window left there, and the returned reference dies once Confirm or
  // Close empties the slot.
  TDorv_MyFactionFeature& OpenWindow(uint8_t Mode, const std::string& Data = std::string()) {
    Dorv_MyFactionFeature = std::make_unique<TDorv_MyFactionFeature>();
    MenuHandler->AddForm(Dorv_MyFactionFeature.get());
    Dorv_MyFactionFeature->Open(Mode, Data);
    return *Dorv_MyFactionFeature;
  }
  static int VisibleAdds(const TDorv_MyFactionFeature& W) {
    int n = 0;
    for (const Twb_AddButton* b : W.FAddButtons) n += b->FVisible ? 1 : 0;
    return n;
  }
  static int VisibleRemoves(const TDorv_MyFactionFeature& W) {
    int n = 0;
    for (const Twb_AddButton* b : W.FRemoveButtons) n += b->FVisible ? 1 : 0;
    return n;
  }
};

TEST_F(SectFeatures, AFoundingModeGivesItsRowAndTenPoints) {
  // Row 7 mixes -50, 20 and -30, so values shifted by a column would show at its start.
  TDorv_MyFactionFeature& window = OpenWindow(7);
  EXPECT_EQ(window.FPoints, 10);
  EXPECT_EQ(std::vector<int16_t>(std::begin(window.FValues), std::end(window.FValues)),
            (std::vector<int16_t>{-50, 20, -30, -30, -30, -30, -30, -30, -30, -30}));
  EXPECT_EQ(VisibleAdds(window), 10);
  EXPECT_EQ(VisibleRemoves(window), 0);
  window.RemovePoint(4);  // not raised: nothing
  EXPECT_EQ(window.FValues[3], -30);
  EXPECT_EQ(window.FPoints, 10);
  // Ten points on feature 4, which is index 3, use up the whole pool: -30 + 10 = -20.
  for (int k = 0; k < 10; ++k) window.AddPoint(4);
  EXPECT_EQ(window.FValues[3], -20);
  EXPECT_EQ(window.FPoints, 0);
  EXPECT_EQ(VisibleAdds(window), 0);
  EXPECT_EQ(window.FColours[3], TDorv_MyFactionFeature::Raised);
  window.AddPoint(4);  // no points left
  EXPECT_EQ(window.FValues[3], -20);
  window.Confirm();
  // After the points byte 00 come CE FF for -50, 14 00 for 20, E2 FF for -30 and EC FF for the
  // raised -20.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 14 00 CE FF 14 00 E2 FF EC FF E2 FF E2 FF E2 FF E2 FF"
                                                 " E2 FF E2 FF")});
  // The slot is checked here instead of the reference, which no longer refers to a live window.
  EXPECT_FALSE(Dorv_MyFactionFeature);
}

TEST_F(SectFeatures, TakingPointsBackRestoresColourAndButtons) {
  TDorv_MyFactionFeature& window = OpenWindow(1);
  window.AddPoint(1);
  window.AddPoint(1);
  EXPECT_TRUE(window.FRemoveButtons[0]->FVisible);
  // After this first step the value is -49 and still counts as raised; the second one reaches the
  // start value.
  window.RemovePoint(1);
  window.RemovePoint(1);
  EXPECT_EQ(window.FValues[0], -50);
  EXPECT_EQ(window.FColours[0], TDorv_MyFactionFeature::Unchanged);
  EXPECT_FALSE(window.FRemoveButtons[0]->FVisible);
  window.AddPoint(2);
  window.Reset();
  EXPECT_EQ(window.FPoints, 10);
  EXPECT_EQ(window.FValues[1], -50);
  EXPECT_EQ(VisibleRemoves(window), 0);
}

TEST_F(SectFeatures, CurrentValuesWithoutPointsShowNoButtons) {
  // No points, then 05 00 for 5 and FD FF for -3.
  const std::string data = Hex("00 05 00 FD FF 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00");
  TDorv_MyFactionFeature& window = OpenWindow(0, data);
  EXPECT_EQ(window.FValues[0], 5);
  EXPECT_EQ(window.FValues[1], -3);
  EXPECT_EQ(VisibleAdds(window) + VisibleRemoves(window), 0);
  window.Confirm();
  // Unchanged values go out just as they came in, which ties the layout Confirm writes to the one
  // Open reads.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 14") + data});
}

TEST_F(SectFeatures, AModeOutsideTheTableOpensEmpty) {
  // 13 is the first mode past the table and 255 the largest a byte can hold.
  for (const uint8_t mode : {13, 255}) {
    TDorv_MyFactionFeature& window = OpenWindow(mode);
    EXPECT_EQ(window.FPoints, 0);
    EXPECT_EQ(window.FValues[1], 0);
  }
}

TEST_F(SectFeatures, AValueAtTheTopOfItsRangeTakesNoPoint) {
  // Two points, the first feature at 32767: a press there keeps the value and
  // the points; the second feature still takes one.
  TDorv_MyFactionFeature& window =
      OpenWindow(0, Hex("02 FF 7F 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"));
  window.AddPoint(1);
  EXPECT_EQ(window.FValues[0], 32767);
  EXPECT_EQ(window.FPoints, 2);
  // A refused press must not leave a remove button behind, as there is no point to take back.
  EXPECT_FALSE(window.FRemoveButtons[0]->FVisible);
  window.AddPoint(2);
  EXPECT_EQ(window.FValues[1], 1);
  EXPECT_EQ(window.FPoints, 1);
}

// The buttons as the player presses them: a point on "剑" twice, Cancel
// takes both back; one point again and OK sends the values and closes.
TEST_F(SectFeatures, CancelTakesThePointsBackAndOKSendsTheValues) {
  const ScopedMenuPictures pictures({}, SolidButtonStrips({"new005", "new006", "yes001", "yes002"}, 48, 20));
  Surface screen{800, 600};
  // BackSurface is global and the screen is local to this test, so the old pointer has to be put
  // back before the test ends.
  Surface* const saved = BackSurface;
  BackSurface = &screen;
  TDorv_MyFactionFeature& window = OpenWindow(7);
  // The frame is painted between the move and the press because hovering is determined in
  // PaintAndHitTest. Coordinates are relative to the window.
  const auto press = [&](int32_t X, int32_t Y) {
    MenuHandler->MouseMove(0, window.FLeft + X, window.FTop + Y);
    MenuHandler->BeginFrame();
    MenuHandler->Paint();
    MenuHandler->MouseDown(0, 0, window.FLeft + X, window.FTop + Y);
    MenuHandler->MouseUp(0, 0, window.FLeft + X, window.FTop + Y);
  };
  // Index 3 is feature 4. An offset of 7 hits the middle of the 15 x 15 button.
  const Twb_AddButton& sword = *window.FAddButtons[3];
  press(sword.FLeft + 7, sword.FTop + 7);
  press(sword.FLeft + 7, sword.FTop + 7);
  EXPECT_EQ(window.FValues[3], -28);
  EXPECT_EQ(window.FPoints, 8);
  // The middle of the Cancel button: 261 + 24 and 170 + 10.
  press(285, 180);  // Cancel
  EXPECT_EQ(window.FValues[3], -30);
  EXPECT_EQ(window.FPoints, 10);
  EXPECT_TRUE(Sent().empty());
  press(sword.FLeft + 7, sword.FTop + 7);
  press(230, 180);  // OK
  // One of ten points is spent, so the points byte is 09 and the fourth value is E3 FF, -29.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("A1 14 09 CE FF 14 00 E2 FF E3 FF E2 FF E2 FF E2 FF E2 FF"
                                                 " E2 FF E2 FF")});
  EXPECT_FALSE(Dorv_MyFactionFeature);
  BackSurface = saved;
}
