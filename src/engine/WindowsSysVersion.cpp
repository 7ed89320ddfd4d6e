/*
 * Turns the system's version report into one small code. GetWindowsVersionCode first fills a
 * version record through ReadOsVersionInfo and stops with 0 if that fails, then passes the record,
 * the processor architecture and the server metric to ClassifyWindowsVersion, which depends on its
 * arguments alone and so can be run for any system.
 */
#include "engine/WindowsSysVersion.h"

#include "platform/system_info.h"

namespace {
bool IsWorkstation(const TOsVersionInfoEx& Info) { return Info.ProductType == kVerNtWorkstation; }
}  // namespace

bool ReadOsVersionInfo(TOsVersionInfoEx& Info) {
  Info = TOsVersionInfoEx{};
  Info.OSVersionInfoSize = kOsVersionInfoExSize;
  OsVersionReport report;
  if (!CurrentSystemInfo().WindowsVersion(report)) {
    Info.OSVersionInfoSize = 0;
    return false;
  }
  Info.MajorVersion = report.MajorVersion;
  Info.MinorVersion = report.MinorVersion;
  Info.ProductType = report.ProductType;
  Info.SuiteMask = report.SuiteMask;
  return true;
}

uint8_t ClassifyWindowsVersion(const TOsVersionInfoEx& Info, uint16_t ProcessorArchitecture,
                               int32_t ServerR2Metric) {
  const bool workstation = IsWorkstation(Info);
  switch (Info.MajorVersion) {
    case 4:
      if (Info.MinorVersion == 0) return 1;
      if (Info.MinorVersion == 1) return 2;
      if (Info.MinorVersion == 9) return 3;
      return 0;
    case 5:
      if (Info.MinorVersion == 0) return workstation ? 4 : 5;
      if (Info.MinorVersion == 1) return 6;
      if (Info.MinorVersion == 2) {
        if (workstation && ProcessorArchitecture == kProcessorArchitectureAmd64) return 7;
        // The whole mask is compared, not one bit: 0x8000 gives 9, but 0x8002 goes on to the
        // metric. The workstation test above comes first, so an x64 workstation gives 7 whatever
        // its mask.
        if (Info.SuiteMask == kVerSuiteWhServer) return 9;
        return ServerR2Metric == 0 ? 8 : 10;
      }
      return 0;
    case 6:
      if (Info.MinorVersion == 0) return workstation ? 11 : 12;
      if (Info.MinorVersion == 1) return workstation ? 14 : 13;
      if (Info.MinorVersion == 2) return workstation ? 15 : 16;
      if (Info.MinorVersion == 3) return workstation ? 17 : 0;
      return 0;
    default:
      return 0;
  }
}

uint8_t GetWindowsVersionCode() {
  TOsVersionInfoEx info;
  if (!ReadOsVersionInfo(info)) return 0;
  // The processor and the server release come with the system information.
  OsVersionReport system;
  // Asked again because the version record has no fields for these two values.
  CurrentSystemInfo().WindowsVersion(system);
  return ClassifyWindowsVersion(info, system.ProcessorArchitecture, system.ServerR2);
}
