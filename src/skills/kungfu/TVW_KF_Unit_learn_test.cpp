/*
 * Checks the refusal texts of CheckLearnRequirement and the cases in which it must stay silent.
 * The fixture builds the global managers and an own character on small data files, and Check puts
 * a single record into the learn table and returns the resulting text. A table of cases changes
 * one open record and one plain character at a time; further tests cover the required item, the
 * pending master list and ids with no record or with two. The cases share the globals, so the
 * character is rebuilt for each row of the table.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "testkit/own_man.h"
#include "frame/wb_commandform.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "testkit/data_folder.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/table_writers.h"
#include "world/wb_player.h"

namespace {

// A record that a plain male character of no sect meets.
TKFLearnRecord Open(uint16_t Id) {
  // Gender rule 9 matches no case of the rule switch, so gender is not tested. The limits are set
  // because a plain character's good-evil value has to lie between them; a test then adds just the
  // requirement it is about.
  TKFLearnRecord r;
  r.Id = Id;
  r.GenderRule = 9;
  r.MinGoodEvil = -100;
  r.MaxGoodEvil = 100;
  return r;
}

}  // namespace

class LearnRequirementTest : public ::testing::Test {
protected:
  // The data files are written before the manager is created, so that art 1201 has a name to show
  // in the prerequisite refusal. The attribute and learn files hold no records; each test supplies
  // its learning records through SetLearnTable.
  void SetUp() override {
    TKFNameRecord prereq;
    prereq.Id = 1201;
    prereq.Name.Assign(GB("前置拳"));
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({prereq}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 500;
    OwnRole->FGender = 1;
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    // The sect is set on the player record with the own character's id 500, not on the role
    // itself. GetSectId is expected to find 12 there, which the "own sect" case relies on.
    PlayerRecord(500).FSectId = 12;
  }
  // These are globals that outlive the fixture. A command form left behind with its pending flag
  // set would silence the check in the next test.
  void TearDown() override {
    CommandForm.reset();
    PlayerManager.reset();
    OwnRole.reset();
    KFManager.reset();
  }
  // The refusal for one record of art Id.
  std::string Check(const TKFLearnRecord& R) {
    KFManager->SetLearnTable({R});
    // The text starts out non-empty, so an expected empty result also proves that the check
    // cleared it.
    std::string refusal = "stale";
    KFManager->CheckLearnRequirement(R.Id, refusal);
    return refusal;
  }
  Twb_Role& Role() { return *OwnRole; }

  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;
};

// Limits are tried from both sides where it matters: a prerequisite of 80 passes at 80 and fails
// at 79, and a PK limit of 10 passes at 10 and fails at 11. The last two rows break several
// requirements at once to pin the order: sect comes before the rest, and basic skill levels come
// before attributes.
TEST_F(LearnRequirementTest, EachRefusalText) {
  // Record edits the learning record and Own edits the character; either may be an empty lambda.
  // What is used only to label a failure.
  struct Case {
    const char* What;
    std::function<void(TKFLearnRecord&)> Record;
    std::function<void(Twb_Role&)> Own;
    std::string Refusal;
  } cases[] = {
      {"open", [](TKFLearnRecord&) {}, [](Twb_Role&) {}, ""},
      {"own sect", [](TKFLearnRecord& r) { r.Sect = 12; }, [](Twb_Role&) {}, ""},
      {"sect", [](TKFLearnRecord& r) { r.Sect = 13; }, [](Twb_Role&) {}, GB("门派不符,无法学习")},
      {"men only", [](TKFLearnRecord& r) { r.GenderRule = 0; }, [](Twb_Role& o) { o.FGender = 2; },
       GB("性别不符,无法学习")},
      {"women only", [](TKFLearnRecord& r) { r.GenderRule = 1; }, [](Twb_Role&) {},
       GB("性别不符,无法学习")},
      {"rule 2, art not listed", [](TKFLearnRecord& r) { r.Id = 1100; r.GenderRule = 2; },
       [](Twb_Role& o) { o.FCastrated = 1; }, ""},
      {"rule 2, art listed", [](TKFLearnRecord& r) { r.Id = 1101; r.GenderRule = 2; },
       [](Twb_Role& o) { o.FCastrated = 1; }, GB("自宫者无法学习")},
      {"rule 2, range", [](TKFLearnRecord& r) { r.Id = 3409; r.GenderRule = 2; },
       [](Twb_Role& o) { o.FCastrated = 1; }, GB("自宫者无法学习")},
      {"castrated only", [](TKFLearnRecord& r) { r.GenderRule = 3; }, [](Twb_Role&) {},
       GB("自宫者才可学习")},
      {"prerequisite at its level",
       [](TKFLearnRecord& r) { r.PrereqArt[1] = 1201; r.PrereqLevel[1] = 80; },
       [](Twb_Role& o) { o.FArts[49] = TWugonSlot{0, 80, 0, 1201}; }, ""},
      {"prerequisite one below",
       [](TKFLearnRecord& r) { r.PrereqArt[1] = 1201; r.PrereqLevel[1] = 80; },
       [](Twb_Role& o) { o.FArts[49] = TWugonSlot{0, 79, 0, 1201}; },
       GB("前置拳") + GB("等级需要") + "80" + GB("级")},
      {"sect skill", [](TKFLearnRecord& r) { r.SkillCode[2] = 73; r.SkillLevel[2] = 5; },
       [](Twb_Role& o) { o.FSectSkillLevel = 4; }, GB("门派技能等级需要") + "5" + GB("级")},
      {"reading", [](TKFLearnRecord& r) { r.SkillCode[0] = 170; r.SkillLevel[0] = 30; },
       [](Twb_Role&) {}, GB("读书识字等级需要") + "30" + GB("级")},
      {"basic skill 8", [](TKFLearnRecord& r) { r.BasicSkill[1] = 8; r.BasicLevel[1] = 60; },
       [](Twb_Role& o) { o.FBasicSkills[7].Level = 59; }, GB("基本轻功等级需要") + "60" + GB("级")},
      {"basic skill 16 is no test", [](TKFLearnRecord& r) { r.BasicSkill[0] = 16; r.BasicLevel[0] = 60; },
       [](Twb_Role&) {}, ""},
      {"pk 10", [](TKFLearnRecord& r) { r.AttrCode[3] = 56; r.AttrValue[3] = 10; },
       [](Twb_Role& o) { o.FPkValue = 10; }, ""},
      {"pk 11", [](TKFLearnRecord& r) { r.AttrCode[3] = 56; r.AttrValue[3] = 10; },
       [](Twb_Role& o) { o.FPkValue = 11; }, GB("pk值不可高于") + "10"},
      {"insight", [](TKFLearnRecord& r) { r.AttrCode[0] = 32; r.AttrValue[0] = 20; },
       [](Twb_Role& o) { o.FInsight = 19; }, GB("悟性等级需要") + "20" + GB("级")},
      {"battle experience", [](TKFLearnRecord& r) { r.AttrCode[7] = 43; r.AttrValue[7] = 5000; },
       [](Twb_Role& o) { o.FBattleExpLow = 4999; }, GB("实战经验需要") + "5000"},
      {"art tendency", [](TKFLearnRecord& r) { r.AttrCode[1] = 80; r.AttrValue[1] = 1; },
       [](Twb_Role& o) { o.FAttr80 = -3; }, GB("武功顷向不符无法学习")},
      {"negative N for 43", [](TKFLearnRecord& r) { r.AttrCode[0] = 43; r.AttrValue[0] = -1; },
       [](Twb_Role& o) { o.FBattleExpLow = 0xFFFFFFFFu; }, ""},
      {"negative N for 61", [](TKFLearnRecord& r) { r.AttrCode[0] = 61; r.AttrValue[0] = -7; },
       [](Twb_Role& o) { o.FFame = 3000000000u; }, ""},
      {"negative N for 68", [](TKFLearnRecord& r) { r.AttrCode[0] = 68; r.AttrValue[0] = -7; },
       [](Twb_Role&) {}, ""},
      {"world experience above 2^31 passes",
       [](TKFLearnRecord& r) { r.AttrCode[0] = 68; r.AttrValue[0] = 2000000000; },
       [](Twb_Role& o) { o.FWorldExp = 3000000000u; }, ""},
      {"unknown code", [](TKFLearnRecord& r) { r.AttrCode[0] = 99; r.AttrValue[0] = 99; },
       [](Twb_Role&) {}, ""},
      {"forbidden trade", [](TKFLearnRecord& r) { r.ForbiddenSkill = 172; },
       [](Twb_Role& o) { o.FTradeLevel = 1; }, GB("不可以有交易之道技能")},
      {"good-evil -101", [](TKFLearnRecord&) {}, [](Twb_Role& o) { o.FGoodEvil = -101; },
       GB("善恶值不可低于") + "-100"},
      {"good-evil 101", [](TKFLearnRecord&) {}, [](Twb_Role& o) { o.FGoodEvil = 101; },
       GB("善恶值不可高于") + "100"},
      {"sect hides the rest",
       [](TKFLearnRecord& r) { r.Sect = 13; r.SkillCode[0] = 170; r.SkillLevel[0] = 30; },
       [](Twb_Role& o) { o.FGoodEvil = 200; }, GB("门派不符,无法学习")},
      {"level before attribute",
       [](TKFLearnRecord& r) { r.AttrCode[0] = 30; r.AttrValue[0] = 9; r.BasicSkill[0] = 1; r.BasicLevel[0] = 1; },
       [](Twb_Role&) {}, GB("基本刀法等级需要") + "1" + GB("级")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    // A new role per row keeps changes such as castration or a learned art from leaking into the
    // next row. The id has to be 500 again, or the sect lookup would miss the player record.
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 500;
    OwnRole->FGender = 1;
    // Art 1500 is outside the list closed to castrated characters; the rows about rule 2 set an Id
    // of their own.
    TKFLearnRecord r = Open(1500);
    c.Record(r);
    // Role() reads the global pointer at each call, so it gives the role created for this row.
    c.Own(Role());
    EXPECT_EQ(Check(r), c.Refusal);
  }
}

TEST_F(LearnRequirementTest, RequiredItemInBagThree) {
  // The item id 20001 is tied to row 5 of the item table, which is why the name expected in the
  // refusal is set on ItemTable[5].
  ScopedItemRow row(20001, 5, 1, "gd001");
  ItemTable[5].Name.Assign(GB("令牌"));
  TKFLearnRecord r = Open(1500);
  r.ItemLow = 20001;
  r.ItemHigh = 20005;
  // The bag is still empty, so the refusal names the low end of the range.
  EXPECT_EQ(Check(r), GB("缺少") + GB("令牌"));
  Role().FBag3[0] = TBagSlot{20003, 1, 0, 1, 17};  // its state does not matter
  // Index 2 belongs to bag 3. The search stops at BagLength(3), so filling the slot alone would
  // not make the item visible.
  Role().FBagItemCount[2] = Role().FBagTop[2] = 1;
  EXPECT_EQ(Check(r), "");
  // 20006 is one past ItemHigh. The bag length stays at 1, so the slot is searched and rejected
  // for its id, not skipped.
  Role().FBag3[0] = TBagSlot{20006, 1, 0, 1, 0};
  EXPECT_EQ(Check(r), GB("缺少") + GB("令牌"));
}

TEST_F(LearnRequirementTest, NothingIsTestedWhileLearningFromAPlayerMaster) {
  TKFLearnRecord r = Open(1500);
  r.Sect = 13;
  CommandForm = std::make_unique<Twb_CommandForm>();
  // The record asks for sect 13 while the character is in 12, so an empty result can only come
  // from the pending flag.
  CommandForm->FMasterListPending = 1;
  EXPECT_EQ(Check(r), "");
  // The form still exists here, which shows that the flag decides and not the presence of the
  // form.
  CommandForm->FMasterListPending = 0;
  EXPECT_EQ(Check(r), GB("门派不符,无法学习"));
  // An art without a record passes; the first record of an id decides.
  std::string refusal = "stale";
  KFManager->CheckLearnRequirement(1501, refusal);
  EXPECT_EQ(refusal, "");
  // The second record alone would refuse for its sect, so the empty result shows that the first
  // one was used. With the two swapped, the sect refusal would appear.
  KFManager->SetLearnTable({Open(1500), r});
  KFManager->CheckLearnRequirement(1500, refusal);
  EXPECT_EQ(refusal, "");
}
