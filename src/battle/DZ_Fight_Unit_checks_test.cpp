// The availability checks of the own fighter's commands.
#include <gtest/gtest.h>

#include "battle/DZ_Fight_Unit.h"
#include "frame/wb_controlform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "testkit/battle_fixture.h"
#include "testkit/chat_window.h"

namespace {

struct CommandChecks : ::testing::Test {
  std::unique_ptr<BattleFixture> Battle;
  Human* Own = nullptr;
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    MakeChatWindow();
    OwnRole->FJing = OwnRole->FShen = OwnRole->FMaxJing = OwnRole->FMaxShen = 500;
    OwnRole->FNeili = 100;
    Start(1);
  }
  void TearDown() override {
    Battle.reset();
    FreeChatWindow();
    OwnRole.reset();
    for (uint16_t code : FMapped) ItemCodeMap[code] = 0;
    ItemTable[29990] = TItemRecord();
    ItemTable[29991] = TItemRecord();
  }
  void Start(uint8_t Kind, int32_t Map = 0) {
    Battle.reset();
    Battle = std::make_unique<BattleFixture>(Kind, Map);
    Own = &Battle->CampOne(0, 1001, 5, 5);
    for (int c = 1; c <= 34; ++c) Battle->Fight().FButtons[c].FChoiceCount = 1;
  }
  // The check of command C: its answer and the notices it showed (GB).
  bool Check(uint8_t C) {
    QueuedNotices().clear();
    Battle->Fight().FCmd.FCommand = C;
    return Battle->Fight().CheckCommand();
  }
  std::string Notice() const { return QueuedNotices().empty() ? "" : QueuedNotices().back().Text; }
  // An item of the table at a spare row.
  TItemRecord& Item(uint16_t Code, uint16_t Row) {
    ItemCodeMap[Code] = Row;
    FMapped.push_back(Code);
    return ItemTable[Row];
  }
  std::vector<uint16_t> FMapped;
};

}  // namespace

TEST_F(CommandChecks, JingAndShenOfPoisonAndTheNeiliOfTheLightBodyJump) {
  OwnRole->FMaxJing = 1300;  // a thirteenth is 100
  OwnRole->FJing = 99;
  EXPECT_FALSE(Check(5));
  EXPECT_EQ(Notice(), GB("精或神不足,无法使用"));
  OwnRole->FMaxJing = OwnRole->FMaxShen = 200;
  OwnRole->FJing = 19;
  EXPECT_FALSE(Check(5));
  OwnRole->FJing = OwnRole->FShen = 20;
  EXPECT_TRUE(Check(5));
  OwnRole->FNeili = 4;
  EXPECT_FALSE(Check(18));
  EXPECT_EQ(Notice(), GB("内力不足,无法使用"));
  // The empty list's text replaces it.
  Battle->Fight().FButtons[18].FChoiceCount = 0;
  EXPECT_FALSE(Check(18));
  EXPECT_EQ(Notice(), GB("尚未学会或未勾选轻功"));
  ASSERT_EQ(QueuedNotices().size(), 1u);
}

TEST_F(CommandChecks, KindNineteenPassesAndKindTenNamesTheContestRule) {
  Start(19);
  OwnRole->FJing = 0;
  Own->FStatus[3] = 1;
  for (uint8_t c : {2, 3, 5, 9, 18, 27}) EXPECT_TRUE(Check(c)) << int(c);
  Start(10);
  Battle->Fight().FButtons[3].FChoiceCount = 0;
  EXPECT_FALSE(Check(3));
  EXPECT_EQ(Notice(), GB("尚未勾选武功或手上武器不符,门派比武须用限用武功"));
  // The formation keeps its text plain.
  Battle->Fight().FButtons[16].FChoiceCount = 0;
  EXPECT_FALSE(Check(16));
  EXPECT_EQ(Notice(), GB("尚未学会或未勾选阵法"));
}

TEST_F(CommandChecks, AGunInHandLetsTheArtAttackPassWithAnEmptyList) {
  Battle->Fight().FButtons[3].FChoiceCount = 0;
  EXPECT_FALSE(Check(3));
  OwnRole->FEquipment[6].ItemId = 14903;
  EXPECT_TRUE(Check(3));
  EXPECT_TRUE(QueuedNotices().empty());
}

TEST_F(CommandChecks, StatusesStopCommandsAndTheLastApplicableTextShows) {
  Own->FStatus[3] = 1;  // paralysis
  EXPECT_TRUE(Check(10));
  EXPECT_FALSE(Check(2));
  EXPECT_EQ(Notice(), GB("麻痹状态下无法使用"));
  // With the sect skill's automatic charge the refusal is silent.
  OwnRole->FChargeFlag = 1;
  EXPECT_FALSE(Check(2));
  EXPECT_TRUE(QueuedNotices().empty());
  Own->FStatus[3] = 0;
  Own->FStatus[2] = 1;    // internal injury
  Own->FStatus[6] = 1;    // sealed points
  Own->FStatus[23] = 151; // fracture
  EXPECT_FALSE(Check(3));
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(Notice(), GB("骨折状态无法使用"));
  EXPECT_FALSE(Check(9));
  EXPECT_EQ(Notice(), GB("封穴状态下无法使用"));
}

