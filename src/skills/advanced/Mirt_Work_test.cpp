#include <gtest/gtest.h>

#include <string>

#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/Mirt_Draw.h"
#include "shell/tables/item_table.h"
#include "shell/wb_gameset.h"
#include "skills/advanced/HighLevelSkill.h"
#include "testkit/data_folder.h"
#include "testkit/own_man.h"
#include "testkit/own_role_fixture.h"
#include "testkit/wire_frames.h"
#include "ui/wb_cursor.h"
#include "world/wb_man.h"

namespace {

class WorkAreas : public OwnRoleFixture {
protected:
  void SetUp() override {
    OwnRoleFixture::SetUp();
    MirtWork = std::make_unique<TMirt_Work>();
    MirtDraw = std::make_unique<TMirt_Draw>();
    MouseCursor = std::make_unique<Twb_Cursor>();
    R().FJing = 100;
  }
  void TearDown() override {
    MouseCursor.reset();
    MirtDraw.reset();
    MirtWork.reset();
    wb_Mans.reset();
    OwnRoleFixture::TearDown();
  }
  TMirt_Work& W() { return *MirtWork; }
  ScopedDataFolder FData;  // the map drawing's archives
  TFarmPlot& Plot(int N) { return W().FFarmPlots[N - 1]; }
};

}  // namespace

TEST_F(WorkAreas, TheMapChoosesTheRunOfAreas) {
  const struct {
    uint16_t Map;
    int32_t Type, X, Y, Area;
  } cases[] = {
      {3500, 1, 8000, 2300, 11},   // area 11 of wood on the third run
      {3500, 1, 3400, 4700, 15},   // area 15, the run's last
      {3500, 1, 4100, 1000, -1},   // area 16 belongs to the next run
      {3500, 1, 7500 + 5, 2731 + 5, -1},  // area 1 is not on this map
      {9122, 1, 600, 600, 57},     // only 57 on map 9122
      {9122, 1, 200, 100, -1},     // area 41 is mining's rectangle elsewhere
      {9123, 3, 200, 200, 60},
      {9000, 2, 3940, 8890, 42},
      {1000, 1, 7500, 2731, 1},
      {500, 1, 7500, 2731, -1},    // below map 1000 no index is an area
      {3500, 4, 0, 0, 6},          // type 4: the drawing's plot
  };
  MirtDraw->FLastHitObject = 6;
  for (const auto& c : cases) {
    PutOwnMan(c.Map);
    EXPECT_EQ(W().FindWorkArea(c.X, c.Y, c.Type), c.Area) << c.Map << " " << c.X;
  }
  // The right and bottom edges lie outside; area 53's right edge is 90244.
  PutOwnMan(1000);
  EXPECT_EQ(W().FindWorkArea(8120, 3000, 1), -1);
  EXPECT_EQ(W().FindWorkArea(8119, 3247, 1), 1);
  EXPECT_EQ(W().FindWorkArea(8119, 3248, 1), -1);
  EXPECT_EQ(W().FRects[0][52], (TRect{8112, 3504, 90244, 4224}));
  EXPECT_EQ(W().FRects[2][50], W().FRects[2][40]);
}

TEST_F(WorkAreas, StartSendsTheGatheringRequest) {
  PutOwnMan(3500);
  MirtDraw->FWorkSpotKind = 1;
  EXPECT_TRUE(W().StartWork(8000, 2300, 5, 100, 45010));
  EXPECT_EQ(LastNotice(), GB("砍树..."));
  EXPECT_EQ(Sent().back(), Hex("5A 01 01 0B D2 AF 64 00 05"));
  // A rod on wood and a tool of no kind are refused.
  EXPECT_FALSE(W().StartWork(8000, 2300, 5, 100, 45001));
  EXPECT_FALSE(W().StartWork(8000, 2300, 5, 100, 40000));
  // Without energy the work does not start.
  R().FJing = 0;
  EXPECT_FALSE(W().StartWork(8000, 2300, 5, 100, 45010));
  EXPECT_EQ(LastNotice(), GB("(精力不足)好..累..喔...."));
}

TEST_F(WorkAreas, MasterAreasNeedLevel100) {
  const struct {
    uint16_t Map;
    int32_t Kind, X, Y;
    uint16_t Tool;
    uint8_t Skill;
  } cases[] = {{12000, 1, 5300, 8600, 45010, 1}, {12000, 3, 100, 100, 45007, 6}};
  for (const auto& c : cases) {
    PutOwnMan(c.Map);  // areas 56-60
    MirtDraw->FWorkSpotKind = c.Kind;
    R().FHighSkills[0] = {2, c.Skill, 99, 0};
    EXPECT_FALSE(W().StartWork(c.X, c.Y, 1, 1, c.Tool)) << c.Kind;
    EXPECT_EQ(LastNotice(), GB("等级不足 无法在此工作区工作"));
    R().FHighSkills[0].Level = 100;
    EXPECT_TRUE(W().StartWork(c.X, c.Y, 1, 1, c.Tool)) << c.Kind;
  }
  // The master permission opens mining area 59 too.
  R().FHighSkills[0] = {};
  W().FMasterArea = 1;
  EXPECT_TRUE(W().StartWork(100, 100, 1, 1, 45007));
}

