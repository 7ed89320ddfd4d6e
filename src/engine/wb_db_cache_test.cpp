/*
 * Exercises Twb_CachePicDB from archive to screen: pictures are numbered by name, loaded on demand
 * into one shared pixel buffer, and drawn either straight from that buffer or through a surface
 * made per picture. A test writes its archives before it builds the cache, because the numbering
 * comes from what they then hold. Draws raise a picture's use count and AgePictures lowers it, and
 * the count decides what may be dropped when the buffer or the surface budget runs short.
 * Process-wide state such as CachePicBudget, Rgb555Display and the drag surface is restored or
 * freed again by whoever changed it.
 */
#include <gtest/gtest.h>

#include <cstring>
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
#include "testkit/picture_writer.h"

namespace {

// A data folder with menu archives, the cache's globals kept and restored,
// and the cache made on demand.
struct CacheFixture {
  // Declared first so that it is destroyed last: Db goes before the folder its archives lie in.
  ScopedDataFolder Data;
  int32_t SavedBudget = CachePicBudget;
  bool Saved555 = Rgb555Display;
  std::unique_ptr<Twb_CachePicDB> Db;

  // Budget counts 16-bit pixels, not bytes: 48 gives a buffer of 96 bytes, enough for four 4 x 3
  // pictures of 24 bytes.
  explicit CacheFixture(int32_t Budget = 100000) {
    CachePicBudget = Budget;
    Files::ForceDirectories(DataFolder + "pic");
  }
  ~CacheFixture() {
    CachePicBudget = SavedBudget;
    Rgb555Display = Saved555;
  }
  // Archives must be written first. A second call replaces Db, so references from the first are
  // dead; if the constructor throws, the old cache stays in Db. The default surface budget of 1 <<
  // 30 is far more than these small pictures need.
  Twb_CachePicDB& Make(int32_t SurfaceBudget = 1 << 30, bool Direct = false) {
    Db = std::make_unique<Twb_CachePicDB>(DataFolder + "pic\\menu.mrg");
    Db->FSurfaceBudget = SurfaceBudget;
    Db->FDirectWhenFull = Direct;
    return *Db;
  }
};

ArchiveEntries Pictures(const std::vector<std::string>& Names, int32_t W = 4, int32_t H = 3) {
  ArchiveEntries e;
  uint16_t seed = 1;
  // The seed starts at 1 and rises by one per name, so a test can rebuild a picture from its place
  // in the list: the third name has PatternPixels(W, H, 3).
  for (const auto& n : Names) e.emplace_back(n, BuildCachePicEntry(W, H, PatternPixels(W, H, seed++)));
  return e;
}

// A provider of the payment pictures and of pictures that age with the cache,
// registered for the life of the object.
struct FakeProvider : TCachePicProvider {
  bool Holds = false;
  std::string Bytes[2];
  size_t Position[2] = {0, 0};
  int Agings = 0;

  // The registry is given this very object, so the destructor has to withdraw it. A provider
  // declared after the fixture is withdrawn before the cache is destroyed.
  FakeProvider() { RegisterCachePicProvider(*this); }
  ~FakeProvider() override { UnregisterCachePicProvider(*this); }
  bool QRPictureBytes(int32_t Which, std::string_view& View) override {
    if (!Holds) return false;
    // The view points into Bytes without copying, so it holds only until that string changes.
    // Position must not exceed the length, or substr throws std::out_of_range.
    View = std::string_view(Bytes[Which]).substr(Position[Which]);
    return true;
  }
  void RewindQRPicture(int32_t Which) override {
    Position[Which] = 0;
  }
  void AgePictures() override { ++Agings; }
};

int32_t UseCount(const Twb_CachePicDB& Db, int32_t Picture) {
  const TCachePicSlot* s = Db.PictureSlot(Picture);
  // -99 lies outside the counts the cache gives, which stop at -1, so an unloaded picture cannot
  // pass for an aged one.
  return s ? s->UseCount : -99;
}

// Every pixel of Target: the picture's pixel where the picture (W x H at
// (X, Y)) covers it, skipping 0 when transparent, else Background.
void ExpectPlaced(const Surface& Target, const std::vector<uint16_t>& Pic, int32_t W, int32_t H,
                  int32_t X, int32_t Y, bool Transparent, uint16_t Background) {
  for (int32_t y = 0; y < Target.Height(); ++y)
    for (int32_t x = 0; x < Target.Width(); ++x) {
      uint16_t want = Background;
      const int32_t px = x - X, py = y - Y;
      if (px >= 0 && px < W && py >= 0 && py < H) {
        const uint16_t c = Pic[size_t(py) * W + px];
        if (!Transparent || c != 0) want = c;
      }
      ASSERT_EQ(Target.Pixel(x, y), want) << "at " << x << "," << y;
    }
}

}  // namespace

