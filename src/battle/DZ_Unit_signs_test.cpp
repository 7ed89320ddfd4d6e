// The pictures some battles load on demand (twelve-animal pictures, war
// marks, the kind-21 picture) and the sign effect's life and drawing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "testkit/battle_fixture.h"
#include "testkit/battle_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/ground_writer.h"
#include "testkit/mrg_writer.h"
#include "testkit/test_paths.h"

namespace {

std::string Plain(uint16_t Colour) { return BuildPic8FromPixels(4, 4, std::vector<uint16_t>(16, Colour)); }

// "twelve31", "twelve_5", "twelve_9" and the first war mark; every other
// numbered entry is missing. Snake strips 1, 2 and 4 (3 missing): four
// frames stacked (144 pixels high in strip 1, 96 in the others), frame f
// filled with 0x0800 * (f + 1) + the strip.
struct ZodiacArchives {
  ScopedDataFolder Data;
  ZodiacArchives() {
    Files::ForceDirectories(DataFolder + "pic");
    MrgWriter twelve, twelve2, marks;
    twelve.Add("twelve31", Plain(0x07E0));
    twelve2.Add("twelve_5", Plain(0x001F));
    twelve2.Add("twelve_9", Plain(0xF800));
    for (int n : {1, 2, 4}) twelve2.Add("Snake" + std::to_string(n), Strip(n == 1 ? 144 : 96, uint16_t(n)));
    marks.Add(std::string(WarMarkEntry) + "1", Plain(0xFFE0));
    twelve.Write(DataFolder + "pic\\twelve.mrg");
    twelve2.Write(DataFolder + "pic\\twelve2.mrg");
    marks.Write(DataFolder + WarMarkArchive);
  }
  static std::string Strip(int32_t FrameHeight, uint16_t Strip) {
    std::vector<uint16_t> pixels;
    for (int32_t f = 0; f < 4; ++f)
      pixels.insert(pixels.end(), size_t(144 * FrameHeight), uint16_t(0x0800 * (f + 1) + Strip));
    return BuildPic8FromPixels(144, 4 * FrameHeight, pixels);
  }
};

}  // namespace

TEST(ZodiacPictures, LoadOnlyInTheWarModeAndOnTheZodiacMapsAndFillOnlyWhatIsMissing) {
  ZodiacArchives archives;
  struct Case {
    uint8_t Kind;
    int32_t Map;
    bool Loads;
  } cases[] = {{5, 1736603, true}, {5, 1739900, true}, {19, 17001, true}, {5, 1739700, false}, {14, 500, false}};
  for (const Case& c : cases) {
    BattleFixture battle(c.Kind, c.Map);
    DZ->FDataPath = DataFolder;
    DZ->LoadZodiacPictures();
    EXPECT_EQ(DZ->FPicTwelveN[31] != nullptr, c.Loads) << int(c.Kind) << " on " << c.Map;
    EXPECT_EQ(DZ->FPicTwelveU[5] != nullptr, c.Loads) << c.Map;
    EXPECT_EQ(DZ->FPicWarMarks[1] != nullptr, c.Loads) << c.Map;
    EXPECT_EQ(DZ->FPicTwelveN[32], nullptr);
    EXPECT_EQ(DZ->FPicWarMarks[2], nullptr);
  }
  // A second load keeps what it has and fills a gap whose entry came since.
  BattleFixture battle(19, 17001);
  DZ->FDataPath = DataFolder;
  DZ->LoadZodiacPictures();
  const Twb_Mem8bit* first = DZ->FPicTwelveN[31].get();
  MrgWriter twelve;
  twelve.Add("twelve31", Plain(0x07FF));
  twelve.Add("twelve32", Plain(0x07FF));
  twelve.Write(DataFolder + "pic\\twelve.mrg");
  DZ->LoadZodiacPictures();
  EXPECT_EQ(DZ->FPicTwelveN[31].get(), first);
  EXPECT_NE(DZ->FPicTwelveN[32], nullptr);
}

