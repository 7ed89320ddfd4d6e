// The scene controller end to end: the headless stage on the test clock
// against the local test gateway over a loopback socket. The world entry
// sets the clock and the scene; a game master's jump that the server leaves
// unanswered is sent again after 20 s with its log line; the server's map
// change ends it, and an arrival that never comes is the client's own after
// 20 s, the world standing still meanwhile; a jump to another group of maps
// goes again through the relayed request.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "net/wb_commute.h"
#include "platform/client_socket.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/fake_socket.h"
#include "testkit/gateway_process.h"
#include "testkit/stage_fixture.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"
#include "world/wb_man.h"
#include "world/wb_npc.h"

namespace {

class SceneLoopback : public StageFixture {
protected:
  void SetUp() override {
    StageFixture::SetUp();
    // A real socket in place of the scripted one, with the connection's
    // read handler.
    auto socket = std::make_unique<ClientSocket>();
    socket->OnRead = std::move(Socket->OnRead);
    Socket = nullptr;
    Commute->FGameSocket = std::move(socket);
    Folder = std::make_unique<ScopedWorkingFolder>(Logs.Native());
    InitShellLogs();
  }
  void TearDown() override {
    FreeShellLogs();
    Folder.reset();
    StageFixture::TearDown();
  }

  // Logs in through the gateway of Scenario as an account with a character.
  void Login(GatewayProcess& Gateway) {
    Stage->LeaveStage();  // the login stage
    Stage->FHost = "127.0.0.1";
    Stage->FPort = Gateway.Port();
    Stage->Connect("hero02", "secret1");
  }

  // Runs the stage's ticks until Done. The test clock moves 20 ms a tick
  // only while a request waits to go out, so that waiting for the gateway
  // never runs the client's own 20-second time-outs; a run that does not get
  // there in minutes is stuck.
  bool RunUntil(const std::function<bool()>& Done) {
    const auto start = std::chrono::steady_clock::now();
    while (!Done()) {
      if (std::chrono::steady_clock::now() - start > std::chrono::minutes(3)) return false;
      PollClientSockets();
      if (!Flushed()) TickClock += 20;
      Stage->Tick();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  static bool Flushed() {
    return Commute->FThrottledQueue.empty() && Commute->FPriorityQueue.empty() &&
           Commute->FOutBuffer.empty();
  }
  static bool Arrived(uint16_t Map) {
    return SceneCtrl && SceneCtrl->FMapNo == Map && !SceneCtrl->FAwaitArrival && Flushed();
  }
  // Moves the test clock on by Ms in one step and runs one tick.
  void Later(uint32_t Ms) {
    TickClock += Ms;
    Stage->Tick();
  }
  int ClosedByTheClient(GatewayProcess& Gateway) {
    Commute->FGameSocket->Close();
    PollClientSockets();
    return Gateway.Wait();
  }
  std::string GeneralLogText() const {
    std::string text;
    for (const auto& entry : std::filesystem::directory_iterator(Logs.Native() + "/log"))
      if (entry.path().filename().string().rfind("Log_", 0) == 0) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        text += s.str();
      }
    return text;
  }

  TempFolder Logs;
  std::unique_ptr<ScopedWorkingFolder> Folder;
};

// Login as an account with a character, the world entry on map 1201 at
// ke 101, then the requests of the jumps, their repeats, the own arrival.
const char* const JumpScenario = R"({"steps": [
  {"accept": {}},
  {"expect": {"code": 1}},
  {"send": [{"code": 1, "fields": [["u8", 1], ["hex", "11 22 33 44"], ["bstr", "Hero"], ["bstr", ""], ["hex", "01 02 03 04 05 06 07"], ["i32", 1001]]}]},
  {"expect": {"code": 116}, "optional": true},
  {"expect": {"code": 116}, "optional": true},
  {"expect": {"code": 24}},
  {"expect": {"code": 25, "body": "01"}},
  {"send": [{"code": 30, "fields": [["i32", 101], ["u16", 0], ["hex", "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"], ["i32", 1001], ["bstr", "Hero"], ["hex", "000000000000000000000000"], ["bstr", "Brave"], ["hex", "0000000000000000000000"], ["u16", 1201], ["u16", 0], ["u16", 100], ["u16", 0], ["u16", 100], ["u16", 0]]}, {"code": 49, "body": ""}]},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"expect": {"code": 155, "body": "39 13 05 64 00 78 00"}},
  {"expect": {"code": 36, "body": "05 02"}},
  {"expect": {"code": 93, "body": "13 05 64 00 78 00 04"}},
  {"send": [{"code": 8, "fields": [["u16", 1299], ["u16", 100], ["u16", 120], ["u8", 4]]}]},
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
  {"expect": {"code": 155, "body": "39 15 05 0a 00 0a 00"}},
  {"expect": {"code": 36, "body": "05 02"}},
  {"expect": {"code": 8, "body": "15 05 0a 00 0a 00 04"}},
  {"expect_close": {}}
]})";

