// The battle talk box: whose portrait or figure it shows, the speaker's name
// and where the text starts, and when no box is drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "battle/MyImage.h"
#include "engine/wb_db.h"
#include "platform/display.h"
#include "shell/tables/npc_table.h"
#include "testkit/battle_fixture.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/toolkit_harness.h"
#include "testkit/test_paths.h"

namespace {

// Two NPC rows: 41001 "Guard" with portrait 12, 41002 with a twenty-byte
// name and only a creature figure; and 38520, the own character.
struct TalkBox : ::testing::Test {
  BattleFixture Battle{3, 500};
  TDZ_Fight& Fight = Battle.Fight();
  void SetUp() override {
    Row(5, 41001, "Guard", 12, 0);
    Row(6, 41002, "ABCDEFGHIJKLMNOPQRST", 0, 4321);
    Row(7, 38520, "Self", 0, 0);
    Fight.FFighters1[0].FName.Set("Hero");
    DZ->FTalkActive = 1;
  }
  void TearDown() override {
    for (int r : {5, 6, 7}) {
      NpcIdMap[NpcTableA[r].Id] = 0;
      NpcTableA[r] = TNpcRecord{};
    }
  }
  static void Row(int R, uint16_t Id, const std::string& Name, uint16_t Portrait, uint16_t Figure) {
    TNpcRecord& rec = NpcTableA[R];
    rec.Id = Id;
    rec.Name.Assign(Name);
    rec.Portrait = Portrait;
    rec.Figure = Figure;
    NpcIdMap[Id] = uint16_t(R);
  }
  void Line(int Index, uint16_t Speaker, int32_t TextId) {
    uint8_t* b = Fight.FTalk[Index];
    b[0] = uint8_t(Speaker);
    b[1] = uint8_t(Speaker >> 8);
    for (int k = 0; k < 4; ++k) b[2 + k] = uint8_t(uint32_t(TextId) >> (8 * k));
    Fight.FTalkIndex = uint8_t(Index);
  }
};

}  // namespace

TEST_F(TalkBox, SpeakersPortraitsNamesAndWhereTheTextStarts) {
  struct Case {
    uint16_t Speaker;
    int32_t TextId;
    TTalkBoxView::TPortrait Portrait;
    int32_t Picture;
    const char* Name;
    int32_t TextX;
  } cases[] = {
      // Not in the NPC table: the own portrait and the own fighter's name.
      {42000, 42211, TTalkBoxView::OwnPortrait, 0, "Hero:", 260},
      // Text 50475 shows the own portrait beside the NPC's name.
      {41001, 50475, TTalkBoxView::OwnPortrait, 0, "Guard:", 270},
      {41001, 42212, TTalkBoxView::NpcPortrait, 12, "Guard:", 270},
      // Twenty bytes and the colon still fit; the text starts 200 further.
      {41002, 42213, TTalkBoxView::NpcCreature, 4321, "ABCDEFGHIJKLMNOPQRST:", 420},
      {38520, 42214, TTalkBoxView::OwnFigure, 0, "Hero:", 260},
  };
  for (const Case& c : cases) {
    Line(9, c.Speaker, c.TextId);
    TTalkBoxView view;
    ASSERT_TRUE(GetTalkBoxView(view)) << c.Speaker;
    EXPECT_EQ(view.Portrait, c.Portrait) << c.Speaker << " " << c.TextId;
    if (c.Picture) { EXPECT_EQ(view.Picture, c.Picture) << c.Speaker; }
    EXPECT_EQ(view.Name, c.Name) << c.Speaker;
    EXPECT_EQ(view.TextX, c.TextX) << c.Speaker;
    EXPECT_EQ(view.TextId, c.TextId);
  }
}

TEST_F(TalkBox, NoBoxOutsideTheScriptedKindsWithoutALineOrPastTheLines) {
  Line(2, 41001, 42212);
  TTalkBoxView view;
  for (uint8_t kind : {3, 6, 9, 18, 32}) {
    Fight.FBattleKind = kind;
    EXPECT_TRUE(GetTalkBoxView(view)) << int(kind);
  }
  for (uint8_t kind : {1, 4, 8, 19}) {
    Fight.FBattleKind = kind;
    EXPECT_FALSE(GetTalkBoxView(view)) << int(kind);
  }
  Fight.FBattleKind = 3;
  DZ->FTalkActive = 0;
  EXPECT_FALSE(GetTalkBoxView(view));
  DZ->FTalkActive = 1;
  Fight.FTalkIndex = 200;
  EXPECT_FALSE(GetTalkBoxView(view));
}

TEST_F(TalkBox, ThePanelAcrossTheBottomAndTheNpcPortraitOnIt) {
  // Into build/<preset>/battle_talkbox.png, to look at.
  constexpr uint16_t kPanel = 0x2945;
  ToolkitHarness h;
  WriteDataArchive("pic\\menu2.mrg",
                   {{"TalkWin1", BuildCachePicEntry(800, 140, std::vector<uint16_t>(800 * 140, kPanel))},
                    {"f12", BuildCachePicEntry(120, 200, PatternPixels(120, 200, 3))}});
  FreeCachePicDB();
  CreateCachePicDB(0, 2);
  const std::vector<uint16_t> portrait = PatternPixels(120, 200, 3);
  TMyImage box("TalkWin2", 1, TPictureSearch{});
  Line(2, 41001, 42212);
  h.Back.Fill(0);
  box.DrawTalkBox();
  WriteSurfacePng(h.Back, false, TestBuildDir() + "battle_talkbox.png");
  EXPECT_EQ(h.Pixel(700, 459), 0);
  EXPECT_EQ(h.Pixel(799, 460), kPanel);
  EXPECT_EQ(h.Pixel(799, 599), kPanel);
  // The portrait stands on the panel from (0, 400).
  EXPECT_EQ(h.Pixel(0, 399), 0);
  EXPECT_EQ(h.Pixel(7, 405), portrait[5 * 120 + 7]);
  EXPECT_EQ(h.Pixel(119, 599), portrait[199 * 120 + 119]);
  EXPECT_EQ(h.Pixel(120, 420), 0);
}

TEST_F(TalkBox, TheBattleImagesOfAFrameEndWithTheTalkBox) {
  constexpr uint16_t kPanel = 0x2945;
  ToolkitHarness h;
  WriteDataArchive("pic\\menu2.mrg", {{"TalkWin1", BuildCachePicEntry(800, 140, std::vector<uint16_t>(800 * 140, kPanel))}});
  FreeCachePicDB();
  CreateCachePicDB(0, 2);
  DZ->FPicTalkWin2 = std::make_unique<TMyImage>("TalkWin2", 1, TPictureSearch{});
  Fight.FEntryDone = 1;
  Line(2, 41001, 42212);
  h.Back.Fill(0);
  DZ->DrawBattleImages(h.Back);
  EXPECT_EQ(h.Pixel(799, 599), kPanel);
  // Without a talk line the frame has no box.
  DZ->FTalkActive = 0;
  h.Back.Fill(0);
  DZ->DrawBattleImages(h.Back);
  EXPECT_EQ(h.Pixel(799, 599), 0);
  DZ->FPicTalkWin2.reset();
}
