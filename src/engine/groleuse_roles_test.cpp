#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "engine/groleuse.h"
#include "engine/hit_target.h"
#include "engine/wb_graph.h"
#include "platform/display.h"
#include "platform/surface.h"
#include "testkit/sprite_writer.h"
#include "testkit/test_paths.h"

namespace {

// Marker colours: bodies by figure and action, shadows, layer palettes (the
// colour of index i in variant v is the base + v x 0x100 + i).
constexpr uint16_t Body1 = 0x1000, Shadow1 = 0x1400, Body3 = 0x1800, Body7Action2 = 0x2000,
                   Body7Action3 = 0x2400, Body22Action4 = 0x2800, Body22Action3 = 0x2C00,
                   Body128Action5 = 0x3000, Body128Action4 = 0x3400, Creature10571 = 0x3800,
                   ClothesPalette = 0x5000, TrousersPalette = 0x6000;

uint16_t LayerColour(uint16_t Base, int32_t Variant, int32_t G) {
  return uint16_t(Base + Variant * 0x100 + G + 1);
}

RolePaletteFixture LayerPalette(const std::string& Name, uint16_t Base) {
  RolePaletteFixture p{Name, {}};
  for (int v = 0; v < 6; ++v) {
    p.Colours[v].assign(256, 0);
    for (int i = 1; i < 256; ++i) p.Colours[v][i] = uint16_t(Base + v * 0x100 + i);
  }
  return p;
}

// Frames of 6 x 10 pixels whose top-left is 3 left of and 10 above the anchor.
std::string Frames(uint16_t Base) { return MarkerCpEntry(2, 6, 10, -3, -10, Base); }

class RoleWorld : public ::testing::Test {
protected:
  void SetUp() override {
    Data.SetItemLooks({{12001, "MA0107", "MA0107"},
                       {12002, "MA0102", "MA0102"},
                       {12003, "PA0100", "PA0100"}});
    Data.WriteFile("role\\boy01.pal",
                   RolePaletteFileBytes({LayerPalette("M1MA01", ClothesPalette),
                                         LayerPalette("M1PA01", TrousersPalette),
                                         LayerPalette("M3MA01", ClothesPalette),
                                         LayerPalette("M3PA01", TrousersPalette)}));
    Data.AddEntry("role\\boy01.mrg", "role\\m10000.cp1", Frames(Body1));
    Data.AddEntry("role\\boy01.mrg", "role\\b10s.cp1", Frames(Shadow1));
    Data.AddEntry("role\\boy01.mrg", "role\\m1MA01.cp1", Frames(0));
    Data.AddEntry("role\\boy01.mrg", "role\\m1PA01.cp1", Frames(0));
    Data.AddEntry("role\\boy03.mrg", "role\\m30000.cp1", Frames(Body3));
    Data.AddEntry("role\\boy03.mrg", "role\\m3MA01.cp1", Frames(0));
    Data.AddEntry("role\\boy03.mrg", "role\\m3PA01.cp1", Frames(0));
    Data.AddEntry("role\\boy07.mrg", "role\\m70000.cp2", Frames(Body7Action2));
    Data.AddEntry("role\\boy07.mrg", "role\\m70000.cp3", Frames(Body7Action3));
    Data.AddEntry("role\\boy12.mrg", "role\\b30000.cp4", Frames(Body22Action4));
    Data.AddEntry("role\\boy12.mrg", "role\\b30000.cp3", Frames(Body22Action3));
    Data.AddEntry("role\\girl.mrg", "role\\g10000.cp5", Frames(Body128Action5));
    Data.AddEntry("role\\girl.mrg", "role\\g10000.cp4", Frames(Body128Action4));
    Data.AddEntry("role\\NPC.mrg", "role\\10571w.cp", MarkerCpEntry(8, 4, 4, 0, 0, Creature10571));
    Role = Data.MakeComposer();
    Target.SetSize(800, 600);
    Clear();
  }
  void Clear() {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) Target.ScanLine(y)[x] = 0;
  }
  int32_t Count(uint16_t Colour) const {
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += Target.ScanLine(y)[x] == Colour;
    return n;
  }
  TPoint At(uint16_t Colour) const {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (Target.ScanLine(y)[x] == Colour) return {x, y};
    return {-1, -1};
  }
  uint16_t Pixel(int32_t X, int32_t Y) const { return Target.ScanLine(Y)[X]; }
  void Draw(uint8_t Figure, uint8_t Action, int32_t Direction, uint16_t (&Codes)[3],
            bool Full = true, bool SkipBody = false, bool Under = false, bool Layers = true) {
    if (Full)
      Role->DrawRole(400, 300, nullptr, Figure, Action, Direction, 0, Codes, Target, 0, SkipBody,
                     Under, Layers, 0, 0, 0);
    else
      Role->DrawRoleSmall(400, 300, nullptr, Figure, Action, Direction, 0, Codes, Target, 0,
                          SkipBody, Under, Layers, 0, 0, 0);
  }

