// An answer to a confession the board lists is sent as a personal letter.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "chat/pelk_mailpickers.h"
#include "events/confession.h"
#include "net/wb_netcommon.h"
#include "platform/errors.h"
#include "social/sect/sect_mail.h"
#include "testkit/mail_bodies.h"
#include "testkit/mail_compose_fixture.h"
#include "testkit/mail_windows_fixture.h"
#include "testkit/table_writers.h"
#include "text/CVCode.h"
#include "text/CommonIni.h"

using namespace MailBodies;

TEST_F(MailCompose, AConfessionAnswerTheBoardListsGoesWithoutItsKind) {
  TConfessionEntry& entry = ConfessionBoard[3];
  entry = TConfessionEntry();
  // Names are stored behind a length byte: byte 8 holds 2 for "jy", the name the first letter
  // below is addressed to, and byte 272 holds 4 for "Hero".
  entry.Bytes[8] = 2, entry.Bytes[9] = 'j', entry.Bytes[10] = 'y';
  entry.Bytes[272] = 4, entry.Bytes[273] = 'H', entry.Bytes[274] = 'e', entry.Bytes[275] = 'r', entry.Bytes[276] = 'o';
  entry.Bytes[281] = 1;
  const std::string answer = "Re:" + GB("情人节告白信");
  Write("jy", answer, "t", mkConfession).Send();
  EXPECT_EQ(SentLetterRequest(answer, "t"), "\x37\xFF\x01" + ByteLenString("jy"));
  // Not on the board (another poster): the kind request goes first.
  Write("zz", answer, "t", mkConfession).Send();
  const std::vector<std::string> sent = Sent();
  ASSERT_EQ(sent.size(), 2u);
  EXPECT_EQ(sent[0], "\x31\xAA\x02\x02");
  // Only the first five bytes are compared: the three-byte header, the name's length 2 and the
  // first letter of "zz".
  EXPECT_EQ(sent[1].substr(0, 5), "\x37\xFF\x01\x02z");
  // The board is global and outlives the test, so the slot is blanked to keep this entry out of
  // later tests.
  ConfessionBoard[3] = TConfessionEntry();
}
