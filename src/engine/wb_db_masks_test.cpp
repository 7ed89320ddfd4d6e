#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"

TEST(MaskPictures, AreTakenByIndexWhateverTheirNames) {
  ScopedDataFolder data;
  // Names whose sorted order differs from the order they are added in; the
  // picture added as i is filled with the colour 100 + i.
  const std::vector<std::string> names = {"zeta", "alpha", "Mid", "beta",
                                          "omega", "Gamma", "delta", "kappa"};
  ArchiveEntries entries;
  MrgWriter order;
  for (size_t i = 0; i < names.size(); ++i) {
    entries.emplace_back(names[i], BuildPic16Entry(2, 1, {uint16_t(100 + i), 1}));
    order.Add(names[i], "");
  }
  WriteDataArchive("pic\\mask.mrg", entries);
  LoadMaskPictures();
  for (size_t added = 0; added < names.size(); ++added) {
    const int32_t index = int32_t(order.RankOf(added));
    Twb_PlainPic* p = MaskPictures(index / 2 + 1, index % 2);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->ScanLine(0)[0], 100 + added) << names[added];
  }
  // Sorted: alpha, beta, delta, Gamma, kappa, Mid, ...: entry 5 is "Mid".
  EXPECT_EQ(MaskPictures(3, 1)->ScanLine(0)[0], 102);
  EXPECT_THROW(MaskPictures(0, 0), ERangeError);
  EXPECT_THROW(MaskPictures(4, 2), ERangeError);
  FreeMaskPictures();
  EXPECT_EQ(MaskPictures(3, 1), nullptr);
}

TEST(MaskPictures, IndexesTheArchiveLacksLeaveEmptyPictures) {
  ScopedDataFolder data;
  WriteDataArchive("pic\\mask.mrg", {{"m0", BuildPic16Entry(1, 1, {5})}});
  LoadMaskPictures();
  EXPECT_EQ(MaskPictures(1, 0)->Width, 1);
  EXPECT_EQ(MaskPictures(3, 1)->Width, 0);
  EXPECT_EQ(MaskPictures(3, 1)->Bits, nullptr);
  FreeMaskPictures();
}

TEST(MaskPictures, ANoPicFolderLeavesThemEmpty) {
  ScopedDataFolder data;
  LoadMaskPictures();
  ASSERT_NE(MaskPictures(4, 1), nullptr);
  EXPECT_EQ(MaskPictures(4, 1)->Width, 0);
  FreeMaskPictures();
}

// A cut archive counts as missing: the start goes on with empty pictures and
// the error log names the file.
TEST(MaskPictures, ACutArchiveLeavesThemEmptyAndIsLogged) {
  ScopedDataFolder data;
  WriteDataArchive("pic\\mask.mrg", {{"m0", BuildPic16Entry(1, 1, {5})}, {"m1", BuildPic16Entry(1, 1, {6})}});
  const std::string whole = Files::ReadAll(DataFolder + "pic\\mask.mrg");
  Files::WriteAllAtomic(DataFolder + "pic\\mask.mrg", whole.substr(0, 12));
  static std::vector<std::string> told;
  told.clear();
  SpoiledFileLog = [](const std::string& Text) { told.push_back(Text); };
  EXPECT_NO_THROW(LoadMaskPictures());
  SpoiledFileLog = nullptr;
  ASSERT_NE(MaskPictures(1, 0), nullptr);
  EXPECT_EQ(MaskPictures(1, 0)->Bits, nullptr);
  EXPECT_EQ(told, std::vector<std::string>{"archive taken as missing: pic/mask.mrg: Stream read error"});
  FreeMaskPictures();
}
