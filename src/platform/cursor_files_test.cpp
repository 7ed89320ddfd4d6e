#include "platform/cursor_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/bitmap24.h"
#include "platform/cursors.h"
#include "platform/display.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "testkit/cursor_writer.h"
#include "testkit/temp_folder.h"

namespace {

// A 3 x 2 picture: opaque red, transparent, half-transparent green; then
// blue, white, black.
CursorPictureParts SmallPicture(uint16_t Bits) {
  CursorPictureParts p;
  p.Width = 3;
  p.Height = 2;
  p.HotX = 2;
  p.HotY = 1;
  p.Bits = Bits;
  p.Pixels = {0xFFFF0000u, 0x00000000u, Bits == 32 ? 0x8000FF00u : 0xFF00FF00u,
              0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u};
  return p;
}

void WriteFile(const std::string& Native, const std::string& Bytes) {
  std::ofstream(Native, std::ios::binary).write(Bytes.data(), std::streamsize(Bytes.size()));
}

}  // namespace

TEST(CursorFiles, StaticCursorKeepsPixelsAlphaAndHotSpot) {
  for (uint16_t bits : {uint16_t(32), uint16_t(24)}) {
    SCOPED_TRACE(bits);
    const CursorPictureParts picture = SmallPicture(bits);
    const TCursorImage image = ParseCurFile(CurFile(picture));
    EXPECT_EQ(image.Width, 3);
    EXPECT_EQ(image.Height, 2);
    EXPECT_EQ(image.HotX, 2);
    EXPECT_EQ(image.HotY, 1);
    // Rows come out top-down although the file stores them bottom-up; a
    // 24-bit picture takes its transparency from the mask.
    EXPECT_EQ(image.Pixels, picture.Pixels);
  }
}

TEST(CursorFiles, AnimatedCursorGivesFramesStepsAndTimes) {
  AniWriter ani;
  CursorPictureParts first = SmallPicture(32);
  CursorPictureParts second = SmallPicture(32);
  second.HotX = 0;
  second.HotY = 0;
  second.Pixels[0] = 0xFF123456u;
  ani.Frames = {CurFile(first), CurFile(second)};
  ani.DefaultRate = 6;

  TCursorAnimation plain = ParseAniFile(ani.Build());
  ASSERT_EQ(plain.Frames.size(), 2u);
  EXPECT_EQ(plain.Frames[0].HotX, 2);
  EXPECT_EQ(plain.Frames[1].HotX, 0);
  EXPECT_EQ(plain.Frames[1].Pixel(0, 0), 0xFF123456u);
  ASSERT_EQ(plain.Steps.size(), 2u);
  EXPECT_EQ(plain.Steps[0].Frame, 0);
  EXPECT_EQ(plain.Steps[1].Frame, 1);
  EXPECT_EQ(plain.Steps[1].DurationMs, 100u);  // 6 sixtieths

  // A sequence repeats frames; per-step rates replace the header's.
  ani.Sequence = {1, 0, 1};
  ani.Rates = {3, 12, 60};
  TCursorAnimation sequenced = ParseCursorFile(ani.Build());
  ASSERT_EQ(sequenced.Steps.size(), 3u);
  EXPECT_EQ(sequenced.Steps[0].Frame, 1);
  EXPECT_EQ(sequenced.Steps[1].Frame, 0);
  EXPECT_EQ(sequenced.Steps[0].DurationMs, 50u);
  EXPECT_EQ(sequenced.Steps[1].DurationMs, 200u);
  EXPECT_EQ(sequenced.Steps[2].DurationMs, 1000u);
}

TEST(CursorFiles, BrokenFilesAreRefused) {
  const std::string cur = CurFile(SmallPicture(32));
  AniWriter ani;
  ani.Frames = {cur};
  ani.Sequence = {0, 1};  // frame 1 does not exist
  std::string hugeOffset = cur;
  hugeOffset[18] = '\x7F';  // the picture's offset points far past the end
  std::string wide = cur;
  wide[22 + 4] = '\x01';  // width 257
  wide[22 + 5] = '\x01';
  const std::string cases[] = {
      std::string(),
      cur.substr(0, cur.size() - 5),  // mask rows cut
      hugeOffset,
      wide,
      ani.Build(),
      std::string("RIFF\x04\0\0\0ACON", 12),  // no header, no frames
  };
  for (const std::string& bytes : cases) EXPECT_THROW(ParseCursorFile(bytes), EReadError);
}

