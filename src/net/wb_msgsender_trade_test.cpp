/*
 * Pins the bytes of the bank, trade, auction, post office, bounty and jail requests, then the
 * cases in which a request is held back. Both tests use the same table form, where an empty string
 * expects no output. The second one runs with a fake game whose flags switch the refusals on.
 */
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/gb_text.h"
#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

TEST(TradeRequests, EachRequestHasItsExactBytes) {
  // Rows written as plain text are requests of one character: "4" is byte 34 and "e" is byte 65.
  // The trade item row shows the inner length 04 00 between the slot and the two words. Many rows
  // follow each other through the shared NetWriter, so bytes left over from an earlier trade
  // request would show up in a later row.
  ExpectRequestBytes({
      {"bank deposit", [](auto& s) { s.SendBankMoney(0, 1000); }, Hex("21 00 E8 03 00 00")},
      {"bank with text", [](auto& s) { s.SendBankMoneyWithText(2, 5, "tx"); },
       Hex("21 02 05 00 00 00") + "tx"},
      {"bank item", [](auto& s) { s.SendBankItemMove(1, 0x1234, 3, 4, 0x0506); },
       Hex("22 01 34 12 03 00 04 06 05")},
      {"bank account", [](auto& s) { s.RequestBankAccount(); }, Hex("23")},
      {"bank query", [](auto& s) { s.SendBankQuery(0x0102, 3, 4); }, Hex("71 02 01 03 00 04")},
      {"trade invite", [](auto& s) { s.SendTradeInvite(1000); }, Hex("1C 01 01 E8 03 00 00")},
      {"trade action", [](auto& s) { s.SendTradeStep(2); }, Hex("1C 01 02 02")},
      {"trade item", [](auto& s) { s.SendTradeItem(5, 0x1234, 2, 7, 8); },
       Hex("1C 01 03 05 04 00 34 12 02 00 07 08")},
      {"trade money", [](auto& s) { s.SendTradeMoney(300); }, Hex("1C 01 04 2C 01 00 00")},
      {"auction open", [](auto& s) { s.SendAuctionOpen(); }, "4"},
      {"auction closed", [](auto& s) { s.SendAuctionClosed(); }, Hex("24 02")},
      {"auction choice", [](auto& s) { s.SendAuctionChoice(3, 9); }, Hex("36 03 09 00 00 00")},
      {"auction item", [](auto& s) { s.SendAuctionItem(1, 2, 3, 4, 5, 6); },
       Hex("35 01 02 00 03 00 04 05 06 00 00 00")},
      {"hire entry", [](auto& s) { s.SendHireEntry(1, 77); }, Hex("43 01 4D 00 00 00")},
      {"post office", [](auto& s) { s.SendPostOfficeJob(1, 2, 3); }, Hex("3C 01 00 02 00 03")},
      {"bounty, empty text", [](auto& s) { s.SendBountyPost("", 5); }, Hex("64 00 05 00 00 00")},
      {"bounty", [](auto& s) { s.SendBountyPost("ab", 5); }, Hex("64 02 61 62 05 00 00 00")},
      {"bounty list", [](auto& s) { s.RequestBountyList(); }, "e"},
      {"jail list", [](auto& s) { s.RequestJailList(2); }, Hex("8B 01 02 00")},
      {"jail bail", [](auto& s) { s.SendJailBail(1, 1000); }, Hex("8B 02 01 00 E8 03 00 00")},
      {"jail value", [](auto& s) { s.SendJailValue(4); }, Hex("8B 03 04 00 00 00")},
  });
}

TEST(TradeRequests, LocksAndStaffRefuse) {
  FakeMsgSenderGame game;
  // The two flags act on different requests: the money lock stops the bank account request and the
  // staff flag stops the trade invite. The bounty row depends on neither, as its text is one byte
  // too long.
  game.MoneyLock = true;
  game.Staff = true;
  ExpectRequestBytes({
      {"bank account, money locked", [](auto& s) { s.RequestBankAccount(); }, ""},
      {"trade invite from staff", [](auto& s) { s.SendTradeInvite(1000); }, ""},
      {"bounty text over 255 bytes",
       [](auto& s) { EXPECT_THROW(s.SendBountyPost(std::string(256, 'b'), 1), ERangeError); },
       ""},
  });
  // Exactly one notice is expected: the money lock reports its refusal, while the barred invite
  // and the overlong bounty text add none.
  EXPECT_EQ(game.Notices, std::vector<std::string>{GB("钱装上锁，请开通手机锁")});
}
