// The stage controller against the local test gateway over a real loopback
// socket: from the opening picture to the login stage, connecting, draining
// what the gateway sends, and quitting when the gateway closes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "battle/DZ_Unit.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/app.h"
#include "platform/client_socket.h"
#include "platform/code_page.h"
#include "platform/message_box.h"
#include "shell/tick_clock.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/gateway_process.h"
#include "text/ChineseCharactersConvert.h"

namespace {
// Takes the place of the global battle object and keeps each code and body the stage hands over,
// in order of arrival, so the test can compare the whole list at once.
class RecordingBattle : public TDZ {
public:
  void ReceiveBattleMessage(int32_t Code, const std::string& Body) override {
    Received.emplace_back(Code, Body);
  }
  std::vector<std::pair<int32_t, std::string>> Received;
};
}  // namespace

TEST(StageLoopback, LoginStageConnectsDrainsAndQuitsWhenTheGatewayCloses) {
  // The first frame of a connection is at least 7 bytes long.
  const std::string scenario = R"({"time_limit": 20, "steps": [
    {"accept": {}},
    {"expect": {"code": 1, "fields": [["u8", 0], ["wstr", "tester"], ["wstr", "secret"],
                                      ["wstr", "1.0.0.0"]]}},
    {"send": [{"code": 3, "body": "000000"}, {"code": 0, "body": "00"}, {"code": 210, "body": "0102"},
              {"code": 151, "body": ""}, {"code": 251, "body": "03"}]},
    {"wait": 300},
    {"close": {}}
  ]})";
  GatewayProcess gateway(scenario);
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();

  const uint32_t savedLocale = ThreadLocaleId();
  SetThreadLocaleId(2052);
  InitDisplayLocale();
  ScopedDataFolder data;
  ScopedMessageRecorder boxes;
  // The gateway script expects this text as the last field of the login frame.
  ProgramVersion.FileVersion = "1.0.0.0";
  TickClock = 432000;
  HeadlessApp application;
  Form1 = std::make_unique<TForm1>(application, std::vector<std::string>{});
  auto battle = std::make_unique<RecordingBattle>();
  // The reference is taken before the move because DZ owns the object afterwards; it stays valid
  // until DZ is reset.
  RecordingBattle& received = *battle;
  DZ = std::move(battle);
  StageCtrl = std::make_unique<Twb_StageCtrl>();
  Twb_StageCtrl& stage = *StageCtrl;
  EXPECT_EQ(stage.FStage, 0);
  int32_t button = 0;
  // The click takes the stage from 0 to 1, the login stage, from which the test connects.
  stage.FOnMouseDown(button, 0, 10, 10);
  ASSERT_EQ(stage.FStage, 1);

  stage.FHost = "127.0.0.1";
  stage.FPort = gateway.Port();
  // The mixed case is deliberate: the script expects "tester" and "secret", so both must reach the
  // wire in lower case.
  stage.Connect("Tester", "SECRET");
  // A limit in real time, so a close that goes unnoticed fails the checks below instead of hanging
  // the test.
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!application.Terminated() && std::chrono::steady_clock::now() < end) {
    PollClientSockets();
    // The test moves the game's clock by hand, 5 per pass, independently of the real sleep.
    TickClock += 5;
    stage.Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(application.Terminated()) << gateway.Output();
  EXPECT_EQ(stage.FConnecting, 0);
  EXPECT_TRUE(Commute->FRecvCodes.empty());
  // Of the five codes sent (3, 0, 210, 151, 251) just 210 and 251 reach the battle, in sending
  // order and without the code in the body.
  EXPECT_EQ(received.Received, (std::vector<std::pair<int32_t, std::string>>{
                              {210, "\x01\x02"}, {251, "\x03"}}));
  EXPECT_EQ(boxes.Utf8Texts, std::vector<std::string>{"server connected broken. type: 12"});
  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();

  // Globals are released in reverse order of creation, then the clock, version and locale are put
  // back for later tests in this process.
  StageCtrl.reset();
  DZ.reset();
  Form1.reset();
  TickClock = 0;
  ProgramVersion.FileVersion.clear();
  SetThreadLocaleId(savedLocale);
  InitDisplayLocale();
}
