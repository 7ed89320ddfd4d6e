#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <utility>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/errors.h"
#include "platform/surface.h"
#include "testkit/hit_recorder.h"
#include "testkit/mrg_writer.h"
#include "testkit/picture_writer.h"
#include "testkit/pixel_values.h"
#include "testkit/temp_folder.h"

namespace {

// A picture of W x H whose pixel (x, y) is Fill(x, y).
template <class FillFn>
std::unique_ptr<Twb_PlainPic> MakePic(int32_t W, int32_t H, FillFn Fill) {
  auto pic = std::make_unique<Twb_PlainPic>();
  pic->SetSize(W, H);
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) pic->ScanLine(y)[x] = Fill(x, y);
  return pic;
}

std::unique_ptr<Twb_PlainPic> Flat(int32_t W, int32_t H, TColor565 C) {
  return MakePic(W, H, [C](int32_t, int32_t) { return C; });
}

// An archive of the given entries in a temporary folder.
struct Archive {
  TempFolder Temp;
  std::unique_ptr<Twb_MrgFile> Mrg;
  explicit Archive(const std::vector<std::pair<std::string, std::string>>& Entries) {
    MrgWriter w;
    for (const auto& [name, data] : Entries) w.Add(name, data);
    w.Write(Temp.Path() + "t.mrg");
    Mrg = std::make_unique<Twb_MrgFile>(Temp.Path() + "t.mrg");
  }
  int32_t operator[](const std::string& Name) const { return Mrg->IndexOf(Name); }
};

}  // namespace

TEST(PlainPic, DrawAtNegativePositionWritesOnlyTheVisibleQuarter) {
  auto src = MakePic(20, 20, [](int32_t x, int32_t y) { return TColor565(1 + y * 20 + x); });
  auto dst = Flat(800, 600, 0xAAAA);
  dst->Draw(-10, -10, *src, false);
  for (int32_t y = 0; y < 25; ++y)
    for (int32_t x = 0; x < 25; ++x) {
      const TColor565 want = (x < 10 && y < 10) ? TColor565(1 + (y + 10) * 20 + x + 10) : 0xAAAA;
      ASSERT_EQ(dst->ScanLine(y)[x], want) << x << "," << y;
    }
  EXPECT_EQ(dst->ScanLine(599)[799], 0xAAAA);
}

TEST(PlainPic, RectFormsClipToTheSourceAndTheDestination) {
  auto src = MakePic(6, 4, [](int32_t x, int32_t y) { return TColor565(100 + y * 10 + x); });
  auto dst = Flat(5, 5, 7);
  // SrcRect reaches past the source on the right and bottom: only the
  // source's own pixels (columns 4..5, rows 2..3) are drawn, from (1, 1).
  dst->DrawRect(1, 1, *src, TRect{4, 2, 9, 9}, false);
  for (int32_t y = 0; y < 5; ++y)
    for (int32_t x = 0; x < 5; ++x) {
      const bool in = x >= 1 && x < 3 && y >= 1 && y < 3;
      EXPECT_EQ(dst->ScanLine(y)[x], in ? TColor565(100 + (y + 1) * 10 + x + 3) : 7) << x << "," << y;
    }
  // A rectangle starting left of the source is cut too, and its origin still
  // maps SrcRect's top-left to (X, Y).
  auto dst2 = Flat(5, 5, 7);
  dst2->DrawAdditiveRect(0, 0, *src, TRect{-2, 0, 2, 1}, false);
  EXPECT_EQ(dst2->ScanLine(0)[1], 7);
  EXPECT_EQ(dst2->ScanLine(0)[2], Rgb(0, 3, 4 + 7));  // source (0, 0) = 100 added to 7
  // Entirely outside: nothing.
  dst2->DrawRect(-100, 0, *src, TRect{0, 0, 6, 4}, false);
  dst2->DrawRect(0, 0, *src, TRect{6, 0, 9, 4}, false);
  EXPECT_EQ(dst2->ScanLine(0)[0], 7);
}

// Which source pixels each form skips: K is the source's key colour (not 0),
// Z the colour 0 and P an ordinary pixel.
// A picture drawn onto itself one pixel to the right: each row overlaps its
// own source and still reads as it was before the draw.
TEST(PlainPic, ARectDrawnOntoItsOwnPictureCopiesTheRowsAsTheyWere) {
  auto pic = MakePic(6, 2, [](int32_t x, int32_t y) { return TColor565(1 + y * 10 + x); });
  pic->DrawRect(1, 0, *pic, TRect{0, 0, 5, 2}, false);
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 6; ++x)
      EXPECT_EQ(pic->ScanLine(y)[x], TColor565(1 + y * 10 + std::max(x - 1, 0))) << x << "," << y;
}

