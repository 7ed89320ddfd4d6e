#pragma once
// Version resources of program files. On this system only the client itself
// has one: its file version is embedded at build time, declared under the
// translation 0804 (Chinese, PRC) with code page 03A8 (936), as the Windows
// build of the client declared it.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct VersionResource {
  // "\VarFileInfo\Translation": (language id, code page) pairs.
  std::vector<std::pair<uint16_t, uint16_t>> Translations;
  // Texts by their full query path, e.g. "\StringFileInfo\080403A8\FileVersion".
  std::vector<std::pair<std::string, std::string>> Texts;

  // The text under Path, or nullptr.
  const std::string* Query(const std::string& Path) const;
};

// The resource of FileName (a client path); false when the file has none.
bool ReadVersionResource(const std::string& FileName, VersionResource& Resource);
