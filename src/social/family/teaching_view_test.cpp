// The apprentice's teaching view: which taught arts the viewer can learn now
// and the answer an offer gets.
#include "social/family/teaching_view.h"

#include <gtest/gtest.h>

#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/wb_stage.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/own_man.h"
#include "testkit/teaching_fixture.h"
#include "testkit/wire_frames.h"
#include "world/wb_player.h"

class TeachingViewTest : public TeachingFixture {
protected:
  // Fills the master's list from row 0. The name is set along with the code because Open finds
  // basic arts by name.
  void Teach(std::initializer_list<std::pair<uint16_t, uint16_t>> Rows) {
    int32_t i = 0;
    for (const auto& [code, level] : Rows) {
      TTeachHalf& row = KFManager->FMasterTeachList[i++].Work;
      row.Code = code;
      row.Level = level;
      row.Name.Assign(KFManager->GetKFName(code));
    }
  }
  // Returns copies, so that a whole list can be compared in one expectation, order included.
  std::vector<std::pair<std::string, int32_t>> Learnable() {
    std::vector<std::pair<std::string, int32_t>> rows;
    for (const auto& r : TeachingView->FLearnable) rows.emplace_back(r.Name, r.Level);
    return rows;
  }
};

// Checks the strict bounds from both sides: exactly 2,000,000 fails at strength 21, and one point
// more passes at 25.
TEST_F(TeachingViewTest, BattleExperienceBands) {
  EXPECT_TRUE(BattleExpAllows(20.9, 0));
  EXPECT_FALSE(BattleExpAllows(21, 2000000));
  EXPECT_TRUE(BattleExpAllows(25, 2000001));
  EXPECT_FALSE(BattleExpAllows(30, 3000000));
  EXPECT_TRUE(BattleExpAllows(30, 4000001));
  EXPECT_FALSE(BattleExpAllows(35, 5000000));
  EXPECT_TRUE(BattleExpAllows(31, 8000001));
}

TEST_F(TeachingViewTest, TheLearnableArtsOfTheViewer) {
  // Strength 30 unlearned, a basic art whatever its strength, a strong
  // learned art, and a self-created art the strengths do not list.
  Teach({{TeachArts::Strength30, 80}, {8001, 90}, {TeachArts::Strength33, 70}, {10005, 50}});
  // 3,000,000 is enough up to strength 25, so the arts of strength 30 and 33 drop out. The basic
  // art skips the test, and the unlisted self-created art counts as 0.
  OwnRole->FBattleExpLow = 3000000;
  OwnRole->FBasicSkills[0].Level = 12;
  OwnRole->FArts[0] = {0, 44, 0, TeachArts::Strength33};
  OwnRole->FArtCount = 1;
  CommandForm->FTargetPlayerId = 7;
  PlayerRecord(7).SetSectName(GB("测试派"));
  EnsureTeachingView().Open("intro");
  EXPECT_EQ(TeachingView->FMasterName, "Ann");
  EXPECT_EQ(TeachingView->FSectName, GB("测试派"));
  EXPECT_EQ(TeachingView->FIntro, "intro");
  EXPECT_EQ(Learnable(), (std::vector<std::pair<std::string, int32_t>>{{GB("基本刀法"), 12},
                                                                       {KFManager->GetKFName(10005), 0}}));
  // The rows as the view paints them: the name in 28 places, the level in 3.
  EXPECT_EQ(TeachingView->LearnableRowText(0), GB("基本刀法") + "                    " + " 12");
  const std::string unlearned = KFManager->GetKFName(10005);
  // Keeps 28 - size from wrapping round, as the subtraction is unsigned.
  ASSERT_LT(unlearned.size(), 28u);
  EXPECT_EQ(TeachingView->LearnableRowText(1), unlearned + std::string(28 - unlearned.size(), ' ') + "  0");
  const std::string taught = KFManager->GetKFName(TeachArts::Strength30);
  ASSERT_LT(taught.size(), 28u);
  EXPECT_EQ(TeachingView->TaughtRowText(0), taught + std::string(28 - taught.size(), ' ') + " 80");
  // Open appends to FLearnable, so the second part needs a new view with an empty list.
  TeachingView->Close();
  OwnRole->FBattleExpLow = 8000001;
  EnsureTeachingView().Open("");
  // 8,000,001 passes the highest band, so all four taught rows appear, in the order taught.
  EXPECT_EQ(Learnable().size(), 4u);
  EXPECT_EQ(Learnable()[0], std::make_pair(GB("太祖长拳"), 0));
  // The level is the role's own 44, not the 70 the master teaches.
  EXPECT_EQ(Learnable()[2], std::make_pair(GB("降龙十八掌"), 44));
}

TEST_F(TeachingViewTest, AnOfferIsAnsweredOnceAndClosingRefusesIt) {
  StageCtrl->FMasterPartnerId = 7;
  // Set before the view is made, because the constructor reads it.
  CommandForm->FMasterOfferPending = 1;
  EnsureTeachingView().Open("");
  TeachingView->Accept();
  EXPECT_FALSE(TeachingView);
  // Exactly one frame, ending in id 7 and answer 1: the Close inside Accept must not add a
  // refusal.
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("99 11 07 00 00 00 01")});
  EXPECT_EQ(CommandForm->FMasterOfferPending, 0);
  Requests.Clear();
  CommandForm->FMasterOfferPending = 1;
  StageCtrl->FSectTraitsLoaded = 1;
  EnsureTeachingView().Open("");
  TeachingView->Close();
  // Closing unanswered sends answer 2 for the same id.
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("99 11 07 00 00 00 02")});
  EXPECT_EQ(StageCtrl->FSectTraitsLoaded, 0);
  // A view made only to look refuses nothing.
  Requests.Clear();
  // This flag alone does not make the view one for an offer, so closing it must leave the queue
  // empty.
  CommandForm->FViewTeachingPending = 1;
  EnsureTeachingView().Open("");
  TeachingView->Close();
  EXPECT_TRUE(Requests.Queued().empty());
}