TEST(PlainPic, KeyRules) {
  const TColor565 K = 0x1234, P = Rgb(2, 2, 2), D = Rgb(3, 3, 3);
  struct Case {
    const char* Name;
    bool Transparent, ColorKeyed;
    bool KeptK, KeptZ;  // destination kept where the source is K / 0
  };
  // Draw is keyed only when transparent and colour-keyed; otherwise it copies
  // every pixel, 0 included.
  const Case draw[] = {{"draw", true, true, true, false}, {"draw", true, false, false, false},
                       {"draw", false, true, false, false}};
  // The additive, alpha and bright forms skip K when keyed, else 0.
  const Case skipping[] = {{"skip", true, true, true, false}, {"skip", true, false, false, true},
                           {"skip", false, true, false, true}};
  // ZeroShows: drawing a 0 pixel changes D (not so for the additive form,
  // where adding 0 keeps D whether skipped or not).
  auto run = [&](const Case& c, auto Op, bool ZeroShows = true) {
    auto src = MakePic(3, 1, [&](int32_t x, int32_t) { return x == 0 ? K : x == 1 ? 0 : P; });
    src->SetColorKeyed(c.ColorKeyed);
    src->SetKeyColor(K);
    auto dst = Flat(3, 1, D);
    Op(*dst, *src, c.Transparent);
    EXPECT_EQ(dst->ScanLine(0)[0] == D, c.KeptK) << c.Name << " T" << c.Transparent << " CK" << c.ColorKeyed;
    if (ZeroShows) {
      EXPECT_EQ(dst->ScanLine(0)[1] == D, c.KeptZ) << c.Name << " T" << c.Transparent << " CK" << c.ColorKeyed;
    }
    else
      EXPECT_EQ(dst->ScanLine(0)[1], D);
    EXPECT_NE(dst->ScanLine(0)[2], D) << c.Name;
  };
  for (const Case& c : draw) {
    run(c, [](Twb_PlainPic& d, Twb_MemSur& s, bool t) { d.Draw(0, 0, s, t); });
    run(c, [](Twb_PlainPic& d, Twb_MemSur& s, bool t) { d.DrawRect(0, 0, s, TRect{0, 0, 3, 1}, t); });
  }
  for (const Case& c : skipping) {
    run(c, [](Twb_PlainPic& d, Twb_MemSur& s, bool t) { d.DrawAdditive(0, 0, s, t); }, false);
    run(c, [](Twb_PlainPic& d, Twb_MemSur& s, bool t) { d.DrawAlpha(0, 0, s, 300, t); });
    run(c, [](Twb_PlainPic& d, Twb_MemSur& s, bool t) { d.DrawBright(0, 0, s, 64, t); });
    run(c, [](Twb_PlainPic& d, Twb_MemSur& s, bool t) { d.DrawBrightRect(0, 0, s, 64, TRect{0, 0, 3, 1}, t); });
  }
  // The blend form always skips the key colour, colour-keyed or not, and
  // blends a 0 pixel.
  for (bool keyed : {false, true}) {
    auto src = MakePic(3, 1, [&](int32_t x, int32_t) { return x == 0 ? K : x == 1 ? 0 : P; });
    src->SetColorKeyed(keyed);
    src->SetKeyColor(K);
    auto dst = Flat(3, 1, D);
    dst->DrawBlend(0, 0, *src, Rgb(1, 1, 1));
    EXPECT_EQ(dst->ScanLine(0)[0], D);
    EXPECT_EQ(dst->ScanLine(0)[1], Rgb(1, 1, 1));
    EXPECT_EQ(dst->ScanLine(0)[2], Rgb(3, 3, 3));
  }
  // The formulas through the picture operations.
  auto white = Flat(1, 1, Rgb(16, 32, 16));
  auto out = Flat(1, 1, 0);
  out->DrawBright(0, 0, *white, 128, false);
  EXPECT_EQ(out->ScanLine(0)[0], Rgb(31, 63, 31));
  out->DrawAlpha(0, 0, *Flat(1, 1, Rgb(31, 0, 0)), 128, false);
  // Red over white at 128: green 63 + floor(1 x 128 / 256) - 32, blue 31 + floor(33 x 128 / 256) - 32.
  EXPECT_EQ(out->ScanLine(0)[0], Rgb(31, 31, 15));
}

