// The own child's record, bag, equipment, work request and battle supply.
#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "scene/Mirt_Draw.h"
#include "scene/wb_mapctrl.h"
#include "skills/advanced/HighLevelSkill.h"
#include "social/family/children.h"
#include "testkit/chat_window.h"
#include "testkit/child_world.h"
#include "testkit/le_fields.h"
#include "testkit/own_child_record.h"
#include "testkit/scoped_item_table.h"
#include "testkit/toolkit_harness.h"
#include "ui/wb_menu_type.h"
#include "world/wb_man.h"

namespace {

// Item kinds of the bag's sections: 5 (section 1) and 20 (section 3).
constexpr uint8_t ToolKind = 5, GoodsKind = 20;
// The byte strings below hold these codes low byte first: 30001 is 0x7531 and stands as 0x31,
// 0x75, and 44201 is 0xACA9 and stands as 0xA9, 0xAC.
constexpr uint16_t Axe = 45010, Hoe = 45026, Seed = 44201, Pill = 30001, BigPill = 30002, Cloth = 30100;
constexpr uint16_t NoRow = 31999;

// Every test runs on a new fixture object, so rows, bag and recorded requests start afresh; the
// constructor body runs only after the table and the world below are in place.
class OwnChildBag : public ::testing::Test {
protected:
  OwnChildBag() {
    Row(Axe, ToolKind);
    Row(Hoe, ToolKind);
    Row(45014, ToolKind);
    Row(Seed, GoodsKind).Weight = 2;
    Row(Pill, GoodsKind).Attr1Kind = 27;
    ItemTable[ItemCodeMap[Pill]].Attr1Value = 80;
    // This item has kind 27 in its second attribute pair, while Pill has it in the first, so the
    // supply test covers both places.
    TItemRecord& big = Row(BigPill, GoodsKind);
    big.Attr1Kind = 12;
    big.Attr2Kind = 27;
    big.Attr2Value = 200;
    Row(Cloth, ToolKind).Weight = 7;
    // A count message names no charges, so the 9 that RemovalsMarksAndCounts later asks for has to
    // come from this field.
    ItemTable[ItemCodeMap[Cloth]].FullCharges = 9;
  }
  // Gives Code the next free row from 200 on, wiped first, so fields left at their defaults don't
  // depend on earlier contents. The reference lets the caller fill in the rest.
  TItemRecord& Row(uint16_t Code, uint8_t Kind) {
    const uint16_t row = uint16_t(200 + FRows++);
    ItemCodeMap[Code] = row;
    ItemTable[row] = TItemRecord{};
    ItemTable[row].Code = Code;
    ItemTable[row].Kind = Kind;
    return ItemTable[row];
  }
  // Section counts from 1, Index from 0.
  TChildBagSlot& Slot(int Section, int Index) { return ChildManager->FBag[Section - 1][Index]; }
  // Hands out the requests and forgets them, so each expectation sees only what was sent since the
  // last call.
  std::vector<std::string> Sent() {
    std::vector<std::string> out = World.ChildRequests();
    World.Requests.Clear();
    return out;
  }

  // Declared before World, so it is built first and destroyed last.
  ScopedItemTable Items;
  ChildWorld World;
  int FRows = 0;
};

}  // namespace

