/*
 * Checks the real machine's answers by plausible bounds only, since they differ between hosts, and
 * a fake's answers exactly.
 */
#include <gtest/gtest.h>

#include <regex>

#include "platform/system_info.h"

namespace {

TEST(SystemInfoTest, ReportsThisMachine) {
  SystemInfo& info = CurrentSystemInfo();
  const uint64_t total = info.TotalPhysicalMemory();
  EXPECT_GT(total, 16u * 1024 * 1024);
  EXPECT_LE(info.FreePhysicalMemory(), total);
  // An empty list passes too, so a host name that does not resolve is no failure.
  for (const std::string& address : info.HostIpv4Addresses())
    EXPECT_TRUE(std::regex_match(address, std::regex(R"(\d{1,3}(\.\d{1,3}){3})"))) << address;
  OsVersionReport report;
  EXPECT_FALSE(info.WindowsVersion(report));
}

TEST(SystemInfoTest, FakeIsInstalledForItsLifetime) {
  SystemInfo* system = &CurrentSystemInfo();
  {
    // The inner block destroys the fake before the last check.
    FakeSystemInfo fake;
    fake.TotalMemory = 153601024;
    EXPECT_EQ(&CurrentSystemInfo(), &fake);
    EXPECT_EQ(CurrentSystemInfo().TotalPhysicalMemory(), 153601024u);
  }
  EXPECT_EQ(&CurrentSystemInfo(), system);
}

}  // namespace
