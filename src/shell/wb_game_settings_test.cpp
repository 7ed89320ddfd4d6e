/*
 * Checks how the launcher's arguments are parsed and how the display preference bytes are read and
 * written. The command-line tests call ParseLauncherArgs and LauncherUsage directly, so they need
 * no form and no message box. The preference test works through globals: ProgramFolder picks the
 * file, and FullScreenMode and ColorDepthAnswer receive the result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/files.h"
#include "shell/wb_game.h"
#include "testkit/temp_folder.h"

namespace {

using Args = std::vector<std::string>;

// Rows fill these fields by position, so a new field belongs at the end. Port stays text, because
// the parser does not check that it is a number.
struct CommandLineCase {
  const char* What;
  Args Line;
  bool HasHost, HasPort;
  std::string Host, Port, Account, LoginServer;
  bool ShowAgreement;
};

}  // namespace

TEST(CommandLine, Table) {
  // A value option takes the next argument unseen. In "-account -gwsip -gwsport 3" the account
  // becomes "-gwsip" and the index moves past it, so HasHost stays false while the port is still
  // read as 3.
  const CommandLineCase cases[] = {
      {"nothing", {}, false, false, "", "", "", "", false},
      {"both in any case", {"-GWSIP", "1.2.3.4", "-GwsPort", "7000"}, true, true, "1.2.3.4",
       "7000", "", "", false},
      {"last value wins", {"-gwsip", "a", "-gwsport", "1", "-gwsip", "b"}, true, true, "b", "1",
       "", "", false},
      {"value option last is empty", {"-gwsip", "h", "-gwsport", "1", "-account"}, true, true,
       "h", "1", "", "", false},
      {"a non-option between options shifts nothing",
       {"stray", "-gwsip", "h", "junk", "-gwsport", "9", "-lsname", "L"}, true, true, "h", "9", "",
       "L", false},
      {"agreement before", {"-showcontract", "-gwsip", "h", "-gwsport", "2"}, true, true, "h", "2",
       "", "", true},
      {"agreement after", {"-gwsip", "h", "-gwsport", "2", "-SHOWCONTRACT"}, true, true, "h", "2",
       "", "", true},
      {"a value that looks like an option is still the value",
       {"-account", "-gwsip", "-gwsport", "3"}, false, true, "", "3", "-gwsip", "", false},
      {"port without host", {"-gwsport", "3"}, false, true, "", "3", "", "", false},
  };
  for (const CommandLineCase& c : cases) {
    SCOPED_TRACE(c.What);
    const TLauncherArgs a = ParseLauncherArgs(c.Line);
    EXPECT_EQ(a.HasHost, c.HasHost);
    EXPECT_EQ(a.HasPort, c.HasPort);
    EXPECT_EQ(a.Host, c.Host);
    EXPECT_EQ(a.Port, c.Port);
    EXPECT_EQ(a.Account, c.Account);
    EXPECT_EQ(a.LoginServerName, c.LoginServer);
    EXPECT_EQ(a.ShowAgreement, c.ShowAgreement);
  }
}

TEST(CommandLine, ArgumentsNoOptionTakesAreKeptInOrderAndEveryOptionIsListed) {
  const TLauncherArgs a =
      ParseLauncherArgs({"stray", "-gwsip", "h", "--help", "-account", "--hex", "--ticks", "5", "-showcontract"});
  // The unknown "--ticks" claims no value, so "5" is judged on its own and skipped too.
  EXPECT_EQ(a.Skipped, (Args{"stray", "--help", "--ticks", "5"})) << "an option's value is not skipped";
  EXPECT_EQ(a.Account, "--hex");
  const std::string usage = LauncherUsage();
  for (const char* option : {"-gwsip HOST", "-gwsport PORT", "-account ACCOUNT", "-password PASSWORD", "-lsname NAME",
                             "-gwsname NAME", "-showcontract"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

TEST(DisplayPrefs, ReadBytes) {
  TempFolder temp;
  // The preference path is built from this global on each call, so it must be set before the first
  // file access.
  ProgramFolder = temp.Path();
  struct Case {
    const char* What;
    bool Exists;
    std::string Bytes;
    uint8_t FullScreen, Answer;
  } cases[] = {
      {"missing", false, "", 0, 0},
      {"empty", true, "", 0, 0},
      {"one byte 1: full screen, ask", true, std::string("\x01", 1), 1, 0},
      {"7 is window mode", true, std::string("\x07\x01", 2), 0, 1},
      {"both", true, std::string("\x01\x01", 2), 1, 1},
      {"longer file", true, std::string("\x00\x02\x09", 3), 0, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.What);
    Files::DeleteFile(ProgramFolder + "Other.dat");
    if (c.Exists) Files::WriteAllAtomic(ProgramFolder + "Other.dat", c.Bytes);
    // No row expects 9, so a global that ReadDisplayPrefs left unset would fail the row.
    FullScreenMode = 9;
    ColorDepthAnswer = 9;
    ReadDisplayPrefs();
    EXPECT_EQ(FullScreenMode, c.FullScreen);
    EXPECT_EQ(ColorDepthAnswer, c.Answer);
  }
  // A failed write is only logged, so the bytes are read back to prove it.
  WriteDisplayPrefs(1, 0);
  EXPECT_EQ(Files::ReadAll(ProgramFolder + "Other.dat"), std::string("\x01\x00", 2));
  ProgramFolder.clear();
}