TEST(PlainPic, DrawingIntoAPictureWithoutPixelsRaises) {
  Twb_PlainPic empty;
  auto src = Flat(2, 2, 5);
  const auto check = [&](auto Op) {
    try {
      Op();
      ADD_FAILURE() << "no exception";
    } catch (const Exception& e) {
      EXPECT_STREQ(e.what(), "memory not load");
    }
  };
  check([&] { empty.Draw(0, 0, *src, true); });
  check([&] { empty.DrawRect(0, 0, *src, TRect{0, 0, 1, 1}, false); });
  check([&] { empty.DrawBlend(0, 0, *src, 1); });
  check([&] { empty.DrawAdditive(0, 0, *src, false); });
  check([&] { empty.DrawAlphaRect(0, 0, *src, 5, TRect{0, 0, 1, 1}, false); });
  check([&] { empty.DrawBright(0, 0, *src, 5, false); });
  check([&] { empty.DrawMesh(0, 0, *src); });
  check([&] { empty.DrawMeshBlend(0, 0, *src, 1); });
  check([&] { empty.DrawAndHitTest(nullptr, 0, 0, 0, 0, *src, true); });
  check([&] { empty.DrawMeshAndHitTest(nullptr, 0, 0, 0, 0, *src); });
}

TEST(PlainPic, MeshParityFollowsDestinationCoordinates) {
  auto src = Flat(4, 3, 9);
  src->ScanLine(1)[1] = 0;  // never drawn
  for (auto [x0, y0] : {std::pair{0, 0}, std::pair{1, 0}, std::pair{-1, 2}, std::pair{3, -1}}) {
    auto dst = Flat(6, 6, 1);
    dst->DrawMesh(x0, y0, *src);
    auto blend = Flat(6, 6, 1);
    blend->DrawMeshBlend(x0, y0, *src, Rgb(0, 0, 1));
    for (int32_t y = 0; y < 6; ++y)
      for (int32_t x = 0; x < 6; ++x) {
        const int32_t sx = x - x0, sy = y - y0;
        const bool covered = sx >= 0 && sx < 4 && sy >= 0 && sy < 3 && !(sx == 1 && sy == 1);
        const bool written = covered && (x + y) % 2 == 0;
        EXPECT_EQ(dst->ScanLine(y)[x], written ? 9 : 1) << x0 << "," << y0 << " at " << x << "," << y;
        EXPECT_EQ(blend->ScanLine(y)[x], written ? 10 : 1);
      }
  }
}

TEST(PlainPic, MeshHitTestUsesSourceCoordinates) {
  HitRecorder hits;
  auto src = Flat(4, 4, 9);
  auto dst = Flat(20, 20, 0);
  TestHitTarget obj;
  // Drawn at (5, 5), x + y even: the drawn pixels have even source x + y,
  // which the mesh test never hits; the pixels between them do.
  dst->DrawMeshAndHitTest(&obj, 6, 5, 5, 5, *src);  // source (1, 0): odd, hit
  EXPECT_EQ(hits.Last(), &obj);
  hits.Clear();
  dst->DrawMeshAndHitTest(&obj, 6, 6, 5, 5, *src);  // source (1, 1): even, no hit
  EXPECT_EQ(hits.Last(), nullptr);
  EXPECT_EQ(dst->ScanLine(6)[6], 9);               // though that pixel was drawn
  dst->DrawMeshAndHitTest(&obj, 4, 5, 5, 5, *src);  // outside the source
  EXPECT_EQ(hits.Last(), nullptr);
}

