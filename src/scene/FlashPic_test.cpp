/*
 * Checks how flash pictures are defined, loaded, timed and placed on the screen. The fixture
 * writes an archive of plain pictures and a definition file into the data folder, then has the
 * manager load the definitions, so the tests take definitions and pictures along the path of real
 * data. Players start from a definition id and are moved on by raising TickClock between calls of
 * Draw. Placement is judged from the pixels that end up lit in the back buffer.
 */
#include "scene/FlashPic.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "scene/wb_scene.h"
#include "testkit/data_folder.h"
#include "testkit/effect_fixture.h"
#include "testkit/flash_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/wire_frames.h"

namespace {

constexpr uint16_t Glow = 0x0841;

// Every pixel has palette index 1, which is the non-black Glow, so LitArea finds the full extent
// of a drawn frame.
std::string GlowPicture(int32_t W, int32_t H, int32_t V1, int32_t V2) {
  Pic8EntryFields f;
  f.Width = W;
  f.Height = H;
  f.Value1 = V1;
  f.Value2 = V2;
  f.Palette = {0, Glow};
  f.Packed = PackPic8Rows(std::vector<uint8_t>(size_t(W * H), 1), W, H);
  return BuildPic8Entry(f);
}

TFlashPicRecord Definition(int32_t Id, const char* Entry) {
  TFlashPicRecord r;
  r.Id = Id;
  r.Enabled = 1;
  r.ArchiveName = "pic\\flash.mrg";
  r.EntryName = Entry;
  r.Kind = 1;
  r.Interval = 100;
  r.Placement = 1;
  r.DisplayName = GB("光环");
  return r;
}

// The scene on map 1201 (town mode) with the flash definitions below and
// their pictures in pic\flash.mrg.
class FlashPics : public EffectFixture {
protected:
  // Both files must be written before LoadDefinitions runs. The record at index n has id n + 1, so
  // records[2] below is definition 3.
  FlashPics() {
    MrgWriter archive;
    archive.Add("wide", GlowPicture(480, 96, 96, 96));
    archive.Add("tall", GlowPicture(96, 480, 96, 96));
    archive.Add("novalue", GlowPicture(96, 96, 96, 0));
    archive.Write(DataFolder + "pic\\flash.mrg");
    std::vector<TFlashPicRecord> records;
    for (int32_t id = 1; id <= 7; ++id) records.push_back(Definition(id, "wide"));
    records[1].EntryName = "tall";
    records[2].Kind = 2;
    records[3].EntryName = "novalue";
    records[4].SizeSource = 1;  // a frame of no width
    records[4].FrameHeight = 96;
    records[5].LoopFrame = 9;
    records[6].Interval = 0;
    Files::WriteAllAtomic(DataFolder + "dat\\SingleFlashPic.dat", BuildFlashPicFile(records));
    FlashPicManager = std::make_unique<TFlashPicManager>();
    FlashPicManager->LoadDefinitions();
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
  }
  ~FlashPics() override {
    FlashPicManager.reset();
    BackBuffer.reset();
  }
  // The smallest rectangle holding every lit pixel of the back buffer.
  TRect LitArea() const {
    // Starts inside out, so the first lit pixel sets all four edges; a black buffer returns it
    // unchanged. Right and bottom lie one past the last lit pixel.
    TRect r{800, 600, 0, 0};
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (BackBuffer->ScanLine(y)[x] != 0) {
          r.Left = std::min(r.Left, x);
          r.Top = std::min(r.Top, y);
          r.Right = std::max(r.Right, x + 1);
          r.Bottom = std::max(r.Bottom, y + 1);
        }
    return r;
  }
  // As a member it is constructed before the constructor's body runs, so it is in place when the
  // files are written.
  ScopedDataFolder Data;
};

TEST_F(FlashPics, FramesLieSideBySideOrStackedAndUnshowablePicturesGiveNothing) {
  // A 480 x 96 picture with frames of 96 x 96 gives five side by side, layout 1; 96 x 480 gives
  // five stacked, layout 2. Definition 3 fails by its kind, 4 by a zero value, 5 by its empty
  // frame, and 99 does not exist.
  struct Case {
    int32_t Id;
    bool Shown;
    uint8_t Layout;
    int32_t Frames;
  } cases[] = {{1, true, 1, 5},  {2, true, 2, 5},  {3, false, 0, 0},
               {4, false, 0, 0}, {5, false, 0, 0}, {99, false, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Id);
    TSingleFlashPicMem* m = FlashPicManager->Acquire(c.Id);
    ASSERT_EQ(m != nullptr, c.Shown);
    if (!m) continue;
    EXPECT_EQ(m->FLayout, c.Layout);
    EXPECT_EQ(m->FFrameCount, c.Frames);
    EXPECT_EQ(FlashPicManager->Acquire(c.Id), m);  // loaded once
  }
}

TEST_F(FlashPics, ACountTheFileCannotHoldGivesNoDefinitions) {
  const std::vector<TFlashPicRecord> two = {Definition(1, "wide"), Definition(2, "wide")};
  // With two records in the file, a negative count, one too many and the largest int32 are all
  // refused. Id 1 came from the fixture's file too, so its absence shows that a refused file also
  // clears what was loaded before.
  for (int32_t count : {-1, 3, 0x7FFFFFFF}) {
    SCOPED_TRACE(count);
    FlashPicManager->ReadDefinitions(BuildFlashPicFile(two, count));
    EXPECT_EQ(FlashPicManager->FindDefinition(1), nullptr);
  }
  // Bytes left over after the announced records do no harm.
  FlashPicManager->ReadDefinitions(BuildFlashPicFile(two, 2) + "xx");
  EXPECT_NE(FlashPicManager->FindDefinition(2), nullptr);
  // An id past the table has no slot.
  FlashPicManager->ReadDefinitions(BuildFlashPicFile({Definition(9, "wide")}));
  EXPECT_NE(FlashPicManager->FindDefinition(9), nullptr);
  EXPECT_EQ(FlashPicManager->Acquire(9), nullptr);
}

TEST_F(FlashPics, ThePlayerKeepsItsPictureAndStartsAtTheLoopFrame) {
  TSingleFlashPicDraw player;
  EXPECT_FALSE(player.Start(3, 0));
  EXPECT_TRUE(player.IsEmpty());
  ASSERT_TRUE(player.Start(6, 0));
  EXPECT_EQ(player.FFrame, 0);  // loop frame 9 of 5 frames
  // A player that holds a picture refuses another until Reset.
  EXPECT_FALSE(player.Start(1, 0));
  EXPECT_EQ(player.GetPictureId(), 6);
  player.Reset();
  EXPECT_TRUE(player.Start(1, 0));
}

TEST_F(FlashPics, DurationTexts) {
  // Days are joined by hours and minutes by seconds, but hours stand alone: 3661 seconds is 1 h 1
  // min 1 s and shows just the hour. A zero second part is left out, as for 86400, and 0 means
  // permanent.
  struct Case {
    int32_t Seconds;
    const char* Text;
  } cases[] = {{0, "(永久)"},  {3661, "(1时)"},      {59, "(59秒)"},
               {90061, "(1天1时)"}, {61, "(1分1秒)"}, {86400, "(1天)"}};
  for (const Case& c : cases) {
    TSingleFlashPicDraw player;
    ASSERT_TRUE(player.Start(1, c.Seconds));
    std::string text;
    player.DurationText(text);
    EXPECT_EQ(text, GB(c.Text)) << c.Seconds;
  }
  TSingleFlashPicDraw unbound;
  std::string text;
  unbound.DurationText(text);
  EXPECT_EQ(text, GB("失效"));
}

TEST_F(FlashPics, ALifetimeOfTwoEndsAfterTheFirstCountedSecondWithoutAdvancing) {
  TSingleFlashPicDraw player;
  ASSERT_TRUE(player.Start(1, 2));
  TickClock += 600;
  player.Draw(0, 0, 0, 0);
  EXPECT_EQ(player.FFrame, 1);
  // Now 1200 ticks after the start. The frame's interval of 100 has passed as well, yet the frame
  // stays at 1 because the lifetime ends first; the player keeps its picture and one request goes
  // out.
  TickClock += 600;
  player.Draw(0, 0, 0, 0);
  EXPECT_EQ(player.FFrame, 1);
  EXPECT_FALSE(player.CanDraw());
  EXPECT_FALSE(player.IsEmpty());
  EXPECT_EQ(TakeRequests(), std::vector<std::string>{Hex("9F 3A 03 01 00")});
}

TEST_F(FlashPics, FramesAdvanceAfterTheirIntervalAndWrapToTheLoopFrame) {
  TSingleFlashPicDraw slow, fast;
  ASSERT_TRUE(slow.Start(1, 0));
  ASSERT_TRUE(fast.Start(7, 0));  // interval 0
  std::vector<int32_t> slowFrames, fastFrames;
  // The elapsed time must exceed the interval: at exactly 100 the slow player waits, one tick
  // later it moves. With interval 0 any step above zero moves one frame, and a step of 101 still
  // moves just one.
  for (uint32_t step : {0u, 100u, 1u, 0u, 101u, 101u, 101u, 101u}) {
    TickClock += step;
    slow.Draw(0, 0, 0, 0);
    fast.Draw(0, 0, 0, 0);
    slowFrames.push_back(slow.FFrame);
    fastFrames.push_back(fast.FFrame);
  }
  EXPECT_EQ(slowFrames, (std::vector<int32_t>{0, 0, 1, 1, 2, 3, 4, 0}));
  EXPECT_EQ(fastFrames, (std::vector<int32_t>{0, 1, 2, 2, 3, 4, 0, 1}));
}

TEST_F(FlashPics, PlacementsPutTheFrameOnTheScreen) {
  struct Case {
    TSceneMode Mode;
    uint8_t Placement, Extra;
    TRect Lit;
  } cases[] = {
      // Offset from the character at (300, 250) on screen.
      {TSceneMode::Town, 1, 0, {310, 230, 406, 326}},
      // Centred on it.
      {TSceneMode::Town, 2, 0, {262, 182, 358, 278}},
      // Anything else at the screen's corner.
      {TSceneMode::Town, 0, 0, {0, 0, 96, 96}},
      // The open map's extra offset, and the camera as the base.
      {TSceneMode::OpenMap, 1, 1, {315, 240, 411, 336}},
      {TSceneMode::OpenMap, 1, 2, {0, 0, 10, 12}},
      {TSceneMode::Town, 1, 2, {310, 230, 406, 326}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.Placement) * 10 + c.Extra);
    SceneCtrl->FSceneMode = c.Mode;
    // Changes the loaded definition in place, before Start takes it up.
    TFlashPicRecord& r = FlashPicManager->FRecords[0];
    r.Placement = c.Placement;
    r.OffsetX = 10;
    r.OffsetY = -20;
    r.GroundPlacement = c.Extra;
    // For the camera case the expected left edge is 1000 - 1038 - 48 = -86, which leaves 10 of the
    // 96 columns visible; the top is 1000 - 1036 - 48 = -84, which leaves 12 rows.
    r.GroundOffsetX = c.Extra == 2 ? -1038 : 5;
    r.GroundOffsetY = c.Extra == 2 ? -1036 : 10;
    BackBuffer->SetSize(800, 600);
    // Clears what the previous case drew, which LitArea would otherwise count.
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, 0);
    TSingleFlashPicDraw player;
    ASSERT_TRUE(player.Start(1, 0));
    // Character minus camera is (300, 250). With the offset (10, -20) the frame starts at (310,
    // 230), or at (262, 182) when half of 96 is taken off to centre it.
    player.Draw(1300, 1250, 1000, 1000);
    EXPECT_EQ(LitArea(), c.Lit);
  }
}

}  // namespace
