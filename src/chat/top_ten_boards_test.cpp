// The top-ten boards menu and the list window of message 57.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chat/top_ten_boards.h"
#include "engine/wb_util_bytes.h"
#include "shell/tables/sect_constants.h"
#include "testkit/mail_windows_fixture.h"

namespace {

// Both windows live in globals that outlast a test, so the fixture releases them itself between
// tests.
class TopTenBoards : public MailWindowsFixture {
protected:
  void TearDown() override {
    // Each form is unregistered while it still exists, because the handler was given only a raw
    // pointer to it.
    if (Dorv_billboard) MenuHandler->RemoveForm(Dorv_billboard.get());
    if (Dorv_TenBoard) MenuHandler->RemoveForm(Dorv_TenBoard.get());
    Dorv_billboard.reset();
    Dorv_TenBoard.reset();
    MailWindowsFixture::TearDown();
  }
  // A menu left by an earlier call is unregistered before the assignment destroys it. The returned
  // reference lasts until the next OpenMenu, or until a queue flush releases a menu whose row was
  // chosen.
  TDorv_billboard& OpenMenu(uint8_t Kind) {
    if (Dorv_billboard) MenuHandler->RemoveForm(Dorv_billboard.get());
    Dorv_billboard = std::make_unique<TDorv_billboard>();
    MenuHandler->AddForm(Dorv_billboard.get());
    Dorv_billboard->Open(Kind);
    return *Dorv_billboard;
  }
  // A click in the middle of the menu row whose name is Name; the code it
  // asked for, or -1.
  int ClickRow(uint8_t Kind, const std::string& Name) {
    TDorv_billboard& menu = OpenMenu(Kind);
    const auto at = std::find(menu.FNames.begin(), menu.FNames.end(), Name);
    EXPECT_NE(at, menu.FNames.end()) << Name;
    const TRect area = menu.RowArea(int32_t(at - menu.FNames.begin()));
    // A row is 16 pixels high, so Top + 8 is its middle line.
    menu.MouseDown(0, (area.Left + area.Right) / 2, area.Top + 8);
    const std::vector<std::string> sent = Sent();
    // The flush releases the menu after a choice, so menu must not be used below this line.
    MenuHandler->FlushQueues();
    if (sent.size() != 1 || sent[0].size() != 2 || sent[0][0] != 'V') return -1;
    // The cast keeps a code byte of 0x80 or more from turning negative where char is signed; 0xFF
    // would otherwise read as the -1 of a failed click.
    return uint8_t(sent[0][1]);
  }
  // Builds one list entry: a length byte, the name, then the value with its low byte first. The
  // length counts bytes, so the two characters of "甲一" give 4.
  static std::string Entry(const std::string& Name, int64_t Value) {
    return std::string(1, char(Name.size())) + Name + Int64ToStr8(Value);
  }
};

}  // namespace

TEST_F(TopTenBoards, EveryMenuRowAsksForItsListCode) {
  std::vector<int> kind1, kind2, kind3;
  // The names are copied because ClickRow replaces the menu on each call, which would leave a
  // reference dangling.
  const std::vector<std::string> golden = OpenMenu(1).FNames, skills = OpenMenu(2).FNames;
  for (const std::string& name : golden) kind1.push_back(ClickRow(1, name));
  EXPECT_EQ(kind1, (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 10, 40, 41}));  // never 9
  for (const std::string& name : skills) kind2.push_back(ClickRow(2, name));
  EXPECT_EQ(kind2, (std::vector<int>{12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22}));
  const std::vector<std::string> sects = OpenMenu(3).FNames;
  // This has to stop the test on failure, since the fixed index 15 below needs the full list. Sect
  // rows count up from code 23: row 0 gives 23, row 15 gives 38 and row 16, for no sect, gives 39.
  ASSERT_EQ(sects.size(), 17u);
  EXPECT_EQ(sects.back(), GB("无 门 派"));
  EXPECT_EQ(sects[0], GetSectTitle(1));
  for (const std::string& name : sects) kind3.push_back(ClickRow(3, name));
  EXPECT_EQ(kind3.front(), 23);
  EXPECT_EQ(kind3[15], 38);
  EXPECT_EQ(kind3.back(), 39);
  EXPECT_FALSE(Dorv_billboard) << "a chosen row lets the menu go";
}

