/*
 * Runs the log against a test clock and a temporary working folder, so file names, stamps and
 * contents can be compared exactly. The log's constructor sleeps 100 ms on that clock, so every
 * expected time lies 100 ms after the one a test sets. The clock is then moved by hand to cross
 * midnight or change the date.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/hox_log.h"
#include "platform/clock.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"

namespace {

// The literal is split around the word because a hex escape takes every hex digit that follows,
// and the E would be read as part of the byte before it.
const std::string ErrorMark = "\xA1\xBE" "Error" "\xA1\xBF";  // 【Error】 in GB bytes

// A working folder with an empty "log" folder in it.
class LogFolder {
public:
  // FTemp is declared before FCwd, so the folder exists when FCwd needs its path, and the working
  // folder is restored before FTemp is destroyed.
  LogFolder() : FCwd(FTemp.Native()) { Files::CreateDirectory("log"); }

private:
  TempFolder FTemp;
  ScopedWorkingFolder FCwd;
};

}  // namespace

TEST(FileLog, NamesTheFileAfterTheMomentWithoutLeadingZeros) {
  struct Case {
    LocalTime created;  // the time before the constructor's 100 ms wait
    const char* name;
  } cases[] = {
      {{2024, 3, 7, 9, 5, 2, 942}, "log\\Log_2024_3_7_9_5_3_42.log"},
      {{2024, 3, 7, 0, 0, 0, 905}, "log\\Log_2024_3_7_0_0_1_5.log"},
      {{2024, 12, 31, 23, 59, 59, 800}, "log\\Log_2024_12_31_23_59_59_900.log"},
  };
  for (const Case& c : cases) {
    LogFolder folder;
    // Must be in place before the log is made, since the log's constructor already waits on the
    // current clock. 9:5:2.942 plus 100 ms is 9:5:3.042, written as 3_42.
    ScopedTestClock clock(c.created);
    TFileLog log;
    EXPECT_EQ(clock->SleptMs(), 100u);
    log.SetFileName("log\\Log", "log");
    EXPECT_EQ(log.FileName(), c.name);
    EXPECT_FALSE(Files::FileExists(c.name));  // naming opens nothing
    log.Open();
    EXPECT_TRUE(Files::FileExists(c.name));
    EXPECT_EQ(Files::FileSize(c.name), 0);
  }
}

TEST(FileLog, LineFormats) {
  LogFolder folder;
  ScopedTestClock clock(LocalTime{2024, 3, 7, 9, 5, 2, 942});
  TFileLog log;
  log.SetFileName("log\\ErrorLog", "txt");
  log.Open();
  log.WriteLine("plain \xCC\xEC", false);
  log.WriteLine("stamped", true);
  // Three hours and 8 ms: the stamp moves from 9:5:3.42 to 12:5:3.50, while the day and so the
  // file stay the same.
  clock->Advance(1000 * 3600 * 3 + 8);
  log.WriteError("broken");
  EXPECT_EQ(log.FileName(), "log\\ErrorLog_2024_3_7_9_5_3_42.txt");
  const std::string written =
      "plain \xCC\xEC\r\n"
      "[2024/3/7 9:5:3.42] stamped\r\n"
      "[2024/3/7 12:5:3.50] " + ErrorMark + "broken\r\n";
  EXPECT_EQ(Files::ReadAll(log.FileName()), written);

  // Opening a file that exists appends to it.
  log.Close();
  log.Open();
  log.WriteLine("again", false);
  EXPECT_EQ(Files::ReadAll(log.FileName()), written + "again\r\n");
}

TEST(FileLog, FirstLineAfterMidnightGoesToANewFile) {
  LogFolder folder;
  ScopedTestClock clock(LocalTime{2024, 3, 7, 23, 59, 59, 800});
  TFileLog log;
  log.SetFileName("log\\Log", "txt");
  log.Open();
  const std::string first = log.FileName();
  log.WriteLine("before", true);  // 23:59:59.900: still the old day
  // From 23:59:59.900 this lands 50 ms past midnight. The day is compared when a line is written,
  // so the name changes with the next line and not here.
  clock->Advance(150);
  EXPECT_EQ(log.FileName(), first);  // nothing written yet after midnight
  log.WriteLine("after", true);
  // The new file is named after the write and always gets the extension "log".
  EXPECT_EQ(log.FileName(), "log\\Log_2024_3_8_0_0_0_50.log");
  EXPECT_EQ(Files::ReadAll(first), "[2024/3/7 23:59:59.900] before\r\n");
  EXPECT_EQ(Files::ReadAll(log.FileName()), "[2024/3/8 0:0:0.50] after\r\n");
}

TEST(FileLog, DayChangeComparesOnlyTheDayOfTheMonth) {
  LogFolder folder;
  ScopedTestClock clock(LocalTime{2024, 5, 5, 10, 0, 0, 0});
  TFileLog log;
  log.SetFileName("log\\Log", "log");
  log.Open();
  const std::string first = log.FileName();
  // Another month but again day 5, so the line goes to the old file.
  clock->SetLocalTime(LocalTime{2024, 6, 5, 11, 0, 0, 0});
  log.WriteLine("a month later", false);
  EXPECT_EQ(log.FileName(), first);
  EXPECT_EQ(Files::ReadAll(first), "a month later\r\n");
  // Any different day starts a new file, even an earlier one.
  clock->SetLocalTime(LocalTime{2024, 6, 4, 11, 0, 0, 0});  // set back a day
  log.WriteLine("yesterday", false);
  EXPECT_NE(log.FileName(), first);
}

TEST(FileLog, FailuresRaiseInOutErrors) {
  LogFolder folder;
  ScopedTestClock clock;
  TFileLog log;
  // Before naming and before opening: no file appears under any name.
  EXPECT_THROW(log.WriteLine("x", false), EInOutError);
  log.SetFileName("log\\Log", "log");
  // Naming alone is not enough; without Open the write is still refused.
  EXPECT_THROW(log.WriteError("x"), EInOutError);
  EXPECT_EQ(Files::ListDirectory("log").size(), 2u);  // "." and ".."
  EXPECT_EQ(Files::ListDirectory(".").size(), 3u);    // "." "..", "log"

  TFileLog missingFolder;
  missingFolder.SetFileName("nolog\\Log", "log");
  // Open creates the file but not its folder, so a missing folder makes it fail.
  EXPECT_THROW(missingFolder.Open(), EInOutError);
  EXPECT_FALSE(missingFolder.IsOpen());
}

TEST(FileLog, FailedRollOverIsTriedAgainByTheNextLine) {
  LogFolder folder;
  ScopedTestClock clock(LocalTime{2024, 3, 7, 23, 59, 59, 0});
  TFileLog log;
  log.SetFileName("log\\Log", "log");
  log.Open();
  // With the file and its folder gone, the move to a new file after midnight cannot succeed.
  ASSERT_TRUE(Files::DeleteFile(log.FileName()));
  ASSERT_TRUE(Files::RemoveDirectory("log"));
  clock->Advance(1000);
  // The old file is closed before the new one is opened, so the failure leaves the log closed and
  // the line unwritten. The move stays pending, which lets the next line try again instead of
  // being refused.
  EXPECT_THROW(log.WriteLine("lost", false), EInOutError);
  EXPECT_FALSE(log.IsOpen());
  Files::CreateDirectory("log");
  // The clock stood at 0:0:0.100; 5 ms more gives the 105 in the name, which shows that the retry
  // takes a new name.
  clock->Advance(5);
  log.WriteLine("kept", false);
  EXPECT_EQ(log.FileName(), "log\\Log_2024_3_8_0_0_0_105.log");
  EXPECT_EQ(Files::ReadAll(log.FileName()), "kept\r\n");

  // Closed on purpose, a log refuses lines again.
  log.Close();
  // The successful retry cleared the pending move, so a closed log counts as not open.
  EXPECT_THROW(log.WriteLine("x", false), EInOutError);
}
