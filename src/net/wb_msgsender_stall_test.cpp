/*
 * Pins the bytes of the 0xA0 requests, one table row for each call. A row holds a label, a lambda
 * that calls the sender, and the bytes expected from it; an empty string means that nothing may be
 * queued. Free payloads are the single letter "p", which shows that they are appended without a
 * length.
 */
#include <gtest/gtest.h>

#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

TEST(StallRequests, EachRequestHasItsExactBytes) {
  // Arguments within a row mostly differ, so swapped fields or swapped bytes change the result. In
  // the first work row Value1 is 0x0304 and must appear as 04 03, and the final 0 must turn into
  // sub-code 04. The stall rows sit on both sides of each limit: 0 and 1, 50 and 51.
  ExpectRequestBytes({
      {"stall 1", [](auto& s) { s.SendStallCommand(1, "p"); }, Hex("A0 01") + "p"},
      {"stall 50", [](auto& s) { s.SendStallCommand(50, "p"); }, Hex("A0 32") + "p"},
      {"stall 51: nothing", [](auto& s) { s.SendStallCommand(51, "p"); }, ""},
      {"stall 0: nothing", [](auto& s) { s.SendStallCommand(0, "p"); }, ""},
      {"work 01", [](auto& s) { s.SendWork01("p"); }, Hex("A0 01") + "p"},
      {"radar claim", [](auto& s) { s.SendRadar(42, 1); }, Hex("A0 02 2A 00 01")},
      {"work 03", [](auto& s) { s.SendWork03("p"); }, Hex("A0 03") + "p"},
      {"do work, sub-code 0", [](auto& s) { s.SendDoWork(1, 2, 0x0304, 5, 6, 7, 0); },
       Hex("A0 04 01 02 04 03 05 00 06 00 07")},
      {"do work, sub-code 9", [](auto& s) { s.SendDoWork(1, 2, 3, 4, 5, 6, 9); },
       Hex("A0 09 01 02 03 00 04 00 05 00 06")},
      {"work 06", [](auto& s) { s.SendWork06("p"); }, Hex("A0 06") + "p"},
      {"work area query", [](auto& s) { s.SendWork07(0x1234); }, Hex("A0 07 34 12")},
      {"work 08", [](auto& s) { s.SendWork08("p"); }, Hex("A0 08") + "p"},
      {"work 0B", [](auto& s) { s.SendWork0B("p"); }, Hex("A0 0B") + "p"},
      {"repair place item", [](auto& s) { s.SendRepair0C(0x0102, 0x0304, 5, 0x0607); },
       Hex("A0 0C 02 01 04 03 05 07 06")},
      {"repair add crystal", [](auto& s) { s.SendRepair0D(61003, 9, 1); },
       Hex("A0 0D 4B EE 09 00 01")},
      {"repair remove crystal", [](auto& s) { s.SendRepairNeedItems(61003, 9, 1); },
       Hex("A0 0E 4B EE 09 00 01")},
      {"repair given item", [](auto& s) { s.SendRepair0F(2, 0x0102, 3, 4); },
       Hex("A0 0F 02 02 01 03 00 04")},
      {"repair money", [](auto& s) { s.SendRepair10(70000); }, Hex("A0 10 70 11 01 00")},
      {"repair answer", [](auto& s) { s.SendRepair11(2); }, Hex("A0 11 02")},
      {"gold stove start", [](auto& s) { s.SendGoldStoveStart(0x0102); }, Hex("A0 1D 02 01")},
      {"gold stove finish", [](auto& s) { s.SendGoldStove1E(); }, Hex("A0 1E")},
      {"work 1F", [](auto& s) { s.SendWork1F(); }, Hex("A0 1F")},
  });
}