  SpriteDataFolder Data;
  std::unique_ptr<Tmainrole> Role;
  Twb_PlainPic Target;
};

}  // namespace

TEST_F(RoleWorld, TheFirstCodeIsRewritten) {
  uint16_t codes[3] = {0, 0, 0};
  Draw(1, 1, 0, codes, true, true);
  EXPECT_EQ(codes[0], 65535);  // the default clothes MA0101, colour variant 1
  EXPECT_EQ(Count(LayerColour(ClothesPalette, 1, 0)), 60);
  Clear();
  uint16_t none[3] = {65534, 0, 0};
  Draw(1, 1, 0, none, true, true);
  EXPECT_EQ(none[0], 0);
  EXPECT_EQ(At(LayerColour(ClothesPalette, 1, 0)), (TPoint{-1, -1}));
}

TEST_F(RoleWorld, ActionsAreRemappedByFigure) {
  struct Case {
    uint8_t Figure, Action;
    uint16_t Drawn, NotDrawn;
  } cases[] = {{7, 3, Body7Action2, Body7Action3},
               {22, 3, Body22Action4, Body22Action3},
               {128, 5, Body128Action5, Body128Action4}};
  for (const Case& c : cases) {
    Clear();
    uint16_t codes[3] = {65534, 0, 0};
    Draw(c.Figure, c.Action, 0, codes);
    EXPECT_EQ(Count(MarkerColour(c.Drawn, 0)), 60) << int(c.Figure);
    EXPECT_EQ(Count(MarkerColour(c.NotDrawn, 0)), 0) << int(c.Figure);
  }
}

TEST_F(RoleWorld, PlaceLiftsAndDirection) {
  struct Case {
    uint8_t Figure;
    bool Full;
    uint16_t Body;
    TPoint At;
  } cases[] = {
      {1, true, Body1, {397, 234}},   // Y - 56 - 10
      {3, true, Body3, {397, 240}},   // 6 lower
      {1, false, Body1, {398, 251}},  // Y - 42 and offsets x 3 / 4: (-2, -7)
      {3, false, Body3, {398, 255}},  // 4 lower
  };
  for (const Case& c : cases) {
    Clear();
    uint16_t codes[3] = {65534, 0, 0};
    Draw(c.Figure, 1, 9, codes, c.Full);  // direction 9 is drawn as 4
    EXPECT_EQ(At(MarkerColour(c.Body, 4 * 2)), c.At) << int(c.Figure) << (c.Full ? " full" : "");
  }
}

TEST_F(RoleWorld, LayersFollowTheFiguresOrder) {
  // Clothes (first code) and trousers (second) cover each other fully: the
  // one drawn last shows.
  uint16_t codes[3] = {65535, 12003, 0};
  Draw(1, 1, 0, codes);
  EXPECT_EQ(Pixel(400, 240), LayerColour(TrousersPalette, 0, 0));
  Clear();
  uint16_t codes3[3] = {65535, 12003, 0};
  Draw(3, 1, 0, codes3);
  EXPECT_EQ(Pixel(400, 246), LayerColour(ClothesPalette, 1, 0));
}

