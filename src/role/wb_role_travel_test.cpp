#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/wb_graph.h"
#include "net/race_routes.h"
#include "platform/gb_text.h"
#include "platform/tick_clock.h"
#include "role/wb_role.h"
#include "scene/wb_scene.h"
#include "shell/tables/place_names.h"
#include "testkit/data_folder.h"
#include "testkit/own_role_fixture.h"
#include "testkit/picture_cache_fixtures.h"
#include "testkit/picture_writer.h"
#include "testkit/wire_frames.h"
#include "world/wb_man.h"

namespace {

using Travel = OwnRoleFixture;

TEST_F(Travel, ATeamLeaderOnABoatIsRefusedForTheBoat) {
  wb_Mans = std::make_unique<Twb_ManManager>();
  wb_Mans->MyRole = wb_Mans->GetMan(wb_Mans->AddMan(7));
  wb_Mans->MyRole->FGroupId = 7;  // the own man leads his team
  R().FBoatId = 3;
  EXPECT_FALSE(R().CanUseTravelItem());
  EXPECT_EQ(LastNotice(), GB("坐船时无法使用此物品"));
  R().FBoatId = 0;
  EXPECT_TRUE(R().CanUseTravelItem());
  // A member who does not lead is refused.
  wb_Mans->MyRole->FGroupId = 8;
  EXPECT_FALSE(R().CanUseTravelItem());
  EXPECT_EQ(LastNotice(), GB("队员无法使用此物品"));
}

TEST_F(Travel, TravelAndRingMapRules) {
  SceneCtrl = std::make_unique<Twb_SceneCtrl>();
  SceneCtrl->FMapNo = 2244;  // a map travel items do not leave
  EXPECT_FALSE(R().CanUseTravelItem());
  EXPECT_EQ(LastNotice(), GB("此场景无法使用此物品"));
  SceneCtrl->FMapNo = 2245;
  EXPECT_TRUE(R().CanUseTravelItem());
  EXPECT_FALSE(R().CanUseRingItem());
  SceneCtrl->FMapNo = 8103;
  EXPECT_TRUE(R().CanUseRingItem());
  // Escort goods in any bag stop a travel item.
  Item(47001, 18);
  Put(3, 4, 47001);
  EXPECT_FALSE(R().CanUseTravelItem());
  EXPECT_EQ(LastNotice(), GB("运镖时无法使用此物品"));
  SceneCtrl.reset();
  EXPECT_TRUE(Twb_Role::CanRememberPlace(4770));
  EXPECT_FALSE(Twb_Role::CanRememberPlace(4771));
}

TEST_F(Travel, TeleportPlaceNamesMatchExactly) {
  EXPECT_EQ(Twb_Role::FindTeleportPlace(GB(TeleportPlaceNames[4])), 5);
  std::string other = GB(TeleportPlaceNames[4]);
  other += 'a';
  EXPECT_EQ(Twb_Role::FindTeleportPlace(other), 0);
  R().AnswerTeleportPlace(true, other);
  EXPECT_EQ(LastNotice(), GB("您无法传送到此处"));
  EXPECT_TRUE(Sent().empty());
  R().FMemorySlot = 4;
  R().AnswerRememberPlace(false, 1);
  EXPECT_EQ(R().FMemorySlot, 0);
}

TEST_F(Travel, UseItemByCodeSearchesBeyondTheBagTop) {
  Item(28100, 34);
  R().FBag4[40] = TBagSlot{28100, 2, 3, 1, 0, 0};
  EXPECT_FALSE(R().UseItemByCode(1, 28100));
  EXPECT_TRUE(R().UseItemByCode(3, 28100));
  EXPECT_EQ(R().FBag4[40].State, 17);
  EXPECT_EQ(Sent(), std::vector<std::string>{Hex("0B C4 6D 02 00 03 01 00 00 00 00")});
}

}  // namespace

