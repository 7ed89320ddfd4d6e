#include <gtest/gtest.h>

#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

TEST(BattleCommandRequests, EachRequestHasItsExactBytes) {
  ExpectRequestBytes({
      {"peace mode", [](auto& s) { s.SendPeaceMode(2); }, Hex("31 97 02")},
      {"special range", [](auto& s) { s.SendSpecialRangeCommand(3); }, Hex("31 73 03")},
      {"special weapon", [](auto& s) { s.SendSpecialWeaponCommand(1); }, Hex("31 37 01")},
      {"siege ram", [](auto& s) { s.SendSiegeRam(93, 7); }, Hex("9B 23 5D 07")},
      {"siege bomb", [](auto& s) { s.SendSiegeBomb(); }, Hex("9B 25")},
      {"campaign escape", [](auto& s) { s.SendCampaignEscape(); }, Hex("9B 1B")},
  });
}