TEST_F(RoleWorld, SkipBodyShadowAndBadVariants) {
  uint16_t codes[3] = {12002, 12001, 0};  // variant 2, and variant 7 which is skipped
  Draw(1, 1, 0, codes, true, true, true, false);
  EXPECT_EQ(Count(MarkerColour(Body1, 0)), 0);
  EXPECT_EQ(Count(MarkerColour(Shadow1, 0)), 30);  // checkerboarded
  Clear();
  Draw(1, 1, 0, codes, true, true, true);
  EXPECT_EQ(Count(MarkerColour(Body1, 0)), 0);
  EXPECT_EQ(Count(LayerColour(ClothesPalette, 2, 0)), 60);
  Clear();
  uint16_t only[3] = {12001, 0, 0};
  Draw(1, 1, 0, only);
  EXPECT_EQ(Count(MarkerColour(Body1, 0)), 60);
  for (int v = 0; v < 6; ++v) EXPECT_EQ(Count(LayerColour(ClothesPalette, v, 0)), 0);
}

TEST_F(RoleWorld, CreatureFiguresAndFiguresWithoutPictures) {
  uint16_t codes[3] = {0, 0, 0};
  Draw(250, 1, 0, codes);
  EXPECT_EQ(At(MarkerColour(Creature10571, 0)), (TPoint{400, 248}));
  for (uint8_t figure : {19, 26, 10, 200}) {
    Clear();
    uint16_t c[3] = {0, 0, 0};
    Draw(figure, 1, 0, c);
    Role->DrawRoleSmall(400, 300, nullptr, figure, 1, 0, 0, c, Target, 0, false, true, true, 0, 0, 0);
    EXPECT_EQ(Count(0), 800 * 600) << int(figure);
  }
}

TEST_F(RoleWorld, ToASurfaceClippedToARectangle) {
  Surface screen(800, 600);
  screen.Fill(7);
  uint16_t codes[3] = {65534, 0, 0};
  Role->DrawRoleToSurface(400, 300, nullptr, 1, 1, 0, 0, codes, screen, TRect{}, 0, false);
  EXPECT_EQ(screen.Pixel(397, 234), MarkerColour(Body1, 0));
  EXPECT_EQ(screen.Pixel(402, 243), MarkerColour(Body1, 0));
  screen.Fill(7);
  // The clip covers the left half of the 6-pixel-wide frame.
  codes[0] = 65534;
  Role->DrawRoleToSurface(400, 300, nullptr, 1, 1, 0, 0, codes, screen, TRect{0, 0, 400, 600}, 0,
                          false);
  for (int32_t x = 396; x <= 403; ++x)
    EXPECT_EQ(screen.Pixel(x, 238), x >= 397 && x < 400 ? MarkerColour(Body1, 0) : 7) << x;
  // A figure without pictures draws nothing, also into a window.
  screen.Fill(7);
  codes[0] = 0;
  Role->DrawRoleToSurface(400, 300, nullptr, 60, 1, 0, 0, codes, screen, TRect{}, 0, false);
  EXPECT_EQ(screen.Pixel(400, 240), 7);
}

namespace {

// Frames of noise over all 256 indexes, a fifth of them the key index 0,
// of odd and even sizes, two per direction.
std::string NoisyFrames(uint32_t Seed, uint16_t W, uint16_t H) {
  std::mt19937 rng(Seed);
  std::vector<CpFrameFixture> frames(16);
  for (size_t i = 0; i < frames.size(); ++i) {
    CpFrameFixture& f = frames[i];
    f.Width = uint16_t(W + i % 2);
    f.Height = uint16_t(H + i % 3);
    f.OffsetX = int16_t(-int(f.Width) / 2 + int(i % 3));
    f.OffsetY = int16_t(-int(f.Height) + 50);
    f.Pixels.resize(size_t(f.Width) * f.Height);
    for (auto& p : f.Pixels) p = rng() % 5 == 0 ? 0 : uint8_t(rng());
  }
  std::vector<uint16_t> palette(256);
  for (auto& c : palette) c = uint16_t(rng());
  palette[0] = 0;
  return BuildCpEntry(palette, frames);
}

RolePaletteFixture NoisyPalette(const std::string& Name, uint32_t Seed) {
  std::mt19937 rng(Seed);
  RolePaletteFixture p{Name, {}};
  for (auto& variant : p.Colours) {
    variant.resize(256);
    for (auto& c : variant) c = uint16_t(rng());
    variant[0] = 0;
  }
  return p;
}

std::vector<THitTarget*> Hits;
void RecordHit(THitTarget* Target) { Hits.push_back(Target); }
struct TCharacter : THitTarget {};

}  // namespace

