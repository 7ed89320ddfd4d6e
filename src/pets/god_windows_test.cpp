// The guardian god window and its point window: the services' checks and
// requests, the buttons' places, the point limits, the shown effect values
// and the state check that keeps an unusable record or index inert.
#include "pets/god_windows.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/menu_pictures.h"
#include "testkit/own_man.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/wire_frames.h"
#include "ui/wb_dialogs.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

using Strings = std::vector<std::string>;

// Puts a usable god into the stage controller's first record, opens the real windows over it and
// compares the requests and notices their methods leave. Shrine indexes count from 1 while
// FShrines counts from 0, so index 1 is record 0. Both windows live in globals that the menu
// handler also points to, so a form is unregistered before it is destroyed. Requests() and
// Notices() hand over what has gathered since they were last read, which lets one test check
// several steps in turn.
class GodWindows : public ItemWindowsFixture {
protected:
  GodWindows() {
    StageCtrl->FCurShrine = 1;
    Twb_StageCtrl::TShrineRecord& god = StageCtrl->FShrines[0];
    god.Kind = 3;
    god.Level = 4;
    god.Devotion = 80;
    god.FreePoints = 12;
    // Effects counts from 0, so this is effect 2.
    god.Effects[1] = 60;
  }
  ~GodWindows() override {
    for (Twb_Form* f : {static_cast<Twb_Form*>(Zov_God_Angel.get()), static_cast<Twb_Form*>(Zov_God_Angel_Point.get())})
      if (f) MenuHandler->RemoveForm(f);
    Zov_God_Angel.reset();
    Zov_God_Angel_Point.reset();
    MenuHandler->FlushQueues();
  }
  TZov_God_Angel& Window() {
    // Assigning the global destroys the previous window, so the handler has to drop its pointer
    // first.
    if (Zov_God_Angel) MenuHandler->RemoveForm(Zov_God_Angel.get());
    Zov_God_Angel = std::make_unique<TZov_God_Angel>();
    MenuHandler->AddForm(Zov_God_Angel.get());
    Zov_God_Angel->Show();
    return *Zov_God_Angel;
  }
  TZov_God_Angel_Point& PointWindow() {
    // OpenPoints closes the god window, so the reference from Window() must not be used after this
    // call.
    Window().OpenPoints();
    MenuHandler->FlushQueues();
    return *Zov_God_Angel_Point;
  }
  Twb_StageCtrl::TShrineRecord& God() { return StageCtrl->FShrines[0]; }
  // A press and release at (X, Y) of the screen, after a frame with the
  // mouse there.
  void PressAt(int32_t X, int32_t Y) {
    // The frame comes first because hit testing happens while painting.
    Frame(X, Y);
    MenuHandler->MouseDown(0, 0, X, Y);
    MenuHandler->MouseUp(0, 0, X, Y);
    MenuHandler->FlushQueues();
  }
};

// The buttons lie inside the windows' 8-pixel border: a press near the far
// corner of the follow button and of effect 1's "+" reaches them.
TEST_F(GodWindows, TheButtonsSitInsideTheBorder) {
  // Every pixel is filled, so a press close to a button's edge still lands on the picture.
  const auto opaque = [](int32_t W, int32_t H) {
    return BuildCachePicEntry(3 * W, H, std::vector<uint16_t>(size_t(3 * W * H), 0x7BEF));
  };
  const ScopedMenuPictures pictures({}, {{"m9_008", opaque(77, 29)}, {"lottery2", opaque(11, 11)}});
  Surface frame{800, 600};
  Surface* const saved = BackSurface;
  BackSurface = &frame;
  Window();
  // The press is 75 of 77 pixels across and 27 of 29 down. With the 8-pixel border left out of the
  // layout it would fall at 83 and 35, outside the button.
  PressAt(250 + 8 + 30 + 75, 60 + 8 + 312 + 27);
  EXPECT_EQ(Requests(), Strings{Hex("31 8F 01")});
  TZov_God_Angel_Point& w = PointWindow();
  PressAt(300 + 8 + 198 + 9, 60 + 8 + 74 + 24 + 9);
  // BackSurface points at a local, so it is restored before the test can return; an ASSERT placed
  // above this line could skip it.
  BackSurface = saved;
  EXPECT_EQ(w.FAllocated[0], 1);
}

TEST_F(GodWindows, PossessionNeedsDevotionEighty) {
  Window().Possess();
  EXPECT_EQ(Requests(), Strings{Hex("31 91 01")});
  EXPECT_FALSE(Zov_God_Angel) << "the window closes";
  God().Devotion = 79;
  Window().Possess();
  EXPECT_EQ(Notices(), Strings{GB("虔诚度不足，神力附体失败。")});
  EXPECT_TRUE(Zov_God_Angel) << "it stays open after a refusal";
  God().Devotion = 80;
  God().Possession = 1;
  Zov_God_Angel->Possess();
  EXPECT_TRUE(Requests().empty() && Notices().empty()) << "a possession runs";
  // It ends only for the possessing god.
  Zov_God_Angel->EndPossession();
  EXPECT_TRUE(Requests().empty());
  // The possessing god is matched by the record's kind, 3 here, not by its shrine index.
  OwnMan()->FPossessingGod = 3;
  Zov_God_Angel->EndPossession();
  EXPECT_EQ(Requests(), Strings{Hex("31 92")});
}

