/*
 * Checks the child card from the wire bytes to the animation. CardList and PutDouble build message
 * bodies, which go through the same entry points the server's messages use, and the tests then
 * read the card's public fields. The animation tests move the harness clock and call Animate
 * themselves, with RandSeed set before opening because the card draws its random targets during
 * set-up.
 */
#include "social/family/view_child.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "platform/errors.h"
#include "platform/gb_text.h"
#include "platform/random.h"
#include "platform/record_bytes.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "testkit/chat_window.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_controls.h"

namespace {

// The defaults describe a valid boy of stage 1, so a test names only what matters to it.
// Designated initializers must follow the order of declaration here.
struct CardChild {
  uint16_t Id = 1;
  uint8_t Sex = 1, Stage = 1, Flag = 0, Father = 8, Mother = 8, Guardian = 0;
  const char* Name = "child";
};

// Writes the fields in the order ReadChildCardList reads them; a change to one needs the same
// change in the other.
std::string CardList(std::initializer_list<CardChild> Children) {
  std::string out;
  RecordWriter w(out);
  w.U8(uint8_t(Children.size()));
  for (const CardChild& c : Children) {
    w.U16(c.Id);
    w.U8(c.Guardian);
    w.U8(c.Sex);
    w.U8(c.Stage);
    w.U8(c.Flag);
    w.U32(34560 * 3);
    for (const std::string& name : {std::string(c.Name), std::string("dad"), std::string("mum")}) {
      TShortString<16> slot;
      slot.Assign(name);
      // The whole slot is written, length byte and unused places included, so a record keeps its
      // 63 bytes whatever the name.
      for (uint8_t b : slot.FBytes) w.U8(b);
    }
    w.U8(c.Father);
    w.U8(c.Mother);
  }
  return out;
}

void PutDouble(RecordWriter& W, double Value) {
  uint64_t bits;
  std::memcpy(&bits, &Value, sizeof bits);
  // The low half goes first, so the two 32-bit writes read back as the one 64-bit value
  // SetVisitRecords expects.
  W.U32(uint32_t(bits));
  W.U32(uint32_t(bits >> 32));
}

class ChildCard : public ::testing::Test {
protected:
  ChildCard() {
    OwnRole = std::make_unique<Twb_Role>();
    // Gender 1 makes the children call Pa..Pa.., which the baby test expects.
    OwnRole->FGender = 1;
  }
  ~ChildCard() override {
    // The card goes while the harness member H still exists, since members are destroyed after
    // this body has run.
    ViewChild.reset();
    OwnRole.reset();
  }
  void Open(uint8_t Mode, const std::string& Body) {
    OpenChildCard(Mode, Body);
    H.Tick();
  }
  ToolkitHarness H;
};

}  // namespace

TEST(ChildCardTexts, IntimacyRoundsHalvesToEvenAndVisitsNameOnlyRealDates) {
  EXPECT_EQ(ChildIntimacyText(1), "6 %");
  // 2 of 16 is exactly 12.5 and 10 of 16 exactly 62.5; rounding halves up would give 13 and 63.
  EXPECT_EQ(ChildIntimacyText(2), "12 %");
  EXPECT_EQ(ChildIntimacyText(10), "62 %");
  EXPECT_EQ(ChildIntimacyText(16), "100 %");

  EXPECT_EQ(ChildVisitText(0.0), GB("没有探视过"));
  EXPECT_EQ(ChildVisitText(0.99), GB("没有探视过"));
  EXPECT_EQ(ChildVisitText(45000.5), "2023/3/15,12:00");
  EXPECT_EQ(ChildVisitText(std::numeric_limits<double>::quiet_NaN()), "");
  EXPECT_EQ(ChildVisitText(std::numeric_limits<double>::infinity()), "");
  // Day 3000000 lies past the year 9999 and day -700000 before the year 1, so neither names a
  // date.
  EXPECT_EQ(ChildVisitText(3e6), "");
  EXPECT_EQ(ChildVisitText(-7e5), "");
}

