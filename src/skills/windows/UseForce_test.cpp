/*
 * Checks the internal force window from its opening conditions to the bytes of its requests. The
 * tests set up the character, open the window, press at computed coordinates, and compare the
 * captured requests and notices as whole lists, so that a surplus one fails too. The fixture
 * starts with a force of 1000, exactly the share that ratio 100 and maximum 3000 give, so taking
 * away a single point turns acceptance into refusal.
 */
#include "skills/windows/UseForce.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "testkit/own_man.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"
#include "world/wb_player.h"
#include "world/pets.h"

namespace {

// Any nonzero id lets the window open. This one differs from 1002, 3803 and 3843, which the window
// treats by rules of their own.
constexpr int32_t kSomeInternalForce = 1001;

class InnerForceWindow : public SkillWindowFixture {
protected:
  // The names given here are those the window's notices show, as in the acupoint refusal below.
  InnerForceWindow()
      : SkillWindowFixture({{1002, "易筋经"}, {3803, "点穴法"}, {3843, "点穴手"}, {2708, "刺穴术"}}) {
    OwnRole->FNeiliRatio = 100;
    OwnRole->FMaxNeili = 3000;
    OwnRole->FNeili = 1000;
    OwnRole->FReadiedArts[5] = kSomeInternalForce;
  }
  // The slot is global, so a window left open or hidden by one test would otherwise reach the
  // next.
  ~InnerForceWindow() override { UseForce.reset(); }
  // A press on row Row of the open window.
  void Press(int32_t Row) {
    // A failed ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(UseForce);
    // Row 3 is pressed at 145 below the top, inside its 140 to 155. Rows that are not shown can be
    // pressed as well, which the tests use to aim below the last one.
    UseForce->MouseDown(0, UseForce->FLeft + 150, UseForce->FTop + 80 + 20 * Row + 5);
  }
};

}  // namespace

TEST_F(InnerForceWindow, OpensOnlyWithTwentyNeiliAndAReadiedInternalForce) {
  // 19 fails the first check; 20 passes it and meets the second, the missing readied art. The two
  // notices in this order show that each check refused once.
  OwnRole->FNeili = 19;
  OpenInnerForceWindow();
  EXPECT_FALSE(UseForce);
  OwnRole->FNeili = 20;
  OwnRole->FReadiedArts[5] = 0;
  OpenInnerForceWindow();
  EXPECT_FALSE(UseForce);
  EXPECT_EQ(TakeNotices(), (std::vector<std::string>{GB("内力需20点以上"),
                                                     GB("请在武功灯笼先指定使用内功")}));
  OwnRole->FReadiedArts[5] = kSomeInternalForce;
  OpenInnerForceWindow();
  ASSERT_TRUE(UseForce);
  EXPECT_EQ(UseForce->FLastRow, 7);
  EXPECT_EQ(MenuHandler->FModalForm, UseForce.get());
}

