#include "skills/rules/book_rules.h"
#include "testkit/own_man.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/picture_cache_fixtures.h"
#include "world/wb_player.h"

class BookRulesTest : public ::testing::Test {
protected:
  void SetUp() override {
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    NewRole();
    PlayerManager = std::make_unique<Twb_PlayerManager>();
  }
  void TearDown() override {
    PlayerManager.reset();
    OwnRole.reset();
    StageCtrl.reset();
  }
  Twb_Role& R() { return *OwnRole; }
  void NewRole() {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 500;
  }
  void Learn(int Slot, uint16_t Art, uint16_t Level) { R().FArts[Slot] = TWugonSlot{0, Level, 0, Art}; }
  void SetSect(uint16_t Sect, uint8_t SectSkill) {
    PlayerRecord(500).FSectId = Sect;
    R().FSectSkillLevel = SectSkill;
  }
  // Everything book 58669 (art 5500) asks for its 200 level but insight.
  void Meet58669() {
    R().FStrength = 60;
    R().FFortune = 50;
    R().FConstitution = 55;
    R().FBattleExpLow = 50000000;
    R().FWorldExp = 50000;
    R().FBasicSkills[11].Level = 130;
    SetSect(26, 100);
    Learn(0, 2618, 180);
  }
  // The common requirements of the manuals other than 3809 and 3879.
  void MeetCommonManual() {
    R().FBattleExpLow = 40000000;
    R().FWorldExp = 30000;
    StageCtrl->FOnlineTime = 192000;
    R().FBasicSkills[5].Level = 130;
    R().FBasicSkills[13].Level = 130;
  }
  std::string Manual(int32_t Art) {
    std::string text = std::to_string(Art);
    CheckArtManualUse(text);
    return text;
  }
  std::string ManualItem(int32_t Code) {
    std::string text = "stale";
    CheckManualUse(Code, text);
    return text;
  }
};

TEST_F(BookRulesTest, TieredBookLevels) {
  Meet58669();
  R().FInsight = 26;  // above 25 for 200, within 28 for 150
  EXPECT_EQ(GetBookLearnLevel(58669), 150);
  R().FInsight = 25;
  EXPECT_EQ(GetBookLearnLevel(58669), 200);
  R().FInsight = 29;
  EXPECT_EQ(GetBookLearnLevel(58669), 0);
  R().FInsight = 20;
  SetSect(26, 99);  // the sect skill must be 100
  EXPECT_EQ(GetBookLearnLevel(58669), 0);

  // 58675 (5504): skill 11 at 125 for 200, 130 for 150.
  NewRole();
  SetSect(25, 0);
  Learn(0, 2517, 200);
  R().FStrength = 60;
  R().FFortune = 40;
  R().FConstitution = 50;
  R().FWorldExp = 48000;
  R().FBasicSkills[11].Level = 125;
  EXPECT_EQ(GetBookLearnLevel(58675), 200);
  R().FStrength = 50;
  EXPECT_EQ(GetBookLearnLevel(58675), 0);
  R().FBasicSkills[11].Level = 130;
  EXPECT_EQ(GetBookLearnLevel(58675), 150);
}

TEST_F(BookRulesTest, Book58668HasAMiddleLevelWithoutPrerequisites) {
  R().FStrength = 40;
  R().FCourage = 33;
  R().FFortune = 60;
  R().FAgility = 45;
  R().FConstitution = 33;
  R().FBattleExpLow = 80000000;
  R().FWorldExp = 100000;
  R().FBasicSkills[11].Level = 130;
  EXPECT_EQ(GetBookLearnLevel(58668), 180);
  Learn(7, 3800, 180);
  EXPECT_EQ(GetBookLearnLevel(58668), 200);
  R().FArts[7] = TWugonSlot{};
  R().FCourage = 31;  // not the middle level; the 150 check needs a prerequisite
  EXPECT_EQ(GetBookLearnLevel(58668), 0);
  R().FCourage = 33;
  R().FFortune = 55;  // below both upper levels
  Learn(7, 1050, 170);
  EXPECT_EQ(GetBookLearnLevel(58668), 150);
}

