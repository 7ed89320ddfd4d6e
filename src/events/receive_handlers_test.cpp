// Message 189 sub-code 67: the tournament's three statue holders, as the
// statues of map 2800 and their name lines show them.
#include <gtest/gtest.h>

#include <string>

#include "platform/gb_text.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/wb_stage.h"
#include "testkit/own_man.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

// One 45-byte holder record: the state byte at 28 and the name after its
// length byte at 29.
std::string Holder(uint8_t State, const std::string& Name) {
  std::string record(45, '\0');
  record[28] = char(State);
  record[29] = char(Name.size());
  record.replace(30, Name.size(), Name);
  return record;
}

TEST(StatueHolders, TheStatuesOfMap2800ShowTheHoldersAndAVacantPlaceIsNamedSo) {
  ReceiveTable table;
  RegisterAllHandlers(table);
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  Twb_StageCtrl& stage = *StageCtrl;
  NPCManager = std::make_unique<Twb_NPCManager>();
  PutOwnMan(2800);
  Twb_NPC* statues[3];
  const uint16_t numbers[3] = {38, 39, 36};
  for (int i = 0; i < 3; ++i) {
    statues[i] = NPCManager->GetNpc(NPCManager->AddNpc(numbers[i], 41288, "statue"));
    statues[i]->SetPictureId(41378);
  }
  table.Dispatch(stage, 189,
                 "\x43" + Holder(2, "Ann") + Holder(1, "Bo") + Holder(0, "stale"));
  EXPECT_EQ(stage.FStatueHolders[0].Name, "Ann");
  EXPECT_EQ(stage.FStatueHolders[1].Name, "Bo");
  EXPECT_EQ(stage.FStatueHolders[2].Name, GB("从缺"));
  EXPECT_EQ(statues[0]->PictureId(), 41388);
  EXPECT_EQ(statues[1]->PictureId(), 41386);
  EXPECT_EQ(statues[2]->PictureId(), 41378);

  // Off map 2800 the records change and the statues stay; a short body is
  // dropped having changed nothing.
  wb_Mans->MyRole->NowMap = 1000;
  table.Dispatch(stage, 189, "\x43" + Holder(1, "Cy") + Holder(1, "Bo") + Holder(1, "Di"));
  EXPECT_EQ(stage.FStatueHolders[0].Name, "Cy");
  EXPECT_EQ(statues[0]->PictureId(), 41388);
  EXPECT_ANY_THROW(table.Dispatch(stage, 189, "\x43" + Holder(2, "Ed")));
  EXPECT_EQ(stage.FStatueHolders[0].Name, "Cy");
  NPCManager.reset();
  wb_Mans.reset();
  StageCtrl.reset();
}

}  // namespace
