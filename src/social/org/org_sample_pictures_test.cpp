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

TEST(OrgSamplePictures, EveryWindowsPictureHasItsSize) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/menu.mrg"),
                              DataFolder + "pic\\menu.mrg"));
  CreateCachePicDB(1, 1);
  HeadlessDisplay display;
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
