#pragma once
// The class of the Windows version the client runs on. Linux reports no
// Windows version, so the code there is 0.
#include <cstdint>

// The system's extended version record (156 bytes on Windows).
struct TOsVersionInfoEx {
  uint32_t OSVersionInfoSize = 0;
  uint32_t MajorVersion = 0;
  uint32_t MinorVersion = 0;
  uint32_t BuildNumber = 0;
  uint32_t PlatformId = 0;
  char CSDVersion[128] = {};
  uint16_t ServicePackMajor = 0;
  uint16_t ServicePackMinor = 0;
  uint16_t SuiteMask = 0;
  uint8_t ProductType = 0;
  uint8_t Reserved = 0;
};

constexpr uint32_t kOsVersionInfoExSize = 156;
static_assert(sizeof(TOsVersionInfoEx) == kOsVersionInfoExSize);
constexpr uint8_t kVerNtWorkstation = 1;
constexpr uint16_t kVerSuiteWhServer = 0x8000;
constexpr uint16_t kProcessorArchitectureAmd64 = 9;

// Fills Info with zeros and the size 156 and asks the system; on failure the
// size is set to 0 and the result is False.
bool ReadOsVersionInfo(TOsVersionInfoEx& Info);
// The version code 0..17 of the running system (0 when it reports none).
uint8_t GetWindowsVersionCode();
// The version code of a version record, the processor architecture and the
// server second-release metric: 1 for 4.0, 2 for 4.1, 3 for 4.9; 4/5 for 5.0
// workstation/other; 6 for 5.1; for 5.2 in this order 7 (workstation on x64),
// 9 (suite mask exactly the home server flag), 8 (metric 0) or 10; 11/12 for
// 6.0 workstation/other; 14/13 for 6.1 workstation/other; 15/16 for 6.2
// workstation/other; 17 for 6.3 workstation; else 0.
uint8_t ClassifyWindowsVersion(const TOsVersionInfoEx& Info, uint16_t ProcessorArchitecture,
                               int32_t ServerR2Metric);