// Within an archive the numbers follow the sorted names, not the order written here. menu3 starts
// at 6, after 4 + 2 entries, so c0 is 6 and its copy of same is 7; in menu6 both is 8 and six is
// 9.
TEST(CachePicDB, NumbersFollowTheArchivesAndTheQrPicturesComeAfterTheTotal) {
  CacheFixture f;
  WriteDataArchive("pic\\menu.mrg", Pictures({"m0", "m1", "m2", "same"}));
  WriteDataArchive("pic\\menu2.mrg", Pictures({"b0", "b1"}));
  WriteDataArchive("pic\\menu3.mrg", Pictures({"same", "c0"}));
  WriteDataArchive("pic\\menu6.mrg", Pictures({"six", "both"}));
  WriteDataArchive("pic\\menu7.mrg", Pictures({"both", "seven", "x"}));
  WriteDataArchive("pic\\smap.mrg", Pictures({"map"}));
  Twb_CachePicDB& db = f.Make();
  EXPECT_EQ(db.GetPicture("b0"), 4);  // menu2 starts after main's four entries
  EXPECT_EQ(db.GetPicture("C0"), 6);  // names match ignoring case
  EXPECT_EQ(db.GetPicture("same"), db.GetPicture("m2") + 1);  // main wins over menu3
  // menu6 (base 8) is numbered before menu7 (base 10), but searched after it.
  EXPECT_EQ(db.GetPicture("six"), 9);
  EXPECT_EQ(db.GetPicture("both"), 10);
  EXPECT_EQ(db.GetPicture("map"), 13);
  EXPECT_EQ(db.GetPicture("none"), -1);
  EXPECT_EQ(db.FTotal, 14);
  EXPECT_EQ(db.FQRPicture1, 15);
  EXPECT_EQ(db.FQRPicture2, 16);

  // The total itself and numbers past the QR pictures have no picture: they
  // draw nothing.
  HeadlessDisplay d(16, 16);
  for (const int32_t n : {14, 17, 4499}) {
    db.Draw(n, d.Frame(), 0, 0, false);
    EXPECT_EQ(db.PictureSlot(n), nullptr);
  }
  EXPECT_EQ(db.FSlotCount, 0);
  EXPECT_THROW(db.Draw(4500, d.Frame(), 0, 0, false), ERangeError);
}

TEST(CachePicDB, MoreThan4497EntriesAreRefused) {
  CacheFixture f;
  ArchiveEntries many;
  // With 4497 entries the QR pictures get 4498 and 4499, the last valid numbers; one more entry
  // would push the second to 4500, outside the range. The entries are empty because only their
  // count matters here.
  for (int i = 0; i < 4497; ++i) many.emplace_back("p" + std::to_string(i), "");
  WriteDataArchive("pic\\menu.mrg", many);
  EXPECT_NO_THROW(f.Make());
  WriteDataArchive("pic\\smap.mrg", Pictures({"one"}));
  EXPECT_THROW(f.Make(), ERangeError);
}

TEST(CachePicDB, UseCountsRiseWithDrawsAndAgeToMinusOne) {
  CacheFixture f;
  WriteDataArchive("pic\\menu.mrg", Pictures({"a"}));
  Twb_CachePicDB& db = f.Make();
  HeadlessDisplay d(16, 16);
  const int32_t a = db.GetPicture("a");
  // The first draw both loads the picture and counts a use, which leaves the count at 2, not 1.
  for (const int32_t want : {2, 3, 4}) {
    db.Draw(a, d.Frame(), 0, 0, false);
    EXPECT_EQ(UseCount(db, a), want);
  }
  // Each ageing takes one off until -1, where the count stays. The picture remains loaded even
  // then, until a compaction removes it.
  for (const int32_t want : {3, 2, 1, 0, -1, -1}) {
    db.AgePictures();
    EXPECT_EQ(UseCount(db, a), want);
  }
  // Drawn again before a compaction: not reloaded, counted from 2 again.
  const TColor565* pixels = db.PicturePixels(a);
  db.Draw(a, d.Frame(), 0, 0, false);
  EXPECT_EQ(db.PicturePixels(a), pixels);
  EXPECT_EQ(db.FSlotCount, 1);
  EXPECT_EQ(UseCount(db, a), 2);
}

