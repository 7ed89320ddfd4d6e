/*
 * Checks the sender together with a real Twb_Commute by looking into the two queues it fills.
 * Requests land in the throttled or the priority queue according to their code, and a refused
 * request must leave both unchanged.
 */
#include <gtest/gtest.h>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "platform/tick_clock.h"

TEST(MsgSender, CreationAndPositionReset) {
  TickClock = 432123;
  Twb_Commute c;
  Twb_MsgSender s(c);
  // The clock is changed before the check, so the expected 432123 can only be a value stored at
  // construction.
  TickClock = 0;
  EXPECT_EQ(s.FSceneMarkTick, 432123u);
  EXPECT_EQ(s.FLastPosX, 0);
  EXPECT_EQ(s.FWalkCount, 0);
  s.ResetLastPosition();
  EXPECT_EQ(s.FLastPosX, -1);
  EXPECT_EQ(s.FLastPosY, -1);
}

TEST(MsgSender, InRectIncludesItsEdges) {
  struct Case {
    int X, Y;
    bool In;
  } cases[] = {{10, 20, true}, {30, 40, true}, {9, 20, false}, {31, 25, false}, {15, 41, false}};
  // The corners (10,20) and (30,40) count as inside; x of 9 or 31 and y of 41 are one step
  // outside.
  for (const Case& k : cases) EXPECT_EQ(Twb_MsgSender::InRect(10, 20, 30, 40, k.X, k.Y), k.In);
}

TEST(MsgSender, RequestsQueueByCodeOrNotAtAll) {
  Twb_Commute c;
  Twb_MsgSender s(c);
  s.SendCodeAndPayload(0x30, "\x01\x02");
  s.SendCodeAndPayload(3, "hi");
  ASSERT_EQ(c.FThrottledQueue.size(), 1u);
  EXPECT_EQ(c.FThrottledQueue[0], "\x30\x01\x02");
  ASSERT_EQ(c.FPriorityQueue.size(), 1u);
  EXPECT_EQ(c.FPriorityQueue[0], "\x03hi");

  // A field that cannot be encoded stops the request before it is queued.
  EXPECT_THROW(s.SendCodeAndPayload(2, ByteLenString(std::string(256, 'x'))), ERangeError);
  // A negative value in a non-negative field refuses the request quietly.
  EXPECT_NO_THROW(s.SendReferrer(-5, 0));
  // The second value has 5 added before the sign test, so -6 becomes -1 and the request is
  // refused.
  EXPECT_NO_THROW(s.SendReferrer(5, -6));
  EXPECT_NO_THROW(s.SendWhisper(-1, std::string(1, '\0'), "hi"));
  EXPECT_NO_THROW(s.SendClientInfo(-1));
  EXPECT_EQ(c.FThrottledQueue.size(), 1u);
  EXPECT_EQ(c.FPriorityQueue.size(), 1u);
  s.SendReferrer(0, -5);  // 0 and -5 + 5: both allowed
  EXPECT_EQ(c.FThrottledQueue.back(), "y" + IntToLEBytes4(0) + IntToLEBytes4(0));
}

TEST(MsgSender, OperationsOfTheRawRequests) {
  Twb_Commute c;
  Twb_MsgSender s(c);
  s.SendMatchServerNpc();
  s.SendRaceMarkerPress();
  // The literal is split because "\x02A1" would be read as one hex escape; the length 4 keeps the
  // trailing zero byte.
  s.SendServerMove(std::string("\x02" "A1\x00", 4), "10.0.0.7:7000");
  Twb_MsgSender::SendKeepAlive(c);
  const std::deque<std::string> expected = {
      "1a", "\x9B\x2A", std::string("1I\x02" "A1\x00" "10.0.0.7:7000", 19), "\xAA"};
  EXPECT_EQ(c.FThrottledQueue, expected);
}
