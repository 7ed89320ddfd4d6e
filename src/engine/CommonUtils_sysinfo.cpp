/*
 * Looks up a program's version text and this machine's address. Both look-ups that fill a caller's
 * text clear it first, so a failure leaves it empty and not with its old value.
 */
#include <algorithm>
#include <cstdio>

#include "engine/CommonUtils.h"
#include "platform/system_info.h"
#include "platform/version_resource.h"

namespace {
// Only the first 11 resolved addresses are looked at.
constexpr size_t kMaxLocalAddresses = 11;
}  // namespace

std::string FileVersionFromResource(const VersionResource& Resource) {
  std::string path = "\\StringFileInfo\\040904E4\\";
  if (!Resource.Translations.empty()) {
    // Two four-digit hexadecimal numbers and the terminator: {0x0804, 0x03A8} gives 080403A8.
    char block[9];
    std::snprintf(block, sizeof block, "%04X%04X", Resource.Translations[0].first,
                  Resource.Translations[0].second);
    path = std::string("\\StringFileInfo\\") + block + "\\";
  }
  const std::string* text = Resource.Query(path + "FileVersion");
  return text != nullptr ? *text : std::string();
}

void GetFileVersionText(const std::string& FileName, std::string& Result) {
  Result.clear();
  VersionResource resource;
  if (FileName.empty() || !ReadVersionResource(FileName, resource)) return;
  Result = FileVersionFromResource(resource);
}

void GetLocalIpAddress(std::string& Result) {
  Result.clear();
  const std::vector<std::string> addresses = CurrentSystemInfo().HostIpv4Addresses();
  // With no address, the size minus one below would wrap to a huge index.
  if (addresses.empty()) return;
  // Three addresses give index 2, thirteen give index 10.
  Result = addresses[std::min(addresses.size(), kMaxLocalAddresses) - 1];
}
