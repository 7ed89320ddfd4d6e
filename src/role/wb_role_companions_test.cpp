/*
 * Checks the pet, mercenary, art and high skill rules and the automatic medicine use, mostly by
 * filling the role's slots directly and reading them back. The medicine tests add a settings
 * object with saved shortcut pages and a control form, then compare the requests sent with the
 * entries left on the page. One of them drives the same path from a server message through the
 * stage controller. Global controllers made by a test are reset before the fixture's own teardown.
 */
#include <gtest/gtest.h>

#include "engine/wb_util_bytes.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"

namespace {

using Companions = OwnRoleFixture;

TEST_F(Companions, PetSkillLevels) {
  // 6 stays at level 5 because a level in the second step costs 2 points; 7 is the first value to
  // reach 6. 1050 is the last total, and negative values count as 0.
  for (auto [value, level] : {std::pair{0, 0}, {4, 4}, {5, 5}, {6, 5}, {7, 6}, {15, 10},
                              {1049, 99}, {1050, 100}, {1051, 100}, {-3, 0}})
    EXPECT_EQ(Twb_Role::PetSkillValueToLevel(value), level) << value;
  EXPECT_EQ(Twb_Role::GetPetSkillLevel(0), 0);
  EXPECT_EQ(Twb_Role::GetPetSkillLevel(149), 1);
  EXPECT_EQ(Twb_Role::GetPetSkillLevel(150), 2);
  // Experience past the byte's range stays at 255.
  EXPECT_EQ(Twb_Role::GetPetSkillLevel(int64_t(150) * 255 * 255), 255);
}

TEST_F(Companions, CurrentPetAndMercenaryAccessors) {
  EXPECT_EQ(R().GetPetKind(), 0);
  // If this write went through, it would have to land outside slots 1 to 5.
  R().SetPetMood(50);  // no current pet: nothing
  R().FCurPet = 2;
  R().FPets[2].InUse = 1;
  R().SetPetMood(80);
  R().SetPetName("abcdefghijklmn");
  EXPECT_EQ(R().GetPetMood(), 80);
  EXPECT_EQ(R().GetPetName(), "abcdefghij");
  R().SetPetIll(2, 2);  // only 0 or 1
  EXPECT_FALSE(R().IsPetIll());
  R().SetPetIll(2, 1);
  EXPECT_TRUE(R().IsPetIll());
  EXPECT_TRUE(R().ComparePetValue(9, 1, 1));
  EXPECT_TRUE(R().ComparePetValue(11, 1, 80));
  EXPECT_FALSE(R().ComparePetValue(11, 2, 80));
  // Value 12 selects no field, so the result is false although any count would be at least 0.
  EXPECT_FALSE(R().ComparePetValue(12, 1, 0));
  // Pairs on both sides of two borders, 24 to 25 and 75 to 76.
  for (auto [mood, emotion] : {std::pair{24, 3}, {25, 4}, {75, 0}, {76, 2}}) {
    R().SetPetEmotionFromMood(2, uint8_t(mood));
    EXPECT_EQ(R().FPets[2].Emotion, emotion) << mood;
  }
  R().SetPetEmotionFromMood(2, 101);
  // Still the code left by mood 76: the mood of 101 was refused.
  EXPECT_EQ(R().FPets[2].Emotion, 2);
  // One past the last mercenary slot: the write is dropped and the getter answers 0.
  R().FCurMercenary = 5;
  R().SetMercenaryLevel(9);
  EXPECT_EQ(R().GetMercenaryLevel(), 0);
  R().FCurMercenary = 3;
  R().SetMercenaryLevel(9);
  EXPECT_EQ(R().GetMercenaryLevel(), 9);
}

TEST_F(Companions, RemovePetMovesOnlyTheListedValues) {
  for (int s = 1; s <= 5; ++s) {
    R().FPets[s].InUse = 1;
    R().FPets[s].Kind = 52000 + s;
    R().FPets[s].Money = 100 * s;
  }
  R().RemovePet(2);
  EXPECT_EQ(R().FPets[2].Kind, 52003);
  EXPECT_EQ(R().FPets[2].Money, 200);  // money stays in its slot
  EXPECT_EQ(R().FPets[4].Kind, 52005);
  EXPECT_EQ(R().FPets[5].InUse, 0);
  EXPECT_EQ(R().CountPets(), 4);
  // Slots 4 and 5 both hold this kind after the move, but slot 5 is no longer in use and is not
  // counted.
  EXPECT_EQ(R().CountPetsOfKind(52005), 1);
}

TEST_F(Companions, HighSkillsStayPackedAfterADelete) {
  // Four entries of kind 1 with ids 1 to 4, each at level 10.
  for (int i = 0; i < 4; ++i) R().FHighSkills[i] = THighSkillSlot{1, uint8_t(i + 1), 10, 0};
  R().DeleteHighSkill(1, 2);
  EXPECT_EQ(LastNotice(), GB("删除成功"));
  EXPECT_EQ(R().CountHighSkills(), 3);
  EXPECT_EQ(R().FHighSkills[1].Id, 3);
  EXPECT_EQ(R().FHighSkills[2].Id, 4);
  EXPECT_EQ(R().FHighSkills[3].Id, 0);
  EXPECT_EQ(R().FindHighSkill(0, 4), 2);
  // Id 4 is there, but under kind 1, so asking for kind 2 finds nothing and gives 255.
  EXPECT_EQ(R().FindHighSkill(2, 4), 255);
  EXPECT_EQ(R().GetHighSkillLevel(0, 3), 10);
}

TEST_F(Companions, ScalingForgetsListedSpecialAndVanishingArts) {
  // An odd level, to show the rounding: 101 halves to 50, which decides between the two pieces of
  // equipment below.
  R().FBasicSkills[3] = TBasicSkillSlot{101, 500};
  // Kept, listed, special, scaled to 0, kept: in that order.
  const uint16_t ids[] = {1007, 1050, 5500, 1200, 1300};
  const uint16_t levels[] = {41, 80, 80, 1, 30};
  for (int i = 0; i < 5; ++i) R().FArts[i] = TWugonSlot{3, levels[i], 999, ids[i]};
  R().FArtCount = 5;
  // The first readied art is one that will be forgotten and the second is kept, which shows that
  // forgetting clears just its own place.
  R().FReadiedArts[0] = 1050;
  R().FReadiedArts[1] = 1007;
  // A piece that needs basic skill 3 at 60 comes off; one that needs 50 stays.
  TItemRecord& sword = Item(11001, 1, 6);  // each Item call starts the row afresh
  sword.ReqBasicSkill = 31;
  sword.ReqBasicSkillMin = 60;
  TItemRecord& hat = Item(12001, 1, 2);
  hat.ReqBasicSkill = 31;
  hat.ReqBasicSkillMin = 50;
  R().FEquipment[6] = TEquipSlot{11001, 1, 1, 0};
  R().FEquipment[2] = TEquipSlot{12001, 1, 1, 0};
  R().ScaleSkillLevels(1, 2);
  EXPECT_EQ(R().FBasicSkills[3].Level, 50);
  EXPECT_EQ(R().FBasicSkills[3].Exp, 0);
  EXPECT_EQ(R().FArtCount, 2);
  EXPECT_EQ(R().FArts[0].Id, 1007);
  // 41 halves to 20, rounded down. The flag is carried over with the art while its experience goes
  // back to 0.
  EXPECT_EQ(R().FArts[0].Level, 20);
  EXPECT_EQ(R().FArts[0].Exp, 0);
  EXPECT_EQ(R().FArts[0].Flag, 3);
  EXPECT_EQ(R().FArts[1].Id, 1300);
  EXPECT_EQ(R().FArts[1].Level, 15);
  for (int i = 2; i < Twb_Role::ArtCount; ++i) EXPECT_EQ(R().FArts[i].Id, 0) << i;
  EXPECT_EQ(R().FReadiedArts[0], 0);
  EXPECT_EQ(R().FReadiedArts[1], 1007);
  EXPECT_EQ(R().FEquipment[6].ItemId, 0);
  EXPECT_EQ(R().FEquipment[2].ItemId, 12001);
  // One request, for slot 6: the piece that stays on sends nothing.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("16 06")});
}

// Without the request builder of the fixture: the stage controller makes
// and frees the connection itself.
TEST(CompanionRules, BattleExperienceAddsTheStageHighCounter) {
  Twb_Role role;
  // Above the signed 32-bit range, so the low part must be read as unsigned. Without a stage
  // controller it is the whole result.
  role.FBattleExpLow = 4000000000u;
  EXPECT_EQ(role.GetBattleExp(), 4000000000LL);
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  StageCtrl->FBattleExpHigh = 3;
  EXPECT_EQ(role.GetBattleExp(), 10000000000LL);
  StageCtrl.reset();
}

TEST_F(Companions, JingLowByMaximum) {
  // Each band is tested at its border: the threshold itself is no longer low. The maximum of 0
  // takes the rule of the highest band.
  struct Case {
    uint16_t Max, Jing;
    bool Low;
  } cases[] = {{600, 79, true}, {600, 80, false}, {601, 299, true}, {1200, 300, false},
               {0, 599, true}, {1201, 600, false}};
  for (const Case& c : cases) {
    R().FMaxJing = c.Max;
    EXPECT_EQ(R().IsJingLow(c.Jing), c.Low) << c.Max << " " << c.Jing;
  }
}

// Sets three equal pills on the first shortcut page. Their jing effect sits second among the
// effects, so the search has to look past the first one.
class Medicine : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    GameSet = std::make_unique<Twb_GameSet>();
    ControlForm = std::make_unique<Twb_ControlForm>();
    TItemRecord& pill = Item(28001, 18);
    pill.Attr2Kind = 22;
    pill.Attr2Value = 50;
    // Page 1 is the page on the bar.
    for (int k = 0; k < 3; ++k)
      GameSet->FShortcutPages[0][k] = R().FShortcuts[k] = TShortcutSlot{28001, 5, 1, 1, 0, 0, 1};
  }
  // Takes the objects down in the reverse order of SetUp, before the fixture removes what they
  // were built on.
  void TearDown() override {
    ControlForm.reset();
    GameSet.reset();
    OwnRoleFixture::TearDown();
  }
};

