/*
 * Tests the bullet loading window through the list form that opens it: a gun is chosen by its
 * 1-based number, the two grids are clicked or dropped on through their own handlers, and the
 * frames sent are compared byte for byte. The fixture first builds the forms and two guns, one
 * empty and one partly loaded. The tests set TickClock by hand, so the spacing of clicks does not
 * depend on real time.
 */
#include "skills/advanced/GunBulletLoaded.h"

#include <gtest/gtest.h>

#include "frame/dorv_form.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/dorv_grid.h"
#include "ui/wb_menu.h"
#include "ui/wb_scroll.h"

namespace {

class GunBullets : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    CommandForm = std::make_unique<Twb_CommandForm>();
    Dorv_Form = std::make_unique<TDorv_Form>();
    Item(Tpelk_GunBulletLoaded::Bullet, 18);
    // Gun 2: capacity 6 with 2 loaded.
    CommandForm->FGuns.push_back(Rpelk_GunInfo{"A", "1", 11001, 3, 1, 3, 0, 3});
    CommandForm->FGuns.push_back(Rpelk_GunInfo{"B", "5", 0x1234, 0x0506, 7, 6, 2, 4});
  }
  // The window is closed while the menu handler and both forms still exist, and the handler's
  // queues are flushed before it is destroyed; the base fixture goes last, the reverse of SetUp.
  void TearDown() override {
    if (GunBulletLoaded) GunBulletLoaded->CloseForm();
    MenuHandler->FlushQueues();
    MenuHandler.reset();
    Dorv_Form.reset();
    CommandForm.reset();
    OwnRoleFixture::TearDown();
  }
  // Use this only for a gun whose window does open, since the result is dereferenced unchecked.
  // Gun 2 is FGuns[1].
  Tpelk_GunBulletLoaded& Open(int Gun) {
    Dorv_Form->GunLoadChoice(Gun);
    return *GunBulletLoaded;
  }
  static int Filled(const TDorv_Grid* Grid) {
    int n = 0;
    for (const TGridItemEntry& e : Grid->FPages[0]) n += e.Code != 0;
    return n;
  }
};

// Both frames carry the values of gun "B" from SetUp, low byte first: 0x1234 as 34 12, 0x0506 as
// 06 05, then 07. The bullet is not named in them; only the second byte tells loading (07) from
// unloading (08).
const std::string Load = Hex("A3 07 34 12 06 05 07"), Unload = Hex("A3 08 34 12 06 05 07");

}  // namespace

TEST_F(GunBullets, NoBulletAnywhereOpensNothing) {
  Dorv_Form->GunLoadChoice(1);
  EXPECT_EQ(LastNotice(), GB("你身上没有子弹可装填, 这把枪也没有子弹可取出"));
  EXPECT_FALSE(GunBulletLoaded);
  Dorv_Form->GunLoadChoice(3);  // no such gun
  Dorv_Form->GunLoadChoice(0);
  EXPECT_FALSE(GunBulletLoaded);
}

TEST_F(GunBullets, TheMagazineShowsCapacityAndLoadedBullets) {
  Put(3, 0, Tpelk_GunBulletLoaded::Bullet, 11, 1);
  Put(3, 2, Tpelk_GunBulletLoaded::Bullet, 12, 1);
  Tpelk_GunBulletLoaded& w = Open(2);
  EXPECT_EQ(CommandForm->FGunNumber, 2);
  EXPECT_EQ(w.FMagazineSize, 6);
  // Six places are more than the four rows shown, so a scroll bar is expected; the gun with three
  // places below gets three rows and none.
  EXPECT_EQ(w.FMagazine->FCells.at(0).size(), 4u);  // rows
  EXPECT_NE(w.FMagazine->FScrollBar, nullptr);
  EXPECT_EQ(Filled(w.FMagazine), 2);
  EXPECT_EQ(w.FMagazine->FPages[0][0].State, Tpelk_GunBulletLoaded::LoadedState);
  EXPECT_EQ(w.FCarried, 2);
  EXPECT_EQ(Filled(w.FBagGrid), 2);
  EXPECT_EQ(MenuHandler->FModalForm, &w);
}

