#include <gtest/gtest.h>

#include <algorithm>

#include "engine/groleuse.h"
#include "engine/wb_graph.h"
#include "platform/surface.h"
#include "testkit/sprite_writer.h"

namespace {

// Marker colours of the creature pictures of these tests.
constexpr uint16_t Walk10001 = 0x1000, Attack10001 = 0x1400, Walk10014 = 0x1800,
                   Shadow65005 = 0x2000, Marker66003 = 0x2400, Walk30000 = 0x2800,
                   Attack44001 = 0x3000, Walk10700 = 0x3800;

// The pictures of the tests: 4 x 4 frames whose top-left is the drawing point.
class CreatureWorld : public ::testing::Test {
protected:
  void SetUp() override {
    Add("role\\10001w.cp", 8, Walk10001);
    Add("role\\10001a.cp", 20, Attack10001);
    Add("role\\10014w.cp", 8, Walk10014);  // its attack is missing
    Add("role\\65005.cp", 1, Shadow65005);
    Add("role\\66003.cp", 1, Marker66003);
    Add("role\\30000w.cp", 8, Walk30000);
    Add("role\\44001a.cp", 10, Attack44001);
    Add("role\\10700w.cp", 8, Walk10700);
    Role = Data.MakeComposer();
    Target.SetSize(800, 600);
    Clear();
  }
  void Add(const std::string& Name, int32_t PerDirection, uint16_t Base) {
    // Spread over two archives: the search order finds npc11 before NPC.
    Data.AddEntry(Name.size() % 2 ? "role\\npc11.mrg" : "role\\NPC.mrg", Name,
                  MarkerCpEntry(PerDirection, 4, 4, 0, 0, Base));
  }
  void Clear() {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) Target.ScanLine(y)[x] = 0;
  }
  // The bounding box of the pixels of one colour; empty when there are none.
  TRect Found(uint16_t Colour) const {
    TRect r{800, 600, 0, 0};
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (Target.ScanLine(y)[x] == Colour) r = {std::min(r.Left, x), std::min(r.Top, y),
                                                 std::max(r.Right, x + 1), std::max(r.Bottom, y + 1)};
    return r.IsEmpty() ? TRect{} : r;
  }
  TPoint At(uint16_t Colour) const { return {Found(Colour).Left, Found(Colour).Top}; }
  int32_t Count(uint16_t Colour) const {
    int32_t n = 0;
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x) n += Target.ScanLine(y)[x] == Colour;
    return n;
  }
  void Sprite(int32_t Id, int32_t Motion, int32_t Direction, int32_t Frame, uint8_t Shadow,
              uint8_t Kind = 0, uint8_t Lift = 0) {
    Role->DrawSprite(400, 300, nullptr, Id, Motion, Direction, Frame, Target, 0, false, 1, Shadow,
                     Kind, Lift);
  }

  SpriteDataFolder Data;
  std::unique_ptr<Tmainrole> Role;
  Twb_PlainPic Target;
};

}  // namespace

TEST_F(CreatureWorld, ShadowsAndBodyPlaces) {
  struct Case {
    const char* What;
    int32_t Id;
    uint8_t Shadow, Kind, Lift;
    uint16_t ShadowColour;
    TPoint ShadowAt;
    uint16_t BodyColour;
    TPoint BodyAt;
  } cases[] = {
      {"a creature", 10001, 1, 0, 0, MarkerColour(Shadow65005, 0), {396, 232},
       MarkerColour(Walk10001, 0), {400, 248}},
      {"a creature lifted", 10001, 1, 0, 7, MarkerColour(Shadow65005, 0), {396, 239},
       MarkerColour(Walk10001, 0), {400, 248}},
      {"shadow kind 2", 10001, 1, 2, 0, MarkerColour(Marker66003, 0), {400, 319},
       MarkerColour(Walk10001, 0), {400, 248}},
      {"no creature", 30000, 1, 0, 0, MarkerColour(Shadow65005, 0), {0, 0},
       MarkerColour(Walk30000, 0), {400, 232}},
      {"no shadow asked", 30000, 0, 0, 0, MarkerColour(Shadow65005, 0), {0, 0},
       MarkerColour(Walk30000, 0), {400, 248}},
  };
  for (const Case& c : cases) {
    Clear();
    Sprite(c.Id, 1, 0, 0, c.Shadow, c.Kind, c.Lift);
    EXPECT_EQ(At(c.ShadowColour), c.ShadowAt) << c.What;
    EXPECT_EQ(At(c.BodyColour), c.BodyAt) << c.What;
  }
  // The standard shadow is half transparent, the shadow pictures are not.
  Clear();
  Sprite(10001, 1, 0, 0, 1);
  EXPECT_EQ(Count(MarkerColour(Shadow65005, 0)), 8);
  Clear();
  Sprite(10001, 1, 0, 0, 1, 2);
  EXPECT_EQ(Count(MarkerColour(Marker66003, 0)), 16);
}

