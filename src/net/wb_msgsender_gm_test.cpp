/*
 * Checks the game-master requests byte by byte, together with what the game object is told to
 * remember and what the jail log holds. The first sends go through a table of calls and expected
 * bytes. The log tests move the global program folder and clock to test objects and put them back
 * afterwards. The repeat tests skip the table and look straight into the throttled queue, because
 * they also check the returned flag.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/client_socket.h"
#include "platform/clock.h"
#include "platform/date_time_text.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "testkit/request_table.h"
#include "testkit/temp_folder.h"
#include "testkit/wire_frames.h"

TEST(GmRequests, EachRequestHasItsExactBytesAndIsRemembered) {
  FakeMsgSenderGame game;
  ExpectRequestBytes({
      {"command, empty window text: six bytes", [](auto& s) { s.SendGmCommand(1000, 15); },
       Hex("73 E8 03 00 00 0F")},
      {"command with text", [](auto& s) { s.SendGmCommandText(1000, 3, "why"); },
       Hex("73 E8 03 00 00 03") + "why"},
      {"with value", [](auto& s) { s.SendGmCommandWithValue(1000, 4, 0x0102); },
       Hex("73 E8 03 00 00 04 02 01 01")},
      {"with value and byte", [](auto& s) { s.SendGmCommandWithValueByte(1000, 4, 7, 9); },
       Hex("73 E8 03 00 00 04 07 00 09")},
      {"jail", [](auto& s) { s.SendGmJail(1000, 6, 3); }, Hex("73 E8 03 00 00 06 03")},
  });
  // Each send overwrites the remembered request, so these values come from the last row, the jail:
  // its 3 days appear as the value.
  EXPECT_EQ(game.Gm.Target, 1000);
  EXPECT_EQ(game.Gm.Command, 6);
  EXPECT_EQ(game.Gm.Value, 3);

  // Set only now, because the first table expects SendGmCommand to add no text.
  game.GmText = "note";
  ExpectRequestBytes({{"command with the window's text", [](auto& s) { s.SendGmCommand(5, 1); },
                       Hex("73 05 00 00 00 01") + "note"}});
  EXPECT_EQ(game.Gm.Text, "note");
}

class JailLog : public ::testing::Test {
protected:
  void SetUp() override {
    // Saved before it is replaced, since ProgramFolder is a global that outlives the fixture.
    FSaved = ProgramFolder;
    ProgramFolder = FFolder.Path();
    SetClock(&FClock);
  }
  void TearDown() override {
    // The test clock is a member and dies with the fixture, so the global clock must stop pointing
    // to it first.
    SetClock(nullptr);
    ProgramFolder = FSaved;
  }
  std::string LogPath() const { return ProgramFolder + "ZOV_GM_Prison.txt"; }
  void Jail(const std::string& Address) {
    ExpectRequestBytes({{"jail",
                         [&](auto& s) {
                           // Set just before the send, because SendGmJail reads the address from
                           // the socket at that moment.
                           Commute->FGameSocket->Address = Address;
                           s.SendGmJail(1000, 6, 3);
                         },
                         Hex("73 E8 03 00 00 06 03")}});
  }
  // Repeats the log's line format, with the target and days that Jail sends; the line end is the
  // one WriteLine adds.
  std::string Record(const std::string& Server) const {
    return Server + "   ID:1000" + GB("    被关时间:") +
           DateTimeToStr(EncodeDateTime(FClock.Now())) + GB("    天数: ") + "3" + GB("天") +
           "\r\n";
  }

  TempFolder FFolder;
  TestClock FClock;
  FakeMsgSenderGame FGame;
  std::string FSaved;
};

// Jail still checks the request bytes here, so the test shows that an unlisted id loses the record
// but not the request.
TEST_F(JailLog, OnlyTheListedStaffWriteIt) {
  FGame.OwnId = 500;
  Jail("10.0.0.7");
  EXPECT_FALSE(Files::FileExists(LogPath()));
}

TEST_F(JailLog, RecordsCarryTheServerNameBeforeTheAddress) {
  Files::WriteAllAtomic(ProgramFolder + "server.ini",
                        "East**10.0.0.5*7000\r\nWest**10.0.0.7*7000\r\n");
  FGame.OwnId = 1;
  Jail("10.0.0.7");
  Jail("10.9.9.9");  // no line holds the address: an empty server name
  // Both records must be there in call order, which shows that the second jail appends to the log.
  EXPECT_EQ(Files::ReadAll(LogPath()), Record("West") + Record(""));
}

namespace {

class GmRepeatRequests : public ::testing::Test {
protected:
  // A wrong queue length comes back as text such as "count 2", so the failed comparison shows it.
  // The queue is emptied only when it held exactly one request.
  std::string TakeOne() {
    if (C.FThrottledQueue.size() != 1) return "count " + std::to_string(C.FThrottledQueue.size());
    std::string one = C.FThrottledQueue.front();
    C.FThrottledQueue.clear();
    return one;
  }

  // Declared before the sender, which is constructed from it; members are initialised in
  // declaration order.
  Twb_Commute C;
  Twb_MsgSender S{C};
};

}  // namespace

TEST_F(GmRepeatRequests, RepeatOfTheLastGmCommandByCommand) {
  struct Case {
    uint8_t Command;
    bool Inner;
    std::string Bytes;  // empty: nothing is sent
  } cases[] = {
      {0, true, ""},
      {10, true, ""},
      {17, true, ""},
      {19, true, ""},
      {22, true, ""},
      {255, true, ""},
      {5, false, Hex("73 2A 00 00 00 05 2C 01 01")},
      {8, false, Hex("73 2A 00 00 00 08 61 62")},
      {9, false, Hex("73 08 00 00 00 09")},
      {12, true, Hex("73 2A 00 00 00 0C 2C 01 07")},
      {12, false, ""},
      {13, true, Hex("73 2A 00 00 00 0D 61 62")},
      {13, false, ""},
      {14, false, Hex("73 00 00 00 00 0E 61 62")},
      {16, false, Hex("73 0F 00 00 00 10")},
      {18, false, Hex("73 2A 00 00 00 11")},
      {21, false, Hex("73 2A 00 00 00 14")},
      {1, false, Hex("73 2A 00 00 00 01")},
      {20, false, Hex("73 2A 00 00 00 14")},
  };
  for (const Case& c : cases) {
    // Converted to int so that the trace shows a number and not a character.
    SCOPED_TRACE(int(c.Command));
    // Target 42 appears in the rows as 2A, value 300 as 2C 01, the text as 61 62 and the extra
    // byte as 07.
    const bool sent = S.SendGmRepeat(c.Command, 42, 300, "ab", 7, c.Inner);
    EXPECT_EQ(sent, !c.Bytes.empty());
    if (c.Bytes.empty()) {
      EXPECT_TRUE(C.FThrottledQueue.empty());
    }
    else
      EXPECT_EQ(TakeOne(), c.Bytes);
    // Drops whatever a failed row left behind, so that it cannot upset the next one.
    C.FThrottledQueue.clear();
  }
}
