// The connection against the local test gateway over a real loopback socket.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "net/wb_commute.h"
#include "platform/client_socket.h"
#include "platform/tick_clock.h"
#include "testkit/gateway_process.h"

namespace {

std::string HexOf(const std::string& bytes) {
  static const char digits[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

// Polls until done; the limit only guards against a hang.
bool PollUntil(const std::function<bool()>& done, int seconds = 300) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (std::chrono::steady_clock::now() < end) {
    PollClientSockets();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return false;
}

}  // namespace

TEST(Loopback, ScriptedStreamInAndBudgetedRequestsOut) {
  const std::string first(300, 'Z');
  const std::string longBody(400, '\x11');
  const std::string bigRequest = "\xC9" + std::string(1000, '\x22');
  // The gateway sends: a 6-byte refusal and a refused login together (both
  // keep the first-frame state), a long first frame one byte at a time, then
  // several packets cut at odd places: filler, a long frame, garbage, a
  // reseed to marker place (1, 1). Then it expects the requests in the order
  // the pump sends them, at the new place, and the close.
  const std::string scenario = R"({"steps": [
    {"accept": {}},
    {"send": [{"code": 1, "body": "0708"}, {"code": 1, "body": "000506"}]},
    {"send": [{"code": 30, "body": ")" + HexOf(first) + R"("}], "chunks": "bytewise", "delay_ms": 0},
    {"send": [{"code": 40, "fields": [["text", "ab"]], "filler": "010203"},
              {"code": 41, "body": ")" + HexOf(longBody) + R"(", "form": "long"},
              {"content": "01024405"},
              {"code": 153, "body": "0457040000"},
              {"code": 42, "body": ""},
              {"code": 43, "body": "78797A", "filler": "44"}],
     "chunks": [1, 3, 7, 2, 50, 1]},
    {"expect": {"code": 3, "fields": [["u8", 1], ["text", "hello"]], "place": [1, 1]}},
    {"expect": {"code": 10, "fields": [["i32", -2]], "place": [1, 1]}},
    {"expect": {"code": 4, "fields": [["bstr", "hi"]], "place": [1, 1]}},
    {"expect": {"code": 201, "body": ")" + HexOf(bigRequest.substr(1)) + R"(", "place": [1, 1]}},
    {"expect": {"code": 0, "body": "", "place": [1, 1]}},
    {"expect_close": {}}
  ]})";

  GatewayProcess gateway(scenario);
  ASSERT_GT(gateway.Port(), 0) << gateway.Output();

  TickClock = 432000;
  Twb_Commute c;
  c.Connect("127.0.0.1", gateway.Port());
  ASSERT_TRUE(PollUntil([&] { return c.FConnected; }));

  const std::vector<std::pair<int32_t, std::string>> expected = {
      {1, "\x07\x08"},     {1, std::string("\x00\x05\x06", 3)}, {30, first}, {40, "ab"},
      {41, longBody},      {153, std::string("\x04\x57\x04\x00\x00", 5)},
      {42, ""},            {43, "xyz"}};
  ASSERT_TRUE(PollUntil([&] { return c.FRecvCodes.size() >= expected.size(); }))
      << c.FRecvCodes.size() << " messages\n" << gateway.Output();
  PollClientSockets();
  std::vector<std::pair<int32_t, std::string>> received;
  int32_t code;
  std::string body;
  while (c.TakeMessage(code, body)) received.emplace_back(code, body);
  EXPECT_EQ(received, expected);
  EXPECT_FALSE(c.FFirstFrame);
  EXPECT_EQ(c.FMarkerRow, 1);
  EXPECT_EQ(c.FMarkerColumn, 1);

  c.QueueMessage(std::string("\x0A\xFE\xFF\xFF\xFF", 5));
  c.QueueMessage(bigRequest);
  c.QueueMessage(std::string(1, '\0'));
  c.QueueMessage("\x03\x01hello");
  c.QueueMessage("\x04\x02hi");
  for (int tick = 0; tick < 200; ++tick) {
    TickClock += 20;
    c.Pump();
    c.FlushOutput();
    PollClientSockets();
    if (c.FPriorityQueue.empty() && c.FThrottledQueue.empty() && c.FOutBuffer.empty()) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_TRUE(c.FThrottledQueue.empty());
  EXPECT_TRUE(c.FOutBuffer.empty());
  c.Disconnect();
  PollClientSockets();
  EXPECT_FALSE(c.FConnected);

  EXPECT_EQ(gateway.Wait(), 0) << gateway.Output();
  TickClock = 0;
}