// Kept 16-bit conversions draw what converting every frame afresh draws:
// the same composer data drawn by one composer whose budget holds the
// conversions, one whose budget holds nothing but the set in hand (every
// frame converted in the frame buffer), and one whose budget holds the
// sets and only some conversions, so that new ones give up older ones.
TEST(RoleConversions, DrawTheSamePixelsAndHitsAsConvertingAfresh) {
  SpriteDataFolder data;
  data.SetItemLooks({{12001, "MA0102", "MA0102"},
                     {12002, "PA0105", "PA0105"},
                     {12003, "WA0100", "WA0100"},
                     {12004, "PA0100", "PA0100"}});
  data.WriteFile("role\\boy01.pal",
                 RolePaletteFileBytes({NoisyPalette("M1MA01", 1), NoisyPalette("M1PA01", 2),
                                       NoisyPalette("M1WA01", 3)}));
  data.AddEntry("role\\boy01.mrg", "role\\m10000.cp1", NoisyFrames(4, 37, 60));
  data.AddEntry("role\\boy01.mrg", "role\\b10s.cp1", NoisyFrames(5, 41, 20));
  data.AddEntry("role\\boy01.mrg", "role\\m1MA01.cp1", NoisyFrames(6, 30, 41));
  data.AddEntry("role\\boy01.mrg", "role\\m1PA01.cp1", NoisyFrames(7, 1, 1));
  data.AddEntry("role\\boy01.mrg", "role\\m1WA01.cp1", NoisyFrames(8, 16, 70));
  FillTintTables();
  auto kept = data.MakeComposer();
  auto afresh = data.MakeComposer();
  afresh->FBodyLimit = afresh->FLayerLimit = 1;
  auto tight = data.MakeComposer();
  Tmainrole* roles[3] = {kept.get(), afresh.get(), tight.get()};
  Twb_PlainPic targets[3];
  for (auto& t : targets) {
    t.SetSize(320, 240);
    for (int32_t y = 0; y < 240; ++y)
      for (int32_t x = 0; x < 320; ++x) t.ScanLine(y)[x] = uint16_t(x * 7 + y * 13);
  }
  const THitReport previousReport = InstalledHitReport();
  SetHitReport(RecordHit);
  TCharacter character;

  struct Step {
    bool Full;
    int32_t Tint, Direction, Frame, X, Y;
    bool Under;
    uint16_t Codes[3];
  };
  // First draws, warm draws, tints with and without the mesh (and tables
  // that blank every colour), colour variants, the shadow's mesh, both
  // sizes, both mesh phases, and characters cut by the picture's edges.
  const Step steps[] = {
      {true, 0, 0, 0, 160, 150, false, {0, 12003, 0}},
      {true, 0, 0, 0, 160, 150, false, {0, 12003, 0}},
      {true, 0, 0, 1, 161, 150, true, {0, 12003, 0}},
      {true, 3, 0, 0, 160, 151, false, {12001, 12002, 12003}},
      {true, 15, 3, 1, 20, 90, true, {12001, 12002, 12003}},
      {true, 33, 3, 0, 300, 60, false, {0, 12004, 12003}},
      {true, 24, 5, 0, 161, 151, true, {0, 12004, 12003}},
      {true, 30, 0, 0, 160, 150, false, {0, 12003, 0}},
      {false, 0, 0, 0, 160, 150, false, {0, 12003, 0}},
      {false, 10, 0, 1, 161, 150, true, {12001, 12002, 12003}},
      {false, 7, 7, 0, 5, 230, false, {12001, 12002, 12003}},
      {false, 40, 0, 0, 160, 150, false, {0, 12003, 0}},
      {true, 0, 0, 0, 160, 150, false, {0, 12003, 0}},
      {true, 3, 0, 0, 160, 151, true, {12001, 12002, 12003}},
  };
  int32_t stepIndex = 0;
  size_t hitsSeen = 0;
  for (const Step& s : steps) {
    // Per composer and hit point: how many passes reported the character.
    std::vector<size_t> hits[3];
    for (int32_t r = 0; r < 3; ++r) {
      // Hit points on both mesh phases around the character's middle.
      for (int32_t h = 0; h < 4; ++h) {
        SpriteHitX = s.X - 3 + h;
        SpriteHitY = s.Y - 40 + 2 * h;
        Hits.clear();
        uint16_t codes[3] = {s.Codes[0], s.Codes[1], s.Codes[2]};
        if (s.Full)
          roles[r]->DrawRole(s.X, s.Y, &character, 1, 1, s.Direction, s.Frame, codes, targets[r],
                             s.Tint, false, s.Under, true, 0, 0, 0);
        else
          roles[r]->DrawRoleSmall(s.X, s.Y, &character, 1, 1, s.Direction, s.Frame, codes,
                                  targets[r], s.Tint, false, s.Under, true, 0, 0, 0);
        for (THitTarget* hit : Hits) EXPECT_EQ(hit, &character);
        hits[r].push_back(Hits.size());
      }
    }
    for (int32_t r = 1; r < 3; ++r) {
      EXPECT_EQ(hits[r], hits[0]) << "step " << stepIndex << " composer " << r;
      if (r == 1)
        for (size_t n : hits[0]) hitsSeen += n;
      int32_t differ = 0;
      for (int32_t y = 0; y < 240; ++y)
        for (int32_t x = 0; x < 320; ++x)
          differ += targets[r].ScanLine(y)[x] != targets[0].ScanLine(y)[x];
      EXPECT_EQ(differ, 0) << "step " << stepIndex << " composer " << r;
    }
    if (stepIndex == 0) {
      // From now on the tight budget holds the sets and the conversions of
      // the first draw, no more.
      tight->FBodyLimit = tight->FBodyBytes + tight->FBodyExpandedBytes;
      tight->FLayerLimit = tight->FLayerBytes + tight->FLayerExpandedBytes;
    }
    EXPECT_LE(tight->FBodyBytes + tight->FBodyExpandedBytes, tight->FBodyLimit) << "step " << stepIndex;
    EXPECT_LE(tight->FLayerBytes + tight->FLayerExpandedBytes, tight->FLayerLimit) << "step " << stepIndex;
    for (auto& role : roles) role->NextFrame();
    ++stepIndex;
  }
  SetHitReport(previousReport);
  EXPECT_GT(hitsSeen, 0u);

  // The generous budget kept conversions, at most a few per set, and counts
  // them; the one-set budget kept none.
  int32_t slot = -1;
  kept->LoadBodyFrames(1, 1, 0, 0, slot);
  ASSERT_GE(slot, 0);
  const TBodyFrameSet& body = kept->FBodyCache[slot];
  int32_t conversions = 0;
  for (const auto& e : body.Expanded) conversions += e != nullptr;
  EXPECT_EQ(conversions, ExpandedPerSet);
  EXPECT_GT(body.ExpandedBytes, 0);
  int32_t sets = 0, converted = 0;
  for (int32_t i = 0; i < BodyCacheCount; ++i) {
    sets += kept->FBodyCache[i].Size;
    converted += kept->FBodyCache[i].ExpandedBytes;
  }
  EXPECT_EQ(sets, kept->FBodyBytes);
  EXPECT_EQ(converted, kept->FBodyExpandedBytes);
  for (int32_t i = 0; i < BodyCacheCount; ++i) EXPECT_EQ(afresh->FBodyCache[i].ExpandedBytes, 0);
  for (int32_t i = 0; i < LayerCacheCount; ++i) EXPECT_EQ(afresh->FLayerCache[i].ExpandedBytes, 0);
}

