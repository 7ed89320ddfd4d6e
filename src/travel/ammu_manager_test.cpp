// The projectile manager: bearings and their sectors, the elevation of a
// throw from the range file, the slots and their high-water marks, the
// mini-game's throw and burst messages, and the bursts in the stage's frame.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/wb_file.h"
#include "engine/wb_graph.h"
#include "platform/files.h"
#include "platform/surface.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "shell/receive_handlers.h"
#include "shell/receive_table.h"
#include "shell/tables/item_table.h"
#include "shell/wb_stage.h"
#include "testkit/data_folder.h"
#include "testkit/item_windows_fixture.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"
#include "testkit/frame_pictures.h"
#include "testkit/seazone_bodies.h"
#include "testkit/wire_frames.h"
#include "testkit/world_bodies.h"
#include "travel/ships.h"
#include "scene/map_object_owners.h"
#include "scene/wb_mapctrl.h"
#include "scene/wb_scene.h"
#include "world/wb_man.h"

namespace {

using Row = std::array<uint16_t, 31>;

Row Rising(uint16_t From, uint16_t Step) {
  Row row{};
  for (size_t j = 0; j < row.size(); ++j) row[j] = uint16_t(From + Step * j);
  return row;
}

TEST(AmmuBearing, BearingsByOctant) {
  struct Case {
    uint8_t Octant;
    int32_t X1, Y1, X2, Y2, Bearing;
  };
  const Case cases[] = {
      {4, 100, 100, 100, 300, 0},    // straight below: 0, not 180
      {0, 100, 300, 100, 100, 0},    // straight above
      {2, 300, 100, 100, 100, 270},  // level, to the left
      {6, 100, 100, 300, 100, 90},   // level, to the right
      {7, 100, 100, 200, 0, 45},
      {5, 100, 100, 200, 200, 135},
      {3, 100, 100, 0, 200, 225},
      {1, 100, 100, 0, 0, 315},
      // Nearly level to the left: no tangent holds it; 360 would be one
      // row past the range table.
      {2, 970, 975, 300, 974, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TDorv_AmmuManager::BearingOf(c.Octant, c.X1, c.Y1, c.X2, c.Y2), c.Bearing)
        << c.X1 << "," << c.Y1 << " -> " << c.X2 << "," << c.Y2;
  const std::pair<int32_t, uint8_t> sectors[] = {{15, 0}, {16, 1}, {45, 1}, {46, 2}, {345, 11}, {346, 0}, {0, 0}};
  for (const auto& [bearing, sector] : sectors) EXPECT_EQ(TDorv_AmmuManager::BearingSector(bearing), sector) << bearing;
}

TEST(AmmuBearing, TheRangeFileReadsWholeRecordsOnly) {
  std::string file = SeaZoneBodies::RangeFile({Rising(1, 1), Rising(2, 2), Rising(3, 3)});
  TRangeTable table{};
  ReadRangeTable(file.substr(0, 124 * 2 + 60), table);
  EXPECT_EQ(table[0][30], 31);
  EXPECT_EQ(table[1][0], 2);
  EXPECT_EQ(table[2][0], 0);  // cut short
  // A field that is no number ends the reading there.
  file[124 + 1 + 4 * 5] = 'x';
  TRangeTable spoiled{};
  ReadRangeTable(file, spoiled);
  EXPECT_EQ(spoiled[0][0], 1);
  EXPECT_EQ(spoiled[1][0], 0);
  EXPECT_EQ(spoiled[2][0], 0);
}

class AmmuManagerTest : public ItemWindowsFixture {
protected:
  AmmuManagerTest() {
    RegisterAllHandlers(FTable);
    InstallMapObjectKinds();  // the bursts are the ammunition kind's overlay
  }
  ~AmmuManagerTest() override { AmmuManager.reset(); }
  // Every row rising from 100 by 10; row 0 (straight up or down the
  // screen) from 300 by 20.
  void WriteRanges() {
    std::vector<Row> rows(360, Rising(100, 10));
    rows[0] = Rising(300, 20);
    Files::WriteAllAtomic(DataFolder + "dat\\snowlen.dat", SeaZoneBodies::RangeFile(rows));
  }
  void Receive184(const std::string& Body) { FTable.Dispatch(*StageCtrl, 184, Body); }
  ScopedDataFolder FData;
  ReceiveTable FTable;
};

TEST_F(AmmuManagerTest, ElevationsFromTheRangeFile) {
  WriteRanges();
  const TDorv_AmmuManager m;
  struct Case {
    int32_t X2, Y2, Elevation;
  };
  // The thrower at (1000, 1000); the hand moves by the direction.
  const Case cases[] = {
      {1000, 1300, 15},  // straight below: row 0, 290 is short of its 300
      {1200, 975, 22},   // level right from the hand (1030, 975): 170 in row 90
      {1100, 975, 15},   // 70, short of the row
      {2000, 1000, 45},  // beyond the row's last
      {300, 974, 33},    // nearly level left: row 0, 670 between 660 and 680
  };
  for (const Case& c : cases) EXPECT_EQ(m.ElevationFor(1000, 1000, c.X2, c.Y2), c.Elevation) << c.X2 << "," << c.Y2;
}

TEST_F(AmmuManagerTest, WithoutTheRangeFileEveryThrowIsSteepest) {
  const TDorv_AmmuManager m;
  EXPECT_EQ(m.ElevationFor(1000, 1000, 1010, 990), 45);
  EXPECT_EQ(m.ElevationFor(1000, 1000, 3000, 3000), 45);
}

TEST_F(AmmuManagerTest, RemovingTheHighestSlotLowersTheMarkPastEmptySlots) {
  TDorv_AmmuManager m;
  for (uint32_t key = 1; key <= 3; ++key) EXPECT_EQ(m.AddFallingShot(key, 13, 0, 0, 0, 500, 500, 45), int32_t(key - 1));
  m.RemoveShot(2);
  EXPECT_EQ(m.ShotHigh, 3);
  m.RemoveShot(3);
  EXPECT_EQ(m.ShotHigh, 1);
  EXPECT_EQ(m.ShotCount, 1);
  // The freed slot is taken first.
  EXPECT_EQ(m.AddFallingShot(4, 13, 0, 0, 0, 500, 500, 45), 1);
  for (int32_t i = 0; i < 1000; ++i) m.AddBurst(7, 1, 0, 0, 10, 10);
  EXPECT_EQ(m.AddBurst(8, 1, 0, 0, 10, 10), -1);
  EXPECT_EQ(m.BurstHigh, 1000);
  m.RemoveBurst(7);
  EXPECT_EQ(m.BurstHigh, 0);
  EXPECT_EQ(m.BurstCount, 0);
}

TEST_F(AmmuManagerTest, BurstsFollowAManOnTheMapOnly) {
  // Key 5 at (200, 300) for man 4242, who is not here; then for the own man.
  Receive184(Hex("A1 05 00 F8 75 5C 76 92 10 00 00"));
  ASSERT_TRUE(AmmuManager);
  const TDorv_AmmuFire& away = *AmmuManager->Bursts[0];
  EXPECT_EQ(away.Kind, 12);
  EXPECT_EQ(away.ManIndex(), -1);
  EXPECT_EQ(away.X, 170);
  EXPECT_EQ(away.Y, 270);
  Receive184(Hex("A1 06 00 F8 75 5C 76 E9 03 00 00"));
  TDorv_AmmuFire& near = *AmmuManager->Bursts[1];
  EXPECT_EQ(near.ManIndex(), wb_Mans->IndexOf(1001));
  // The own man walks on: the burst keeps its place beside him.
  Twb_Man* own = wb_Mans->FindMan(1001);
  own->SetX(own->GetX() + 40);
  near.Animate();
  EXPECT_EQ(near.X, 210);
  // Without a man: kind 11, 50 up and left.
  Receive184(Hex("A1 07 00 F8 75 5C 76 00 00 00 00"));
  EXPECT_EQ(AmmuManager->Bursts[2]->Kind, 11);
  EXPECT_EQ(AmmuManager->Bursts[2]->X, 150);
}

TEST_F(AmmuManagerTest, AHitOnAManEndsInHisHitAnimationAndTakesTheHitsOtherBursts) {
  TickClock = 1000;
  TDorv_AmmuManager& m = UsedAmmuManager();
  // Hit 5 on the own man (1001): its marker burst and a slower blast; hit 6
  // elsewhere.
  ASSERT_EQ(m.AddBurst(5, 13, 1, 1001, 400, 300), 0);
  EXPECT_EQ(wb_Mans->MarkVariant, 1) << "the hit value picks the animation's picture";
  m.AddBurst(5, 1, 0, 0, 400, 300);
  m.AddBurst(6, 2, 0, 0, 800, 300);
  Twb_Man* own = wb_Mans->FindMan(1001);
  for (int step = 0; step < 40 && m.Bursts[0]; ++step) {
    TickClock += 61;
    m.DrawBursts(0, 0);
  }
  EXPECT_FALSE(m.Bursts[0]);
  EXPECT_FALSE(m.Bursts[1]) << "the hit's other burst goes with it";
  EXPECT_TRUE(m.Bursts[2]);
  EXPECT_EQ(m.BurstCount, 1);
  EXPECT_EQ(m.BurstHigh, 3);
  EXPECT_EQ(own->FEffectFlags & 1, 1) << "hit animation A";
}

TEST_F(AmmuManagerTest, TheOwnThrowTakesOneSnowball) {
  Item(58107, 30);
  const int bag = Twb_Role::BagOfKind(30);
  Put(bag, 0, 58107);
  Put(bag, 1, 58107);
  // The own man (1001 at (400, 300)), walking, throws key 9 at (1500, 400):
  // he stops, faces the target and plays the throwing pose.
  Twb_Man* thrower = wb_Mans->FindMan(1001);
  thrower->SetAction(Twb_Man::Walking, 3, 100, 8);
  Receive184(Hex("A0 E9 03 00 00 09 00 DC 05 90 01"));
  EXPECT_EQ(thrower->FActionState, Twb_Man::Idle);
  EXPECT_EQ(thrower->FActionSubState, 0);
  EXPECT_EQ(thrower->FPoseFlag, 4);
  EXPECT_EQ(OwnRole->CountItem(58107), 1);
  ASSERT_TRUE(AmmuManager);
  ASSERT_EQ(AmmuManager->ShotCount, 1);
  const TDorv_Ammunition& shot = *AmmuManager->Shots[0];
  EXPECT_EQ(shot.Kind, 11);
  EXPECT_EQ(shot.Tag, 9u);
  EXPECT_EQ(shot.ManHitMode, 1);
  EXPECT_EQ(wb_Mans->FindMan(1001)->FDirection, 6);  // he faces the target
  // Someone not on the map throws nothing; the snowballs stay.
  Receive184(Hex("A0 92 10 00 00 0A 00 DC 05 90 01"));
  EXPECT_EQ(AmmuManager->ShotCount, 1);
  EXPECT_EQ(OwnRole->CountItem(58107), 1);
}

// A snowball's splash from the burst message, in the frame the stage draws
// on a dim map, with or without the ship manager of the sea: it goes over
// the shaded frame in its own colours, up to the control panel's top at
// y 490 and not below.
TEST_F(AmmuManagerTest, ABurstIsAddedOverTheShadedFrameDownToThePanel) {
  constexpr uint16_t Splash = 0x4208;
  WriteDataArchive("pic\\ItemNpc1.mrg", {{"sdrop", BuildPic8Painted(100, 700, [](int32_t, int32_t) { return Splash; })}});
  EnsureFramePictures();
  Surface frame{800, 600};
  BackSurface = &frame;
  MapCtrl = std::make_unique<Twb_MapCtrl>();
  MapCtrl->FViewLeft = 100;
  MapCtrl->FViewTop = 50;
  SceneCtrl->FAmbientLight = 16;
  StageCtrl->FStage = TStage::World;
  for (const bool atSea : {false, true}) {
    SCOPED_TRACE(atSea);
    if (atSea) BoatManager = std::make_unique<TDorv_BoatManager>();
    // Key 5 at map (500, 540): the splash's top-left 50 up and left, on
    // the screen at (350, 440).
    Receive184(BodyBuilder().U8(0xA1).U16(5).U16(30000 + 500).U16(30000 + 540).I32(0).Text());
    frame.Fill(0x1234);
    StageCtrl->DrawStage(frame);
    EXPECT_EQ(frame.Pixel(400, 441), Splash);
    EXPECT_EQ(frame.Pixel(400, 489), Splash);
    EXPECT_EQ(frame.Pixel(400, 490), 0) << "the panel's rows stay the shaded frame's";
    EXPECT_EQ(frame.Pixel(349, 441), 0);
    AmmuManager.reset();
  }
  BoatManager.reset();
  StageCtrl->FStage = TStage::Opening;
  MapCtrl.reset();
  BackSurface = nullptr;
}

// A client that stalled for two hours with a snowball in the air (a machine
// woken from sleep) meets its flight far past the landing: the shot lands
// at its last point before the stall, reports it once and frees its slot.
TEST_F(AmmuManagerTest, AThrowTheClockRanFarPastLandsAtItsLastPointAndReportsIt) {
  TickClock = 1000;
  // The own man (1001 at (400, 300)) throws key 9 at (1500, 400).
  Receive184(Hex("A0 E9 03 00 00 09 00 DC 05 90 01"));
  ASSERT_TRUE(AmmuManager);
  ASSERT_EQ(AmmuManager->ShotCount, 1);
  TickClock += 100;
  AmmuManager->Tick();
  const TDorv_Ammunition& shot = *AmmuManager->Shots[0];
  ASSERT_EQ(shot.Mode, 1);
  const int32_t lastX = shot.X, lastY = shot.Y;
  Requests();
  TickClock += 2 * 3600 * 1000;
  AmmuManager->Tick();
  EXPECT_EQ(AmmuManager->ShotCount, 0);
  const std::vector<std::string> sent = Requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].substr(0, 8), Hex("98 A1") + BodyBuilder().U16(9).U16(uint16_t(lastX)).U16(uint16_t(lastY)).Text());
}

}  // namespace
