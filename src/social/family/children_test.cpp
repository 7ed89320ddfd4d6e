/*
 * Tests the children on the map at the level of single calls: the press on a child that opens its
 * menu, the actors' movement and slots, and what is planned or listed for drawing. An actor test
 * builds a world, adds children through the shared ChildManager, sets their fields directly, then
 * moves TickClock and ticks the manager, so results depend on test time alone. A child's id is its
 * parent's number plus IdOffset, and the manager's calls differ in which of the two they take.
 * References to actors hold only while the manager keeps the child, so tests in which one leaves
 * look it up again by id.
 */
#include "social/family/children.h"
#include "social/family/child_windows.h"

#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/chat_window.h"
#include "testkit/toolkit_harness.h"
#include "testkit/child_route_writer.h"
#include "testkit/child_world.h"
#include "scene/wb_mapctrl.h"
#include "testkit/cart_view_fixture.h"
#include "platform/tick_clock.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Gives the press tests a player, number 1234, and the window toolkit, without any ChildManager:
// the children here are plain locals.
class ChildPress : public ::testing::Test {
protected:
  ChildPress() {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1234;
  }
  // The menu goes first, while the role and the toolkit still exist; H, being a member, is
  // destroyed only after this body has run.
  ~ChildPress() override {
    KidsMenu.reset();
    OwnRole.reset();
  }
  ToolkitHarness H;
};

}  // namespace

// Three conditions are taken in turn: whose child it is, whether a modal window is up, and whether
// the menu is already open.
TEST_F(ChildPress, OnlyTheOwnChildOpensTheMenuOnce) {
  TDorv_ChildMan other(4321 + TDorv_ChildMan::IdOffset);
  // Parent 4321 is not the player 1234, so the press must do nothing.
  other.OpenMenuOnClick();
  EXPECT_FALSE(KidsMenu);

  TDorv_ChildMan own(1234 + TDorv_ChildMan::IdOffset);
  TestWindow modal(0, 0, 10, 10);
  MenuHandler->AddForm(&modal);
  MenuHandler->SetModal(true, &modal);
  own.OpenMenuOnClick();
  EXPECT_FALSE(KidsMenu);
  // The modal state has to be lifted here, or the next press would be refused for the same reason
  // as the last.
  MenuHandler->SetModal(false, nullptr);

  // Mode 7 does not keep the menu shut: it opens all the same, and one notice is queued beside it.
  own.Mode = 7;
  own.OpenMenuOnClick();
  ASSERT_TRUE(KidsMenu);
  EXPECT_TRUE(MenuHandler->IsRegistered(KidsMenu.get()));
  H.Tick();
  EXPECT_TRUE(KidsMenu->FVisible);
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("请先停止小孩做技能状态"));
  // The raw pointer is kept to show that the second press leaves the same menu object in place
  // instead of making a new one.
  TDorv_KidsMenu* menu = KidsMenu.get();
  own.OpenMenuOnClick();  // the menu is open: nothing more
  EXPECT_EQ(KidsMenu.get(), menu);
  EXPECT_EQ(QueuedNotices().size(), 1u);
}

// --- The actors -----------------------------------------------------------------

namespace {

// Takes the parent's number, not the child's id. It needs a free slot, since AddChild answers -1
// on a full table and the result is dereferenced unchecked. The reference dies with the child's
// removal or the manager's replacement.
TDorv_ChildMan& NewChild(int32_t ManId) {
  return *ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(ManId)));
}

}  // namespace

