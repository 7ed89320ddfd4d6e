#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "platform/errors.h"
#include "platform/tick_clock.h"
#include "testkit/fake_socket.h"
#include "testkit/wire_frames.h"

namespace {

// The game's "unlimited now?" answer, set by the tests.
bool Unlimited = false;
bool UnlimitedNow() { return Unlimited; }

class CommuteTest : public ::testing::Test {
protected:
  void SetUp() override {
    auto fake = std::make_unique<FakeSocket>();
    fake->TakeEventsFrom(*C.FGameSocket);
    Socket = fake.get();
    C.FGameSocket = std::move(fake);
    Socket->FLinked = true;
    C.FConnected = true;
    TickClock = 432000;
    SendsUnlimited = &UnlimitedNow;
  }
  void TearDown() override {
    SendsUnlimited = nullptr;
    Unlimited = false;
    TickClock = 0;
  }
  std::vector<std::string> Sent() const { return ClientRequests(Socket->FSent); }
  // Runs ticks 20 ms apart until Count requests went (or Limit ticks passed)
  // and answers the tick clock at which each went, from the first tick on.
  std::vector<uint32_t> SendTimes(size_t Count, int Limit = 200) {
    std::vector<uint32_t> times;
    const uint32_t start = TickClock;
    for (int tick = 0; tick < Limit && times.size() < Count; ++tick) {
      if (tick > 0) TickClock += 20;
      const size_t before = Sent().size();
      C.Pump();
      for (size_t i = before; i < Sent().size(); ++i) times.push_back(TickClock - start);
    }
    return times;
  }

  Twb_Commute C;
  FakeSocket* Socket = nullptr;
};

std::string Request(uint8_t code, uint8_t tag) {
  return std::string{static_cast<char>(code), static_cast<char>(tag)};
}

}  // namespace

TEST_F(CommuteTest, QueueRoutesByFirstByteAndRefusesEmpty) {
  EXPECT_THROW(C.QueueMessage(""), ERangeError);
  EXPECT_TRUE(C.FPriorityQueue.empty() && C.FThrottledQueue.empty());
  Unlimited = true;
  for (uint8_t code : {1, 2, 3, 4, 5, 0, 200}) C.QueueMessage(Request(code, 0));
  ASSERT_EQ(C.FPriorityQueue.size(), 3u);
  EXPECT_EQ(C.FPriorityQueue[1][0], 3);
  ASSERT_EQ(C.FThrottledQueue.size(), 4u);
  EXPECT_EQ(C.FThrottledQueue[0][0], 1);
  EXPECT_EQ(C.FThrottledQueue[1][0], 5);
}

TEST_F(CommuteTest, BudgetLetsOnePerTickThenOnePer180Ms) {
  for (uint8_t i = 0; i < 10; ++i) C.QueueMessage(Request(10, i));
  EXPECT_EQ(SendTimes(10),
            (std::vector<uint32_t>{0, 20, 40, 60, 80, 100, 260, 440, 620, 800}));
  const auto sent = Sent();
  for (uint8_t i = 0; i < 10; ++i) EXPECT_EQ(sent[i], Request(10, i));
}

TEST_F(CommuteTest, RequestCosts) {
  struct Case {
    std::string Request;
    uint32_t Cost;
  } cases[] = {
      {Request(7, 0), 0},   {Request(26, 0), 0},  {Request(36, 0), 0},   {Request(46, 0), 0},
      {Request(47, 0), 0},  {Request(114, 0), 0}, {Request(21, 55), 0},  {Request(21, 54), 180},
      {"\x15", 180},        {Request(200, 0), 180}, {Request(201, 0), 60}, {Request(255, 0), 60},
      {Request(0, 0), 180},
  };
  for (const Case& k : cases) {
    C.FSendDebt = 0;
    C.FLastSendTick = 0;
    C.QueueMessage(k.Request);
    C.Pump();
    EXPECT_EQ(C.FSendDebt, k.Cost) << static_cast<int>(static_cast<uint8_t>(k.Request[0]));
    EXPECT_EQ(C.FLastSendTick, TickClock);
    EXPECT_TRUE(C.FThrottledQueue.empty());
  }
}

TEST_F(CommuteTest, FreeRequestsStillGoOnePerTick) {
  for (uint8_t i = 0; i < 3; ++i) C.QueueMessage(Request(7, i));
  C.Pump();
  EXPECT_EQ(Sent().size(), 1u);
  C.Pump();  // same tick clock value, nothing owed
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_EQ(C.FSendDebt, 0u);
}

