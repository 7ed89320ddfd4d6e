/*
 * Checks the rules of Tpelk_HighLevelSkill for gathering work, tools, skill ranks and timed
 * effects. Static checks such as HasWorkEnergy or HasToolSkill read only the state placed in the
 * own role and the bag, while work requests, results and Tick go through the controller built by
 * the fixture. Outcomes are read from sent packets, notices and fields. Limits are tested on both
 * sides, since several are inclusive and others strict.
 */
#include "skills/advanced/HighLevelSkill.h"

#include <gtest/gtest.h>

#include <string>

#include "frame/dorv_form.h"
#include "platform/clock.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_mapctrl.h"
#include "shell/tables/item_table.h"
#include "testkit/own_man.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

class Controller : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  }
  void TearDown() override {
    HighLevelSkill.reset();
    wb_Mans.reset();
    OwnRoleFixture::TearDown();
  }
  Tpelk_HighLevelSkill& H() { return *HighLevelSkill; }
  // Record Index holds (grade, skill) at Level.
  void Record(int Index, uint8_t Grade, uint8_t Skill, uint16_t Level, int32_t Exp = 0) {
    // Replaces the whole record, so leaving out Exp also sets the stored experience to 0. Index
    // counts from 0, unlike the slot numbers the controller reports.
    R().FHighSkills[Index] = {Grade, Skill, Level, Exp};
  }
  // Keeps zero bytes, which a plain string literal would cut off; the length of the list is the
  // length of the body.
  static std::string Body(std::initializer_list<int> Bytes) {
    std::string s;
    for (int b : Bytes) s += char(b);
    return s;
  }
};

}  // namespace

// The limit is 30 less an eighth of strength plus constitution, rounded down, and reaching it is
// enough. Two zeros leave the limit at 30, so 29 fails. For 510 it is -33, which jing 0 passes
// only in a signed comparison.
TEST_F(Controller, WorkEnergyPassesAtExactlyTheLimit) {
  // S = 60: the limit is 30 - 7 = 23; S = 255 + 255: 30 - 63 < 0 always passes.
  const struct {
    uint8_t Strength, Constitution;
    uint16_t Jing;
    bool Passes;
  } cases[] = {{30, 30, 23, true}, {30, 30, 22, false}, {255, 255, 0, true}, {0, 0, 29, false}};
  for (const auto& c : cases) {
    R().FStrength = c.Strength;
    R().FConstitution = c.Constitution;
    R().FJing = c.Jing;
    EXPECT_EQ(Tpelk_HighLevelSkill::HasWorkEnergy(), c.Passes) << c.Jing;
  }
}

TEST_F(Controller, ReachIsSquaredAndByTool) {
  PutOwnMan(1, 500, 400);
  // Without a tool the distance is not limited.
  EXPECT_TRUE(Tpelk_HighLevelSkill::InWorkReach(5000, 5000));  // no tool
  R().FWorkTool = 45211;  // a rod reaches 180 pixels
  EXPECT_TRUE(Tpelk_HighLevelSkill::InWorkReach(500 + 180, 400));
  EXPECT_FALSE(Tpelk_HighLevelSkill::InWorkReach(500 + 181, 400));
  // Squares are compared: 113 x 113 = 12769 is within 12800, 114 x 114 = 12996 is not.
  R().FWorkTool = 45204;  // 12800: 113 in, 114 out
  EXPECT_TRUE(Tpelk_HighLevelSkill::InWorkReach(500, 400 - 113));
  EXPECT_FALSE(Tpelk_HighLevelSkill::InWorkReach(500, 400 - 114));
}

// The values fit five levels per rank below 30 and three from there on: 29 / 5 + 1 = 6, 7 + (95 -
// 30) / 3 = 28, 7 + (96 - 30) / 3 = 29. Rank 30 belongs to level 100 exactly; 99 and 101 both give
// 29.
TEST_F(Controller, LevelRanks) {
  const int32_t cases[][2] = {{0, 0},   {1, 1},   {4, 1},   {5, 2},   {29, 6},   {30, 7},
                              {95, 28}, {96, 29}, {99, 29}, {100, 30}, {101, 29}};
  for (const auto& c : cases) EXPECT_EQ(Tpelk_HighLevelSkill::LevelRank(c[0]), c[1]) << c[0];
}

// The arguments are rank, skill and grade, while Record takes grade before skill. Level 99 has
// rank 29, so rank 30 opens only at 100.
TEST_F(Controller, SeedRankNeedsTheRecordAndItsLevel) {
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasSeedRank(1, 9, 1));  // no record
  Record(3, 1, 9, 0);
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasSeedRank(1, 9, 1));  // level 0
  Record(3, 1, 9, 1);
  EXPECT_TRUE(Tpelk_HighLevelSkill::HasSeedRank(1, 9, 1));
  Record(3, 1, 9, 99);
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasSeedRank(30, 9, 1));
  Record(3, 1, 9, 100);
  EXPECT_TRUE(Tpelk_HighLevelSkill::HasSeedRank(30, 9, 1));
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasSeedRank(1, 9, 2));  // another grade
}

