// Map events end to end: the headless stage against the local test gateway
// on the scenario "map_events". The own man enters the sample scene 1201,
// whose map objects and events come from the sample archives: walking
// across a trigger area whose event has a condition the client asks the server to confirm
// it and shows the confirmed conversation; on a second area the server
// refuses the first event and the area's next event runs without asking;
// an NPC the server pushes appears on the map. The gateway checks the
// requests byte for byte; frames of the scene are written as pictures.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "scene/Mirt_EventClass.h"
#include "scene/Mirt_EventObj.h"
#include "scene/talk_form.h"
#include "platform/client_socket.h"
#include "platform/gb_text.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "shell/wb_stage.h"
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
  // A click on the ground at the map point (X, Y) in view: the own man
  // walks there.
  void ClickGround(int32_t X, int32_t Y) {
    Later(300);  // the press that went before has let its button go
    Press(X - MapCtrl->FViewLeft, Y - MapCtrl->FViewTop);
  }
  // Ticks of 20 ms, the gateway's messages taken in, until Done holds.
  bool TickUntil(const std::function<bool()>& Done) {
    for (int i = 0; i < 3000; ++i) {
      PollClientSockets();
      Later(20);
      if (Done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  static bool WalkedTo(int32_t X, int32_t Y) {
    const Twb_Man* own = wb_Mans->MyRole;
    return own->FActionState == Twb_Man::Idle && own->GetX() == X && own->GetY() == Y &&
           !StageCtrl->FMovePending && Flushed();
  }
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

  // The first area, crossed on a walk south-west: the event is confirmed,
  // then its conversation shows.
  ClickGround(40, 580);
  ASSERT_TRUE(TickUntil([] { return Shows("客官请留步"); })) << gateway.Output();
  ASSERT_TRUE(TickUntil([] { return WalkedTo(40, 580); })) << gateway.Output();
  PressPageArrow();
  ASSERT_TRUE(RunUntil(Idle)) << gateway.Output();

  // The second area, crossed on a walk north from below it: the first event
  // refused, the second shows at once.
  ClickGround(180, 570);
  ASSERT_TRUE(TickUntil([] { return WalkedTo(180, 570); })) << gateway.Output();
  ClickGround(180, 460);
  ASSERT_TRUE(TickUntil([] { return Shows("另有去处"); })) << gateway.Output();
  ASSERT_TRUE(TickUntil([] { return WalkedTo(180, 460); })) << gateway.Output();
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
