/*
 * Pins the requests of the sect battle, the spoils shop and the cross-server games, which share
 * the family code 0x31. A row runs one send on the sender it is given, and the table helper
 * compares the queued bytes; an empty string means that no message may appear.
 */
#include <gtest/gtest.h>

#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

// Cancel and start must both carry 1B and differ in the last byte, and so must the two purchases
// behind 1C differ in their kind byte. Confirm and withdraw instead differ in the sub-code, 2C
// against 2D. For game names, 16 bytes is the longest that goes out, while 17 bytes or none at all
// must queue nothing.
TEST(ContestRequests, EachRequestHasItsExactBytes) {
  ExpectRequestBytes({
      {"open a match", [](auto& s) { s.SendSectBattleOpen(); }, Hex("31 16")},
      {"join a match", [](auto& s) { s.SendSectBattleJoin(4); }, Hex("31 17 04")},
      {"join with a camp", [](auto& s) { s.SendSectBattleCamp(4, 0); }, Hex("31 18 04 00")},
      {"leave", [](auto& s) { s.SendSectBattleLeave(3); }, Hex("31 19 03")},
      {"battlefield", [](auto& s) { s.SendSectBattleField(7, 1751); }, Hex("31 1A 07 D7 06")},
      {"cancel", [](auto& s) { s.SendSectBattleCancel(3); }, Hex("31 1B 03 01")},
      {"start", [](auto& s) { s.SendSectBattleStart(7); }, Hex("31 1B 07 02")},
      {"role", [](auto& s) { s.SendBuySpoilsRole(58019); }, Hex("31 1C 02 A3 E2")},
      {"item", [](auto& s) { s.SendBuySpoilsItem(28202); }, Hex("31 1C 03 2A 6E")},
      {"game join", [](auto& s) { s.SendCrossGameJoin(0x01020304); }, Hex("31 21 04 03 02 01")},
      {"game leave", [](auto& s) { s.SendCrossGameLeave(16); }, Hex("31 22 10")},
      {"camp", [](auto& s) { s.SendCrossGameCamp(2, 3); }, Hex("31 23 02 03")},
      {"seat closed", [](auto& s) { s.SendCrossGameSeat(2, 5); }, Hex("31 24 02 05")},
      {"player removed", [](auto& s) { s.SendCrossGameRemove(77, 5); }, Hex("31 25 4D 00 00 00 05")},
      {"mode", [](auto& s) { s.SendCrossGameMode(12); }, Hex("31 26 0C")},
      {"create", [](auto& s) { s.SendCrossGameCreate("ab"); }, Hex("31 27 61 62")},
      {"create with 16 bytes", [](auto& s) { s.SendCrossGameCreate(std::string(16, 'x')); },
       Hex("31 27") + std::string(16, 'x')},
      {"create with 17 bytes: nothing", [](auto& s) { s.SendCrossGameCreate(std::string(17, 'x')); }, ""},
      {"create without a name: nothing", [](auto& s) { s.SendCrossGameCreate(""); }, ""},
      {"dissolve", [](auto& s) { s.SendCrossGameDissolve(); }, Hex("31 28")},
      {"start game", [](auto& s) { s.SendCrossGameStart(); }, Hex("31 29")},
      {"confirm", [](auto& s) { s.SendCrossGameConfirm(9, true); }, Hex("31 2C 09")},
      {"withdraw", [](auto& s) { s.SendCrossGameConfirm(9, false); }, Hex("31 2D 09")},
  });
}
