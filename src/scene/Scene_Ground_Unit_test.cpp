#include "scene/Scene_Ground_Unit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "engine/wb_jil.h"
#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/pixel_values.h"

namespace {

constexpr TColor565 Marker = 0x0001;

// A ground picture as the decoder gives it, in 16-bit pixels.
struct GroundPixels {
  int32_t Width = 0, Height = 0;
  std::vector<TColor565> Pixels;
  TColor565 At(int32_t X, int32_t Y) const { return Pixels[size_t(Y) * size_t(Width) + size_t(X)]; }
};

class SceneGround : public ::testing::Test {
protected:
  ScopedDataFolder Data;
  std::unique_ptr<TGroundHandle> Ground;

  SceneGround() {
    BackBuffer = std::make_unique<Twb_PlainPic>();
    BackBuffer->SetSize(800, 600);
    ClearScreen();
  }
  ~SceneGround() override { BackBuffer.reset(); }

  static void ClearScreen() {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, Untouched);
  }
  static TColor565 Screen(int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; }

  // Writes one JPEG ground of Width x Height into archive Archive (1: SceneBG,
  // 14: SceneBG14) under Name; answers its pixels.
  GroundPixels Write(int32_t Archive, const std::string& Name, int32_t Width, int32_t Height) {
    MrgWriter w;
    const std::string jpeg = BuildJpegEntry(Width, Height, 3);
    w.Add(Name, jpeg);
    const std::string path = Archive == 1 ? "Pic\\SceneBG.mrg" : "Pic\\SceneBG" + std::to_string(Archive) + ".mrg";
    w.Write(DataFolder + path);
    Twb_MrgFile archive(path);
    TIJL_JpgToBmp decoder;
    decoder.LoadEntry(archive.IndexOf(Name), archive);
    std::vector<uint8_t> bgr(size_t(Width) * size_t(Height) * 3 + 4);
    decoder.Decode(bgr.data(), TRect{0, 0, Width, Height});
    GroundPixels g{Width, Height, std::vector<TColor565>(size_t(Width) * size_t(Height))};
    TIJL_JpgToBmp::BitmapTo565(TBitmap24{bgr.data(), Width, Height, ((Width * 3) + 3) & ~3}, g.Pixels.data());
    return g;
  }

  // Fills every tile picture with the marker, keeping what it held;
  // Decoded() counts the tiles built since and puts the kept pixels back
  // into the others.
  void MarkTiles() {
    Kept.clear();
    for (auto& tile : Ground->FTilePics)
      for (int32_t y = 0; y < GroundTileSize; ++y) {
        Kept.insert(Kept.end(), tile->FPic.ScanLine(y), tile->FPic.ScanLine(y) + GroundTileSize);
        std::fill_n(tile->FPic.ScanLine(y), GroundTileSize, Marker);
      }
  }
  int32_t Decoded() {
    int32_t n = 0;
    size_t k = 0;
    for (const auto& tile : Ground->FTilePics) {
      bool marked = true;
      for (int32_t y = 0; y < GroundTileSize && marked; ++y)
        marked = std::all_of(tile->FPic.ScanLine(y), tile->FPic.ScanLine(y) + GroundTileSize,
                             [](TColor565 p) { return p == Marker; });
      n += !marked;
      for (int32_t y = 0; y < GroundTileSize; ++y, k += GroundTileSize)
        if (marked) std::copy_n(Kept.begin() + ptrdiff_t(k), GroundTileSize, tile->FPic.ScanLine(y));
    }
    return n;
  }
  // Draws again (nothing is decoded) and compares the screen.
  void ExpectRedrawnGround(const GroundPixels& G, int32_t ViewX, int32_t ViewY) {
    ClearScreen();
    Ground->Draw(ViewX, ViewY);
    ExpectGroundUnder(G, ViewX, ViewY);
  }
  std::vector<TColor565> Kept;
  // The screen shows the ground under the view wherever the ground lies.
  void ExpectGroundUnder(const GroundPixels& G, int32_t ViewX, int32_t ViewY) {
    for (int32_t y = 0; y < 600; y += 7)
      for (int32_t x = 0; x < 800; x += 5) {
        const int32_t gx = ViewX + x, gy = ViewY + y;
        if (gx >= G.Width || gy >= G.Height) continue;
        ASSERT_EQ(Screen(x, y), G.At(gx, gy)) << x << "," << y << " view " << ViewX << "," << ViewY;
      }
  }
};