TEST(PlainPic, HitTests) {
  HitRecorder hits;
  // A strip of two 4 x 4 frames; the key colour 0 fills the left half of
  // each frame.
  auto strip = MakePic(8, 4, [](int32_t x, int32_t) { return x % 4 < 2 ? 0 : TColor565(77); });
  strip->SetColorKeyed(true);
  strip->SetKeyColor(0);
  auto dst = Flat(50, 50, 3);
  TestHitTarget a, b;
  // Whole-source form: key pixel leaves the hovered object, opaque sets it.
  dst->DrawAndHitTest(&a, 10, 10, 10, 10, *strip, true);
  EXPECT_EQ(hits.Last(), nullptr);
  dst->DrawAndHitTest(&a, 12, 10, 10, 10, *strip, true);
  EXPECT_EQ(hits.Last(), &a);
  // Not transparent: the whole drawn rectangle hits, key pixel or not.
  dst->DrawAndHitTest(&b, 10, 10, 10, 10, *strip, false);
  EXPECT_EQ(hits.Last(), &b);

  // Rectangle form on frame 0 drawn at (20, 20): the point (24, 20) lies in
  // frame 1 of the source, outside the drawn rectangle, and must not hit.
  hits.Clear();
  const TRect frame0{0, 0, 4, 4};
  dst->DrawRectAndHitTest(&a, 26, 20, 20, 20, *strip, frame0, true);
  EXPECT_EQ(hits.Last(), nullptr);
  dst->DrawRectAndHitTest(&a, 23, 21, 20, 20, *strip, frame0, true);
  EXPECT_EQ(hits.Last(), &a);
  // Frame 1 drawn: the source point is offset by the rectangle's left.
  hits.Clear();
  dst->DrawRectAndHitTest(&b, 20, 20, 20, 20, *strip, TRect{4, 0, 8, 4}, true);
  EXPECT_EQ(hits.Last(), nullptr);  // key half of frame 1
  dst->DrawRectAndHitTest(&b, 22, 20, 20, 20, *strip, TRect{4, 0, 8, 4}, true);
  EXPECT_EQ(hits.Last(), &b);
  // Unkeyed rectangle form: inside the visible part only.
  hits.Clear();
  dst->DrawRectAndHitTest(&a, 48, 48, 47, 47, *strip, frame0, false);
  EXPECT_EQ(hits.Last(), &a);
  hits.Clear();
  dst->DrawRectAndHitTest(&a, 50, 50, 47, 47, *strip, frame0, false);  // clipped away
  EXPECT_EQ(hits.Last(), nullptr);
  // Nothing visible: nothing tested.
  dst->DrawAndHitTest(&a, -20, -20, -20, -20, *strip, false);
  EXPECT_EQ(hits.Last(), nullptr);
  // Without an installed report the draws still work.
  SetHitReport(nullptr);
  dst->DrawAndHitTest(&a, 12, 10, 10, 10, *strip, true);
  EXPECT_EQ(dst->ScanLine(10)[12], 77);
}

TEST(MemSur, KeyTests) {
  auto pic = MakePic(3, 3, [](int32_t x, int32_t y) { return TColor565(x + y); });
  EXPECT_TRUE(pic->IsKeyColorAt(-1, 0, 0x5555));
  EXPECT_TRUE(pic->IsKeyColorAt(0, 3, 0x5555));
  EXPECT_TRUE(pic->IsKeyColorAt(1, 2, 3));
  EXPECT_FALSE(pic->IsKeyColorAt(1, 2, 4));
  EXPECT_TRUE(pic->IsMeshKeyColorAt(1, 1, 0x5555));  // x + y even
  EXPECT_FALSE(pic->IsMeshKeyColorAt(1, 2, 0x5555));
  EXPECT_TRUE(pic->IsMeshKeyColorAt(1, 2, 3));
  EXPECT_TRUE(pic->IsMeshKeyColorAt(3, 0, 0x5555));
}

TEST(PlainPic, LoadFrom24BitDropsLowBits) {
  Twb_PlainPic pic;
  pic.SetSize(3, 2);
  const uint8_t bgr[] = {255, 255, 255, 0, 255, 0, 7, 3, 7, 0, 0, 255, 255, 0, 0, 8, 4, 8};
  pic.LoadFrom24Bit(bgr);
  EXPECT_EQ(pic.ScanLine(0)[0], 0xFFFF);
  EXPECT_EQ(pic.ScanLine(0)[1], 0x07E0);
  EXPECT_EQ(pic.ScanLine(0)[2], 0);
  EXPECT_EQ(pic.ScanLine(1)[0], 0xF800);
  EXPECT_EQ(pic.ScanLine(1)[1], 0x001F);
  EXPECT_EQ(pic.ScanLine(1)[2], Rgb(1, 1, 1));
}

