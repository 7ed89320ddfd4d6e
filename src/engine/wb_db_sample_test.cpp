// Draws a dialog from the sample interface pictures through the picture
// cache into build/<preset>/interface_sample.png, for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "testkit/data_folder.h"
#include "testkit/test_paths.h"

TEST(SamplePictures, DrawADialogWithItsFrameAndButtons) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  ASSERT_TRUE(Files::CopyFile(Files::FromNativePath(TestSampleData() + "pic/menu.mrg"),
                              DataFolder + "pic\\menu.mrg"));
  CreateCachePicDB(1, 1);
  HeadlessDisplay display;
  Surface& frame = display.Frame();
  frame.Fill(0x2945);
  Twb_CachePicDB& db = *CachePicDB;
  // The OK / Cancel dialog: background at (300, 200), buttons at (30, 89)
  // and (112, 89) of it, the second one pressed (the strip's second frame).
  const int32_t panel = db.GetPicture("add009"), ok = db.GetPicture("yes001"),
                cancel = db.GetPicture("yes002"), close = db.GetPicture("cls002");
  ASSERT_GE(panel, 0);
  ASSERT_GE(ok, 0);
  ASSERT_GE(cancel, 0);
  ASSERT_GE(close, 0);
  db.Draw(panel, frame, 300, 200, false);
  db.DrawRect(ok, frame, 330, 289, TRect{0, 0, 48, 20}, false);
  db.DrawRect(cancel, frame, 412, 289, TRect{48, 0, 96, 20}, false);
  db.DrawRect(close, frame, 300 + 194 - 20, 204, TRect{0, 0, 16, 16}, true);
  // Every frame piece of style 3 along the top of a larger window.
  for (int32_t i = 1; i <= 9; ++i) {
    const int32_t piece = db.GetPicture("brd30" + std::to_string(i));
    ASSERT_GE(piece, 0) << i;
    db.Draw(piece, frame, 100 + 12 * i, 100, false);
  }
  const std::string backgrounds[] = {"add001", "add002", "add003", "add004",
                                     "add007", "add010", "add014"};
  for (const std::string& name : backgrounds) EXPECT_GE(db.GetPicture(name), 0) << name;
  EXPECT_NE(frame.Pixel(310, 210), 0x2945);
  EXPECT_NE(frame.Pixel(340, 295), frame.Pixel(310, 260));  // a button on the panel
  display.Present();
  display.WritePng(TestBuildDir() + "interface_sample.png");
  FreeCachePicDB();
}