TEST_F(GodWindows, FollowAndDismiss) {
  // Index 2 and kind 5 differ on purpose: requests carry the index, while FFollowingGod holds the
  // kind.
  StageCtrl->FCurShrine = 2;
  StageCtrl->FShrines[1] = God();
  StageCtrl->FShrines[1].Kind = 5;
  Window().Dismiss();
  EXPECT_EQ(Notices(), Strings{GB("非跟随之守护神")});
  Zov_God_Angel->Follow();
  EXPECT_EQ(Requests(), Strings{Hex("31 8F 02")});
  OwnMan()->FFollowingGod = 5;
  Window().Follow();
  EXPECT_EQ(Notices(), Strings{GB("已有守护神跟随中")});
  Zov_God_Angel->Dismiss();
  EXPECT_EQ(Requests(), Strings{Hex("31 90 02")});
}

TEST_F(GodWindows, OfferingsNeedTheirItems) {
  Window().Offer();
  Zov_God_Angel->OfferFlowers();
  EXPECT_EQ(Notices(), (Strings{GB("无物品可供奉"), GB("无物品可供花")}));
  // There are still no flowers to give, so the changed notice shows that the count is checked
  // before the item.
  God().Flowers = 9;
  Zov_God_Angel->OfferFlowers();
  EXPECT_EQ(Notices(), Strings{GB("已超过供奉次数")});
}

TEST_F(GodWindows, AnUnusableRecordOrIndexLeavesEveryButtonInert) {
  const struct {
    uint8_t Index, Kind;
  } cases[] = {{1, 250}, {1, 0}, {1, 7}, {253, 3}, {3, 3}, {0, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Index) + "/" + std::to_string(c.Kind));
    StageCtrl->FCurShrine = c.Index;
    God().Kind = c.Kind;
    // Below 80, so a Possess that got past the state check would show up as a notice.
    God().Devotion = 10;
    TZov_God_Angel& w = Window();
    w.Offer();
    w.OfferFlowers();
    w.Follow();
    w.Dismiss();
    w.Possess();
    w.EndPossession();
    w.OpenPoints();
    Frame(400, 300);  // the paint draws the background alone
    EXPECT_TRUE(Requests().empty());
    EXPECT_TRUE(Notices().empty());
    EXPECT_FALSE(Zov_God_Angel_Point);
    EXPECT_TRUE(Zov_God_Angel);
  }
}

TEST_F(GodWindows, AnEffectOfSixtyTakesNinePoints) {
  TZov_God_Angel_Point& w = PointWindow();
  EXPECT_FALSE(Zov_God_Angel) << "the god window closes";
  EXPECT_EQ(w.FFree, 12);
  // Points go in while 60 plus those allocated is at most 68: the ninth is accepted at 68, the
  // tenth refused at 69.
  for (int i = 0; i < 10; ++i) w.Increase(2);
  EXPECT_EQ(w.FAllocated[1], 9);
  EXPECT_EQ(Notices(), Strings{GB("已达投点上限..")});
  w.Decrease(2);
  w.Decrease(1);  // nothing allocated there
  EXPECT_EQ(w.FAllocated[0], 0);
  w.Increase(6);
  // Nine points were taken, one given back and one spent on effect 6. Had the empty Decrease
  // returned a point, 4 would be left.
  EXPECT_EQ(w.FFree, 12 - 9);
  // OK asks with the window hidden; the answer shows it again and sends.
  w.Confirm();
  EXPECT_FALSE(w.FVisible);
  ASSERT_TRUE(OKCancelForm->FVisible);
  OKCancelForm->OKClick();
  // After the shrine index come six bytes, one for each effect in order: 8 points for effect 2 and
  // 1 for effect 6.
  EXPECT_EQ(Requests(), Strings{Hex("31 93 01 00 08 00 00 00 01")});
  EXPECT_FALSE(Zov_God_Angel_Point);
}

TEST_F(GodWindows, ConfirmingNothingClosesWithoutAQuestion) {
  TZov_God_Angel_Point& w = PointWindow();
  w.Increase(1);
  w.Decrease(1);
  w.Confirm();
  EXPECT_FALSE(OKCancelForm->FVisible);
  EXPECT_FALSE(Zov_God_Angel_Point);
  EXPECT_TRUE(Requests().empty());
  // A cancelled question shows the window again and sends nothing.
  PointWindow().Increase(1);
  // The window behind w is already destroyed, so the new one is reached through the global.
  Zov_God_Angel_Point->Confirm();
  OKCancelForm->CancelClick();
  ASSERT_TRUE(Zov_God_Angel_Point);
  EXPECT_TRUE(Zov_God_Angel_Point->FVisible);
  EXPECT_TRUE(Requests().empty());
}

TEST(GodEffectText, ShownValues) {
  // Effect 3 at 5 gives 20 tenths, shown as "2.0%". Zero drops the decimal but keeps the percent
  // sign, except for effect 1, which has none.
  const struct {
    int32_t Effect;
    uint8_t Value;
    const char* Text;
  } cases[] = {{1, 5, "35"},   {2, 5, "55"},   {3, 5, "2.0%"}, {4, 7, "2.8%"},
               {5, 7, "2.1%"}, {6, 1, "0.3%"}, {3, 0, "0%"},   {1, 0, "0"}};
  // The cast makes a failure print the value as a number; a uint8_t would be streamed as a
  // character.
  for (const auto& c : cases) EXPECT_EQ(GodEffectText(c.Effect, c.Value), c.Text) << c.Effect << " " << int(c.Value);
}

}  // namespace
