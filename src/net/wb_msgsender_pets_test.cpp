/*
 * Pins the bytes of the pet and mercenary requests, and the texts the sender stores on the way.
 * The table makes the calls one after another and compares what each sends; an empty expected
 * string means that nothing may go out. Meanwhile the fake game object collects the texts passed
 * to KeepSentText. These are compared once at the end, so the test covers both the wire and the
 * side effect.
 */
#include <gtest/gtest.h>

#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

// Rows come in groups around each branch of the sender: the accepted modes or sub-codes, then a
// neighbour that must be refused. Life skill, for instance, is tried with 1, 5 and 6, then with 7
// and 0 on either side of the valid range.
TEST(PetRequests, EachRequestHasItsExactBytes) {
  using K = TMsgSenderGame::TKeptText;
  // It is not passed to the table, yet the sender reaches it through MsgSenderGame, so it must
  // exist before the table runs and live until its Kept list has been read.
  FakeMsgSenderGame game;
  // Arguments a branch should ignore are given real values, so that a leak into the request would
  // show. Bank text 1 gets the value 5, which must not appear; list mode 1 gets the payload x and
  // must still end at 07; Q-pet mode 2 gets kind 9 and sends only 97 07 02.
  ExpectRequestBytes({
      {"select", [](auto& s) { s.SendPetSelect(3, "ab"); }, Hex("97 01 03") + "ab"},
      {"command 02", [](auto& s) { s.SendPetCommand02(); }, Hex("97 02")},
      {"command 03", [](auto& s) { s.SendPetCommand03(); }, Hex("97 03")},
      {"choice 04", [](auto& s) { s.SendPetChoice04(2); }, Hex("97 04 02")},
      {"choice 05", [](auto& s) { s.SendPetChoice05(4); }, Hex("97 05 04")},
      {"list mode 0", [](auto& s) { s.SendPetListCommand(0, 0x0102, "x"); },
       Hex("97 04 02 02 01") + "x"},
      {"list mode 1", [](auto& s) { s.SendPetListCommand(1, 0x0107, "x"); }, Hex("97 06 07")},
      {"list mode 2: nothing", [](auto& s) { s.SendPetListCommand(2, 1, "x"); }, ""},
      {"Q-pet buy", [](auto& s) { s.SendQPetShop(1, 9); }, Hex("97 07 01 09")},
      {"Q-pet shop", [](auto& s) { s.SendQPetShop(2, 9); }, Hex("97 07 02")},
      {"Q-pet mode 3: nothing", [](auto& s) { s.SendQPetShop(3, 9); }, ""},
      {"ten-byte name", [](auto& s) { s.SendPetName("0123456789"); }, Hex("97 08") + "0123456789"},
      {"empty name: nothing", [](auto& s) { s.SendPetName(""); }, ""},
      {"collect", [](auto& s) { s.SendCollectQPet(); }, Hex("97 09")},
      {"foster", [](auto& s) { s.SendFosterQPet(); }, Hex("97 0A")},
      {"list slot", [](auto& s) { s.SendPetListSlot(5); }, Hex("97 0B 05")},
      {"slot 0C", [](auto& s) { s.SendPetSlot0C(1); }, Hex("97 0C 01")},
      {"value 0D", [](auto& s) { s.SendPetValue0D(0x1234); }, Hex("97 0D 34 12")},
      {"command 0E", [](auto& s) { s.SendPetCommand0E(); }, Hex("97 0E")},
      {"value 0F", [](auto& s) { s.SendPetValue0F(7); }, Hex("97 0F 07 00")},
      {"command 10", [](auto& s) { s.SendPetCommand10(); }, Hex("97 10")},
      {"command 11", [](auto& s) { s.SendPetCommand11(); }, Hex("97 11")},
      {"points", [](auto& s) { s.SendPetPoints(Hex("01 05 03 02")); }, Hex("97 12 01 05 03 02")},
      {"no points changed: nothing", [](auto& s) { s.SendPetPoints(""); }, ""},
      {"heal", [](auto& s) { s.SendHealQPet(); }, Hex("97 13")},
      {"rest", [](auto& s) { s.SendRestQPet(); }, Hex("97 14")},
      {"target", [](auto& s) { s.SendPetTarget(1000); }, Hex("97 15 E8 03 00 00")},
      {"trade", [](auto& s) { s.SendPetTrade(2); }, Hex("97 16 02")},
      {"trade items", [](auto& s) { s.SendPetTradeItems(1, Hex("AA 01")); }, Hex("97 17 01 AA 01")},
      {"feed", [](auto& s) { s.SendPetFeed(-2); }, Hex("97 18 FE FF FF FF")},
      {"command 19", [](auto& s) { s.SendPetCommand19(); }, Hex("97 19")},
      {"mercenaries", [](auto& s) { s.RequestMercenaryInfo(); }, Hex("97 1A")},
      {"skill choice", [](auto& s) { s.SendPetSkillChoice("k"); }, Hex("97 1B") + "k"},
      {"bank text 1", [](auto& s) { s.SendPetBankCommand(0x1C, "t1", 5); }, Hex("97 1C") + "t1"},
      {"bank text 2", [](auto& s) { s.SendPetBankCommand(0x1D, "t2", 5); }, Hex("97 1D") + "t2"},
      {"bank value 1F", [](auto& s) { s.SendPetBankCommand(0x1F, "t", 5); }, Hex("97 1F 05 00 00 00")},
      {"bank value 20", [](auto& s) { s.SendPetBankCommand(0x20, "t", 6); }, Hex("97 20 06 00 00 00")},
      {"bank 1E: nothing", [](auto& s) { s.SendPetBankCommand(0x1E, "t", 6); }, ""},
      {"life skill 1", [](auto& s) { s.SendPetLifeSkill(1, 9, "ls"); }, Hex("97 1E 01") + "ls"},
      {"life skill 5", [](auto& s) { s.SendPetLifeSkill(5, 9, "ls"); },
       Hex("97 1E 05 09 00 00 00") + "ls"},
      {"life skill 6: no text", [](auto& s) { s.SendPetLifeSkill(6, 9, "ls"); },
       Hex("97 1E 06 09 00 00 00")},
      {"life skill 7: nothing", [](auto& s) { s.SendPetLifeSkill(7, 9, "ls"); }, ""},
      {"life skill 0: nothing", [](auto& s) { s.SendPetLifeSkill(0, 9, "ls"); }, ""},
      {"command 21", [](auto& s) { s.SendPetCommand21(); }, Hex("97 21")},
      {"command 22", [](auto& s) { s.SendPetCommand22(); }, Hex("97 22")},
      {"command 23", [](auto& s) { s.SendPetCommand23(); }, Hex("97 23")},
      {"item 2C", [](auto& s) { s.SendPetItem(0x2C, "p", 1, 2); }, Hex("97 2C")},
      {"item 2D", [](auto& s) { s.SendPetItem(0x2D, "p", 1, 2); }, Hex("97 2D") + "p" + Hex("01 02")},
      {"item 2E", [](auto& s) { s.SendPetItem(0x2E, "p", 1, 2); }, Hex("97 2E")},
      {"item 2F: nothing", [](auto& s) { s.SendPetItem(0x2F, "p", 1, 2); }, ""},
      {"raised pet code", [](auto& s) { s.SendPetCode(0x29); }, Hex("97 29")},
      {"raised pet text", [](auto& s) { s.SendRaisedPetText(0x2A, "r"); }, Hex("97 2A") + "r"},
      {"raised pet values: first, third, flag",
       [](auto& s) { s.SendRaisedPetValues(0x0102, 0x2B, 0x0304, 5); },
       Hex("97 2B 02 01 04 03 05")},
  });
  // Bank texts and life-skill texts of actions 1..5 are kept for the answer.
  const std::vector<FakeMsgSenderGame::TKept> kept = {
      {K::PetBank1, "t1"}, {K::PetBank2, "t2"}, {K::PetLifeSkill, "ls"}, {K::PetLifeSkill, "ls"}};
  // Order and repeats both count. Bank texts 1 and 2 give the first two entries, and life-skill
  // actions 1 and 5 give ls twice. Action 6 sends no text and adds nothing, and neither do the
  // refused calls. A new table row that keeps a text therefore needs its entry here, at the
  // matching place.
  EXPECT_EQ(game.Kept, kept);
}
