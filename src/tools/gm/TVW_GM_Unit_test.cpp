// The game masters' answers: the mute notices and the battle counts (140),
// a player's address (141), the locked players (156), a player's record
// (172 sub-code 1) in the attribute window and the monitor log.
#include "tools/gm/TVW_GM_Unit.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "shell/receive_handlers.h"
#include "shell/tables/item_table.h"
#include "shell/receive_table.h"
#include "shell/wb_game.h"
#include "shell/wb_stage.h"
#include "shell/wb_stage_type.h"
#include "testkit/chat_window.h"
#include "testkit/data_folder.h"
#include "testkit/player_dump.h"
#include "text/ChineseCharactersConvert.h"
#include "tools/gm/TVW_LockForm.h"
#include "ui/wb_menu_type.h"

namespace {

using Lines = std::vector<std::string>;

// Feeds raw message bodies through the filled receive table, so a test covers the registration of
// a code as well as its handler. The list windows are made by the answers themselves, which is why
// the tests first check that one exists.
class GmAnswerMessages : public ::testing::Test {
protected:
  void SetUp() override {
    RegisterAllHandlers(Table);
    StageCtrl = std::make_unique<Twb_StageCtrl>();
    MenuHandler = std::make_unique<Twb_MenuHandler>();
    MakeChatWindow();
  }
  void TearDown() override {
    // The two permissions, GmState and the window pointers are globals; left as they are, they
    // would reach the next test.
    SpeechAllowed = PublicSpeechAllowed = 1;
    GmState = TGmState();
    VW_ShowAtrForm.reset();
    VW_LockForm.reset();
    Form1.reset();
    FreeChatWindow();
    MenuHandler.reset();
    StageCtrl.reset();
  }
  void Receive(int Code, const std::string& Body) { Table.Dispatch(*StageCtrl, Code, Body); }
  Lines Notices() const {
    Lines texts;
    for (const auto& n : QueuedNotices()) texts.push_back(n.Text);
    return texts;
  }
  const Lines& AtrLines() const { return VW_ShowAtrForm->FLines; }
  // Whether the attribute window holds Line.
  bool Shows(const std::string& Line) const {
    for (const std::string& l : AtrLines())
      if (l == Line) return true;
    return false;
  }
  // A missing line gives the number of lines, so a result below AtrLines().size() means that the
  // line is shown.
  size_t IndexOf(const std::string& Line) const {
    for (size_t i = 0; i < AtrLines().size(); ++i)
      if (AtrLines()[i] == Line) return i;
    return AtrLines().size();
  }
  // The attribute monitor switched on.
  void MonitorOn(int32_t Minutes) {
    // The log needs both settings: with no Form1, or with its flag off, the handler leaves the
    // file alone whatever the minutes.
    Form1 = std::make_unique<TForm1>(App, std::vector<std::string>{});
    Form1->FGmReportOn = 1;
    GmState.FMonitorMinutes = Minutes;
  }
  ReceiveTable Table;
  HeadlessApp App;
};

// Sub-codes 1 and 3 give the same notice, so only the flags tell them apart. Starting sub-code 4
// from both taken would reveal it if it lifted one.
TEST_F(GmAnswerMessages, MuteNoticesSetAndLiftTheTwoPermissions) {
  struct Case {
    uint8_t Sub, Speech, Public;
    const char* Text;
  } cases[] = {{1, 0, 1, "您已经被禁言了"}, {3, 1, 0, "您已经被禁言了"}, {2, 1, 1, "您已经被解言了"},
               {4, 0, 0, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Sub));
    // Sub-code 2 lifts both; the others start from both allowed, 4 from both taken.
    SpeechAllowed = PublicSpeechAllowed = c.Sub == 2 || c.Sub == 4 ? 0 : 1;
    QueuedNotices().clear();
    Receive(140, std::string(1, char(c.Sub)));
    EXPECT_EQ(SpeechAllowed, c.Speech);
    EXPECT_EQ(PublicSpeechAllowed, c.Public);
    EXPECT_EQ(Notices(), c.Text ? Lines{GB(c.Text)} : Lines{});
  }
}