TEST(CursorTable, LoadsByAnyCaseAndLeavesFailedSlotsEmpty) {
  TempFolder folder;
  Files::ForceDirectories(folder.Path() + "Cursor");
  WriteFile(folder.Native() + "/Cursor/Cur18_02.ani", [] {
    AniWriter ani;
    ani.Frames = {CurFile(SmallPicture(32)), CurFile(SmallPicture(24))};
    return ani.Build();
  }());
  WriteFile(folder.Native() + "/Cursor/bad.cur", "not a cursor");

  CursorTable table;
  EXPECT_TRUE(table.Load(1, folder.Path() + "cursor\\cur18_02.ani"));
  EXPECT_TRUE(table.HasCursor(1));
  EXPECT_FALSE(table.Load(2, folder.Path() + "cursor\\bad.cur"));
  EXPECT_FALSE(table.Load(3, folder.Path() + "cursor\\missing.ani"));
  EXPECT_FALSE(table.HasCursor(2));
  EXPECT_FALSE(table.HasCursor(3));
  EXPECT_EQ(table.FileOf(2), folder.Path() + "cursor\\bad.cur");
  EXPECT_EQ(table.LoadCount(), 3);

  // A failed reload empties a slot that held a cursor.
  EXPECT_FALSE(table.Load(1, folder.Path() + "cursor\\missing.ani"));
  EXPECT_FALSE(table.HasCursor(1));
}

// The hidden slot shows no pointer; the arrow stands in for slot 0 and for
// a slot without a cursor; any other Apply shows the pointer again.
TEST(CursorTable, TheHiddenSlotShowsNoPointer) {
  TempFolder folder;
  Files::ForceDirectories(folder.Path() + "cursor");
  WriteFile(folder.Native() + "/cursor/hand.cur", CurFile(SmallPicture(32)));
  CursorTable table;
  ASSERT_TRUE(table.Load(5, folder.Path() + "cursor\\hand.cur"));
  struct Case {
    int32_t Slot;
    TShownPointer Shown;
  };
  for (const Case c : {Case{CursorTable::HiddenCursor, TShownPointer::Hidden}, Case{5, TShownPointer::Cursor},
                       Case{CursorTable::HiddenCursor, TShownPointer::Hidden}, Case{0, TShownPointer::Arrow},
                       Case{CursorTable::HiddenCursor, TShownPointer::Hidden}, Case{7, TShownPointer::Arrow}}) {
    table.Apply(c.Slot);
    EXPECT_EQ(table.Shown(), c.Shown) << c.Slot;
  }
}

TEST(CursorTable, AnimationStepsWithTheTick) {
  TempFolder folder;
  AniWriter ani;
  ani.Frames = {CurFile(SmallPicture(32)), CurFile(SmallPicture(32))};
  ani.Rates = {6, 12};  // 100 ms, 200 ms
  WriteFile(folder.Native() + "/a.ani", ani.Build());
  CursorTable table;
  ASSERT_TRUE(table.Load(7, folder.Path() + "a.ani"));
  table.Apply(7);
  EXPECT_EQ(table.Applied(), 7);
  table.Animate(1000);  // the first tick starts the clock
  EXPECT_EQ(table.ShownStep(), 0);
  table.Animate(1099);
  EXPECT_EQ(table.ShownStep(), 0);
  table.Animate(1100);
  EXPECT_EQ(table.ShownStep(), 1);
  table.Animate(1300);
  EXPECT_EQ(table.ShownStep(), 0);
  // A long pause lands where the round would be: 10 rounds of 300 ms + 150.
  table.Animate(1300 + 3000 + 150);
  EXPECT_EQ(table.ShownStep(), 1);
  // Applying again starts from the first step.
  table.Apply(7);
  EXPECT_EQ(table.ShownStep(), 0);
}

TEST(Bitmap24, PresentedFrameIsCopiedNotTheFrameBeingDrawn) {
  HeadlessDisplay display(4, 2, false);
  display.Frame().SetPixel(1, 0, 0xF800);  // red
  EXPECT_EQ(display.PresentedBitmap().Pixel(1, 0)[2], 0);  // nothing presented yet
  display.Present();
  display.Frame().SetPixel(1, 0, 0x001F);  // drawn after the flip
  const Bitmap24 copy = display.PresentedBitmap();
  const uint8_t* p = copy.Pixel(1, 0);
  EXPECT_EQ(p[0], 0);
  EXPECT_EQ(p[1], 0);
  EXPECT_EQ(p[2], 255);

  TempFolder folder;
  copy.SaveToFile(folder.Path() + "shot.bmp");
  const std::string bytes = Files::ReadAll(folder.Path() + "shot.bmp");
  ASSERT_EQ(bytes.size(), 54u + 2 * 12);  // rows of 12 bytes, already 4-aligned
  EXPECT_EQ(bytes[28], 24);
  // The top row is stored last; pixel 1 is red.
  EXPECT_EQ(uint8_t(bytes[54 + 12 + 3 + 2]), 255);
}