TEST_F(TopTenBoards, RowsAreCentredInTwoColumnsAndAMissStaysOpen) {
  TDorv_billboard& menu = OpenMenu(2);
  EXPECT_EQ(MenuHandler->FModalForm, &menu);
  EXPECT_EQ(menu.FRowEnd, 11);
  // Row 0: 8 bytes centred in the first 130-pixel column; row 10, the last
  // line of the second column, in the second.
  EXPECT_EQ(menu.RowArea(0), MakeRect(290 + 29, 85 + 55, 290 + 29 + 72, 85 + 71));
  // Lines are 22 pixels apart, so row 10 is the second line of its column and the first column
  // takes nine rows. Its x is 130 + (130 - 72) / 2 = 159 from the menu's left.
  const TRect last = menu.RowArea(10);
  EXPECT_EQ(last, MakeRect(290 + 159, 85 + 55 + 22, 290 + 159 + 72, 85 + 55 + 22 + 16));
  // Right and Bottom lie outside the area, so this is its last pixel. Row 10 of kind 2 asks for 12
  // + 10 = 22, which is 0x16.
  menu.MouseDown(0, last.Right - 1, last.Bottom - 1);
  EXPECT_EQ(Sent(), std::vector<std::string>{std::string("V\x16")}) << "十大厨师, not its neighbour";
  MenuHandler->FlushQueues();
  // The point (295, 90) lies left of and above row 0, which starts at (319, 140).
  OpenMenu(2).MouseDown(0, 290 + 5, 85 + 5);
  EXPECT_TRUE(Sent().empty());
  EXPECT_EQ(Dorv_billboard->FChoice, -1);
  EXPECT_TRUE(Dorv_billboard);
}

TEST_F(TopTenBoards, TheListMessageFillsTenLabelsWithValueHints) {
  std::string body(1, '\x01');
  body += Entry("Ann", 12345) + Entry(GB("甲一"), 0);
  Receive(57, body);
  ASSERT_TRUE(Dorv_TenBoard);
  TDorv_TenBoard& board = *Dorv_TenBoard;
  EXPECT_EQ(board.FTitle, GB("十大恶人"));
  EXPECT_EQ(MenuHandler->FModalForm, &board);
  board.Paint();
  EXPECT_EQ(board.FLabels[0]->FCaption, "Ann");
  EXPECT_EQ(board.FLabels[0]->FHint, "12345");
  EXPECT_EQ(board.FLabels[1]->FCaption, GB("甲一"));
  EXPECT_EQ(board.FLabels[1]->FHint, "") << "value 0 has no hint";
  for (int i = 2; i < 10; ++i) EXPECT_EQ(board.FLabels[i]->FCaption, "") << i;
  // Labels 0 to 4 run down the left column 28 pixels apart, the last at 244; label 5 starts the
  // right column at the first one's height.
  EXPECT_EQ(board.FLabels[4]->FTop, 132 + 28 * 4);
  EXPECT_EQ(board.FLabels[5]->FLeft, 297);
  EXPECT_EQ(board.FLabels[5]->FTop, 132);

  // While the window is open further lists are dropped.
  Receive(57, "\x02" + Entry("Bob", 1));
  EXPECT_EQ(Dorv_TenBoard->FTitle, GB("十大恶人"));
}

TEST_F(TopTenBoards, KindsWithoutATitleAndCutBodies) {
  for (const std::string& body : {std::string(), std::string(1, '\0'), std::string("\x26"),
                                   std::string("\x29")}) {
    Receive(57, body);
    EXPECT_FALSE(Dorv_TenBoard) << body.size();
  }
  // For the sects the message's kind is two below the code the menu asks with: 23 is answered as
  // 21 and 39 as 37.
  EXPECT_EQ(TDorv_TenBoard::TitleOfKind(37), GB("无 门 派"));
  EXPECT_EQ(TDorv_TenBoard::TitleOfKind(21), GetSectTitle(1));
  EXPECT_EQ(TDorv_TenBoard::TitleOfKind(40), GB("十大名官"));

  // A value of 3 bytes counts its missing bytes as 0; a name past the end
  // is cut there.
  Receive(57, std::string("\x28\x03") + "Ann" + std::string("\x01\x02\x00", 3));
  ASSERT_TRUE(Dorv_TenBoard);
  EXPECT_EQ(Dorv_TenBoard->FEntryNames[0], "Ann");
  EXPECT_EQ(Dorv_TenBoard->FEntryValues[0], 0x0201);
  // An open window drops further lists, so it has to be closed and flushed away before the next
  // body can be tested.
  Dorv_TenBoard->Close();
  MenuHandler->FlushQueues();
  ASSERT_FALSE(Dorv_TenBoard);
  // The length byte claims 9 bytes and two follow, so the name takes both and nothing is left for
  // the value.
  Receive(57, std::string("\x28\x09") + "Bo");
  ASSERT_TRUE(Dorv_TenBoard);
  EXPECT_EQ(Dorv_TenBoard->FEntryNames[0], "Bo");
  EXPECT_EQ(Dorv_TenBoard->FEntryValues[0], 0);
}

TEST(SectTitles, BlanksStandBetweenTheCharacters) {
  EXPECT_EQ(GetSectTitle(1), GB("门 派 一"));
  // Titles exist for 1 to 16; a number on either side gives an empty string, not an error.
  EXPECT_EQ(GetSectTitle(0), "");
  EXPECT_EQ(GetSectTitle(17), "");
}
