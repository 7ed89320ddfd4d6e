/*
 * Runs commands of the own character and checks the request bytes they send, the notices they show
 * and the state they leave in bags and equipment. The fixture records requests and notices;
 * ClearSent empties the requests but not the notices, so one test can play a sequence on the same
 * character. Tests that need a scene, faction, ground item or form controller make that global
 * object and reset it before the fixture is torn down.
 */
#include <gtest/gtest.h>

#include "items/wb_itemform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "scene/ground_items.h"
#include "scene/wb_scene.h"
#include "shell/tables/item_table.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"
#include "world/wb_faction.h"

namespace {

using Commands = OwnRoleFixture;

// Adds the scene and faction controllers that the arrival check works with, and two item rows
// whose codes the tests put in equipment and bags.
class MapArrival : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    FactionManager = std::make_unique<Twb_FactionManager>();
    Item(12020, 1, 2);  // banned in tournaments
    Item(11128, 1, 6);  // sect equipment
  }
  void TearDown() override {
    FactionManager.reset();
    SceneCtrl.reset();
    OwnRoleFixture::TearDown();
  }
  // The map number has to be set before the check, which takes no map argument.
  void Arrive(int32_t Map) {
    SceneCtrl->FMapNo = Map;
    R().CheckMapArrival();
  }
  void Flag(uint16_t Sect, uint8_t Value) {
    for (auto& entry : FactionManager->FContestSects)
      if (entry.SectId == Sect) entry.Flag = Value;
  }
};

TEST_F(MapArrival, SectEquipmentAtTheHeadquartersAndBackInTown) {
  OwnSect(15);
  R().FEquipment[2] = TEquipSlot{12020, 1, 1, 0};
  Arrive(1713);  // headquarters flag clear: nothing
  Arrive(1714);  // not the home map of sect 15
  Flag(15, 1);
  Arrive(1714);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(R().FEquipment[2].ItemId, 12020);
  // With this count the warning appears, yet the request still goes out: the notice does not hold
  // it back.
  R().FItemCount = 386;
  Arrive(1713);
  EXPECT_EQ(LastNotice(), GB("身上物品太多，门派装备可能放不下"));
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9B 09 0F 00")});
  ClearSent();
  Arrive(3100);  // nothing to hand back
  Put(1, 0, 11128);
  Arrive(1713);  // the equipment is there already
  EXPECT_TRUE(Sent().empty());
  Arrive(3100);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9B 0A 0F 00")});
}

TEST_F(MapArrival, TournamentGroundsTakeOffBannedPiecesAndServePlayerSects) {
  OwnSect(120);
  R().FEquipment[2] = TEquipSlot{12020, 1, 1, 0};
  Arrive(1744);
  EXPECT_EQ(R().FEquipment[2].ItemId, 0);
  EXPECT_EQ(Notices(), std::vector<std::string>{GB("进入武林大会会场，卸下总坛装备")});
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("16 02")});
  ClearSent();
  // Sect 120 is served through the record of sect 101, while the request still carries its own
  // number, 78 hex.
  Flag(101, 1);  // the player sects' headquarters record
  Arrive(1744);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9B 09 78 00")});
  ClearSent();
  Arrive(1713);  // a player sect has no home map among the built-in ones
  Put(1, 5, 11128);
  Arrive(2000);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("9B 0A 78 00")});
}

TEST_F(Commands, UseSlotItemMarksThePieceBySlotKind) {
  Item(500, 1);
  Item(600, 34);
  Put(1, 0, 500, 9, 2, 4);
  Put(4, 1, 600, 9, 2);
  // 31 in this state refuses the use and leaves the mark at 4; 30, set below, lets it through.
  R().FStates[9] = 31;
  R().UseSlotItem(1, 0, 0);
  EXPECT_EQ(LastNotice(), GB("昏迷中......"));
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(R().FBag1[0].State, 4);
  R().FStates[9] = 30;
  R().UseSlotItem(1, 0, 0);
  EXPECT_EQ(R().FBag1[0].State, 21);
  // Slot kind 8 reaches bag 4, where the mark is 255 instead of the 21 used in bag 1.
  R().UseSlotItem(8, 1, 0);
  EXPECT_EQ(R().FBag4[1].State, 255);
  R().UseSlotItem(7, 0, 0x01020304);  // bag 3, the target passed on
  R().UseSlotItem(2, 0, 0);           // no such kind
  // Codes and targets travel low byte first: 500 is F4 01. The empty slot of bag 3 still sends a
  // request, with code 0, and kind 2 sends none.
  EXPECT_EQ(Sent(), (std::vector<std::string>{Hex("0B F4 01 09 00 02 01 00 00 00 00"),
                                               Hex("0B 58 02 09 00 02 01 00 00 00 00"),
                                               Hex("0B 00 00 00 00 00 01 04 03 02 01")}));
}

