/*
 * Pins down the platform layer through its public calls: dates and the clock, integer parsing,
 * files, INI files and the style sheet made from a font. The tests that touch the disk work in a
 * TempFolder of their own and turn its native path into a backslash path before calling Files or
 * IniFile. File contents are compared byte for byte, line ends included, so a change in layout
 * fails here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/clock.h"
#include "platform/convert.h"
#include "platform/date_time.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/ini_file.h"
#include "platform/native_windows.h"
#include "testkit/temp_folder.h"

TEST(DateTime, EpochAndKnownDates) {
  // Day 0 is 30 December 1899, so the day number is also the whole part of an encoded date-time.
  EXPECT_EQ(DaysSinceEpoch(1899, 12, 30), 0);
  EXPECT_EQ(DaysSinceEpoch(2024, 3, 7), 45358);
  const LocalTime t{2024, 3, 7, 9, 5, 3, 42};
  // 45358 days of 86400000 ms plus 32703042 ms for 09:05:03.042 give 3918963903042.
  EXPECT_EQ(LocalTimeToMs(t), 3918963903042LL);
  const LocalTime back = MsToLocalTime(3918963903042LL);
  EXPECT_EQ(back.Year, 2024);
  EXPECT_EQ(back.Month, 3);
  EXPECT_EQ(back.Day, 7);
  EXPECT_EQ(back.Hour, 9);
  EXPECT_EQ(back.Minute, 5);
  EXPECT_EQ(back.Second, 3);
  EXPECT_EQ(back.Millisecond, 42);
  const double encoded = EncodeDateTime(t);
  EXPECT_NEAR(encoded, 45358 + 32703042.0 / 86400000.0, 1e-9);
  const LocalTime decoded = DecodeDateTime(encoded);
  EXPECT_EQ(decoded.Second, 3);
  EXPECT_EQ(decoded.Millisecond, 42);
}

TEST(DateTime, LeapYears) {
  EXPECT_TRUE(IsLeapYear(2000));
  // 1900 divides by 100 but not by 400, so it is a common year; 2000 divides by 400.
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_TRUE(IsLeapYear(2024));
}

TEST(Clock, TestClockDrivesEveryReader) {
  ScopedTestClock clock(LocalTime{2024, 3, 7, 23, 59, 59, 900});
  const uint64_t mono = CurrentClock().MonotonicMs();
  // Sleeping moves the monotonic count and the wall time together: 23:59:59.900 plus 150 ms is
  // 00:00:00.050 on the 8th.
  CurrentClock().Sleep(150);
  EXPECT_EQ(CurrentClock().MonotonicMs(), mono + 150);
  EXPECT_EQ(CurrentClock().Now().Day, 8);
  EXPECT_EQ(CurrentClock().Now().Millisecond, 50);
  EXPECT_EQ(clock->SleptMs(), 150u);
  clock->SetLocalTime(LocalTime{2020, 1, 1});
  EXPECT_EQ(CurrentClock().MonotonicMs(), mono + 150);  // wall changes leave it alone
}

TEST(Convert, IntegerTexts) {
  // Blanks are accepted in front but not behind. Hex digits fill the 32 bits as they are, so
  // $FFFFFFFF is -1, while a decimal number must fit the signed range: 2147483648 is refused.
  struct Case {
    const char* text;
    bool ok;
    int32_t value;
  } cases[] = {
      {"0", true, 0},          {"  42", true, 42},          {"-7", true, -7},
      {"+7", true, 7},         {"$1F", true, 31},           {"0x10", true, 16},
      {"$FFFFFFFF", true, -1}, {"2147483647", true, 2147483647},
      {"-2147483648", true, INT32_MIN},                     {"2147483648", false, 0},
      {"", false, 0},          {"12 ", false, 0},           {"1a", false, 0},
      {"-", false, 0},         {"$", false, 0},             {"99999999999", false, 0},
  };
  for (const Case& c : cases) {
    int32_t v = 0;
    EXPECT_EQ(TryStrToInt(c.text, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_EQ(StrToIntDef("x", 5), 5);
  EXPECT_THROW(StrToInt("x"), EConvertError);
}

TEST(Files, ResolvesBackslashPathsIgnoringCase) {
  TempFolder tmp;
  std::filesystem::create_directories(tmp.Native() + "/Pic/Sub");
  std::ofstream(tmp.Native() + "/Pic/Sub/Menu.MRG") << "x";
  const std::string base = Files::FromNativePath(tmp.Native());
  EXPECT_TRUE(Files::FileExists(base + "\\pic\\SUB\\menu.mrg"));
  EXPECT_TRUE(Files::DirectoryExists(base + "\\PIC\\"));
  EXPECT_EQ(Files::ToNativePath(base + "\\pic\\sub\\menu.mrg"), tmp.Native() + "/Pic/Sub/Menu.MRG");
  // A missing name keeps its own case below the resolved part.
  EXPECT_EQ(Files::ToNativePath(base + "\\PIC\\New\\a.txt"), tmp.Native() + "/Pic/New/a.txt");
  // The name resolves, but to a folder, which does not count as a file.
  EXPECT_FALSE(Files::FileExists(base + "\\pic"));
  EXPECT_EQ(Files::FileSize(base + "\\pic\\sub\\menu.mrg"), 1);
  EXPECT_EQ(Files::FileSize(base + "\\nothing"), -1);

  // Paths that exist as spelt, in part or whole, beside ones that exist in
  // another case only.
  for (const char* name : {"/dup", "/DUP", "/Dup"}) std::filesystem::create_directory(tmp.Native() + name);
  // A component that is missing, or lies below a plain file, is carried over as spelt, and a ..
  // stays in the result instead of being folded away. Upper case sorts before lower case in bytes,
  // so \dUp picks DUP over Dup and dup.
  const struct {
    const char* path;
    const char* native;
  } cases[] = {
      {"\\Pic\\Sub\\Menu.MRG", "/Pic/Sub/Menu.MRG"},
      {"\\Pic\\sub\\..\\SUB\\menu.mrg", "/Pic/Sub/../Sub/Menu.MRG"},
      {"\\Pic\\Sub\\Menu.MRG\\x", "/Pic/Sub/Menu.MRG/x"},
      {"\\pic\\sub\\", "/Pic/Sub/"},
      {"\\Pic\\new\\..\\Sub", "/Pic/new/../Sub"},
      {"\\dup\\x", "/dup/x"},  // the exact spelling first
      {"\\dUp", "/DUP"},         // else the first in byte order
  };
  for (const auto& c : cases) EXPECT_EQ(Files::ToNativePath(base + c.path), tmp.Native() + c.native) << c.path;
  // Nothing is remembered: a file made or removed after a look-up is seen.
  EXPECT_EQ(Files::ToNativePath(base + "\\pic\\later.txt"), tmp.Native() + "/Pic/later.txt");
  std::ofstream(tmp.Native() + "/Pic/Later.TXT") << "x";
  EXPECT_EQ(Files::ToNativePath(base + "\\pic\\later.txt"), tmp.Native() + "/Pic/Later.TXT");
  std::filesystem::remove(tmp.Native() + "/Pic/Later.TXT");
  EXPECT_EQ(Files::ToNativePath(base + "\\pic\\later.txt"), tmp.Native() + "/Pic/later.txt");
}

TEST(Files, CopyDeleteListAndRemove) {
  TempFolder tmp;
  const std::string base = Files::FromNativePath(tmp.Native()) + "\\";
  ASSERT_TRUE(Files::CreateDirectory(base + "a"));
  ASSERT_TRUE(Files::ForceDirectories(base + "b\\c\\d"));
  Files::WriteAllAtomic(base + "a\\one.txt", "hello");
  EXPECT_TRUE(Files::CopyFile(base + "A\\ONE.txt", base + "b\\two.txt"));
  EXPECT_EQ(Files::ReadAll(base + "b\\two.txt"), "hello");
  EXPECT_FALSE(Files::CopyFile(base + "a\\missing", base + "b\\three.txt"));
  EXPECT_FALSE(Files::FileExists(base + "b\\three.txt"));
  // CopyFile does not make the target's parent folder.
  EXPECT_FALSE(Files::CopyFile(base + "a\\one.txt", base + "nofolder\\x.txt"));
  const auto names = Files::ListDirectory(base + "a");
  ASSERT_EQ(names.size(), 3u);
  EXPECT_EQ(names[0], ".");
  EXPECT_EQ(names[1], "..");
  EXPECT_EQ(names[2], "one.txt");
  EXPECT_FALSE(Files::RemoveDirectory(base + "a"));  // not empty
  EXPECT_TRUE(Files::DeleteFile(base + "a\\one.txt"));
  EXPECT_TRUE(Files::RemoveDirectory(base + "a"));
  EXPECT_FALSE(Files::DirectoryExists(base + "a"));
  EXPECT_THROW(Files::ReadAll(base + "a\\one.txt"), EInOutError);
}

TEST(Files, ReadOnlyFileRefusesReadsPastTheEnd) {
  TempFolder tmp;
  const std::string path = Files::FromNativePath(tmp.Native()) + "\\f.bin";
  Files::WriteAllAtomic(path, "0123456789");
  ReadOnlyFile file(path);
  EXPECT_EQ(file.Size(), 10);
  char buf[4] = {};
  // 6 + 4 reaches exactly the size of 10 and is allowed; 7 + 4 would need an eleventh byte.
  file.ReadAt(6, buf, 4);
  EXPECT_EQ(std::string(buf, 4), "6789");
  EXPECT_THROW(file.ReadAt(7, buf, 4), EReadError);
  EXPECT_THROW(file.ReadAt(-1, buf, 1), EReadError);
  file.ReadAt(10, buf, 0);
  EXPECT_THROW(ReadOnlyFile(path + "x"), EInOutError);
}

TEST(Files, AppendFileWritesCrLfLines) {
  TempFolder tmp;
  const std::string path = Files::FromNativePath(tmp.Native()) + "\\log.txt";
  AppendFile f;
  EXPECT_THROW(f.WriteLine("early"), EInOutError);
  f.Open(path);
  f.WriteLine("one");
  f.Close();
  // Opening again must add to the file; truncating it would lose the first line.
  f.Open(path);
  f.WriteLine("two");
  f.Close();
  EXPECT_EQ(Files::ReadAll(path), "one\r\ntwo\r\n");
  EXPECT_THROW(f.Open(Files::FromNativePath(tmp.Native()) + "\\no\\log.txt"), EInOutError);
}

TEST(Files, SplitTextLinesEndsLinesAtCrLfLfOrCr) {
  using V = std::vector<std::string>;
  EXPECT_EQ(Files::SplitTextLines(""), V{});
  EXPECT_EQ(Files::SplitTextLines("a\r\nb\nc\rd"), (V{"a", "b", "c", "d"}));
  // A line end closes a line and starts none, so two ends give two lines, not three.
  EXPECT_EQ(Files::SplitTextLines("a\r\n\r\n"), (V{"a", ""}));
  // Only CR followed by LF counts as one end; LF then CR is two.
  EXPECT_EQ(Files::SplitTextLines("\n\r"), (V{"", ""}));
}

TEST(IniFile, ProfileSemantics) {
  TempFolder tmp;
  const std::string path = Files::FromNativePath(tmp.Native()) + "\\t.ini";
  Files::WriteAllAtomic(path,
                        "; comment kept\r\n[Main]\r\n  Width = 800 \r\nName=\"quoted\"\r\n"
                        "Width=1\r\nHex=0x1F\r\nBad=12x\r\n\r\n[Other]\r\nk=v\r\n");
  IniFile ini(path);
  EXPECT_EQ(ini.ReadInteger("MAIN", "width", 0), 800);  // first of two equal keys
  EXPECT_EQ(ini.ReadString("main", "name", ""), "quoted");
  EXPECT_EQ(ini.ReadInteger("Main", "Hex", 0), 31);
  // 12x is not read as 12: a value that does not parse in full gives the default.
  EXPECT_EQ(ini.ReadInteger("Main", "Bad", -5), -5);
  EXPECT_EQ(ini.ReadInteger("Main", "Missing", 9), 9);
  EXPECT_EQ(ini.ReadString("Nope", "k", "d"), "d");
  EXPECT_TRUE(ini.SectionExists("other"));

  ini.WriteInteger("main", "Height", 600);   // new key goes into the existing section
  ini.WriteString("OTHER", "K", "w");        // existing key replaced in place
  ini.WriteInteger("New", "X", -3);          // new section at the end
  // No save call comes first, as the writes have already reached the file. Height lands before the
  // blank line that closes [Main], K=w takes the new spelling of the key, and the comment and the
  // spacing around Width survive.
  EXPECT_EQ(Files::ReadAll(path),
            "; comment kept\r\n[Main]\r\n  Width = 800 \r\nName=\"quoted\"\r\n"
            "Width=1\r\nHex=0x1F\r\nBad=12x\r\nHeight=600\r\n\r\n[Other]\r\nK=w\r\n\r\n"
            "[New]\r\nX=-3\r\n");
  EXPECT_EQ(ini.ReadInteger("new", "x", 0), -3);
}

TEST(IniFile, WriteCreatesAMissingFile) {
  TempFolder tmp;
  IniFile ini(Files::FromNativePath(tmp.Native()) + "\\made.ini");
  EXPECT_EQ(ini.ReadInteger("S", "K", 4), 4);
  ini.WriteInteger("S", "K", 5);
  EXPECT_EQ(ini.ReadInteger("s", "k", 4), 5);
  // In a file with no earlier text the section starts at once, without a blank line before it.
  EXPECT_EQ(Files::ReadAll(ini.FileName()), "[S]\r\nK=5\r\n");
}

TEST(NativeWindows, AFontBecomesTheStyleSheetOfItsWidget) {
  // The sign of the size is dropped, so -13 and 12 both become pixels; a size of 0 or an empty
  // name leaves its property out. Quote, backslash and line feed are removed from the name, since
  // they could end or break the quoted CSS string.
  struct Case {
    NativeFont Font;
    const char* Css;
  } cases[] = {
      {{"SimSun", -13, true}, "* { font-family: \"SimSun\"; font-size: 13px; font-weight: bold; }"},
      {{"SimSun", -11, false}, "* { font-family: \"SimSun\"; font-size: 11px; }"},
      {{"", 12, false}, "* { font-size: 12px; }"},
      {{"Sim\"Sun\\\n", 0, false}, "* { font-family: \"SimSun\"; }"},
      {{"", 0, false}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(NativeFontCss(c.Font), c.Css) << c.Css;
}