TEST_F(GunBullets, TheMagazineBarSitsInItsFrameInsideTheWindow) {
  Put(3, 0, Tpelk_GunBulletLoaded::Bullet, 11, 1);
  Tpelk_GunBulletLoaded& w = Open(2);
  ASSERT_NE(w.FMagazine->FScrollBar, nullptr);
  const TDorv_ScrollBar& bar = *w.FMagazine->FScrollBar;
  const TRect window = w.ScreenRect(), track = bar.ScreenRect();
  EXPECT_EQ(track.Left, window.Left + 429);  // the frame "itmscrl"
  EXPECT_EQ(track.Top, window.Top + 200);
  EXPECT_EQ(track.Bottom - track.Top, 168);
  EXPECT_LE(track.Right, window.Right);
  // Its arrows lie on the track.
  EXPECT_EQ(bar.FDownButton->ScreenRect().Left, track.Left + 4);
  EXPECT_EQ(bar.FUpButton->ScreenRect().Left, track.Left + 4);
}

TEST_F(GunBullets, RightClicksAreSpacedAndAFullMagazineRefuses) {
  Put(3, 0, Tpelk_GunBulletLoaded::Bullet, 11, 1);
  Put(3, 1, Tpelk_GunBulletLoaded::Bullet, 12, 1);
  Tpelk_GunBulletLoaded& w = Open(2);
  const uint32_t opened = TickClock;
  TickClock = opened + 300;
  // At 300 ms after opening the click is ignored; at exactly 500 ms it goes through, so the limit
  // itself is allowed.
  w.FBagGrid->OnCellRightClick(Tpelk_GunBulletLoaded::Bullet, 11, 1, 1, 0, "");
  EXPECT_TRUE(Sent().empty());
  TickClock = opened + 500;
  w.FBagGrid->OnCellRightClick(Tpelk_GunBulletLoaded::Bullet, 11, 1, 1, 0, "");
  EXPECT_EQ(Sent(), (std::vector<std::string>{Load}));
  EXPECT_EQ(w.FCarried, 1);
  EXPECT_EQ(Filled(w.FBagGrid), 1);
  EXPECT_EQ(Filled(w.FMagazine), 3);
  // Dragging has no spacing.
  EXPECT_TRUE(w.FMagazine->OnDropCheck(Tpelk_GunBulletLoaded::Bullet, 12, 1, 0, 1, ""));
  EXPECT_EQ(Sent().size(), 2u);
  TickClock += 500;
  w.FMagazine->OnCellRightClick(Tpelk_GunBulletLoaded::Bullet, 11, 1, 1, 2, "");
  EXPECT_EQ(Sent().back(), Unload);
  // Two bullets at the start, one clicked in, one dragged in and one taken out leave one. The
  // window counts this itself, as no server answer is played here.
  EXPECT_EQ(w.FCarried, 1);

  // No free place: both ways refused, taking out still works.
  CommandForm->FGuns[1].Free = 0;
  ClearSent();
  // The spacing has to be over here, so that the refusal below can only come from the full
  // magazine.
  TickClock += 500;
  EXPECT_FALSE(w.FMagazine->OnDropCheck(Tpelk_GunBulletLoaded::Bullet, 12, 1, 0, 1, ""));
  w.FBagGrid->OnCellRightClick(Tpelk_GunBulletLoaded::Bullet, 11, 1, 1, 0, "");
  EXPECT_EQ(LastNotice(), GB("你的枪枝已无法再装填子弹了"));
  EXPECT_TRUE(Sent().empty());
  EXPECT_TRUE(w.FBagGrid->OnDropCheck(Tpelk_GunBulletLoaded::Bullet, 0, 0, 0, 0, ""));
  EXPECT_EQ(Sent(), (std::vector<std::string>{Unload}));
}

TEST_F(GunBullets, SmallMagazinesHaveOneCellPerPlace) {
  Put(3, 0, Tpelk_GunBulletLoaded::Bullet, 11, 1);
  Tpelk_GunBulletLoaded& w = Open(1);
  EXPECT_EQ(w.FMagazineSize, 3);
  EXPECT_EQ(w.FMagazine->FCells.at(0).size(), 3u);  // rows
  EXPECT_EQ(w.FMagazine->FScrollBar, nullptr);
  EXPECT_EQ(Filled(w.FMagazine), 0);
}
