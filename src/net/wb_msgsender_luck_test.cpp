/*
 * Pins the wire bytes of the luck requests. A table row holds a label, a call on the sender and
 * the bytes that call must produce, and ExpectRequestBytes checks the rows. An empty byte string
 * stands for a call that must send nothing. A changed code, field order or field width in the
 * sender shows up as a failing row under its label.
 */
#include <gtest/gtest.h>

#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

TEST(LuckRequests, EachRequestHasItsExactBytes) {
  // The arguments are chosen so that mix-ups show: 0x0102 must come out as 02 01, and column 3 and
  // row 7 differ so that swapping them fails. Box picture 1 and box next expect the same 31 99 on
  // purpose.
  ExpectRequestBytes({
      {"poke", [](auto& s) { s.SendPokeCell(0x0102, 77, 3, 7); }, Hex("31 46 02 01 4D 00 00 00 03 07")},
      {"poke board leave", [](auto& s) { s.SendPokeBoardLeave(); }, Hex("31 47")},
      {"ring start", [](auto& s) { s.SendLabaStart(); }, Hex("31 40")},
      {"ring collect", [](auto& s) { s.SendLabaCollect(); }, Hex("31 41 03")},
      {"ring leave", [](auto& s) { s.SendLabaLeave(); }, Hex("31 42")},
      {"online start", [](auto& s) { s.SendOnlineLabaStart(); }, Hex("31 80")},
      {"online again", [](auto& s) { s.SendOnlineLabaAgain(); }, Hex("31 81")},
      {"online leave", [](auto& s) { s.SendOnlineLabaLeave(); }, Hex("31 82")},
      {"box picture 0", [](auto& s) { s.SendBoxPicture(0); }, Hex("31 7F")},
      {"box picture 1", [](auto& s) { s.SendBoxPicture(1); }, Hex("31 99")},
      {"box picture 2", [](auto& s) { s.SendBoxPicture(2); }, Hex("31 83")},
      {"box picture 3", [](auto& s) { s.SendBoxPicture(3); }, Hex("31 B1")},
      {"box picture 4: nothing", [](auto& s) { s.SendBoxPicture(4); }, ""},
      {"box start", [](auto& s) { s.SendBoxStart(); }, Hex("31 A3")},
      {"box start raised", [](auto& s) { s.SendBoxStartRaised(); }, Hex("31 9A")},
      {"box again", [](auto& s) { s.SendBoxPlayAgain(); }, Hex("31 9B")},
      {"box raise", [](auto& s) { s.SendBoxRaise(); }, Hex("31 9D")},
      {"box take", [](auto& s) { s.SendBoxTake(); }, Hex("31 9C")},
      {"box next", [](auto& s) { s.SendBoxOpenNext(); }, Hex("31 99")},
      {"slot kind 4", [](auto& s) { s.SendSlotBonusPull(); }, Hex("31 88")},
      {"slot kind 9", [](auto& s) { s.SendSlotLuckyPull(); }, Hex("31 B7")},
      {"slot item", [](auto& s) { s.SendSlotItemSpin(0x1234); }, Hex("A2 32 34 12")},
  });
}