TEST(CachePicDB, CompactionDropsAgedPicturesAndKeepsTheOthersInOrder) {
  // 4 x 3 pictures take 24 bytes; the buffer holds 4 of them.
  CacheFixture f(48);
  WriteDataArchive("pic\\menu.mrg", Pictures({"a", "b", "c", "d", "e"}));
  Twb_CachePicDB& db = f.Make();
  HeadlessDisplay d(16, 16);
  const int32_t a = db.GetPicture("a"), b = db.GetPicture("b"), c = db.GetPicture("c"),
                dd = db.GetPicture("d"), e = db.GetPicture("e");
  for (const int32_t n : {a, b, c, dd}) db.DrawToPic(n, *BackBuffer, 0, 0, false);
  for (int i = 0; i < 3; ++i) db.AgePictures();  // every count is -1 now
  db.DrawToPic(a, *BackBuffer, 0, 0, false);
  db.DrawToPic(c, *BackBuffer, 0, 0, false);
  db.AgePictures();  // a and c at 1, b and d at -1
  EXPECT_EQ(db.FBufferUsed, 96);

  db.DrawToPic(e, *BackBuffer, 0, 0, false);  // does not fit: compaction
  EXPECT_EQ(db.PictureSlot(b), nullptr);
  EXPECT_EQ(db.PictureSlot(dd), nullptr);
  ASSERT_EQ(db.FSlotCount, 3);
  EXPECT_EQ(db.FSlots[0].Number, a);
  EXPECT_EQ(db.FSlots[1].Number, c);
  EXPECT_EQ(db.FSlots[2].Number, e);
  // Pixels is a byte offset into the buffer. a keeps 0, c slides from 48 to 24 into the gap left
  // by b, and e follows at 48, which makes 72 bytes in use.
  EXPECT_EQ(db.FEntries[c].Pixels, 24);
  EXPECT_EQ(db.FEntries[e].Pixels, 48);
  EXPECT_EQ(db.FBufferUsed, 72);
  for (const auto& [n, seed] : {std::pair{a, 1}, {c, 3}, {e, 5}}) {
    const std::vector<uint16_t> want = PatternPixels(4, 3, uint16_t(seed));
    EXPECT_EQ(std::memcmp(db.PicturePixels(n), want.data(), 24), 0) << n;
  }
  // A dropped picture must lose its offset, or a later draw would take another picture's bytes for
  // its own.
  EXPECT_EQ(db.FEntries[b].Pixels, CachePicNotLoaded);
}

TEST(CachePicDB, NoRoomAfterCompactionSkipsTheDraw) {
  CacheFixture f(24);  // room for exactly two 4 x 3 pictures
  WriteDataArchive("pic\\menu.mrg", Pictures({"a", "b", "c"}));
  Twb_CachePicDB& db = f.Make(0, true);
  HeadlessDisplay d(8, 8);
  db.Draw(db.GetPicture("a"), d.Frame(), 0, 0, false);
  db.Draw(db.GetPicture("b"), d.Frame(), 0, 0, false);
  d.Frame().Fill(0x1234);
  const int32_t c = db.GetPicture("c");
  db.Draw(c, d.Frame(), 0, 0, false);  // a and b are in use
  EXPECT_EQ(db.FEntries[c].Pixels, CachePicNotLoaded);
  EXPECT_EQ(db.FSlotCount, 2);
  EXPECT_EQ(d.Frame().Pixel(0, 0), 0x1234);
  // Once they have aged out there is room.
  for (int i = 0; i < 3; ++i) db.AgePictures();
  db.Draw(c, d.Frame(), 0, 0, false);
  // Both aged pictures went, although c needs only 24 of the 48 bytes: compaction does not stop at
  // just enough room.
  EXPECT_EQ(db.FSlotCount, 1);
  EXPECT_EQ(d.Frame().Pixel(0, 0), PatternPixels(4, 3, 3)[0]);
}

TEST(CachePicDB, EntriesThatAreNoPictureDrawNothing) {
  CacheFixture f;
  const std::vector<uint16_t> px = PatternPixels(4, 3, 9);
  // -2 x -3 has a positive product, so a check of the product alone would let it pass. 0x40000000
  // x 0 needs no bytes, so its size agrees with its lack of pixels, while doubling that width
  // overflows a signed 32-bit integer.
  ArchiveEntries e = {
      {"good", BuildCachePicEntry(4, 3, px)},
      {"size", BuildCachePicEntry(4, 3, px, 22)},          // ByteSize is not 4 x 3 x 2
      {"short", BuildCachePicEntry(4, 3, px).substr(0, 30)},  // pixels cut off
      {"tiny", "\x01\x00"},
      {"negative", BuildCachePicEntry(-2, -3, {})},
      {"empty", BuildCachePicEntry(0x40000000, 0, {})},  // no pixel at all
  };
  WriteDataArchive("pic\\menu.mrg", e);
  Twb_CachePicDB& db = f.Make();
  HeadlessDisplay d(8, 8);
  for (const char* name : {"size", "short", "tiny", "negative", "empty"}) {
    d.Frame().Fill(0x5555);
    db.Draw(db.GetPicture(name), d.Frame(), 0, 0, false);
    EXPECT_EQ(db.PictureSlot(db.GetPicture(name)), nullptr) << name;
    EXPECT_EQ(d.Frame().Pixel(0, 0), 0x5555) << name;
  }
  EXPECT_EQ(db.FBufferUsed, 0);
  db.Draw(db.GetPicture("good"), d.Frame(), 0, 0, false);
  EXPECT_EQ(d.Frame().Pixel(3, 2), px[11]);
}