TEST(ChildActors, AWalkCovers130PixelsASecondAndEndsOnItsDestination) {
  ChildWorld world;
  struct Case {
    int32_t FromX, ToX;
    int32_t After1s;
  } cases[] = {
      {100, 300, 230},  // right, even destination
      {100, 301, 230},  // right, odd: the parity shift comes before the clamp
      {300, 101, 170},  // left, odd: one pixel short for a tick, then on it
  };
  for (const Case& c : cases) {
    // A new manager for each case, so that child 2001 starts afresh with nothing left over from
    // the previous walk.
    ChildManager = std::make_unique<TDorv_ChildManager>();
    TDorv_ChildMan& child = NewChild(2001);
    child.PlaceAt(c.FromX, 100, 0);
    child.WalkTo(c.ToX, 100);
    world.Run(1000);
    EXPECT_EQ(child.X, c.After1s) << c.ToX;
    // Tracks the extreme X in the walking direction, so an overshoot that is corrected on a later
    // tick would still show. The 200 px walks need about 1.5 s; the loop allows 4 s more before
    // giving up.
    int32_t farthest = child.X;
    for (int i = 0; i < 200 && child.Action == TDorv_ChildMan::Walk; ++i) {
      world.Run(20);
      farthest = c.ToX > c.FromX ? std::max(farthest, child.X) : std::min(farthest, child.X);
    }
    EXPECT_EQ(child.Action, TDorv_ChildMan::Stand) << c.ToX;
    EXPECT_EQ(child.X, c.ToX);
    EXPECT_EQ(child.Y, 100);
    EXPECT_EQ(farthest, c.ToX) << "never past the destination";
  }
}

TEST(ChildActors, AJumpLandsOnItsDestinationWhenItsHeightTurns) {
  ChildWorld world;
  TDorv_ChildMan& child = NewChild(2001);
  child.PlaceAt(200, 200, 0);
  child.JumpTo(500, 260);
  ASSERT_EQ(child.Action, TDorv_ChildMan::Jump);
  ASSERT_LT(child.JumpVZ, 0);
  // JumpVZ is negative on the way up, so the product is a positive time in milliseconds: a JumpVZ
  // of -0.4 would land after 500 ms. The clock is set 2 ms to either side of that moment, which
  // leaves room for rounding.
  const uint32_t landing = uint32_t(-1250 * child.JumpVZ);
  const uint32_t start = TickClock;
  TickClock = start + landing - 2;
  ChildManager->Tick();
  EXPECT_EQ(child.Action, TDorv_ChildMan::Jump);
  EXPECT_NE(std::make_pair(child.X, child.Y), std::make_pair(500, 260));
  TickClock = start + landing + 2;
  ChildManager->Tick();
  EXPECT_EQ(child.Action, TDorv_ChildMan::Stand);
  EXPECT_EQ(std::make_pair(child.X, child.Y), std::make_pair(500, 260));
}

TEST(ChildActors, TheOwnTravellerReportsEveryFiveMinutes) {
  ChildWorld world;
  TDorv_ChildMan& own = NewChild(ChildWorld::OwnId);
  ASSERT_EQ(ChildManager->FOwnChild, &own);
  own.Mode = 5;
  own.ReportTime = TickClock;
  // The limit is exclusive: with exactly the interval elapsed nothing is sent, and one millisecond
  // more sends the two-byte request 164/29.
  TickClock += TDorv_ChildMan::ReportIntervalMs;
  ChildManager->Tick();
  EXPECT_TRUE(world.ChildRequests().empty());
  TickClock += 1;
  ChildManager->Tick();
  EXPECT_EQ(world.ChildRequests(), std::vector<std::string>{std::string("\xA4\x1D", 2)});
}

// The points lie 130 px apart, so each leg takes about a second and polling every 20 ms misses no
// value of RoutePos. From point 5 to point 19 is 14 legs, well inside the 40 s the loop allows.
// The end stands at X = 100 + 130 * 19 = 2570.
TEST(ChildActors, AWalkerPutOnAPointWalksOnToTheLineEnd) {
  ChildWorld world;
  TDorv_ChildMan& child = NewChild(2001);
  child.Mode = 5;
  ChildRoute->GetRoute(121, child.Route);
  child.StartRouteAt(5);
  std::vector<int> reached{child.RoutePos};
  for (int i = 0; i < 2000 && child.Action == TDorv_ChildMan::Walk; ++i) {
    world.Run(20);
    if (child.RoutePos != reached.back()) reached.push_back(child.RoutePos);
  }
  std::vector<int> expected;
  for (int p = 5; p <= 18; ++p) expected.push_back(p);
  expected.push_back(20);  // point 19 is the line's end: to no city, it stands there
  EXPECT_EQ(reached, expected);
  EXPECT_EQ(child.X, 100 + 130 * 19);
  EXPECT_TRUE(ChildManager->GetChild(0));
}

