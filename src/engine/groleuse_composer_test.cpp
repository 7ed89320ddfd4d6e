/*
 * Runs the sprite composer against small archives, palettes and item tables built in code, and
 * checks the codes, colours and cache slots it answers. Test files go into a SpriteDataFolder
 * before the composer is made, because palettes and the item table are read while it is being
 * made. A load hands its result back through a slot argument, with -1 for nothing found, and the
 * tests then look straight into the composer's cache fields. The cache tests follow sets through
 * hits, free slots, round-robin reuse, a byte budget and compaction.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/groleuse.h"
#include "engine/wb_file.h"
#include "platform/errors.h"
#include "platform/files.h"
#include "platform/message_box.h"
#include "testkit/sprite_writer.h"

namespace {

// A palette record whose variant v holds the colours 100 x (v + 1) + index.
RolePaletteFixture Palette(const std::string& Name) {
  // The ranges of the six variants overlap: value 300 is index 200 of variant 0 and also index 100
  // of variant 1. A check therefore has to name both variant and index.
  RolePaletteFixture p{Name, {}};
  for (int v = 0; v < 6; ++v) {
    p.Colours[v].resize(256);
    for (int i = 0; i < 256; ++i) p.Colours[v][i] = uint16_t(100 * (v + 1) + i);
  }
  return p;
}

// A body entry of figure 1 with W x H frames, direction d's frames W + d wide.
std::string GrowingEntry(int32_t PerDirection, uint16_t W, uint16_t H) {
  // Frames run direction by direction, so g / PerDirection is the direction. With 3 frames a
  // direction and W 10, frames 15 to 17 belong to direction 5, are 15 wide and are filled with 16
  // to 18. The fill is one byte and wraps to 0 at the 256th frame.
  std::vector<CpFrameFixture> frames;
  for (int32_t g = 0; g < 8 * PerDirection; ++g) {
    CpFrameFixture f;
    f.Width = uint16_t(W + g / PerDirection);
    f.Height = H;
    f.Pixels.assign(size_t(f.Width) * H, uint8_t(g + 1));
    frames.push_back(std::move(f));
  }
  return BuildCpEntry(MarkerPalette(0x100), frames);
}

}  // namespace

// Ids are padded to four digits but longer ones are not cut. Base codes fall back to the A design
// with variant 00 for the M, P and W families listed, while WG, unknown and empty codes come back
// unchanged.
TEST(SpriteNames, PictureIdsAndBaseCodes) {
  EXPECT_EQ(FormatPictureId(7), "0007");
  EXPECT_EQ(FormatPictureId(42), "0042");
  EXPECT_EQ(FormatPictureId(999), "0999");
  EXPECT_EQ(FormatPictureId(10001), "10001");
  const std::pair<const char*, const char*> codes[] = {
      {"MB0203", "MA0100"}, {"MC0105", "MA0100"}, {"PD0301", "PA0100"}, {"WC0402", "WC0100"},
      {"WF0101", "WF0100"}, {"WG0101", "WG0101"}, {"XX0101", "XX0101"}, {"", ""}};
  for (const auto& [code, base] : codes) EXPECT_EQ(BaseLayerCode(code), base) << code;
  // Filled with 9, which is no layer number, so an element the call fails to write would show.
  uint16_t order[4] = {9, 9, 9, 9};
  GetLayerOrder(3, 0, order);
  EXPECT_EQ((std::vector<uint16_t>(order, order + 4)), (std::vector<uint16_t>{0, 2, 1, 3}));
  GetLayerOrder(20, 7, order);
  EXPECT_EQ((std::vector<uint16_t>(order, order + 4)), (std::vector<uint16_t>{0, 1, 2, 3}));
  // The expected values are those left by the call before, so these two calls must stay in this
  // order.
  GetLayerOrder(128, 8, order);  // untouched
  EXPECT_EQ((std::vector<uint16_t>(order, order + 4)), (std::vector<uint16_t>{0, 1, 2, 3}));
}

// Figure 1 takes the second code of a row and figure 128 the first; an empty one is replaced by
// the other. Figures 5, 20, 131 and 146 reduce the code to its base design, so MB0104 becomes
// MA0100 and is answered as MA01 with variant 0. Lower-case codes come back in upper case.
TEST(SpriteComposer, LayerCodesByFigure) {
  SpriteDataFolder data;
  data.SetItemLooks({{12001, "ma0203", "mb0104"},
                     {12002, "", "MB0203"},
                     {12003, "PC0102", ""},
                     {12004, "MA01x1", ""},
                     {0, "MA0505", "MA0505"}});
  auto role = data.MakeComposer();
  struct Case {
    uint16_t Item;
    uint8_t Figure;
    const char* Code;
    int32_t Variant;
  } cases[] = {
      {65535, 1, "MA01", 1},   {65535, 128, "MA01", 1},  // the default clothes
      {12001, 1, "MB01", 4},   {12001, 128, "MA02", 3},  // male and female codes
      {12001, 5, "MA01", 0},   {12001, 131, "MA01", 0},  // base designs
      {12002, 20, "MA01", 0},                           // male code, base design
      {12002, 128, "MB02", 3},                          // own code empty: the other one
      {12003, 146, "PA01", 0},  {12003, 2, "PC01", 2},  // other code, no base design
      {12004, 128, "MA01", -1},                         // no decimal variant
      {30000, 1, "", 0},                                // no row
  };
  for (const Case& c : cases) {
    std::string code;
    // Starts at a value no case expects, so the row for item 30000 also proves that the variant is
    // set to 0 when there is no row.
    int32_t variant = 99;
    role->GetLayerCode(c.Item, c.Figure, code, variant);
    EXPECT_EQ(code, c.Code) << c.Item << " figure " << int(c.Figure);
    EXPECT_EQ(variant, c.Variant) << c.Item << " figure " << int(c.Figure);
  }
}

TEST(SpriteComposer, WithoutTheItemFileNoItemHasALayer) {
  SpriteDataFolder data;
  // Written and then deleted, so the file is absent whatever the folder held before.
  data.WriteFile("Dat\\Item3.dat", "");
  Files::DeleteFile(DataFolder + "Dat\\Item3.dat");
  // Must exist before the composer is made, since the message is shown during construction.
  ScopedMessageRecorder messages;
  auto role = data.MakeComposer();
  ASSERT_EQ(messages.Texts.size(), 1u);
  EXPECT_EQ(messages.Texts[0], Files::ShownPath(DataFolder) + "dat/item3.dat not found!");
  // Preset so the check sees the code being cleared. Even 65535, which gives the default clothes
  // when the table is there, has no code now.
  std::string code = "x";
  int32_t variant = 0;
  role->GetLayerCode(65535, 1, code, variant);
  EXPECT_EQ(code, "");
}

TEST(SpriteComposer, PalettesLoadWholeRecordsUpToTheCapacity) {
  SpriteDataFolder data;
  // girl.pal: two records and a cut-off third.
  data.WriteFile("role\\girl.pal",
                 RolePaletteFileBytes({Palette("g1ma01"), Palette("G1MB02")}) + std::string(100, 'x'));
  std::vector<RolePaletteFixture> many(600, Palette("M1MA01"));
  data.WriteFile("role\\boy01.pal", RolePaletteFileBytes(many));
  data.WriteFile("role\\boy03.pal", RolePaletteFileBytes({Palette("M3MA01")}));
  auto role = data.MakeComposer();
  EXPECT_EQ(role->FPaletteCount, RolePaletteCapacity);  // the rest is not read
  EXPECT_EQ(role->FPalettes[0].Name.Text(), "G1MA01");
  EXPECT_EQ(role->FPalettes[1].Name.Text(), "G1MB02");
  EXPECT_EQ(role->FPalettes[2].Colours[5][255], 600 + 255);
}

TEST(SpriteComposer, AMissingRequiredPaletteFails) {
  for (const char* name : {"role\\girl.pal", "role\\boy01.pal", "role\\boy02.pal"}) {
    // A new folder for each name, so just one file is missing at a time.
    SpriteDataFolder data;
    Files::DeleteFile(DataFolder + name);
    EXPECT_THROW(data.MakeComposer(), EInOutError) << name;
  }
}

// A cut role archive counts as missing: the composer is made, the figures of
// the other archives still load, and the error log names the cut one.
TEST(SpriteComposer, ACutRoleArchiveCountsAsMissing) {
  SpriteDataFolder data;
  data.AddEntry("role\\boy01.mrg", "role\\m10000.cp1", GrowingEntry(1, 4, 4));
  data.AddEntry("role\\boy02.mrg", "role\\m20000.cp1", GrowingEntry(1, 4, 4));
  data.AddEntry("role\\NPC.mrg", "role\\10571w.cp", GrowingEntry(1, 4, 4));
  // This composer is made only to be dropped: the archives have to be on disk before they can be
  // read back and cut to 12 bytes.
  data.MakeComposer();
  for (const char* cut : {"role\\boy02.mrg", "role\\NPC.mrg"}) {
    const std::string whole = Files::ReadAll(DataFolder + cut);
    Files::WriteAllAtomic(DataFolder + cut, whole.substr(0, 12));
  }
  // Static, so the lambda can reach it without a capture. It outlives the test, which is why it is
  // cleared before use.
  static std::vector<std::string> told;
  told.clear();
  SpoiledFileLog = [](const std::string& Text) { told.push_back(Text); };
  std::unique_ptr<Tmainrole> role;
  EXPECT_NO_THROW(role = std::make_unique<Tmainrole>());
  // The hook is taken down before the first ASSERT, because a failing ASSERT leaves the test at
  // once and would leave the hook installed for later tests.
  SpoiledFileLog = nullptr;
  ASSERT_TRUE(role);
  // This composer does not come from MakeComposer, so the budget is set by hand; the one set
  // loaded needs only 4 x 4 = 16 bytes.
  role->FBodyLimit = 1 << 20;
  int32_t slot = -1;
  role->LoadBodyFrames(1, 1, 0, 0, slot);
  EXPECT_GE(slot, 0);
  role->LoadBodyFrames(2, 1, 0, 0, slot);
  EXPECT_EQ(slot, -1);
  EXPECT_EQ(told, (std::vector<std::string>{"archive taken as missing: role/boy02.mrg: Stream read error",
                                            "archive taken as missing: role/NPC.mrg: Stream read error"}));
}

TEST(SpriteCache, AHitReadsNothingAndOnlyTheAskedDirectionIsUnpacked) {
  SpriteDataFolder data;
  data.AddEntry("role\\boy01.mrg", "role\\m10000.cp1", GrowingEntry(3, 10, 4));
  auto role = data.MakeComposer();
  int32_t slot = -1;
  role->LoadBodyFrames(1, 1, 5, 0, slot);
  ASSERT_EQ(slot, 0);
  const TBodyFrameSet& set = role->FBodyCache[0];
  EXPECT_EQ(set.FrameCount, 3);
  EXPECT_EQ(set.Size, 3 * 15 * 4);  // direction 5's frames are 15 wide
  EXPECT_EQ(role->FBodyBytes, set.Size);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(set.Frames[k].Width, 15);
    // Frame g is filled with g + 1, so direction 5 gives 16, 17 and 18. Index 59 is the last of 15
    // x 4 pixels, which shows the whole frame was unpacked.
    EXPECT_EQ(set.FramePixels[k][0], 5 * 3 + k + 1);
    EXPECT_EQ(set.FramePixels[k][59], 5 * 3 + k + 1);
  }
  EXPECT_EQ(set.Palette[1], MarkerColour(0x100, 0));

  int32_t again = -1;
  // The same figure, action, direction and shadow flag find slot 0 again, with neither the byte
  // count nor the cursor moving.
  role->LoadBodyFrames(1, 1, 5, 0, again);
  EXPECT_EQ(again, 0);
  EXPECT_EQ(role->FBodyBytes, set.Size);
  EXPECT_EQ(role->FBodyNext, 0);
  role->LoadBodyFrames(1, 1, 5, 1, again);  // no shadow entry
  EXPECT_EQ(again, -1);
  EXPECT_EQ(role->FBodyNext, 1);  // the cursor moved; nothing else changed
  EXPECT_EQ(role->FBodyCache[1].Figure, 0);
}

TEST(SpriteCache, RoundRobinAndAFreedSlotInTheMiddle) {
  SpriteDataFolder data;
  // Actions 10 to 60 (8 and 9 are riding, read from another archive).
  for (int action = 10; action <= 60; ++action)
    data.AddEntry("role\\boy01.mrg", "role\\m10000.cp" + std::to_string(action),
                  MarkerCpEntry(1, 1, 1, 0, 0, 0x100));
  auto role = data.MakeComposer();
  int32_t slot = -1;
  // 50 actions in 8 directions make 400 sets, filling slots 0 to 399 in load order. Each set is
  // one pixel, so bytes and sets count alike.
  for (int action = 10; action < 60; ++action)
    for (int d = 0; d < 8; ++d) {
      role->LoadBodyFrames(1, uint8_t(action), d, 0, slot);
      ASSERT_EQ(slot, (action - 10) * 8 + d);
    }
  role->LoadBodyFrames(1, 60, 0, 0, slot);  // every slot used: after 399 comes 0
  EXPECT_EQ(slot, 0);
  role->LoadBodyFrames(1, 60, 1, 0, slot);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(role->FBodyCache[0].Action, 60);

  // A freed slot ends the scan: the set behind it is loaded again into it.
  role->FreeBodySet(5);
  role->LoadBodyFrames(1, 10, 7, 0, slot);
  EXPECT_EQ(slot, 5);
  EXPECT_EQ(role->FBodyCache[7].Action, 10);  // the old copy stays where it was
  role->FreeBodySet(5);
  role->FreeBodySet(5);  // a free slot: nothing happens
  // 400 one-byte sets less one: the second release of slot 5 must not subtract again.
  EXPECT_EQ(role->FBodyBytes, 399);
}

TEST(SpriteCache, LayersTakeTheirPaletteAndFigureFourSwapsTheMBActions) {
  SpriteDataFolder data;
  data.SetItemLooks({{12001, "", "MB0302"}, {12002, "", "MA0105"}});
  data.WriteFile("role\\boy01.pal", RolePaletteFileBytes({Palette("M1MA01"), Palette("M4MB03")}));
  // Only .cp3 exists for MB03 and only .cp2 for MA01. Both are asked for with action 2, so the
  // first load succeeds only if the action is swapped for MB codes and the second only if it is
  // not.
  data.AddEntry("role\\boy04.mrg", "role\\m4MB03.cp3", MarkerCpEntry(2, 2, 2, 0, 0, 0x100));
  data.AddEntry("role\\boy04.mrg", "role\\m4MA01.cp2", MarkerCpEntry(2, 2, 2, 0, 0, 0x100));
  auto role = data.MakeComposer();
  int32_t slot = -1, variant = -1;
  role->LoadLayerFrames(4, 2, 0, 12001, slot, variant);
  ASSERT_GE(slot, 0);
  EXPECT_EQ(role->FLayerCache[slot].Action, 3);
  EXPECT_EQ(role->FLayerCache[slot].Code, "MB03");
  EXPECT_EQ(role->FLayerCache[slot].PaletteIndex, 1);
  EXPECT_EQ(variant, 2);
  // Without a matching name the palette index falls back to 0, while the variant still comes from
  // the code's last two digits.
  role->LoadLayerFrames(4, 2, 0, 12002, slot, variant);  // no palette named M4MA01
  ASSERT_GE(slot, 0);
  EXPECT_EQ(role->FLayerCache[slot].PaletteIndex, 0);
  EXPECT_EQ(variant, 5);
  role->LoadLayerFrames(4, 2, 0, 30000, slot, variant);  // no appearance code
  EXPECT_EQ(slot, -1);
}

// Damaged sprite entries are refused: the slot is freed again and the
// loader answers -1.
TEST(SpriteCache, DamagedEntriesAreRefused) {
  // Builds otherwise valid frames, so each case below breaks one rule. Counts are eight times the
  // frames a direction: 128 is 16, 168 is 21 and 160 is 20.
  const auto frames = [](int32_t Count, uint16_t W, uint16_t H) {
    std::vector<CpFrameFixture> f(static_cast<size_t>(Count));
    for (auto& frame : f) {
      frame.Width = W;
      frame.Height = H;
      frame.Pixels.assign(size_t(W) * H, 1);
    }
    return f;
  };
  struct Case {
    const char* What;
    std::string Entry;
    bool Creature;
  };
  std::vector<Case> cases;
  cases.push_back({"202 frame records", BuildCpEntry({}, frames(202, 1, 1)), true});
  cases.push_back({"16 body frames a direction", BuildCpEntry({}, frames(128, 1, 1)), false});
  cases.push_back({"21 creature frames a direction", BuildCpEntry({}, frames(168, 1, 1)), true});
  cases.push_back({"fewer than 8 frames", BuildCpEntry({}, frames(7, 1, 1)), true});
  cases.push_back({"a frame count past the records", BuildCpEntry({}, frames(8, 1, 1), 16), true});
  cases.push_back({"a negative frame count", BuildCpEntry({}, frames(8, 1, 1), -8), true});
  cases.push_back({"a cut palette", std::string(300, '\x08'), true});
  auto wide = frames(8, 1, 1);
  wide[0].Width = 701;
  // The pixels match the new width, so the width limit alone is at fault.
  wide[0].Pixels.assign(701, 1);
  cases.push_back({"a frame wider than 700", BuildCpEntry({}, wide), true});
  auto back = frames(8, 2, 2);
  back[3].DataEnd = 1;
  cases.push_back({"a frame end going back", BuildCpEntry({}, back), true});
  auto past = frames(8, 2, 2);
  past[7].DataEnd = 100000;
  cases.push_back({"a frame end past the entry", BuildCpEntry({}, past), true});
  SpriteDataFolder data;
  // Each case has its own picture id, 10001 + i, so one archive holds them all. The body entry has
  // a fixed name, which works because only one case is a body.
  for (size_t i = 0; i < cases.size(); ++i) {
    data.AddEntry("role\\NPC.mrg", "role\\" + std::to_string(10001 + i) + "w.cp", cases[i].Entry);
    if (!cases[i].Creature) data.AddEntry("role\\boy01.mrg", "role\\m10000.cp1", cases[i].Entry);
  }
  data.AddEntry("role\\NPC.mrg", "role\\10100a.cp", BuildCpEntry({}, frames(160, 1, 1)));
  auto role = data.MakeComposer();
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    int32_t slot = 0;
    if (c.Creature) {
      role->LoadCreatureFrames(int32_t(10001 + i), 1, 0, slot);
      // A refused load gives its slot back, so every case looks at slot 0, and the good entry at
      // the end lands there too.
      EXPECT_EQ(role->FCreatureCache[0].PictureId, 0) << c.What;
      EXPECT_EQ(role->FCreatureBytes, 0) << c.What;
    } else {
      role->LoadBodyFrames(1, 1, 0, 0, slot);
      EXPECT_EQ(role->FBodyCache[0].Figure, 0) << c.What;
    }
    EXPECT_EQ(slot, -1) << c.What;
  }
  // Twenty creature frames a direction are within the limits.
  int32_t slot = -1;
  role->LoadCreatureFrames(10100, 3, 7, slot);
  EXPECT_EQ(slot, 0);
  EXPECT_EQ(role->FCreatureCache[0].FrameCount, 20);
}

TEST(SpriteCache, AShortFrameIsPaddedAndTheNextFramesStayInPlace) {
  std::vector<CpFrameFixture> frames(16);
  for (int g = 0; g < 16; ++g) {
    frames[g].Width = 4;
    frames[g].Height = 2;
    frames[g].Pixels.assign(8, uint8_t(g + 1));
  }
  // The unpacked frame ends after three pixels; the other five must read 0, and frame 1 must still
  // start 8 bytes on.
  frames[0].Packed = std::vector<uint8_t>{0x07, 9, 9, 9};  // three pixels of eight
  SpriteDataFolder data;
  data.AddEntry("role\\NPC.mrg", "role\\10001w.cp", BuildCpEntry({}, frames));
  auto role = data.MakeComposer();
  int32_t slot = -1;
  role->LoadCreatureFrames(10001, 1, 0, slot);
  ASSERT_EQ(slot, 0);
  const TCreatureFrameSet& set = role->FCreatureCache[0];
  ASSERT_EQ(set.FrameCount, 2);
  EXPECT_EQ((std::vector<uint8_t>(set.FramePixels[0], set.FramePixels[0] + 8)),
            (std::vector<uint8_t>{9, 9, 9, 0, 0, 0, 0, 0}));
  EXPECT_EQ(set.FramePixels[1], set.FramePixels[0] + 8);
  EXPECT_EQ((std::vector<uint8_t>(set.FramePixels[1], set.FramePixels[1] + 8)),
            std::vector<uint8_t>(8, 2));
  EXPECT_EQ(set.Size, 16);
}

TEST(SpriteCache, FiguresOutsideTheTablesAndOtherMotionsAreNotFound) {
  SpriteDataFolder data;
  auto role = data.MakeComposer();
  int32_t slot = 0;
  for (uint8_t figure : {0, 10, 19, 26, 127, 136, 152, 250}) {
    role->LoadBodyFrames(figure, 1, 0, 0, slot);
    EXPECT_EQ(slot, -1) << int(figure);
  }
  role->LoadCreatureFrames(10001, 7, 0, slot);
  EXPECT_EQ(slot, -1);
  role->LoadCreatureFrames(0, 1, 0, slot);
  EXPECT_EQ(slot, -1);
}

// Compaction: the composer's body cache holding sets A0..A7 of 100 bytes
// each in slots 0..7 (Ai marked by action i + 1), the cursor K on one of them.
namespace {

struct CompactCase {
  int32_t K, Limit;
  std::vector<int> Kept;  // the sets left in slots 0.., by number
  int32_t NewK, Bytes;
};

// Stops at the first free slot, so a gap left by compaction would show as a shorter list.
std::vector<int> KeptSets(const Tmainrole& Role) {
  std::vector<int> kept;
  for (int i = 0; i < BodyCacheCount && Role.FBodyCache[i].Figure != 0; ++i)
    kept.push_back(Role.FBodyCache[i].Action - 1);
  return kept;
}

}  // namespace

// The set under the cursor is the newest and the one after it, going round, the oldest. With K 3
// and limit 600, sets 4 and 5 go and 800 bytes become 600. With limit 50 the cursor's own set
// still stays, leaving 100 bytes over the limit.
TEST(SpriteCache, CompactionReleasesTheOldestSetsAndClosesUp) {
  const CompactCase cases[] = {
      {3, 600, {0, 1, 2, 3, 6, 7}, 3, 600}, {3, 300, {1, 2, 3}, 2, 300},
      {3, 100, {3}, 0, 100},                {3, 50, {3}, 0, 100},
      {7, 500, {3, 4, 5, 6, 7}, 4, 500},    {0, 50, {0}, 0, 100},
  };
  SpriteDataFolder data;
  auto role = data.MakeComposer();
  for (const CompactCase& c : cases) {
    for (int i = 0; i < 8; ++i) {
      // Releases what the last case left before refilling, so FBodyBytes starts from nothing and
      // ends at 800.
      role->FreeBodySet(i);
      TBodyFrameSet& s = role->FBodyCache[i];
      s.Figure = 1;
      s.Action = uint8_t(i + 1);
      s.Pixels = std::make_unique<uint8_t[]>(100);
      s.Size = 100;
      role->FBodyBytes += 100;
    }
    role->FBodyNext = c.K;
    role->FBodyLimit = c.Limit;
    role->CompactBodyCache();
    EXPECT_EQ(KeptSets(*role), c.Kept) << "K " << c.K << " limit " << c.Limit;
    EXPECT_EQ(role->FBodyNext, c.NewK) << "K " << c.K << " limit " << c.Limit;
    EXPECT_EQ(role->FBodyBytes, c.Bytes) << "K " << c.K << " limit " << c.Limit;
    for (int i = 0; i < int(c.Kept.size()); ++i) EXPECT_TRUE(role->FBodyCache[i].Pixels);
  }
}

TEST(SpriteCache, ALoadPastTheBudgetCompactsAndAnswersTheMovedSlot) {
  SpriteDataFolder data;
  data.AddEntry("role\\NPC.mrg", "role\\10001w.cp", MarkerCpEntry(1, 10, 10, 0, 0, 0x100));
  auto role = data.MakeComposer();
  // Two sets of 100 bytes fit. The third makes 300, so direction 0 is released, the others move
  // down one, and the answer must be slot 1 rather than the 2 it was loaded into.
  role->FCreatureLimit = 250;
  int32_t slot = -1;
  for (int d = 0; d < 3; ++d) {
    role->LoadCreatureFrames(10001, 1, d, slot);
    EXPECT_EQ(slot, std::min(d, 1)) << d;
  }
  EXPECT_EQ(role->FCreatureBytes, 200);
  EXPECT_EQ(role->FCreatureCache[0].Direction, 1);
  EXPECT_EQ(role->FCreatureCache[1].Direction, 2);
  EXPECT_EQ(role->FCreatureCache[2].PictureId, 0);
}

TEST(SpriteComposer, LayerPalettesOutsideWhatIsLoadedAreNone) {
  SpriteDataFolder data;
  data.WriteFile("role\\boy01.pal", RolePaletteFileBytes({Palette("M1MA01")}));
  auto role = data.MakeComposer();
  // A fresh set has palette index 0, so the first three checks vary only the variant, whose range
  // is 0 to 5.
  TLayerFrameSet set;
  EXPECT_EQ(role->LayerPalette(set, 5), role->FPalettes[0].Colours[5]);
  EXPECT_EQ(role->LayerPalette(set, 6), nullptr);
  EXPECT_EQ(role->LayerPalette(set, -1), nullptr);
  set.PaletteIndex = 1;  // past the one record loaded
  EXPECT_EQ(role->LayerPalette(set, 0), nullptr);
}
