// The jail escape end to end: the headless stage plays the gateway scenario
// "jail_escape" on the sample scene 1201 with the mouse on the guard, the
// NPC 10001. The server's jail list that no keeper asked for is the escape
// check: with the own release further off than 96 it is refused; within 96
// the own man stops and the battle with the guard is asked for, and the
// server's battle start begins it. The gateway checks every request byte for
// byte; a frame of the control panel in the battle is written as a picture.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "frame/wb_controlform.h"
#include "net/wb_commute.h"
#include "platform/app.h"
#include "platform/client_socket.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/wb_gameset.h"
#include "shell/wb_stage.h"
#include "social/services/jail_list.h"
#include "testkit/gateway_process.h"
#include "testkit/npc_scene_loopback.h"

namespace {

class JailEscapeLoopback : public NpcSceneLoopback {
protected:
  void SetUp() override {
    NpcSceneLoopback::SetUp();
    // The character's settings, loaded by the world entry, and the battle
    // controller, which the main form makes at start, as in the client.
    GameSet = std::make_unique<Twb_GameSet>();
    DZ = std::make_unique<TDZ>();
  }
  // Says Text on the panel's chat line, as the player does.
  void Say(const std::string& Text) {
    MenuHandler->FocusControl(ControlForm->FChatInput);
    for (const char c : Text) MenuHandler->CharInput(uint8_t(c));
    uint16_t key = VK_RETURN;
    MenuHandler->KeyDown(key, 0);
    MenuHandler->KeyUp(key, 0);
  }
  // Runs the stage's ticks with the clock held, until Done; false when it
  // does not get there in minutes.
  bool RunHeld(const std::function<bool()>& Done) {
    const auto start = std::chrono::steady_clock::now();
    while (!Done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::minutes(3)) return false;
      PollClientSockets();
      Stage->Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  static bool Released(uint32_t Time) { return OwnRole && OwnRole->FReleaseTime == Time; }
  // The battle start request waiting to go out, empty when none does.
  static std::string BattleRequest() {
    for (const std::string& r : Commute->FThrottledQueue)
      if (!r.empty() && r[0] == '0') return r;
    return std::string();
  }
  static std::string Int32Bytes(uint32_t V) {
    std::string bytes;
    for (int k = 0; k < 4; ++k) bytes += char((V >> (8 * k)) & 0xFF);
    return bytes;
  }
};

TEST_F(JailEscapeLoopback, TheJailListIsTheEscapeCheckAndStartsTheBattleWithTheGuard) {
  const std::string scenario = GatewayScenario("jail_escape");
  ASSERT_FALSE(scenario.empty());
  GatewayProcess gateway(scenario);
  ASSERT_TRUE(EnteredWorld(gateway, 1201));
  ASSERT_FALSE(PureListForm);
  GameSet->FOptions[64] = 1;  // names shown, so that the guard's can be pointed at
  Twb_NPC& guard = Npc(10001);
  ASSERT_TRUE(Hover(guard));

  // He speaks to the guard; the server answers with the jail's list, his
  // release at 4,000,000 (far off): the escape is refused, the window the
  // list made stays hidden in escape mode, nothing is asked.
  Say("hi");
  ASSERT_TRUE(RunHeld([] { return Released(4000000); })) << gateway.Output();
  ASSERT_TRUE(PureListForm);
  EXPECT_EQ(PureListForm->FMode, Ttul_PureListForm::EscapeMode);
  EXPECT_FALSE(PureListForm->FVisible);
  EXPECT_EQ(PureListForm->FPrisoners.size(), 2u);
  EXPECT_TRUE(Noticed("玩家监禁时间大于三天不能逃狱"));
  EXPECT_EQ(BattleRequest(), "");

  // Later, 96 before his release at 5,000,000, the mouse on the guard
  // again: the next list starts the escape battle with him.
  Later(5000000 - 96 - TickClock);
  ASSERT_TRUE(Hover(guard));
  Say("hi");
  ASSERT_TRUE(RunHeld([] { return Released(5000000); })) << gateway.Output();
  // The battle with the guard (10001): start kind 1, flag 1, a non-player
  // target, battle kind 1, sides 0 and 1; his number 3, the battle seed the
  // preparation drew (the gateway skips it: it is the client's own draw).
  ASSERT_TRUE(DZ);
  EXPECT_EQ(BattleRequest(), "0" + Int32Bytes(10001) + std::string("\x01\x01\x00\x01\x00\x01", 6) +
                                 Int32Bytes(3) + Int32Bytes(uint32_t(DZ->FBattleSeed)) +
                                 std::string(4, '\0'));
  EXPECT_FALSE(PureListForm->FVisible);
  // The gateway checks the stop and the request, then starts the battle.
  ASSERT_TRUE(RunUntil([] { return DZ_Fight != nullptr; })) << gateway.Output();
  EXPECT_EQ(DZ->FBattleKind, 1);
  EXPECT_TRUE(ControlForm->FVisible);
  WriteFrame("jail_escape_battle_panel.png");

  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
