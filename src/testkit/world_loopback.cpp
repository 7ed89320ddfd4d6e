/*
 * Runs the stage against a gateway process over a real loopback socket. SetUp swaps the fixture's
 * scripted socket for a ClientSocket; Login then starts the connection, and RunTicks drives
 * everything by polling sockets and ticking the stage until a condition holds. Two clocks are in
 * play: real time bounds the wait, while TickClock, which the test moves, advances only as
 * RunTicks or Later says.
 */
#include "testkit/world_loopback.h"

#include <chrono>
#include <thread>

#include "net/wb_commute.h"
#include "platform/client_socket.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "testkit/fake_socket.h"
#include "testkit/gateway_process.h"
#include "testkit/working_folder.h"

// The own character's attribute block (879 bytes) after the basic record:
// zeros but for the two offset values (good and evil, and the one after the
// level, 2000 standing for 0) and the figure and look at offsets 516 and
// 517, a look the sample sprites draw; then the entry's 22-byte tail,
// without which the client keeps the own man as he was.
namespace {
// The fields before the figure take 160 + 2 + 9 + 2 + 343 = 516 bytes; two more and the skip of
// 361 complete the 879.
constexpr const char* WorldEntryAttributeFields =
    R"(["skip", 160], ["u16", 2000], ["skip", 9], ["u16", 2000], ["skip", 343], ["u8", 1], ["u8", 1], ["skip", 361], ["skip", 22])";
}  // namespace

// The zeros after "Hero" and "Brave" in message 30 fill their 16-byte name slots: 4 + 12 and 5 +
// 11.
std::string WorldEntrySentOnMap(uint16_t Map, uint16_t X, uint16_t Y) {
  return R"({"steps": [
  {"accept": {}},
  {"expect": {"code": 1}},
  {"send": [{"code": 1, "fields": [["u8", 1], ["hex", "11 22 33 44"], ["bstr", "Hero"], ["bstr", ""], ["hex", "01 02 03 04 05 06 07"], ["i32", 1001]]}]},
  {"expect": {"code": 116}, "optional": true},
  {"expect": {"code": 116}, "optional": true},
  {"expect": {"code": 24}},
  {"expect": {"code": 25, "body": "01"}},
  {"send": [{"code": 30, "fields": [["i32", 101], ["u16", 0], ["hex", "000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"], ["i32", 1001], ["bstr", "Hero"], ["hex", "000000000000000000000000"], ["bstr", "Brave"], ["hex", "0000000000000000000000"], ["u16", )" +
         std::to_string(Map) + R"(], ["u16", 0], ["u16", )" + std::to_string(X) + R"(], ["u16", 0], ["u16", )" + std::to_string(Y) + R"(], ["u16", 0], )" + WorldEntryAttributeFields + R"(]}, {"code": 49, "body": ""}]},
)";
}

// The text ends with a comma, so a scenario adds at least one more step before it closes the list.
std::string WorldEntryOn1201() {
  return WorldEntrySentOnMap(1201, 100, 100) + R"(
  {"expect": {"code": 36, "body": "05 01"}},
  {"expect": {"code": 114, "body": ""}},
)";
}

// Defined here because the unique_ptr member needs the full ScopedWorkingFolder type, which the
// header only declares.
WorldLoopback::WorldLoopback() = default;
WorldLoopback::~WorldLoopback() = default;

void WorldLoopback::SetUp() {
  StageFixture::SetUp();
  // A real socket in place of the scripted one, with the connection's read
  // handler and read pause.
  auto socket = std::make_unique<ClientSocket>();
  // The handlers must be moved out before the connection's socket is replaced below.
  socket->OnRead = std::move(Socket->OnRead);
  socket->ReadPaused = std::move(Socket->ReadPaused);
  Socket = nullptr;
  Commute->FGameSocket = std::move(socket);
  // The folder is switched before the logs open, and TearDown frees the logs before switching
  // back, so they spend their whole life inside the temporary folder.
  Folder = std::make_unique<ScopedWorkingFolder>(Logs.Native());
  InitShellLogs();
}

void WorldLoopback::TearDown() {
  FreeShellLogs();
  Folder.reset();
  StageFixture::TearDown();
}

void WorldLoopback::Login(GatewayProcess& Gateway) {
  Stage->LeaveStage();  // the login stage
  Stage->FHost = "127.0.0.1";
  Stage->FPort = Gateway.Port();
  Stage->Connect("hero02", "secret1");
}

::testing::AssertionResult WorldLoopback::EnteredWorld(GatewayProcess& Gateway, uint16_t Map) {
  // Checked first, so a gateway that never listened is reported at once and not after the
  // three-minute guard.
  if (Gateway.Port() <= 0) return ::testing::AssertionFailure() << "the gateway does not listen\n" << Gateway.Output();
  Login(Gateway);
  if (!RunUntil([Map] { return Arrived(Map); }))
    return ::testing::AssertionFailure() << "no arrival on map " << Map << "\n" << Gateway.Output();
  return ::testing::AssertionSuccess();
}

bool WorldLoopback::RunUntil(const std::function<bool()>& Done, std::chrono::minutes Guard) {
  return RunTicks(Done, Guard, false);
}

bool WorldLoopback::RunMatchUntil(const std::function<bool()>& Done) {
  return RunTicks(Done, std::chrono::minutes(3), true);
}

// Done is tested before the guard, so a condition that already holds returns true without a tick.
bool WorldLoopback::RunTicks(const std::function<bool()>& Done, std::chrono::minutes Guard, bool MatchSwitch) {
  const auto start = std::chrono::steady_clock::now();
  while (!Done()) {
    if (std::chrono::steady_clock::now() - start > Guard) return false;
    PollClientSockets();
    // A request that needs 50 ticks to go out costs one second of test time; once all is flushed
    // the clock stands still.
    if (!Flushed()) TickClock += 20;
    if (MatchSwitch && Form1) Form1->MatchServerStep();
    Stage->Tick();
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

bool WorldLoopback::Flushed() {
  return Commute->FThrottledQueue.empty() && Commute->FPriorityQueue.empty() && Commute->FOutBuffer.empty();
}

// The map number alone is not enough, since the arrival may still be awaited; SceneCtrl may also
// be null.
bool WorldLoopback::Arrived(uint16_t Map) {
  return SceneCtrl && SceneCtrl->FMapNo == Map && !SceneCtrl->FAwaitArrival && Flushed();
}

// Sockets are not polled here, so the tick sees the whole jump in time but no newly received data.
void WorldLoopback::Later(uint32_t Ms) {
  TickClock += Ms;
  Stage->Tick();
}

int WorldLoopback::ClosedByTheClient(GatewayProcess& Gateway) {
  Commute->FGameSocket->Close();
  // Polled once after the close, because Wait blocks and no more polling follows.
  PollClientSockets();
  return Gateway.Wait();
}
