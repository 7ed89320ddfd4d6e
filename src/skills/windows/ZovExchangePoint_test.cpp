/*
 * Drives the special-skill point window and its confirmation panel directly, with a fixture
 * standing in for the world. Each test shapes the own role's points, figure or states, then calls
 * the opener, the plus or a static helper. Results are read back as notices, request bytes and the
 * modal form. Both windows live in global slots, so the fixture closes what a test left up and
 * flushes before the next one.
 */
#include "skills/windows/ZovExchangePoint.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "skills/windows/ZovOkCancelForm.h"
#include "testkit/skill_window_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"

namespace {

class SpecialSkillPoints : public SkillWindowFixture {
protected:
  SpecialSkillPoints() { OwnRole->FLearnPoints = 16300; }
  ~SpecialSkillPoints() override {
    if (ZovOkCancelForm) ZovOkCancelForm->Close();
    if (ZovExchangePoint) ZovExchangePoint->Close();
    Flush();
  }
  // Overwrites as many leading entries as it is given and leaves the rest alone: Spend({0, 79})
  // sets the first two. Extra values beyond the array are dropped.
  void Spend(std::initializer_list<uint8_t> Points) {
    const size_t count = std::min(Points.size(), std::size(OwnRole->FResistPoints));
    std::copy_n(Points.begin(), count, OwnRole->FResistPoints);
  }
};

}  // namespace

// The sums straddle the limit: with FTransmigrated 1, 80+80+80+9 = 249 opens and 250 is refused;
// with 0, 209 opens and 210 is refused.
TEST_F(SpecialSkillPoints, TheOpenerRefusesAtTheLimitByRebirth) {
  const struct {
    uint8_t Reborn;
    std::initializer_list<uint8_t> Points;
    bool Opens;
  } cases[] = {{1, {80, 80, 80, 9, 0}, true},  {1, {80, 80, 80, 10, 0}, false},
               {0, {80, 80, 49, 0, 0}, true},  {0, {80, 80, 50, 0, 0}, false}};
  for (const auto& c : cases) {
    OwnRole->FTransmigrated = c.Reborn;
    Spend(c.Points);
    OpenExchangePoint();
    EXPECT_EQ(ZovExchangePoint != nullptr, c.Opens) << int(c.Reborn);
    EXPECT_EQ(TakeNotices(), c.Opens ? std::vector<std::string>{}
                                     : std::vector<std::string>{GB("无剩余绝技点数")});
    if (ZovExchangePoint) ZovExchangePoint->Close();
    Flush();
  }
}

TEST_F(SpecialSkillPoints, ThePlusAsksTheConfirmationPanelOnlyWithPointsAndRoom) {
  OpenExchangePoint();
  ASSERT_TRUE(ZovExchangePoint);
  // One learning point short of the 16300 that passes further down.
  OwnRole->FLearnPoints = 16299;
  ZovExchangePoint->AddClick(2);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("学点不足")});
  EXPECT_FALSE(ZovOkCancelForm);
  OwnRole->FLearnPoints = 16300;
  // Row 2 is the second entry, since rows count from 1; 80 is full and 79 leaves room for one
  // more.
  Spend({0, 80});
  ZovExchangePoint->AddClick(2);
  EXPECT_EQ(TakeNotices(), std::vector<std::string>{GB("此绝技点数已达上限！")});
  EXPECT_FALSE(ZovOkCancelForm);
  Spend({0, 79});
  ZovExchangePoint->AddClick(2);
  ASSERT_TRUE(ZovOkCancelForm);
  EXPECT_EQ(ZovOkCancelForm->ChoiceKind, Tzov_OkCancelForm::SkillPointChoice);
  EXPECT_EQ(ZovOkCancelForm->ChoiceValue, 2);
  EXPECT_EQ(MenuHandler->FModalForm, ZovOkCancelForm.get());
  // With the panel up the window leaves it the modal state, and another
  // plus does nothing.
  ZovExchangePoint->KeepModal();
  EXPECT_EQ(MenuHandler->FModalForm, ZovOkCancelForm.get());
  ZovExchangePoint->AddClick(3);
  EXPECT_EQ(ZovOkCancelForm->ChoiceValue, 2);

  // OK: one point for row 2, and the busy cursor for the scene's time.
  TickClock = 7000;
  ZovOkCancelForm->OkClick();
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("31 1E 02")});
  EXPECT_FALSE(ZovOkCancelForm);
  EXPECT_EQ(MouseCursor->FShape, 102);
  EXPECT_TRUE(MouseCursor->FLocked);
  EXPECT_EQ(SceneCtrl->FTimedAction, 1);
  EXPECT_EQ(SceneCtrl->FTimedActionTime, 7000u);
  EXPECT_EQ(Twb_SceneCtrl::TimedActionLimit(102), 10000u);
  ZovExchangePoint->KeepModal();
  EXPECT_EQ(MenuHandler->FModalForm, ZovExchangePoint.get());
  ZovExchangePoint->Close();
  EXPECT_FALSE(ZovExchangePoint);
}

// Figures 127 apart share a portrait, such as 11 and 138. For 19 and 137 the role's own figure
// decides, and 130 comes out as index 3, again 127 less.
TEST_F(SpecialSkillPoints, PortraitsByFigureAndTheBodyByCondition) {
  const struct {
    uint8_t Figure, RoleFigure;
    int32_t Group, Index;
  } portraits[] = {{11, 0, 4, 2},  {138, 0, 4, 2},  {12, 0, 4, 4},  {139, 0, 4, 4},
                   {13, 0, 4, 11}, {18, 0, 4, 16},  {140, 0, 4, 11}, {145, 0, 4, 16},
                   {19, 5, 1, 5},  {137, 130, 1, 3}};
  for (const auto& p : portraits) {
    const TPortraitRef ref = Tzov_ExchangePoint::PortraitOf(p.Figure, p.RoleFigure);
    EXPECT_EQ(ref.Group, p.Group) << int(p.Figure);
    EXPECT_EQ(ref.Index, p.Index) << int(p.Figure);
  }
  EXPECT_EQ(Tzov_ExchangePoint::Condition(), 2);
  // The conditions pile up without being cleared, so each new result also shows which one outranks
  // those already set.
  OwnRole->FCastrated = 1;
  EXPECT_EQ(Tzov_ExchangePoint::Condition(), 3);
  OwnRole->FStates[7] = 1;
  EXPECT_EQ(Tzov_ExchangePoint::Condition(), 1);
  OwnRole->FStates[27] = 1;
  EXPECT_EQ(Tzov_ExchangePoint::Condition(), 0);
  EXPECT_EQ(Tzov_ExchangePoint::SkillName(5), GB("抗一般毒"));
  EXPECT_EQ(Tzov_ExchangePoint::SkillName(6), "");
}