TEST(CachePicDB, MinusOneAndOutOfRangeNumbers) {
  CacheFixture f;
  WriteDataArchive("pic\\menu.mrg", Pictures({"a"}));
  Twb_CachePicDB& db = f.Make();
  HeadlessDisplay d(8, 8);
  Twb_PlainPic pic;
  pic.SetSize(8, 8);
  // -1 is what GetPicture returns for an unknown name. DrawRect and IsOpaqueAt accept it quietly;
  // the other calls below throw for it, so their callers have to test the number first.
  EXPECT_NO_THROW(db.DrawRect(-1, d.Frame(), 0, 0, TRect{0, 0, 2, 2}, false));
  EXPECT_FALSE(db.IsOpaqueAt(-1, 0, 0));
  EXPECT_THROW(db.Draw(-1, d.Frame(), 0, 0, false), ERangeError);
  EXPECT_THROW(db.StretchDraw(-1, d.Frame(), TRect{0, 0, 2, 2}, TRect{0, 0, 1, 1}, false),
               ERangeError);
  EXPECT_THROW(db.DrawToPic(-1, pic, 0, 0, false), ERangeError);
  EXPECT_THROW(db.DrawRectToPic(-1, pic, 0, 0, TRect{0, 0, 1, 1}, false), ERangeError);
  EXPECT_THROW(db.GetPixel(-1, 0, 0), ERangeError);
  EXPECT_THROW(db.DrawRect(4500, d.Frame(), 0, 0, TRect{0, 0, 2, 2}, false), ERangeError);
}

TEST(CachePicDB, DrawClipsAtEveryEdgeDirectlyAndThroughSurfaces) {
  const std::vector<uint16_t> px = PatternPixels(6, 5, 4, true);
  struct Place {
    int32_t X, Y;
  };
  // A surface budget of 0 makes the draw come straight from the buffer, while 1000 leaves room for
  // the 60-byte surface. Both paths must give the same pixels.
  for (const bool direct : {true, false}) {
    CacheFixture f;
    WriteDataArchive("pic\\menu.mrg", {{"p", BuildCachePicEntry(6, 5, px)}});
    // Direct mode with the surface budget spent; surface mode with room.
    Twb_CachePicDB& db = f.Make(direct ? 0 : 1000, direct);
    const int32_t n = db.GetPicture("p");
    for (const bool transparent : {false, true})
      for (const Place p : {Place{-3, -2}, Place{7, 8}, Place{-4, 9}, Place{8, -3}, Place{2, 3},
                            Place{10, 10}, Place{-6, 0}}) {
        SCOPED_TRACE(testing::Message() << "direct " << direct << " transparent " << transparent
                                        << " at " << p.X << "," << p.Y);
        HeadlessDisplay d(10, 10);
        d.Frame().Fill(0x7777);
        // {7, 8} leaves columns 0..2 and rows 0..1 of the picture on the 10 x 10 target; {10, 10}
        // and {-6, 0} only touch an edge and leave nothing.
        db.Draw(n, d.Frame(), p.X, p.Y, transparent);
        ExpectPlaced(d.Frame(), px, 6, 5, p.X, p.Y, transparent, 0x7777);
        EXPECT_EQ(db.PictureSlot(n)->Surface != nullptr, !direct);
        // 6 x 5 pixels of 2 bytes make 60. The figure must hold over the repeated draws, so a kept
        // surface is counted once.
        EXPECT_EQ(db.FSurfaceBytes, direct ? 0 : 60);
      }
  }
}

