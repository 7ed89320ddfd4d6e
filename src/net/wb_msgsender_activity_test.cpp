/*
 * Pins the bytes that the activity requests put on the wire, where family code 0x98 leads and a
 * sub-code follows. A row names a case, runs one send on the sender it is handed and gives the
 * expected bytes, with an empty string where nothing may go out. The table helper
 * ExpectRequestBytes runs the rows and compares. Besides the plain layouts, the tests cover
 * sub-codes that the general form refuses and a text too long for its length byte, which must
 * throw instead of going out.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/errors.h"
#include "testkit/request_table.h"
#include "testkit/wire_frames.h"

// The general form keeps its payload for sub-code 2 but drops "pp" for 4 and 5. The lantern wish
// sends 1000 as E8 03 00 00, then 3 as 03 00, then the name filled with spaces to eight bytes; a
// ninth byte stops the request. For mahjong the character itself is the sub-code, so ')' goes as
// 0x29 and drops its text, while '+' and '5' keep theirs.
TEST(ActivityRequests, EachRequestHasItsExactBytes) {
  // In the password confirm a length byte stands before both texts, so "ab" goes as 02 61 62. The
  // catch-man result is a word with its low byte first: 0x0203 becomes 03 02.
  ExpectRequestBytes({
      {"general form", [](auto& s) { s.SendActivityCommand(0x02, "pp"); }, Hex("98 02") + "pp"},
      {"sub-code 5 goes alone", [](auto& s) { s.SendActivityCommand(0x05, "pp"); }, Hex("98 05")},
      {"sub-code 4 goes alone", [](auto& s) { s.SendActivityCommand(0x04, "pp"); }, Hex("98 04")},
      {"sub-code 29 is taken", [](auto& s) { s.SendActivityCommand(29, "p"); }, Hex("98 1D") + "p"},
      {"sub-code 90 is taken", [](auto& s) { s.SendActivityCommand(90, "p"); }, Hex("98 5A") + "p"},
      {"sub-code 193 is taken", [](auto& s) { s.SendActivityCommand(193, "p"); }, Hex("98 C1") + "p"},
      {"lantern, 7-byte name padded", [](auto& s) { s.SendLanternWish(1000, 3, "1234567"); },
       Hex("98 01 E8 03 00 00 03 00") + "1234567 "},
      {"lantern, 8-byte name", [](auto& s) { s.SendLanternWish(1, 3, "12345678"); },
       Hex("98 01 01 00 00 00 03 00") + "12345678"},
      {"lantern, 9-byte name: nothing", [](auto& s) { s.SendLanternWish(1, 3, "123456789"); }, ""},
      {"mahjong ')'", [](auto& s) { s.SendMahjongCommand(')', 7, "p"); }, Hex("98 29 03 07")},
      {"mahjong '+'", [](auto& s) { s.SendMahjongCommand('+', 7, "p"); }, Hex("98 2B 03 07") + "p"},
      {"mahjong '5'", [](auto& s) { s.SendMahjongCommand('5', 7, "p"); }, Hex("98 35 03 07") + "p"},
      {"mahjong '*': nothing", [](auto& s) { s.SendMahjongCommand('*', 7, "p"); }, ""},
      {"mahjong '6': nothing", [](auto& s) { s.SendMahjongCommand('6', 7, "p"); }, ""},
      {"password confirm", [](auto& s) { s.SendActivityPasswordConfirm("ab", "pw"); },
       Hex("98 0D 02") + "ab" + Hex("02") + "pw"},
      {"chess 3C", [](auto& s) { s.SendChessPiece3C("c"); }, Hex("98 3C") + "c"},
      {"chess 3D", [](auto& s) { s.SendChessPiece3D("c"); }, Hex("98 3D") + "c"},
      {"chess 3E", [](auto& s) { s.SendChessPiece3E("c"); }, Hex("98 3E") + "c"},
      {"chess 3F", [](auto& s) { s.SendChessPiece3F("c"); }, Hex("98 3F") + "c"},
      {"chess 41", [](auto& s) { s.SendChessPiece41("c"); }, Hex("98 41") + "c"},
      {"chess 42", [](auto& s) { s.SendChessPiece42("c"); }, Hex("98 42") + "c"},
      {"activity item", [](auto& s) { s.SendUseActivityItem("i"); }, Hex("98 96") + "i"},
      {"item on target", [](auto& s) { s.SendActivityItemOnTarget("i"); }, Hex("98 B0") + "i"},
      {"study AA", [](auto& s) { s.SendStudyArtAA(); }, Hex("98 AA")},
      {"go move", [](auto& s) { s.SendGoMove(1, 2); }, Hex("98 51 01 02")},
      {"go mark", [](auto& s) { s.SendGoMark(1, 2, 3, 4); }, Hex("98 52 01 02 03 04")},
      {"go result", [](auto& s) { s.SendGoResult(1, 2, 3, 4, 5); }, Hex("98 50 01 02 03 04 05")},
      {"go answer", [](auto& s) { s.SendGoAnswer(1, 2); }, Hex("98 53 01 02")},
      {"five move", [](auto& s) { s.SendGoBangMove(1, 2); }, Hex("98 70 01 02")},
      {"five mark", [](auto& s) { s.SendGoBangMark(1, 2, 3, 4); }, Hex("98 6F 01 02 03 04")},
      {"five result", [](auto& s) { s.SendGoBangResult(1, 2, 3, 4, 5); },
       Hex("98 6E 01 02 03 04 05")},
      {"five final", [](auto& s) { s.SendGoBangFinal(1, 2, 3, 4, 5, 6); },
       Hex("98 71 01 02 03 04 05 06")},
      {"catch-man result", [](auto& s) { s.SendCatchManResult(0x0203); }, Hex("98 A3 03 02")},
  });
}

// Sub-codes 1, 13, 170 and 176 belong to requests with their own methods (98 01, 98 0D, 98 AA, 98
// B0), so the general form must not send them. 30, 89 and 194 lie right beside the accepted 29, 90
// and 193.
TEST(ActivityRequests, RefusedSubCodesSendNothing) {
  std::vector<TRequestCase> refused;
  // The lambda captures the number by value because it runs only after the loop has ended.
  for (const int subCode : {0, 1, 7, 13, 30, 42, 89, 164, 170, 176, 194, 255})
    refused.push_back({"refused sub-code",
                       [subCode](auto& s) { s.SendActivityCommand(uint8_t(subCode), "p"); }, ""});
  ExpectRequestBytes(refused);
}

TEST(ActivityRequests, OverlongPasswordTextsAreRangeErrors) {
  ExpectRequestBytes({{"256-byte password",
                       [](auto& s) {
                         // The length goes out in one byte, which holds 255 at most, so 256 is the
                         // first size that cannot be written. The empty expectation in the same
                         // row also demands that no half-built request was queued before the
                         // throw.
                         EXPECT_THROW(s.SendActivityPasswordConfirm("a", std::string(256, 'p')),
                                      ERangeError);
                       },
                       ""}});
}