TEST(ChildActors, AWalkerIntoACityLeavesTheMapAtItsLineEnd) {
  ChildWorld world(1000, 1300);
  TDorv_ChildMan& child = NewChild(2001);
  child.Mode = 5;
  ChildRoute->GetRoute(121, child.Route);
  child.StartRouteAt(17);
  // Two legs remain from point 17, about 2 s of walking, so 5 s takes the child past the end. The
  // actor is gone by then, so the checks go by id and do not touch the reference.
  world.Run(5000);
  EXPECT_EQ(ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(2001)), -1);
  EXPECT_EQ(ChildManager->FUsed, 0);
}

TEST(ChildActors, TheOwnChildsLastLegWithoutACityPathReportsZeroAndStands) {
  ChildWorld world;
  TDorv_ChildMan& own = NewChild(ChildWorld::OwnId);
  own.Mode = 5;
  ChildManager->FRouteStep = 2;
  ChildRoute->GetRoute(121, own.Route);
  // Starting the report interval now keeps the periodic report out of the requests, so the one
  // found below comes from the arrival.
  own.ReportTime = TickClock;
  own.StartRouteAt(18);
  world.Run(3000);
  // The length is given because the request ends in two zero bytes, which a plain C string would
  // drop. The run goes on for about 2 s after the arrival, so this also shows that the request is
  // sent once.
  EXPECT_EQ(world.ChildRequests(), std::vector<std::string>{std::string("\xA4\x1C\x00\x00", 4)});
  EXPECT_EQ(own.Action, TDorv_ChildMan::Stand);
  EXPECT_EQ(own.CityPath, 255);
}

// Slot 0 fades out for good (effect 3), slot 1 walks, and slot 2 fades back in (effect 2). Both
// fades take 24 steps: after 23 the leaving child is still there, and the 24th removes it while
// the returning one becomes fully clear.
TEST(ChildActors, ALeavingFadeFreesItsActorAndTheOthersTickOn) {
  ChildWorld world;
  NewChild(2001);
  TDorv_ChildMan& stays = NewChild(2002);
  stays.PlaceAt(100, 100, 0);
  stays.WalkTo(1000, 100);
  ChildManager->StartEffect(0, 3);
  ChildManager->StartEffect(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(2003)), 2);
  for (int step = 0; step < 23; ++step) world.Run(101, 101);
  EXPECT_GE(ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(2001)), 0);
  EXPECT_EQ(ChildManager->GetChild(2)->Fade, 10);  // a return clears up in steps of 10
  world.Run(101, 101);
  EXPECT_EQ(ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(2001)), -1);
  EXPECT_EQ(ChildManager->GetChild(2)->Fade, 0);
  EXPECT_EQ(ChildManager->GetChild(2)->EffectFlags, 0);
  world.Run(1000);  // no later tick reaches the freed actor (ASan)
  EXPECT_GT(stays.X, 100);
  // Two children are left, yet FUsed is 3: it is one past the highest occupied slot, not a count,
  // so the gap at slot 0 stays inside it.
  EXPECT_EQ(ChildManager->FUsed, 3);
}

