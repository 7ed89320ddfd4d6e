/*
 * Checks the house family of requests, where each begins with 9E and a sub code. One large table
 * pairs a call with the exact bytes it must queue, and an empty expected string stands for a call
 * that must queue nothing. Two further tests add a fake game object, because the war entry and the
 * porter's cancellation also depend on it or report to it. Those tests compare the list of notices
 * as well as the bytes, so a missing note and a surplus one both fail.
 */
#include <gtest/gtest.h>

#include "platform/gb_text.h"
#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

// Covers the byte layout without a fake game object of its own, so the rows deal with what is
// built from the arguments alone. The lock on the war entry and the notes shown to the player have
// their own tests below. A sender with a new sub code needs a row here, since a wrong code in the
// request table would otherwise still compile and be sent.
TEST(HouseRequests, EachRequestHasItsExactBytes) {
  // The payload "p" must come back unchanged right after the head, and the byte 7 as 07. The 9E 41
  // row uses a payload that itself begins with 41, so that byte has to appear twice: once as the
  // sub code and once as data. The stone maker row pins the low-byte-first order, as 36031 is
  // 0x8CBF and goes out as BF 8C. Modes 3 and 0 and the war code 'H' lie outside the accepted
  // values and must queue nothing. The war entry is called with "p" to show that its payload is
  // dropped.
  ExpectRequestBytes({
      {"SendHouse01", [](auto& s) { s.SendHouse01("p"); }, Hex("9E 01") + "p"},
      {"SendFamily9E02", [](auto& s) { s.SendFamily9E02("p"); }, Hex("9E 02") + "p"},
      {"SendHouse03", [](auto& s) { s.SendHouse03(); }, Hex("9E 03")},
      {"SendHouse04", [](auto& s) { s.SendHouse04("p"); }, Hex("9E 04") + "p"},
      {"SendHouse05", [](auto& s) { s.SendHouse05("p"); }, Hex("9E 05") + "p"},
      {"SendHouse06", [](auto& s) { s.SendHouse06(); }, Hex("9E 06")},
      {"SendHouse07", [](auto& s) { s.SendHouse07(); }, Hex("9E 07")},
      {"SendHouse09", [](auto& s) { s.SendHouse09("p"); }, Hex("9E 09") + "p"},
      {"SendHouse0A", [](auto& s) { s.SendHouse0A("p"); }, Hex("9E 0A") + "p"},
      {"SendHouse0B", [](auto& s) { s.SendHouse0B("p"); }, Hex("9E 0B") + "p"},
      {"SendHouse0C", [](auto& s) { s.SendHouse0C("p"); }, Hex("9E 0C") + "p"},
      {"SendHouse0D", [](auto& s) { s.SendHouse0D(); }, Hex("9E 0D")},
      {"SendHouse0F", [](auto& s) { s.SendHouse0F("p"); }, Hex("9E 0F") + "p"},
      {"SendHeadquartersView10", [](auto& s) { s.SendHeadquartersView10(); }, Hex("9E 10")},
      {"SendHouse11", [](auto& s) { s.SendHouse11("p"); }, Hex("9E 11") + "p"},
      {"SendHouse12", [](auto& s) { s.SendHouse12("p"); }, Hex("9E 12") + "p"},
      {"SendHouse13", [](auto& s) { s.SendHouse13("p"); }, Hex("9E 13") + "p"},
      {"SendHeadquartersView14", [](auto& s) { s.SendHeadquartersView14(); }, Hex("9E 14")},
      {"SendHouse15", [](auto& s) { s.SendHouse15("p"); }, Hex("9E 15") + "p"},
      {"SendHouse16", [](auto& s) { s.SendHouse16("p"); }, Hex("9E 16") + "p"},
      {"SendHouse17", [](auto& s) { s.SendHouse17("p"); }, Hex("9E 17") + "p"},
      {"RequestHouseInfo", [](auto& s) { s.RequestHouseInfo(); }, Hex("9E 18")},
      {"SendHouse19", [](auto& s) { s.SendHouse19("p"); }, Hex("9E 19") + "p"},
      {"SendHouse1A", [](auto& s) { s.SendHouse1A("p"); }, Hex("9E 1A") + "p"},
      {"SendHouse1B", [](auto& s) { s.SendHouse1B("p"); }, Hex("9E 1B") + "p"},
      {"SendHouse1C", [](auto& s) { s.SendHouse1C(); }, Hex("9E 1C")},
      {"SendHouse1D", [](auto& s) { s.SendHouse1D(); }, Hex("9E 1D")},
      {"SendHouse1E", [](auto& s) { s.SendHouse1E("p"); }, Hex("9E 1E") + "p"},
      {"SendHouse1F", [](auto& s) { s.SendHouse1F("p"); }, Hex("9E 1F") + "p"},
      {"SendHouse20", [](auto& s) { s.SendHouse20("p"); }, Hex("9E 20") + "p"},
      {"SendHeadquartersView21", [](auto& s) { s.SendHeadquartersView21(); }, Hex("9E 21")},
      {"SendHeadquartersView22", [](auto& s) { s.SendHeadquartersView22(); }, Hex("9E 22")},
      {"SendHeadquartersView23", [](auto& s) { s.SendHeadquartersView23(); }, Hex("9E 23")},
      {"SendHeadquartersView24", [](auto& s) { s.SendHeadquartersView24(); }, Hex("9E 24")},
      {"RequestPorterInfo", [](auto& s) { s.RequestPorterInfo(); }, Hex("9E 25")},
      {"SendFamily9E27", [](auto& s) { s.SendFamily9E27(7); }, Hex("9E 27 07")},
      {"RequestDepositedItems", [](auto& s) { s.RequestDepositedItems(); }, Hex("9E 28")},
      {"SendLifeSkill29", [](auto& s) { s.SendLifeSkill29("p"); }, Hex("9E 29") + "p"},
      {"SendDepositItems", [](auto& s) { s.SendDepositItems(); }, Hex("9E 2A")},
      {"SendCollectDepositedItems", [](auto& s) { s.SendCollectDepositedItems(); }, Hex("9E 2C")},
      {"SendFamily9E2D", [](auto& s) { s.SendFamily9E2D("p"); }, Hex("9E 2D") + "p"},
      {"SendLifeSkill2E", [](auto& s) { s.SendLifeSkill2E("p"); }, Hex("9E 2E") + "p"},
      {"RequestDepositPlayers", [](auto& s) { s.RequestDepositPlayers(); }, Hex("9E 2F")},
      {"SendLifeSkill30", [](auto& s) { s.SendLifeSkill30("p"); }, Hex("9E 30") + "p"},
      {"SendStartSkillPractice", [](auto& s) { s.SendStartSkillPractice("p"); }, Hex("9E 31") + "p"},
      {"SendFamily9E32", [](auto& s) { s.SendFamily9E32(); }, Hex("9E 32")},
      {"SendOwlCommand", [](auto& s) { s.SendOwlCommand(7); }, Hex("9E 33 07")},
      {"SendOwlQuery", [](auto& s) { s.SendOwlQuery(); }, Hex("9E 34")},
      {"SendFamily9E35", [](auto& s) { s.SendFamily9E35(); }, Hex("9E 35")},
      {"SendFamily9E36", [](auto& s) { s.SendFamily9E36(7); }, Hex("9E 36 07")},
      {"SendHireBookBoy", [](auto& s) { s.SendHireBookBoy(7); }, Hex("9E 37 07")},
      {"SendFamily9E38", [](auto& s) { s.SendFamily9E38(); }, Hex("9E 38")},
      {"SendFamily9E39", [](auto& s) { s.SendFamily9E39(); }, Hex("9E 39")},
      {"SendFamily9E3A", [](auto& s) { s.SendFamily9E3A("p"); }, Hex("9E 3A") + "p"},
      {"SendFamily9E3B", [](auto& s) { s.SendFamily9E3B("p"); }, Hex("9E 3B") + "p"},
      {"SendFamily9E3C", [](auto& s) { s.SendFamily9E3C("p"); }, Hex("9E 3C") + "p"},
      {"SendFamily9E3D", [](auto& s) { s.SendFamily9E3D(); }, Hex("9E 3D")},
      {"SendFamily9E3E", [](auto& s) { s.SendFamily9E3E("p"); }, Hex("9E 3E") + "p"},
      {"SendLifeSkill3F", [](auto& s) { s.SendLifeSkill3F("p"); }, Hex("9E 3F") + "p"},
      {"SendFamily9E40", [](auto& s) { s.SendFamily9E40(); }, Hex("9E 40")},
      {"9E 41", [](auto& s) { s.SendFamily9E41(Hex("41 E7 03")); }, Hex("9E 41 41 E7 03")},
      {"9E 42", [](auto& s) { s.SendFamily9E42(Hex("41 E7 01")); }, Hex("9E 42 41 E7 01")},
      {"SendFamily9E43", [](auto& s) { s.SendFamily9E43("p"); }, Hex("9E 43") + "p"},
      {"SendFamily9E45", [](auto& s) { s.SendFamily9E45("p"); }, Hex("9E 45") + "p"},
      {"SendFamily9E48", [](auto& s) { s.SendFamily9E48(); }, Hex("9E 48")},
      {"SendFamily9E49", [](auto& s) { s.SendFamily9E49("p"); }, Hex("9E 49") + "p"},
      {"SendPillEffect", [](auto& s) { s.SendPillEffect("p"); }, Hex("9E 4A") + "p"},
      {"SendStoneMakerOpen", [](auto& s) { s.SendStoneMakerOpen(); }, Hex("9E 4D")},
      {"SendStoneMaker", [](auto& s) { s.SendStoneMaker(36031, 36051, 0); },
       Hex("9E 4E BF 8C D3 8C 00 00")},
      {"SendFamily9E4F", [](auto& s) { s.SendFamily9E4F("p"); }, Hex("9E 4F") + "p"},
      {"SendUseSpecialItem", [](auto& s) { s.SendUseSpecialItem("p"); }, Hex("9E 50") + "p"},
      {"SendFamily9E51", [](auto& s) { s.SendFamily9E51("p"); }, Hex("9E 51") + "p"},
      {"SendFamily9E52", [](auto& s) { s.SendFamily9E52("p"); }, Hex("9E 52") + "p"},
      {"SendFamily9E53", [](auto& s) { s.SendFamily9E53("p"); }, Hex("9E 53") + "p"},
      {"SendFamily9E54", [](auto& s) { s.SendFamily9E54("p"); }, Hex("9E 54") + "p"},
      {"SendFamily9E55", [](auto& s) { s.SendFamily9E55("p"); }, Hex("9E 55") + "p"},
      {"SendLifeSkill58", [](auto& s) { s.SendLifeSkill58("p"); }, Hex("9E 58") + "p"},
      {"SendStartBookPractice", [](auto& s) { s.SendStartBookPractice("p"); }, Hex("9E 59") + "p"},
      {"pick-up mode 1", [](auto& s) { s.SendHouse08(1); }, Hex("9E 08 01")},
      {"pick-up mode 2", [](auto& s) { s.SendHouse08(2); }, Hex("9E 08 02")},
      {"pick-up mode 3: nothing", [](auto& s) { s.SendHouse08(3); }, ""},
      {"life skill 2B mode 1", [](auto& s) { s.SendLifeSkill2B(1, "p"); }, Hex("9E 2B 01") + "p"},
      {"life skill 2B mode 2", [](auto& s) { s.SendLifeSkill2B(2, "p"); }, Hex("9E 2B 02") + "p"},
      {"life skill 2B mode 0: nothing", [](auto& s) { s.SendLifeSkill2B(0, "p"); }, ""},
      {"war entry", [](auto& s) { s.SendHeadquartersWar('F', "p"); }, Hex("9E 46")},
      {"war side", [](auto& s) { s.SendHeadquartersWar('G', "p"); }, Hex("9E 47") + "p"},
      {"war 'H': nothing", [](auto& s) { s.SendHeadquartersWar('H', "p"); }, ""},
      {"general form", [](auto& s) { s.SendFamily9E(0x56, "p"); }, Hex("9E 56") + "p"},
  });
}

