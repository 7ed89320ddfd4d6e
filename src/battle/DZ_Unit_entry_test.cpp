// The battle scene's entry step, its ground and the plain painter.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "battle/DZ_ConnectUnit.h"
#include "battle/DZ_Fight_Unit.h"
#include "battle/DZ_Unit.h"
#include "engine/wb_file.h"
#include "platform/rect.h"
#include "platform/surface.h"
#include "role/wb_role.h"
#include "scene/TVW_Scene.h"
#include "testkit/battle_fixture.h"
#include "testkit/data_folder.h"
#include "testkit/mrg_writer.h"
#include "testkit/request_builder_fixture.h"
#include "testkit/scene_writer.h"

namespace {

struct EntryStep : ::testing::Test {
  ScopedDataFolder Data;
  ScopedRequestBuilder Requests;
  void SetUp() override {
    OwnRole = std::make_unique<Twb_Role>();
    OwnRole->FId = 1001;
    // Field 2 of scene 77: 400 x 320 pixels, so the grid runs to 20; cells
    // (0..12, 0..12) on the map, a zone-1 cell (6, 5) and a zone-2 cell
    // (4, 8), both drawn inside the frame with the view at 0.
    SceneRecordFields scene = FreeScene("77", 20, 20);
    scene.Fields.resize(3);
    SceneBattleFieldFields& field = scene.Fields[2];
    field.X1 = 100;
    field.X2 = 400;
    field.Y2 = 220;
    field.CellCount = 13;
    field.Cells.assign(13 * 13, {1, 0, 0, 0});
    field.Cells[5 * 13 + 6][1] = 1;
    field.Cells[8 * 13 + 4][1] = 2;
    // Five escape cells keep the start cells as they are.
    for (int k = 0; k < 5; ++k) field.Cells[12 * 13 + k][2] = 1;
    // Under the scene that serves 77.
    int32_t served = 77;
    TVW_SceneHandle::MapSceneNumber(served);
    RecordName = std::to_string(served);
    RecordName.insert(0, 4 - std::min<size_t>(RecordName.size(), 4), '0');
    MrgWriter records;
    records.Add(RecordName, BuildSceneRecord(scene));
    records.Write(DataFolder + "dat\\WSG.dat");
    SceneHandle = std::make_unique<TVW_SceneHandle>();
  }
  std::string RecordName;
  void TearDown() override {
    SceneHandle.reset();
    OwnRole.reset();
  }
  std::vector<uint8_t> Codes() {
    std::vector<uint8_t> codes;
    for (const std::string& r : Requests.Queued()) codes.push_back(uint8_t(r[0]));
    Requests.Clear();
    return codes;
  }
};

}  // namespace

TEST_F(EntryStep, RunsOnceBothFlagsAreSetOnTheSceneFieldGround) {
  BattleFixture battle(1, 7702);
  TDZ_Fight& fight = battle.Fight();
  fight.FHostFlag = 1;
  battle.CampOne(0, 1001, 0, 0);
  DZ->FStartReceived = 1;
  DZ->UpdateBattle();
  EXPECT_EQ(fight.FEntryDone, 0);  // the fighter lists have not come
  DZ->FFightersReceived = 1;
  DZ->UpdateBattle();
  EXPECT_EQ(DZ->FStartReceived, 0);
  EXPECT_EQ(DZ->FFightersReceived, 0);
  EXPECT_EQ(fight.FEntryDone, 1);
  EXPECT_EQ(SceneHandle->FSceneName, RecordName);
  EXPECT_EQ(fight.FMapWidth, 400);
  EXPECT_EQ(fight.FGridMax, 20);
  EXPECT_EQ(fight.FTerrain[6][5][1], 1);
  EXPECT_EQ(fight.FTerrain[4][8][1], 2);
  EXPECT_EQ(fight.FTerrain[13][0][0], 0);
  EXPECT_EQ(fight.FFighters1[0].FCellX, 6);
  EXPECT_EQ(fight.FFighters1[0].FCellY, 5);
  // The placement's report, then the host's four.
  EXPECT_EQ(Codes(), (std::vector<uint8_t>{227, 217, 210, 218, 219}));
  DZ->UpdateBattle();
  EXPECT_TRUE(Codes().empty());
}

TEST_F(EntryStep, WatchersAndGuestsSendTheirOwnOpenings) {
  struct Case {
    uint8_t Kind, SubKind, Host;
    std::vector<uint8_t> Codes;
  } cases[] = {
      {1, 0, 0, {227}},      // the placement's report only
      {1, 5, 1, {227, 238}},
      {1, 14, 1, {227}},
      {29, 0, 0, {227}},     // no zone placement; the closing report
  };
  for (const Case& c : cases) {
    BattleFixture battle(c.Kind, 7702);
    battle.CampOne(0, 1001, 0, 0);
    battle.Fight().FSubKind = c.SubKind;
    battle.Fight().FHostFlag = c.Host;
    DZ->FStartReceived = DZ->FFightersReceived = 1;
    DZ->UpdateBattle();
    EXPECT_EQ(Codes(), c.Codes) << int(c.Kind) << " " << int(c.SubKind);
  }
}

namespace {

// The box of the pixels of one colour: left, top, right, bottom (inclusive);
// left above right when there is none.
TRect ColourBox(const Surface& Frame, uint16_t Colour) {
  TRect box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
  for (int32_t y = 0; y < Frame.Height(); ++y)
    for (int32_t x = 0; x < Frame.Width(); ++x) {
      if (Frame.Pixel(x, y) != Colour) continue;
      box.Left = std::min(box.Left, x);
      box.Top = std::min(box.Top, y);
      box.Right = std::max(box.Right, x);
      box.Bottom = std::max(box.Bottom, y);
    }
  return box;
}

}  // namespace

TEST_F(EntryStep, PainterDrawsZoneCellsAndFighterMarkersInsideTheFrame) {
  BattleFixture battle(1, 7702);
  battle.CampOne(0, 1001, 0, 0);
  DZ->FStartReceived = DZ->FFightersReceived = 1;
  DZ->UpdateBattle();
  Surface frame;
  frame.SetSize(800, 600);
  frame.Fill(0);
  DZ->DrawBattleImages(frame);
  // The zone-2 diamond of (4, 8) lies 5 x 48 right of and 16 below that of
  // (6, 5), under the own fighter's marker.
  const TRect zoneOne = ColourBox(frame, 0x03E0), zoneTwo = ColourBox(frame, 0x7800);
  const TRect marker = ColourBox(frame, 0x07FF);
  ASSERT_LE(zoneOne.Left, zoneOne.Right);
  ASSERT_LE(zoneTwo.Left, zoneTwo.Right);
  EXPECT_EQ(zoneTwo.Left - zoneOne.Left, 5 * 48);
  EXPECT_EQ(zoneTwo.Bottom - zoneOne.Bottom, 16);
  EXPECT_EQ((marker.Left + marker.Right) / 2, (zoneTwo.Left + zoneTwo.Right) / 2 - 5 * 48);
  EXPECT_EQ(marker.Bottom + 1, (zoneTwo.Top + zoneTwo.Bottom) / 2 - 16);
  EXPECT_GT(zoneOne.Top, 0);
  EXPECT_LT(zoneTwo.Right, 799);
}