TEST_F(OwnChildBag, RemovalsMarksAndCounts) {
  TDorv_ChildManager& m = *ChildManager;
  // A special tool leaves the slot with the fewest charges, the lower at a
  // tie, whatever the piece named.
  m.AddBagItem(Axe, 1, 5);
  m.AddBagItem(Axe, 2, 3);
  m.AddBagItem(Axe, 3, 3);
  m.AddBagItem(Cloth, 4, 1);
  m.AddBagItem(Cloth, 4, 1);
  // The call names the piece with 5 charges in slot 0. The Axes hold 5, 3 and 3, so slot 1 is the
  // one emptied.
  m.FindBagItem(1, Axe, 5, 1);
  EXPECT_EQ(Slot(1, 0).Code, Axe);
  EXPECT_EQ(Slot(1, 1).Code, 0);
  EXPECT_EQ(Slot(1, 2).Code, Axe);
  // Others: mode 1 the same piece, mode 3 only one marked to be put on.
  m.FindBagItem(3, Cloth, 1, 4);
  // Neither Cloth is marked yet, so the mode 3 call above removed nothing.
  EXPECT_EQ(m.CountItem(1, Cloth, 0, 0), 2);
  m.SetBagItemState(Cloth, 4, TChildBagSlot::ToPutOn, 1);
  m.SetBagItemState(Cloth, 4, TChildBagSlot::ForSale, 1);  // skips the state-18 slot
  EXPECT_EQ(Slot(1, 3).State, TChildBagSlot::ToPutOn);
  EXPECT_EQ(Slot(1, 4).State, TChildBagSlot::ForSale);
  // The payload is the code, then 4 in two bytes, then the charges 1. Both Cloths fit it, and the
  // mark for sale decides between them.
  m.RemoveBagItems(Bytes({0x94, 0x75, 4, 0, 1}));  // 30100: the one marked for sale
  EXPECT_EQ(Slot(1, 4).Code, 0);
  EXPECT_EQ(Slot(1, 3).Code, Cloth);
  m.FindBagItem(3, Cloth, 1, 4);
  EXPECT_EQ(Slot(1, 3).Code, 0);

  // An item without a row goes nowhere; counts and weight.
  m.AddBagItem(NoRow, 0, 0);
  // A record takes four bytes, code and count; the ninth byte is too short for another one and
  // must add nothing.
  m.AddBagItemCounts(Bytes({0x94, 0x75, 2, 0, 0xD9, 0xAC, 1, 0}) + "\x01");  // 2 x 30100, 1 x 44249 (no row)
  EXPECT_EQ(m.CountBagItems(Cloth, 9), 2);
  // Two Cloths at 7 each; the Axe rows have no weight set.
  EXPECT_EQ(m.GetBagWeight(), 14);
  m.FEquipment[1].Code = Axe;
  m.FEquipment[9].Code = Axe;
  // Two Axes and two Cloths in the bag, and the piece in equipment slot 1.
  EXPECT_EQ(m.CountUsedSlots(), 2 + 2 + 1);  // slot 9 is not counted

  // Compacting keeps the order (the added pieces took the first gaps: 1
  // and 4).
  m.CompactBag();
  const uint16_t order[] = {Axe, Cloth, Axe, Cloth, 0};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(Slot(1, i).Code, order[i]) << i;
  // Both Axes share a code, so the charges show which one stands here: the one added with 3, not
  // the one with 5.
  EXPECT_EQ(Slot(1, 2).Durability, 3);
}

TEST_F(OwnChildBag, TheRecordMakesTheOwnChildOnce) {
  TOwnChildRecordFields fields;
  fields.ChildId = TDorv_ChildMan::ChildIdOf(ChildWorld::OwnId);
  fields.Body = 2;
  fields.Name = GB("小明");
  fields.X = 420;
  fields.Y = 300;
  fields.Map = 1000;
  // Equipment slots and shown pieces are numbered differently: slot 1 appears as Shown[0] and slot
  // 6 as Shown[2].
  fields.Equipment[1] = {Axe, 7, 3};
  fields.Equipment[6] = {Cloth, 5, 1};
  fields.Equipment[9] = {Hoe, 1, 1};
  // The middle entry is empty and must not take a place. Seed is third in the record but lands
  // first in section 3, because the item's kind picks the section.
  fields.Bag = {{Axe, 1, 2}, {0, 0, 0}, {Seed, 0, 4}};
  fields.NeiliThreshold = 1000;
  ChildManager->LoadOwnChild(OwnChildRecordBytes(fields));
  TDorv_ChildMan* own = ChildManager->FOwnChild;
  ASSERT_TRUE(own);
  EXPECT_EQ(own->Id, fields.ChildId);
  EXPECT_EQ(own->Name.Text(), GB("小明"));
  EXPECT_EQ(own->Shown[0].Code, Axe);
  EXPECT_EQ(own->Shown[2].Code, Cloth);
  EXPECT_EQ(own->Direction, 4);
  EXPECT_EQ(Slot(1, 0).Code, Axe);
  EXPECT_EQ(Slot(3, 0).Code, Seed);
  EXPECT_EQ(ChildManager->FNeiliThreshold, 1000);
  EXPECT_EQ(ChildManager->FEquipment[9].Code, Hoe);
  EXPECT_EQ(wb_Mans->MyRole->FHasChild, 1);

  // Again for the same actor: the record's fields change, the bag and the
  // shown pieces stay.
  fields.Bag.clear();
  fields.Equipment[1] = {};
  fields.NeiliThreshold = 500;
  ChildManager->LoadOwnChild(OwnChildRecordBytes(fields));
  EXPECT_EQ(Slot(1, 0).Code, Axe);
  EXPECT_EQ(own->Shown[0].Code, Axe);
  EXPECT_EQ(ChildManager->FNeiliThreshold, 500);
  EXPECT_EQ(ChildManager->FEquipment[1].Code, 0);

  // A record cut short reads zeros for its rest.
  ChildManager->LoadOwnChild(OwnChildRecordBytes(fields).substr(0, 100));
  // The previous load left 500 here, so 0 shows that a missing field overwrites the old value
  // instead of keeping it.
  EXPECT_EQ(ChildManager->FNeiliThreshold, 0);
}