TEST_F(SceneLoopback, JumpsRepeatedAfterSilenceAndTheOwnArrival) {
  GatewayProcess gateway(JumpScenario);
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();
  Login(gateway);
  ASSERT_TRUE(RunUntil([] { return Arrived(1201); })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FSceneMode, TSceneMode::Town);
  EXPECT_EQ(SceneCtrl->FDay, 1);
  EXPECT_EQ(SceneCtrl->FDoubleHour, 0);
  EXPECT_EQ(SceneCtrl->FKe, 5);

  // The game master's jump; the gateway stays silent.
  SceneCtrl->OnJumpInput(true, "1299-100-120");
  ASSERT_TRUE(RunUntil(Flushed));
  const uint32_t sent = SceneCtrl->FPendingTime;
  TickClock = sent + 20000;
  Stage->Tick();
  EXPECT_EQ(SceneCtrl->FPendingTime, sent) << "not before 20,000 ms";
  Later(1);
  EXPECT_NE(GeneralLogText().find("Twb_SceneCtrl.RechangeScene(ChangeScene)! map=1299, account=hero02"),
            std::string::npos)
      << GeneralLogText();
  // The server's map change ends it; its arrival never comes.
  ASSERT_TRUE(RunUntil([] { return SceneCtrl->FMapNo == 1299 && Flushed(); })) << gateway.Output();
  EXPECT_EQ(SceneCtrl->FSceneChangePending, 0);
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 1);
  const int32_t manTicks = wb_Mans->FTicks, npcTicks = NPCManager->FTicks;
  const uint8_t ke = SceneCtrl->FKe;
  const uint32_t entered = SceneCtrl->FEnterTime;
  for (int i = 0; i < 10; ++i) Later(2000);
  EXPECT_EQ(wb_Mans->FTicks, manTicks);
  EXPECT_EQ(NPCManager->FTicks, npcTicks);
  EXPECT_EQ(SceneCtrl->FKe, ke);
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 1);
  TickClock = entered + 20001;
  Stage->Tick();
  EXPECT_EQ(SceneCtrl->FAwaitArrival, 0);
  EXPECT_EQ(wb_Mans->FTicks, manTicks + 1);

  // A jump to another group is repeated through the relayed request.
  ASSERT_TRUE(RunUntil(Flushed));
  SceneCtrl->OnJumpInput(true, "1301-10-10");
  ASSERT_TRUE(RunUntil(Flushed));
  Later(20001);
  ASSERT_TRUE(RunUntil(Flushed));
  EXPECT_NE(GeneralLogText().find("Twb_SceneCtrl.RechangeScene(Sd_ChangeScene)! map=1301, account=hero02"),
            std::string::npos);
  EXPECT_EQ(ClosedByTheClient(gateway), 0) << gateway.Output();
}

}  // namespace
