#include <gtest/gtest.h>

#include <algorithm>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "scene/Mirt_Draw.h"
#include "platform/tick_clock.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"

namespace {

constexpr uint16_t TextureColour(size_t Position) { return uint16_t(0x0841 * (Position + 1)); }

// A data folder with coordinate sheets for the mountain and coast pieces and
// edge masks whose cells let the neighbour through on their left half; the
// textures of a loaded map are painted one plain colour each.
class GroundDrawing : public ::testing::Test {
protected:
  GroundDrawing() {
    Files::ForceDirectories(DataFolder + "pic");
    Files::ForceDirectories(DataFolder + "dat");
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    MrgWriter com, com4, com5;
    com.Add("Mt1", BuildCoordinateSheet(432, 2112));
    com.Add("Coast", BuildCoordinateSheet(432, 2976));
    com4.Add("Coast2", BuildCoordinateSheet(432, 2976));
    std::vector<uint16_t> mask(size_t(144) * 384);
    for (int32_t y = 0; y < 384; ++y)
      for (int32_t x = 0; x < 144; ++x) mask[size_t(y) * 144 + size_t(x)] = x % 48 < 24 ? 0xFFFF : 0;
    com5.Add("Mask3", BuildPic8FromPixels(144, 384, mask));
    com5.Add("MazRoad", BuildCoordinateSheet(144, 816));
    com.Write(DataFolder + "pic\\Mirt_Com.mrg");
    com4.Write(DataFolder + "pic\\Mirt_Com4.mrg");
    com5.Write(DataFolder + "pic\\Mirt_Com5.mrg");
  }
  ~GroundDrawing() override {
    BackBuffer.reset();
    TickClock = 0;
  }
  TMirt_Draw& Load(const std::string& Name, const GroundFileFields& F) {
    Grounds.Add(Name, PackGroundEntry(BuildGroundFile(F)));
    Grounds.Write(DataFolder + "pic\\MapMrg5.mrg");
    Draw = std::make_unique<TMirt_Draw>();
    Draw->LoadMap(Name);
    for (size_t i = 0; i < Draw->FTextures.size(); ++i) {
      Twb_PlainPic& t = *Draw->FTextures[i];
      std::fill_n(t.ScanLine(0), size_t(t.Width) * size_t(t.Height), TextureColour(i));
    }
    return *Draw;
  }
  uint16_t TextureColourOf(int32_t Kind) const { return TextureColour(size_t(Draw->TextureIndex(Kind))); }
  uint16_t Screen(int32_t X, int32_t Y) const { return BackBuffer->ScanLine(Y)[X]; }
  void DrawAt(int32_t X, int32_t Y) { Draw->DrawGround(X, Y, Ids); }