TEST(ChildCardTexts, ListStagesAreHeldToOneToFiveAndShortListsRaise) {
  const auto children = ReadChildCardList(CardList({{.Stage = 0}, {.Stage = 9}, {.Stage = 5}}));
  ASSERT_EQ(children.size(), 3u);
  EXPECT_EQ(children[0].Stage, 1);
  EXPECT_EQ(children[1].Stage, 4);
  EXPECT_EQ(children[2].Stage, 5);
  EXPECT_EQ(children[0].Name, "child");
  EXPECT_EQ(children[0].Mother, "mum");

  std::string body = CardList({{}, {}});
  // One byte less than two full records must already raise.
  body.pop_back();
  EXPECT_THROW(ReadChildCardList(body), EReadError);
}

TEST_F(ChildCard, VisitModeDropsGrownUpsCloseToBothParentsAndShowsTheOthersAsStageFour) {
  Open(1, CardList({{.Stage = 5, .Father = 16, .Mother = 16}}));
  EXPECT_FALSE(ViewChild);
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("目前没有未成年小孩可以探视"));

  // One parent at 15 is enough to keep the child. The sprite is 10589 + 4, and 15 of 16 is 93.75,
  // shown as 94.
  Open(1, CardList({{.Stage = 5, .Father = 16, .Mother = 16},
                    {.Id = 9, .Sex = 1, .Stage = 5, .Father = 15, .Mother = 16}}));
  ASSERT_TRUE(ViewChild);
  ASSERT_EQ(ViewChild->FChildren.size(), 1u);
  EXPECT_EQ(ViewChild->FChildren[0].Id, 9);
  EXPECT_EQ(ViewChild->FSprite, 10593);
  EXPECT_EQ(ViewChild->FFatherIntimacy, "94 %");
  EXPECT_TRUE(ViewChild->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, ViewChild.get());
}

TEST_F(ChildCard, TakeBackListsTheGrownUpsAndClosesTheCard) {
  const std::string text = ChildTakeBackListText(ReadChildCardList(
      CardList({{.Id = 5, .Stage = 5, .Flag = 3, .Name = "A"}, {.Id = 6, .Stage = 2},
                {.Id = 7, .Stage = 5, .Name = "B"}})));
  // Flag 3 is written as 1, and the child of stage 2 is left out.
  EXPECT_EQ(text, "@#@1@#@5@#@A@#@0@#@7@#@B");

  Open(2, CardList({{.Id = 5, .Stage = 5, .Flag = 1}}));
  EXPECT_FALSE(ViewChild);
  Open(2, CardList({{.Stage = 3}}));
  EXPECT_FALSE(ViewChild);
  // A single notice after both calls: the first, which had a grown-up to list, gave none.
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("目前没有成年小孩可以领回"));
}

TEST_F(ChildCard, AnUnknownModeOrAMalformedListClosesSoALaterCardOpens) {
  Open(0, CardList({{}}));
  EXPECT_FALSE(ViewChild);
  // 30 bytes of the 64 the body should have: the card closes without a notice, unlike an empty
  // selection.
  Open(1, CardList({{}}).substr(0, 30));
  EXPECT_FALSE(ViewChild);
  EXPECT_TRUE(QueuedNotices().empty());
  Open(1, CardList({{}}));
  EXPECT_TRUE(ViewChild);
}

TEST_F(ChildCard, ArrowsFollowTheIndexAndEachChildGetsItsOwnVisits) {
  Open(1, CardList({{.Id = 1}}));
  ASSERT_TRUE(ViewChild);
  EXPECT_FALSE(ViewChild->PreviousButton->FVisible);
  EXPECT_FALSE(ViewChild->NextButton->FVisible);
  ViewChild->Close();
  H.Tick();

  Open(1, CardList({{.Id = 1, .Sex = 2, .Stage = 1}, {.Id = 2, .Sex = 2, .Stage = 2},
                    {.Id = 3, .Sex = 2, .Stage = 3, .Guardian = 1}}));
  TDorv_ViewChild& card = *ViewChild;
  EXPECT_FALSE(card.PreviousButton->FVisible);
  EXPECT_TRUE(card.NextButton->FVisible);
  std::string visits;
  RecordWriter w(visits);
  // The records name child 3 before child 1 and leave out child 2, so a match by position instead
  // of id would fail.
  w.U8(2);
  w.U16(3);
  PutDouble(w, 45000.5);
  PutDouble(w, 0.0);
  w.U16(1);
  PutDouble(w, 0.0);
  PutDouble(w, 0.0);
  RefreshChildCardVisits(visits);
  // Child 1 is on show when the records arrive, so its text must change without a move to another
  // child.
  EXPECT_EQ(card.FFatherVisit, GB("没有探视过"));
  H.Frame();  // paints the texts and animates without the sprite composer

  card.ShowNext();
  EXPECT_EQ(card.FSprite, 10594);
  EXPECT_EQ(card.FFatherVisit, "");  // no record of child 2
  card.ShowNext();
  EXPECT_EQ(card.FSprite, 10595);
  EXPECT_EQ(card.FGuardian, "mum");
  EXPECT_EQ(card.FFatherVisit, "2023/3/15,12:00");
  EXPECT_TRUE(card.PreviousButton->FVisible);
  EXPECT_FALSE(card.NextButton->FVisible);
  card.ShowPrevious();
  card.ShowPrevious();
  EXPECT_EQ(card.FIndex, 0);
  EXPECT_FALSE(card.PreviousButton->FVisible);
  EXPECT_TRUE(card.NextButton->FVisible);
}

