/*
 * Checks the organisation, work and escort requests against their exact bytes. The sender writes
 * into a real Twb_Commute, and the tests read its throttled queue directly instead of going
 * through a connection. One test walks a table of calls and empties the queue after each, so that
 * a row sees only its own output. The other covers refused input, where the queue must stay empty
 * even when the call throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "testkit/wire_frames.h"

namespace {

class OrgRequests : public ::testing::Test {
protected:
  // Returns the queued requests in order and clears the queue; without the clearing, a case would
  // also see the requests of the cases before it.
  std::vector<std::string> Take() {
    std::vector<std::string> all(C.FThrottledQueue.begin(), C.FThrottledQueue.end());
    C.FThrottledQueue.clear();
    return all;
  }

  // Must be declared before the sender: members are built in declaration order, and the sender is
  // constructed from this object.
  Twb_Commute C;
  Twb_MsgSender S{C};
};

}  // namespace

TEST_F(OrgRequests, EachRequestHasItsExactBytes) {
  const std::string name16(16, 'n');
  // Send is a std::function because the lambdas have different types, and some capture name16 by
  // reference. That string therefore has to outlive the loop below.
  struct Case {
    const char* Name;
    std::function<void(Twb_MsgSender&)> Send;
    std::string Bytes;  // empty: nothing is sent
  } cases[] = {
      {"create organisation of 16 bytes", [&](auto& s) { s.SendCreateOrg(name16); },
       "E" + name16},
      {"create organisation of 17 bytes: nothing",
       [&](auto& s) { s.SendCreateOrg(name16 + "n"); }, ""},
      {"nominate", [](auto& s) { s.SendOrgNominate(1000); }, "D" + Hex("E8 03 00 00")},
      {"abdicate", [](auto& s) { s.SendOrgAbdicate(1000); }, "G" + Hex("E8 03 00 00")},
      {"recruit", [](auto& s) { s.SendOrgRecruit(1000); }, "N" + Hex("E8 03 00 00")},
      {"expel an unknown member by name", [](auto& s) { s.SendExpelOrgMember(0, "Li"); },
       "P" + Hex("00 00 00 00") + "Li"},
      {"invite answer", [](auto& s) { s.SendOrgInviteAnswer(1, 1000); },
       "O" + Hex("01 E8 03 00 00")},
      {"withdraw", [](auto& s) { s.SendOrgWithdraw(70000); }, "I" + Hex("01 70 11 01 00")},
      {"donate", [](auto& s) { s.SendOrgDonate(5); }, "I" + Hex("02 05 00 00 00")},
      {"rank by name", [](auto& s) { s.SendOrgSetRank(0, 3, "Li"); },
       "H" + Hex("00 00 00 00 03") + "Li"},
      {"rank by id", [](auto& s) { s.SendOrgSetRank(1000, 5, ""); }, "H" + Hex("E8 03 00 00 05")},
      {"title", [](auto& s) { s.SendOrgSetTitle(1000, "Elder"); },
       "M" + Hex("E8 03 00 00") + "Elder"},
      {"rules", [](auto& s) { s.SendOrgRules("be kind"); }, "Fbe kind"},
      {"leave the organisation", [](auto& s) { s.RequestOrgInfo(1); }, "Q" + Hex("01")},
      {"online members", [](auto& s) { s.RequestOrgInfo(4); }, "Q" + Hex("04")},
      {"vote the leader out", [](auto& s) { s.SendOrgVote(1); }, "R" + Hex("01")},
      {"start fishing", [&](auto& s) { s.SendWork(1, 2, 7, 0x1234, 2, 5); },
       "Z" + Hex("01 02 07 34 12 02 00 05")},
      {"stop the work", [](auto& s) { s.SendWork(3, 0, 0, 0, 0, 0); },
       "Z" + Hex("03 00 00 00 00 00 00 00")},
      {"sowing", [](auto& s) { s.SendSowing(7, 0x0201); }, "[" + Hex("07 01 02")},
      {"tending complete", [&](auto& s) { s.SendTending(7, 2, 0x1234, 2, 5); },
       "\\" + Hex("07 02 34 12 02 00 05")},
      {"escort job kind", [](auto& s) { s.SendEscortJobKind(4); }, Hex("40 04")},
      {"escort goods", [&](auto& s) { s.SendEscortGoods(0x1234, 2, 5); }, "A" + Hex("34 12 02 00 05")},
      {"escort query", [](auto& s) { s.SendEscortQuery(); }, ">"},
      {"escort consign", [&](auto& s) { s.SendEscortConsign("Wu", 0x1234, 2, 5, 3); },
       "=" + Hex("02") + "Wu" + Hex("34 12 02 00 05 03")},
      {"receive entries 2 and 5", [](auto& s) { s.SendEscortReceive(Hex("02 05")); },
       "?" + Hex("02 05")},
      {"receive with none checked: nothing", [](auto& s) { s.SendEscortReceive(""); }, ""},
  };
  for (const Case& c : cases) {
    c.Send(S);
    // An empty Bytes becomes an empty list, not a list holding one empty string. Comparing whole
    // lists also catches a call that queues its request twice.
    const auto expected =
        c.Bytes.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Bytes};
    EXPECT_EQ(Take(), expected) << c.Name;
  }
}

TEST_F(OrgRequests, NegativeAmountsAndLongNamesSendNothing) {
  // Negative amounts are refused silently, by an early return and not by an exception.
  S.SendOrgWithdraw(-1);
  S.SendOrgDonate(-100);
  // 256 bytes is the first length that one length byte cannot hold. The exception comes while the
  // request is still being put together, so nothing may be left in the queue.
  EXPECT_THROW(S.SendEscortConsign(std::string(256, 'w'), 0, 0, 0, 1), ERangeError);
  // One check for all three calls, as none of them may have queued anything.
  EXPECT_TRUE(Take().empty());
}