TEST_F(InnerForceWindow, RowsSendTheirKindOrRefuseAndTheWindowClosesEitherWay) {
  // An empty list of requests or notices is a check too: nothing may have been sent or said.
  struct Case {
    const char* Name;
    int32_t Row;
    std::function<void()> Arrange;
    std::vector<std::string> Requests;
    std::vector<const char*> Notices;
  };
  const std::vector<Case> cases = {
      {"restore jing", 0, [] {}, {Hex("62 02")}, {}},
      {"restore qi", 1, [] {}, {Hex("62 03")}, {}},
      {"restore shen", 2, [] {}, {Hex("62 04")}, {}},
      // The share is 100 x 3000 div 300 = 1000.
      {"inner wounds at the share", 3, [] {}, {Hex("62 06")}, {}},
      {"inner wounds below it", 3, [] { OwnRole->FNeili = 999; }, {}, {"内力不足"}},
      {"acupoints below it", 5, [] { OwnRole->FNeili = 999; }, {}, {"内力不足"}},
      {"poison below it", 6, [] { OwnRole->FNeili = 999; }, {}, {"内力不足"}},
      {"poison at it", 6, [] {}, {Hex("62 08")}, {}},
      {"inner wounds unreadied", 3, [] { OwnRole->FReadiedArts[5] = 0; }, {},
       {"请在武功灯笼先指定使用内功"}},
      // Light-foot needs internal force above 0, not the share.
      {"light-foot", 4,
       [] {
         OwnRole->FNeili = 1;
         OwnRole->FBasicSkills[7].Level = 10;
       },
       {Hex("62 05")}, {}},
      {"light-foot without force", 4,
       [] {
         OwnRole->FNeili = 0;
         OwnRole->FBasicSkills[7].Level = 10;
       },
       {}, {"内力不足"}},
      {"light-foot untrained", 4, [] { OwnRole->FBasicSkills[7].Level = 9; }, {}, {"轻功等级不足"}},
      {"light-foot on horseback", 4, [] { PutOwnMan(100).SetHorse(3); }, {}, {"带马时无法使用"}},
      {"light-foot body technique", 4,
       [] {
         OwnRole->FBasicSkills[7].Level = 10;
         // With 1305 readied the row sends the teleport command instead of kind 5; 2B is 43.
         OwnRole->FReadiedArts[7] = 1305;
       },
       {Hex("99 2B")}, {}},
  };
  for (const Case& c : cases) {
    // Cases change these fields, so each starts from the same state; dropping wb_Mans also takes
    // away the horse of the horseback case.
    OwnRole->FNeili = 1000;
    OwnRole->FReadiedArts[5] = kSomeInternalForce;
    OwnRole->FReadiedArts[7] = 0;
    OwnRole->FBasicSkills[7].Level = 0;
    wb_Mans.reset();
    OpenInnerForceWindow();
    // Runs after the opening, so a case can set a state in which the window would have refused to
    // open, such as a force of 0 or no readied art.
    c.Arrange();
    // Read after Arrange, so the comparison below covers the press alone: none of these rows
    // lowers the force on this side.
    const int32_t neili = OwnRole->FNeili;
    Press(c.Row);
    EXPECT_EQ(TakeRequests(), c.Requests) << c.Name;
    std::vector<std::string> notices;
    for (const char* text : c.Notices) notices.push_back(GB(text));
    EXPECT_EQ(TakeNotices(), notices) << c.Name;
    EXPECT_FALSE(UseForce) << c.Name;
    EXPECT_EQ(OwnRole->FNeili, neili) << c.Name;
    EXPECT_EQ(MenuHandler->FModalForm, nullptr) << c.Name;
    Flush();
  }
}

TEST_F(InnerForceWindow, ExtraRowsFollowTheArtsTheCharacterKnows) {
  struct Case {
    std::vector<std::pair<uint16_t, uint16_t>> Arts;
    // 100 stands for a row that is not shown. The acupoint row is 8 by itself and moves to 9
    // behind the healing row.
    uint8_t LastRow, HealRow, AcupointRow;
  };
  const Case cases[] = {
      {{{1002, 49}}, 7, 100, 100},
      {{{1002, 50}}, 8, 8, 100},
      {{{3843, 10}}, 8, 100, 8},
      {{{3803, 9}}, 7, 100, 100},
      {{{1002, 50}, {3803, 10}}, 9, 8, 9},
  };
  for (const Case& c : cases) {
    // Arts learned for the previous case would still add their rows, so both the count and the
    // slots are emptied.
    OwnRole->FArtCount = 0;
    for (TWugonSlot& slot : OwnRole->FArts) slot = TWugonSlot{};
    for (const auto& [id, level] : c.Arts) Learn(id, level);
    OpenInnerForceWindow();
    ASSERT_TRUE(UseForce);
    EXPECT_EQ(UseForce->FLastRow, c.LastRow) << c.Arts.size();
    EXPECT_EQ(UseForce->FHealRow, c.HealRow) << c.Arts.size();
    EXPECT_EQ(UseForce->FAcupointRow, c.AcupointRow) << c.Arts.size();
    UseForce->Close();
    Flush();
  }
}

TEST_F(InnerForceWindow, TheClassicsHealingCostsByLevelAndLowersTheForceAtOnce) {
  // Level 75 costs 60 - 10 x 2 = 40, so 39 is refused and 40 is spent down to 0.
  Learn(1002, 75);
  OwnRole->FReadiedArts[5] = 1002;
  OwnRole->FNeili = 39;
  OpenInnerForceWindow();
  Press(8);
  EXPECT_TRUE(TakeRequests().empty());
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("内力需要 40 以上")});
  EXPECT_FALSE(UseForce);
  Flush();

  OwnRole->FNeili = 40;
  OpenInnerForceWindow();
  Press(8);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("62 0B")});
  EXPECT_EQ(OwnRole->FNeili, 0);
  Flush();

  // At level 120 it costs nothing.
  OwnRole->FArts[0].Level = 120;
  // The least force that opens the window; above level 100 the cost is 0, so it stays at 20.
  OwnRole->FNeili = 20;
  OpenInnerForceWindow();
  Press(8);
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("62 0B")});
  EXPECT_EQ(OwnRole->FNeili, 20);
}