TEST_F(ChildCard, AStageThreeChildSpinsToItsTargetThenSitsTiredForGood) {
  RandSeed = 77;
  Open(1, CardList({{.Sex = 1, .Stage = 3}}));
  ASSERT_TRUE(ViewChild);
  TDorv_ViewChild& card = *ViewChild;
  const int32_t target = card.FSpinTarget;
  ASSERT_GE(target, 1);
  ASSERT_LE(target, 5);
  // A turn takes eight steps, so with a target of 2 the child still spins after 15 and sits down
  // on the 16th. The 801 ms are just over the 800 a step needs.
  for (int32_t step = 0; step < 8 * target - 1; ++step) {
    H.Advance(801);
    card.Animate();
    ASSERT_EQ(card.FState, 1) << step;
  }
  H.Advance(801);
  card.Animate();
  EXPECT_EQ(card.FState, 5);
  EXPECT_EQ(card.FDirection, 4);
  EXPECT_EQ(card.FAction, 2);
  EXPECT_TRUE(card.FBubble);
  EXPECT_EQ(card.FBubbleText, GB("转得好累，不想转啦！"));
  const int32_t x = card.FX, y = card.FY;
  // Twenty more seconds outlast the bubble's three and show that sitting is final.
  for (int32_t k = 0; k < 20; ++k) {
    H.Advance(1000);
    card.Animate();
  }
  EXPECT_EQ(card.FState, 5);
  EXPECT_EQ(card.FDirection, 4);
  EXPECT_EQ(card.FX, x);
  EXPECT_EQ(card.FY, y);
  EXPECT_FALSE(card.FBubble);
}

TEST_F(ChildCard, ABabyWalksToItsWaypointsOnEvenPointsAndRidesAfterFreeMoves) {
  RandSeed = 5;
  Open(1, CardList({{.Sex = 1, .Stage = 1}}));
  TDorv_ViewChild& card = *ViewChild;
  EXPECT_EQ(card.FSprite, 10590);
  EXPECT_EQ(card.FBubbleText, "Pa..Pa..");
  // Long enough for the spins, the five waypoint moves, the pauses, the
  // five free moves and the ride.
  bool rode = false, hidden = false;
  for (int32_t k = 0; k < 4000 && !hidden; ++k) {
    H.Advance(50);
    card.Animate();
    // Points at the origin or on a target coordinate are left out, because a coordinate held at
    // its target may leave the sum odd.
    if (card.FState == 3 && card.FX != card.FTarget.X && card.FY != card.FTarget.Y &&
        card.FX != card.FOrigin.X && card.FY != card.FOrigin.Y) {
      ASSERT_EQ((card.FX + card.FY) % 2, 0) << k;
    }
    rode = rode || card.FRiding;
    hidden = card.FHidden;
  }
  EXPECT_TRUE(rode);
  ASSERT_TRUE(hidden);
  EXPECT_EQ(card.FState, 4);
  // Just over the five seconds the baby stays away.
  H.Advance(5001);
  card.Animate();
  EXPECT_EQ(card.FState, 3);
  EXPECT_FALSE(card.FHidden);
  EXPECT_EQ(card.FBubbleText, GB("好好玩..."));
  EXPECT_EQ(card.FWaypointMoves, 5);  // carried over, not reset by the ride
}
