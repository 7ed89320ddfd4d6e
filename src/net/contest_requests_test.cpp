/*
 * Checks the contest requests byte for byte by calling each sender and reading what it left in the
 * connection's throttled queue. The fixture puts a fresh Twb_Commute into the global Commute,
 * which the senders use, and removes it afterwards. One table drives the test, and the queue is
 * emptied after each row so that the rows stay independent.
 */
#include "net/contest_requests.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "testkit/wire_frames.h"

namespace {

class ContestRequests : public ::testing::Test {
protected:
  // The connection object is never connected or pumped here, so queued requests stay where Take
  // can read them.
  void SetUp() override { Commute = std::make_unique<Twb_Commute>(); }
  void TearDown() override { Commute.reset(); }
  // Copies the queue before clearing it; without the clearing, a request would show up again in
  // the next row's result.
  std::vector<std::string> Take() {
    std::vector<std::string> all(Commute->FThrottledQueue.begin(), Commute->FThrottledQueue.end());
    Commute->FThrottledQueue.clear();
    return all;
  }
};

}  // namespace

TEST_F(ContestRequests, EachRequestHasItsExactBytes) {
  // Values with unequal bytes reveal the byte order: 58019 is 0xE2A3 and must arrive as A3 E2, and
  // 0x01020304 as 04 03 02 01. Names of 16 and 17 bytes stand on either side of the length limit.
  struct Case {
    const char* Name;
    std::function<void()> Send;
    std::string Bytes;  // empty: nothing is sent
  } cases[] = {
      {"open a match", [] { SendSectBattleOpen(); }, Hex("31 16")},
      {"join a match", [] { SendSectBattleJoin(4); }, Hex("31 17 04")},
      {"join with a camp", [] { SendSectBattleCamp(4, 0); }, Hex("31 18 04 00")},
      {"battlefield", [] { SendSectBattleField(7, 1751); }, Hex("31 1A 07 D7 06")},
      {"start", [] { SendSectBattleStart(7); }, Hex("31 1B 07 02")},
      {"role", [] { SendSpoilsRole(58019); }, Hex("31 1C 02 A3 E2")},
      {"item", [] { SendSpoilsItem(28202); }, Hex("31 1C 03 2A 6E")},
      {"game join", [] { SendCrossGameJoin(0x01020304); }, Hex("31 21 04 03 02 01")},
      {"game leave", [] { SendCrossGameLeave(16); }, Hex("31 22 10")},
      {"camp", [] { SendCrossGameCamp(2, 3); }, Hex("31 23 02 03")},
      {"seat closed", [] { SendCrossGameSeat(2, 5); }, Hex("31 24 02 05")},
      {"player removed", [] { SendCrossGameRemove(77, 5); }, Hex("31 25 4D 00 00 00 05")},
      {"mode", [] { SendCrossGameMode(12); }, Hex("31 26 0C")},
      {"create", [] { SendCrossGameCreate("ab"); }, Hex("31 27 61 62")},
      {"create with 16 bytes", [] { SendCrossGameCreate(std::string(16, 'x')); }, Hex("31 27") + std::string(16, 'x')},
      {"create with 17 bytes: nothing", [] { SendCrossGameCreate(std::string(17, 'x')); }, ""},
      {"create without a name: nothing", [] { SendCrossGameCreate(""); }, ""},
      {"dissolve", [] { SendCrossGameDissolve(); }, Hex("31 28")},
      {"start game", [] { SendCrossGameStart(); }, Hex("31 29")},
      {"confirm", [] { SendCrossGameConfirm(9, true); }, Hex("31 2C 09")},
      {"withdraw", [] { SendCrossGameConfirm(9, false); }, Hex("31 2D 09")},
  };
  for (const Case& c : cases) {
    c.Send();
    const std::vector<std::string> sent = Take();
    // The whole list is compared, so a request sent twice fails as well as one with wrong bytes.
    if (c.Bytes.empty())
      EXPECT_TRUE(sent.empty()) << c.Name;
    else
      EXPECT_EQ(sent, std::vector<std::string>{c.Bytes}) << c.Name;
  }
}