TEST_F(InnerForceWindow, APressOutsideTheRowsKeepsTheWindowModal) {
  OpenInnerForceWindow();
  ASSERT_TRUE(UseForce);
  // The first press is left of the rows, which begin at 116. The second is where row 8 would be,
  // but without extra arts the last row is 7.
  UseForce->MouseDown(0, UseForce->FLeft + 50, UseForce->FTop + 85);
  UseForce->MouseDown(0, UseForce->FLeft + 150, UseForce->FTop + 80 + 20 * 8 + 5);
  EXPECT_TRUE(UseForce);
  EXPECT_EQ(MenuHandler->FModalForm, UseForce.get());
  EXPECT_TRUE(TakeRequests().empty());
}

TEST_F(InnerForceWindow, AcupointHealingPicksAKnownCharacterWhileTheWindowHides) {
  Learn(3843, 10);
  Learn(2708, 10);
  // Only the internal force slot is filled so far; slot 6 still lacks 2708, which is what the
  // first press runs into.
  OwnRole->FReadiedArts[5] = 3843;
  OpenInnerForceWindow();
  ASSERT_EQ(UseForce->FAcupointRow, 8);
  // Without the companion art readied the pick does not start.
  Press(8);
  EXPECT_FALSE(UseForce);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("请先运用刺穴术")});
  Flush();

  OwnRole->FReadiedArts[6] = 2708;
  OpenInnerForceWindow();
  Press(8);
  ASSERT_TRUE(UseForce);
  EXPECT_FALSE(UseForce->FVisible);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("选择需要医治内伤的人")});
  Twb_Man other(2002);
  // The pick accepts only ids the manager holds; without this entry no request would go out.
  PlayerManager->Add(2002);
  MenuHandler->FHovered = THoveredRef(&other);
  // Called directly, without going through the cursor.
  UseForce->PickHealTarget();
  // 0A is kind 10, and D2 07 00 00 is 2002 in four bytes, low byte first.
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("62 0A D2 07 00 00")});
  EXPECT_FALSE(UseForce);
}

// The healing row arms the target cursor; the click heals the man under
// the mouse unless he is one that cannot be picked (kind 2).
TEST_F(InnerForceWindow, HealingGoesToAPickedManAndNotToOneInABattle) {
  OwnRole->FReadiedArts[6] = 1906;
  OwnRole->FShen = 10;
  OwnRole->FJing = 10;
  Twb_Man other(2002);
  PlayerManager->Add(2002);
  for (const uint8_t kind : {0, 2}) {
    SCOPED_TRACE(int(kind));
    other.FKindFlags = kind;
    OpenInnerForceWindow();
    Press(7);
    ASSERT_TRUE(MouseCursor);
    MenuHandler->FHovered = THoveredRef(&other);
    // This pick goes through the cursor. The window itself plays no part in it, as the press on
    // row 7 has closed it.
    MouseCursor->Pick(0, 0, 0, 0);
    EXPECT_EQ(TakeRequests(), kind == 0 ? std::vector<std::string>{Hex("62 09 D2 07 00 00")}
                                        : std::vector<std::string>{});
    // The reference points at a local of this test and must not outlive it.
    MenuHandler->FHovered = THoveredRef();
    Flush();
  }
}

TEST_F(InnerForceWindow, OpeningAgainWhileTheTargetIsPickedShowsTheSameRows) {
  Learn(1002, 50);
  Learn(3843, 10);
  Learn(2708, 10);
  OwnRole->FReadiedArts[5] = 3843;
  OwnRole->FReadiedArts[6] = 2708;
  OpenInnerForceWindow();
  // Both extra rows are shown, so acupoint healing is row 9; the press hides the window and leaves
  // it in its slot.
  Press(9);
  ASSERT_TRUE(UseForce);
  ASSERT_FALSE(UseForce->FVisible);
  OpenInnerForceWindow();
  EXPECT_TRUE(UseForce->FVisible);
  EXPECT_EQ(MenuHandler->FModalForm, UseForce.get());
  // Counting on from the old 9 would give 11, and the press on row 10 below would then hit a row
  // and close the window.
  EXPECT_EQ(UseForce->FLastRow, 9);
  EXPECT_EQ(UseForce->FHealRow, 8);
  EXPECT_EQ(UseForce->FAcupointRow, 9);
  // A press below the last row keeps the window.
  Press(10);
  EXPECT_TRUE(UseForce);
}
