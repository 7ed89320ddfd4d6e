/*
 * Tests LoadSettingIni and WriteIniInteger against real files in a temporary working folder. The
 * settings live in four global variables, so the fixture saves them, switches them off for the
 * test and puts them back afterwards. Each test writes an ini text, loads it and compares all four
 * globals through the Settings struct.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/F_IniUnit.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "testkit/temp_folder.h"
#include "testkit/working_folder.h"

namespace {

// The field order matters: Current and the expected values in the tests fill this struct by
// position.
struct Settings {
  bool spOpen;
  int32_t spTime;
  bool kfOpen;
  int32_t kfLevel;
};

Settings Current() { return {SpWugonOpen, SpWugonProcessTime, KongFuTestOpen, KongFuTestSpeedLevel}; }

void Set(const Settings& s) {
  SpWugonOpen = s.spOpen;
  SpWugonProcessTime = s.spTime;
  KongFuTestOpen = s.kfOpen;
  KongFuTestSpeedLevel = s.kfLevel;
}

void ExpectSettings(const Settings& want) {
  const Settings got = Current();
  EXPECT_EQ(got.spOpen, want.spOpen);
  EXPECT_EQ(got.spTime, want.spTime);
  EXPECT_EQ(got.kfOpen, want.kfOpen);
  EXPECT_EQ(got.kfLevel, want.kfLevel);
}

// A working folder with a "setting" folder; restores the four values after.
class SettingFolder : public ::testing::Test {
protected:
  // FSaved takes the globals in the initializer list, before the body clears them. The "setting"
  // folder is created by a relative path, so the working folder must already have been switched by
  // FCwd.
  SettingFolder() : FCwd(FTemp.Native()), FSaved(Current()) {
    Files::CreateDirectory("setting");
    Set({false, 0, false, 0});
  }
  // The globals outlive the fixture; without this, the values loaded by one test would leak into
  // the next.
  ~SettingFolder() override { Set(FSaved); }
  static void WriteSettings(const std::string& text) {
    Files::WriteAllAtomic("setting\\Setting.ini", text);
  }

private:
  // Declaration order matters: FCwd is built from the path of FTemp, and members are destroyed in
  // reverse, so FCwd ends before the folder object it depends on.
  TempFolder FTemp;
  ScopedWorkingFolder FCwd;
  Settings FSaved;
};

}  // namespace

// The limit is INT32_MAX / 1000 = 2147483 seconds: that gives 2147483000 ms, while 2147484 seconds
// would need 2147484000, above 2147483647. A switch value of -1 counts as on because its low byte
// is 255.
TEST_F(SettingFolder, ReadsTheTwoOverrides) {
  struct Case {
    const char* file;
    Settings want;
  } cases[] = {
      {"", {false, 0, false, 0}},
      {"[SpWugon]\r\nSp_Wugon_Open=1\r\nSp_Wugon_ProcessTime=30\r\n", {true, 30000, false, 0}},
      {"[kongfutest]\nplaying_kongfuf_open=1\ntest_kongfufsplv=7\n", {false, 0, true, 7}},
      // The switches are one byte: 256 is off, 257 on.
      {"[SpWugon]\nSp_Wugon_Open=256\n[KongFuTest]\nPlaying_KongFuF_Open=256\n", {false, 0, false, 0}},
      {"[SpWugon]\nSp_Wugon_Open=257\n[KongFuTest]\nPlaying_KongFuF_Open=-1\n", {true, 0, true, 0}},
      // The speed level passes unchanged; a value that is no integer reads as 0.
      {"[KongFuTest]\nTest_KongFuFSPLV=-3\n[SpWugon]\nSp_Wugon_ProcessTime=ten\n", {false, 0, false, -3}},
      {"[SpWugon]\nSp_Wugon_Open=1\nSp_Wugon_ProcessTime=2147483\n", {true, 2147483000, false, 0}},
      // Durations the millisecond value cannot hold keep the override off.
      {"[SpWugon]\nSp_Wugon_Open=1\nSp_Wugon_ProcessTime=2147484\n", {false, 0, false, 0}},
      {"[SpWugon]\nSp_Wugon_Open=1\nSp_Wugon_ProcessTime=-30\n", {false, 0, false, 0}},
      {"[SpWugon]\nSp_Wugon_Open=1\nSp_Wugon_ProcessTime=-2147483648\n", {false, 0, false, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // These starting values differ from the defaults, so a global that the load failed to set
    // would show up as 5 or true.
    Set({true, 5, true, 5});  // every read sets all four
    WriteSettings(c.file);
    LoadSettingIni();
    ExpectSettings(c.want);
  }
}

TEST_F(SettingFolder, ReloadSetsEverythingAgainButNeedsTheFile) {
  LoadSettingIni();  // no file: nothing changes, both overrides off
  ExpectSettings({false, 0, false, 0});

  WriteSettings("[SpWugon]\nSp_Wugon_Open=1\nSp_Wugon_ProcessTime=30\n"
                "[KongFuTest]\nPlaying_KongFuF_Open=1\nTest_KongFuFSPLV=9\n");
  LoadSettingIni();
  ExpectSettings({true, 30000, true, 9});

  WriteSettings("[KongFuTest]\nTest_KongFuFSPLV=4\n");  // keys gone: defaults
  LoadSettingIni();
  ExpectSettings({false, 0, false, 4});

  WriteSettings("[SpWugon]\nSp_Wugon_Open=1\nSp_Wugon_ProcessTime=5\n");
  LoadSettingIni();
  // An assertion that ends the test on failure: with the file still there, the load below would
  // read the same values again and the check would prove nothing.
  ASSERT_TRUE(Files::DeleteFile("setting\\Setting.ini"));
  LoadSettingIni();  // file removed: the previous read stays
  ExpectSettings({true, 5000, false, 0});
}

TEST_F(SettingFolder, WriteIniIntegerOnlyIntoAnExistingFile) {
  WriteIniInteger("other.ini", "S", "K", 5);
  EXPECT_FALSE(Files::FileExists("other.ini"));

  Files::WriteAllAtomic("other.ini", "; kept\r\n[S]\r\nA=1\r\n");
  WriteIniInteger("other.ini", "S", "K", -5);
  // The section does not exist yet, so this write has to create it.
  WriteIniInteger("other.ini", "New", "K", 7);
  const IniFile ini("other.ini");
  EXPECT_EQ(ini.ReadInteger("S", "K", 0), -5);
  EXPECT_EQ(ini.ReadInteger("New", "K", 0), 7);
  // Only the beginning of the file is compared: the comment, line ends and old key must survive,
  // with K added at the end of section S. Where and how the new section is laid out after that is
  // left open.
  const std::string kept = "; kept\r\n[S]\r\nA=1\r\nK=-5\r\n";
  EXPECT_EQ(Files::ReadAll("other.ini").substr(0, kept.size()), kept);
}
