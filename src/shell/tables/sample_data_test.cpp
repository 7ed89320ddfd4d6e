// The built sample data folder as the client reads it: every archive opens
// whole and the tables load without a complaint. The loopback tests build
// fixtures of their own, so only these see a sample file the client would
// take as missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "shell/tables/plugin_common.h"
#include "testkit/test_paths.h"

namespace {

// Every file below Folder (a client path ending with '\') whose name ends
// with Extension, letter case aside.
void FindFiles(const std::string& Folder, const std::string& Extension, std::vector<std::string>& Found) {
  for (const std::string& name : Files::ListDirectory(Folder)) {
    if (name == "." || name == "..") continue;
    const std::string path = Folder + name;
    if (Files::DirectoryExists(path)) {
      FindFiles(path + "\\", Extension, Found);
      continue;
    }
    std::string lower = name;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (lower.size() > Extension.size() && lower.compare(lower.size() - Extension.size(), Extension.size(), Extension) == 0)
      Found.push_back(path);
  }
}

// The sample data folder as the data folder while a test reads it.
class SampleDataFolder {
public:
  SampleDataFolder() : FPrevious(DataFolder) { DataFolder = Files::FromNativePath(TestSampleData()); }
  ~SampleDataFolder() { DataFolder = FPrevious; }
  SampleDataFolder(const SampleDataFolder&) = delete;
  SampleDataFolder& operator=(const SampleDataFolder&) = delete;

private:
  std::string FPrevious;
};

}  // namespace

// The archive reader refuses what the client would take as missing (a cut
// index or name text, a name twice); every entry it lists must lie in the
// file, and every line of the name text name an entry.
TEST(SampleData, EveryArchiveOpensWhole) {
  const SampleDataFolder folder;
  std::vector<std::string> archives;
  FindFiles(DataFolder, ".mrg", archives);
  ASSERT_GT(archives.size(), 50u);
  for (const std::string& path : archives) {
    SCOPED_TRACE(ShownDataPath(path));
    try {
      const Twb_MrgFile archive(path);
      EXPECT_EQ(archive.Names.size(), size_t(archive.Count));
      for (int32_t i = 0; i < archive.Count; ++i) EXPECT_GE(archive.GetSize(i), 0) << "entry " << i;
    } catch (const Exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// The assistant window's move map, the table of the shell's readers that the
// start-up tables' test leaves: loaded without a message and with its places.
TEST(SampleData, TheMoveMapLoads) {
  const SampleDataFolder folder;
  ScopedMessageRecorder messages;
  TPlugIn_Common list;
  list.Load(DataFolder + "dat\\PlugIn_MoveMap.dat");
  EXPECT_TRUE(messages.Texts.empty());
  EXPECT_FALSE(list.FPlaces.empty());
}
