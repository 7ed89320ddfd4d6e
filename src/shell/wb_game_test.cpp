#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/hox_log.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "shell/wb_game.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"

namespace {

std::vector<std::string> LogFiles() {
  std::vector<std::string> names;
  for (const std::string& name : Files::ListDirectory("log"))
    if (name != "." && name != "..") names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(ShellLogs, StartUpMakesTheThreeLogsInOrder) {
  TempFolder temp;
  ScopedWorkingFolder cwd(temp.Native());
  ScopedTestClock clock(LocalTime{2024, 3, 7, 9, 5, 2, 942});
  InitShellLogs();
  ASSERT_TRUE(Files::DirectoryExists("log"));
  // Each log waits 100 ms when made, so the names are 100 ms apart.
  EXPECT_EQ(LogFiles(), (std::vector<std::string>{"ErrorLog_2024_3_7_9_5_3_42.log",
                                                  "Log_2024_3_7_9_5_3_242.log",
                                                  "WarningLog_2024_3_7_9_5_3_142.log"}));

  LogError("bad");
  LogInfo("hello");
  EXPECT_EQ(Files::ReadAll(ErrorLog->FileName()),
            "[2024/3/7 9:5:3.242] \xA1\xBE" "Error" "\xA1\xBF" "bad\r\n");
  EXPECT_EQ(Files::ReadAll(GeneralLog->FileName()), "[2024/3/7 9:5:3.242] hello\r\n");
  EXPECT_EQ(Files::FileSize(WarningLog->FileName()), 0);

  FreeShellLogs();
  EXPECT_FALSE(ErrorLog || WarningLog || GeneralLog);
  EXPECT_NO_THROW(LogError("after shut-down"));  // skipped
  EXPECT_NO_THROW(LogInfo("after shut-down"));

  // A second start finds the folder and adds three files beside the old ones.
  InitShellLogs();
  EXPECT_EQ(LogFiles().size(), 6u);
  FreeShellLogs();
}

TEST(ShellLogs, AFailedWriteDoesNotReachTheCaller) {
  TempFolder temp;
  ScopedWorkingFolder cwd(temp.Native());
  ScopedTestClock clock(LocalTime{2024, 3, 7, 23, 59, 59, 0});
  InitShellLogs();
  // The day changes while the folder is gone: the new file cannot be opened.
  std::filesystem::remove_all(temp.Native() + "/log");
  clock->Advance(2000);
  EXPECT_NO_THROW(LogError("lost"));
  EXPECT_NO_THROW(LogInfo("lost"));
  // Once the folder is back, the next line reaches a new file.
  Files::CreateDirectory("log");
  LogInfo("back");
  EXPECT_EQ(Files::ReadAll(GeneralLog->FileName()), "[2024/3/8 0:0:1.300] back\r\n");
  FreeShellLogs();
}
