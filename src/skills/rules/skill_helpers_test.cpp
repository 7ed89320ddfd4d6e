/*
 * Checks the skill helpers through the global state they use: a test puts values into globals such
 * as OwnRole, StageCtrl, GameSet or RandSeed, calls a helper and compares the returned text or
 * flag, the saved entries or the queued requests. The fixtures for attribute weapons and shortcut
 * pages make their globals afresh for a test and drop them in reverse order, so nothing passes
 * from one of these tests to the next. Many table cases sit right beside the edge of a range or a
 * level, so that a limit moved by one shows up.
 */
#include "skills/rules/skill_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "chat/gift_windows.h"
#include "engine/wb_file.h"
#include "frame/wb_commandform.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "platform/random.h"
#include "role/face_off.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "skills/advanced/GoldStoveForm.h"
#include "skills/advanced/HighLevelSkill.h"
#include "skills/kungfu/TVW_KF_Unit.h"
#include "skills/windows/DrillWugon.h"
#include "social/services/mercenary_form.h"
#include "social/services/jail_list.h"
#include "testkit/abort_activities_fixture.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/table_writers.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

TEST(SkillHelpers, RestrictedPracticeMapAndItsArts) {
  EXPECT_TRUE(IsRestrictedPracticeMap(10718));
  EXPECT_FALSE(IsRestrictedPracticeMap(10717));
  struct Case {
    int32_t Art;
    bool Allowed;
  };
  // The ids straddle the range edges: 1005 is out and 1006 in, 1025 in and 1026 out, 3704 in and
  // 3705 out.
  for (const Case& c : std::vector<Case>{{1005, false}, {1006, true}, {1025, true}, {1026, false},
                                         {1046, true}, {1048, false}, {3616, true}, {3704, true},
                                         {3705, false}, {5500, false}})
    EXPECT_EQ(IsRestrictedPracticeArt(c.Art), c.Allowed) << c.Art;
  // Counting over 0-9999 also guards the ranges the cases above do not touch: one span widened by
  // a single free art would give 216.
  int count = 0;
  for (int32_t art = 0; art < 10000; ++art) count += IsRestrictedPracticeArt(art);
  EXPECT_EQ(count, 215);
}

TEST(SkillHelpers, RecyclableItemsAndTheMatchServer) {
  ScopedRequestBuilder requests;
  struct Case {
    uint16_t Code;
    bool Home, Match;
  };
  // Three answers occur: 11179 is taken on both servers, 11180 and 11184 on the home server alone,
  // 11185 on neither.
  for (const Case& c : std::vector<Case>{{11179, true, true},
                                         {11180, true, false},
                                         {11184, true, false},
                                         {11185, false, false},
                                         {15901, true, false},
                                         {48027, true, true},
                                         {63600, false, false},
                                         {64000, true, true}}) {
    Commute->FUseMatchSocket = false;
    EXPECT_EQ(IsRecyclableSpecialItem(c.Code), c.Home) << c.Code;
    Commute->FUseMatchSocket = true;
    EXPECT_EQ(IsRecyclableSpecialItem(c.Code), c.Match) << c.Code;
  }
}

TEST(SkillHelpers, RandomPermutationTextFollowsTheGenerator) {
  const uint32_t saved = RandSeed;
  // The old content shows that the helper replaces the text and does not append to it.
  std::string text = "stale";
  RandSeed = 12345;
  RandomPermutationText(3, 0, text);
  EXPECT_EQ(text, "213");
  // A call moves the generator on, so the seed is set back: the order 2, 1, 3 comes again and only
  // the layout differs.
  RandSeed = 12345;
  RandomPermutationText(3, 1, text);
  EXPECT_EQ(text, " 2 1 3");
  // The text still holds the six characters of style 1, so the empty result proves that an unknown
  // style clears it.
  RandomPermutationText(3, 2, text);
  EXPECT_EQ(text, "");
  RandomPermutationText(0, 0, text);
  EXPECT_EQ(text, "");
  // Every order of three turns up, each a permutation.
  std::set<std::string> orders;
  // Sorting a text back to 123 proves that no number is missing or doubled; over 200 seeds the set
  // must reach 3! = 6 orders.
  for (uint32_t seed = 0; seed < 200; ++seed) {
    RandSeed = seed;
    RandomPermutationText(3, 0, text);
    std::string sorted = text;
    std::sort(sorted.begin(), sorted.end());
    ASSERT_EQ(sorted, "123");
    orders.insert(text);
  }
  EXPECT_EQ(orders.size(), 6u);
  RandSeed = 1;
  // Style 1 gives 12 x 2 = 24 characters whatever the order is.
  RandomPermutationText(12, 1, text);
  EXPECT_EQ(text.size(), 24u);  // ten two-digit numbers need no blank
  // RandSeed is global, so the tests that run later get back the seed found at the start.
  RandSeed = saved;
}

