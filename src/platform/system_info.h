#pragma once
// What the client asks of the machine it runs on: physical and swap memory, the IPv4
// addresses of its host name and the Windows version it would report.
// Everything reads these through CurrentSystemInfo(), so tests can install a
// FakeSystemInfo with the answers they need.
#include <cstdint>
#include <string>
#include <vector>

// The Windows version as the system reports it. Linux reports none.
struct OsVersionReport {
  uint32_t MajorVersion = 0;
  uint32_t MinorVersion = 0;
  uint8_t ProductType = 0;             // 1: workstation
  uint16_t SuiteMask = 0;
  uint16_t ProcessorArchitecture = 0;  // 9: x64
  int32_t ServerR2 = 0;                // non-zero on the second release of a server
};

class SystemInfo {
public:
  virtual ~SystemInfo() = default;
  virtual uint64_t TotalPhysicalMemory() const = 0;  // bytes
  virtual uint64_t FreePhysicalMemory() const = 0;   // bytes
  // The free part of the space memory may be swapped to (bytes).
  virtual uint64_t FreeVirtualMemory() const = 0;
  // The IPv4 addresses the host name resolves to, dotted, in the resolver's
  // order; empty when the name does not resolve.
  virtual std::vector<std::string> HostIpv4Addresses() const = 0;
  // False when the system has no Windows version to report.
  virtual bool WindowsVersion(OsVersionReport& Report) const = 0;
};

// The system's answers unless a test installed another SystemInfo.
SystemInfo& CurrentSystemInfo();
// Installs one (nullptr restores the system's) and returns the one installed
// before (nullptr for the system's). The caller keeps ownership.
SystemInfo* SetSystemInfo(SystemInfo* info);

// Answers set by hand; installed for its lifetime.
class FakeSystemInfo : public SystemInfo {
public:
  FakeSystemInfo();
  ~FakeSystemInfo() override;
  FakeSystemInfo(const FakeSystemInfo&) = delete;
  FakeSystemInfo& operator=(const FakeSystemInfo&) = delete;

  uint64_t TotalPhysicalMemory() const override { return TotalMemory; }
  uint64_t FreePhysicalMemory() const override { return FreeMemory; }
  uint64_t FreeVirtualMemory() const override { return FreeVirtual; }
  std::vector<std::string> HostIpv4Addresses() const override { return Addresses; }
  bool WindowsVersion(OsVersionReport& Report) const override;

  uint64_t TotalMemory = 0;
  uint64_t FreeMemory = 0;
  uint64_t FreeVirtual = 0;
  std::vector<std::string> Addresses;
  bool HasWindowsVersion = false;
  OsVersionReport Version;

private:
  SystemInfo* FPrevious;
};
