/*
 * Checks the requests that are built in the shared writer and queued through the global Commute.
 * The fixture gives the tests a fresh Commute, and after a send the test empties the throttled
 * queue and compares the whole list, so a missing, extra or split message fails as surely as a
 * wrong byte.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "testkit/wire_frames.h"

namespace {

class CardRequests : public ::testing::Test {
protected:
  // The free functions find their queue through the global, so it has to exist before the first
  // send.
  void SetUp() override { Commute = std::make_unique<Twb_Commute>(); }
  void TearDown() override { Commute.reset(); }
  // Emptying the queue along with the copy keeps one case's message out of the next case's
  // comparison.
  std::vector<std::string> Take() {
    std::vector<std::string> all(Commute->FThrottledQueue.begin(),
                                 Commute->FThrottledQueue.end());
    Commute->FThrottledQueue.clear();
    return all;
  }
};

}  // namespace

TEST_F(CardRequests, EachRequestHasItsExactBytes) {
  // These sit exactly on the shortest and longest card text allowed; the refused rows use 9 and 21
  // characters. Their lengths appear in the bytes as 0A 00 and 14 00.
  const std::string ten = "0123456789", twenty(20, 'p');
  struct Case {
    const char* Name;
    std::function<void()> Send;
    std::string Bytes;  // empty: nothing is sent
  } cases[] = {
      {"daily login claim", [] { SendDailyLoginClaim(); }, Hex("C1 04 02")},
      {"auto compound", [] { SendAutoCompound(0x0102); }, Hex("C1 03 03 D3 91 4C 7A 02 01")},
      {"account refresh", [] { SendAccountRefresh(); }, Hex("C1 05")},
      {"card code", [&] { SendCardCode(ten, twenty); },
       Hex("C1 08 0A 00") + ten + Hex("14 00") + twenty + Hex("00")},
      {"card code with a 9-character number: nothing",
       [&] { SendCardCode("012345678", twenty); }, ""},
      {"card code with a 21-character password: nothing",
       [&] { SendCardCode(ten, twenty + "p"); }, ""},
      {"point card top-up", [&] { SendPointCardTopUp(ten, twenty, 1); },
       Hex("78 0A 00") + ten + Hex("14 00") + twenty + Hex("01")},
      {"point card with a 9-character number: nothing",
       [&] { SendPointCardTopUp("012345678", twenty, 0); }, ""},
      {"spar invite", [] { SendSparInvite(1000); }, Hex("C1 07 01 E8 03 00 00")},
      {"spar invite to id 0: nothing", [] { SendSparInvite(0); }, ""},
      {"spar answer", [] { SendSparInviteAnswer(1000, 101); }, Hex("C1 07 02 E8 03 00 00 65")},
      {"spar answer to id 0: nothing", [] { SendSparInviteAnswer(0, 1); }, ""},
  };
  for (const Case& c : cases) {
    c.Send();
    const auto expected =
        c.Bytes.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Bytes};
    EXPECT_EQ(Take(), expected) << c.Name;
  }
}

TEST_F(CardRequests, NegativeIdsAndTheCardTopUpSendNothing) {
  SendSparInvite(-1);
  SendSparInviteAnswer(-1, 1);
  Twb_MsgSender sender(*Commute);
  sender.SendCardTopUp("0123456789", "0123456789", 1);
  EXPECT_TRUE(Take().empty());
  // Take() looks only at the throttled queue, so the priority queue needs its own check.
  EXPECT_TRUE(Commute->FPriorityQueue.empty());
}