TEST(CachePicDB, DrawRectClipsTheSourceRectangleToThePicture) {
  const std::vector<uint16_t> px = PatternPixels(6, 5, 2);
  for (const bool direct : {true, false}) {
    CacheFixture f;
    WriteDataArchive("pic\\menu.mrg", {{"p", BuildCachePicEntry(6, 5, px)}});
    Twb_CachePicDB& db = f.Make(direct ? 0 : 1000, direct);
    HeadlessDisplay d(12, 12);
    d.Frame().Fill(0x7777);
    // (4, -2, 9, 3): only columns 4..5 and rows 0..2 exist; their image
    // lands 2 rows below (1, 1).
    db.DrawRect(db.GetPicture("p"), d.Frame(), 1, 1, TRect{4, -2, 9, 3}, false);
    for (int32_t y = 0; y < 12; ++y)
      for (int32_t x = 0; x < 12; ++x) {
        const bool in = x >= 1 && x < 3 && y >= 3 && y < 6;
        const uint16_t want = in ? px[size_t(y - 3) * 6 + 4 + x - 1] : 0x7777;
        ASSERT_EQ(d.Frame().Pixel(x, y), want) << direct << " at " << x << "," << y;
      }
  }
}

TEST(CachePicDB, StretchDoublesEveryPixelAndKeepsTheTargetUnderZero) {
  const std::vector<uint16_t> px = PatternPixels(4, 4, 6, true);
  for (const bool direct : {true, false}) {
    CacheFixture f;
    WriteDataArchive("pic\\menu.mrg", {{"p", BuildCachePicEntry(4, 4, px)}});
    Twb_CachePicDB& db = f.Make(direct ? 0 : 1000, direct);
    HeadlessDisplay d(10, 10);
    d.Frame().Fill(0x7777);
    // Source (1, 1, 4, 4) onto (3, 3, 9, 9), past the target's right edge
    // when moved: here it fits and every source pixel becomes 2 x 2.
    db.StretchDraw(db.GetPicture("p"), d.Frame(), TRect{3, 3, 9, 9}, TRect{1, 1, 4, 4}, true);
    for (int32_t y = 0; y < 10; ++y)
      for (int32_t x = 0; x < 10; ++x) {
        uint16_t want = 0x7777;
        if (x >= 3 && x < 9 && y >= 3 && y < 9) {
          // Integer division maps each 2 x 2 block to one source pixel: target (8, 5) gives row 1
          // + 1 = 2 and column 1 + 2 = 3, index 11.
          const uint16_t c = px[size_t(1 + (y - 3) / 2) * 4 + 1 + (x - 3) / 2];
          if (c != 0) want = c;
        }
        ASSERT_EQ(d.Frame().Pixel(x, y), want) << direct << " at " << x << "," << y;
      }
  }
}

TEST(CachePicDB, StretchSourceRectangleIsClippedToThePicture) {
  CacheFixture f;
  const std::vector<uint16_t> px = PatternPixels(2, 2, 3);
  WriteDataArchive("pic\\menu.mrg", {{"p", BuildCachePicEntry(2, 2, px)}});
  Twb_CachePicDB& db = f.Make(0, true);
  HeadlessDisplay d(8, 8);
  d.Frame().Fill(0x7777);
  // Source (0, 0, 4, 4) of a 2 x 2 picture onto (0, 0, 8, 8): only the
  // picture's own pixels are read, each 2 x 2 times wider.
  db.StretchDraw(db.GetPicture("p"), d.Frame(), TRect{0, 0, 8, 8}, TRect{0, 0, 4, 4}, false);
  EXPECT_EQ(d.Frame().Pixel(0, 0), px[0]);
  EXPECT_EQ(d.Frame().Pixel(3, 2), px[3]);
  EXPECT_EQ(d.Frame().Pixel(4, 0), 0x7777);
  EXPECT_EQ(d.Frame().Pixel(0, 7), 0x7777);
}

TEST(CachePicDB, Rgb555DisplaysGetConvertedPixelsButMemoryPicturesDoNot) {
  for (const bool direct : {true, false}) {
    CacheFixture f;
    WriteDataArchive("pic\\menu.mrg", {{"g", BuildCachePicEntry(2, 1, {0x07E0, 0xFFFF})}});
    Rgb555Display = true;
    Twb_CachePicDB& db = f.Make(direct ? 0 : 1000, direct);
    HeadlessDisplay d(4, 4, true);
    db.Draw(db.GetPicture("g"), d.Frame(), 0, 0, false);
    // Green shrinks from six bits to five and red moves down one place, so 0x07E0 becomes 0x03E0
    // and 0xFFFF becomes 0x7FFF.
    EXPECT_EQ(d.Frame().Pixel(0, 0), 0x03E0) << direct;
    EXPECT_EQ(d.Frame().Pixel(1, 0), 0x7FFF) << direct;
    Twb_PlainPic pic;
    pic.SetSize(2, 1);
    // The same loaded picture now goes to memory and must come out as 0x07E0, so the conversion
    // for the display has to leave the cached pixels as they were.
    db.DrawToPic(db.GetPicture("g"), pic, 0, 0, false);
    EXPECT_EQ(pic.ScanLine(0)[0], 0x07E0);
  }
}

