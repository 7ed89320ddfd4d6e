#pragma once
// A fresh folder under the system's temporary folder, removed with everything
// in it when the object goes. It is named hoxtest-<process id>-XXXXXX; the
// first one a process makes removes those of processes that ended without
// removing theirs.
#include <string>

class TempFolder {
public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder as a native path, without a trailing '/'.
  const std::string& Native() const { return FNative; }
  // The folder in the client's path form, ending with '\'.
  std::string Path() const;

private:
  std::string FNative;
};