TEST_F(BookRulesTest, UntieredBooks) {
  StageCtrl->FOnlineTime = 215999;
  for (int32_t code : {33612, 57967, 57973, 57979}) EXPECT_EQ(GetBookLearnLevel(code), 0) << code;
  StageCtrl->FOnlineTime = 216000;
  for (int32_t code : {33612, 57967, 57973, 57979}) EXPECT_EQ(GetBookLearnLevel(code), 200) << code;
  EXPECT_EQ(GetBookLearnLevel(57974), 0);
  R().FCastrated = 1;
  EXPECT_EQ(GetBookLearnLevel(57974), 200);
  EXPECT_EQ(GetBookLearnLevel(57978 + 100), 0);
  R().FBattleExpLow = 2000000000u;
  EXPECT_EQ(GetBookLearnLevel(33852), 0);
  R().FTransmigrated = 1;
  EXPECT_EQ(GetBookLearnLevel(33852), 1);
}

TEST_F(BookRulesTest, PrerequisiteCombinations) {
  // 5503 mode 3: 3810 below 150 fails whatever else is held.
  Learn(0, 3810, 149);
  Learn(1, 1521, 600);
  Learn(2, 3874, 600);
  EXPECT_FALSE(CheckArtPrerequisites(5503, 3));
  Learn(0, 3810, 150);
  EXPECT_TRUE(CheckArtPrerequisites(5503, 3));
  EXPECT_FALSE(CheckArtPrerequisites(5503, 1));
  // 5507 mode 1: 3883 and 3887 at 200 together; mode 3 needs both at 100
  // and one listed art.
  NewRole();
  Learn(0, 3883, 200);
  EXPECT_FALSE(CheckArtPrerequisites(5507, 1));
  Learn(1, 3887, 200);
  EXPECT_TRUE(CheckArtPrerequisites(5507, 1));
  EXPECT_FALSE(CheckArtPrerequisites(5507, 3));
  Learn(2, 3207, 170);
  EXPECT_TRUE(CheckArtPrerequisites(5507, 3));
  // 5521: any sect but 33, or 33 with the sect skill at 100.
  Learn(3, 3305, 200);
  SetSect(5, 0);
  EXPECT_TRUE(CheckArtPrerequisites(5521, 1));
  SetSect(33, 99);
  EXPECT_FALSE(CheckArtPrerequisites(5521, 1));
  SetSect(33, 100);
  EXPECT_TRUE(CheckArtPrerequisites(5521, 3));
  // 5510: the sect-26 row counts for mode 1 only.
  Learn(4, 2621, 80);
  SetSect(26, 100);
  EXPECT_TRUE(CheckArtPrerequisites(5510, 1));
  EXPECT_FALSE(CheckArtPrerequisites(5510, 3));
  // Never met.
  Learn(5, 1019, 200);
  SetSect(10, 100);
  EXPECT_TRUE(CheckArtPrerequisites(5509, 3));
  EXPECT_FALSE(CheckArtPrerequisites(5506, 1));
  EXPECT_FALSE(CheckArtPrerequisites(5515, 3));
}

TEST_F(BookRulesTest, ArtListRoomCountsFiftySlots) {
  std::string text = "stale";
  for (int i = 0; i < 49; ++i) Learn(i, uint16_t(1000 + i), 1);
  CheckArtListRoom(text);
  EXPECT_EQ(text, "");
  Learn(49, 1049, 1);
  CheckArtListRoom(text);
  EXPECT_EQ(text, GB("身上武功已满,不能习得"));
}