TEST(PlainPic, MakeMeshShadow) {
  auto src = MakePic(3, 2, [](int32_t x, int32_t y) { return TColor565(x == 2 && y == 0 ? 5 : 8); });
  src->SetKeyColor(5);
  auto dest = Flat(3, 2, 0xFFFF);
  EXPECT_TRUE(Twb_PlainPic::MakeMeshShadow(*src, *dest));
  const TColor565 want[2][3] = {{2113, 0, 0}, {0, 2113, 0}};
  for (int32_t y = 0; y < 2; ++y)
    for (int32_t x = 0; x < 3; ++x) EXPECT_EQ(dest->ScanLine(y)[x], want[y][x]);
  auto small = Flat(2, 2, 0xFFFF);
  EXPECT_FALSE(Twb_PlainPic::MakeMeshShadow(*src, *small));
  EXPECT_EQ(small->ScanLine(1)[1], 0xFFFF);
}

// The frame's way to the screen: BackBuffer through LightMap onto a locked
// surface whose rows are longer than 800 pixels.
TEST(FramePictures, BackBufferReachesALockedSurfaceThroughTheLightMap) {
  ASSERT_TRUE(BackBuffer && LightMap);
  EXPECT_EQ(BackBuffer->Width, 800);
  EXPECT_EQ(LightMap->Height, 600);
  std::mt19937 rng(3);
  for (int32_t y = 0; y < 600; ++y)
    for (int32_t x = 0; x < 800; ++x) BackBuffer->ScanLine(y)[x] = TColor565(rng());
  FillRows800(LightMap->Bits, 64, 600);
  for (bool rgb555 : {false, true}) {
    Surface screen(800, 600, 1664);
    SurfaceLock lock = screen.Lock();
    for (int32_t y = 0; y < 600; ++y) reinterpret_cast<uint16_t*>(lock.Bits + y * 1664)[815] = 0x1111;
    if (rgb555) BlitLight555(BackBuffer->Bits, lock.Bits, LightMap->Bits, 0, 600, lock.Pitch);
    else BlitLight565(BackBuffer->Bits, lock.Bits, LightMap->Bits, 0, 600, lock.Pitch);
    // The 32 bytes past each row's 800 pixels stay as they were.
    for (int32_t y = 0; y < 600; ++y) {
      EXPECT_EQ(reinterpret_cast<uint16_t*>(lock.Bits + y * 1664)[815], 0x1111);
      for (int32_t x = 0; x < 800; ++x) {
        const TColor565 s = BackBuffer->ScanLine(y)[x];
        ASSERT_EQ(screen.Pixel(x, y), rgb555 ? Rgb565To555(s) : s) << x << "," << y;
      }
    }
    screen.Unlock();
  }
  // Halved light halves each channel.
  FillRows800(LightMap->Bits, 32, 1);
  BackBuffer->ScanLine(0)[0] = Rgb(31, 63, 31);
  Surface screen(800, 1);
  BlitLight565(BackBuffer->Bits, screen.Lock().Bits, LightMap->Bits, Rgb(0, 1, 0), 1, screen.Pitch());
  EXPECT_EQ(screen.Pixel(0, 0), Rgb(15, 32, 15));
}

// ---------------------------------------------------------------------------
// Raw 16-bit picture entries
// ---------------------------------------------------------------------------

TEST(PlainPic, LoadFromMrg) {
  std::string tooShort = BuildPic16Entry(3, 3, std::vector<uint16_t>(8, 1));  // one pixel short
  Archive a({{"pic", BuildPic16Entry(2, 2, {1, 2, 3, 4})},
             {"wide", BuildPic16Entry(3, 1, {7, 8, 9})},
             {"short", tooShort},
             {"negative", BuildPic16Entry(-1, 2, {})},
             {"too wide", BuildPic16Entry(0x40000000, 0, {})},
             {"header", std::string("\x02\x00\x00", 3)}});
  Twb_PlainPic pic;
  pic.LoadFromMrg(*a.Mrg, a["pic"]);
  ASSERT_TRUE(pic.Allocated);
  EXPECT_EQ(pic.Width, 2);
  EXPECT_EQ(pic.Pitch, 4);
  EXPECT_EQ(pic.ScanLine(1)[1], 4);
  pic.LoadFromMrg(*a.Mrg, a["wide"]);
  EXPECT_EQ(pic.Width, 3);
  EXPECT_EQ(pic.Height, 1);
  EXPECT_EQ(pic.ScanLine(0)[2], 9);
  // Refused entries and an invalid index leave the picture as it was.
  for (const char* name : {"short", "negative", "too wide", "missing"}) {
    pic.LoadFromMrg(*a.Mrg, a[name]);
    EXPECT_EQ(pic.Width, 3) << name;
    EXPECT_EQ(pic.ScanLine(0)[2], 9) << name;
  }
  EXPECT_THROW(pic.LoadFromMrg(*a.Mrg, a["header"]), EReadError);  // cut inside its header at the file's end
}