TEST_F(CommandChecks, RoleClassesOfTheTournamentAndTheCampaign) {
  Start(11);
  Own->FNeili = 5;
  Own->FRoleNo = 26;  // class 3
  EXPECT_FALSE(Check(3));
  EXPECT_EQ(Notice(), GB("只有攻击型,防御型角色可以使用"));
  Own->FRoleNo = 5;  // class 1
  EXPECT_TRUE(Check(3));
  EXPECT_FALSE(Check(6));
  EXPECT_EQ(Notice(), GB("只有医疗型角色可以使用"));
  // A role outside the table: no type rule, only the neili rule.
  Own->FRoleNo = 200;
  EXPECT_TRUE(Check(6));
  Own->FNeili = 0;
  EXPECT_FALSE(Check(6));
  EXPECT_EQ(Notice(), GB("内力不足,无法使用"));
  Start(13);
  Own->FNeili = 9;
  Own->FRoleNo = 10;  // class 5
  EXPECT_FALSE(Check(5));
  EXPECT_EQ(Notice(), GB("内力不足,无法使用"));
}

TEST_F(CommandChecks, TheMercenaryNeedsOneAndWatchingRefusesAll) {
  EXPECT_FALSE(Check(21));
  EXPECT_EQ(Notice(), GB("你没有携带佣兵"));
  OwnRole->FCurMercenary = 2;
  EXPECT_TRUE(Check(21));
  Battle->Fight().FSubKind = 6;
  EXPECT_FALSE(Check(7));
  EXPECT_EQ(Notice(), GB("观战中无法使用"));
}

TEST_F(CommandChecks, AmmunitionOfFixedAndFreeHiddenWeapons) {
  TDZ_Fight& f = Battle->Fight();
  TItemRecord& darts = Item(16020, 29990);
  darts.ReqArt = 3607;
  darts.ReqArtLevel = 30;
  darts.Carried472[0] = 10;  // the least hidden-weapon skill
  darts.Carried472[2] = 77;  // the ammunition value
  TBagSlot* bag = OwnRole->GetBag(1);
  bag[0].ItemId = 16020;
  bag[0].Durability = 321;
  uint16_t item = 0, durability = 0;
  int32_t count = 0;
  uint8_t value = 0;
  OwnRole->FBasicSkills[14].Level = 10;
  // Art 3607 is not learned; its kin 3616 at the required level counts.
  EXPECT_EQ(f.FindAmmo(3607, item, count, value, durability), 1);
  OwnRole->SetArt(3616, 30, 1);
  EXPECT_EQ(f.FindAmmo(3607, item, count, value, durability), 0);
  EXPECT_EQ(item, 16020);
  EXPECT_EQ(durability, 321);
  EXPECT_EQ(value, 77);
  EXPECT_EQ(count, 1);
  // Below the least skill the piece does not qualify.
  OwnRole->FBasicSkills[14].Level = 9;
  EXPECT_EQ(f.FindAmmo(3607, item, count, value, durability), 1);
  // No piece at all.
  bag[0].ItemId = 0;
  EXPECT_EQ(f.FindAmmo(3607, item, count, value, durability), 2);
  EXPECT_FALSE(f.PrepareAmmo(3607));
  EXPECT_EQ(Notice(), GB("暗器数量不足"));
  // A free art takes the first hidden weapon whose skill is reached.
  Item(16005, 29991);
  bag[3].ItemId = 16005;
  bag[3].Durability = 9;
  EXPECT_EQ(f.FindAmmo(1234, item, count, value, durability), 0);
  EXPECT_EQ(item, 16005);
  EXPECT_EQ(count, (0 + 9) / 10 + 1);
}

TEST_F(CommandChecks, TheUltimateArtAsksForItsCosts) {
  OwnRole->FArts[0].Id = 5500;
  WugonRd& entry = Battle->Fight().FButtons[27].FChoices[1];
  entry.FArtId = 5500;
  entry.FLevel = 150;  // costs 200 neili and 2000 evil aura
  OwnRole->FEvilAura = 2000;
  Own->FNeili = 199;
  EXPECT_FALSE(Check(27));
  EXPECT_EQ(Notice(), GB("内力不足"));
  Own->FNeili = 200;
  EXPECT_TRUE(Check(27));
  OwnRole->FEvilAura = 1999;
  EXPECT_FALSE(Check(27));
  EXPECT_EQ(Notice(), GB("煞气不足"));
  // Without a unique art learned the command's own text does not apply.
  OwnRole->FArts[0].Id = 0;
  EXPECT_TRUE(Check(27));
}

TEST_F(CommandChecks, TheLitCellBattleLeavesMoveAndTheWindowsUntilThePanelLocksThem) {
  ControlForm = std::make_unique<Twb_ControlForm>();
  Start(14, 211400);
  for (uint8_t c : {2, 3, 7, 13, 15, 21, 27}) EXPECT_FALSE(Check(c)) << int(c);
  for (uint8_t c : {1, 14, 28, 34}) EXPECT_TRUE(Check(c)) << int(c);
  EXPECT_TRUE(QueuedNotices().empty());
  ControlForm->FCommandLock = 1;
  for (uint8_t c : {1, 14, 28, 34}) EXPECT_FALSE(Check(c)) << int(c);
  EXPECT_TRUE(QueuedNotices().empty());
  // The lock belongs to that map alone.
  Start(14, 211200);
  EXPECT_TRUE(Check(1));
  EXPECT_TRUE(Check(2));
  ControlForm.reset();
}
