/*
 * Checks the request builders by handing ExpectRequestBytes one table, whose rows each pair a
 * label and a lambda with the bytes expected. The lambda calls one builder and passes its result
 * to SendRaw on the object it is given, so a row covers the builder together with that sending
 * step. The rows share no state, and a new request needs only a new row.
 */
#include "net/luck_requests.h"

#include <gtest/gtest.h>

#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

TEST(LuckRequests, EachRequestHasItsExactBytes) {
  // Multi-byte arguments have unequal bytes so that a swapped order would show: tag 0x0102 must
  // come out as 02 01, and item 0x1234 as 34 12. Box picture 1 and box next both expect 31 99, so
  // those two builders must stay equal.
  ExpectRequestBytes({
      {"poke", [](auto& s) { s.SendRaw(PokeCellRequest(0x0102, 77, 3, 7)); }, Hex("31 46 02 01 4D 00 00 00 03 07")},
      {"ring start", [](auto& s) { s.SendRaw(LabaStartRequest()); }, Hex("31 40")},
      {"ring collect", [](auto& s) { s.SendRaw(LabaCollectRequest()); }, Hex("31 41 03")},
      {"ring leave", [](auto& s) { s.SendRaw(LabaLeaveRequest()); }, Hex("31 42")},
      {"online start", [](auto& s) { s.SendRaw(OnlineLabaStartRequest()); }, Hex("31 80")},
      {"online again", [](auto& s) { s.SendRaw(OnlineLabaAgainRequest()); }, Hex("31 81")},
      {"online leave", [](auto& s) { s.SendRaw(OnlineLabaLeaveRequest()); }, Hex("31 82")},
      {"box picture 0", [](auto& s) { s.SendRaw(BoxPictureRequest(0)); }, Hex("31 7F")},
      {"box picture 1", [](auto& s) { s.SendRaw(BoxPictureRequest(1)); }, Hex("31 99")},
      {"box picture 2", [](auto& s) { s.SendRaw(BoxPictureRequest(2)); }, Hex("31 83")},
      {"box picture 3", [](auto& s) { s.SendRaw(BoxPictureRequest(3)); }, Hex("31 B1")},
      {"box picture 4: nothing", [](auto& s) { s.SendRaw(BoxPictureRequest(4)); }, ""},
      {"box start", [](auto& s) { s.SendRaw(BoxStartRequest()); }, Hex("31 A3")},
      {"box start raised", [](auto& s) { s.SendRaw(BoxStartRaisedRequest()); }, Hex("31 9A")},
      {"box again", [](auto& s) { s.SendRaw(BoxPlayAgainRequest()); }, Hex("31 9B")},
      {"box raise", [](auto& s) { s.SendRaw(BoxRaiseRequest()); }, Hex("31 9D")},
      {"box take", [](auto& s) { s.SendRaw(BoxTakeRequest()); }, Hex("31 9C")},
      {"box next", [](auto& s) { s.SendRaw(BoxOpenNextRequest()); }, Hex("31 99")},
      {"slot kind 4", [](auto& s) { s.SendRaw(SlotBonusPullRequest()); }, Hex("31 88")},
      {"slot kind 9", [](auto& s) { s.SendRaw(SlotLuckyPullRequest()); }, Hex("31 B7")},
      {"slot item", [](auto& s) { s.SendRaw(SlotItemSpinRequest(0x1234)); }, Hex("A2 32 34 12")},
  });
}
