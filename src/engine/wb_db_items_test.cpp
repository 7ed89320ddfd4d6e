/*
 * Exercises the item picture store through real archives written to a temporary data folder, and
 * checks slot contents, cursors and drawn pixels. A test adds item rows and writes its archives
 * first, then has the fixture make the store, which opens the archives at that moment. Drawing
 * then goes to a headless back surface, a screen surface or the global back buffer, where single
 * pixels are compared with the source pattern. Slot counts and the 5-5-5 flag are globals shared
 * with the store, so they are put back after use.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/wb_db.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "testkit/data_folder.h"
#include "testkit/picture_cache_fixtures.h"

namespace {

// A data folder for item archives, the store's globals kept and restored,
// a back surface and a screen surface to draw on.
struct ItemFixture {
  ScopedDataFolder Data;
  // Taken while the fixture is constructed, before Make or a test can change the globals.
  int32_t SavedIcons = IconSlotCount;
  int32_t SavedGround = GroundSlotCount;
  bool Saved555 = Rgb555Display;
  HeadlessDisplay Back{200, 100};
  Surface Screen{300, 200};
  // Declared last and so destroyed first, while the surfaces it points to and the data folder
  // still exist.
  std::unique_ptr<Twb_DXSurItemDB> Db;

  ItemFixture() {
    // The tests write their archives under this folder, so it has to be there before the first
    // Write.
    Files::ForceDirectories(DataFolder + "pic");
    CreateDragSurface();
  }
  ~ItemFixture() {
    IconSlotCount = SavedIcons;
    GroundSlotCount = SavedGround;
    Rgb555Display = Saved555;
    FreeDragSurface();
  }
  // The counts are set first because the constructor reads them. Archives must already be written
  // when this is called, since a file added later would not be opened. The reference holds until
  // the next Make or the end of the fixture.
  Twb_DXSurItemDB& Make(bool UseSurface, int32_t Icons = 100, int32_t Ground = 40) {
    IconSlotCount = Icons;
    GroundSlotCount = Ground;
    Db = std::make_unique<Twb_DXSurItemDB>(UseSurface);
    Db->SetArchives(DataFolder + "pic\\items.mrg");
    Db->BackSurface = &Back.Frame();
    Db->PrimarySurface = &Screen;
    return *Db;
  }
};

}  // namespace

// No archive is written: slots are given out and replaced even when no picture is found, so the
// codes alone show the order.
TEST(ItemPicDB, SlotsFillInOrderThenAreReplacedCyclically) {
  ItemFixture f;
  std::vector<std::unique_ptr<ScopedItemRow>> rows;
  for (uint16_t code = 1; code <= 102; ++code)
    rows.push_back(std::make_unique<ScopedItemRow>(code, code, code, ""));
  Twb_DXSurItemDB& db = f.Make(true);
  for (uint16_t code = 1; code <= 100; ++code) db.DrawIcon(0, 0, code, 0, true);
  EXPECT_EQ(db.IconSlots[99].Code, 100);
  // Slots 0 to 99 are full and the cursor stands at 99, so 101 wraps round to slot 0 and pushes
  // out code 1.
  db.DrawIcon(0, 0, 101, 0, true);
  EXPECT_EQ(db.IconSlots[0].Code, 101);
  db.DrawIcon(0, 0, 102, 0, true);
  EXPECT_EQ(db.IconSlots[1].Code, 102);
  // Code 1 takes slot 2 and pushes out code 3. It does not return to slot 0, where it was before.
  db.DrawIcon(0, 0, 1, 0, true);  // its slot was taken: the next one in turn
  EXPECT_EQ(db.IconSlots[2].Code, 1);
  db.DrawIcon(0, 0, 102, 0, true);  // still held: nothing replaced
  EXPECT_EQ(db.IconCursor, 2);
}

// Two numbers are each present in two archives with different colours, so both the archive index
// and the drawn pixel tell which one was used.
TEST(ItemPicDB, LaterAddOnArchivesWin) {
  ItemFixture f;
  ScopedItemRow r5(500, 5, 5, "");
  ScopedItemRow r6(600, 6, 6, "");
  ItemArchiveBuilder().Icon(5, std::vector<uint16_t>(36 * 36, 0x1005)).Write("pic\\add5.mrg");
  ItemArchiveBuilder().Icon(5, std::vector<uint16_t>(36 * 36, 0x1009)).Write("pic\\add9.mrg");
  ItemArchiveBuilder().Icon(6, std::vector<uint16_t>(36 * 36, 0x2000)).Write("pic\\items.mrg");
  ItemArchiveBuilder().Icon(6, std::vector<uint16_t>(36 * 36, 0x2001)).Write("pic\\add.mrg");
  Twb_DXSurItemDB& db = f.Make(false);
  int32_t archive = -1;
  EXPECT_GE(db.FindItemEntry(ItemIconName(5), archive), 0);
  EXPECT_EQ(archive, 9);
  // The store itself asks for this name in small letters, and both spellings have to find the
  // entry.
  EXPECT_GE(db.FindItemEntry("BM00006", archive), 0);
  EXPECT_EQ(archive, 1);
  EXPECT_EQ(db.FindItemEntry("bm00007", archive), -1);
  db.DrawIcon(0, 0, 500, 0, false);
  // Icons are 36 wide, so at 40 the second does not touch the first.
  db.DrawIcon(40, 0, 600, 0, false);
  EXPECT_EQ(f.Back.Frame().Pixel(0, 0), 0x1009);
  EXPECT_EQ(f.Back.Frame().Pixel(40, 0), 0x2001);
}

// Runs twelve cases: both pixel formats, with and without atlas, at three places. On the 200 x 100
// surface the first place cuts the icon at left and top, and the second leaves only 20 x 20 pixels
// of it.
TEST(ItemPicDB, IconsDrawTheSameWithAndWithoutTheAtlas) {
  const std::vector<uint16_t> icon = PatternPixels(36, 36, 3, true);
  struct Place {
    int32_t X, Y;
  };
  for (const bool rgb555 : {false, true})
    for (const bool atlas : {false, true})
      for (const Place p : {Place{-10, -20}, Place{180, 80}, Place{5, 5}}) {
        SCOPED_TRACE(testing::Message() << "555 " << rgb555 << " atlas " << atlas << " at "
                                        << p.X << "," << p.Y);
        ItemFixture f;
        // Set after the fixture has saved the old value and before any draw. With the atlas,
        // pixels are converted when the icon is stored, so a later change would miss them.
        Rgb555Display = rgb555;
        ScopedItemRow row(77, 7, 7, "");
        ItemArchiveBuilder().Icon(7, icon).Write("pic\\items.mrg");
        Twb_DXSurItemDB& db = f.Make(atlas);
        Surface& back = f.Back.Frame();
        // A background other than 0 makes skipped pixels differ from pixels written as 0.
        back.Fill(0x0841);
        db.DrawIcon(p.X, p.Y, 77, 0, true);
        for (int32_t y = 0; y < back.Height(); ++y)
          for (int32_t x = 0; x < back.Width(); ++x) {
            uint16_t want = 0x0841;
            const int32_t ix = x - p.X, iy = y - p.Y;
            if (ix >= 0 && ix < 36 && iy >= 0 && iy < 36 && icon[size_t(iy) * 36 + ix] != 0) {
              want = icon[size_t(iy) * 36 + ix];
              if (rgb555) want = Rgb565To555(want);
              // A dark colour can turn into 0 when green loses its lowest bit, as 0x0020 does. It
              // then equals the key colour and the background must show through.
              if (want == 0) want = 0x0841;
            }
            ASSERT_EQ(back.Pixel(x, y), want) << x << "," << y;
          }
      }
}

TEST(ItemPicDB, PicturesThatAreNot36By36AreRefused) {
  ItemFixture f;
  ScopedItemRow row(10, 1, 1, "gd001");
  // The two entries fail at different checks. 30 x 30 pixels take 1800 bytes, too few for a slot
  // picture, while 40 x 40 take 3200, enough to pass the length test, so the stored sizes must
  // refuse them.
  ItemArchiveBuilder()
      .Icon(1, std::vector<uint16_t>(30 * 30, 0x1234), 30)
      .Ground("gd001", std::vector<uint16_t>(40 * 40, 0x1234), 40)
      .Write("pic\\items.mrg");
  Twb_DXSurItemDB& db = f.Make(false);
  f.Back.Frame().Fill(0x0841);
  BackBuffer->ScanLine(10)[10] = 0x0841;
  db.DrawIcon(0, 0, 10, 0, true);
  EXPECT_EQ(f.Back.Frame().Pixel(0, 0), 0x0841);  // a never-loaded slot holds 0
  EXPECT_EQ(db.IconSlots[0].Picture->Width, 36);
  // The slot still holds only 0 pixels, so the mouse at (2, 2) of the picture hits nothing and the
  // result is true.
  EXPECT_TRUE(db.DrawGroundItem(12, 12, 10, 10, 10, 0, 0));
  EXPECT_EQ(BackBuffer->ScanLine(10)[10], 0x0841);
}

TEST(ItemPicDB, GroundPicturesHitTestTheirOpaquePixels) {
  ItemFixture f;
  std::vector<uint16_t> ground = PatternPixels(36, 36, 2);
  // Makes one see-through pixel at column 6, row 5; the hit test below aims at it.
  ground[5 * 36 + 6] = 0;
  ScopedItemRow row(20, 2, 2, "gd002");
  ItemArchiveBuilder().Ground("gd002", ground).Write("pic\\items.mrg");
  Twb_DXSurItemDB& db = f.Make(false);
  // 136 - 100 = 36 is one past the last column, 35.
  EXPECT_TRUE(db.DrawGroundItem(100 + 36, 50, 100, 50, 20, 0, 0));  // just right of it
  EXPECT_TRUE(db.DrawGroundItem(106, 55, 100, 50, 20, 0, 0));       // a pixel 0
  // 135 - 100 and 85 - 50 are both 35, the last opaque pixel, so this is a hit and returns false.
  EXPECT_FALSE(db.DrawGroundItem(135, 85, 100, 50, 20, 0, 0));
  EXPECT_EQ(BackBuffer->ScanLine(85)[135], ground[35 * 36 + 35]);

  BackBuffer->ScanLine(82)[82] = 0;
  BackBuffer->ScanLine(81)[81] = 0x0841;
  // Centred on (100, 100), the picture begins at 100 - 18 = 82. The pixel at (81, 81) must
  // therefore keep its marker.
  db.DrawCarriedGroundItem(100, 100, 20, 0, 0);
  EXPECT_EQ(BackBuffer->ScanLine(82)[82], ground[0]);
  EXPECT_EQ(BackBuffer->ScanLine(81)[81], 0x0841);
}

TEST(ItemPicDB, TheSmallGroundPictureDropsEveryFourthRowAndColumn) {
  ItemFixture f;
  const std::vector<uint16_t> ground = PatternPixels(36, 36, 4);
  ScopedItemRow row(30, 3, 3, "gd003");
  ItemArchiveBuilder().Ground("gd003", ground).Write("pic\\items.mrg");
  Twb_DXSurItemDB& db = f.Make(false);
  db.DrawGroundItem(0, 0, 0, 0, 30, 0, 0);
  // The archive is gone: the small picture comes from the slot, not the file.
  Files::DeleteFile(DataFolder + "pic\\items.mrg");
  db.DrawGroundItemSmall(0, 0, 200, 300, 30, 0, 0);
  // The source rows and columns that remain when 3, 7, 11 and so on up to 35 are left out: 36 - 9
  // = 27.
  const std::vector<int32_t> kept = {0,  1,  2,  4,  5,  6,  8,  9,  10, 12, 13, 14, 16, 17,
                                     18, 20, 21, 22, 24, 25, 26, 28, 29, 30, 32, 33, 34};
  ASSERT_EQ(kept.size(), 27u);
  // Indexing the source through kept checks rows and columns together: small pixel (3, 3) must be
  // source pixel (4, 4).
  for (int32_t i = 0; i < 27; ++i)
    for (int32_t j = 0; j < 27; ++j)
      ASSERT_EQ(BackBuffer->ScanLine(300 + i)[200 + j], ground[size_t(kept[i]) * 36 + kept[j]])
          << i << "," << j;
}

TEST(ItemPicDB, ShadowsAreDrawnOnlyForItemsAlreadyOnTheGround) {
  ItemFixture f;
  const std::vector<uint16_t> ground = PatternPixels(36, 36, 5, true);
  ScopedItemRow row(40, 4, 4, "gd004");
  ItemArchiveBuilder().Ground("gd004", ground).Write("pic\\items.mrg");
  Twb_DXSurItemDB& db = f.Make(false);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 40; ++x) BackBuffer->ScanLine(400 + y)[400 + x] = 0x0841;
  // The item has no slot yet. The shadow call must neither load it nor draw, so slot 0 stays free.
  db.DrawGroundItemShadow(0, 0, 400, 400, 40, 0, 1);
  EXPECT_EQ(db.GroundSlots[0].Code, 0);  // nothing loaded
  EXPECT_EQ(BackBuffer->ScanLine(400)[400], 0x0841);

  db.DrawGroundItem(0, 0, 0, 0, 40, 0, 0);
  db.DrawGroundItemShadow(0, 0, 400, 400, 40, 0, 1);
  for (int32_t y = 0; y < 36; ++y)
    for (int32_t x = 0; x < 36; ++x) {
      const bool dot = (x + y) % 2 == 0 && ground[size_t(y) * 36 + x] != 0;
      ASSERT_EQ(BackBuffer->ScanLine(400 + y)[400 + x], dot ? 2113 : 0x0841) << x << "," << y;
    }
  EXPECT_EQ(db.GroundSlots[0].ShadowKind, 1);
  // The slot's 36-pixel shadow is replaced by one made from the small picture, which is why the
  // width becomes 27.
  db.DrawGroundItemShadow(0, 0, 400, 400, 40, 0, 2);
  EXPECT_EQ(db.GroundSlots[0].ShadowKind, 2);
  EXPECT_EQ(db.GroundSlots[0].Shadow->Width, 27);
}

TEST(ItemPicDB, LargePicturesDecodeOnceAndAMissingOneShowsTheLast) {
  ItemFixture f;
  ScopedItemRow a(50, 5, 5, "");
  ScopedItemRow b(51, 6, 6, "");
  ScopedItemRow missing(52, 7, 7, "");
  ItemArchiveBuilder().Large(5).Write("pic\\items.mrg");
  ItemArchiveBuilder().Large(6, 130).Write("pic\\add3.mrg");
  Twb_DXSurItemDB& db = f.Make(true);
  db.DrawLargePicture(10, 10, 50, 0);
  // The same code again is drawn from the surface kept by the store, so the decode count stays at
  // 1.
  db.DrawLargePicture(10, 10, 50, 0);
  EXPECT_EQ(db.LargeDecodeCount, 1);
  // The picture is drawn at (10, 10), so surface pixel (70, 70) is picture pixel (60, 60).
  const uint16_t first = f.Back.Frame().Pixel(70, 70);
  EXPECT_EQ(first, db.LargePicture->ScanLine(60)[60]);
  db.DrawLargePicture(10, 10, 51, 0);  // a larger JPEG: its top-left 120 x 120
  EXPECT_EQ(db.LargeDecodeCount, 2);
  const uint16_t second = db.LargePicture->ScanLine(60)[60];
  db.DrawLargePicture(10, 10, 52, 0);
  // The code is taken over though nothing was decoded, while picture and surface still show item
  // 51.
  EXPECT_EQ(db.LargeCode, 52);
  EXPECT_EQ(db.LargePicture->ScanLine(60)[60], second);
  EXPECT_EQ(f.Back.Frame().Pixel(70, 70), second);

  Twb_PlainPic target;
  // LoadLargePicture ignores a target that is not already 120 x 120.
  target.SetSize(120, 120);
  target.ScanLine(0)[0] = 0x1234;
  db.LoadLargePicture(52, target);  // no picture: left as it was
  EXPECT_EQ(target.ScanLine(0)[0], 0x1234);
  // The store's own picture shows item 51 by now, so a match with the first pixel proves that item
  // 50 was decoded straight into the target.
  db.LoadLargePicture(50, target);
  EXPECT_EQ(target.ScanLine(60)[60], first);
}

TEST(ItemPicDB, DragIconLandsOnTheClientPoint) {
  for (const bool atlas : {false, true}) {
    ItemFixture f;
    const std::vector<uint16_t> icon = PatternPixels(36, 36, 6);
    ScopedItemRow row(60, 6, 6, "");
    ItemArchiveBuilder().Icon(6, icon).Write("pic\\items.mrg");
    Twb_DXSurItemDB& db = f.Make(atlas);
    db.SetDragIcon(60, 0);
    // The last pixel of the 36 x 36 icon, at index 1295, shows that the whole icon reached the
    // drag surface, by either path.
    EXPECT_EQ(DragSurface->Pixel(35, 35), icon[36 * 36 - 1]);
    // Cleared so that a pixel drawn outside the icon would show up in the checks at 9 and 46.
    f.Screen.Fill(0);
    db.DrawDragIcon(10, 20);
    EXPECT_EQ(f.Screen.Pixel(10, 20), icon[0]) << atlas;
    EXPECT_EQ(f.Screen.Pixel(9, 20), 0);
    // Drawn at (10, 20), the icon covers columns 10 to 45 and rows 20 to 55, so this is its last
    // pixel and column 46 is already outside.
    EXPECT_EQ(f.Screen.Pixel(45, 55), icon[36 * 36 - 1]);
    EXPECT_EQ(f.Screen.Pixel(46, 20), 0);
  }
}

TEST(ItemPicDB, PicRectIsClippedToThePictureAndTheSurface) {
  ItemFixture f;
  Twb_DXSurItemDB& db = f.Make(false);
  Twb_PlainPic reel;
  reel.SetSize(10, 10);
  // Every pixel gets its own value from 1 to 100, so a value read back names its column and row.
  // None is 0, which would be left out as the key colour.
  for (int32_t y = 0; y < 10; ++y)
    for (int32_t x = 0; x < 10; ++x) reel.ScanLine(y)[x] = uint16_t(1 + y * 10 + x);
  Surface& back = f.Back.Frame();
  back.Fill(0x0841);
  // Columns 6..9 and rows 6..9 exist; with (6, 6) at (-2, 97) columns 6
  // and 7 fall left of the surface and row 9 below it.
  db.DrawPicRect(-2, 97, TRect{6, 6, 20, 20}, reel);
  // Surface column 0 shows picture column 6 + 2 = 8 of row 6, so the value is 1 + 60 + 8 = 69.
  EXPECT_EQ(back.Pixel(0, 97), 69);
  EXPECT_EQ(back.Pixel(1, 99), 90);
  // This would be picture column 10, which does not exist, so the background stays.
  EXPECT_EQ(back.Pixel(2, 97), 0x0841);
  db.DrawPicRect(190, 0, TRect{6, 6, 20, 20}, reel);
  EXPECT_EQ(back.Pixel(190, 0), 67);
  // Column 9 and row 9 give 1 + 90 + 9 = 100, the last pixel of the picture. One step further
  // right or down nothing is drawn.
  EXPECT_EQ(back.Pixel(193, 3), 100);
  EXPECT_EQ(back.Pixel(194, 0), 0x0841);
  EXPECT_EQ(back.Pixel(190, 4), 0x0841);
}

// The folder holds no archives, so this also shows that a store can be made without any.
TEST(ItemPicDB, CreatedBySurfaceSetUpByTheVideoClass) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  const int32_t savedIcons = IconSlotCount, savedGround = GroundSlotCount;
  Surface back(800, 600);
  struct Case {
    uint8_t Video;
    int32_t Ground, Icons;
    bool Atlas;
  };
  for (const Case c : {Case{0, 40, 100, false}, Case{1, 40, 100, true}, Case{2, 80, 200, true}}) {
    CreateItemPicDB(c.Video, &back, &back);
    EXPECT_EQ(ItemPicDB->FGroundSlotCount, c.Ground);
    EXPECT_EQ(ItemPicDB->FIconSlotCount, c.Icons);
    EXPECT_EQ(ItemPicDB->UseSurface, c.Atlas);
    if (c.Atlas) {
      // Twenty icons make a row of 36 pixels: 100 slots give a height of 180, and 200 slots give
      // 360.
      EXPECT_EQ(ItemPicDB->Atlas->Height(), c.Icons / 20 * 36);
    }
    FreeItemPicDB();
  }
  // CreateItemPicDB changed the global counts, and there is no fixture in this test to put them
  // back.
  IconSlotCount = savedIcons;
  GroundSlotCount = savedGround;
}