TEST(CachePicDB, SurfacesOverBudgetFreeIdleOnes) {
  CacheFixture f;
  WriteDataArchive("pic\\menu.mrg", Pictures({"a", "b"}, 4, 4));  // 32 bytes each
  Twb_CachePicDB& db = f.Make(40, false);
  HeadlessDisplay d(8, 8);
  const int32_t a = db.GetPicture("a"), b = db.GetPicture("b");
  db.Draw(a, d.Frame(), 0, 0, false);
  EXPECT_EQ(db.FSurfaceBytes, 32);
  db.AgePictures();
  db.AgePictures();  // a at 0: its surface may go
  db.Draw(b, d.Frame(), 0, 0, false);
  EXPECT_EQ(db.PictureSlot(a)->Surface, nullptr);
  EXPECT_NE(db.PictureSlot(b)->Surface, nullptr);
  EXPECT_EQ(db.FSurfaceBytes, 32);
  // In use, a gets its surface again even past the budget.
  db.Draw(a, d.Frame(), 0, 0, false);
  EXPECT_EQ(db.FSurfaceBytes, 64);
  EXPECT_EQ(d.Frame().Pixel(3, 3), PatternPixels(4, 4, 1)[15]);
}

TEST(CachePicDB, PixelQueriesReadTheLoadedPicture) {
  CacheFixture f;
  WriteDataArchive("pic\\menu.mrg", {{"p", BuildCachePicEntry(3, 2, {5, 0, 7, 8, 9, 10})}});
  Twb_CachePicDB& db = f.Make();
  const int32_t n = db.GetPicture("p");
  EXPECT_FALSE(db.IsOpaqueAt(n, 0, 0));  // not loaded yet
  db.DrawToPic(n, *BackBuffer, 0, 0, false);
  EXPECT_TRUE(db.IsOpaqueAt(n, 0, 0));
  EXPECT_FALSE(db.IsOpaqueAt(n, 1, 0));  // a pixel 0
  // Without a check of the width this would read index 3, the 8 that begins the next row, and
  // report it as opaque.
  EXPECT_FALSE(db.IsOpaqueAt(n, 3, 0));  // (Width, 0)
  EXPECT_FALSE(db.IsOpaqueAt(n, 0, -1));
  EXPECT_EQ(db.GetPixel(n, 2, 1), 10);
  EXPECT_EQ(db.GetPixel(n, 0, 2), 0);
  EXPECT_EQ(UseCount(db, n), 2);  // the queries count no use
}

TEST(CachePicDB, EightBitArchivesAreExpandedOnLoading) {
  CacheFixture f;
  Pic8EntryFields e;
  e.Width = 3;
  e.Height = 2;
  e.Palette = {0, 0x1111, 0x2222};
  // The values are palette indices in two rows of three, 1 2 0 and 2 2 1. Drawn at (1, 1), target
  // (3, 2) shows column 2 of row 1: index 1, colour 0x1111.
  e.Packed = PackPic8Rows({1, 2, 0, 2, 2, 1}, 3, 2);
  WriteDataArchive("pic\\menu.mrg", Pictures({"a"}));
  WriteDataArchive("pic\\KComMrg4.mrg", {{"k", BuildPic8Entry(e)}});
  Twb_CachePicDB& db = f.Make();
  const int32_t n = db.GetPicture("k");
  EXPECT_EQ(n, 1);
  HeadlessDisplay d(4, 4);
  db.Draw(n, d.Frame(), 1, 1, false);
  EXPECT_EQ(d.Frame().Pixel(1, 1), 0x1111);
  EXPECT_EQ(d.Frame().Pixel(2, 1), 0x2222);
  EXPECT_EQ(d.Frame().Pixel(3, 2), 0x1111);
  EXPECT_EQ(db.FEntries[n].ByteSize, 12);
}