// The number of rows equals the rank of the level: 100 gives 30, 30 gives 7 and 29 gives 6.
// Without a matching record the list stays empty and only the notice appears.
TEST_F(Controller, ExploringListsTheRankedResources) {
  MenuHandler = std::make_unique<Twb_MenuHandler>();
  Dorv_Form = std::make_unique<TDorv_Form>();
  MenuHandler->AddForm(Dorv_Form.get());
  H().ShowExploreList(1, 1);
  EXPECT_EQ(LastNotice(), GB("此进阶技能等级不足 无法探勘"));
  EXPECT_TRUE(Dorv_Form->Rows.empty());
  const struct {
    uint8_t Skill, Grade;
    uint16_t Level;
    size_t Rows;
  } cases[] = {{1, 1, 100, 30}, {6, 2, 30, 7}, {10, 3, 29, 6}};
  for (const auto& c : cases) {
    // Rows of the previous case would add to the count, so the form is closed and emptied first.
    Dorv_Form->Close();
    Dorv_Form->ClearRows();
    Record(0, c.Grade, c.Skill, c.Level);
    H().ShowExploreList(c.Skill, c.Grade);
    ASSERT_EQ(Dorv_Form->Rows.size(), c.Rows) << int(c.Skill);
    EXPECT_EQ(Dorv_Form->Title, GB("请选择欲探勘的资源"));
    EXPECT_EQ(Dorv_Form->Mode, 2);
  }
  MenuHandler->RemoveForm(Dorv_Form.get());
  Dorv_Form.reset();
  MenuHandler.reset();
}

// The ten fixed bytes are item code (2), count, grade, skill, level and experience (4), low bytes
// first: 10 27 00 00 is 10000. The record is found by grade and skill, here at index 2.
TEST_F(Controller, WorkResultNotesAddsAndUpdatesTheRecord) {
  Item(44001, 20).Name.Assign(GB("松木"));
  Record(2, 1, 1, 10, 5);
  // Count 0 of kind 4: no notice, the record still takes level and experience.
  H().FResourceKind = 4;
  const size_t before = Notices().size();
  H().HandleWorkResult(Body({0x41, 0xAB, 0, 1, 1, 11, 0x10, 0x27, 0, 0}));
  EXPECT_EQ(Notices().size(), before);
  EXPECT_EQ(R().FHighSkills[2].Level, 11);
  EXPECT_EQ(R().FHighSkills[2].Value, 10000);
  // Index 2 is reported as 3, which leaves 0 free to mean no gained skill, as after StopAutoWork.
  EXPECT_EQ(H().FGainedSkill, 3);
  EXPECT_EQ(H().FGainedStamp, TickClock);
  // Count 0 of wood notes the hard wood.
  H().FResourceKind = 1;
  H().HandleWorkResult(Body({0x41, 0xAB, 0, 1, 1, 11, 0x10, 0x27, 0, 0}));
  EXPECT_EQ(LastNotice(), GB("好硬的木头,手都长水泡了..."));
  // Two pieces of a known item: noted and added.
  H().HandleWorkResult(Body({0xE1, 0xAB, 2, 1, 1, 12, 1, 0, 0, 0}));  // 44001
  EXPECT_EQ(LastNotice(), GB("得到 松木"));
  EXPECT_EQ(R().CountItem(44001), 2);
  EXPECT_EQ(R().FHighSkills[2].Level, 12);
  // An unknown item: nothing noted, added or updated.
  const size_t notices = Notices().size();
  // Code 257 has no item entry. The body is well formed and offers level 50, yet the whole result
  // is ignored.
  H().HandleWorkResult(Body({0x01, 0x01, 2, 1, 1, 50, 1, 0, 0, 0}));
  EXPECT_EQ(Notices().size(), notices);
  EXPECT_EQ(R().FHighSkills[2].Level, 12);
  // A body shorter than its 10 fixed bytes is dropped whole.
  H().FResourceKind = 1;
  // Nine bytes. With kind 1 and count 0 a handled body would show the hard wood notice, so the
  // unchanged count proves that it was dropped.
  H().HandleWorkResult(Body({0x41, 0xAB, 0, 1, 1, 13, 0, 0, 0}));
  EXPECT_EQ(Notices().size(), notices);
  EXPECT_EQ(R().FHighSkills[2].Level, 12);
}