TEST_F(Commands, DropSlotItemRules) {
  GdItemManager = std::make_unique<Twb_GdItemManager>();
  Item(500, 1);
  Item(501, 1).UseType = 8;  // bound
  Put(1, 0, 500, 1, 1, 3);
  Put(1, 1, 501);
  R().DropSlotItem(1, 0);  // a piece being picked up stays
  R().DropSlotItem(5, 0);  // no fifth item bag
  R().DropSlotItem(0, 0);
  EXPECT_TRUE(Sent().empty());
  R().DropSlotItem(1, 1);
  EXPECT_EQ(LastNotice(), GB("此物品无法丢弃"));
  R().FBag1[0].State = 0;
  R().DropSlotItem(1, 0);
  EXPECT_EQ(R().FBag1[0].State, 19);
  // An assertion that ends the test here, because the next line reads the first request.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0].substr(0, 6), Hex("0D F4 01 01 00 01"));
  GdItemManager.reset();
}

TEST_F(Commands, DroppingTheWaistPackFirstEmptiesTheWaistBag) {
  ItemForm = std::make_unique<Twb_ItemForm>();
  ItemForm->FLayoutMode = 1;
  Item(40943, 18);
  Put(3, 0, 40943);
  // One filled waist slot is enough to refuse the drop; the layout mode stays at 1 until the slot
  // is empty.
  R().FWaistBag[2].ItemId = 28001;
  R().DropSlotItem(3, 0);
  EXPECT_EQ(LastNotice(), GB("请先卸下霹雳腰包上的东西"));
  EXPECT_EQ(ItemForm->FLayoutMode, 1);
  R().FWaistBag[2].ItemId = 0;
  R().DropSlotItem(3, 0);
  EXPECT_EQ(ItemForm->FLayoutMode, 2);
  EXPECT_EQ(Sent().size(), 1u);
  ItemForm.reset();
}

TEST_F(Commands, WorkSkillsOfTools) {
  for (auto [code, skill] : {std::pair{45000, 0}, {45428, 209}, {45001, 10}, {45013, 7},
                             {45040, 9}, {45004, 11}}) {
    R().SetWorkSkill(uint16_t(code));
    EXPECT_EQ(R().FWorkSkill, skill) << code;
  }
}

TEST_F(Commands, ReadBookRefusalsInOrder) {
  R().FJing = R().FShen = 50;
  R().FLearnPoints = 1;
  R().SetArt(1007, 29, 1);
  R().ReadBook(35052, 3, 4);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("60 EC 88 03 00 04")});
  R().SetArt(1007, 30, 1);
  R().ReadBook(35052, 3, 4);
  EXPECT_EQ(LastNotice(), GB("武功等级过高，无法再练"));
  // The art stays at level 30, so this notice also shows that the learning points are checked
  // before the level. Lowering jing below shows the same for jing before the points.
  R().FLearnPoints = 0;
  R().ReadBook(35052, 3, 4);
  EXPECT_EQ(LastNotice(), GB("学习点数不足"));
  R().FJing = 19;
  R().ReadBook(35052, 3, 4);
  EXPECT_EQ(LastNotice(), GB("精不足"));
  R().FShen = 14;
  R().ReadBook(35041, 3, 4);
  EXPECT_EQ(LastNotice(), GB("神不足"));
  R().FShen = 19;
  R().FReadingLevel = 51;
  R().ReadBook(35041, 3, 4);
  EXPECT_EQ(LastNotice(), GB("此书已阅读完毕"));
  // Other manuals: shen plus half the insight must reach 20.
  R().FShen = 15;
  R().FInsight = 9;
  // 15 + 9 / 2 gives 19 in whole numbers, one short; an insight of 10 gives exactly 20. Jing 19
  // and zero learning points, left from above, do not stop this manual.
  R().ReadBook(35100, 3, 4);
  EXPECT_EQ(LastNotice(), GB("神不足"));
  R().FInsight = 10;
  ClearSent();
  R().ReadBook(35100, 3, 4);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("60 1C 89 00 00 00")});
  // One notice for each of the six refusals; the two accepted readings add none.
  EXPECT_EQ(Notices().size(), 6u);
}

TEST_F(Commands, MarriageChoice) {
  R().OnMarriageConfirm(false, 0);
  EXPECT_TRUE(Sent().empty());
  R().OnMarriageConfirm(true, 0);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("8A 01")});
  R().OnMarriageConfirm(true, 1);
  EXPECT_EQ(LastNotice(), GB("请慎重点选你的结婚对象"));
}

}  // namespace