TEST(ThirteenPictures, EachBattleStartLoadsThemColourKeyedAndAMissingEntryLeavesAnEmptyOne) {
  ScopedDataFolder data;
  Files::ForceDirectories(DataFolder + "pic");
  MrgWriter thirteen;
  thirteen.Add("Thirteen1s", Plain(0x07E0));
  thirteen.Add("Thirteen6s", Plain(0x001F));
  thirteen.Write(DataFolder + "pic\\Thirteen.mrg");
  BattleFixture battle(1, 500);
  DZ->FDataPath = DataFolder;
  DZ->LoadThirteenPictures();
  for (int k = 1; k <= 7; ++k) {
    ASSERT_NE(DZ->FPicThirteen[k], nullptr) << k;
    const bool present = k == 1 || k == 6;
    EXPECT_EQ(DZ->FPicThirteen[k]->ColorKeyed, present) << k;
    EXPECT_EQ(DZ->FPicThirteen[k]->Width > 0, present) << k;
  }
}

TEST(ZodiacPictures, TheKindTwentyOneAnimationStartsOnlyAtTheFirstLoadOfARun) {
  ZodiacArchives archives;
  BattleFixture battle(21, 500);
  DZ->FDataPath = DataFolder;
  DZ->LoadKind21Picture();
  ASSERT_NE(DZ->FPicTwelve9, nullptr);
  EXPECT_EQ(DZ->FKind21Anim, 1);
  DZ->FKind21Anim = 0;
  DZ->LoadKind21Picture();
  EXPECT_EQ(DZ->FKind21Anim, 0);
  // Without the entry nothing starts.
  DZ->FPicTwelve9.reset();
  MrgWriter().Write(DataFolder + "pic\\twelve2.mrg");
  DZ->LoadKind21Picture();
  EXPECT_EQ(DZ->FPicTwelve9, nullptr);
  EXPECT_EQ(DZ->FKind21Anim, 0);
}

TEST(SignEffect, FallsWithItsClockAndEndsOnTheFirstFrameAboveFortyTicks) {
  ZodiacArchives archives;
  BattleFixture battle(3, 500);
  std::unique_ptr<Twb_PlainPic> saved = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  DZ->FDataPath = DataFolder;
  DZ->FSignTicks = 9;
  DZ->StartSignEffect();
  TDZ_Fight& fight = battle.Fight();
  EXPECT_EQ(fight.FSnakeBoss, 1);
  EXPECT_EQ(DZ->FSignTicks, 0);
  for (int n = 1; n <= 4; ++n) EXPECT_NE(DZ->FPicSnake[n], nullptr) << n;  // 3 is an empty picture
  DZ->FSignFrame = 1;
  DZ->FSignTicks = 40;
  DZ->DrawSignEffect();
  EXPECT_EQ(fight.FSnakeBoss, 1);
  // At tick 41 the strips stand 287 pixels down: strip 1 (frame 1 of 144)
  // at (180, 287) and (10, 157), strip 2 (frames of 96) at (20, 317), strip
  // 4 over strip 1 at (180, 287), and then the effect ends.
  DZ->FSignTicks = 41;
  DZ->DrawSignEffect();
  WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "battle_sign.png");  // to look at
  EXPECT_EQ(BackBuffer->ScanLine(400)[250], 0x1001);
  EXPECT_EQ(BackBuffer->ScanLine(157 + 143)[10 + 69], 0x1001);
  EXPECT_EQ(BackBuffer->ScanLine(317)[20], 0x1002);
  EXPECT_EQ(BackBuffer->ScanLine(287)[180], 0x1004);
  EXPECT_EQ(fight.FSnakeBoss, 0);
  EXPECT_EQ(DZ->FSignTicks, 0);
  for (const auto& picture : DZ->FPicSnake) EXPECT_EQ(picture, nullptr);
  // Nothing more is drawn once it ended.
  BackBuffer->ScanLine(287)[180] = 0;
  DZ->DrawSignEffect();
  EXPECT_EQ(BackBuffer->ScanLine(287)[180], 0);
  BackBuffer = std::move(saved);
}
