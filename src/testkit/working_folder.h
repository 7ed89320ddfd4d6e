#pragma once
// Makes a folder the process's working folder for the lifetime of the object
// and restores the previous one, for code that resolves relative paths.
#include <string>

class ScopedWorkingFolder {
public:
  explicit ScopedWorkingFolder(const std::string& nativePath);
  ~ScopedWorkingFolder();
  ScopedWorkingFolder(const ScopedWorkingFolder&) = delete;
  ScopedWorkingFolder& operator=(const ScopedWorkingFolder&) = delete;

private:
  std::string FPrevious;
};