  ScopedDataFolder Data;
  ScopedMessageRecorder Messages;
  MrgWriter Grounds;
  std::unique_ptr<TMirt_Draw> Draw;
  TMirt_ComArray Ids;
};

TEST_F(GroundDrawing, TilesAreComposedOnceWhileTheyStayInTheCache) {
  TMirt_Draw& d = Load("1000", GroundFileFields(60, 40));
  const uint64_t before = d.FComposed;
  DrawAt(480, 480);
  EXPECT_EQ(d.FComposed - before, 18u * 13u);
  DrawAt(480 + 47, 480 + 20);
  EXPECT_EQ(d.FComposed - before, 18u * 13u);
  DrawAt(480 + 48, 480 + 20);  // one column enters
  EXPECT_EQ(d.FComposed - before, 18u * 13u + 13u);
  DrawAt(480 + 48 * 30, 480);  // far: everything again
  EXPECT_EQ(d.FComposed - before, 2u * 18u * 13u + 13u);
  // A new map starts over.
  d.LoadMap("1000");
  DrawAt(480 + 48 * 30, 480);
  EXPECT_EQ(d.FComposed - before, 3u * 18u * 13u + 13u);
}

TEST_F(GroundDrawing, WaterFramesFollowTheDrawCounter) {
  GroundFileFields f(20, 15);
  for (int32_t c = 0; c < 20; ++c)
    for (int32_t r = 0; r < 15; ++r) f.At(c, r).Kind = 80;
  TMirt_Draw& d = Load("1000", f);
  for (int32_t counter = 0; counter < 20; ++counter) {
    DrawAt(0, 0);
    const int32_t want = counter <= 6 ? 0 : counter <= 13 ? 1 : 2;
    EXPECT_EQ(d.FWaterFrame, want) << counter;
    EXPECT_EQ(Screen(100, 100), TextureColourOf(80)) << counter;
  }
  EXPECT_EQ(TextureColourOf(80), TextureColour(size_t(2)));  // 88 in frame 2
}

TEST_F(GroundDrawing, CoastMapsStepTheWaterByTime) {
  GroundFileFields f(20, 15);
  f.At(2, 2).Kind = 90;
  TickClock = 5000;
  TMirt_Draw& d = Load("9801", f);
  DrawAt(0, 0);
  EXPECT_EQ(d.FWaterFrame, 0);
  TickClock += 1200;
  DrawAt(0, 0);
  EXPECT_EQ(d.FWaterFrame, 0);
  TickClock += 1;
  DrawAt(0, 0);
  EXPECT_EQ(d.FWaterFrame, 1);
  EXPECT_EQ(Screen(2 * 48 + 5, 2 * 48 + 5), TextureColourOf(90));
  EXPECT_EQ(TextureColourOf(90), TextureColour(size_t(2)));  // 92
}

TEST_F(GroundDrawing, HigherNeighboursBlendThroughTheMask) {
  GroundFileFields f(20, 15);
  f.At(3, 3).Kind = 44;  // grass beside plain water
  f.At(4, 3).Kind = 80;
  f.At(3, 6).Kind = 80;  // water beside higher water
  f.At(4, 6).Kind = 90;
  f.At(4, 6).EdgeStyle = 2;
  f.At(3, 9).Kind = 7;   // not a kind: the default texture, never blended
  f.At(3, 8).Kind = 44;
  f.At(4, 11).Kind = 44;  // a style past the masks
  f.At(4, 11).EdgeStyle = 5;
  TMirt_Draw& d = Load("1000", f);
  DrawAt(0, 0);
  const int32_t grassY = 3 * 48 - 0, waterY = 6 * 48;
  // The right neighbour has direction 3; the mask's left half lets it in.
  EXPECT_EQ(Screen(3 * 48 + 5, grassY + 5), TextureColourOf(44));
  EXPECT_EQ(Screen(3 * 48 + 5, waterY + 5), TextureColourOf(90));
  EXPECT_EQ(Screen(3 * 48 + 30, waterY + 5), TextureColourOf(80));
  // The grass spreads over its lower neighbours of lower slots (kind 0 at
  // (3, 4)), but not over the tile of no kind.
  EXPECT_EQ(Screen(3 * 48 + 5, 4 * 48 + 5), TextureColourOf(44));
  EXPECT_EQ(Screen(3 * 48 + 5, 9 * 48 + 5), TextureColour(d.FTextures.size() - 1));
  EXPECT_EQ(Screen(3 * 48 + 30, 9 * 48 + 30), TextureColour(d.FTextures.size() - 1));
  // Where the masks have no cell the neighbour comes through whole.
  EXPECT_EQ(Screen(3 * 48 + 30, 11 * 48 + 5), TextureColourOf(44));
  EXPECT_EQ(Screen(3 * 48 + 47, 11 * 48 + 47), TextureColourOf(44));
}

TEST_F(GroundDrawing, CoastPieces) {
  GroundFileFields f(20, 15);
  f.At(2, 2).Coast = 46;
  f.At(5, 2).Coast = 47;
  f.At(9, 2).Coast = 48;
  f.At(2, 8).Coast = 4;   // group 2, column 0: drawn one tile to the left
  f.At(9, 8).Coast = 16;  // group 6: nothing
  TMirt_Draw& d = Load("1000", f);
  DrawAt(0, 0);
  const uint16_t ground = TextureColourOf(0);
  EXPECT_EQ(Screen(2 * 48 + 2, 2 * 48 + 30), ground);
  // 47 and 48 are group 16: the rows of group 1 moved down by 1488 pixels.
  EXPECT_EQ(Screen(5 * 48 + 2, 2 * 48 + 30), SheetRowColour(1488 / 48));
  EXPECT_EQ(Screen(5 * 48 + 30, 2 * 48 + 2), SheetColColour(3));
  EXPECT_EQ(Screen(9 * 48 + 30, 2 * 48 + 2), SheetColColour(6));
  EXPECT_EQ(Screen(5 * 48 + 2, 2 * 48 + 143), SheetRowColour(1488 / 48 + 2));
  EXPECT_EQ(Screen(1 * 48 + 2, 8 * 48 + 30), SheetRowColour(3));
  EXPECT_EQ(Screen(9 * 48 + 2, 8 * 48 + 30), ground);
  (void)d;
}

TEST_F(GroundDrawing, MountainPiecesReachDownByTheirLowerNeighbour) {
  GroundFileFields f(20, 15);
  f.At(3, 2).Mountain = 4;  // group 1, nothing two rows down: 240 high
  f.At(8, 2).Mountain = 4;
  f.At(8, 4).Mountain = 7;  // group 2 two rows down: 144 high
  f.At(13, 2).Mountain = 13;  // group 4 over nothing: bottom 796
  TMirt_Draw& d = Load("1000", f);
  DrawAt(0, 0);
  const uint16_t ground = TextureColourOf(0);
  // Group 1 is drawn one tile left of its tile.
  EXPECT_EQ(Screen(2 * 48 + 2, 2 * 48 + 239), SheetRowColour(4));
  EXPECT_EQ(Screen(2 * 48 + 2, 2 * 48 + 240), ground);
  // Right of the piece below it, which is drawn later.
  EXPECT_EQ(Screen(7 * 48 + 104, 2 * 48 + 143), SheetRowColour(2));
  EXPECT_EQ(Screen(7 * 48 + 104, 2 * 48 + 144), ground);
  EXPECT_EQ(Screen(12 * 48 + 2, 2 * 48 + 796 - 672 - 1), SheetRowColour(795 / 48));
  EXPECT_EQ(Screen(12 * 48 + 2, 2 * 48 + 796 - 672), ground);
  (void)d;
}

TEST_F(GroundDrawing, MazeMapsComposeEveryFrameAndFlow) {
  GroundFileFields f(30, 20);
  f.StepX = 3;
  f.StepY = -2;
  f.At(2, 2).Mountain = 4;  // group 1: (0, 0, 48, 48) of the maze sheet column 0
  f.At(4, 2).Mountain = 16; // group 5: two rows high
  TMirt_Draw& d = Load("9130", f);
  d.FFlowX = 1;
  d.FFlowY = 0;
  uint64_t before = d.FComposed;
  for (int i = 0; i < 6; ++i) DrawAt(0, 0);
  EXPECT_EQ(d.FComposed - before, 6u * 18u * 13u);
  EXPECT_EQ(d.FFlowX, 1 - 3 + 432);
  EXPECT_EQ(d.FFlowY, 2);
  EXPECT_EQ(Screen(2 * 48 + 2, 2 * 48 + 47), SheetRowColour(0));
  EXPECT_EQ(Screen(4 * 48 + 2, 2 * 48 + 95), SheetRowColour(5));
  EXPECT_EQ(Screen(4 * 48 + 2, 2 * 48 + 96), TextureColourOf(0));
}

TEST_F(GroundDrawing, TilesOutsideTheMapShowTheFirstKind) {
  GroundFileFields f(5, 5);
  for (int32_t c = 0; c < 5; ++c)
    for (int32_t r = 0; r < 5; ++r) f.At(c, r).Kind = 44;
  TMirt_Draw& d = Load("1000", f);
  // A camera left of and above the map: tiles with negative positions.
  DrawAt(-100, -70);
  EXPECT_EQ(Screen(100 + 5, 70 + 5), TextureColourOf(44));
  EXPECT_EQ(Screen(100 - 20, 70 - 20), TextureColourOf(0));
  EXPECT_EQ(Screen(100 + 5 * 48 + 30, 70 + 20), TextureColourOf(0));
  EXPECT_EQ(d.TextureOffset(-1, -3, 0), (TPoint{9 * 48, 5 * 48}));
  EXPECT_EQ(d.TextureOffset(-1, -1, 10).X, (8 * 48 + d.FFlowX) % 432);
}

}  // namespace