class AttrWeaponText : public ::testing::Test {
protected:
  void SetUp() override {
    TKFNameRecord fist;
    fist.Id = 1201;
    fist.Name.Assign(GB("长拳"));
    // The tables are written before KFManager is made, so that art 1201 can be found by its name.
    WriteFixtureFile(DataFolder + "dat\\KFAtr.dat", KFAttrFileBytes({}));
    WriteFixtureFile(DataFolder + "dat\\KFName.dat", KFNameFileBytes({fist}));
    WriteFixtureFile(DataFolder + "dat\\KFLearn.dat", KFLearnFileBytes({}));
    KFManager = std::make_unique<TVW_KFManager>();
    StageCtrl = std::make_unique<Twb_StageCtrl>();
  }
  void TearDown() override {
    StageCtrl.reset();
    KFManager.reset();
  }
  // Attribute 1 and 2 of a record whose attribute-1 kind stands at Offset.
  static void Put(uint8_t* Record, size_t Offset, uint8_t Kind1, uint8_t Value1, uint8_t Kind2,
                  uint8_t Value2, uint16_t Art) {
    Record[Offset] = Kind1;
    Record[Offset + 1] = Value1;
    Record[Offset + 2] = Kind2;
    Record[Offset + 3] = Value2;
    // The art id stands 14 bytes after the first kind, low byte first: 1201 is 0x04B1, stored as
    // B1 04.
    Record[Offset + 14] = uint8_t(Art);
    Record[Offset + 15] = uint8_t(Art >> 8);
  }
  static std::string Own(int32_t Record, int32_t Attribute) {
    std::string text;
    GetOwnAttrWeaponText(Record, Attribute, text);
    return text;
  }
  static std::string Any(int32_t Record, int32_t Attribute) {
    std::string text;
    GetAttrWeaponText(Record, Attribute, text);
    return text;
  }
  ScopedDataFolder Data;
  ScopedMessageRecorder Boxes;
};

TEST_F(AttrWeaponText, KindsNamesAndTheArtOfKind11) {
  const std::string unset = GB("尚未设定武器属性");
  // Records count from 1, the arrays from 0. The first kind stands at byte 8 of an own record but
  // at byte 9 of a record of the full list, hence the two offsets.
  Put(StageCtrl->FOwnAttrWeapons[0], 8, 11, 7, 3, 5, 0);
  Put(StageCtrl->FOwnAttrWeapons[3], 8, 11, 9, 17, 200, 1201);
  Put(StageCtrl->FAttrWeapons[39], 9, 5, 1, 18, 1, 0);
  Put(StageCtrl->FAttrWeapons[0], 9, 12, 30, 0, 0, 0);
  EXPECT_EQ(Own(1, 1), GB("属性:爆") + " () +7");
  EXPECT_EQ(Own(1, 2), GB("属性:召") + " +5");
  EXPECT_EQ(Own(4, 1), GB("属性:爆") + " (" + GB("长拳") + ") +9");
  // The value byte is read unsigned: as a signed byte 200 would show as -56.
  EXPECT_EQ(Own(4, 2), GB("属性:反") + " +200");
  EXPECT_EQ(Any(40, 1), unset);  // kind 5 has no name
  EXPECT_EQ(Any(40, 2), unset);  // nor has kind 18
  EXPECT_EQ(Any(1, 1), GB("属性:回") + " +30");
  EXPECT_EQ(Any(1, 2), unset);
  // Out of range records and attributes.
  EXPECT_EQ(Own(5, 1), unset);
  EXPECT_EQ(Own(0, 1), unset);
  EXPECT_EQ(Any(41, 1), unset);
  EXPECT_EQ(Any(1, 3), unset);
}

class ShortcutPages : public ::testing::Test {
protected:
  void SetUp() override {
    GameSet = std::make_unique<Twb_GameSet>();
    OwnRole = std::make_unique<Twb_Role>();
    ControlForm = std::make_unique<Twb_ControlForm>();
  }
  void TearDown() override {
    ControlForm.reset();
    OwnRole.reset();
    GameSet.reset();
  }
  // Pages and slots count from 1: Entry(50, 8) is FShortcutPages[49][7].
  TShortcutSlot& Entry(int Page, int Slot) { return GameSet->FShortcutPages[Page - 1][Slot - 1]; }
};

