/*
 * Checks, byte by byte, what the sender's action methods put on the wire, and which calls put
 * nothing there. Most cases are table rows holding a label, a call and the expected bytes, which
 * ExpectRequestBytes runs and compares. A FakeMsgSenderGame supplies the game state that some
 * methods consult, so each test sets its flags before making the calls. The drill-and-leave test
 * instead wires a fake socket into a real connection, because it must also observe queue order and
 * the closing of the socket.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "net/wb_commute.h"
#include "testkit/fake_socket.h"
#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

namespace {
// Seven different values, so a dropped or swapped choice changes the expected bytes. The
// transmigration rows send all seven after 8D, and then at most one byte that depends on the
// second argument. That byte is looked up, not computed: 1 adds nothing, 2 gives 01, 3 gives 03, 5
// gives 02, 6 gives 05, 12 gives 0B and 13 gives 0D.
const uint8_t Choices[7] = {1, 2, 3, 4, 5, 6, 7};
}

// An empty expected string means the call must send nothing, as for friend chat without ids, merge
// 7, bid 3, or text command 88 with 0 or 6. Numbers wider than a byte go low byte first: 60030 is
// 0xEA7E and appears as 7E EA. Some expectations spell the request code as its ASCII character, so
// ";" is 3B, "T" is 54 and "k" is 6B. Hex is used where text would hide the value, and plain text
// is appended where the payload is text.
TEST(ActionRequests, EachRequestHasItsExactBytes) {
  // The fake is never passed to ExpectRequestBytes or to the calls, yet its fields decide what
  // they send. It therefore has to be constructed before the table runs and stay in scope until
  // the table is done.
  FakeMsgSenderGame game;
  // Needed by the study art row, which expects a full 5E request. GameStateRefuses leaves this
  // flag unset and expects the same method to send nothing.
  game.StudyWindow = true;
  // Several rows pin limits and optional tails. Chat id lists hold their count in one byte, so 300
  // ids are cut to 255 and the count reads FF. The challenge report keeps the low 16 bits of each
  // entry, turning 65537 into 01 00. A zero target drops the four target bytes from the inner
  // force request, face-off sends its third byte for mode 3 but not for mode 4, and a bid carries
  // its eight-byte amount for kind 2 but not for kind 1. The king password is cut to eight
  // characters.
  ExpectRequestBytes({
      {"friend chat", [](auto& s) { s.SendFriendChat({5, 6}, Hex("00"), "hi"); },
       Hex("04 FF 02 05 00 00 00 06 00 00 00 00") + "hi"},
      {"friend chat, no friend online: nothing",
       [](auto& s) { s.SendFriendChat({}, Hex("00"), "hi"); }, ""},
      {"friend chat keeps 255 ids",
       [](auto& s) { s.SendFriendChat(std::vector<int32_t>(300, 0x01010101), Hex("00"), "x"); },
       Hex("04 FF FF") + Repeat('\x01', 255 * 4) + Hex("00") + "x"},
      {"local chat, nobody in view", [](auto& s) { s.SendLocalChat({}, Hex("00"), "hi"); },
       Hex("04 00 00") + "hi"},
      {"local chat keeps 255 ids",
       [](auto& s) { s.SendLocalChat(std::vector<int32_t>(300, 0x01010101), Hex("00"), "x"); },
       Hex("04 FF") + Repeat('\x01', 255 * 4) + Hex("00") + "x"},
      {"craft", [](auto& s) { s.SendCraftItem(0x0102, 0, 0, 0); }, Hex("1B 02 01 00 00 00 00 00")},
      {"25", [](auto& s) { s.SendFamily25(1); }, Hex("25 01 00 00 00")},
      {"option switch", [](auto& s) { s.SendOptionSwitch(5, 2); }, Hex("24 05 02")},
      {"effect 3B", [](auto& s) { s.SendEffect3B(); }, ";"},
      {"org 02", [](auto& s) { s.SendOrgCommand02("p"); }, Hex("4F 02") + "p"},
      {"merge by name", [](auto& s) { s.SendOrgMerge(4, 9, "Org"); }, Hex("4F 04") + "Org"},
      {"merge accept", [](auto& s) { s.SendOrgMerge(5, 9, "pw"); }, Hex("4F 05 09 00 00 00") + "pw"},
      {"merge refuse", [](auto& s) { s.SendOrgMerge(6, 9, "pw"); }, Hex("4F 06 09 00 00 00")},
      {"merge 7: nothing", [](auto& s) { s.SendOrgMerge(7, 9, "pw"); }, ""},
      {"member list", [](auto& s) { s.RequestOrgMemberList(); }, Hex("4F 07")},
      {"organisation mail", [](auto& s) { s.SendFamily54(); }, "T"},
      {"organisation letter", [](auto& s) { s.SendFamily55("p"); }, "Up"},
      {"top ten", [](auto& s) { s.RequestTopTenList(3); }, Hex("56 03")},
      {"confirm carries the next request sequence", [](auto& s) { s.SendConfirm(); },
       Hex("57 01 01 00 00 00")},
      {"inn rest", [](auto& s) { s.SendInnRest(); }, Hex("57 03")},
      {"rest 04", [](auto& s) { s.SendRest04(); }, Hex("57 04")},
      {"rest 05", [](auto& s) { s.SendRest05(); }, Hex("57 05")},
      {"rest 06", [](auto& s) { s.SendRest06(); }, Hex("57 06")},
      {"study art", [](auto& s) { s.SendStudyArt(0x0102, 3, 4); }, Hex("5E 02 01 03 00 04 00")},
      {"use item 5F", [](auto& s) { s.SendUseItem5F(0x1234, 2, 1); }, Hex("5F 34 12 02 00 01")},
      {"role values", [](auto& s) { s.SendRoleValues60(1, 2, 3); }, Hex("60 01 00 02 00 03")},
      {"inner force, no target", [](auto& s) { s.SendUseInnerForce(4, 0); }, Hex("62 04")},
      {"inner force at a target", [](auto& s) { s.SendUseInnerForce(4, 1000); },
       Hex("62 04 E8 03 00 00")},
      {"drill without its window", [](auto& s) { s.SendDrillArt(0x0102, 3); },
       Hex("63 02 01 03 00 00")},
      {"delete role", [](auto& s) { s.SendDeleteRole(2, "a", "pw", "t"); },
       Hex("6A 02 01 61 02") + "pwt"},
      {"map event", [](auto& s) { s.SendMapEvent(1, 2, -1, {3}, {4}); },
       "k" + Hex("03 08 00 00") + Hex("01 00 02 00 FF FF FF FF FF FF FF FF 01 03 00 04 00")},
      {"player query", [](auto& s) { s.SendPlayerQuery6D("q"); }, "mq"},
      {"mini-game result", [](auto& s) { s.SendMiniGameResult(1, 2); }, Hex("6E 01 02")},
      {"challenge report", [](auto& s) { s.SendChallengeReport({7, 0, 65537}, 1); },
       Hex("31 7C 07 00 00 00 01 00 01")},
      {"event effect", [](auto& s) { s.SendEventEffect(1, 2, 3); },
       "o" + Hex("06 00 00 00 01 00 02 00 03 00")},
      {"report", [](auto& s) { s.SendReport(1); }, Hex("70 01")},
      {"login reply", [](auto& s) { s.SendLoginReply74(1, "p"); }, Hex("74 01") + "p"},
      {"75", [](auto& s) { s.SendFamily75(2); }, Hex("75 02 00 00 00")},
      {"switch", [](auto& s) { s.SendSwitch76(3); }, Hex("76 03")},
      {"77", [](auto& s) { s.SendFamily77(); }, "w"},
      {"7A", [](auto& s) { s.SendFamily7A(); }, "z"},
      {"dice mode", [](auto& s) { s.SendDiceGameMode(2); }, Hex("7D 02")},
      {"dice bet", [](auto& s) { s.SendDiceBet("b"); }, Hex("7E") + "b"},
      {"month fee", [](auto& s) { s.SendMonthFeeConversion(2); }, Hex("7F 02")},
      {"month fee text", [](auto& s) { s.SendMonthFeeText("t"); }, Hex("7F") + "t"},
      {"80", [](auto& s) { s.SendFamily80(1, 2, 3, 4); }, Hex("80 01 00 02 00 03 04 00 00 00")},
      {"82", [](auto& s) { s.SendManValues82({1, 0x0203}); }, Hex("82 01 00 03 02")},
      {"83", [](auto& s) { s.SendManValues83({5}); }, Hex("83 05 00")},
      {"event NPC prize", [](auto& s) { s.SendEventNpcPrize(60030, 0x0102, 7); },
       Hex("31 7B 7E EA 02 01 07 00")},
      {"event NPC reward", [](auto& s) { s.SendEventNpcReward(3301, 1, 2, 60040); },
       Hex("31 33 E5 0C 01 00 02 00 88 EA")},
      {"war NPC", [](auto& s) { s.SendWarNpcCommand(3, 0x14); }, Hex("D1 02 03 14")},
      {"lottery", [](auto& s) { s.SendLotteryPick(1, 2, 3); }, Hex("84 01 02 03")},
      {"85", [](auto& s) { s.SendFamily85(); }, Hex("85")},
      {"team dice bet", [](auto& s) { s.SendTeamDiceBet(1, 500); }, Hex("87 01 F4 01 00 00")},
      {"team dice", [](auto& s) { s.SendTeamDice(2); }, Hex("87 02")},
      {"88 5", [](auto& s) { s.SendCommandText88(5, "p"); }, Hex("88 05") + "p"},
      {"88 6: nothing", [](auto& s) { s.SendCommandText88(6, "p"); }, ""},
      {"88 0: nothing", [](auto& s) { s.SendCommandText88(0, "p"); }, ""},
      {"89", [](auto& s) { s.SendCommandText89(9, 1, "p"); }, Hex("89 09 01") + "p"},
      {"8C", [](auto& s) { s.SendFamily8C(); }, Hex("8C")},
      {"special skill point", [](auto& s) { s.SendSpecialSkillPoint(2); }, Hex("31 1E 02")},
      {"gamble bet", [](auto& s) { s.SendGambleBet(1); }, Hex("31 41 01")},
      {"fun coins", [](auto& s) { s.SendFunCoinExchange(1, 2); }, Hex("31 C5 01 00 02 00")},
      {"panel modes", [](auto& s) { s.SendPanelModes(1, 0); }, Hex("9B 3F 01 00")},
      {"transmigration 1", [](auto& s) { s.SendTransmigration(Choices, 1); },
       Hex("8D 01 02 03 04 05 06 07")},
      {"transmigration 2", [](auto& s) { s.SendTransmigration(Choices, 2); },
       Hex("8D 01 02 03 04 05 06 07 01")},
      {"transmigration 3", [](auto& s) { s.SendTransmigration(Choices, 3); },
       Hex("8D 01 02 03 04 05 06 07 03")},
      {"transmigration 5", [](auto& s) { s.SendTransmigration(Choices, 5); },
       Hex("8D 01 02 03 04 05 06 07 02")},
      {"transmigration 6", [](auto& s) { s.SendTransmigration(Choices, 6); },
       Hex("8D 01 02 03 04 05 06 07 05")},
      {"transmigration 12", [](auto& s) { s.SendTransmigration(Choices, 12); },
       Hex("8D 01 02 03 04 05 06 07 0B")},
      {"transmigration 13", [](auto& s) { s.SendTransmigration(Choices, 13); },
       Hex("8D 01 02 03 04 05 06 07 0D")},
      {"area item",
       [](auto& s) { s.SendUseAreaItem(2, 37006, 1, 2, 100, 200, 3, 4, {7}, "t"); },
       Hex("8E 02 8E 90 01 00 02 64 00 00 00 C8 00 00 00 03 04 01 07 00 00 00") + "t"},
      {"8F", [](auto& s) { s.SendFamily8F(1); }, Hex("8F 01 00 00 00")},
      {"90", [](auto& s) { s.SendFamily90(1, 2); }, Hex("90 01 02 00 00 00")},
      {"90 B", [](auto& s) { s.SendFamily90B(1, 2, 3); }, Hex("90 01 02 00 00 00 03")},
      {"90 C", [](auto& s) { s.SendFamily90C(1); }, Hex("90 01")},
      {"face-off mode 3", [](auto& s) { s.SendFaceOff(1, 2, 3); }, Hex("91 01 02 03")},
      {"face-off mode 4", [](auto& s) { s.SendFaceOff(1, 2, 4); }, Hex("91 01 02")},
      {"bid query", [](auto& s) { s.SendHeadquartersBid(1, 2, 99); }, Hex("92 01 02")},
      {"bid", [](auto& s) { s.SendHeadquartersBid(2, 2, 0x0102030405LL); },
       Hex("92 02 02 05 04 03 02 01 00 00 00")},
      {"bid 3: nothing", [](auto& s) { s.SendHeadquartersBid(3, 2, 1); }, ""},
      {"9A", [](auto& s) { s.SendFamily9A(1); }, Hex("9A 01 00 00 00")},
      {"service desk", [](auto& s) { s.SendServiceDeskRequest(3); }, Hex("31 AA 03")},
      {"confession letter kind", [](auto& s) { s.SendServiceDesk02(2); }, Hex("31 AA 02 02")},
      {"give back resistance points", [](auto& s) { s.SendGiveBackResistPoints(1); },
       Hex("31 1D 01")},
      {"pick target", [](auto& s) { s.SendPickTarget(0x01020304); }, Hex("31 B3 01 04 03 02 01")},
      {"quiz answer", [](auto& s) { s.SendQuizAnswer(11); }, Hex("31 09 0B")},
      {"quiz points", [](auto& s) { s.SendQuizPointsQuery(); }, Hex("31 0A")},
      {"quiz prize", [](auto& s) { s.SendQuizPrizeExchange(2000, 3); }, Hex("31 0B D0 07 03 00")},
      {"quiz quit", [](auto& s) { s.SendQuizQuit(); }, Hex("31 20")},
      {"cancel deletion", [](auto& s) { s.SendCancelDeletion(); }, Hex("31 C3")},
      {"table kick", [](auto& s) { s.SendTableKick(7); }, Hex("31 24 02 07")},
      {"king found", [](auto& s) { s.SendKingFound(""); }, Hex("31 66")},
      {"king found, password cut at 8", [](auto& s) { s.SendKingFound("123456789"); }, Hex("31 66 31 32 33 34 35 36 37 38")},
      {"king join", [](auto& s) { s.SendKingJoin(2, "12"); }, Hex("31 67 02 31 32")},
      {"king leave", [](auto& s) { s.SendKingLeave(20); }, Hex("31 68 14")},
      {"tournament coins", [](auto& s) { s.SendTournamentCoins(); }, Hex("31 43")},
      {"tournament ranking", [](auto& s) { s.SendTournamentRecord(100); }, Hex("31 2B 64")},
      {"tournament top eight", [](auto& s) { s.SendTournamentQuery(2); }, Hex("31 5A 02")},
      {"tournament edition", [](auto& s) { s.SendTournamentEdition(0x0107); }, Hex("31 5A 03 07 01")},
      {"king prize", [](auto& s) { s.SendKingPrizeWithdraw(12170, 2); }, Hex("31 6A 01 8A 2F 02 00")},
      {"confession accepted", [](auto& s) { s.SendConfessionAnswer(true, 7001); }, Hex("31 B3 02 01 59 1B 00 00")},
      {"confession refused", [](auto& s) { s.SendConfessionAnswer(false, 7001); }, Hex("31 B3 02 02 59 1B 00 00")},
      {"inner pill train", [](auto& s) { s.SendInnerPillTrain(10); }, Hex("31 AF 03 0A 00")},
      {"inner pill store", [](auto& s) { s.SendInnerPillStore(1000); }, Hex("31 AF 04 E8 03")},
      {"inner pill gather", [](auto& s) { s.SendInnerPillGather(); }, Hex("31 AF 05")},
      {"inner pill release", [](auto& s) { s.SendInnerPillRelease(); }, Hex("31 AF 06")},
      {"inner pill strengthen", [](auto& s) { s.SendInnerPillStrengthen(37534); }, Hex("31 AF 08 9E 92")},
      {"offline practice art", [](auto& s) { s.SendOfflinePracticeArt(1050); }, Hex("31 A8 1A 04")},
      {"zodiac bet", [](auto& s) { s.SendZodiacBet(12); }, Hex("31 C0 01 0C")},
  });
}

// Covers refusals that depend on game state and not on the arguments: the same mini-game call with
// 1 and 2 yields 6E 01 02 in the table above, where Battle is not set.
TEST(ActionRequests, GameStateRefuses) {
  FakeMsgSenderGame game;
  game.Battle = true;
  ExpectRequestBytes({
      {"study art without its window", [](auto& s) { s.SendStudyArt(1, 2, 3); }, ""},
      {"mini-game result in a battle", [](auto& s) { s.SendMiniGameResult(1, 2); }, ""},
  });
}

// With the drill window open, the last two bytes of the 63 request come from the window's value;
// without it they are 00 00, as the earlier drill row shows. Here art 1 becomes 01 00, the second
// argument stays one byte, 02, and 0x0304 becomes 04 03.
TEST(ActionRequests, DrillWindowValueAndLeaving) {
  FakeMsgSenderGame game;
  game.Drill = true;
  // Two different bytes make the byte order visible, and a value other than 0 is also what leads
  // to the window being closed after the request.
  game.DrillValue = 0x0304;
  ExpectRequestBytes({{"drill with the window's value", [](auto& s) { s.SendDrillArt(1, 2); },
                       Hex("63 01 00 02 04 03")}});
  EXPECT_FALSE(game.Drill);  // closed after a value other than 0
}

// When the window is open and DrillLeave is set, the same SendDrillArt call takes another path: it
// sends 31 83 with the art number, prepares the quit and closes the socket. The second argument,
// 2, does not appear in those bytes. The table helper compares bytes alone, so this test builds
// its own connection to see the close as well.
TEST(ActionRequests, LeavingAfterTheDrillSendsTheRequestBeforeClosing) {
  FakeMsgSenderGame game;
  game.Drill = game.DrillLeave = true;
  Twb_Commute connection;
  auto fake = std::make_unique<FakeSocket>();
  // Taken before the pointer is moved, since fake is null afterwards. The object itself stays
  // where it is, now owned by the connection, so the reference remains valid for the checks below.
  FakeSocket& socket = *fake;
  // Has to run before the next line, because that assignment replaces the connection's original
  // socket, from which the fake takes its events.
  fake->TakeEventsFrom(*connection.FGameSocket);
  connection.FGameSocket = std::move(fake);
  // Both the socket and the connection are marked as up by hand, as no real connect takes place in
  // this test.
  socket.FLinked = true;
  connection.FConnected = true;
  Twb_MsgSender sender(connection);
  connection.QueueMessage(Hex("0F 01"));  // a request already waiting goes first
  sender.SendDrillArt(0x0102, 2);
  // Both requests must be in the sent data even though the socket has been closed by now. A close
  // that came before the queue was written out would lose one or both. The art number 0x0102 shows
  // up as 02 01 at the end of the second request.
  EXPECT_EQ(ClientRequests(socket.FSent), (std::vector<std::string>{Hex("0F 01"), Hex("31 83 02 01")}));
  EXPECT_EQ(socket.FCloses, 1);
  // Leaving is more than a dropped link: the game must also have been told to prepare for
  // quitting.
  EXPECT_TRUE(game.QuitPrepared);
}

// EventNpcPending is called on the class without a sender and returns the bytes instead of
// queueing them, so no connection or fake game is needed. The "One" in the test's name is the
// character '1', which is 0x31.
TEST(ActionRequests, EventNpcPendingRequestIsOneThenByteBA) {
  // Three 16-bit values follow the two code bytes, low byte first: 55001 is 0xD6D9, hence D9 D6.
  EXPECT_EQ(Twb_MsgSender::EventNpcPending(55001, 1, 2), Hex("31 BA D9 D6 01 00 02 00"));
}
