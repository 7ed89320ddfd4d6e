// A confession letter in the read window is answered as a confession.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "events/confession.h"
#include "platform/errors.h"
#include "testkit/mail_bodies.h"
#include "testkit/mail_list_fixture.h"
#include "testkit/mail_windows_fixture.h"
#include "text/CVCode.h"
#include "ui/wb_featurelists.h"

using namespace MailBodies;

TEST_F(MailWindows, AConfessionLetterIsAnsweredAsAConfession) {
  // Starts above zero so that the 0 expected below can only come from the reply.
  ConfessionListCount = 4;
  ALetter("jy", GB("情人节告白信") + "!");
  // Drops what showing the letter may have sent, leaving the reply's own request to compare.
  Sent();
  ReadMailForm->Reply();
  EXPECT_EQ(Sent(), std::vector<std::string>{"\x31\xAA\x01"});
  EXPECT_EQ(ConfessionListCount, 0);
  ASSERT_TRUE(ConfessionMailForm);
  EXPECT_EQ(ConfessionMailForm->FRecipientEdit->FText, "jy");
  // The quoted subject keeps its padding: 3 bytes of "Re:" and at most 27 of the padded text, 30
  // in all.
  EXPECT_EQ(ConfessionMailForm->FSubjectEdit->FText, "Re:" + Padded(GB("情人节告白信") + "!").substr(0, 27));
  EXPECT_EQ(ConfessionMailForm->FRecipientEdit->FInputEnabled, 0);
  EXPECT_EQ(ConfessionMailForm->FSubjectEdit->FInputEnabled, 0);
  EXPECT_FALSE(PersonalMailForm);
}