namespace {

// A marker sheet of Frames frames of W x H stacked downwards, frame k
// painted in colour 0x1000 x (k + 1).
std::string MarkerSheet(int32_t W, int32_t H, int32_t Frames) {
  Pic8EntryFields f;
  f.Width = W;
  f.Height = H * Frames;
  f.Palette = {0, 0x1000, 0x2000, 0x3000, 0x4000};
  std::vector<uint8_t> indexes;
  for (int32_t k = 0; k < Frames; ++k) indexes.insert(indexes.end(), size_t(W * H), uint8_t(k + 1));
  f.Packed = PackPic8Rows(indexes, W, H * Frames);
  return BuildPic8Entry(f);
}

}  // namespace

// The race-course marker stands on the route point the walk request checks,
// cycles its frames on its 100 ms step and is drawn only while its point lies
// in the 800 x 540 view right of and below the camera; the finish uses the
// large two-frame picture.
TEST_F(Travel, ThePlaceMarkerAnimatesWhereItsPointIsInView) {
  ScopedDataFolder data;
  WriteDataArchive("pic\\Aspect.mrg",
                   {{"Aspect_0", MarkerSheet(162, 95, 2)}, {"Aspect_2", MarkerSheet(102, 68, 4)}});
  auto saved = std::move(BackBuffer);
  BackBuffer = std::make_unique<Twb_PlainPic>();
  BackBuffer->SetSize(800, 600);
  const auto pixel = [](int32_t X, int32_t Y) { return BackBuffer->ScanLine(Y)[X]; };
  const auto clear = [] {
    for (int32_t y = 0; y < 600; ++y) std::fill_n(BackBuffer->ScanLine(y), 800, TColor565(0));
  };
  TickClock = 5000;
  R().LoadAspectPictures();
  // Route 1's second point: an intermediate point of kind 2, picture 2.
  const TRacePoint* point = FindRacePoint(1, 2);
  ASSERT_NE(point, nullptr);
  ASSERT_EQ(point->Kind, 2);
  const int32_t px = point->X, py = point->Y;
  R().FMarkerArea = 1;
  R().FMarkerPlace = 2;
  std::vector<int32_t> frames;
  for (const uint32_t at : {5050u, 5100u, 5150u, 5200u, 5300u, 5400u, 5500u}) {
    TickClock = at;
    clear();
    R().DrawPlaceMarker(0, 0);
    frames.push_back(pixel(px + 5, py + 5) / 0x1000 - 1);
  }
  EXPECT_EQ(frames, (std::vector<int32_t>{0, 1, 1, 2, 3, 0, 1}));
  // Seen from a camera past the point, or 540 above it, nothing is drawn.
  const auto blank = [] {
    for (int32_t y = 0; y < 600; ++y)
      for (int32_t x = 0; x < 800; ++x)
        if (BackBuffer->ScanLine(y)[x] != 0) return false;
    return true;
  };
  for (const auto& camera : {std::pair{px + 1, 0}, std::pair{0, py - 540}, std::pair{px - 800, 0}}) {
    clear();
    R().DrawPlaceMarker(camera.first, camera.second);
    EXPECT_TRUE(blank()) << camera.first << "," << camera.second;
  }
  clear();
  R().DrawPlaceMarker(px - 799, 0);  // the view's last column still shows it
  EXPECT_FALSE(blank());
  // The finish (kind 0) uses picture 0, whose frame follows the second counter.
  R().FMarkerPlace = 75;
  const TRacePoint* finish = FindRacePoint(1, 75);
  ASSERT_EQ(finish->Kind, 0);
  const int32_t cx = finish->X - 100, cy = finish->Y - 300;
  TickClock = 5600;
  clear();
  R().DrawPlaceMarker(cx, cy);
  const TColor565 first = pixel(100 + 150, 300 + 80);
  TickClock = 5700;
  clear();
  R().DrawPlaceMarker(cx, cy);
  EXPECT_NE(first, 0);
  EXPECT_NE(pixel(100 + 150, 300 + 80), 0);
  EXPECT_NE(pixel(100 + 150, 300 + 80), first);
  // Another area's number or none: nothing.
  R().FMarkerArea = 0;
  clear();
  R().DrawPlaceMarker(0, 0);
  EXPECT_TRUE(blank());
  BackBuffer = std::move(saved);
  TickClock = 0;
}