TEST_F(CreatureWorld, EffectsCountTheirPlacementTwiceAtThreeQuarterSize) {
  Sprite(44001, 1, 3, 2, 1);
  EXPECT_EQ(Found(MarkerColour(Attack44001, 9)), (TRect{345, 183, 349, 187}));
  Clear();
  Role->DrawSpriteSmall(400, 300, nullptr, 44001, 1, 3, 2, Target, 0, false, 1, 1, 0, 0);
  EXPECT_EQ(Found(MarkerColour(Attack44001, 9)), (TRect{290, 127, 293, 130}));
}

TEST_F(CreatureWorld, MotionsDirectionsAndFrames) {
  struct Case {
    const char* What;
    int32_t Id, Motion, Direction, Frame;
    uint16_t Colour;
  } cases[] = {
      {"direction 9 is 4", 10001, 1, 9, 0, MarkerColour(Walk10001, 4 * 8)},
      {"20 attack frames", 10001, 3, 0, 13, MarkerColour(Attack10001, 13)},
      {"frame 21 of 20", 10001, 3, 2, 21, MarkerColour(Attack10001, 2 * 20 + 1)},
      {"8 walk frames", 10001, 1, 0, 13, MarkerColour(Walk10001, 5)},
      {"attack missing: walk", 10014, 3, 0, 13, MarkerColour(Walk10014, 5)},
      {"10700 turned at full size", 10700, 1, 0, 0, MarkerColour(Walk10700, 7 * 8)},
  };
  for (const Case& c : cases) {
    Clear();
    Sprite(c.Id, c.Motion, c.Direction, c.Frame, 0);
    EXPECT_EQ(Count(c.Colour), 16) << c.What;
  }
  Clear();
  Role->DrawSpriteSmall(400, 300, nullptr, 10700, 1, 0, 0, Target, 0, false, 1, 0, 0, 0);
  EXPECT_EQ(Count(MarkerColour(Walk10700, 0)), 9);

  Clear();
  Sprite(10001, 4, 0, 0, 1);  // motion 4 is not drawn by id
  Sprite(10001, 0, 0, 0, 1);
  EXPECT_TRUE(Found(MarkerColour(Walk10001, 0)).IsEmpty());
  EXPECT_TRUE(Found(MarkerColour(Shadow65005, 0)).IsEmpty());
}

// Plain draws keep the set's frames converted; a tinted draw and a set
// loaded into a freed slot must not show those kept pixels.
TEST_F(CreatureWorld, KeptFramesBelongToTheirSetAndColours) {
  const uint16_t plain = MarkerColour(Walk10001, 0);
  Sprite(10001, 1, 0, 0, 0);
  ASSERT_EQ(Count(plain), 16);
  Clear();
  FillTintTables();
  Role->DrawSprite(400, 300, nullptr, 10001, 1, 0, 0, Target, 1, false, 1, 0, 0, 0);
  EXPECT_EQ(Count(plain), 0);
  EXPECT_EQ(Count(TintTables[1][plain]), 16);
  Clear();
  Role->DrawSpriteSmall(400, 300, nullptr, 10001, 1, 0, 0, Target, 0, false, 1, 0, 0, 0);
  EXPECT_EQ(Count(plain), 9);
  int32_t slot = -1;
  Role->LoadCreatureFrames(10001, 1, 0, slot);
  ASSERT_GE(slot, 0);
  Role->FreeCreatureSet(slot);
  int32_t reused = -1;
  Role->LoadCreatureFrames(10014, 1, 0, reused);
  ASSERT_EQ(reused, slot);
  for (bool small : {false, true}) {
    Clear();
    if (small)
      Role->DrawSpriteSmall(400, 300, nullptr, 10014, 1, 0, 0, Target, 0, false, 1, 0, 0, 0);
    else
      Sprite(10014, 1, 0, 0, 0);
    EXPECT_EQ(Count(plain), 0) << small;
    EXPECT_EQ(Count(MarkerColour(Walk10014, 0)), small ? 9 : 16) << small;
  }
}