TEST_F(CommuteTest, UnlimitedSendsTheWholeQueueAtOnce) {
  Unlimited = true;
  C.FSendDebt = 5000;
  C.FLastSendTick = TickClock;
  for (uint8_t i = 0; i < 6; ++i) C.QueueMessage(Request(10, i));
  C.Pump();
  EXPECT_EQ(Sent().size(), 6u);
  EXPECT_EQ(Sent()[5], Request(10, 5));
  EXPECT_EQ(Socket->FSends, 1) << "one send for the whole batch";
  EXPECT_EQ(C.FSendDebt, 5000u);  // the budget is neither read nor changed
  // No longer unlimited, or no answer installed: budget mode again.
  for (bool installed : {true, false}) {
    Unlimited = false;
    SendsUnlimited = installed ? &UnlimitedNow : nullptr;
    C.QueueMessage(Request(10, 9));
    C.Pump();
    EXPECT_EQ(C.FThrottledQueue.size(), installed ? 1u : 2u) << installed;
  }
}

TEST_F(CommuteTest, ChatGoesBeforeWaitingThrottledRequests) {
  C.FSendDebt = 5000;
  C.FLastSendTick = TickClock;
  C.QueueMessage(Request(10, 1));
  C.QueueMessage(Request(3, 2));
  C.QueueMessage(Request(4, 3));
  C.Pump();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(3, 2)}));
  C.Pump();
  EXPECT_EQ(Sent().back(), Request(4, 3));
  EXPECT_EQ(C.FThrottledQueue.size(), 1u);
}

// The keep-alive (0xAA) and the checksum reply (0x74) go at the next tick
// past the budget, in their order, whatever waits in the throttled queue;
// they are not charged, and the queue's other requests keep theirs.
TEST_F(CommuteTest, LivenessAnswersGoAheadOfWaitingThrottledRequests) {
  C.FSendDebt = 5000;
  C.FLastSendTick = TickClock;
  for (uint8_t i = 0; i < 3; ++i) C.QueueMessage(Request(45, i));
  C.QueueMessage(Request(0x74, 2));
  C.QueueMessage(std::string(1, '\xAA'));
  C.QueueMessage(Request(0x74, 1));
  C.Pump();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(0x74, 2), std::string(1, '\xAA'), Request(0x74, 1)}));
  EXPECT_EQ(Socket->FSends, 1);
  EXPECT_EQ(C.FSendDebt, 5000u);
  EXPECT_EQ(C.FThrottledQueue, (std::deque<std::string>{Request(45, 0), Request(45, 1), Request(45, 2)}));
  // With the budget free the first waiting request goes behind an answer
  // queued after it, in the same send.
  C.FSendDebt = 0;
  C.QueueMessage(std::string(1, '\xAA'));
  C.Pump();
  EXPECT_EQ(Socket->FSends, 2);
  const std::vector<std::string> sent = Sent();
  EXPECT_EQ(std::vector<std::string>(sent.begin() + 3, sent.end()),
            (std::vector<std::string>{std::string(1, '\xAA'), Request(45, 0)}));
}

TEST_F(CommuteTest, BlockedSendEndsThePumpForTheTick) {
  C.QueueMessage(Request(3, 1));
  C.QueueMessage(Request(10, 2));
  Socket->FScript = {-1};
  C.Pump();
  EXPECT_TRUE(Socket->FSent.empty());
  EXPECT_EQ(C.FThrottledQueue.size(), 1u);  // not looked at this tick
  EXPECT_FALSE(C.FOutBuffer.empty());       // the chat packet waits
  C.FlushOutput();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(3, 1)}));
  C.Pump();
  EXPECT_EQ(Sent().back(), Request(10, 2));
}

TEST_F(CommuteTest, PartialSendKeepsTheTail) {
  C.QueueMessage(Request(10, 1));
  Socket->FScript = {3, 0, -1};
  C.Pump();
  EXPECT_EQ(Socket->FSent.size(), 3u);
  const size_t left = C.FOutBuffer.size();
  EXPECT_GT(left, 0u);
  C.FlushOutput();  // takes nothing
  C.FlushOutput();  // -1
  EXPECT_EQ(C.FOutBuffer.size(), left);
  C.FlushOutput();
  EXPECT_TRUE(C.FOutBuffer.empty());
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(10, 1)}));
}

TEST_F(CommuteTest, NothingGoesOutWhileNotConnected) {
  C.FConnected = false;
  C.QueueMessage(Request(3, 1));
  C.QueueMessage(Request(10, 2));
  C.Pump();
  TickClock += 20;
  C.QueueMessage(Request(10, 3));
  C.Pump();
  EXPECT_TRUE(Socket->FSent.empty());
  Socket->OnConnect(*Socket);
  EXPECT_TRUE(C.FConnected);
  C.Pump();  // both queues are empty: the flush of the tick sends the buffer
  EXPECT_TRUE(Socket->FSent.empty());
  C.FlushOutput();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(3, 1), Request(10, 2), Request(10, 3)}));
}