// ---------------------------------------------------------------------------
// 8-bit run-length pictures
// ---------------------------------------------------------------------------

namespace {

std::vector<uint16_t> Palette(int32_t N) {
  std::vector<uint16_t> p;
  for (int32_t i = 0; i < N; ++i) p.push_back(uint16_t(0x100 + i));
  return p;
}

Pic8EntryFields Entry(int32_t W, int32_t H, const std::string& Packed, int32_t Colors = 10) {
  Pic8EntryFields f;
  f.Width = W;
  f.Height = H;
  f.Value1 = 11;
  f.Value2 = -22;
  f.Palette = Palette(Colors);
  f.Packed = Packed;
  return f;
}

std::vector<uint16_t> PixelsOf(const Twb_MemSur& Pic) {
  std::vector<uint16_t> out;
  for (int32_t y = 0; y < Pic.Height; ++y)
    for (int32_t x = 0; x < Pic.Width; ++x) out.push_back(Pic.ScanLine(y)[x]);
  return out;
}

}  // namespace

TEST(Mem8bit, RowExamples) {
  struct Case {
    int32_t W, H;
    std::string Packed;
    std::vector<uint16_t> Indexes;
  };
  const Case cases[] = {
      {4, 1, std::string("\x04\x07", 2), {7, 7, 7, 7}},
      {4, 1, std::string("\x01\x02\x00\x05\x06\x07", 6), {2, 5, 6, 7}},
      {3, 2, std::string("\x00\x01\x02\x03\x03\x09", 6), {1, 2, 3, 9, 9, 9}},
  };
  for (const Case& c : cases) {
    Archive a({{"e", BuildPic8Entry(Entry(c.W, c.H, c.Packed))}});
    Twb_Mem8bit pic;
    a.Mrg->Seek(a["e"], 0);
    pic.LoadFromMrg(*a.Mrg, a["e"]);
    ASSERT_TRUE(pic.Allocated);
    EXPECT_EQ(pic.Pitch, c.W * 2);
    EXPECT_EQ(pic.EntryValue1, 11);
    EXPECT_EQ(pic.EntryValue2, -22);
    std::vector<uint16_t> want;
    for (uint16_t i : c.Indexes) want.push_back(uint16_t(0x100 + i));
    EXPECT_EQ(PixelsOf(pic), want);
  }
}

TEST(Mem8bit, EmptyEntryAndReload) {
  Pic8EntryFields empty;
  Archive a({{"empty", BuildPic8Entry(empty)},
             {"big", BuildPic8Entry(Entry(5, 2, std::string("\x05\x01\x05\x02", 4)))},
             {"small", BuildPic8Entry(Entry(1, 1, std::string("\x01\x03", 2)))}});
  Twb_Mem8bit pic;
  pic.SetColorKeyed(true);
  pic.SetKeyColor(0x101);
  a.Mrg->Seek(a["empty"], 0);
  pic.LoadFromMrg(*a.Mrg, a["empty"]);
  EXPECT_TRUE(pic.Allocated);
  EXPECT_EQ(pic.Width, 0);
  auto dst = Flat(4, 4, 6);
  dst->Draw(0, 0, pic, true);  // draws nothing
  EXPECT_EQ(dst->ScanLine(0)[0], 6);

  a.Mrg->Seek(a["big"], 0);
  pic.LoadFromMrg(*a.Mrg, a["big"]);
  EXPECT_EQ(pic.Width, 5);
  EXPECT_EQ(pic.ScanLine(1)[4], 0x102);
  a.Mrg->Seek(a["small"], 0);
  pic.LoadFromMrg(*a.Mrg, a["small"]);
  EXPECT_EQ(pic.Width, 1);
  EXPECT_EQ(pic.Pitch, 2);
  EXPECT_EQ(pic.ScanLine(0)[0], 0x103);
  EXPECT_TRUE(pic.ColorKeyed);
  EXPECT_EQ(pic.KeyColor, 0x101);
  // The load reads from the entry's cursor: a cursor left elsewhere reads
  // the wrong bytes and the entry is refused.
  a.Mrg->Seek(a["big"], 4);
  pic.LoadFromMrg(*a.Mrg, a["big"]);
  EXPECT_FALSE(pic.Allocated);
}