TEST_F(SceneGround, NothingIsDrawnBeforeAGroundIsLoaded) {
  Ground = std::make_unique<TGroundHandle>();
  Ground->Draw(0, 0);
  Ground->Draw(130, 70);
  EXPECT_EQ(Ground->FDrawCols, 0);
  for (int32_t y = 0; y < 600; y += 50)
    for (int32_t x = 0; x < 800; x += 50) ASSERT_EQ(Screen(x, y), Untouched);
}

TEST_F(SceneGround, TilesUnderTheViewAreDecodedOnceAndReusedWhileScrolling) {
  const GroundPixels g = Write(1, "1201", 2560, 960);
  Ground = std::make_unique<TGroundHandle>();
  Ground->LoadGround("1201");
  EXPECT_EQ(Ground->FTilesAcross, 40);
  EXPECT_EQ(Ground->FTilesDown, 15);
  MarkTiles();
  Ground->Draw(0, 0);
  EXPECT_EQ(Decoded(), 140);  // cells (1..14, 1..10): tiles (0..13, 0..9)
  ExpectGroundUnder(g, 0, 0);
  ExpectRedrawnGround(g, 0, 0);

  struct Step {
    int32_t X, Y, Decodes;
  };
  // 63 to 64: one new column of 10 tiles; back again: none, the tile that
  // left waits in the margin; 16 tiles on: all of them.
  for (const Step s : {Step{63, 0, 0}, Step{64, 0, 10}, Step{63, 0, 0}, Step{64, 5, 0}, Step{64, 64, 14},
                       Step{64 + 16 * 64, 64, 140}, Step{70 + 16 * 64, 130, 14}}) {
    MarkTiles();
    ClearScreen();
    Ground->Draw(s.X, s.Y);
    EXPECT_EQ(Decoded(), s.Decodes) << s.X << "," << s.Y;
    ExpectRedrawnGround(g, s.X, s.Y);
  }
}

TEST_F(SceneGround, ANameInNoArchiveKeepsTheGroundAndALaterArchiveWins) {
  Write(1, "1201", 640, 480);
  const GroundPixels late = Write(14, "1201", 1280, 640);
  Ground = std::make_unique<TGroundHandle>();
  Ground->LoadGround("1201");
  EXPECT_EQ(Ground->FTilesAcross, 1280 / GroundTileSize);
  Ground->Draw(0, 0);
  MarkTiles();
  Ground->LoadGround("9999");
  EXPECT_EQ(Ground->FTilesAcross, 1280 / GroundTileSize);
  ClearScreen();
  Ground->Draw(0, 0);
  EXPECT_EQ(Decoded(), 0);
  ExpectRedrawnGround(late, 0, 0);
  Ground->LoadGround("1201");  // loading again builds every tile again
  MarkTiles();
  Ground->Draw(0, 0);
  EXPECT_EQ(Decoded(), 140);
}

TEST_F(SceneGround, ASmallGroundDrawsBlackPastItsEdgeWithinTenTiles) {
  const GroundPixels g = Write(1, "1", 400, 300);
  Ground = std::make_unique<TGroundHandle>();
  Ground->LoadGround("1");
  EXPECT_EQ(Ground->FTilesAcross, 7);
  EXPECT_EQ(Ground->FFilledCols, 7);
  EXPECT_EQ(Ground->FFilledRows, 5);
  Ground->Draw(0, 0);
  for (int32_t y = 0; y < 256; y += 9)
    for (int32_t x = 0; x < 400; x += 11) ASSERT_EQ(Screen(x, y), g.At(x, y));
  // Tile column 6 ends outside the picture, columns 7 to 9 lie wholly
  // outside: black, as are rows 5 to 9; column 10 on is not drawn.
  for (const auto& [x, y] : {std::pair{420, 10}, {447, 200}, {500, 100}, {639, 599}, {100, 400}, {399, 320}})
    EXPECT_EQ(Screen(x, y), 0) << x << "," << y;
  for (const auto& [x, y] : {std::pair{640, 10}, {799, 599}}) EXPECT_EQ(Screen(x, y), Untouched) << x << "," << y;
}

}  // namespace