TEST_F(BookRulesTest, SingleArtManuals) {
  ControlForm.reset();  // the limit is 16 without the control panel too
  // 3879: 3809 at 100 besides the common requirements of its pair.
  R().FBattleExpLow = 40000000;
  StageCtrl->FOnlineTime = 192000;
  R().FFortune = 30;
  R().FBasicSkills[2].Level = 100;
  Learn(0, 3809, 99);
  EXPECT_EQ(Manual(3879), GB("条件不足"));
  Learn(0, 3809, 100);
  EXPECT_EQ(Manual(3879), "");
  EXPECT_EQ(Manual(3809), GB("身上已有此套武学"));
  R().FCastrated = 1;
  EXPECT_EQ(Manual(3879), GB("条件不足"));

  NewRole();
  MeetCommonManual();
  EXPECT_EQ(Manual(4010), GB("条件不足"));
  R().FBasicSkills[11].Level = 130;
  EXPECT_EQ(Manual(4010), "");
  R().FCastrated = 1;
  EXPECT_EQ(Manual(4010), "");
  EXPECT_EQ(Manual(4021), GB("条件不足"));
  R().FCastrated = 0;
  EXPECT_EQ(Manual(4021), "");
  StageCtrl->FOnlineTime = 191999;
  EXPECT_EQ(Manual(4010), GB("条件不足"));

  // The art limit: 15 learned arts go on to the requirements, 16 are full.
  StageCtrl->FOnlineTime = 192000;
  for (int i = 0; i < 15; ++i) Learn(i, uint16_t(2000 + i), 1);
  EXPECT_EQ(Manual(4010), "");
  Learn(15, 2015, 1);
  for (int32_t art : {3809, 3879, 4010, 4247}) EXPECT_EQ(Manual(art), GB("身上武功已满,不能习得")) << art;
  // A learned art among a full list: the fuller text replaces the first.
  EXPECT_EQ(Manual(2003), GB("身上武功已满,不能习得"));
}

TEST_F(BookRulesTest, ManualsOfTheSecondFamily) {
  const std::string refusal = GB("『条件不合，无法使用』！");
  R().FBattleExpLow = 50000000;
  R().FWorldExp = 48000;
  R().FBasicSkills[5].Level = 130;
  R().FCourage = 30;
  R().FFortune = 50;
  R().FAgility = 40;
  R().FConstitution = 50;
  R().FInsight = 70;
  // 58658 (4029) is open to castrated characters, 58653 (4024) is not.
  R().FCastrated = 1;
  EXPECT_EQ(ManualItem(58658), "");
  EXPECT_EQ(ManualItem(58653), refusal);
  R().FCastrated = 0;
  EXPECT_EQ(ManualItem(58653), "");
  Learn(9, 4024, 1);  // already learned
  EXPECT_EQ(ManualItem(58653), refusal);
  R().FBasicSkills[5].Level = 129;
  EXPECT_EQ(ManualItem(58658), refusal);
  R().FBasicSkills[5].Level = 130;

  // 58652: insight at most 20, or item 28206 carried.
  Learn(0, 3805, 100);
  Learn(1, 3931, 60);
  Learn(2, 3504, 60);
  R().FInsight = 21;
  EXPECT_EQ(ManualItem(58652), refusal);
  ScopedItemRow row(28206, 9, 1, "gd001");
  ItemTable[9].Kind = 20;
  ASSERT_TRUE(R().AddItem(28206, 1, 1, 0));
  EXPECT_EQ(ManualItem(58652), "");
  R().FInsight = 20;
  R().FArts[2] = TWugonSlot{};
  EXPECT_EQ(ManualItem(58652), refusal);  // the item stands in for attributes only

  // 58998 needs only the battle experience and the art not learned.
  R().FBattleExpLow = 99999999;
  EXPECT_EQ(ManualItem(58998), refusal);
  R().FBattleExpLow = 100000000;
  R().FBasicSkills[5].Level = 0;
  EXPECT_EQ(ManualItem(58998), "");
}
