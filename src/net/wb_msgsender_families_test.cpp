/*
 * Pins the sub-coded family requests, from the 0x8A notices to the sea zones, together with the
 * god requests and item list choices that go out under other codes. Most of the work is one table
 * of sends and expected bytes. Two further tests cover what a plain row cannot: the rest flag,
 * which depends on the state of a game object, and the ship hook, which fires even when no message
 * is queued.
 */
#include <gtest/gtest.h>

#include "net/request_codes.h"
#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

// The 0x93 rows always pass 5 and "t", and the 0x94 rows 7, 3 and "ab", so an argument that a
// sub-code should drop would show up in the bytes. Sub-code 0x0A, for instance, must keep only the
// 03. Both ends of the ranges are tried: 0x17 goes out and 0x18 does not, 40 goes out and 41 does
// not.
TEST(FamilyRequests, EachRequestHasItsExactBytes) {
  // Row names mix bases: "94 18" means 0x18, but "93 16", "9C 70", "A1 40" and "A3 20" give the
  // sub-code in decimal, which is why ship 70 is expected as 46 and faction 40 as 28. The "93 0B
  // awake" row sets up no game here and expects the flag 01.
  ExpectRequestBytes({
      {"8A", [](auto& s) { s.SendFamily8A(Hex("0F 01")); }, Hex("8A 0F 01")},
      {"8A, empty: nothing", [](auto& s) { s.SendFamily8A(""); }, ""},
      {"8A text", [](auto& s) { s.SendFamily8AText(0x12, "t"); }, Hex("8A 12") + "t"},
      {"8A 06", [](auto& s) { s.SendFamily8A06(1); }, Hex("8A 06 01 00 00 00")},
      {"8A item", [](auto& s) { s.SendFamily8AItem(0x0102, 3, 4); }, Hex("8A 0A 02 01 03 00 04")},
      {"8A 0B", [](auto& s) { s.SendFamily8A0B(2); }, Hex("8A 0B 02 00 00 00")},
      {"8A 0C", [](auto& s) { s.SendFamily8A0C(2, 9); }, Hex("8A 0C 02 00 00 00 09")},
      {"8A 0E", [](auto& s) { s.SendFamily8A0E(3); }, Hex("8A 0E 03 00 00 00")},
      {"93 01", [](auto& s) { s.SendHeadquartersCommand(1, 5, "t"); }, Hex("93 01")},
      {"93 02", [](auto& s) { s.SendHeadquartersCommand(2, 5, "t"); }, Hex("93 02") + "t"},
      {"93 03", [](auto& s) { s.SendHeadquartersCommand(3, 5, "t"); }, Hex("93 03 05 00")},
      {"93 05", [](auto& s) { s.SendHeadquartersCommand(5, 5, "t"); }, Hex("93 05 05 00") + "t"},
      {"93 07", [](auto& s) { s.SendHeadquartersCommand(7, 5, "t"); }, Hex("93 07")},
      {"93 08", [](auto& s) { s.SendHeadquartersCommand(8, 5, "t"); }, Hex("93 08 05 00") + "t"},
      {"93 0B awake", [](auto& s) { s.SendHeadquartersCommand(0x0B, 5, "t"); },
       Hex("93 0B 01") + "t"},
      {"item list choice", [](auto& s) { s.SendItemListChoice(Request::TreasureChoice, Hex("02")); },
       Hex("9B 38 02")},
      {"item list choice, two fields",
       [](auto& s) { s.SendItemListChoice(Request::CrystalHammerPair, Hex("30 AC 31 AC")); },
       Hex("31 7E 30 AC 31 AC")},
      {"god follows", [](auto& s) { s.SendGodFollow(2); }, Hex("31 8F 02")},
      {"god dismissed", [](auto& s) { s.SendGodDismiss(1); }, Hex("31 90 01")},
      {"god possesses", [](auto& s) { s.SendGodPossess(1); }, Hex("31 91 01")},
      {"possession ends", [](auto& s) { s.SendGodEndPossession(); }, Hex("31 92")},
      {"god points", [](auto& s) { s.SendGodPoints(2, Hex("01 00 00 03 00 09")); }, Hex("31 93 02 01 00 00 03 00 09")},
      {"93 0F", [](auto& s) { s.SendHeadquartersCommand(0x0F, 5, "t"); }, Hex("93 0F") + "t"},
      {"93 0: the code alone", [](auto& s) { s.SendHeadquartersCommand(0, 5, "t"); }, Hex("93")},
      {"93 16: the code alone", [](auto& s) { s.SendHeadquartersCommand(16, 5, "t"); }, Hex("93")},
      {"94 01", [](auto& s) { s.SendFamily94(1, 7, 3, "ab"); }, Hex("94 01 07 00 00 00")},
      {"94 02", [](auto& s) { s.SendFamily94(2, 7, 3, "ab"); }, Hex("94 02 07 00 00 00 03")},
      {"94 17", [](auto& s) { s.SendFamily94(0x17, 7, 3, "ab"); }, Hex("94 17 07 00 00 00")},
      {"94 0A", [](auto& s) { s.SendFamily94(0x0A, 7, 3, "ab"); }, Hex("94 0A 03")},
      {"94 0E", [](auto& s) { s.SendFamily94(0x0E, 7, 3, "ab"); }, Hex("94 0E") + "ab"},
      {"94 10", [](auto& s) { s.SendFamily94(0x10, 7, 3, "ab"); }, Hex("94 10 03 61 62")},
      {"94 04", [](auto& s) { s.SendFamily94(0x04, 7, 3, "ab"); }, Hex("94 04")},
      {"94 0: nothing", [](auto& s) { s.SendFamily94(0, 7, 3, "ab"); }, ""},
      {"94 18: nothing", [](auto& s) { s.SendFamily94(0x18, 7, 3, "ab"); }, ""},
      {"9B", [](auto& s) { s.SendTournamentCommand(0xF0, "p"); }, Hex("9B F0") + "p"},
      {"9C 70", [](auto& s) { s.SendShipCommand(70, "p"); }, Hex("9C 46") + "p"},
      {"9C 71: nothing", [](auto& s) { s.SendShipCommand(71, "p"); }, ""},
      {"A1 40", [](auto& s) { s.SendFactionCommand(40, "p"); }, Hex("A1 28") + "p"},
      {"A1 41: nothing", [](auto& s) { s.SendFactionCommand(41, "p"); }, ""},
      {"A1 0: nothing", [](auto& s) { s.SendFactionCommand(0, "p"); }, ""},
      {"A3 20", [](auto& s) { s.SendFamilyA3(20, "p"); }, Hex("A3 14") + "p"},
      {"A3 21: nothing", [](auto& s) { s.SendFamilyA3(21, "p"); }, ""},
      {"A4", [](auto& s) { s.SendChildCommand(0xFE, "p"); }, Hex("A4 FE") + "p"},
      {"A6", [](auto& s) { s.SendSeaZoneCommand(9, "p"); }, Hex("A6 09") + "p"},
  });
}

