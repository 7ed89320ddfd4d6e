/*
 * Checks the item, team and battle requests byte by byte, by calling a real sender and reading
 * what it leaves in the throttled queue of a real Twb_Commute. A table pairs calls with their
 * expected bytes, and separate tests cover negative ids, a reserved own id and the clearing of
 * battle information. Reading the queue also empties it, so each check sees only what was sent
 * since the one before. The last two tests use a fake game whose answers steer the sender and
 * which records the calls it gets.
 */
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"
#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

namespace {

// The framework builds a new fixture for each test, so no queue content or sender state passes
// from one test to the next.
class ItemRequests : public ::testing::Test {
protected:
  // Reads only the throttled queue. A request that moved to the priority queue would show up here
  // as missing.
  std::vector<std::string> Take() {
    std::vector<std::string> all(C.FThrottledQueue.begin(), C.FThrottledQueue.end());
    C.FThrottledQueue.clear();
    return all;
  }

  Twb_Commute C;
  // Built from C, so C has to stay declared above it: members are initialized in order of
  // declaration.
  Twb_MsgSender S{C};
};

// The last byte is the battle mode. It is 3 and not the watch mode 6, so a reserved own id is
// refused with these parameters.
const uint8_t Mode3[6] = {1, 2, 3, 4, 5, 3};

}  // namespace

// Most arguments differ byte by byte, so swapped fields or a wrong byte order show: 0x1234 has to
// appear as 34 12, and 300 as 2C 01.
TEST_F(ItemRequests, EachRequestHasItsExactBytes) {
  struct Case {
    const char* Name;
    std::function<void(Twb_MsgSender&)> Send;
    std::string Bytes;  // empty: nothing is sent
  } cases[] = {
      {"use item", [&](auto& s) { s.SendUseItem(0x1234, 300, 7, 2, 9); },
       Hex("0B 34 12 2C 01 07 02 09 00 00 00")},
      {"drop item", [&](auto& s) { s.SendDropItem(0x1234, 300, 7, 100, 258); },
       Hex("0D 34 12 2C 01 07 64 00 02 01")},
      {"drop payload", [](auto& s) { s.SendDropPayload(Hex("00 01")); }, Hex("0D 00 01")},
      {"pick up", [](auto& s) { s.SendPickUpItem(0x0102, 5, 3, 10, 20); },
       Hex("0F 02 01 05 00 03 0A 00 14 00")},
      {"equip", [&](auto& s) { s.SendEquip(4, 0x1234, 300, 7); }, Hex("15 04 34 12 2C 01 07")},
      {"unequip", [](auto& s) { s.SendUnequip(4); }, Hex("16 04")},
      {"rename item", [](auto& s) { s.SendRenameItem(37750, "ab"); }, Hex("31 3B 76 93 61 62")},
      {"box choice", [](auto& s) { s.SendBoxChoice(50000, 2); }, Hex("A2 33 50 C3 02")},
      {"shop list", [](auto& s) { s.RequestShopList(513); }, Hex("09 01 02")},
      {"shop cancel", [](auto& s) { s.SendShopCancel(); }, "+"},
      {"letter", [](auto& s) { s.SendMail("ab", "cd"); }, Hex("37 FF") + "abcd"},
      {"mail list", [](auto& s) { s.SendBirdButton(); }, "8"},
      {"one letter", [](auto& s) { s.SendListChoice(7); }, Hex("3A 07")},
      {"delete letters", [](auto& s) { s.SendMailListChoice(Hex("01")); }, Hex("42 01")},
      {"store trade 32", [](auto& s) { s.SendStoreTrade32("x"); }, "2x"},
      {"store trade 0A", [](auto& s) { s.SendStoreTrade0A("x"); }, Hex("0A") + "x"},
      {"effect 56", [](auto& s) { s.SendEffect56(); }, Hex("56 01")},
      {"create team", [](auto& s) { s.SendCreateTeam("Wolves"); }, "&Wolves"},
      {"disband team", [](auto& s) { s.SendDisbandTeam(); }, Hex("27")},
      {"expel member", [](auto& s) { s.SendExpelTeamMember(1000); }, Hex("28 E8 03 00 00")},
      {"leave team", [](auto& s) { s.SendLeaveTeam(); }, ")"},
      {"team invite", [](auto& s) { s.SendTeamInvite(1000); }, Hex("2C E8 03 00 00")},
      {"team invite answer", [](auto& s) { s.SendTeamInviteAnswer(0, 1000); },
       Hex("2D 00 E8 03 00 00")},
      {"challenge answer", [](auto& s) { s.SendChallengeAnswer(2, 1000); },
       Hex("31 02 E8 03 00 00")},
      {"emote with the men in view", [](auto& s) { s.SendEmote(5, 27, {6, 7}); },
       Hex("11 05 00 00 00 1B 06 00 00 00 07 00 00 00")},
      {"emote keeps 255 men in view",
       [](auto& s) { s.SendEmote(5, 1, std::vector<int32_t>(300, 0x01010101)); },
       Hex("11 05 00 00 00 01") + Repeat('\x01', 255 * 4)},
      {"look at NPC 12",
       [](auto& s) { s.RequestCharacterInfo(Twb_MsgSender::NpcInfoIdBase + 12); },
       "f" + Hex("0C E1 F5 05")},
      {"NPC target", [](auto& s) { s.SendNpcTarget(40000); }, "h" + Hex("40 9C 00 00")},
      {"NPC target above 40,000: nothing", [](auto& s) { s.SendNpcTarget(40001); }, ""},
      {"inner force", [](auto& s) { s.SendInnerForceLevel(9); }, Hex("53 09")},
      {"select martial art", [](auto& s) { s.SendSelectMartialArt(2, 5501); },
       Hex("61 02 7D 15")},
      {"created art", [](auto& s) { s.SendCreateArtCommand(4, "n"); }, Hex("96 04") + "n"},
      {"battle info kind 0", [](auto& s) { s.SendBattleInfoQuery(0, 99); }, Hex("96 00")},
      {"battle info kind 2", [](auto& s) { s.SendBattleInfoQuery(2, 1000); },
       Hex("96 02 E8 03 00 00")},
      {"battle info kind 3", [](auto& s) { s.SendBattleInfoQuery(3, 513); }, Hex("96 03 01 02")},
      {"battle info kind 7: nothing", [](auto& s) { s.SendBattleInfoQuery(7, 1); }, ""},
      {"start battle", [](auto& s) { s.SendStartBattle(9, Mode3, 10, -1, 0, 2); },
       "0" + Hex("09 00 00 00 01 02 03 04 05 03 0A 00 00 00 FF FF FF FF 00 00 02 00")},
      {"start battle with a first value: no target",
       [](auto& s) { s.SendStartBattle(9, Mode3, 10, 0, 1, 0); },
       "0" + Hex("00 00 00 00 01 02 03 04 05 03 0A 00 00 00 00 00 00 00 01 00 00 00")},
      {"headquarters scene", [](auto& s) { s.SendGmHqScene(9607, 300); }, Hex("95 07 2C 01")},
  };
  // All rows share the sender S. The queue is emptied after each row, so a surplus request fails
  // the row that caused it.
  for (const Case& c : cases) {
    c.Send(S);
    // An empty Bytes has to become an empty list. A list holding one empty string would instead
    // demand that an empty request was queued.
    const auto expected =
        c.Bytes.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.Bytes};
    // Comparing the whole list also catches a request that is queued twice.
    EXPECT_EQ(Take(), expected) << c.Name;
  }
}

