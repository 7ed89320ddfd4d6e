#include "testkit/temp_folder.h"

#include <errno.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>

#include "platform/files.h"

namespace {

const std::string FolderPrefix = "hoxtest-";

// The folders of test processes that have ended. A process that a sanitizer
// report, a signal or a time-out ends runs no destructors and leaves its
// folders behind; they stay for a look at what the failing case wrote until
// the next test process starts, which removes them, so that a machine that
// runs the tests often does not fill up. A folder is named after the process
// that made it; one whose process still runs (or may, as far as this
// process can tell) stays.
void RemoveFoldersOfEndedProcesses(const std::filesystem::path& Temp) {
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Temp, ec)) {
    const std::string name = entry.path().filename().string();
    if (name.compare(0, FolderPrefix.size(), FolderPrefix) != 0) continue;
    const char* digits = name.c_str() + FolderPrefix.size();
    char* end = nullptr;
    const long pid = ::strtol(digits, &end, 10);
    if (end == digits || *end != '-' || pid <= 0) continue;
    if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code removed;
    std::filesystem::remove_all(entry.path(), removed);
  }
}

}  // namespace

TempFolder::TempFolder() {
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  static const bool swept = (RemoveFoldersOfEndedProcesses(temp), true);
  (void)swept;
  std::string pattern = (temp / (FolderPrefix + std::to_string(::getpid()) + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  FNative = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(FNative, ec);
}

std::string TempFolder::Path() const { return Files::FromNativePath(FNative) + "\\"; }