// Start, step and stop differ only in the third byte, 1 to 3. After it come kind, area (02 01 for
// 0x0102), tool (94 B0 for 45204), durability and charges. The calls take charges before
// durability, the packet has them the other way round.
TEST_F(Controller, AutomaticWorkRequestsAndStates) {
  H().StartAutoWork(3, 0x0102, 5, 100, 45204);
  EXPECT_EQ(Sent().back(), Hex("A0 04 01 03 02 01 94 B0 64 00 05"));
  EXPECT_EQ(LastNotice(), GB("工作中... 自动做进阶技能启动"));
  EXPECT_EQ(R().FBusyMode, 2);
  // Kind 4 neither notes nor makes the character busy.
  R().FBusyMode = 0;
  const size_t notices = Notices().size();
  H().StartAutoWork(4, 7, 0, 0, 45204);
  EXPECT_EQ(Notices().size(), notices);
  EXPECT_EQ(R().FBusyMode, 0);
  H().StepAutoWork(3, 0x0102, 5, 100, 45204);
  EXPECT_EQ(Sent().back(), Hex("A0 04 02 03 02 01 94 B0 64 00 05"));
  // The three fields start from values other than those expected, so the checks show that stopping
  // writes them.
  H().SetWorkMode(0);
  H().FGainedSkill = 2;
  R().FBusyMode = 2;
  H().StopAutoWork(3, 0x0102, 5, 100, 45204);
  EXPECT_EQ(Sent().back(), Hex("A0 04 03 03 02 01 94 B0 64 00 05"));
  EXPECT_EQ(H().FWorkMode, 1);
  EXPECT_EQ(H().FGainedSkill, 0);
  EXPECT_EQ(R().FBusyMode, 0);
  EXPECT_EQ(LastNotice(), GB("工作结束"));
}

// ToolRecord gives the record a tool asks for, and HasToolSkill looks for it in the role. Some
// grades are not real ones: 4 on 45204 accepts any grade, 90 and 91 stand for groups of skills,
// and 0 with skill 0 asks for an empty record.
TEST_F(Controller, ToolSkillTable) {
  const struct {
    uint16_t Tool;
    uint8_t Grade, Skill;
  } rows[] = {{45201, 1, 6}, {45258, 3, 6}, {45204, 4, 6},  {45205, 1, 6},   {45253, 3, 6},
              {45304, 3, 6}, {45209, 1, 1}, {45254, 2, 1},  {45302, 4, 1},   {45213, 0, 10},
              {45269, 4, 9}, {45227, 91, 0}, {45342, 90, 0}, {45244, 4, 2},  {45353, 3, 2},
              {45248, 0, 0}, {45250, 0, 0}, {45307, 0, 0}};
  for (const auto& r : rows) {
    // 99 is in no row, so an output left unwritten fails even where 0 is expected.
    uint8_t grade = 99, skill = 99;
    Tpelk_HighLevelSkill::ToolRecord(r.Tool, grade, skill);
    EXPECT_EQ(grade, r.Grade) << r.Tool;
    EXPECT_EQ(skill, r.Skill) << r.Tool;
  }
  // Fills all records with a skill that none of the tools below accepts, so that no empty one is
  // left.
  for (THighSkillSlot& s : R().FHighSkills) s = {1, 5, 1, 0};
  // 45248-45250 need an empty record: none here.
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasToolSkill(45249));
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasToolSkill(45204));
  Record(15, 2, 6, 1);
  EXPECT_TRUE(Tpelk_HighLevelSkill::HasToolSkill(45204));  // any grade of mining
  // The mining record has grade 2; 45201 insists on grade 1, while 45202 takes it.
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasToolSkill(45201));  // grade 1 only
  EXPECT_TRUE(Tpelk_HighLevelSkill::HasToolSkill(45202));
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasToolSkill(45227));
  Record(14, 3, 3, 1);  // weaving passes group 91
  EXPECT_TRUE(Tpelk_HighLevelSkill::HasToolSkill(45227));
  Record(13, 0, 0, 0);  // an empty record
  EXPECT_TRUE(Tpelk_HighLevelSkill::HasToolSkill(45249));
}

// Tools are matched to a trade whose mastery must be above 0. The numbers 15 and 18-19 fit the
// distance from 45401 in runs of twenty: 45416 is 15 away, and 45440 is 39 away, which is 20 + 19.
TEST_F(Controller, ToolMasteryByTrade) {
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasToolMastery(45401));
  R().FTierThreeSkills[5].Level = 1;  // mining
  EXPECT_TRUE(Tpelk_HighLevelSkill::HasToolMastery(45401));
  EXPECT_TRUE(Tpelk_HighLevelSkill::HasToolMastery(45422));
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasToolMastery(45403));
  EXPECT_FALSE(Tpelk_HighLevelSkill::HasToolMastery(45441));
  R().FTierThreeSkills[1].Level = 3;  // craftsman serves 15 and 18-19
  EXPECT_TRUE(Tpelk_HighLevelSkill::HasToolMastery(45416));
  EXPECT_TRUE(Tpelk_HighLevelSkill::HasToolMastery(45440));
}