// The frames kept converted count in the creature cache's budget: walking
// through the eight directions at both sizes, the bytes held (frames and
// conversions) never pass it. Under a budget too small for a conversion the
// frames are converted for each draw and still shown.
TEST_F(CreatureWorld, KeptFramesStayWithinTheCreatureBudget) {
  const auto held = [this] {
    int64_t bytes = 0;
    for (int32_t i = 0; i < CreatureCacheCount; ++i) {
      const TCreatureFrameSet& set = Role->FCreatureCache[i];
      int64_t pixels = 0;
      for (int32_t f = 0; f < set.FrameCount; ++f) pixels += int64_t(set.Frames[f].Width) * set.Frames[f].Height;
      bytes += set.Size;
      for (const auto& converted : set.Converted) bytes += converted ? pixels * 2 : 0;
    }
    return bytes;
  };
  for (int32_t limit : {700, 200}) {
    SCOPED_TRACE(limit);
    Role = Data.MakeComposer();
    Role->FCreatureLimit = limit;
    int32_t kept = 0;
    for (int32_t d = 0; d < 8; ++d)
      for (bool small : {false, true}) {
        Clear();
        if (small)
          Role->DrawSpriteSmall(400, 300, nullptr, 10001, 1, d, 0, Target, 0, false, 1, 0, 0, 0);
        else
          Sprite(10001, 1, d, 0, 0);
        EXPECT_EQ(Count(MarkerColour(Walk10001, d * 8)), small ? 9 : 16) << d << small;
        EXPECT_LE(held(), limit) << d << small;
        EXPECT_EQ(held(), Role->FCreatureBytes + Role->FCreatureConvertedBytes) << d << small;
        for (int32_t i = 0; i < CreatureCacheCount; ++i)
          kept += Role->FCreatureCache[i].Converted[small ? 1 : 0] != nullptr;
      }
    EXPECT_EQ(kept > 0, limit == 700);
  }
}

// Sets that fit the creature budget by their own bytes, each converted at
// its draw, all stay when one more is loaded: conversions give way first, and
// the sets and conversions together never pass the budget.
TEST_F(CreatureWorld, ConversionsGiveWayBeforeAnySet) {
  constexpr int32_t Sets = 4, SetBytes = 8 * 16, ConversionBytes = 2 * SetBytes;
  // Five sets and one conversion, not two.
  Role->FCreatureLimit = (Sets + 1) * SetBytes + ConversionBytes - 64;
  const auto cached = [this](int32_t Direction) -> const TCreatureFrameSet* {
    for (int32_t i = 0; i < CreatureCacheCount; ++i) {
      const TCreatureFrameSet& set = Role->FCreatureCache[i];
      if (set.PictureId == 10001 && set.Motion == 1 && set.Direction == Direction) return &set;
    }
    return nullptr;
  };
  for (int32_t d = 0; d <= Sets; ++d) {
    Role->NextFrame();
    Clear();
    Role->DrawFrame(400, 300, nullptr, 10001, 1, d, 0, Target, 0, false);
    EXPECT_EQ(Count(MarkerColour(Walk10001, d * 8)), 16) << d;
    ASSERT_NE(cached(d), nullptr) << d;
    if (d < Sets) EXPECT_NE(cached(d)->Converted[0], nullptr) << d;
    EXPECT_LE(Role->FCreatureBytes + Role->FCreatureConvertedBytes, Role->FCreatureLimit) << d;
  }
  for (int32_t d = 0; d <= Sets; ++d) EXPECT_NE(cached(d), nullptr) << d;
  EXPECT_EQ(Role->FCreatureBytes, (Sets + 1) * SetBytes);
}

// Two sets drawn in every frame in a budget that holds both and one
// conversion: the first keeps its conversion, the second is drawn unconverted,
// and no frame converts either again.
TEST_F(CreatureWorld, SetsDrawnTogetherDoNotConvertEachOtherOut) {
  constexpr int32_t SetBytes = 8 * 16;
  Role->FCreatureLimit = 2 * SetBytes + 2 * SetBytes;
  const TCreatureFrameSet* sets[2] = {};
  int32_t conversions = 0;
  for (int32_t frame = 0; frame < 6; ++frame) {
    Role->NextFrame();
    for (int32_t d = 0; d < 2; ++d) {
      Clear();
      const bool wasConverted = sets[d] && sets[d]->Converted[0];
      Role->DrawFrame(400, 300, nullptr, 10001, 1, d, 0, Target, 0, false);
      EXPECT_EQ(Count(MarkerColour(Walk10001, d * 8)), 16) << frame << d;
      int32_t slot = -1;
      Role->LoadCreatureFrames(10001, 1, d, slot);
      ASSERT_GE(slot, 0);
      sets[d] = &Role->FCreatureCache[slot];
      conversions += !wasConverted && sets[d]->Converted[0];
      EXPECT_LE(Role->FCreatureBytes + Role->FCreatureConvertedBytes, Role->FCreatureLimit);
    }
  }
  EXPECT_EQ(conversions, 1);
  EXPECT_NE(sets[0]->Converted[0], nullptr);
}