// Sets that fit the body budget by their unpacked bytes all stay when they
// have been drawn (so converted) and more are loaded: their conversions give
// way first and never push a set out, and the sets and the conversions
// together never pass the budget.
TEST_F(RoleWorld, ConversionsPushNoSetOutOfTheBudget) {
  constexpr int32_t Directions = 5;
  // Frames large enough that a conversion fits the budget beside its sets.
  Data.AddEntry("role\\boy02.mrg", "role\\m20000.cp1", MarkerCpEntry(2, 60, 100, -30, -100, Body3));
  Role = Data.MakeComposer();
  auto probe = Data.MakeComposer();
  int32_t setBytes = 0;
  for (int32_t d = 0; d < Directions; ++d) {
    int32_t slot = -1;
    probe->LoadBodyFrames(2, 1, d, 0, slot);
    ASSERT_GE(slot, 0);
    setBytes += probe->FBodyCache[slot].Size;
  }
  // Room for the sets and one direction's conversion.
  probe->FBodyLimit = setBytes * 4;
  uint16_t codes[3] = {65534, 0, 0};
  probe->DrawRole(400, 300, nullptr, 2, 1, 0, 0, codes, Target, 0, false, false, true, 0, 0, 0);
  const int32_t oneConversion = probe->FBodyExpandedBytes;
  ASSERT_GT(oneConversion, 0);
  Role->FBodyLimit = setBytes + oneConversion;
  int32_t conversionsMade = 0;
  for (int32_t d = 0; d < Directions; ++d) {
    Role->NextFrame();
    Draw(2, 1, d, codes);
    conversionsMade += Role->FBodyExpandedBytes > 0;
    EXPECT_LE(Role->FBodyBytes + Role->FBodyExpandedBytes, Role->FBodyLimit) << "direction " << d;
  }
  EXPECT_EQ(conversionsMade, Directions);
  EXPECT_EQ(Role->FBodyBytes, setBytes);
  for (int32_t d = 0; d < Directions; ++d) {
    const TBodyFrameSet& set = Role->FBodyCache[d];
    EXPECT_TRUE(set.Figure == 2 && set.Direction == d && set.Pixels) << "direction " << d;
  }
}