// Each call has a single negative id, so a missing check cannot hide behind another one.
// SendStartBattle therefore appears twice, once for its target and once for Id1.
TEST_F(ItemRequests, NegativeIdsSendNothing) {
  const std::function<void(Twb_MsgSender&)> refused[] = {
      [](auto& s) { s.SendExpelTeamMember(-1); },
      [](auto& s) { s.SendTeamInvite(-1); },
      [](auto& s) { s.SendTeamInviteAnswer(1, -1); },
      [](auto& s) { s.SendChallengeAnswer(1, -1); },
      [](auto& s) { s.SendEmote(-1, 1, {}); },
      [](auto& s) { s.SendNpcTarget(-1); },
      [](auto& s) { s.SendBattleInfoQuery(2, -1); },
      [](auto& s) { s.SendStartBattle(-1, Mode3, 0, 0, 0, 0); },
      [](auto& s) { s.SendStartBattle(1, Mode3, -1, 0, 0, 0); },
  };
  // The queue is not read between the calls; one request from any of them makes the check below
  // fail.
  for (const auto& send : refused) send(S);
  EXPECT_TRUE(Take().empty());
  // A negative target is harmless when the first value replaces it by 0.
  S.SendStartBattle(-1, Mode3, 0, 0, 1, 0);
  // Counts the request only; the table above has the bytes of a start with a first value.
  EXPECT_EQ(Take().size(), 1u);
}

TEST_F(ItemRequests, AReservedOwnIdMayOnlyAskToWatchABattle) {
  FakeMsgSenderGame game;
  game.Reserved = true;
  // The sixth byte, 6, asks to watch. The other five are arbitrary and have to come out unchanged.
  const uint8_t watch[6] = {1, 1, 1, 5, 0, 6};
  // Target 0 and id 10 pass the sign checks, so only the reserved id can stop this call.
  S.SendStartBattle(0, Mode3, 10, 0, 0, 0);
  EXPECT_TRUE(Take().empty());
  S.SendStartBattle(0, watch, 10, 0, 0, 0);
  EXPECT_EQ(Take(), std::vector<std::string>{"0" + Hex("00 00 00 00 01 01 01 05 00 06 0A 00 00 00 "
                                                       "00 00 00 00 00 00 00 00")});
  // The call refused above now goes through, which shows that the flag alone made the difference.
  game.Reserved = false;
  S.SendStartBattle(0, Mode3, 10, 0, 0, 0);
  EXPECT_EQ(Take().size(), 1u);
}

TEST_F(ItemRequests, BattleInfoQueryClearsTheSlotOfItsKindFirst) {
  // Each kind cleared, with the number of requests queued at that moment.
  FakeMsgSenderGame game;
  // The callback reads the live queue each time it is called, so it tells whether a clear came
  // before or after the queueing.
  game.QueuedNow = [&] { return C.FThrottledQueue.size(); };
  // Cleared while the queue is empty and queued afterwards, hence {1, 0}. Queueing first would
  // give {1, 1}.
  S.SendBattleInfoQuery(1, 0);
  // Kind 10 is cleared while the request of kind 1 waits, hence {10, 1}, but sends nothing itself.
  S.SendBattleInfoQuery(10, 0);
  // Kind 11 has to throw before it clears, so no third pair may appear below.
  EXPECT_THROW(S.SendBattleInfoQuery(11, 0), ERangeError);
  EXPECT_EQ(game.ClearedInfo, (std::vector<std::pair<int, size_t>>{{1, 0}, {10, 1}}));
  EXPECT_EQ(Take(), std::vector<std::string>{Hex("96 01")});
}
