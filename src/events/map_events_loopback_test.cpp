// Map events end to end: the headless stage against the local test gateway
// on the scenario "map_events". The own man enters the sample scene 1201,
// whose map objects and events come from the sample archives: on a trigger
// area whose event has a condition the client asks the server to confirm
// it and shows the confirmed conversation; on a second area the server
// refuses the first event and the area's next event runs without asking;
// an NPC the server pushes appears on the map. The gateway checks the
// requests byte for byte; frames of the scene are written as pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/Mirt_EventClass.h"
#include "events/Mirt_EventObj.h"
#include "events/talk_form.h"
#include "platform/gb_text.h"
#include "scene/wb_scene.h"
#include "shell/wb_gameset.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

class MapEventsLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    for (const char* name : {"pic/EvtMrg3.mrg", "pic/TextMrg.mrg", "pic/TextMrg2.mrg"}) CopySample(name);
  }
  // The conversation shown, once the scene's queue has run it.
  static bool Shows(const char* Utf8) {
    return TalkForm && TalkForm->FVisible && TalkForm->PageCount == 1 && TalkForm->Pages[0] == GB(Utf8);
  }
  static bool Idle() { return SceneCtrl->FEffects.empty() && EventPack->FWaitCheck == 0; }
  // The conversation's one page closed by its arrow, as the player does.
  void PressPageArrow() {
    Later(300);  // the press that went before has let its button go
    Frame();     // the first frame shows the arrow of whose turn it is
    PressMiddle(TalkForm->LowerArrow->FVisible ? *TalkForm->LowerArrow : *TalkForm->UpperArrow);
    EXPECT_FALSE(TalkForm->FVisible);
  }
};

TEST_F(MapEventsLoopback, ConfirmedRefusedAndPushedEvents) {
  const std::string scenario = GatewayScenario("map_events");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  if (!GameSet) GameSet = std::make_unique<Twb_GameSet>();
  GameSet->FOptions[64] = 1;

  // The archive's NPCs stand on the map; the areas are loaded with them.
  ASSERT_GE(NPCManager->FindById(30001, -1), 0);
  ASSERT_TRUE(MirtObjArray);
  EXPECT_EQ(MirtObjArray->Objects[10].ObjType, 0);
  EXPECT_EQ(MirtObjArray->Objects[12].Rate, 100);
  WriteScene("map_events_npc.png");

  // The first area: the event is confirmed, then its conversation shows.
  Twb_Man& own = *wb_Mans->MyRole;
  own.PlaceAt(100, 520, 4);
  ASSERT_TRUE(RunUntil([] { return Shows("客官请留步"); })) << gateway.Output();
  own.PlaceAt(300, 320, 4);
  PressPageArrow();
  ASSERT_TRUE(RunUntil(Idle)) << gateway.Output();

  // The second area: the first event refused, the second shows at once.
  own.PlaceAt(180, 520, 4);
  ASSERT_TRUE(RunUntil([] { return Shows("另有去处"); })) << gateway.Output();
  own.PlaceAt(300, 320, 4);
  PressPageArrow();

  // The pushed NPC appears beside the archive's.
  ASSERT_TRUE(RunUntil([] { return NPCManager->FindNth(30001, 2) >= 0; })) << gateway.Output();
  Twb_NPC& pushed = *NPCManager->GetNpc(NPCManager->FindNth(30001, 2));
  EXPECT_EQ(pushed.FPosX, 14 * 20);
  EXPECT_EQ(pushed.FPosY, 16 * 20);
  WriteScene("map_events_pushed_npc.png");
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
