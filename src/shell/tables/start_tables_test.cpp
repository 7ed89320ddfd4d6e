#include "shell/tables/start_tables.h"
#include "testkit/test_paths.h"

#include <gtest/gtest.h>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/message_box.h"
#include "shell/tables/effect_tables.h"
#include "shell/tables/item_table.h"
#include "shell/tables/npc_table.h"
#include "testkit/data_folder.h"

TEST(StartTables, TheSampleDataLoads) {
  ScopedSampleData data;
  ScopedMessageRecorder messages;
  ASSERT_TRUE(LoadStartupTables());
  EXPECT_TRUE(messages.Texts.empty());
  EXPECT_EQ(ItemRowCount, 351);
  int row = 0;
  // One item a code: the slot machine's red packet is no prize of the same code.
  EXPECT_EQ(GetItemRecord(28172, row).Name.Text(), GB("红包"));
  EXPECT_EQ(GetItemRecord(44051, row).Name.Text(), GB("生鸡肉"));  // the grill's food
  EXPECT_EQ(GetItemRecord(28409, row).Name.Text(), GB("回城符"));  // the town-return item
  EXPECT_EQ(GetItemRecord(31001, row).Name.Text(), GB("金创药"));
  EXPECT_EQ(GetItemRecord(40386, row).Name.Text(), GB("喜帖"));  // the wedding invitation card
  EXPECT_EQ(GetItemRecord(57001, row).Price, 1000);
  EXPECT_EQ(GetItemRecord(1003, row).Weight, 6);  // the shop's goods
  EXPECT_EQ(GetItemRecord(54102, row).Name.Text(), GB("属性重整丹"));  // the shark's reset pill
  EXPECT_EQ(GetItemRecord(10012, row).Name.Text(), GB("钢刀"));  // the bank's stacks
  EXPECT_EQ(GetItemRecord(1001, row).FullCharges, 50);
  EXPECT_EQ(GetItemRecord(58099, row).Kind, 30);  // the medicine box, of bag 3
  EXPECT_EQ(NpcCountA, 31);  // the shipwright of the ship scenarios has his row
  EXPECT_EQ(NpcTableA[FindNpcRecord(41087)].Figure, 10002);  // the shapes' common picture
  EXPECT_EQ(NpcTableA[FindNpcRecord(46004)].Portrait, 46);  // the companion dialog's NPC
  EXPECT_EQ(NpcTableA[FindNpcRecord(10001)].Bytes79[3], 12);  // the sect of the NPC scenario
  EXPECT_EQ(NpcTableA[FindNpcRecord(201)].Int37, 500);  // the battle's creature
  EXPECT_EQ(NpcTableA[FindNpcRecord(103)].Name.Text(), GB("药铺老板"));
  EXPECT_EQ(NpcTableA[NpcIdMap[104]].Name.Text(), GB("说书先生"));
  ASSERT_NE(EffectTBManager->FindEffect(2), nullptr);
  EXPECT_EQ(EffectTBManager->FindEffect(2)->PairCounts[0], 2);
  EXPECT_EQ(GetItemRecord(11002, row).EquipSlot, 6);  // the own character's wearing weapon
  EXPECT_EQ(GetItemRecord(31003, row).Attr1Kind, 22);
  const TEffectRecord* timed = EffectTBManager->FindEffect(4);
  ASSERT_NE(timed, nullptr);
  ASSERT_EQ(timed->PairCounts[1], 2);
  EXPECT_EQ(timed->Pairs[1][0].Attribute, 27);
  EXPECT_EQ(timed->Pairs[1][1].Attribute, 28);
  EXPECT_EQ(DayLoginItemTBManager->GetMaxDay(), 7);
  // The battle's draws read the random table's diagonal: 0, 1, ..., 255.
  const std::string random =
      Files::ReadAll(Files::FromNativePath(TestSampleData() + "FightDat/RandomTab.Dat"));
  ASSERT_EQ(random.size(), 65536u);
  for (size_t x = 0; x < 256; ++x) ASSERT_EQ(uint8_t(random[x * 257]), x);
  EffectTBManager.reset();
  DayLoginItemTBManager.reset();
}

TEST(StartTables, MissingEffectTableEndsTheStart) {
  ScopedDataFolder data;
  ScopedMessageRecorder messages;
  EXPECT_FALSE(LoadStartupTables());
  EXPECT_EQ(messages.Texts.back(), "do not find <dat\\Effect.dat>");
  EffectTBManager.reset();
}
