/*
 * Remembers the current path before switching, so nested objects restore their folders in reverse
 * order.
 */
#include "testkit/working_folder.h"

#include <filesystem>

ScopedWorkingFolder::ScopedWorkingFolder(const std::string& nativePath)
    : FPrevious(std::filesystem::current_path().string()) {
  std::filesystem::current_path(nativePath);
}

ScopedWorkingFolder::~ScopedWorkingFolder() {
  // With an error_code a failed restore does not throw out of the destructor.
  std::error_code ec;
  std::filesystem::current_path(FPrevious, ec);
}
