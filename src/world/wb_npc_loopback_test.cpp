// Non-player characters and a creature end to end: the headless stage
// against the local test gateway on the scenario "npcs_creatures". The own
// man enters the sample scene 1201 among the map's NPCs: presses on their
// names open the composition window of the crafting NPC (or refuse it from
// too far), run the talking NPC's event once for two presses 799 ms apart
// and, with the attack cursor, ask for a battle with the sect NPC. The
// creature notices the own man once its quiet time is over, chases him on
// the server's order and gives him up when he is 900 pixels away. The
// gateway checks the requests; frames of the scene are written as pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "scene/Mirt_EventClass.h"
#include "items/ComChoose.h"
#include "platform/client_socket.h"
#include "platform/tick_clock.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "ui/wb_cursor.h"
#include "world/wb_hunter.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"
#include "testkit/test_paths.h"

namespace {

class NpcLoopback : public NpcSceneLoopback {
protected:
  void TearDown() override {
    ComChooseForm2.reset();
    NpcSceneLoopback::TearDown();
  }
  // The text of the daily logs whose file names start with Prefix.
  std::string LogText(const std::string& Prefix) const {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Logs.Native() + "/log"))
      if (entry.path().filename().string().rfind(Prefix, 0) == 0) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        text += s.str();
      }
    return text;
  }
  static size_t Count(const std::string& Text, const std::string& Line) {
    size_t n = 0;
    for (size_t at = Text.find(Line); at != std::string::npos; at = Text.find(Line, at + 1)) ++n;
    return n;
  }
};

TEST_F(NpcLoopback, CraftingTalkingTheCreaturesChaseAndABattle) {
  const std::string scenario = GatewayScenario("npcs_creatures");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  // Names are shown (the setting the labels need).
  if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
  GameSet->FOptions[64] = 1;

  // The map's placements: fifteen NPCs (the steward of the map's talk, the
  // five service NPCs of the trade scenarios, the three of the mini-game
  // scenarios, the lottery keeper and the shipwright among them) and the
  // creature, 20 pixels a cell.
  ASSERT_EQ(NPCManager->FLiveCount, 15);
  ASSERT_EQ(HunterManager->FLiveCount, 1);
  for (int32_t id : {41262, 30001, 30002, 10001}) ASSERT_GE(NPCManager->FindById(id, -1), 0) << id;
  // With the names hidden, as a player first sees the scene, he finds the
  // NPCs that the scenarios press by their figures, in sight: not under the
  // house's roof, the system buttons or the control panel.
  GameSet->FOptions[64] = 0;
  for (int32_t id : {41262, 30001, 10001, 46004, 101, 102, 103, 105, 10119, 106, 107})
    EXPECT_TRUE(FigureInSight(id));
  GameSet->FOptions[64] = 1;
  Twb_NPC& crafter = Npc(41262);
  Twb_NPC& talker = Npc(30001);
  Twb_NPC& wanderer = Npc(30002);
  Twb_NPC& monk = Npc(10001);
  EXPECT_EQ(crafter.FPosX, 360);
  EXPECT_EQ(crafter.FPosY, 340);
  EXPECT_EQ(monk.Sect(), 12);
  EXPECT_EQ(wanderer.FWalkKind, 2);
  Twb_Hunter& creature = *HunterManager->GetHunter(HunterManager->IndexOf(0));
  const uint32_t created = creature.FQuietTick + 3000;
  Twb_Man& own = *wb_Mans->MyRole;
  talker.Say(GB("客官里面请"));
  WriteScene("npcs_on_map.png");

  // The crafting NPC within 160 pixels of the own man opens the
  // composition window; from farther away the notice comes instead.
  ASSERT_TRUE(PressName(crafter));
  ASSERT_TRUE(ComChooseForm2);
  EXPECT_EQ(uint16_t(ComChooseForm2->FCategory), 41262);
  MenuHandler->FlushQueues();
  EXPECT_TRUE(ComChooseForm2->FVisible);
  MenuHandler->HideForm(ComChooseForm2.get());
  MenuHandler->FlushQueues();
  ComChooseForm2->FCategory = 0;
  Later(800);
  own.PlaceAt(600, 320, 4);
  Later(20);
  ASSERT_TRUE(PressName(crafter));
  EXPECT_TRUE(Noticed("距离太远，无法合成物品"));
  EXPECT_EQ(ComChooseForm2->FCategory, 0);
  own.PlaceAt(300, 320, 4);
  Later(20);

  // Two presses on the talking NPC 799 ms apart: its event runs once, the
  // second press is logged.
  const std::string happen = "TMirt_EventPack.Happen(objType = 2, ObjID=" +
                            std::to_string(talker.FNumber) + ")! account=hero02";
  const size_t happened = Count(LogText("Log_"), happen);
  Later(10);
  ASSERT_TRUE(PressName(talker));
  const uint32_t first = TickClock;
  Later(799);
  ASSERT_TRUE(PressName(talker));
  EXPECT_EQ(Count(LogText("Log_"), happen), happened + 1);
  EXPECT_EQ(Count(LogText("ErrorLog_"), happen), 0u) << "an activation line is no error";
  const std::string refused = "Twb_NPC.DoSelect(wb_NowTime=" + std::to_string(first + 799) +
                              ", FSelectTime=" + std::to_string(first) + ", wb_NPCGap=800)! account=hero02";
  EXPECT_EQ(Count(LogText("ErrorLog_"), refused), 1u) << LogText("ErrorLog_");

  // The creature notices nobody for its first 7000 ms; then, at its next
  // check, it reports the own man and waits for the server.
  bool wandered = false;
  for (int i = 0; i < 200 && creature.FState != 3; ++i) {
    PollClientSockets();
    Later(100);
    wandered = wandered || wanderer.FPosX != wanderer.FHomeX || wanderer.FPosY != wanderer.FHomeY;
  }
  ASSERT_EQ(creature.FState, 3);
  EXPECT_GE(TickClock - created, 7000u);
  EXPECT_TRUE(wandered);
  WriteScene("npcs_wanderer_walked.png");
  // The order to chase him comes; 900 pixels away he is given up.
  ASSERT_TRUE(RunUntil([&] { return creature.FState == 4; })) << gateway.Output();
  EXPECT_EQ(creature.FTargetManId, own.FId);
  WriteScene("npcs_creature_chasing.png");
  own.PlaceAt(creature.FPosX, creature.FPosY + 900, 4);
  ASSERT_TRUE(RunUntil([&] { return creature.FState == 1 && Flushed(); })) << gateway.Output();
  own.PlaceAt(300, 320, 4);
  Later(20);

  // The attack cursor on the NPC of sect 12 asks for the battle.
  MouseCursor->SetShape(1);
  ASSERT_TRUE(PressName(monk));
  ASSERT_TRUE(RunUntil(Flushed)) << gateway.Output();
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
