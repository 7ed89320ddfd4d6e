// The own character's state end to end: the headless stage against the local
// test gateway on the scenario "own_state". The world entry carries two
// warning letters and a sword that is also worn; the recovery step, two
// attribute runs (the second with a value out of range), the skill refresh
// records and the sword's wear follow. Each request the refresh records ask
// for lets the gateway send the next messages, so the test sees the state
// between them.
#include <gtest/gtest.h>

#include <string>

#include "chat/wb_noteform.h"
#include "platform/gb_text.h"
#include "role/wb_role.h"
#include "shell/tables/item_table.h"
#include "testkit/gateway_process.h"
#include "testkit/world_bodies.h"
#include "testkit/world_loopback.h"
#include "world/wb_man.h"

namespace {

constexpr uint16_t Sword = 11001;

class OwnStateLoopback : public WorldLoopback {
protected:
  static bool Noticed(const std::string& Text) {
    for (const TTickerNotice& notice : NoteForm->FNotices)
      if (notice.Text == Text) return true;
    return false;
  }
  static const TManEquip& ShownWeapon() { return wb_Mans->MyRole->FEquip[2]; }  // role slot 6
};

TEST_F(OwnStateLoopback, WorldEntryRecoveryAttributesSkillRefreshesAndWear) {
  ScopedItemKinds kinds({{58137, 20}, {40331, 20}, {Sword, 5}});
  TItemRecord& sword = ItemTable[ItemCodeMap[Sword]];
  sword.EquipSlot = 6;
  sword.Name.Assign(GB("青锋剑"));
  const std::string scenario = GatewayScenario("own_state");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));

  // The letters are counted; the worn sword left the bags and shows.
  EXPECT_TRUE(Noticed(GB("目前身上有") + "2" + GB("封警告函，超过三封就被开除，慎思...")));
  EXPECT_EQ(OwnRole->CountItem(Sword), 0);
  EXPECT_EQ(OwnRole->FBagTop[0], 0);
  EXPECT_EQ(OwnRole->FEquipment[6].ItemId, Sword);
  EXPECT_EQ(ShownWeapon().ItemId, Sword);
  EXPECT_EQ(OwnRole->CountItem(40331), 1);

  // The recovery step gains 180 jing, held at the missing 100.
  ASSERT_TRUE(RunUntil([] { return OwnRole->FJing != 500; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FJing, 600);

  // Jing 65535 and good/evil -5; the jing of 65536 is refused and the
  // record after it dropped. Art 0's id comes after both runs.
  ASSERT_TRUE(RunUntil([] { return OwnRole->FArts[0].Id == 1001; })) << gateway.Output();
  EXPECT_EQ(OwnRole->FJing, 65535);
  EXPECT_EQ(OwnRole->FGoodEvil, -5);

  // The sword wears down to 3 charges: a warning as notice and chat line.
  ASSERT_TRUE(RunUntil([] { return OwnRole->FEquipment[6].Charges == 3; })) << gateway.Output();
  const std::string warning = GB("青锋剑") + "\t " + GB("快要损坏");
  EXPECT_TRUE(Noticed(warning));
  ASSERT_GT(NoteForm->StoredLineCount(), 0);
  EXPECT_EQ(NoteForm->LastStoredLine(), warning);
  EXPECT_EQ(NoteForm->Row(NoteForm->RowCount() - 1).Info.Kind, 11);

  // Then it breaks: the slot and the shown weapon are empty.
  ASSERT_TRUE(RunUntil([] { return OwnRole->FEquipment[6].ItemId == 0; })) << gateway.Output();
  EXPECT_EQ(ShownWeapon().ItemId, 0);
  EXPECT_TRUE(Noticed("!$*!" + GB("青锋剑") + GB("损坏")));
  EXPECT_EQ(NoteForm->LastStoredLine(), GB("青锋剑") + GB("损坏"));

  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