TEST_F(GmAnswerMessages, BattleCountsFillSixSlotsAnEmptyLineAndTheSum) {
  // The length 7 is given because the body holds zero bytes, where a plain literal would end. 0A
  // 00 01 reads as value 10 with count 1, and 14 00 02 as value 20 with count 2. The last line
  // adds the values only, which gives 30.
  Receive(140, std::string("\x05\x0A\x00\x01\x14\x00\x02", 7));
  ASSERT_TRUE(VW_ShowAtrForm);
  const std::string zero = GB("获得实战:") + "0" + GB(" 场次") + "0";
  EXPECT_EQ(AtrLines(), (Lines{GB("获得实战:") + "10" + GB(" 场次") + "1", GB("获得实战:") + "20" + GB(" 场次") + "2",
                               zero, zero, zero, zero, "", GB("获得总实战:") + "30"}));
  EXPECT_EQ(VW_ShowAtrForm->FCount, 8);
  EXPECT_TRUE(VW_ShowAtrForm->FVisible);
  EXPECT_EQ(VW_ShowAtrForm->FRows, 8);
}

TEST_F(GmAnswerMessages, BrokenBattleCountsShowNothing) {
  struct Case {
    const char* Why;
    // Seven entries are 21 bytes behind the sub-code, one entry more than the window has slots.
    // The bytes 00 01 read as 256, the first value past the limit.
    std::string Body;
    bool Throws;
  } cases[] = {
      {"no entries", std::string("\x05", 1), false},
      {"a part entry only", std::string("\x05\x0A\x00", 3), false},
      {"seven entries", "\x05" + std::string(21, '\x01'), true},
      {"a value above 255", std::string("\x05\x00\x01\x01", 4), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Why);
    if (c.Throws) { EXPECT_ANY_THROW(Receive(140, c.Body)); }
    else Receive(140, c.Body);
    // This holds after a throw too, as the entries are checked before the window is made.
    EXPECT_FALSE(VW_ShowAtrForm);
  }
  // A part entry after whole ones is left out.
  Receive(140, std::string("\x05\x0A\x00\x01\x14", 5));
  ASSERT_TRUE(VW_ShowAtrForm);
  EXPECT_EQ(AtrLines().back(), GB("获得总实战:") + "10");
}

// Three id bytes are too few, and four FF bytes read as -1. Neither message adds a notice, so the
// count stays at 1.
TEST_F(GmAnswerMessages, AnAddressIsANoticeAndAShortOrNegativeIdIsRefused) {
  Receive(141, std::string("\x4D\x00\x00\x00", 4) + "10.0.0.5");
  EXPECT_EQ(Notices(), Lines{"77 IP: 10.0.0.5"});
  EXPECT_ANY_THROW(Receive(141, std::string("\x4D\x00\x00", 3)));
  EXPECT_ANY_THROW(Receive(141, std::string("\xFF\xFF\xFF\xFF", 4) + "1.2.3.4"));
  EXPECT_EQ(Notices().size(), 1u);
}

// Builds one seven-byte entry in the layout HandleLockedList reads: the id, the reason code, then
// the time with its low byte first, so 300 becomes 2C 01.
std::string Locked(int32_t Id, uint8_t Reason, uint16_t Time) {
  std::string e(7, '\0');
  for (int i = 0; i < 4; ++i) e[size_t(i)] = char(uint32_t(Id) >> (8 * i));
  e[4] = char(Reason);
  e[5] = char(Time & 0xFF);
  e[6] = char(Time >> 8);
  return e;
}

TEST_F(GmAnswerMessages, LockedPlayersKeepThePreviousReasonForAnUnknownCode) {
  // Code 0 comes first with no reason before it, so in the line of 5 the spaces on both sides of
  // the reason meet. Code 13 is past the table of 12 and keeps the reason of code 6. The last
  // three bytes make no whole entry and are left out.
  Receive(156, Locked(5, 0, 1) + Locked(7, 6, 300) + Locked(8, 13, 2) + "\x01\x02\x03");
  ASSERT_TRUE(VW_LockForm);
  EXPECT_EQ(VW_LockForm->FLines, (Lines{"5       1", "7    " + GB("加速器") + "   300",
                                        "8    " + GB("加速器") + "   2"}));
  EXPECT_EQ(VW_LockForm->FCount, 3);
  EXPECT_TRUE(VW_LockForm->FVisible);
}

TEST_F(GmAnswerMessages, AShorterListWhileScrolledDownShowsNoRowPastItsEnd) {
  std::string many;
  for (int i = 0; i < 30; ++i) many += Locked(i, 1, 0);
  Receive(156, many);
  VW_LockForm->FTopRow = 18;  // scrolled to the end
  Receive(156, many.substr(0, 20 * 7));
  // With 12 rows on show, 20 lines allow a top row of 8 at most, so the old 18 is pulled back. Two
  // lines fit whole, which brings the top row to 0 and the row count to 2.
  EXPECT_EQ(VW_LockForm->FTopRow, 8);
  EXPECT_EQ(VW_LockForm->FRows, 12);
  Receive(156, Locked(1, 2, 0) + Locked(2, 2, 0));
  EXPECT_EQ(VW_LockForm->FTopRow, 0);
  EXPECT_EQ(VW_LockForm->FRows, 2);
}