TEST_F(WorkAreas, StepTimerCarriesAtMost2000) {
  PutOwnMan(3500);
  MirtDraw->FWorkSpotKind = 1;
  ASSERT_TRUE(W().StartWork(8000, 2300, 5, 100, 45010));
  MouseCursor->SetShape(22);
  ClearSent();
  W().WorkTick(45010, 100, 5);  // the timer starts
  TickClock += 8000;
  W().WorkTick(45010, 100, 5);
  EXPECT_TRUE(Sent().empty());  // not more than 8000 yet
  TickClock += 1500;
  W().WorkTick(45010, 100, 5);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("5A 02 01 0B D2 AF 64 00 05")});
  EXPECT_EQ(W().FWorkCarry, 1500u);
  TickClock += 12000;
  W().WorkTick(45010, 100, 5);
  EXPECT_EQ(W().FWorkCarry, 2000u);
  // A cursor change stops the work.
  ClearSent();
  MouseCursor->SetShape(0);
  W().WorkTick(45010, 100, 5);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("5A 03 00 00 00 00 00 00 00")});
  EXPECT_EQ(W().FWorkStart, 0u);
}

TEST_F(WorkAreas, PlotsGrowAndWither) {
  const struct {
    uint32_t Elapsed;
    uint8_t Stage;
  } cases[] = {{17000, 5}, {17001, 0}, {3999, 1}};
  for (const auto& c : cases) {
    W().FPlotLast = TickClock;
    W().FPlotCarry = 0;
    W().FWorkArea = -1;
    Plot(3) = {44203, 1, 1};
    TickClock += c.Elapsed;
    W().PlotTick();
    // From stage 1: 4 steps of 4000 reach 5 with 1000 or 1001 left over.
    EXPECT_EQ(Plot(3).Stage, c.Stage) << c.Elapsed;
  }
  // Sown plots the server has not started, empty plots and the own plot
  // stay as they are.
  W().FPlotLast = TickClock;
  W().FPlotCarry = 0;
  Plot(1) = {44203, 1, 0};
  Plot(2) = {0, 2, 5};
  Plot(4) = {44203, 2, 5};
  W().FWorkArea = 4;
  TickClock += 8000;
  W().PlotTick();
  EXPECT_EQ(Plot(1).Stage, 1);
  EXPECT_EQ(Plot(2).Stage, 2);
  EXPECT_EQ(Plot(4).Stage, 2);
}

TEST_F(WorkAreas, ServerMessagesOnPlotsAndAreas) {
  Plot(2) = {44203, 3, 30000001};
  W().SetPlot(2, 1, 44204, 7);
  EXPECT_EQ(Plot(2).Item, 44203);  // a plot with more than 30,000,000 keeps its crop
  Plot(2).Timer = 30000000;
  W().SetPlot(2, 1, 44204, 7);
  EXPECT_EQ(Plot(2).Item, 44204);
  EXPECT_EQ(Plot(2).Timer, 7000u);
  W().SetAreaState(2, 0);
  EXPECT_EQ(Plot(2).Item, 0);
  W().MarkAreaDone(2);
  EXPECT_EQ(Plot(2).Timer, 1u);
  W().SetPlot(21, 1, 1, 1);  // outside 1-20: ignored
  W().SetAreaFlag(1, 57, 1);
  W().SetAreaFlag(2, 54, 1);  // fishing has 53
  EXPECT_EQ(W().AreaState(1, 57), 1);
  EXPECT_EQ(W().AreaState(2, 54), 0);
  R().FWorkState = 5;
  MouseCursor->SetShape(22);
  W().SetAreaFlag(1, 57, 0);
  EXPECT_EQ(W().AreaState(1, 57), 0);
  EXPECT_EQ(R().FWorkState, 0);
  EXPECT_EQ(MouseCursor->FShape, 0);
}

TEST_F(WorkAreas, OwnPlotIsHarvestedUnderTheHoe) {
  W().FWorkKind = 4;
  W().FWorkArea = 5;
  Plot(5) = {44203, 1, 0};
  W().OwnPlotTick(45014, 30, 2);  // the timer starts
  TickClock += 16000;
  W().OwnPlotTick(45014, 30, 2);
  EXPECT_EQ(Plot(5).Stage, 5);
  EXPECT_TRUE(Sent().empty());
  TickClock += 1001;
  W().OwnPlotTick(45014, 30, 2);
  EXPECT_EQ(Sent().back(), Hex("5C 05 02 D6 AF 1E 00 02"));
  EXPECT_EQ(Plot(5).Item, 0);
  EXPECT_EQ(W().FWorkArea, 0);
}

TEST_F(WorkAreas, GatheredGoodsGoToTheHandlingOrTheBags) {
  GameSet = std::make_unique<Twb_GameSet>();
  Item(44152, 20).FullCharges = 3;
  GameSet->FUsableResources = {44152};
  R().FAutoWorkMode = 2;
  const struct {
    uint8_t Switch;
    bool Handled;
  } cases[] = {{1, true}, {0, false}};
  for (const auto& c : cases) {
    ClearSent();
    GameSet->Option(26) = c.Switch;  // 原料筛选
    const int before = R().CountItem(44152);
    W().HandleGatherResult(44152, 4, 1234, 56, 3);
    EXPECT_EQ(Sent().empty(), !c.Handled);
    if (c.Handled) { EXPECT_EQ(Sent().back(), Hex("99 23 78 AC 00 00 03 04 00")); }
    EXPECT_EQ(R().CountItem(44152), before + (c.Handled ? 0 : 4));
    // Life skill 3 (0-based) takes level and experience either way.
    EXPECT_EQ(R().FLifeSkills[3].Level, 56);
    EXPECT_EQ(R().FLifeSkills[3].Exp, 1234);
    R().FLifeSkills[3] = {};
  }
  GameSet.reset();
}