TEST_F(Controller, BagScanStopsAtTheBagEnd) {
  Item(45211, 20);
  // 514 is the last of the 515 places, so the tool is found only if the scan covers the full bag.
  Put(3, 514, 45211, 77, 4);
  // A count above what the bag can hold reads no further than 515 places.
  R().FBagItemCount[2] = 100000;
  int16_t durability = 0;
  uint8_t charges = 0;
  EXPECT_TRUE(Tpelk_HighLevelSkill::FindToolInBag(45211, durability, charges));
  EXPECT_EQ(durability, 77);
  // A hit also stores the charges in the role, besides filling the two outputs.
  EXPECT_EQ(R().FWorkToolCharges, 4);
  EXPECT_FALSE(Tpelk_HighLevelSkill::FindToolInBag(45266, durability, charges));
  Item(56001, 20);
  for (int i = 0; i < 15; ++i) Put(3, i, 56001);
  EXPECT_TRUE(Tpelk_HighLevelSkill::CountBag3Range56(1));
  EXPECT_FALSE(Tpelk_HighLevelSkill::CountBag3Range56(2));
  EXPECT_EQ(Tpelk_HighLevelSkill::CountBag3Item(56001), 15);
}

// An effect ends when more than its duration has passed: at d it stays, at d + 1 it is cleared.
// Numbers count from 1 and lie at index r - 1. 13 is left out because it follows the calendar
// date.
TEST_F(Controller, TimedEffectsEndByDuration) {
  for (int r = 1; r <= Tpelk_HighLevelSkill::EffectItemSlotCount; ++r) {
    if (r == 13) continue;
    // A new controller for each number keeps earlier effects out of the counts of packets and
    // notices.
    HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
    ClearSent();
    const uint32_t d = Tpelk_HighLevelSkill::EffectDuration(r);
    // Tick differences are unsigned, so a start that wraps below 0 still gives an elapsed time of
    // d.
    H().FEffectItemSlots[r - 1] = {5, 6, 7, TickClock - d};
    H().Tick();
    EXPECT_NE(H().FEffectItemSlots[r - 1].StartTick, 0u) << r;  // not more than its duration
    const size_t notices = Notices().size();
    H().FEffectItemSlots[r - 1].StartTick = TickClock - d - 1;
    H().Tick();
    EXPECT_EQ(H().FEffectItemSlots[r - 1].StartTick, 0u) << r;
    EXPECT_EQ(H().FEffectItemSlots[r - 1].ItemCode, 0) << r;
    // Numbers 1 to 12 tell the server when they end, later ones do not; 14 and 15 also end without
    // a notice.
    const bool request = r <= 12, notice = r != 14 && r != 15;
    EXPECT_EQ(Sent().size(), request ? 1u : 0u) << r;
    if (request) { EXPECT_EQ(Sent().back(), Hex("9E 50") + char(r) + Hex("02 00 00 00 00 00")) << r; }
    EXPECT_EQ(Notices().size(), notices + (notice ? 1 : 0)) << r;
  }
  // Twelve hours in milliseconds.
  EXPECT_EQ(Tpelk_HighLevelSkill::EffectDuration(12), 43200000u);
}

// The tick in the slot only marks the effect as running. The end comes from FEffectExpiry, one
// second ahead here, and the clock is moved two seconds to pass it.
TEST_F(Controller, RecordThirteenEndsByTheWallDate) {
  ScopedTestClock clock(LocalTime{2026, 5, 1, 12, 0, 0, 0});
  H().FEffectItemSlots[12].StartTick = TickClock;
  H().FEffectExpiry = EncodeDateTime(LocalTime{2026, 5, 1, 12, 0, 1, 0});
  H().Tick();
  EXPECT_NE(H().FEffectItemSlots[12].StartTick, 0u);
  clock->Advance(2000);
  H().Tick();
  EXPECT_EQ(H().FEffectItemSlots[12].StartTick, 0u);
  EXPECT_EQ(H().FEffectExpiry, 0);
  EXPECT_TRUE(Sent().empty());
}

// The limit of 1200000 ms (20 minutes) is inclusive, unlike the effect durations. Tick leaves the
// slot set, so two ticks at the same time send the request twice.
TEST_F(Controller, PillEndRequestRepeatsUntilTheServerClearsIt) {
  H().FPillSlots[1] = TickClock - 1200000;
  H().Tick();
  H().Tick();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("9E 4A 02 02"), Hex("9E 4A 02 02")}));
  EXPECT_NE(H().FPillSlots[1], 0u);
}