TEST(Mem8bit, DamagedEntriesLeaveThePictureEmpty) {
  auto withPalette = [](int32_t Size) {
    Pic8EntryFields f = Entry(2, 1, std::string("\x02\x01", 2));
    f.PaletteSize = Size;
    return f;
  };
  auto withPacked = [](int32_t Size) {
    Pic8EntryFields f = Entry(2, 1, std::string("\x02\x01", 2));
    f.PackedSize = Size;
    return f;
  };
  const std::pair<const char*, Pic8EntryFields> cases[] = {
      {"negative width", Entry(-2, 1, std::string("\x02\x01", 2))},
      {"negative height", Entry(2, -1, std::string("\x02\x01", 2))},
      {"palette past 512 bytes", withPalette(514)},
      {"negative palette", withPalette(-2)},
      {"packed size past the entry", withPacked(3)},
      {"negative packed size", withPacked(-1)},
      {"index past the palette", Entry(2, 1, std::string("\x02\x0A", 2))},
      {"literal index past the palette", Entry(2, 1, std::string("\x00\x01\x0A", 3))},
      {"run across the row's end", Entry(2, 2, std::string("\x03\x01\x01\x01", 4))},
      {"rows cut short", Entry(2, 2, std::string("\x02\x01", 2))},
      {"literal cut short", Entry(3, 1, std::string("\x00\x01\x01", 3))},
      {"more pixels than bytes can hold", Entry(100000, 100000, std::string("\x02\x01", 2))},
      {"pitch past 32 bits", Entry(0x40000000, 0, "")},
  };
  for (const auto& [what, fields] : cases) {
    Archive a({{"e", BuildPic8Entry(fields)}, {"next", std::string(600, '\x01')}});
    ASSERT_FALSE(DecodePic8Reference(BuildPic8Entry(fields))) << what;
    Twb_Mem8bit pic;
    a.Mrg->Seek(a["e"], 0);
    pic.LoadFromMrg(*a.Mrg, a["e"]);
    EXPECT_FALSE(pic.Allocated) << what;
    EXPECT_EQ(pic.Width, 0) << what;
    EXPECT_EQ(pic.Bits, nullptr) << what;
  }
  // An entry cut inside its header, and a missing entry.
  Archive a({{"cut", std::string(12, '\0')}, {"next", std::string(40, '\x01')}});
  Twb_Mem8bit pic;
  a.Mrg->Seek(a["cut"], 0);
  pic.LoadFromMrg(*a.Mrg, a["cut"]);
  EXPECT_FALSE(pic.Allocated);
  pic.LoadFromMrg(*a.Mrg, -1);
  EXPECT_FALSE(pic.Allocated);
}

TEST(Mem8bit, MatchesThePlainDecoderOnPackedPictures) {
  std::mt19937 rng(42);
  for (int round = 0; round < 20; ++round) {
    const int32_t w = 1 + int32_t(rng() % 300), h = 1 + int32_t(rng() % 5);
    const int32_t colors = 1 + int32_t(rng() % 256);
    std::vector<uint8_t> indexes(size_t(w) * h);
    for (size_t i = 0; i < indexes.size(); ++i)
      indexes[i] = (i > 0 && rng() % 4 != 0) ? indexes[i - 1] : uint8_t(rng() % colors);
    Pic8EntryFields f = Entry(w, h, PackPic8Rows(indexes, w, h), colors);
    const std::string entry = BuildPic8Entry(f);
    const auto want = DecodePic8Reference(entry);
    ASSERT_TRUE(want);
    Archive a({{"e", entry}});
    Twb_Mem8bit pic;
    a.Mrg->Seek(a["e"], 0);
    pic.LoadFromMrg(*a.Mrg, a["e"]);
    ASSERT_EQ(PixelsOf(pic), want->Pixels);
    for (size_t i = 0; i < indexes.size(); ++i) ASSERT_EQ(want->Pixels[i], 0x100 + indexes[i]);
  }
}
