// The sample data holds the organisation windows' pictures, in both
// character sets, at the sizes the windows lay their controls out on: a
// picture cut smaller leaves buttons and names off it, a missing one leaves
// the window blank.
#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "platform/display.h"
#include "platform/files.h"
#include "testkit/data_folder.h"
#include "testkit/test_paths.h"

// The sample interface pictures in a data folder of the test's own, read
// through the picture cache onto a headless display.
class OrgSamplePictures : public ::testing::Test {
protected:
  void SetUp() override {
    Files::ForceDirectories(DataFolder + "pic");
    ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/menu.mrg"),
                                DataFolder + "pic\\menu.mrg"));
    CreateCachePicDB(1, 1);
  }
  ScopedDataFolder data;
  HeadlessDisplay display;
};

TEST_F(OrgSamplePictures, EveryWindowsPictureHasItsSize) {
  Twb_CachePicDB& db = *CachePicDB;
  // Buttons are strips of two frames: their width is twice the button's.
  const struct {
    const char* Name;
    int32_t Width, Height;
  } pictures[] = {
      {"org001", 692, 500}, {"org004", 692, 500}, {"org017", 610, 450}, {"org031", 469, 370},
      {"org016", 353, 217}, {"org012", 352, 160}, {"org013", 352, 160}, {"org009", 105, 109},
      {"org002", 296, 28},  {"org003", 296, 28},  {"org005", 296, 28},  {"org006", 296, 28},
      {"org007", 96, 20},   {"org008", 96, 20},   {"org014", 96, 20},   {"org015", 96, 20},
      {"org010", 32, 20},   {"org018", 118, 28},  {"org019", 118, 28},  {"org020", 24, 12},
      {"org021", 24, 12},   {"org032", 72, 20},   {"org033", 72, 20},
  };
  for (const auto& picture : pictures)
    for (const std::string suffix : {"", "s"}) {
      const std::string name = picture.Name + suffix;
      const int32_t number = db.GetPicture(name);
      ASSERT_GE(number, 0) << name;
      db.Draw(number, display.Frame(), 0, 0, false);
      EXPECT_TRUE(db.IsOpaqueAt(number, picture.Width - 1, picture.Height - 1)) << name;
      EXPECT_FALSE(db.IsOpaqueAt(number, picture.Width, picture.Height - 1)) << name;
      EXPECT_FALSE(db.IsOpaqueAt(number, picture.Width - 1, picture.Height)) << name;
      db.AgePictures();
      db.FreeIdleSurfaces();
    }
  // The simplified online list, the editor's badge (its 62 x 40 corner
  // drawn) and the pictures the organisation windows share with others.
  for (const char* name : {"add025s", "myteam07", "myteam08", "add003", "alf001", "flw002", "flw002s", "flw003",
                           "flw003s"})
    EXPECT_GE(db.GetPicture(name), 0) << name;
  // The headquarters windows: the lists' frame and banner, the dialogue,
  // the siege windows' buttons, the territory menu, the upgrade window and
  // the holy beast's window, feeding button and gauge.
  for (const char* name : {"alf004", "alf004s", "tlk002", "add007", "ash002", "psn001", "gstove1", "gstove2",
                           "ivt005", "yes001", "yes002", "cls002"})
    EXPECT_GE(db.GetPicture(name), 0) << name;
  for (const auto& [name, width, height] :
       {std::tuple<const char*, int32_t, int32_t>{"market01", 522, 397}, {"lote01", 172, 30}}) {
    const int32_t number = db.GetPicture(name);
    ASSERT_GE(number, 0) << name;
    db.Draw(number, display.Frame(), 0, 0, false);
    EXPECT_TRUE(db.IsOpaqueAt(number, width - 1, height - 1)) << name;
    EXPECT_FALSE(db.IsOpaqueAt(number, width, height - 1)) << name;
  }
  const int32_t badge = db.GetPicture("myteam08");
  db.Draw(badge, display.Frame(), 0, 0, false);
  EXPECT_TRUE(db.IsOpaqueAt(badge, 61, 39));
  FreeCachePicDB();
}

namespace {
// The sum of a 5-6-5 colour's three channels at 8 bits each, 0-765.
int32_t SampleBrightness(uint16_t Colour) {
  return ((Colour >> 11) & 31) * 255 / 31 + ((Colour >> 5) & 63) * 255 / 63 + (Colour & 31) * 255 / 31;
}
}  // namespace

// The headquarters windows write yellow and white on the lists' frame and
// on the booking field, so those grounds are dark; the upgrade window draws
// only the pieces in its slots, so its background shows the slots' wells.
TEST_F(OrgSamplePictures, TextGroundsAreDarkAndTheSlotsShow) {
  Twb_CachePicDB& db = *CachePicDB;
  const auto pixel = [&](const char* Name, int32_t X, int32_t Y) {
    const int32_t number = db.GetPicture(Name);
    EXPECT_GE(number, 0) << Name;
    if (number < 0) return uint16_t(0);
    display.Frame().FillRect(display.Frame().Bounds(), 0);
    db.Draw(number, display.Frame(), 0, 0, false);
    return display.Frame().Pixel(X, Y);
  };
  const int32_t yellow = SampleBrightness(0xFFE0);
  EXPECT_LT(SampleBrightness(pixel("alf001", 300, 200)), yellow / 3);
  EXPECT_LT(SampleBrightness(pixel("yes003", 120, 16)), yellow / 3);
  // The necklace and stone slots' cells (36 x 36 from (114, 326) and
  // (208, 326)) against the paper between them.
  const uint16_t paper = pixel("psn001", 180, 344);
  for (const int32_t cellLeft : {114, 208}) EXPECT_NE(pixel("psn001", cellLeft + 18, 344), paper) << cellLeft;
  // The first cell of the bag grid at (64, 131).
  EXPECT_NE(pixel("psn001", 68 + 18, 135 + 18), paper);
  FreeCachePicDB();
}