// From 500 the first pill gives 550 and the second exactly 600, which still fits. The third would
// make 650 and stays on the page, without raising the skip count.
TEST_F(Medicine, JingMedicineTakesWhatFits) {
  R().FMaxJing = 600;
  R().FJing = 500;
  EXPECT_TRUE(R().AutoUseJingMedicine());
  // Two of the same piece gathered into one request of count 2.
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("0B 61 6D 05 00 01 02 00 00 00 00")});
  EXPECT_EQ(GameSet->FShortcutPages[0][2].ItemId, 28001);
  EXPECT_EQ(R().FJingSkipCount, 2);
}

// 590 + 50 is over 600, but nothing has been taken yet, so this one pill goes and the walk ends.
// The skip count is set to 1.
TEST_F(Medicine, TheFirstJingMedicineIsTakenEvenOverTheMaximum) {
  R().FMaxJing = 600;
  R().FJing = 590;
  EXPECT_TRUE(R().AutoUseJingMedicine());
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("0B 61 6D 05 00 01 01 00 00 00 00")});
  EXPECT_EQ(R().FJingSkipCount, 1);
  // Fifteen uses this period take nothing.
  ClearSent();
  R().FAttr51 = 15;
  EXPECT_FALSE(R().AutoUseJingMedicine());
  EXPECT_TRUE(Sent().empty());
}