// The lock must act on one branch of SendHeadquartersWar only. Both sub codes are therefore sent
// under the same locked game: the entry must vanish from the queue and leave a note, while the
// side must go out as if there were no lock.
TEST(HouseRequests, TheWarEntryLockRefusesTheEntryWithItsNoteButNotTheSide) {
  FakeMsgSenderGame game;
  // Has to be set before the table runs, because the sender asks for the lock during the call and
  // keeps no copy of it.
  game.WarLocked = true;
  // The side's payload is the single byte 02, which must follow the head 9E 47 directly.
  ExpectRequestBytes({
      {"war entry, locked: nothing", [](auto& s) { s.SendHeadquartersWar('F', ""); }, ""},
      {"war side, locked", [](auto& s) { s.SendHeadquartersWar('G', "\x02"); }, Hex("9E 47 02")},
  });
  // Compares the whole list, not just its first entry: the refused entry adds exactly one note and
  // the side adds none. The text goes through GB as it does in the sender, so both sides of the
  // comparison have the same encoding.
  EXPECT_EQ(game.Notices, std::vector<std::string>{GB("不是总坛组织人员或开战时间无法进入")});
}

// The fake game is never told of a porter, so the test fixes the present rule that the note does
// not depend on one. If the sender came to ask first, this test would have to change with it.
TEST(HouseRequests, CancelPorterShowsItsNoteAlsoWithoutAPorter) {
  // Must exist before the send and outlive it, since the sender passes its note to the game object
  // during the call.
  FakeMsgSenderGame game;
  ExpectRequestBytes({{"cancel porter", [](auto& s) { s.SendCancelPorter(); }, Hex("9E 26")}});
  // One call must give one note. The bytes were already checked by the table, so this line covers
  // the second half of SendCancelPorter.
  EXPECT_EQ(game.Notices, std::vector<std::string>{GB("脚夫功能已取消")});
}

