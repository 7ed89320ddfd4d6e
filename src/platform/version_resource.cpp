/*
 * Gives version details for the running program alone, from a text fixed at build time instead of
 * one read out of the file. ReadVersionResource fills the resource, and Query then finds a text by
 * its exact path.
 */
#include "platform/version_resource.h"

#include <filesystem>
#include <system_error>

#include "platform/files.h"

#ifndef HOX_FILE_VERSION
#error "HOX_FILE_VERSION must be defined by the build"
#endif

namespace {
// The start of the client ends when its own version text is empty.
constexpr char kFileVersion[] = HOX_FILE_VERSION;
static_assert(sizeof kFileVersion > 1, "the client's file version must not be empty");

bool IsProgramFile(const std::string& fileName) {
  std::error_code error;
  const std::filesystem::path native = Files::ToNativePath(fileName);
  const std::filesystem::path program = Files::ToNativePath(Files::ProgramFilePath());
  // Compares the files themselves, so another spelling or a link matches; a missing file yields
  // false, not an exception.
  return std::filesystem::equivalent(native, program, error) && !error;
}
}  // namespace

const std::string* VersionResource::Query(const std::string& Path) const {
  for (const auto& [path, text] : Texts)
    if (path == Path) return &text;
  return nullptr;
}

bool ReadVersionResource(const std::string& FileName, VersionResource& Resource) {
  // Cleared first, so a refused file leaves no earlier texts behind.
  Resource = VersionResource{};
  if (FileName.empty() || !IsProgramFile(FileName)) return false;
  Resource.Translations.emplace_back(0x0804, 0x03A8);
  Resource.Texts.emplace_back("\\StringFileInfo\\080403A8\\FileVersion", kFileVersion);
  return true;
}