// A low jing reported by the server during practice starts the medicine:
// an item whose jing effect restores 0 is a jing medicine all the same and
// is taken with the two pills.
TEST_F(Medicine, AJingReportDuringPracticeTakesAMedicineOfAmountZeroToo) {
  TItemRecord& empty = Item(28002, 18);
  empty.Attr1Kind = 22;
  empty.Attr1Value = 0;
  GameSet->FShortcutPages[0][0] = R().FShortcuts[0] = TShortcutSlot{28002, 4, 1, 1, 0, 0, 1};
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  MsgSender = std::make_unique<Twb_MsgSender>(*Commute);  // on the stage's connection
  R().FMaxJing = 600;
  R().FBusyMode = 1;
  // 70 is below the threshold of 80 for a maximum of 600, so the report itself sets off the
  // medicine.
  StageCtrl->Dispatch(123, std::string(1, char(22)) + Int64ToStr5(70));
  EXPECT_EQ(R().FJing, 70);
  // The requests follow the order in which each kind of piece was first met. The sums 70, 120 and
  // 170 stay far below 600, so all three pieces go.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("0B 62 6D 04 00 01 01 00 00 00 00"),
                                              Hex("0B 61 6D 05 00 01 02 00 00 00 00")}));
  for (int slot = 0; slot < 3; ++slot) EXPECT_EQ(GameSet->FShortcutPages[0][slot].ItemId, 0) << slot;
  EXPECT_EQ(R().FJingSkipCount, 3);
  StageCtrl.reset();
}

}  // namespace
