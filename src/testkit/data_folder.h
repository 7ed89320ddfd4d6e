#pragma once
// A fresh temporary folder (with its "pic" and "dat" folders) made the data
// folder (DataFolder) for the lifetime of the object; the previous data
// folder comes back afterwards.
#include <string>

#include "testkit/temp_folder.h"

class ScopedDataFolder {
public:
  ScopedDataFolder();
  ~ScopedDataFolder();
  ScopedDataFolder(const ScopedDataFolder&) = delete;
  ScopedDataFolder& operator=(const ScopedDataFolder&) = delete;

  // The data folder in the client's path form, ending with '\'.
  std::string Path() const { return FTemp.Path(); }
  const std::string& Native() const { return FTemp.Native(); }

private:
  TempFolder FTemp;
  std::string FPrevious;
};