// A picture to look at: a composed character and a creature, each at full
// and at three-quarter size, in four directions.
TEST(SpriteSample, PictureOfACharacterAndACreature) {
  SpriteDataFolder data;
  const uint16_t brown = uint16_t((12 << 11) | (24 << 5) | 6);
  data.WriteFile("role\\boy01.pal", RolePaletteFileBytes({SampleClothesPalette("M1MA01")}));
  data.AddEntry("role\\boy01.mrg", "role\\m10000.cp1", SampleBodyEntry(4, brown));
  data.AddEntry("role\\boy01.mrg", "role\\b10s.cp1", SampleShadowEntry());
  data.AddEntry("role\\boy01.mrg", "role\\m1MA01.cp1", SampleClothesEntry(4));
  data.AddEntry("role\\NPC.mrg", "role\\10001w.cp", SampleCreatureEntry(4, uint16_t(0x8C51)));
  data.AddEntry("role\\NPC.mrg", "role\\65005.cp", SampleCreatureShadowEntry());
  auto role = data.MakeComposer();
  Twb_PlainPic picture;
  picture.SetSize(480, 200);
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 480; ++x) picture.ScanLine(y)[x] = uint16_t((6 << 11) | (28 << 5) | 6);
  for (int32_t d = 0; d < 4; ++d) {
    const int32_t direction = 2 + d;  // from the side round to the front
    uint16_t codes[3] = {0, 0, 0};
    role->DrawRole(30 + 50 * d, 90, nullptr, 1, 1, direction, d, codes, picture, 0, false, true,
                   true, 0, 0, 0);
    role->DrawRoleSmall(30 + 50 * d, 180, nullptr, 1, 1, direction, d, codes, picture, 0, false,
                        true, true, 0, 0, 0);
    role->DrawSprite(260 + 60 * d, 90, nullptr, 10001, 1, direction, d, picture, 0, false, 1, 1, 0,
                     0);
    role->DrawSpriteSmall(260 + 60 * d, 180, nullptr, 10001, 1, direction, d, picture, 0, false, 1,
                          1, 0, 0);
  }
  // Something of each was drawn: the clothes' first variant, the fur.
  int32_t clothes = 0, fur = 0;
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 480; ++x) {
      clothes += picture.ScanLine(y)[x] == SampleClothesPalette("").Colours[1][1];
      fur += picture.ScanLine(y)[x] == 0x8C51;
    }
  EXPECT_GT(clothes, 0);
  EXPECT_GT(fur, 0);
  Surface out(480, 200);
  for (int32_t y = 0; y < 200; ++y)
    for (int32_t x = 0; x < 480; ++x) out.SetPixel(x, y, picture.ScanLine(y)[x]);
  WriteSurfacePng(out, false, TestBuildDir() + "sprites.png");
}
