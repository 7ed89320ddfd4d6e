#include "testkit/test_paths.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>

#include "platform/files.h"
#include "platform/locale_compare.h"

namespace {

std::string FolderOfThisProgram() {
  const std::filesystem::path program = Files::ToNativePath(Files::ProgramFilePath());
  return program.parent_path().string() + "/";
}

// The lines "source=..." and "python=..." of test_paths.txt; other lines
// are ignored, so the map holds at most these two entries.
const std::map<std::string, std::string>& Settings() {
  static const std::map<std::string, std::string> settings = [] {
    const std::string file = FolderOfThisProgram() + "test_paths.txt";
    if (!Files::FileExists(Files::FromNativePath(file)))
      throw std::runtime_error(file + " is missing: configure the build again");
    std::istringstream lines(Files::ReadAll(Files::FromNativePath(file)));
    std::map<std::string, std::string> read;
    for (std::string line; std::getline(lines, line);) {
      const size_t equals = line.find('=');
      if (equals == std::string::npos) continue;
      const std::string name = line.substr(0, equals);
      if (name == "source" || name == "python") read[name] = line.substr(equals + 1);
    }
    return read;
  }();
  return settings;
}

const std::string& Setting(const std::string& Name) {
  const auto found = Settings().find(Name);
  if (found == Settings().end()) throw std::runtime_error("test_paths.txt names no " + Name);
  return found->second;
}

// The client finds a file's folder in any case, so a data folder holding
// both "Dat" and "dat" would show only one of them to it: the sample data
// build would have split its tables, and the tests would fail far from why.
void ThrowOnFoldersSpeltTwice(const std::string& Folder) {
  // One entry per name at the folder's top, which the build makes.
  std::map<std::string, std::string> seen;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(Folder, ec)) {
    const std::string name = entry.path().filename().string();
    const auto [other, added] = seen.emplace(LocaleFoldCase(name), name);
    if (!added)
      throw std::runtime_error(Folder + " holds both " + other->second + " and " + name +
                               ": build the sample data again");
  }
}

// Makes Link a symbolic link to the file Target, in place of any file there.
void LinkInPlace(const std::filesystem::path& Target, const std::filesystem::path& Link) {
  std::filesystem::remove(Link);
  std::filesystem::create_symlink(Target, Link);
}

}  // namespace

const std::string& TestBuildDir() {
  static const std::string dir = FolderOfThisProgram();
  return dir;
}

const std::string& TestSampleData() {
  static const std::string dir = [] {
    const std::string folder = TestBuildDir() + "sampledata/";
    ThrowOnFoldersSpeltTwice(folder);
    return folder;
  }();
  return dir;
}

const std::string& TestSourceDir() { return Setting("source"); }

const std::string& TestPython() { return Setting("python"); }

void LinkSampleFigures(const std::string& DataFolder) {
  const std::filesystem::path role = std::filesystem::path(Files::ToNativePath(DataFolder)) / "role";
  std::filesystem::create_directories(role);
  for (const auto& entry : std::filesystem::directory_iterator(TestSampleData() + "role")) {
    const std::string name = entry.path().filename().string();
    if (!entry.is_regular_file() || name == "npc31.mrg" || name == "npc32.mrg") continue;
    LinkInPlace(entry.path(), role / name);
  }
}

void MirrorSampleData(const std::string& Sample, const std::string& DataFolder) {
  const std::filesystem::path from(Sample);
  const std::filesystem::path to(Files::ToNativePath(DataFolder));
  for (const auto& entry : std::filesystem::recursive_directory_iterator(from)) {
    const std::filesystem::path target = to / entry.path().lexically_relative(from);
    if (entry.is_directory())
      std::filesystem::create_directories(target);
    else if (entry.is_regular_file())
      LinkInPlace(entry.path(), target);
  }
}