TEST(FamilyRequests, HeadquartersRestFlagGoesBeforeTheText) {
  // Nothing else in this test hands the fake to the sender, so creating it must be enough to make
  // it the game that is asked. It has to outlive the table run below.
  FakeMsgSenderGame game;
  // A resting player is reported as 00, the opposite of the 01 in the big table. Both sub-codes
  // that carry the flag, 0x0B and 0x0C, are checked, with the text following it.
  game.Resting = true;
  ExpectRequestBytes({
      {"93 0B resting", [](auto& s) { s.SendHeadquartersCommand(0x0B, 0, "t"); },
       Hex("93 0B 00") + "t"},
      {"93 0C resting", [](auto& s) { s.SendHeadquartersCommand(0x0C, 0, "t"); },
       Hex("93 0C 00") + "t"},
  });
}

// The table proves that no bytes go out, and the counter proves that the hook ran all the same.
TEST(FamilyRequests, ShipRequestsEndTheSceneEffectSentOrNot) {
  int ended = 0;
  ExpectRequestBytes({{"ship 71: nothing, the effect still ends",
                       [&](auto& s) {
                         // The table helper supplies the sender, so the hook can only be attached
                         // inside the row. It captures the counter by reference, which holds
                         // because the row runs before this test returns.
                         s.OnShipRequest = [&] { ++ended; };
                         // 71 lies just above the ship range and 0 just below it, so both ways of
                         // being refused are tried.
                         s.SendShipCommand(71, "p");
                         s.SendShipCommand(0, "p");
                       },
                       ""}});
  // One call of the hook for each refused request; this also shows that the row ran exactly once.
  EXPECT_EQ(ended, 2);
}