// The percent is points * 100 / ((level + 4) * (level + 4) * 10), rounded down: level 0 with 80
// points gives 8000 / 160 = 50. Period 4 and skill 12 are out of range, and without a mark or a
// name the level and points show nothing.
TEST(LifeSkillProgress, PeriodMarkSkillNameLevelAndPercent) {
  struct Case {
    TLifeSkillProgress Entry;
    std::string Text;
  } cases[] = {
      {{1, 1, 5, 162}, GB("(日)_伐木 等级:") + "5/20%"},
      {{3, 11, 0, 80}, GB("(星)_厨师 等级:") + "0/50%"},
      {{0, 3, 1, 50}, GB("_织布 等级:") + "1/20%"},
      {{2, 0, 1, 0}, GB("(月) 等级:") + "1/0%"},
      {{0, 0, 9, 100}, ""},
      {{4, 12, 9, 100}, ""},
      // Points × 100 beyond 32 bits.
      {{1, 2, 0, 0xFFFFFFFFu}, GB("(日)_木匠 等级:") + "0/2684354559%"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLifeSkillProgress(c.Entry), c.Text);
}

// A name whose cut falls inside a double-byte character loses that
// character whole.
TEST_F(GmAnswerMessages, TheNameLineIsCutAtACharacterBoundary) {
  TPlayerDumpWriter dump;
  dump.Name("A" + GB("乙乙乙乙乙乙乙乙"));  // 17 bytes: byte 16 splits a character
  Receive(172, dump.Body());
  ASSERT_TRUE(VW_ShowAtrForm);
  // Label and name make 9 + 17 = 26 bytes, one more than the cut at 25, which lands inside the
  // last character. The seven whole ones before it remain.
  EXPECT_EQ(AtrLines()[0], GB("玩家姓名:") + "A" + GB("乙乙乙乙乙乙乙"));
}

TEST_F(GmAnswerMessages, APlayersRecordFillsTheAttributeWindow) {
  TPlayerDumpWriter dump;
  dump.Name("ABCDEFGHIJKLMNOPQRST")  // 20 bytes: the window shows 16
      .U32(0, 77)
      .U32(187, 0xFFFFFFFFu)  // the online time beyond 32 bits
      .U8(79, 9)
      .Item(0, 11, 90)
      .Item(2, 12, 80)
      .Progress(3, 1, 1, 5, 162)
      .Art(20, 6, 3);
  Receive(172, dump.Body());
  ASSERT_TRUE(VW_ShowAtrForm);
  EXPECT_TRUE(VW_ShowAtrForm->FVisible);
  EXPECT_EQ(VW_ShowAtrForm->FCount, int32_t(AtrLines().size()));
  EXPECT_EQ(AtrLines()[0], GB("玩家姓名:") + "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(AtrLines()[1], GB("玩家ID:") + "77");
  // The count times 15 * 60 / 12 is 4294967295 * 75, which a 32-bit product would lose.
  EXPECT_TRUE(Shows(GB("累计上线时间:") + "322122547125"));
  EXPECT_TRUE(Shows(GB("机敏:") + "9"));
  EXPECT_TRUE(Shows(GB("(日)_伐木 等级:") + "5/20%"));
  // rfind with position 0 returns 0 only for a line that starts with the text. This record has no
  // date set, so no line may.
  for (const std::string& line : AtrLines()) EXPECT_NE(line.rfind(GB("可怀孕时间:"), 0), 0u);
  // The art in slot 21 is the first one held.
  const size_t arts = IndexOf(GB("----- 武功 -----"));
  ASSERT_LT(arts + 3, AtrLines().size());
  // Only the start is compared, since the name behind it depends on KFManager.
  EXPECT_EQ(AtrLines()[arts + 1].rfind(GB("特殊武功") + "1:6 ", 0), 0u);
  EXPECT_EQ(AtrLines()[arts + 2], GB("特殊武功") + "1" + GB("等级:") + "3");
  EXPECT_EQ(AtrLines()[arts + 3], GB("=== 拥有武功数量累计:") + "1");
  // Items by position: two are held, so the first two slots are listed.
  const size_t items = IndexOf(GB("----- 物品 -----"));
  // The heading and two item lines end the list exactly, so a third item line would fail here.
  ASSERT_EQ(items + 3, AtrLines().size());
  EXPECT_EQ(AtrLines()[items + 1], ItemName(11) + ":11" + GB("   保存度:") + "90");
  EXPECT_EQ(AtrLines()[items + 2], ItemName(0) + ":0" + GB("   保存度:") + "0");
}

TEST_F(GmAnswerMessages, NoArtsAPregnancyDateAndRecordsThatShowNothing) {
  Receive(172, TPlayerDumpWriter().PregnancyDate(45000.5).Body());
  ASSERT_TRUE(VW_ShowAtrForm);
  const size_t arts = IndexOf(GB("----- 武功 -----"));
  ASSERT_LT(arts + 1, AtrLines().size());
  EXPECT_EQ(AtrLines()[arts + 1], GB("=== 拥有武功数量累计:") + "0");
  EXPECT_LT(IndexOf(GB("可怀孕时间:") + DateTimeToDisplayText(45000.5)), AtrLines().size());
  // Dropped so that the last check can prove that neither of the records below makes a window.
  VW_ShowAtrForm.reset();
  // A record one byte short shows nothing; sub-code 2 is the horses'.
  EXPECT_ANY_THROW(Receive(172, TPlayerDumpWriter().Body().substr(0, 5678)));
  // Whether this message throws is left open; only the missing window counts.
  try {
    Receive(172, "\x02" + std::string(40, '\0'));
  } catch (const std::exception&) {
  }
  EXPECT_FALSE(VW_ShowAtrForm);
}

std::string ReadLog() { return Files::ReadAll(GmMonitorLogPath()); }

TEST_F(GmAnswerMessages, TheMonitorLogAppendsOneDumpPerRecord) {
  ScopedDataFolder data;
  // The fixed clock lets the date line be compared as text and gives both dumps the same length,
  // which the check for twice the size relies on.
  ScopedTestClock clock;  // 7 March 2024 9:05:03.042
  TPlayerDumpWriter dump;
  dump.Name("ABCDEFGHIJKLMNOPQRST").U8(79, 4).Art(0, 31, 2).Art(9, 40, 7).Item(0, 11, 90);
  // Not monitoring: nothing is written.
  Receive(172, dump.Body());
  EXPECT_FALSE(Files::FileExists(GmMonitorLogPath()));
  MonitorOn(5);
  Receive(172, dump.Body());
  const Lines lines = Files::SplitTextLines(ReadLog());
  ASSERT_GT(lines.size(), 10u);
  EXPECT_EQ(lines[0], GB("今天是2024年3月7日现在是9时5分3.42秒"));
  std::string rule;
  for (int i = 0; i < 19; ++i) rule += GB("⌒");
  EXPECT_EQ(lines[1], rule);
  EXPECT_EQ(lines[2], GB("玩家姓名：") + "ABCDEFGHIJKLMNOP");
  EXPECT_EQ(lines[3], GB("玩家ID：") + "0");
  auto has = [&lines](const std::string& Line) {
    for (const std::string& l : lines)
      if (l == Line) return true;
    return false;
  };
  EXPECT_TRUE(has(GB("机敏: ") + "4"));
  EXPECT_TRUE(has(GB("窥_") + "0"));
  // The first nine slots are numbered with full-width digits and the later ones with plain digits.
  // Number 16 is empty and still has its line.
  EXPECT_TRUE(has(GB("特殊武功１：") + "31"));
  EXPECT_TRUE(has(GB("特殊武功１等级：") + "2"));
  EXPECT_TRUE(has(GB("特殊武功10：") + "40"));
  EXPECT_TRUE(has(GB("特殊武功10等级：") + "7"));
  EXPECT_TRUE(has(GB("特殊武功16：") + "0"));
  EXPECT_TRUE(has(ItemName(11) + ":11" + GB("   保存度:") + "90"));
  EXPECT_EQ(lines[lines.size() - 2], GB("　"));
  EXPECT_EQ(lines.back(), GB("　"));
  // The closing CR LF makes the next dump start on a line of its own.
  EXPECT_EQ(ReadLog().substr(ReadLog().size() - 2), "\r\n");
  // A second record is appended after the first.
  const size_t first = ReadLog().size();
  Receive(172, dump.Body());
  EXPECT_EQ(ReadLog().size(), 2 * first);
  // A monitor without an interval empties the log.
  GmState.FMonitorMinutes = 0;
  Receive(172, dump.Body());
  // With the report flag still on and the minutes at 0, the file is emptied but stays in place.
  EXPECT_TRUE(Files::FileExists(GmMonitorLogPath()));
  EXPECT_EQ(ReadLog(), "");
}

}  // namespace