TEST(ChildActors, SlotsAreReusedFirstEmptyAndAFullTableMakesNoActor) {
  ChildWorld world;
  // Parent n + 1 lands in slot n, which is why removing parents 11 and 6 below frees slots 10 and
  // 5.
  for (int32_t n = 0; n < TDorv_ChildManager::Capacity; ++n) ASSERT_EQ(ChildManager->AddChild(n + 1 + TDorv_ChildMan::IdOffset), n);
  EXPECT_EQ(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(9999)), -1);
  // 191/82 into the full table: no actor, nothing indexed with -1.
  TChildRecordFields fields;
  fields.Id = TDorv_ChildMan::ChildIdOf(9999);
  ChildManager->LoadChildList(ChildRecordBytes(fields));
  EXPECT_EQ(ChildManager->IndexOfChild(fields.Id), -1);
  ChildManager->RemoveChild(TDorv_ChildMan::IdOffset + 11);
  ChildManager->RemoveChild(TDorv_ChildMan::IdOffset + 6);
  // The lower slot is taken although slot 10 was freed first; slot 10 is then the next free one.
  EXPECT_EQ(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(9999)), 5);
  EXPECT_EQ(ChildManager->FreeSlot(), 10);
}

TEST(ChildActors, EnteringAMapKeepsTheOwnChildInItsSlot) {
  ChildWorld world;
  NewChild(2001);
  NewChild(2002);
  TDorv_ChildMan& own = NewChild(ChildWorld::OwnId);
  NewChild(2003);
  ChildManager->ClearOthers();
  // The own child is not moved down: slots 0 and 1 are empty, but slot 2 still holds FUsed at 3.
  // Once the own child is removed, only slot 0 is occupied and FUsed falls to 1.
  EXPECT_EQ(ChildManager->FUsed, 3);
  EXPECT_EQ(ChildManager->GetChild(2), &own);
  EXPECT_EQ(ChildManager->IndexOfChild(own.Id), 2);
  EXPECT_EQ(ChildManager->IndexOfChild(TDorv_ChildMan::ChildIdOf(2001)), -1);
  EXPECT_EQ(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(2001)), 0);
  ChildManager->RemoveChild(own.Id);
  // The manager's shortcut to the own child must be cleared with the actor, or it would point at a
  // freed object.
  EXPECT_EQ(ChildManager->FOwnChild, nullptr);
  EXPECT_EQ(ChildManager->FUsed, 1);
}

TEST(ChildActors, ChildrenFollowTheirParentsOnlyWhileWithThem) {
  ChildWorld world;
  TDorv_ChildMan& with = NewChild(2001);
  TDorv_ChildMan& busy = NewChild(2002);
  busy.Mode = 1;
  with.PlaceAt(100, 100, 0);
  busy.PlaceAt(100, 100, 0);
  // FollowTo takes the child's id, while SetChildSpeed further down takes the parent's number. The
  // destination is near the given point rather than on it, hence the tolerance.
  ChildManager->FollowTo(with.Id, 600, 400, 2);
  ChildManager->FollowTo(busy.Id, 600, 400, 2);
  EXPECT_EQ(with.Action, TDorv_ChildMan::Walk);
  EXPECT_LE(std::abs(with.DestX - 600) + std::abs(with.DestY - 400), 120);
  EXPECT_EQ(busy.Action, TDorv_ChildMan::Stand);
  ChildManager->SetChildSpeed(2001, 500);
  // Travelling counts as being away just as mode 1 does: the parent's speed is not passed on, and
  // the child keeps the 260 it was created with.
  busy.Mode = 5;
  ChildManager->SetChildSpeed(2002, 500);
  EXPECT_EQ(with.Speed, 500);
  EXPECT_EQ(busy.Speed, 260);
}

