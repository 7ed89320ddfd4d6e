#pragma once
// A fresh temporary folder (with its "pic" and "dat" folders) made the data
// folder (DataFolder) for the lifetime of the object; the previous data
// folder comes back afterwards.
#include <string>

#include "testkit/temp_folder.h"
#include "testkit/test_paths.h"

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

// A data folder of its own that mirrors a sample data folder (the build's
// unless told), for the lifetime of the object: a test or a tool that runs
// the client on the sample data leaves what the client creates there (the
// archives it misses) in its own folder, not in the shared one.
class ScopedSampleData {
public:
  explicit ScopedSampleData(const std::string& Sample = TestSampleData());

  // The data folder in the client's path form, ending with '\'.
  std::string Path() const { return FData.Path(); }

private:
  ScopedDataFolder FData;
};
