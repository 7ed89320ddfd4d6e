/*
 * Checks the hot key table as the key-down uses it, the table of cursor tools, and the files that
 * TakeScreenshot writes. A key press goes through HotKeyDown, which asks the stage first and then
 * routes the key over the registered rows until one stops it. The fixtures replace program-wide
 * state (HotKeyGame, the table behind HotKeys, ProgramFolder) and put it back or clear it in their
 * destructors, so tests don't see each other's changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/app.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "testkit/toolkit_harness.h"
#include "ui/cursor_tools.h"
#include "ui/hot_key_game.h"
#include "ui/hot_keys.h"
#include "ui/screenshot.h"
#include "ui/wb_cursor.h"
#include "ui/wb_menu_type.h"

namespace {

constexpr uint8_t Alt = ssAlt, Ctrl = ssCtrl;

// The stage as the key-down asks it: the world, or the opening picture.
class StageOfKeys : public THotKeyGame {
public:
  // Without a registered game HotKeyDown returns false before it looks at the table, so this
  // object has to exist for a key to reach a row.
  StageOfKeys() { HotKeyGame = this; }
  ~StageOfKeys() override { HotKeyGame = nullptr; }
  bool Blocked = false;
  // Any stage but 0 lets keys through to the table; 0 is the opening.
  int32_t StageNumber = 3;
  int32_t Left = 0;
  bool KeysBlocked() override { return Blocked; }
  int32_t Stage() override { return StageNumber; }
  void LeaveOpening() override { ++Left; }
};

// A table of the test's own, in place of the program's for the test.
class HotKeyTableTest : public ::testing::Test {
protected:
  // The members are constructed before this body runs, so the swap parks the program's table in
  // FSaved and puts the fresh one in its place. The destructor swaps back while FSaved still
  // exists, and the test's handlers, which point at this fixture, go with it.
  HotKeyTableTest() { std::swap(HotKeys(), FSaved); }
  ~HotKeyTableTest() override { std::swap(HotKeys(), FSaved); }

  // HotKeyDown takes the key by reference; here it gets the parameter's copy, so a change to it is
  // not seen by the test.
  bool Press(uint16_t Key, uint8_t Shift = 0) { return MenuHandler->HotKeyDown(Key, Shift); }
  // A key that records its name and answers Result.
  void Add(const std::string& Name, THotKeyRow Row, uint16_t First, uint16_t Last, uint8_t Shift,
           THotKeyResult Result) {
    HotKeys().Register({Name, Row, First, Last, Shift, [this, Name, Result](uint16_t, uint8_t) {
                          Calls.push_back(Name);
                          return Result;
                        }});
  }

  ToolkitHarness H;
  StageOfKeys Stage;
  std::vector<std::string> Calls;
  THotKeyTable FSaved;
};

}  // namespace

TEST_F(HotKeyTableTest, RowsAreTestedInTheirOrderWhateverTheRegistrationOrder) {
  // A range of 0 to 0 stands for every key: this row and "any" both run for Home.
  Add("later", THotKeyRow::Later, 0, 0, 0, THotKeyResult::Stop);
  Add("home", THotKeyRow::Home, VK_HOME, VK_HOME, 0, THotKeyResult::Continue);
  // VK_END is 35 and VK_HOME is 36, so this range includes Home and the row runs for that press
  // too.
  Add("end", THotKeyRow::End, VK_END, VK_HOME, 0, THotKeyResult::Continue);
  Add("any", THotKeyRow::MapShown, 0, 0, 0, THotKeyResult::Pass);
  Add("home 2", THotKeyRow::Home, VK_HOME, VK_HOME, 0, THotKeyResult::Continue);
  EXPECT_TRUE(Press(VK_HOME));
  // Rows run by their position in THotKeyRow, and entries of the same row in the order they were
  // registered. Pass and Continue both let the next row run; the Stop of "later" makes the press
  // return true.
  EXPECT_EQ(Calls, (std::vector<std::string>{"any", "end", "home", "home 2", "later"}));
  EXPECT_EQ(HotKeys().List(),
            (std::vector<std::string>{"0 any", "20 end", "21 home", "21 home 2", "22 later"}));
}

TEST_F(HotKeyTableTest, KeyRangeAndHeldShiftBitsSelectTheRows) {
  Add("alt digit", THotKeyRow::Alt1To8, '1', '8', Alt, THotKeyResult::Stop);
  Add("ctrl digit", THotKeyRow::Ctrl1To5, '1', '5', Ctrl, THotKeyResult::Stop);
  struct Case {
    uint16_t Key;
    uint8_t Shift;
    bool Stopped;
    const char* Call;
  } cases[] = {
      {'1', Alt, true, "alt digit"},       {'8', Alt | Ctrl, true, "alt digit"},
      {'9', Alt, false, nullptr},          {'5', Ctrl, true, "ctrl digit"},
      {'6', Ctrl, false, nullptr},         {'1', 0, false, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(1, char(c.Key)) + " shift " + std::to_string(c.Shift));
    Calls.clear();
    EXPECT_EQ(Press(c.Key, c.Shift), c.Stopped);
    EXPECT_EQ(Calls, c.Call ? std::vector<std::string>{c.Call} : std::vector<std::string>{});
  }
}

TEST_F(HotKeyTableTest, TheStageComesBeforeEveryKey) {
  Add("any", THotKeyRow::MapShown, 0, 0, 0, THotKeyResult::Stop);
  Stage.Blocked = true;
  EXPECT_TRUE(Press('A'));
  Stage.Blocked = false;
  Stage.StageNumber = 0;
  EXPECT_TRUE(Press('A'));
  // The blocked press returned before the stage was asked, so it did not count as leaving the
  // opening. The press at stage 0 did, and it was swallowed as well, so the table saw neither.
  EXPECT_EQ(Stage.Left, 1);
  EXPECT_TRUE(Calls.empty());
  Stage.StageNumber = 3;
  EXPECT_TRUE(Press('A'));
  EXPECT_EQ(Calls, std::vector<std::string>{"any"});
}

TEST_F(HotKeyTableTest, ANameOnceAndAHandlerAlways) {
  Add("key", THotKeyRow::F9, VK_F9, VK_F9, 0, THotKeyResult::Stop);
  // The name is taken, and a different row and key don't change that. The refused entry must leave
  // nothing behind, which the F10 press below confirms.
  EXPECT_THROW(Add("key", THotKeyRow::F10, VK_F10, VK_F10, 0, THotKeyResult::Stop), Exception);
  EXPECT_THROW(HotKeys().Register({"empty", THotKeyRow::F9, VK_F9, VK_F9, 0, nullptr}), Exception);
  EXPECT_TRUE(Press(VK_F9));
  EXPECT_FALSE(Press(VK_F10));
  EXPECT_FALSE(HotKeys().Registered("empty"));
}

TEST_F(HotKeyTableTest, TheCtrlKeySwapsOnlyThePkPointer) {
  RegisterToolkitHotKeys(HotKeys());
  MouseCursor->SetShape(10);
  EXPECT_TRUE(Press(VK_CONTROL, Ctrl));
  EXPECT_EQ(MouseCursor->FShape, 2);
  // The pointer has shape 2 by now, so the handler passes and the same press is no longer stopped.
  EXPECT_FALSE(Press(VK_CONTROL, Ctrl));
}

TEST(CursorToolTable, AShapeHasOneToolAndRangesFillEachShape) {
  TCursorTools tools;
  int released = 0;
  // Both ends of the range are included, so shapes 20 and 21 share this tool and 22 has none.
  tools.Register(20, 21, {"work", nullptr, [&] { ++released; }});
  // Shape 21 is already taken, so the overlap is refused. The reversed range on the next line
  // fails with a different exception type.
  EXPECT_THROW(tools.Register(21, {"other", nullptr, nullptr}), Exception);
  EXPECT_THROW(tools.Register(30, 29, {"empty", nullptr, nullptr}), ERangeError);
  ASSERT_TRUE(tools.Find(20));
  ASSERT_TRUE(tools.Find(21));
  EXPECT_FALSE(tools.Find(22));
  // Cancel runs the third field of the tool, here the counter.
  tools.Find(21)->Cancel();
  EXPECT_EQ(released, 1);
  EXPECT_EQ(tools.List(), (std::vector<std::string>{"20 work", "21 work"}));
}

namespace {

class ScreenshotTest : public ::testing::Test {
protected:
  // The harness member is constructed before this body, so its temporary folder exists when
  // ProgramFolder is pointed at it.
  ScreenshotTest() {
    FSavedProgramFolder = ProgramFolder;
    ProgramFolder = H.Folder.Path();
  }
  ~ScreenshotTest() override { ProgramFolder = FSavedProgramFolder; }
  // The blue, green and red bytes of pixel (X, Y) of a bottom-up 24-bit BMP.
  static std::vector<int> BmpPixel(const std::string& Bytes, int32_t X, int32_t Y) {
    // The header takes 54 bytes and a row 800 * 3 = 2400. The bottom row, 599, comes first, so
    // pixel (1, 599) starts at 54 + 0 + 3 = 57.
    const size_t row = 54 + size_t(599 - Y) * 2400 + size_t(X) * 3;
    // The cast keeps bytes above 127 from turning negative where char is signed.
    return {uint8_t(Bytes[row]), uint8_t(Bytes[row + 1]), uint8_t(Bytes[row + 2])};
  }

  ToolkitHarness H;
  std::string FSavedProgramFolder;
  std::vector<int32_t> Kinds;
};

}  // namespace

TEST_F(ScreenshotTest, TakesTheNextFreeNumberAndMarksThePixels) {
  Files::CreateEmptyFile(ProgramFolder + "bmp10001.bmp");
  // The upper-case name also counts as taken, since the file lookup ignores case. Numbers 10001
  // and 10002 are therefore used up and the shot gets 10003.
  Files::CreateEmptyFile(ProgramFolder + "BMP10002.bmp");
  TScreenshot shot;
  shot.ServerAddress = "10.0.0.1";
  shot.Taken = [&](const std::string&, int32_t Kind, double) { Kinds.push_back(Kind); };
  TakeScreenshot(shot);
  ASSERT_TRUE(Files::FileExists(ProgramFolder + "bmp10003.bmp"));
  EXPECT_EQ(Kinds, std::vector<int32_t>{1});

  // The frame is black: below the texts the rows alternate between the two
  // patterns from column 0.
  const std::string bytes = Files::ReadAll(ProgramFolder + "bmp10003.bmp");
  // Stops the test here if the size is wrong, because BmpPixel indexes the bytes without a check
  // of its own.
  ASSERT_EQ(bytes.size(), 54u + 600 * 2400);
  // The two lines of text take rows 0 to 31, so rows 40 and 599 hold just the mark.
  for (int32_t y : {40, 599})
    for (int32_t x : {0, 2, 798}) {
      // On black, an even column raises blue and red from 0 to 1 and leaves green at 0; an odd
      // column does the reverse.
      EXPECT_EQ(BmpPixel(bytes, x, y), (std::vector<int>{1, 0, 1})) << x << "," << y;
      EXPECT_EQ(BmpPixel(bytes, x + 1, y), (std::vector<int>{0, 1, 0})) << x + 1 << "," << y;
    }
  // The date and time are written in blue at the top.
  int32_t blue = 0;
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 200; ++x) blue += BmpPixel(bytes, x, y)[0] >= 254;
  EXPECT_GT(blue, 0);
}

TEST_F(ScreenshotTest, NamedShotWithoutServerListIsStillSaved) {
  // A game master's screenshot during a battle of kind 6 goes to a folder
  // named by date, server and battle; a missing server list names no server.
  TScreenshot shot;
  shot.Named = true;
  shot.InBattle = true;
  shot.BattleNumber = 321;
  shot.Taken = [&](const std::string&, int32_t Kind, double) { Kinds.push_back(Kind); };
  // The temporary folder has no server.ini, so the name lookup throws. TakeScreenshot catches
  // that, leaves the server name empty and goes on to save.
  TakeScreenshot(shot);
  const LocalTime now = CurrentClock().Now();
  // The empty server name leaves two hyphens side by side: month 3 and day 5 give the folder
  // "3-5--321", and its first file is "3-5--321_10001.bmp".
  const std::string folder = std::to_string(now.Month) + "-" + std::to_string(now.Day) + "--321";
  EXPECT_TRUE(Files::FileExists(ProgramFolder + folder + "\\" + folder + "_10001.bmp"));
  // A shot taken in battle is reported as kind 2, one outside as kind 1.
  EXPECT_EQ(Kinds, std::vector<int32_t>{2});
}