// The ship panel's deck positions and walks move only a child with its parent.
TEST(ChildActors, OnlyAChildWithItsParentGoesOnHisDeck) {
  ChildWorld world;
  TDorv_ChildMan& with = NewChild(2001);
  TDorv_ChildMan& busy = NewChild(2002);
  busy.Mode = 1;
  for (TDorv_ChildMan* child : {&with, &busy}) {
    child->PlaceAt(100, 100, 0);
    child->DeckX = 50;
    child->DeckY = 60;
  }
  // These calls take the parent's number. Both children get the same sequence, so the mode alone
  // makes the difference.
  for (int32_t man : {2001, 2002}) {
    ChildManager->SetOnBoat(man, 1);
    ChildManager->SetBoatPosition(man, 300, 300);
    ChildManager->MoveChildOnBoat(1, man, 2, 400, 300);
  }
  EXPECT_EQ(with.BoatId, 1);
  EXPECT_EQ(with.Action, TDorv_ChildMan::Walk);
  EXPECT_EQ(busy.BoatId, 0);
  EXPECT_EQ(busy.Action, TDorv_ChildMan::Stand);
  EXPECT_EQ(busy.DeckX, 50);
  EXPECT_EQ(busy.DeckY, 60);
  ChildManager->MoveChildOnBoat(2, 2002, 2, 400, 300);
  EXPECT_EQ(busy.DeckX, 50);
  // One that got busy aboard still comes off with its parent.
  with.Mode = 2;
  // Boarding depends on the mode but leaving must not, or a child that became busy on deck would
  // keep its BoatId after the parent has gone ashore.
  ChildManager->SetOnBoat(2001, 0);
  EXPECT_EQ(with.BoatId, 0);
}

// --- Drawing ---------------------------------------------------------------------

TEST(ChildDrawing, AChildOnItsParentsCartIsSeenOnlyFromACarriage) {
  ChildWorld world;
  PutCartManager();
  TDorv_ChildMan& child = NewChild(2001);
  child.PlaceAt(300, 300, 0);
  child.CartId = 42;
  EXPECT_EQ(child.PlanFigure(100, 100).Kind, TChildFigureCall::None);
  SetCartInsideView(true);
  const TChildFigureCall call = child.PlanFigure(100, 100);
  EXPECT_EQ(call.Kind, TChildFigureCall::Role);
  EXPECT_FALSE(call.Small);
  EXPECT_EQ(std::make_pair(call.X, call.Y), std::make_pair(200, 200));
  FreeCartManager();
}

// The figure number picks the drawing: 12345 is a sprite of its own, with pose 2 standing and 1
// walking; 41500 / 1000 = 41 falls back to the child's Body, 3, when walking; 9000 is drawn as a
// role with picture 9000 in pose 7.
TEST(ChildDrawing, ADisguisedChildTakesItsFiguresLookAndPose) {
  ChildWorld world;
  TDorv_ChildMan& child = NewChild(2001);
  child.Body = 3;
  child.Disguised = 1;
  struct Case {
    uint16_t Figure;
    bool Walking;
    TChildFigureCall::TKind Kind;
    int32_t Picture;
    uint8_t Pose;
  } cases[] = {
      {12345, false, TChildFigureCall::Sprite, 12345, 2},
      {12345, true, TChildFigureCall::Sprite, 12345, 1},
      {41500, true, TChildFigureCall::Role, 3, 1},  // thousands 41 walk in their own body
      {9000, false, TChildFigureCall::Role, 9000, 7},
  };
  for (const Case& c : cases) {
    child.Figure = c.Figure;
    child.PlaceAt(300, 300, 0);
    if (c.Walking) child.WalkTo(600, 300);
    const TChildFigureCall call = child.PlanFigure(0, 0);
    EXPECT_EQ(call.Kind, c.Kind) << c.Figure;
    EXPECT_EQ(call.Picture, c.Picture) << c.Figure;
    EXPECT_EQ(call.Pose, c.Pose) << c.Figure;
    EXPECT_TRUE(call.Small);  // the open map draws children small
  }
}

