// The sample data's figures through the client's own character drawing:
// every look a scenario, a table or the creation window can name is drawn
// as a figure, never as the marker box, in every pose and direction the
// world draws; and two sheets of them to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/groleuse.h"
#include "engine/mmxutil.h"
#include "engine/wb_graph.h"
#include "world/pets.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/npc_table.h"
#include "testkit/battle_pictures.h"
#include "testkit/data_folder.h"
#include "testkit/main_role.h"
#include "testkit/test_paths.h"
#include "world/wb_man.h"
#include "world/wb_player.h"

namespace {

class SampleFigures : public ::testing::Test {
protected:
  SampleFigures() {
    PlayerManager = std::make_unique<Twb_PlayerManager>();
    wb_Mans = std::make_unique<Twb_ManManager>();
    OwnRole = std::make_unique<Twb_Role>();
    SceneCtrl = std::make_unique<Twb_SceneCtrl>();
    SceneCtrl->FSceneMode = TSceneMode::OpenMap;
    MakeMainRole();
    OwnRole->SetId(1);
    wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(1));
    wb_Mans->AddMan(2);
    if (!BackBuffer) {
      BackBuffer = std::make_unique<Twb_PlainPic>();
      BackBuffer->SetSize(800, 600);
    }
    TickClock = 100000;
  }
  ~SampleFigures() override {
    MainRole.reset();
    SceneCtrl.reset();
    wb_Mans.reset();
    OwnRole.reset();
    PlayerManager.reset();
    TickClock = 0;
  }
  // The whole buffer, or the square round (400, 400) a single man stands in.
  static void Fill(TColor565 Colour, bool Whole = true) {
    for (int32_t y = Whole ? 0 : 250; y < (Whole ? BackBuffer->Height : 450); ++y)
      for (int32_t x = Whole ? 0 : 300; x < (Whole ? BackBuffer->Width : 500); ++x) BackBuffer->ScanLine(y)[x] = Colour;
  }
  static int32_t Changed(TColor565 Ground, bool Whole = true) {
    int32_t n = 0;
    for (int32_t y = Whole ? 0 : 250; y < (Whole ? BackBuffer->Height : 450); ++y)
      for (int32_t x = Whole ? 0 : 300; x < (Whole ? BackBuffer->Width : 500); ++x)
        n += BackBuffer->ScanLine(y)[x] != Ground;
    return n;
  }

private:
  ScopedSampleData FData;
};

// The looks the readers draw: the man figures, the merchants and figure
// 250 (figures 10, 136 and 137 have no pictures by design).
bool DrawnLook(int32_t Look) {
  return (Look >= 1 && Look <= 9) || (Look >= 11 && Look <= 18) || (Look >= 20 && Look <= 25) || (Look >= 128 && Look <= 135) ||
         (Look >= 138 && Look <= 151) || Look == 250;
}

constexpr TColor565 Ground = 0x2965;

}  // namespace

TEST_F(SampleFigures, EveryLookIsAFigureInEveryWorldPoseAndDirection) {
  Twb_Man& man = *wb_Mans->FindMan(2);
  man.FPosX = 400;
  man.FPosY = 400;
  for (int32_t look = 1; look <= 250; ++look) {
    if (!DrawnLook(look)) continue;
    man.SetLook(uint8_t(look));
    // Standing, walking and riding (the world loops 8 frames of each).
    for (const auto& [state, riding] : {std::pair{Twb_Man::Idle, false}, std::pair{Twb_Man::Walking, false},
                                        std::pair{Twb_Man::Idle, true}, std::pair{Twb_Man::Walking, true}}) {
      // Creature pictures have no riding motions: a riding merchant has no figure.
      const bool creature = (look > 9 && look < 20) || (look >= 138 && look <= 145) || look == 250;
      if (riding && creature) continue;
      man.FActionState = state;
      man.FRiding = riding;
      for (uint8_t d = 0; d < 8; ++d)
        for (uint8_t frame : {0, 7}) {
          man.FDirection = d;
          man.FActionSubState = frame;
          Fill(Ground, false);
          man.DrawFigure(0, 0);
          // The marker box is 24 wide; a figure's hit box is wider.
          ASSERT_GT(man.FDrawnRect.Right - man.FDrawnRect.Left, 24)
              << "look " << look << " state " << int(state) << " riding " << riding << " direction " << int(d);
          EXPECT_GT(Changed(Ground, false), 150) << "look " << look << " direction " << int(d) << " frame " << int(frame);
        }
    }
  }
  man.FRiding = false;
}

// A figure of his own (special id at most 10000) is drawn with the status
// mark the plain figure shows: its pixels are the plain figure's, tinted.
TEST_F(SampleFigures, AFigureOfHisOwnKeepsTheStatusTint) {
  Twb_Man& man = *wb_Mans->FindMan(2);
  man.FPosX = 400;
  man.FPosY = 400;
  man.SetLook(1);
  const auto drawn = [&](uint8_t States, uint8_t Special) {
    man.FStateFlags = States;
    man.FSpecialPic = Special;
    man.FSpecialPicId = Special ? 1 : 0;
    Fill(Ground, false);
    man.DrawFigure(0, 0);
    std::vector<TColor565> pixels;
    for (int32_t y = 250; y < 450; ++y)
      for (int32_t x = 300; x < 500; ++x) pixels.push_back(BackBuffer->ScanLine(y)[x]);
    return pixels;
  };
  const std::vector<TColor565> plain = drawn(0, 0), marked = drawn(0x08, 0);  // mark 5
  ASSERT_NE(plain, marked);
  EXPECT_EQ(drawn(0x08, 1), marked);
  EXPECT_EQ(drawn(0, 1), plain);
  man.FStateFlags = 0;
  man.FSpecialPic = 0;
  man.FSpecialPicId = 0;
}