TEST_F(CreatureWorld, MissingCreaturesAreRememberedUpToTheirBound) {
  // Picture ids no archive holds, as a server may name them at will.
  int32_t slot = 0;
  for (int32_t id = 50000; id < 50000 + 5000; ++id) Role->LoadCreatureFrames(id, 1, 0, slot);
  EXPECT_EQ(slot, -1);
  const std::vector<uint64_t>& missing = Role->FMissingCreatureEntries;
  EXPECT_LE(missing.size(), Tmainrole::MaxMissingCreatureEntries);
  const uint64_t newest = (uint64_t(50000 + 4999) << 3) | 1;
  EXPECT_TRUE(std::binary_search(missing.begin(), missing.end(), newest));
  EXPECT_TRUE(std::is_sorted(missing.begin(), missing.end()));
  // A held creature still loads.
  Role->LoadCreatureFrames(10001, 1, 0, slot);
  EXPECT_GE(slot, 0);
}

TEST_F(CreatureWorld, HalfTransparentThreeQuarterSize) {
  Role->DrawSpriteSmallMesh(400, 300, nullptr, 10001, 1, 0, 0, Target, 0, false, 1, 1, 0);
  const int32_t body = Count(MarkerColour(Walk10001, 0));
  EXPECT_GT(body, 0);
  EXPECT_LT(body, 9);
  EXPECT_GT(Count(MarkerColour(Shadow65005, 0)), 0);
  Clear();
  Role->DrawSpriteSmallMesh(400, 300, nullptr, 20500, 1, 0, 0, Target, 0, false, 1, 1, 0);
  EXPECT_TRUE(Found(MarkerColour(Shadow65005, 0)).IsEmpty());
}

TEST_F(CreatureWorld, OntoASurfaceWholeOrClipped) {
  Surface screen(100, 100);
  screen.Fill(7);
  Role->DrawSpriteToSurface(50, 80, nullptr, 10001, 1, 0, 0, screen, TRect{}, 0);
  EXPECT_EQ(screen.Pixel(50, 28), MarkerColour(Walk10001, 0));
  EXPECT_EQ(screen.Pixel(53, 31), MarkerColour(Walk10001, 0));
  EXPECT_EQ(screen.Pixel(54, 31), 7);
  screen.Fill(7);
  Role->DrawSpriteToSurface(50, 80, nullptr, 10001, 1, 0, 0, screen, TRect{0, 0, 52, 100}, 0);
  EXPECT_EQ(screen.Pixel(51, 28), MarkerColour(Walk10001, 0));
  EXPECT_EQ(screen.Pixel(52, 28), 7);
  screen.Fill(7);
  Role->DrawSpriteToSurface(50, 80, nullptr, 10001, 1, 0, 0, screen, TRect{60, 0, 70, 100}, 0);
  EXPECT_EQ(screen.Pixel(50, 28), 7);
  // On a 5-5-5 display the frame's pixels are converted, the background kept.
  Rgb555Display = true;
  screen.Fill(0x7C1F);
  Role->DrawSpriteToSurface(50, 80, nullptr, 10001, 1, 0, 0, screen, TRect{}, 0);
  Rgb555Display = false;
  EXPECT_EQ(screen.Pixel(50, 28), Rgb565To555(MarkerColour(Walk10001, 0)));
  EXPECT_EQ(screen.Pixel(49, 28), 0x7C1F);
}

TEST(CreatureFigures, FigureCodesMapToPictures) {
  const std::pair<int32_t, int32_t> cases[] = {{250, 10571}, {11, 10598}, {145, 10613},
                                               {13, 10602},  {19, 19},     {10001, 10001}};
  for (auto [figure, id] : cases) {
    int32_t v = figure;
    Tmainrole::FigureToSpriteId(v);
    EXPECT_EQ(v, id) << figure;
  }
}
