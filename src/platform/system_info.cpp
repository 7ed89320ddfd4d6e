/*
 * Answers questions about memory and host addresses from the Linux kernel and the resolver, and
 * decides which object gives the answers. CurrentSystemInfo returns what g_systemInfo points to,
 * or the function-local LinuxSystemInfo while that pointer is null. FakeSystemInfo puts itself
 * into the pointer when constructed and puts the previous value back when destroyed, so nested
 * fakes must end in the reverse order of their creation.
 */
#include "platform/system_info.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace {
class LinuxSystemInfo : public SystemInfo {
public:
  uint64_t TotalPhysicalMemory() const override {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // The counts are in units of mem_unit bytes. The cast makes the product 64-bit even where
    // totalram is narrower: 1048576 units of 4096 bytes are 4294967296, one more than 32 bits
    // hold.
    return static_cast<uint64_t>(info.totalram) * info.mem_unit;
  }
  uint64_t FreePhysicalMemory() const override {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    return static_cast<uint64_t>(info.freeram) * info.mem_unit;
  }
  uint64_t FreeVirtualMemory() const override {
    struct sysinfo info {};
    if (sysinfo(&info) != 0) return 0;
    // Free swap alone, without free RAM, so a machine with no swap gives 0.
    return static_cast<uint64_t>(info.freeswap) * info.mem_unit;
  }
  std::vector<std::string> HostIpv4Addresses() const override {
    std::vector<std::string> result;
    char name[256] = {};
    if (gethostname(name, sizeof name - 1) != 0) return result;
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;  // one entry per address, not per socket type
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0) return result;
    for (const addrinfo* a = list; a != nullptr; a = a->ai_next) {
      if (a->ai_family != AF_INET || a->ai_addr == nullptr) continue;
      const auto* in = reinterpret_cast<const sockaddr_in*>(a->ai_addr);
      char text[INET_ADDRSTRLEN] = {};
      if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr)
        result.emplace_back(text);
    }
    freeaddrinfo(list);
    return result;
  }
  bool WindowsVersion(OsVersionReport&) const override { return false; }
};

LinuxSystemInfo& TheSystemInfo() {
  static LinuxSystemInfo info;
  return info;
}

SystemInfo* g_systemInfo = nullptr;
}  // namespace

SystemInfo& CurrentSystemInfo() { return g_systemInfo ? *g_systemInfo : TheSystemInfo(); }

SystemInfo* SetSystemInfo(SystemInfo* info) {
  SystemInfo* previous = g_systemInfo;
  g_systemInfo = info;
  return previous;
}

FakeSystemInfo::FakeSystemInfo() : FPrevious(SetSystemInfo(this)) {}

FakeSystemInfo::~FakeSystemInfo() { SetSystemInfo(FPrevious); }

bool FakeSystemInfo::WindowsVersion(OsVersionReport& Report) const {
  // Report keeps its old contents when the answer is false.
  if (HasWindowsVersion) Report = Version;
  return HasWindowsVersion;
}
