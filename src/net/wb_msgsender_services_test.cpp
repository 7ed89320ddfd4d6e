/*
 * Checks the service requests byte by byte and the conditions under which some are held back. The
 * fake game object supplies the state the sender asks for: whether the study window is open and
 * which teleport slot is pending. Each test sets that state, runs a table of calls, then changes
 * the state and runs a second table. An empty expected string means that the call must send
 * nothing.
 */
#include <gtest/gtest.h>

#include <string>

#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

TEST(ServiceRequests, EachRequestHasItsExactBytes) {
  FakeMsgSenderGame game;
  // Needed for the study values row; with the window closed that call returns before it queues
  // anything.
  game.StudyWindow = true;
  // 255 is the longest text whose length fits in one byte, FF. Adding one more t gives the first
  // length that must be refused.
  const std::string longest(255, 't');
  ExpectRequestBytes({
      {"general form", [](auto& s) { s.SendServiceCommand(Hex("23 01 02")); }, Hex("99 23 01 02")},
      {"general form alone", [](auto& s) { s.SendServiceCommand(Hex("29")); }, Hex("99 29")},
      {"general form, no sub-code: nothing", [](auto& s) { s.SendServiceCommand(""); }, ""},
      {"06", [](auto& s) { s.SendService06("p"); }, Hex("99 06") + "p"},
      {"07", [](auto& s) { s.SendService07("p"); }, Hex("99 07") + "p"},
      {"08", [](auto& s) { s.SendService08("p"); }, Hex("99 08") + "p"},
      {"09", [](auto& s) { s.SendService09("p"); }, Hex("99 09") + "p"},
      {"0A", [](auto& s) { s.SendService0A("p"); }, Hex("99 0A") + "p"},
      {"0B", [](auto& s) { s.SendService0B("p"); }, Hex("99 0B") + "p"},
      {"training", [](auto& s) { s.SendArtTraining("p"); }, Hex("99 0C") + "p"},
      {"training step", [](auto& s) { s.SendArtTrainingStep("p"); }, Hex("99 0D") + "p"},
      {"restriction", [](auto& s) { s.SendLearnRestriction("p"); }, Hex("99 0E") + "p"},
      {"0F", [](auto& s) { s.SendService0F(); }, Hex("99 0F")},
      {"10", [](auto& s) { s.SendService10("p"); }, Hex("99 10") + "p"},
      {"training info", [](auto& s) { s.SendArtTrainingInfo("p"); }, Hex("99 11") + "p"},
      {"study values", [](auto& s) { s.SendStudyArtValues(1000, 2, 0x0304); },
       Hex("99 12 E8 03 00 00 02 00 04 03")},
      {"password confirm", [](auto& s) { s.SendServicePasswordConfirm("a", "pw"); },
       Hex("99 13 01") + "a" + Hex("02") + "pw"},
      {"14", [](auto& s) { s.SendService14("p"); }, Hex("99 14") + "p"},
      {"strongbox, empty text", [](auto& s) { s.SendStrongBoxApply(""); }, Hex("99 24 00")},
      {"strongbox, 255 bytes", [&](auto& s) { s.SendStrongBoxApply(longest); },
       Hex("99 24 FF") + longest},
      {"strongbox, 256 bytes: nothing", [&](auto& s) { s.SendStrongBoxApply(longest + "t"); }, ""},
      {"porter store", [](auto& s) { s.SendPorterStore("p"); }, Hex("99 25") + "p"},
      {"strongbox 26", [](auto& s) { s.SendStrongBox26("p"); }, Hex("99 26") + "p"},
      {"strongbox item", [](auto& s) { s.SendStrongBoxItem(0x0102, 3, 4); },
       Hex("99 27 02 01 03 00 04")},
      {"28", [](auto& s) { s.SendService28(Hex("01")); }, Hex("99 28 01")},
      {"strongbox 2C", [](auto& s) { s.SendStrongBox2C("ab"); }, Hex("99 2C 02") + "ab"},
      {"strongbox 2C, 256 bytes: nothing", [&](auto& s) { s.SendStrongBox2C(longest + "t"); },
       ""},
  });
  // The same fake object is switched over, so the second table shows that the sender asks for the
  // window state at each call.
  game.StudyWindow = false;
  ExpectRequestBytes({{"study values without the study window: nothing",
                       [](auto& s) { s.SendStudyArtValues(1, 2, 3); }, ""}});
}

// The same sub-codes behave differently with and without a pending slot, so they are run in both
// states.
TEST(ServiceRequests, TeleportsFollowThePendingSlot) {
  FakeMsgSenderGame game;
  // No slot is pending yet. Value is 2 in each row and may appear only after 1E and 22; the other
  // rows show that it is left out.
  ExpectRequestBytes({
      {"remember", [](auto& s) { s.SendTeleportCommand(0x1E, 2); }, Hex("99 1E 02 00")},
      {"1F", [](auto& s) { s.SendTeleportCommand(0x1F, 2); }, Hex("99 1F 00")},
      {"20", [](auto& s) { s.SendTeleportCommand(0x20, 2); }, Hex("99 20 00")},
      {"21", [](auto& s) { s.SendTeleportCommand(0x21, 2); }, Hex("99 21 00")},
      {"22", [](auto& s) { s.SendTeleportCommand(0x22, 2); }, Hex("99 22 02")},
      {"other sub-code alone", [](auto& s) { s.SendTeleportCommand(0x2B, 2); }, Hex("99 2B")},
  });
  // Row order matters from here on. The rows for 22, 1E and 2B must leave the slot at 3, and 21
  // comes last because it clears it. Moved to the front, it would make the later rows follow the
  // rules for no slot.
  game.TeleportSlot = 3;
  ExpectRequestBytes({
      {"22 with a slot", [](auto& s) { s.SendTeleportCommand(0x22, 2); }, Hex("99 22 00 03")},
      {"1E with a slot: nothing", [](auto& s) { s.SendTeleportCommand(0x1E, 2); }, ""},
      {"2B with a slot: nothing", [](auto& s) { s.SendTeleportCommand(0x2B, 2); }, ""},
      {"21 with slot 3", [](auto& s) { s.SendTeleportCommand(0x21, 2); }, Hex("99 21 03")},
  });
  // The slot was used up by the 21 row, so a second 21 would send a zero in its place.
  EXPECT_EQ(game.TeleportSlot, 0);
}