// Item 500 sits in three entries, so a clearing that stopped at the first holder of an item would
// leave two behind.
TEST_F(ShortcutPages, ClearingEmptiesEveryEntryAlsoRepeatedOnes) {
  Entry(1, 1).ItemId = 500;
  Entry(1, 2).ItemId = 500;
  Entry(7, 3).ItemId = 500;
  Entry(50, 8) = TShortcutSlot{600, 3, 2, 1, 4, 1, 1};
  OwnRole->FShortcuts[0].ItemId = 500;
  ClearShortcutPages();
  for (auto& page : GameSet->FShortcutPages)
    for (const TShortcutSlot& entry : page) EXPECT_EQ(entry.ItemId, 0);
  EXPECT_EQ(Entry(50, 8).Bag3Slot, 0);
  // Each removal shows the page where it stopped: the bar is empty too.
  EXPECT_EQ(OwnRole->FShortcuts[0].ItemId, 0);
}

TEST_F(ShortcutPages, AddingTakesTheFirstFreeEntryAndRemovingTheFirstHolder) {
  Entry(1, 1).ItemId = 7;
  Entry(1, 2).Bag3Slot = 9;  // a free entry keeps its other fields
  AddToShortcutBar(300, 40, 5);
  EXPECT_EQ(Entry(1, 2).ItemId, 300);
  EXPECT_EQ(Entry(1, 2).Durability, 40);
  EXPECT_EQ(Entry(1, 2).Charges, 5);
  EXPECT_EQ(Entry(1, 2).Bag3Slot, 9);
  EXPECT_EQ(OwnRole->FShortcuts[1].ItemId, 300);  // the bar shows page 1 again
  // 55 is a mark that no saved entry holds: a reload would overwrite it with the 1 written below,
  // so finding it again proves that the bar was left alone.
  OwnRole->FShortcuts[1].ItemId = 55;
  for (auto& page : GameSet->FShortcutPages)
    for (TShortcutSlot& entry : page) entry.ItemId = 1;
  AddToShortcutBar(300, 1, 1);  // no free entry
  EXPECT_EQ(OwnRole->FShortcuts[1].ItemId, 55);
}

TEST(SkillHelpers, ThirdRebirthNeedsEachGroupAtItsLevel) {
  OwnRole = std::make_unique<Twb_Role>();
  struct Case {
    uint16_t A, LevelA;
    uint16_t LevelB, LevelC;
    bool Meets;
  };
  // Art 5500 passes at 342 and 5503 at 350, beside 138 for 4031 and 270 for 4247. The failing
  // cases fall one level short, except the last, which shows that the level enough for 5500 is not
  // enough for 5503.
  for (const Case& c : std::vector<Case>{{5500, 341, 138, 270, false},
                                         {5500, 342, 138, 270, true},
                                         {5532, 342, 137, 270, false},
                                         {5532, 342, 138, 269, false},
                                         {5503, 349, 138, 270, false},
                                         {5503, 350, 138, 270, true},
                                         {5503, 342, 138, 270, false}}) {
    OwnRole->FArts[10] = TWugonSlot{0, c.LevelA, 0, c.A};
    OwnRole->FArts[20] = TWugonSlot{0, c.LevelB, 0, 4031};
    OwnRole->FArts[49] = TWugonSlot{0, c.LevelC, 0, 4247};
    EXPECT_EQ(MeetsThirdRebirthArts(), c.Meets) << c.A << " " << c.LevelA;
  }
  OwnRole.reset();
}

TEST_F(AbortActivities, AlwaysPacksTheStallUp) {
  AbortPlayerActivities();
  // The whole queue is compared, so this also proves that no other request goes out.
  EXPECT_EQ(Requests.Queued(), std::vector<std::string>{Hex("A0 19")});
}

TEST_F(AbortActivities, HiddenWindowsAndOtherPracticeModesStay) {
  HighLevelSkill = std::make_unique<Tpelk_HighLevelSkill>();
  HighLevelSkill->FPracticeMode = 1;
  HighLevelSkill->FPracticeTime = 99;
  Make(MercenaryForm, false);
  AbortPlayerActivities();
  // The time of 99 survives because practice mode 1 is not one that the abort ends.
  EXPECT_EQ(HighLevelSkill->FPracticeTime, 99u);
  EXPECT_TRUE(MenuHandler->FHideQueue.empty());
}