TEST_F(CommuteTest, OversizedRequestIsDroppedAndThePumpGoesOn) {
  const std::string huge = "\x0A" + std::string(70000, 'h');
  C.QueueMessage(huge);
  C.QueueMessage(Request(10, 1));
  C.QueueMessage("\x02" + std::string(70000, 'h'));
  C.QueueMessage(Request(2, 2));
  C.Pump();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(10, 1)}));
  EXPECT_EQ(C.FSendDebt, 180u);  // the dropped request cost nothing
  C.Pump();
  EXPECT_EQ(Sent().back(), Request(2, 2));
}

TEST_F(CommuteTest, FlushBeforeCloseAndDisconnect) {
  C.FOutBuffer = std::string(10, 'a');
  Socket->FScript = {4, -1};
  C.Disconnect();
  EXPECT_EQ(Socket->FSent, std::string(4, 'a'));
  EXPECT_TRUE(C.FOutBuffer.empty());  // what the socket would not take is dropped
  EXPECT_EQ(Socket->FCloses, 1);

  // Not connected: nothing is flushed, the socket still closes.
  C.FConnected = false;
  C.FOutBuffer = "bb";
  C.Disconnect();
  EXPECT_EQ(C.FOutBuffer, "bb");
  EXPECT_EQ(Socket->FCloses, 2);
}

TEST_F(CommuteTest, TheActiveSocketFollowsTheMatchFlag) {
  C.Connect("10.1.2.3", 5000);
  EXPECT_TRUE(Socket->FOpened);
  EXPECT_EQ(Socket->Address, "10.1.2.3");
  C.FUseMatchSocket = true;
  C.Connect("10.9.9.9", 6000);
  EXPECT_EQ(C.FMatchSocket->Address, "10.9.9.9");
  EXPECT_EQ(C.FMatchSocket->Port, 6000);
  bool called = false;
  C.SetOnConnect([&](ClientSocket&) { called = true; });
  C.FMatchSocket->OnConnect(*C.FMatchSocket);
  EXPECT_TRUE(called);
}

TEST_F(CommuteTest, SendQueuedNowTakesEveryRequestPastTheBudget) {
  for (uint8_t tag = 1; tag <= 3; ++tag) C.QueueMessage(Request(0x30, tag));
  C.QueueMessage(Request(2, 9));
  C.SendQueuedNow();
  EXPECT_EQ(Sent(), (std::vector<std::string>{Request(2, 9), Request(0x30, 1), Request(0x30, 2),
                                              Request(0x30, 3)}));
  EXPECT_TRUE(C.FThrottledQueue.empty());
}

TEST_F(CommuteTest, RequestsQueuedFasterThanTheyGoKeepTheNewest) {
  // 2,000 answers: the newest 1,000 wait, the oldest went first.
  for (int i = 0; i < 2000; ++i) C.QueueMessage(Request(10, uint8_t(i)));
  ASSERT_EQ(C.FThrottledQueue.size(), Twb_Commute::MaxQueuedRequests);
  EXPECT_EQ(C.FThrottledQueue.front(), Request(10, uint8_t(1000)));
  EXPECT_EQ(C.FThrottledQueue.back(), Request(10, uint8_t(1999)));
  // Long chat lines: within the byte bound, the newest last.
  for (int i = 0; i < 100; ++i) C.QueueMessage(std::string(1, '\x03') + std::string(60000, char('a' + i % 26)));
  size_t bytes = 0;
  for (const std::string& request : C.FPriorityQueue) bytes += request.size();
  EXPECT_LE(bytes, Twb_Commute::MaxQueuedRequestBytes);
  EXPECT_GT(bytes + 60001, Twb_Commute::MaxQueuedRequestBytes);
  EXPECT_EQ(C.FPriorityQueue.back()[1], char('a' + 99 % 26));
}

TEST_F(CommuteTest, APacketWithoutRoomInTheOutputBufferIsDroppedWhole) {
  // The server reads nothing: every send is refused.
  Unlimited = true;
  Socket->FScript.assign(100000, -1);
  const std::string request = std::string(1, '\x0a') + std::string(60000, 'x');
  for (int i = 0; i < 2000; ++i) {
    C.QueueMessage(request);
    C.Pump();
  }
  const size_t held = C.FOutBuffer.size();
  EXPECT_LE(held, Twb_Commute::MaxOutBufferBytes);
  EXPECT_GT(held + 60010, Twb_Commute::MaxOutBufferBytes);
  // What it holds is whole packets: once the socket takes again, the
  // server reads whole requests.
  Socket->FScript.clear();
  C.FlushOutput();
  const std::vector<std::string> sent = Sent();
  ASSERT_FALSE(sent.empty());
  for (const std::string& one : sent) EXPECT_EQ(one, request);
}
