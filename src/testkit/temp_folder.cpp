#include "testkit/temp_folder.h"

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>

#include "platform/files.h"

TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "hoxtest-XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  FNative = pattern;
}

TempFolder::~TempFolder() {
  std::error_code ec;
  std::filesystem::remove_all(FNative, ec);
}

std::string TempFolder::Path() const { return Files::FromNativePath(FNative) + "\\"; }
