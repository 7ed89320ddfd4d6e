/*
 * Pins the layout of the battle commands, which go out under the family codes 0x31, 0x9B and 0xD1.
 * A row runs one send on the sender it is given, and the table helper compares what was queued
 * with the expected bytes. The rows fix the field widths as well as the order.
 */
#include <gtest/gtest.h>

#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

// Values whose bytes differ expose a swapped byte order: 0x1234 must appear as 34 12, 1001 as E9
// 03 00 00 and 4089 as F9 0F. Siege coordinates show up as single bytes, whereas the war arrival
// widens 74 and 44 to 4A 00 and 2C 00.
TEST(BattleCommandRequests, EachRequestHasItsExactBytes) {
  ExpectRequestBytes({
      {"peace mode", [](auto& s) { s.SendPeaceMode(2); }, Hex("31 97 02")},
      {"special range", [](auto& s) { s.SendSpecialRangeCommand(3); }, Hex("31 73 03")},
      {"special weapon", [](auto& s) { s.SendSpecialWeaponCommand(1); }, Hex("31 37 01")},
      {"siege ram", [](auto& s) { s.SendSiegeRam(93, 7); }, Hex("9B 23 5D 07")},
      {"siege bomb", [](auto& s) { s.SendSiegeBomb(); }, Hex("9B 25")},
      {"campaign escape", [](auto& s) { s.SendCampaignEscape(); }, Hex("9B 1B")},
      {"siege action", [](auto& s) { s.SendSiegeAction(32, 64); }, Hex("9B 26 20 40")},
      {"gate crossing", [](auto& s) { s.SendGateCrossing(); }, Hex("31 98")},
      {"war skill", [](auto& s) { s.SendWarSkillChoice(2, 0x0102, 1001); }, Hex("D1 06 02 02 01 E9 03 00 00")},
      {"war shop buy", [](auto& s) { s.SendWarShopBuy(0x1234); }, Hex("D1 03 34 12")},
      {"war shop sell", [](auto& s) { s.SendWarShopSell(6, 0x1234); }, Hex("D1 0D 06 34 12")},
      {"war art", [](auto& s) { s.SendWarArtAction(1001, 4089, 3, 4, 3, 4); },
       Hex("D1 07 E9 03 00 00 F9 0F 03 00 04 00 03 00 04 00")},
      {"war aim", [](auto& s) { s.SendWarAimAction(1001, 5, 6, 7); }, Hex("D1 0A E9 03 00 00 05 00 06 00 07")},
      {"war small map", [](auto& s) { s.SendWarMiniMapRow(0xFD); }, Hex("D1 0E FD")},
      {"war pick-up", [](auto& s) { s.SendWarPickUp(0x1234, 300, 5, 7); }, Hex("D1 04 34 12 2C 01 05 00 07")},
      {"war arrival", [](auto& s) { s.SendWarArrival(74, 44); }, Hex("D1 0C 4A 00 2C 00")},
      {"war drop", [](auto& s) { s.SendWarItemDrop(2, 0x1234, 9, 8); }, Hex("D1 05 02 34 12 09 00 08 00")},
      {"war learn", [](auto& s) { s.SendWarLearnSkill(5); }, Hex("D1 0B 05")},
  });
}