TEST(CachePicDB, QrPicturesAreReadFromTheProvidersBytes) {
  CacheFixture f;
  WriteDataArchive("pic\\menu.mrg", Pictures({"a"}));
  Twb_CachePicDB& db = f.Make();
  HeadlessDisplay d(4, 4);
  // No provider, or no picture made yet: nothing drawn, tried again later.
  db.Draw(db.FQRPicture2, d.Frame(), 0, 0, false);
  EXPECT_EQ(db.FEntries[db.FQRPicture2].Pixels, CachePicNotLoaded);
  FakeProvider provider;
  db.Draw(db.FQRPicture2, d.Frame(), 0, 0, false);
  EXPECT_EQ(db.FEntries[db.FQRPicture2].Pixels, CachePicNotLoaded);
  provider.Holds = true;
  db.Draw(db.FQRPicture2, d.Frame(), 0, 0, false);
  EXPECT_EQ(db.FEntries[db.FQRPicture2].Pixels, CachePicNotLoaded);

  const std::vector<uint16_t> px = PatternPixels(2, 2, 8);
  provider.Bytes[1] = BuildCachePicEntry(2, 2, px);
  db.Draw(db.FQRPicture2, d.Frame(), 1, 1, false);
  EXPECT_EQ(d.Frame().Pixel(2, 2), px[3]);
  // Bytes whose size disagrees are refused and rewound.
  provider.Bytes[0] = BuildCachePicEntry(2, 2, px, 6);
  provider.Position[0] = 1;
  db.Draw(db.FQRPicture1, d.Frame(), 0, 0, false);
  EXPECT_EQ(db.PictureSlot(db.FQRPicture1), nullptr);
  EXPECT_EQ(provider.Position[0], 0u);
  // Read from the provider's position, which is put back after.
  provider.Bytes[0] = "xyz" + BuildCachePicEntry(2, 2, px);
  provider.Position[0] = 3;
  db.Draw(db.FQRPicture1, d.Frame(), 0, 0, false);
  EXPECT_EQ(d.Frame().Pixel(1, 1), px[3]);
  EXPECT_EQ(provider.Position[0], 0u);
}

TEST(CachePicDB, PortraitTableNames) {
  CacheFixture f;
  WriteDataArchive("pic\\menu.mrg", Pictures({"hbd001", "hgd00", "hgd302"}));
  WriteDataArchive("pic\\menu2.mrg", Pictures({"hbd205", "hgd4001"}));
  WriteDataArchive("pic\\menu3.mrg", Pictures({"Nhb05", "Nhg016", "hgd10"}));
  Twb_CachePicDB& db = f.Make();
  // The first argument picks hbd (0) or hgd (1), the second is the digit after it and the third
  // gives the last two digits, so (1, 3, 2) asks for hgd302.
  EXPECT_EQ(db.GetRolePicture(0, 0, 1), db.GetPicture("hbd001"));
  EXPECT_EQ(db.GetRolePicture(1, 3, 2), db.GetPicture("hgd302"));
  EXPECT_EQ(db.GetRolePicture(0, 2, 5), db.GetPicture("hbd205"));  // from menu2
  for (int32_t index = 6; index <= 16; ++index)
    EXPECT_EQ(db.GetRolePicture(1, 0, index), db.GetPicture("hgd00")) << index;
  // hgd10 does exist, but only in menu3, so finding it here would mean that the search went too
  // far.
  EXPECT_EQ(db.GetRolePicture(1, 1, 6), -1);  // groups 0 to 3 look in main and menu2 only
  // Group 4 also finds names in menu3, and there the index follows a 0 without padding: 5 gives
  // Nhb05 and 16 gives Nhg016.
  EXPECT_EQ(db.GetRolePicture(0, 4, 5), db.GetPicture("Nhb05"));
  EXPECT_EQ(db.GetRolePicture(1, 4, 16), db.GetPicture("Nhg016"));
  EXPECT_EQ(db.GetRolePicture(0, 4, 2), db.GetPicture("hgd4001"));  // set 0 index 2, as named
  EXPECT_EQ(db.GetRolePicture(1, 4, 2), -1);                         // "hgd6001" is not there
  EXPECT_EQ(db.GetRolePicture(0, 4, 1), -1);
  EXPECT_THROW(db.GetRolePicture(2, 0, 1), ERangeError);
  EXPECT_THROW(db.GetRolePicture(0, 5, 1), ERangeError);
  EXPECT_THROW(db.GetRolePicture(0, 0, 0), ERangeError);
  EXPECT_THROW(db.GetRolePicture(0, 0, 17), ERangeError);
}