TEST_F(OwnChildBag, EquipmentMovesBetweenBagAndSlots) {
  TDorv_ChildMan& own = *ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(ChildWorld::OwnId)));
  TDorv_ChildManager& m = *ChildManager;
  m.FEquipment[1] = {Hoe, 2, 2};
  m.AddBagItem(Axe, 7, 3);
  // The mark comes before equipping: the piece about to be worn is the one that leaves the bag.
  // Charges are the last argument here, while EquipOwnChild takes them before the 7.
  m.SetBagItemState(Axe, 7, TChildBagSlot::ToPutOn, 3);
  m.EquipOwnChild(own.Id, Axe, 1, 3, 7);
  EXPECT_EQ(m.FEquipment[1].Code, Axe);
  EXPECT_EQ(own.Shown[0].Code, Axe);
  EXPECT_EQ(m.CountItem(1, Axe, 0, 0), 0);  // the marked piece left the bag
  // The Hoe worn until now went back into the bag.
  EXPECT_EQ(m.CountItem(1, Hoe, 0, 0), 1);

  m.UnequipOwnChild(own.Id, Axe, 1, 3, 7);
  EXPECT_EQ(m.FEquipment[1].Code, 0);
  EXPECT_EQ(own.Shown[0].Code, 0);
  // A slot outside 1-9 only puts the piece into the bag.
  m.UnequipOwnChild(own.Id, Cloth, 12, 1, 1);
  EXPECT_EQ(m.CountItem(1, Cloth, 0, 0), 1);
}

