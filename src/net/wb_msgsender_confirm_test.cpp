/*
 * Drives a sender on a local Twb_Commute and reads the throttled queue directly. One test checks
 * which sub-codes get through, the other that overlong password texts throw and queue nothing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "net/wb_commute.h"
#include "net/wb_msgsender.h"
#include "platform/errors.h"

// Ten calls leave six messages: stall 0 and 51, A3 21 and merge 3 are refused. Merge 4 sends only
// its text, 5 the id and the text, 6 only the id, with -1 as FF FF FF FF.
TEST(MsgSenderConfirm, FamiliesKeepTheirSubCodeRanges) {
  Twb_Commute c;
  Twb_MsgSender s(c);
  s.SendStallCommand(0, "x");
  s.SendStallCommand(51, "x");
  s.SendStallCommand(50, "x");
  s.SendFamilyA3(21, "y");
  s.SendFamilyA3(16, "y");
  s.SendChildCommand(200, "z");
  s.SendOrgMerge(3, 7, "n");
  s.SendOrgMerge(4, 7, "n");
  s.SendOrgMerge(5, 0x01020304, "pw");
  s.SendOrgMerge(6, -1, "ignored");
  const std::vector<std::string> expected = {
      std::string("\xA0\x32x", 3), std::string("\xA3\x10y", 3), std::string("\xA4\xC8z", 3),
      "O\x04n", std::string("O\x05\x04\x03\x02\x01pw", 8), std::string("O\x06\xFF\xFF\xFF\xFF", 6)};
  EXPECT_EQ(std::vector<std::string>(c.FThrottledQueue.begin(), c.FThrottledQueue.end()),
            expected);
}

TEST(MsgSenderConfirm, PasswordTextsLongerThan255BytesAreNotSent) {
  Twb_Commute c;
  Twb_MsgSender s(c);
  const std::string longText(256, 'a');
  EXPECT_THROW(s.SendActivityPasswordConfirm("p", longText), ERangeError);
  EXPECT_THROW(s.SendServicePasswordConfirm(longText, "c"), ERangeError);
  EXPECT_TRUE(c.FThrottledQueue.empty());
}