TEST(CachePicDB, NewInfoPicturesDecodeOnceAndAgeTheirSurface) {
  CacheFixture f;
  WriteDataArchive("pic\\newinfo.mrg", {{"n0", BuildJpegEntry(800, 600, 3)}});
  WriteDataArchive("newinfo2.mrg", {{"m0", BuildJpegEntry(800, 600, 1)}});
  Twb_CachePicDB& db = f.Make(2000000, false);
  EXPECT_EQ(db.GetNewInfoPicture("n0"), 0);
  EXPECT_EQ(db.GetNewInfoPicture("m0"), 1);
  EXPECT_EQ(db.GetNewInfoPicture("x"), -1);
  HeadlessDisplay d;
  db.DrawNewInfoPicture(0, d.Frame());
  EXPECT_EQ(db.NewInfoDecodeCount, 1);
  const uint16_t shown = d.Frame().Pixel(400, 300);
  EXPECT_NE(shown, 0);
  // Clearing the frame makes the second draw prove itself: the pixel comes back while the decode
  // count stays at 1, so it came from the kept surface.
  d.Frame().Fill(0);
  db.DrawNewInfoPicture(0, d.Frame());
  EXPECT_EQ(db.NewInfoDecodeCount, 1);
  EXPECT_EQ(d.Frame().Pixel(400, 300), shown);
  // The count is 2 after the first draw and 3 after the second, as for ordinary pictures. Four
  // ageings then bring it to -1, by which point the surface is freed and its bytes are off the
  // total.
  EXPECT_EQ(db.FNewInfoUse, 3);
  EXPECT_EQ(db.FSurfaceBytes, NewInfoSurfaceBytes);
  for (int i = 0; i < 4; ++i) db.AgePictures();
  EXPECT_EQ(db.FNewInfoUse, -1);
  EXPECT_FALSE(db.HasNewInfoSurface());
  EXPECT_EQ(db.FSurfaceBytes, 0);
  // The grey picture of newinfo2 is numbered after newinfo's.
  db.DrawNewInfoPicture(1, d.Frame());
  EXPECT_EQ(db.NewInfoDecodeCount, 2);
  const uint16_t grey = d.Frame().Pixel(10, 10);
  // In 565 the top five bits are red and the low five blue, so these two compare directly; green
  // has six bits and is left out.
  EXPECT_EQ(grey >> 11, grey & 0x1F);  // red and blue agree
  db.DrawNewInfoPicture(-1, d.Frame());  // no such picture: nothing happens
  EXPECT_EQ(db.FNewInfoNumber, 1);
}

TEST(CachePicDB, NewInfoInDirectModeKeepsNoSurface) {
  CacheFixture f;
  WriteDataArchive("pic\\newinfo.mrg", {{"n0", BuildJpegEntry(800, 600, 3)}});
  Twb_CachePicDB& db = f.Make(0, true);
  HeadlessDisplay d;
  db.DrawNewInfoPicture(0, d.Frame());
  EXPECT_FALSE(db.HasNewInfoSurface());
  EXPECT_NE(d.Frame().Pixel(400, 300), 0);
}

TEST(CachePicDB, DragPictureAndThePassFormsAgeing) {
  CacheFixture f;
  const std::vector<uint16_t> px = PatternPixels(40, 40, 5);
  WriteDataArchive("pic\\menu.mrg", {{"p", BuildCachePicEntry(40, 40, px)}});
  Twb_CachePicDB& db = f.Make();
  // The drag surface is global: it has to exist before SetDragPicture draws into it, and it is
  // freed below so that it does not outlive the test.
  CreateDragSurface();
  DragSurface->Fill(0x4444);
  db.SetDragPicture(db.GetPicture("p"));
  // The 40-wide picture is cut at column 36: (35, 35) comes from index 35 * 40 + 35 = 1435, while
  // (36, 0) keeps the fill.
  EXPECT_EQ(DragSurface->Pixel(35, 35), px[35 * 40 + 35]);
  EXPECT_EQ(DragSurface->Pixel(36, 0), 0x4444);
  FreeDragSurface();

  // Pictures kept beside the cache age with it.
  FakeProvider provider;
  db.AgePictures();
  db.AgePictures();
  EXPECT_EQ(provider.Agings, 2);
}

TEST(CachePicDB, CreatedBySurfaceSetUpByTheMachineClasses) {
  // CacheFixture is not used here: CreateCachePicDB builds the global CachePicDB and sets
  // CachePicBudget itself, so the test saves and restores the budget by hand.
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  const int32_t saved = CachePicBudget;
  struct Case {
    uint8_t Memory, Video;
    int32_t Budget, SurfaceBudget;
    bool Direct;
  };
  for (const Case c : {Case{0, 0, 1000000, 430080, true}, Case{1, 1, 2000000, 1572864, false},
                       Case{3, 2, 4000000, 5242880, false}}) {
    CreateCachePicDB(c.Memory, c.Video);
    EXPECT_EQ(CachePicBudget, c.Budget);
    EXPECT_EQ(CachePicDB->FSurfaceBudget, c.SurfaceBudget);
    EXPECT_EQ(CachePicDB->FDirectWhenFull, c.Direct);
    FreeCachePicDB();
    EXPECT_EQ(CachePicDB, nullptr);
  }
  CachePicBudget = saved;
}