TEST_F(OwnChildBag, WorkNeedsAToolASeedAndReach) {
  TDorv_ChildMan& own = *ChildManager->GetChild(ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(ChildWorld::OwnId)));
  own.PlaceAt(400, 300, 4);
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  MirtDraw = std::make_unique<TMirt_Draw>();
  MirtWork = std::make_unique<TMirt_Work>();
  ToolkitHarness harness;
  // Sets the whole state anew for each click, because a refused attempt clears both the work kind
  // and the child hit. The 7 returns as the place in the request and in WorkPlace.
  auto click = [&](uint8_t Kind, int32_t MouseX, int32_t MouseY) {
    ChildManager->FWorkKind = Kind;
    MirtDraw->FChildHit = 1;
    MirtDraw->FLastHitObject = 7;
    MenuHandler->FMouseX = MouseX;
    MenuHandler->FMouseY = MouseY;
    ChildManager->WorkAtCursor();
  };
  struct Case {
    uint8_t Kind;
    std::vector<uint16_t> Held;
    const char* Notice;
  } failures[] = {
      {4, {Hoe}, "没有种子"},
      {4, {Seed}, "小孩身上没有此技能的工具"},
      {1, {Hoe}, "小孩身上没有此技能的工具"},
  };
  // The click falls on the child's own position, so distance can't be the cause of a refusal. A
  // Hoe alone lacks the seed, a Seed alone lacks the tool, and for kind 1 a Hoe is the wrong tool.
  for (const Case& c : failures) {
    ChildManager->ClearBag();
    for (uint16_t code : c.Held) ChildManager->AddBagItem(code, 0, 1);
    click(c.Kind, 400, 300);
    ASSERT_EQ(QueuedNotices().size(), 1u) << c.Notice;
    EXPECT_EQ(QueuedNotices()[0].Text, GB(c.Notice));
    EXPECT_EQ(ChildManager->FWorkKind, 0);
    EXPECT_EQ(MirtDraw->FChildHit, 0);
    QueuedNotices().clear();
  }

  // Kind 4 names 45014 though only 45026 is held; the seed's reach is
  // 12100 squared pixels.
  ChildManager->ClearBag();
  ChildManager->AddBagItem(Hoe, 0, 1);
  ChildManager->AddBagItem(Seed, 0, 1);
  click(4, 400 + 110, 300);
  EXPECT_TRUE(QueuedNotices().empty());
  // After the first two bytes come the kind 4, the place 7, the tool 45014 (0xAFD6) and the seed
  // 44201 (0xACA9).
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0xA4, 0x10, 4, 7, 0xD6, 0xAF, 0xA9, 0xAC})});
  EXPECT_EQ(own.WorkPlace, 7);
  EXPECT_EQ(own.WorkItem, Seed);
  click(4, 400 + 110, 300 + 1);  // 12101
  ASSERT_EQ(QueuedNotices().size(), 1u);
  EXPECT_EQ(QueuedNotices()[0].Text, GB("距离太远，无法工作"));
  EXPECT_TRUE(Sent().empty());
  QueuedNotices().clear();

  // The limit is inclusive and compares squares: 130 * 130 = 16900 is in reach for 45010, and one
  // pixel down makes 16901, which is out. Cloth isn't a working item and has no reach even at
  // distance 0.
  struct Reach {
    int32_t Code, Dx, Dy;
    bool In;
  } reaches[] = {{Seed, 110, 0, true}, {Seed, 110, 1, false}, {45010, 130, 0, true}, {45010, 130, 1, false},
                 {45001, 200, 0, true}, {45002, 230, 0, true}, {45002, 230, 1, false}, {Cloth, 0, 0, false}};
  for (const Reach& r : reaches)
    EXPECT_EQ(ChildManager->IsInReach(400 - r.Dx, 300 - r.Dy, r.Code), r.In) << r.Code << " " << r.Dy;

  // These are globals that outlive the fixture, so they are released here, in reverse order of
  // creation.
  MirtWork.reset();
  MirtDraw.reset();
  MapCtrl.reset();
}

TEST_F(OwnChildBag, TheBattleSupplyTakesWhatKeepsTheForceWithinTheLimit) {
  ChildManager->AddChild(TDorv_ChildMan::ChildIdOf(ChildWorld::OwnId));
  for (int i = 0; i < 3; ++i) ChildManager->AddBagItem(Pill, 5, 1);
  // 900 + 80 = 980 stays within 1000, but a second Pill would make 1060, so only the first leaves
  // the bag.
  EXPECT_TRUE(ChildManager->SupplyFromBag(27, 900, 1000));
  EXPECT_EQ(Slot(3, 0).Code, 0);
  EXPECT_EQ(Slot(3, 1).Code, Pill);
  EXPECT_EQ(Slot(3, 2).Code, Pill);
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0xA4, 0x1B, 0x31, 0x75, 5, 0, 1})});

  // One item over the limit alone is taken; two under it each send a piece.
  ChildManager->ClearBag();
  ChildManager->AddBagItem(Cloth, 0, 1);  // another section
  ChildManager->AddBagItem(BigPill, 3, 2);
  // 900 + 200 = 1100 passes the limit, yet the first piece found is still used.
  EXPECT_TRUE(ChildManager->SupplyFromBag(27, 900, 1000));
  EXPECT_EQ(Sent(), std::vector<std::string>{Bytes({0xA4, 0x1B, 0x32, 0x75, 3, 0, 2})});
  ChildManager->AddBagItem(Pill, 5, 1);
  ChildManager->AddBagItem(Pill, 6, 1);
  // 100 + 80 + 80 = 260, so both Pills fit.
  EXPECT_TRUE(ChildManager->SupplyFromBag(27, 100, 1000));
  EXPECT_EQ(Sent(), (std::vector<std::string>{Bytes({0xA4, 0x1B, 0x31, 0x75, 5, 0, 1}),
                                              Bytes({0xA4, 0x1B, 0x31, 0x75, 5, 0, 1})}));
  // Only the Cloth is left, and it offers nothing of kind 27.
  EXPECT_FALSE(ChildManager->SupplyFromBag(27, 100, 1000));
}