// Two sheets to look at: every look standing towards the viewer and
// walking sideways; and figures 1 and 128 in each action 1-9 in the eight
// directions.
TEST_F(SampleFigures, SheetsOfTheLooksAndOfTheActions) {
  Fill(0x4A69);
  int32_t cell = 0;
  for (int32_t look = 1; look <= 250; ++look) {
    if (!DrawnLook(look)) continue;
    const int32_t x = 30 + (cell % 14) * 55, y = 100 + (cell / 14) * 140;
    uint16_t codes[3] = {0, 0, 0};
    MainRole->DrawRole(x, y, nullptr, uint8_t(look), 7, 4, 0, codes, *BackBuffer, 0, false, true, true, 0, 0, 0);
    MainRole->DrawRole(x, y + 65, nullptr, uint8_t(look), 1, 6, 2, codes, *BackBuffer, 0, false, true, true, 0, 0,
                       0);
    ++cell;
  }
  const int32_t drawnLooks = Changed(0x4A69);
  WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "sample_figures_looks.png");
  Fill(0x4A69);
  // A row per action, a column pair per direction (figure 1, figure 128).
  for (int32_t a = 1; a <= 9; ++a)
    for (int32_t d = 0; d < 8; ++d)
      for (int32_t k = 0; k < 2; ++k) {
        uint16_t codes[3] = {0, 0, 0};
        MainRole->DrawRoleSmall(30 + (d * 2 + k) * 48, 62 + (a - 1) * 64, nullptr, k ? 128 : 1, uint8_t(a), d, 3,
                                codes, *BackBuffer, 0, false, true, true, 0, 0, 0);
      }
  WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "sample_figures_actions.png");
  EXPECT_GT(drawnLooks, 46 * 400);
}

// The creature pictures of the sample data: every NPC of the sample tables
// that is not a battle creature or building (the people the maps place),
// the wildcat the town places, and the horse kinds' mounts, standing and
// walking in every direction as the NPC and race drawing load them; no two
// of them drawn alike; and a sheet of them to look at.
TEST_F(SampleFigures, TheTablesPeopleTheWildcatAndTheMountsAreCreaturePictures) {
  LoadNpcTables(0);
  std::vector<int32_t> pictures = {10002};
  for (int32_t row = 1; row <= NpcCountA; ++row)
    if (NpcTableA[row].Int37 == 0 && NpcTableA[row].Figure != 0 &&
        std::find(pictures.begin(), pictures.end(), NpcTableA[row].Figure) == pictures.end())
      pictures.push_back(NpcTableA[row].Figure);
  NpcCountA = NpcCountB = 0;
  ASSERT_GE(pictures.size(), 7u);  // the monk, the wildcat, the doctor and the town's people
  for (int32_t kind = 0; kind < 6; ++kind) pictures.push_back(HorseKindOf(kind)->Picture);
  for (int32_t picture : pictures)
    for (int32_t motion = 1; motion <= 2; ++motion)
      for (int32_t d = 0; d < 8; ++d) {
        int32_t slot = -1;
        MainRole->LoadCreatureFrames(picture, motion, d, slot);
        EXPECT_GE(slot, 0) << "picture " << picture << " motion " << motion << " direction " << d;
      }
  // Each standing towards the viewer in a cell of its own; no two cells alike.
  Fill(0x4A69);
  std::vector<std::vector<TColor565>> cells;
  for (size_t k = 0; k < pictures.size(); ++k) {
    const int32_t x = 60 + int32_t(k % 8) * 95, y = 150 + int32_t(k / 8) * 150;
    MainRole->DrawSprite(x, y, nullptr, pictures[k], 2, 3, 0, *BackBuffer, 0, false, 1, 1, 0, 0);
    MainRole->DrawSprite(x, y + 70, nullptr, pictures[k], 1, 6, 2, *BackBuffer, 0, false, 1, 1, 0, 0);
    std::vector<TColor565> cell;
    for (int32_t cy = y - 90; cy < y + 10; ++cy)
      for (int32_t cx = x - 45; cx < x + 45; ++cx) cell.push_back(BackBuffer->ScanLine(cy)[cx]);
    cells.push_back(std::move(cell));
  }
  for (size_t a = 0; a < cells.size(); ++a) {
    EXPECT_GT(std::count_if(cells[a].begin(), cells[a].end(), [](TColor565 c) { return c != 0x4A69; }), 150)
        << "picture " << pictures[a];
    for (size_t b = a + 1; b < cells.size(); ++b) {
      int32_t differ = 0;
      for (size_t i = 0; i < cells[a].size(); ++i) differ += cells[a][i] != cells[b][i];
      EXPECT_GT(differ, 200) << "pictures " << pictures[a] << " and " << pictures[b];
    }
  }
  WriteFrameBufferPng(*BackBuffer, TestBuildDir() + "sample_figures_creatures.png");
}
