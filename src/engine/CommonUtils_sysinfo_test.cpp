/*
 * Checks the version text look-up, the choice of the local address and the Windows version code.
 * The file tests read real files, while the others use records filled by hand or a FakeSystemInfo,
 * whose values the code under test sees while the object is in scope. Texts that start as "stale"
 * show that a look-up without a result empties them.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "engine/CommonUtils.h"
#include "engine/WindowsSysVersion.h"
#include "platform/files.h"
#include "platform/system_info.h"
#include "platform/version_resource.h"
#include "testkit/temp_folder.h"

namespace {

TEST(FileVersionTest, TheProgramCarriesItsDottedVersion) {
  TFileVersion version;
  GetFileVersionText(Files::ProgramFilePath(), version.FileVersion);
  // regex_match must cover the whole text, so an empty version or one with a suffix fails.
  EXPECT_TRUE(std::regex_match(version.FileVersion, std::regex(R"(\d+\.\d+\.\d+\.\d+)")))
      << version.FileVersion;
}

TEST(FileVersionTest, OtherFilesHaveNone) {
  TempFolder folder;
  const std::string other = folder.Path() + "other.exe";
  // This file exists but holds no version resource; the missing one below cannot be read at all.
  ASSERT_TRUE(Files::CreateEmptyFile(other));
  std::string text = "stale";
  GetFileVersionText(other, text);
  EXPECT_EQ(text, "");
  text = "stale";
  GetFileVersionText(folder.Path() + "missing.exe", text);
  EXPECT_EQ(text, "");
  text = "stale";
  GetFileVersionText("", text);
  EXPECT_EQ(text, "");
}

TEST(FileVersionTest, LooksUnderTheFirstTranslation) {
  VersionResource resource;
  resource.Texts = {{"\\StringFileInfo\\040904E4\\FileVersion", "english"},
                    {"\\StringFileInfo\\080403A8\\FileVersion", "chinese"},
                    {"\\StringFileInfo\\0C0A04E4\\FileVersion", "spanish"}};
  // Without a translation table the text is read under 040904E4.
  EXPECT_EQ(FileVersionFromResource(resource), "english");
  // The second pair would lead to "english", so this passes only if the first one is used.
  resource.Translations = {{0x0804, 0x03A8}, {0x0409, 0x04E4}};
  EXPECT_EQ(FileVersionFromResource(resource), "chinese");
  resource.Translations = {{0x0C0A, 0x04E4}};  // upper-case hexadecimal digits
  EXPECT_EQ(FileVersionFromResource(resource), "spanish");
  // No text is stored under 040704E4, and the one under 040904E4 must not step in: that path is
  // only for an empty translation table.
  resource.Translations = {{0x0407, 0x04E4}};
  EXPECT_EQ(FileVersionFromResource(resource), "");
}

TEST(LocalIpAddressTest, TakesTheLastOfAtMostElevenAddresses) {
  FakeSystemInfo info;
  std::string address = "stale";
  GetLocalIpAddress(address);
  EXPECT_EQ(address, "");

  info.Addresses = {"10.0.0.1", "192.168.1.20", "172.16.5.4"};
  GetLocalIpAddress(address);
  EXPECT_EQ(address, "172.16.5.4");

  // Drops the three earlier addresses, which would otherwise shift the positions counted below.
  info.Addresses.clear();
  for (int i = 1; i <= 13; ++i) info.Addresses.push_back("10.0.0." + std::to_string(i));
  GetLocalIpAddress(address);
  // The index is min(13, 11) - 1 = 10, the eleventh entry; the last two are ignored.
  EXPECT_EQ(address, "10.0.0.11");
}

TEST(WindowsVersionTest, ClassifiesVersionRecords) {
  struct Case {
    uint32_t major, minor;
    uint8_t productType;
    uint16_t suiteMask, architecture;
    int32_t serverR2;
    uint8_t code;
  };
  // The 5.2 rows pin the order of the tests. Product type 1 with architecture 9 gives 7 even when
  // serverR2 is set; otherwise mask 0x8000 gives 9 ahead of serverR2, 0x8010 gives 8, and serverR2
  // gives 10 when the mask is 0. Versions without a code, such as 4.10 or 10.0, expect 0.
  const Case cases[] = {
      {4, 0, 0, 0, 0, 0, 1},          {4, 1, 0, 0, 0, 0, 2},       {4, 9, 0, 0, 0, 0, 3},
      {4, 10, 0, 0, 0, 0, 0},         {4, 90, 0, 0, 0, 0, 0},      {5, 0, 1, 0, 0, 0, 4},
      {5, 0, 3, 0, 0, 0, 5},          {5, 1, 3, 0, 0, 0, 6},       {5, 2, 1, 0, 9, 1, 7},
      // Not a workstation on x64, so the suite mask decides next.
      {5, 2, 3, 0x8000, 9, 1, 9},     {5, 2, 1, 0x8000, 0, 0, 9},  {5, 2, 3, 0x8010, 0, 0, 8},
      {5, 2, 3, 0, 0, 1, 10},         {6, 0, 1, 0, 0, 0, 11},      {6, 0, 3, 0, 0, 0, 12},
      {6, 1, 1, 0, 0, 0, 14},         {6, 1, 3, 0, 0, 0, 13},      {6, 2, 1, 0, 0, 0, 15},
      {6, 2, 3, 0, 0, 0, 16},         {6, 3, 1, 0, 0, 0, 17},      {6, 3, 3, 0, 0, 0, 0},
      {6, 4, 1, 0, 0, 0, 0},          {10, 0, 1, 0, 9, 0, 0},      {3, 51, 1, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    // A new record for each row, so no field carries over from the row before.
    TOsVersionInfoEx info;
    info.MajorVersion = c.major;
    info.MinorVersion = c.minor;
    info.ProductType = c.productType;
    info.SuiteMask = c.suiteMask;
    EXPECT_EQ(ClassifyWindowsVersion(info, c.architecture, c.serverR2), c.code)
        << c.major << "." << c.minor << " type " << int(c.productType);
  }
}

TEST(WindowsVersionTest, ReadsTheSystemReport) {
  // Declared outside the block so that it still holds the 6.2 record when the read after the block
  // fails.
  TOsVersionInfoEx info;
  {
    FakeSystemInfo fake;
    fake.HasWindowsVersion = true;
    fake.Version.MajorVersion = 6;
    fake.Version.MinorVersion = 2;
    fake.Version.ProductType = 1;
    EXPECT_TRUE(ReadOsVersionInfo(info));
    EXPECT_EQ(info.OSVersionInfoSize, 156u);
    EXPECT_EQ(GetWindowsVersionCode(), 15);
    // Changing only the minor version must turn 15 into 17, so the code has to follow the current
    // report and not a value kept from the first call.
    fake.Version.MinorVersion = 3;
    EXPECT_EQ(GetWindowsVersionCode(), 17);
  }
  // Linux reports no Windows version.
  EXPECT_FALSE(ReadOsVersionInfo(info));
  // A failed read has to clear the record; otherwise the major version would still be 6 here.
  EXPECT_EQ(info.OSVersionInfoSize, 0u);
  EXPECT_EQ(info.MajorVersion, 0u);
  EXPECT_EQ(GetWindowsVersionCode(), 0);
}

}  // namespace