// Steps 0 to 14 run down the first strip in 200 px frames, 15 to 23 down the second in 120 px
// ones: step 14 starts at 14 * 200 = 2800, step 23 at (23 - 15) * 120 = 960. The child is at (400,
// 300) on screen, so the first frames sit at (400 - 100, 300 - 150) and the second at (400 - 60,
// 300 - 60).
TEST(ChildDrawing, FadeFramesRunThroughTheTwoStrips) {
  ChildWorld world;
  TDorv_ChildMan& child = NewChild(2001);
  child.PlaceAt(500, 400, 0);
  struct Case {
    uint8_t Step;
    int32_t Picture, Top, Bottom, Width, X, Y;
  } cases[] = {
      {0, 0, 0, 200, 200, 300, 150},
      {14, 0, 2800, 3000, 200, 300, 150},
      {15, 1, 0, 120, 120, 340, 240},
      {23, 1, 960, 1080, 120, 340, 240},
  };
  for (const Case& c : cases) {
    child.EffectStep = c.Step;
    int32_t picture = -1, top = -1, bottom = -1, width = -1, x = -1, y = -1;
    child.FadeFrame(100, 100, picture, top, bottom, width, x, y);
    EXPECT_EQ(std::vector<int32_t>({picture, top, bottom, width, x, y}),
              std::vector<int32_t>({c.Picture, c.Top, c.Bottom, c.Width, c.X, c.Y}))
        << int(c.Step);
  }
}

TEST(ChildDrawing, TheModeIconStepsEvery240Ms) {
  ChildWorld world;
  TDorv_ChildMan& child = NewChild(2001);
  child.Mode = 4;
  child.IconTime = TickClock;
  std::vector<int32_t> frames;
  for (int i = 0; i < 8; ++i) {
    // Two draws make 242 ms, just over the 240 needed, so every second draw steps the icon; after
    // frame 2 it wraps to 0.
    TickClock += 121;
    child.DrawModeIcon(0, 0);
    frames.push_back(child.IconFrame);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2, 2, 0, 0, 1}));
  child.Mode = 5;  // no icon: no step
  TickClock += 1000;
  child.DrawModeIcon(0, 0);
  EXPECT_EQ(child.IconFrame, 1);
}

// With the view's top left at (1000, 500), the sides allow 45 px beyond an 800 px wide view, both
// limits included, and a child 630 px below the top is still listed. There is no margin above: one
// pixel over the top edge is out.
TEST(ChildDrawing, OnlyVisibleChildrenOfThisMapInsideTheViewAreListed) {
  ChildWorld world;
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  struct Case {
    int32_t X, Y;
    uint16_t Map;
    uint8_t Visible;
    bool Listed;
  } cases[] = {
      {1000 - 45, 500, 1000, 1, true},  {1000 - 46, 500, 1000, 1, false}, {1000 + 845, 500, 1000, 1, true},
      {1500, 500 + 630, 1000, 1, true}, {1500, 500 - 1, 1000, 1, false}, {1500, 700, 2000, 1, false},
      {1500, 700, 1000, 0, false},
  };
  int32_t n = 0;
  for (const Case& c : cases) {
    TDorv_ChildMan& child = NewChild(3000 + n++);
    child.PlaceAt(c.X, c.Y, 0);
    child.Map = c.Map;
    child.Visible = c.Visible;
  }
  ChildManager->AddToDrawList(1000, 500);
  for (int32_t i = 0; i < n; ++i) {
    bool listed = false;
    for (int32_t k = 0; k < MapCtrl->FDrawCount; ++k)
      listed |= MapCtrl->FDrawList[size_t(k)].Obj == ChildManager->GetChild(i);
    EXPECT_EQ(listed, cases[i].Listed) << i;
  }
  // Aboard the ship: a child with its parent is listed at its deck point,
  // a busy one only answers its slot.
  MapCtrl->ForgetDrawList();
  ChildManager->GetChild(1)->Mode = 2;
  // The argument is the parent's number and the answer is the child's slot, or -1 if there is
  // none. The answer does not tell whether the child was listed; only the draw count of 1 shows
  // that the busy one was left out.
  EXPECT_EQ(ChildManager->AddBoatChildToDrawList(3000), 0);
  EXPECT_EQ(ChildManager->AddBoatChildToDrawList(3001), 1);
  EXPECT_EQ(ChildManager->AddBoatChildToDrawList(4444), -1);
  EXPECT_EQ(MapCtrl->FDrawCount, 1);
  MapCtrl.reset();
}
